#pragma once
// The main window's ribbon: two pages of captioned button groups built
// once from the ribbon table (task commands, catalogs), each button bound
// to its action and following its caption, hint, icon, enabled and visible
// states; the calculation group's check box and the catalog group's file
// name field.

#include <gtkmm.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/gtk/action_binding.h"
#include "mainwindow/core/main_actions.h"
#include "mainwindow/core/main_window_core.h"

namespace korv::mainwindow {

class RibbonView : public Gtk::Notebook {
public:
    explicit RibbonView(MainWindowCore& core);
    ~RibbonView() override;

    // Captions of the pages and groups, the check box and the file field,
    // as the core holds them now.
    void ShowState();

    // The button of an action; null when the ribbon has none.
    Gtk::Button* button(const std::string& action) const;
    Gtk::Label* group_caption(const std::string& group) const;
    Gtk::Label& page_label(int page) { return *page_labels_[page == kCatalogPage ? 1 : 0]; }
    Gtk::CheckButton& fast_report() { return fast_report_; }
    Gtk::Entry& file_name_edit() { return file_name_; }

private:
    MainWindowCore& core_;
    std::vector<std::unique_ptr<Gtk::Widget>> widgets_;
    std::map<std::string, Gtk::Button*> buttons_;
    std::map<std::string, Gtk::Label*> group_labels_;
    std::vector<std::unique_ptr<gtk::ButtonBinding>> bindings_;
    Gtk::Label* page_labels_[2] = {nullptr, nullptr};
    Gtk::CheckButton fast_report_;
    Gtk::Entry file_name_;
    bool updating_ = false;
    gtk::ScopedConnection fast_report_toggled_;
};

}  // namespace korv::mainwindow
