#pragma once
// CatalogFormWindow: the one window of every catalog form. It builds the
// widgets of the form's design, puts the program's grid widget in the place
// of "DBAdvGrid1" and the navigator's buttons into "DBNavigator1", and
// forwards what the user does to the form: sort clicks, row changes (which
// the form may refuse), cell edits, the colour column's button, double
// clicks, the search text, the group and filter lists, the edit box, typing
// into and leaving bound edits, F1 and the close box. Whenever the form says
// something changed the window shows its state, and it closes once the form
// has closed.
//
// A catalog whose window shows more (a preview, calculator buttons) derives
// from it: its constructor adds its widgets with PutInPlaceOf or
// AddToPanel, it takes the input of its own components in OnInput,
// OnClicked or OnEditButton, and shows its own state in ShowState after
// the base's.

#include <gtkmm.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/gtk/action_binding.h"
#include "app/gtk/form_window.h"
#include "catalog/gtk/catalog_grid.h"
#include "catalog/ui/catalog_form.h"

namespace korv::catalog_gtk {

class CatalogFormWindow : public gtk::FormWindow {
public:
    // form must be set up and outlive the window; it is normally opened on
    // its catalog before (a form opened later shows once it says so).
    CatalogFormWindow(catalog_ui::TCatalogForm& form, ui::Dialogs& dialogs);
    ~CatalogFormWindow() override;

    catalog_ui::TCatalogForm& form() { return form_; }
    // The grid of "DBAdvGrid1".
    CatalogGrid& grid() { return grid_; }
    // The navigator's buttons by their actions: nbFirst, nbPrior, nbNext,
    // nbLast, nbPost, nbCancel; null for another name.
    Gtk::Button* navigator_button(const std::string& action);
    // The widget of a component of the design; raises EArgumentException
    // for a name without a widget.
    Gtk::Widget& WidgetOf(const std::string& component) const;

    // Shows the form's state: the grid's shape, texts and current row, and
    // whether the grid takes input. The components show themselves.
    virtual void ShowState();

    // Puts widget where the component's own widget stands in its box (the
    // place of a grid, a picture) and hides that one for good.
    void PutInPlaceOf(const std::string& place, Gtk::Widget& widget);
    // Puts widget after the children of a panel of the design.
    void AddToPanel(const std::string& panel, Gtk::Widget& widget, bool expand = false);

protected:
    // The user changed a component (typed, chose, ticked): true when the
    // descendant took it. The base takes the search edit, the group and
    // filter lists, the edit box and the bound edits.
    virtual bool OnInput(ui::Component& c);
    // A button without an action, or a link label, was clicked.
    virtual bool OnClicked(ui::Component& c) { return false; }
    // The button of an edit with a button was clicked.
    virtual bool OnEditButton(ui::Component& c) { return false; }

private:
    CatalogGridSource GridSource();
    void SetUpNavigator();
    void WatchRecordEditors();
    void FormChanged();

    catalog_ui::TCatalogForm& form_;
    CatalogGrid grid_;
    std::array<Gtk::Button, 6> navigator_;
    std::vector<std::unique_ptr<gtk::ButtonBinding>> bindings_;
    std::vector<gtk::ScopedConnection> connections_;
    // Set while the close box asks the form (it closes the window itself).
    bool asking_close_ = false;
    bool closed_shown_ = false;
};

// Shows the form's window modally over owner until it closes; the form's
// modal result (Ok after a selection) tells the caller what happened.
ui::ModalResult ShowCatalogFormModal(catalog_ui::TCatalogForm& form, Gtk::Window* owner, ui::Dialogs& dialogs);

}  // namespace korv::catalog_gtk
