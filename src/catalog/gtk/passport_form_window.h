#pragma once
// The window of a passport catalog form (cables, transformers, reactors):
// the catalog form's window with the nameplate panel beside the grid in a
// scroll box, the preview drawn through the drawing layer's canvas, the
// choice lists, the voltage list (which also takes a typed voltage) and the
// calculator buttons forwarded to the form. The form keeps the panel in
// step with the current row; the window shows what the components hold
// and which edits are read-only.

#include <gtkmm.h>

#include <utility>
#include <vector>

#include "catalog/gtk/catalog_form_window.h"
#include "catalog/ui/passport_form.h"

namespace korv::catalog_gtk {

class PassportFormWindow : public CatalogFormWindow {
public:
    // form must be set up and outlive the window.
    PassportFormWindow(catalog_ui::TPassportForm& form, ui::Dialogs& dialogs);
    ~PassportFormWindow() override;

    catalog_ui::TPassportForm& passport() { return passport_; }
    // The preview control's drawing area.
    Gtk::DrawingArea& preview() { return preview_; }
    // The host that scrolls the nameplate panel.
    Gtk::ScrolledWindow& panel_host() { return panel_host_; }

protected:
    bool OnInput(ui::Component& c) override;
    bool OnClicked(ui::Component& c) override;

private:
    bool IsPanelList(const ui::Component& c) const;
    // Captions in a column of their own beside the rows they name (label,
    // a field of its row): each as high as its row, the first starting
    // where its row does.
    void AlignRowCaptions(const std::vector<std::pair<const char*, const char*>>& rows);

    catalog_ui::TPassportForm& passport_;
    Gtk::ScrolledWindow panel_host_;
    Gtk::DrawingArea preview_;
    std::vector<Glib::RefPtr<Gtk::SizeGroup>> caption_rows_;
    sigc::connection align_idle_;
};

// Shows a passport form's window modally over owner until it closes (the
// way the form's callers show it); the form's modal result tells what
// happened.
ui::ModalResult ShowPassportFormModal(catalog_ui::TPassportForm& form, Gtk::Window* owner, ui::Dialogs& dialogs);

}  // namespace korv::catalog_gtk
