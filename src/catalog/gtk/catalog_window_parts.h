#pragma once
// What the catalog windows share in putting their widgets together.

#include <gtkmm.h>

#include <functional>
#include <string>
#include <vector>

#include "app/gtk/form_view.h"
#include "app/gtk/form_window.h"

namespace korv::catalog_gtk {

// The column c of a grid's column table; null past either end (the grid
// widget asks for any index it draws).
template <class Column>
const Column* ColumnAt(const std::vector<Column>& columns, int c) {
    return c >= 0 && c < static_cast<int>(columns.size()) ? &columns[static_cast<std::size_t>(c)] : nullptr;
}

// The box a panel lines its children up in, beside its caption; null for
// a widget that is no panel.
Gtk::Box* PanelBox(Gtk::Widget* panel);

// Puts widget where the component's own widget stands in its box (the
// place of a grid, a picture) and hides that one for good. Raises
// EArgumentException when the component has no widget in a box.
void PutInPlace(gtk::FormView& view, const std::string& place, Gtk::Widget& widget);

// Moves widget into wrapper and puts wrapper where widget stood in its box
// (a scroll box around a panel, an event box around a picture); false, and
// nothing moved, when widget is in no box.
bool WrapInPlace(Gtk::Widget& widget, Gtk::Bin& wrapper);

// The buttons of the design carry no captions of their own: each shows its
// action's caption, except the New and Delete buttons of the grid catalogs,
// which show the plus and minus glyphs with the action's hint.
void ShowButtonCaptions(gtk::FormView& view, bool glyph_new_delete);

// F1, seen before the focused widget, goes to help_key ("F1"; true when
// used); the close box asks close, with asking set while it runs.
void ConnectHelpAndClose(gtk::FormWindow& window, std::function<bool(const std::string&)> help_key,
                         std::function<bool()> close, bool& asking, std::vector<gtk::ScopedConnection>& connections);

// The form has closed by itself (Select, Close): the window follows with
// the form's result, once, and not while the close box is asking (the close
// box closes the window itself).
void FollowFormClosed(gtk::FormWindow& window, ui::ModalResult result, bool asking, bool& followed);

}  // namespace korv::catalog_gtk
