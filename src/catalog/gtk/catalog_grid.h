#pragma once
// A catalog grid on the program's one grid widget: one title row above the
// data rows, whose texts, colours and editing come from the catalog form
// through the accessors of a CatalogGridSource. The grid decides nothing:
// a click on a title asks the form to sort, a move to another row asks the
// form (which may refuse it), an edit committed in a cell goes to the form,
// and the grid shows what the form then holds.

#include <gtkmm.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/gtk/grid_view.h"
#include "app/ui/action_guard.h"
#include "app/ui/grid_view_core.h"

namespace korv::catalog_gtk {

// Rows and columns are counted without the title row: data row 0 is the
// grid's row 1. Accessors left empty mean "nothing of that kind".
struct CatalogGridSource {
    std::function<int()> column_count;
    std::function<int(int column)> width;  // pixels; 0 hides the column
    std::function<std::string(int column)> title;
    std::function<int()> row_count;
    std::function<int()> current_row;  // -1: none
    std::function<std::string(int row, int column)> text;
    // The text the in-place editor starts with.
    std::function<std::string(int row, int column)> edit_text;
    // Whether cells of the column open the in-place editor now.
    std::function<bool(int column)> editable;
    // Makes row current; false: refused (the grid stays where it was).
    std::function<bool(int row)> select_row;
    // A data cell became current (also within the current row).
    std::function<void(int row, int column)> cell_selected;
    std::function<void(int column)> title_click;
    std::function<void(int row, int column)> double_click;
    std::function<void(int row, int column, const std::string& text)> set_text;
    // The in-place editor holds text; nothing: it closed.
    std::function<void(int column, std::optional<std::string> text)> editor_changed;
    // A colour cell's colour (0x00BBGGRR), filled inside the cell.
    std::function<std::optional<std::int32_t>(int row, int column)> color;
    // The column's button shows in the current row's cell (the colour
    // column while it can be edited).
    std::function<bool(int column)> has_button;
    std::function<void(int column)> button_click;
    // The colour of a strip at the right of the first cell of a data row;
    // nothing: no strip.
    std::function<std::optional<std::uint32_t>(int row)> strip_color;
};

class CatalogGrid {
public:
    // guard: what every event of the grid runs inside (the window's).
    CatalogGrid(CatalogGridSource source, ui::ActionGuard& guard, const std::string& name);
    ~CatalogGrid();
    CatalogGrid(const CatalogGrid&) = delete;
    CatalogGrid& operator=(const CatalogGrid&) = delete;

    gtk::GridView& view() { return *view_; }
    ui::GridViewCore& core() { return core_; }
    // Where the column's button is in view pixels, for the current row.
    ui::PixelRect ButtonRect(int column) const;
    // Shows the source's state: shape, titles, current row, cells. Called
    // inside one of the grid's own callbacks it runs once the callback is
    // over.
    void Show();
    // Whether the user may edit the cells at all (the grid's read-only state).
    void SetEnabled(bool on);

private:
    void Paint(drawing::Canvas& canvas, int col, int row, const drawing::Rect& rect, ui::GridCellState state);
    void EditorMaybeChanged();
    void ShowLater();

    CatalogGridSource source_;
    ui::ActionGuard& guard_;
    ui::GridViewCore core_;
    std::unique_ptr<gtk::GridView> view_;
    // Set while the grid is made to show the source's state (its own
    // callbacks then ask nothing).
    bool syncing_ = false;
    // Depth of the grid's callbacks under way.
    int in_hook_ = 0;
    bool editor_open_ = false;
    int editor_col_ = -1;
    std::string editor_text_;
    gtk::ScopedConnection later_;
};

}  // namespace korv::catalog_gtk
