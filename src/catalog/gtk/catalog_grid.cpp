/*
 * Shows rows supplied by callbacks in a grid with one heading row, and turns the grid's events
 * into calls on that source. Grid row 0 is the heading, so data row n is grid row n + 1, and each
 * callback converts between the two. Two pieces of state keep both sides from disturbing each
 * other: in_hook_ counts the source calls in progress and makes Show wait for idle time, and
 * syncing_ marks the grid's own updates so that they are not reported as the user's.
 */
#include "catalog/gtk/catalog_grid.h"

#include <algorithm>
#include <utility>

#include "app/ui/grid_painting.h"
#include "drawing/colors.h"

namespace korv::catalog_gtk {
namespace {

// The row the form holds as current, on the grid's own background.
constexpr drawing::TColor kCurrentRow = drawing::RgbColor(204, 224, 247);
constexpr drawing::TColor kColorOutline = drawing::RgbColor(128, 128, 128);
constexpr int kButtonWidth = 20;  // pixels

// Counts a callback of the grid while it runs, also when it throws.
class HookDepth {
public:
    explicit HookDepth(int& depth) : depth_(depth) { ++depth_; }
    ~HookDepth() { --depth_; }
    HookDepth(const HookDepth&) = delete;
    HookDepth& operator=(const HookDepth&) = delete;

private:
    int& depth_;
};

}  // namespace

CatalogGrid::CatalogGrid(CatalogGridSource source, ui::ActionGuard& guard, const std::string& name)
    : source_(std::move(source)), guard_(guard) {
    core_.SetDefaultRowHeight(22);
    core_.options.range_select = false;
    core_.options.col_sizing = true;
    core_.options.editing = static_cast<bool>(source_.editable);
    core_.select_cell = [this](int col, int row) {
        // Show sets syncing_ while it moves the grid to the source's row; a move made then is
        // accepted without asking the source again.
        if (syncing_) return true;
        if (row < 1) return false;
        const int data = row - 1;
        // Moving between columns of the current row is no change of row, so the source is not
        // asked.
        if (source_.current_row && data == source_.current_row()) return true;
        if (!source_.select_row) return true;
        HookDepth depth(in_hook_);
        // Whatever the form did (asked, stored, refused), the grid shows its
        // state afterwards.
        ShowLater();
        if (!source_.select_row(data)) return false;
        // Leaving the row took the editor's text with it (stored on Yes,
        // dropped on No): committed now it would go into the row left.
        const ui::GridEditorState& ed = core_.editor();
        if (ed.active && ed.row != row) core_.CancelEdit();
        return true;
    };
    core_.selection_changed = [this] {
        if (syncing_ || !source_.cell_selected) return;
        const ui::GridCoord at = core_.current();
        if (at.row < 1) return;
        HookDepth depth(in_hook_);
        source_.cell_selected(at.row - 1, at.col);
    };
    core_.header_click = [this](ui::GridCoord cell, const ui::GridMouseEvent&) {
        if (cell.row != 0 || !source_.title_click) return;
        HookDepth depth(in_hook_);
        source_.title_click(cell.col);
    };
    core_.double_click = [this](int col, int row) {
        if (row < 1 || !source_.double_click) return;
        HookDepth depth(in_hook_);
        source_.double_click(row - 1, col);
    };
    core_.edit_text = [this](int col, int row) {
        return source_.edit_text ? source_.edit_text(row - 1, col) : source_.text(row - 1, col);
    };
    core_.can_edit = [this](int col, int row) { return row >= 1 && source_.editable && source_.editable(col); };
    // The edit counts as committed whatever the source made of the text; the next Show reads the
    // cell's value back from the source.
    core_.commit_edit = [this](int col, int row, const std::string& text) {
        if (!source_.set_text) return true;
        HookDepth depth(in_hook_);
        source_.set_text(row - 1, col, text);
        return true;
    };
    // The button exists only on the current row. A press elsewhere returns false and gets the
    // grid's normal handling, so a first click on another row selects it and does not press its
    // button.
    core_.mouse_hook = [this](const ui::GridMouseEvent& e) {
        if (e.kind != ui::GridMouseKind::Down || e.button != ui::GridMouseButton::Left || !source_.has_button)
            return false;
        const ui::GridCoord cell = core_.CellAt(e.x, e.y);
        if (cell.row < 1 || !source_.current_row || cell.row - 1 != source_.current_row() ||
            !source_.has_button(cell.col))
            return false;
        const ui::PixelRect r = ButtonRect(cell.col);
        if (e.x < r.x || e.x >= r.right() || e.y < r.y || e.y >= r.bottom()) return false;
        HookDepth depth(in_hook_);
        if (source_.button_click) source_.button_click(cell.col);
        ShowLater();
        return true;
    };
    // Before the view takes the hook: the view still calls it.
    core_.changed = [this] { EditorMaybeChanged(); };
    view_ = std::make_unique<gtk::GridView>(core_);
    view_->set_name(name);
    view_->SetGuard(&guard_);
    // Typing changes the editor's text without a change of the grid: the
    // form hears of it here, after the view has handed the text on, so that
    // it knows of an edit still in the editor (the close question, Save).
    view_->editor_entry().signal_changed().connect([this] { EditorMaybeChanged(); });
    view_->painter = [this](drawing::Canvas& canvas, int col, int row, const drawing::Rect& rect,
                            ui::GridCellState state) { Paint(canvas, col, row, rect, state); };
    // Show calls the source at once, so whatever its callbacks read must be ready before the grid
    // is constructed.
    Show();
}

// The idle handler captures this and is cut first. The view goes next, while the core it was built
// on still exists, and clearing the hook keeps the core from calling back during its own
// destruction.
CatalogGrid::~CatalogGrid() {
    later_.disconnect();
    view_.reset();
    core_.changed = nullptr;
}

void CatalogGrid::SetEnabled(bool on) {
    if (view_->get_sensitive() != on) view_->set_sensitive(on);
}

void CatalogGrid::ShowLater() {
    // Requests made while one is waiting share its redraw.
    if (later_.connected()) return;
    later_ = Glib::signal_idle().connect([this] {
        Show();
        return false;
    });
}

// Called both by the core and by the entry's signal, so it compares with the state last reported
// and passes on real differences only. Opening an editor in column 2 on "ab" reports (2, "ab"),
// typing c reports (2, "abc"), and closing it reports column 2 with no text.
void CatalogGrid::EditorMaybeChanged() {
    if (syncing_) return;
    const ui::GridEditorState& ed = core_.editor();
    const bool open = ed.active && ed.row >= 1;
    if (open == editor_open_ && (!open || (ed.col == editor_col_ && ed.text == editor_text_))) return;
    // On closing, the column comes from the remembered state, which has to be read before it is
    // reset to -1 below.
    const int col = open ? ed.col : editor_col_;
    // Stored before the source is told, so a change signalled from inside that call compares equal
    // and is not reported twice.
    editor_open_ = open;
    editor_col_ = open ? ed.col : -1;
    editor_text_ = open ? ed.text : std::string();
    if (!source_.editor_changed) return;
    HookDepth depth(in_hook_);
    const std::optional<std::string> text = open ? std::optional<std::string>(editor_text_) : std::nullopt;
    guard_.Run([&] { source_.editor_changed(col, text); });
}

void CatalogGrid::Show() {
    // A source call in progress was started by the core, which may still be using the size and
    // current cell that an update here would change.
    if (in_hook_ > 0) {
        ShowLater();
        return;
    }
    later_.disconnect();
    // An editor left open once its column can no longer be edited (editing
    // switched off, the edit dropped) would show a value the form does not
    // hold.
    const ui::GridEditorState& ed = core_.editor();
    // Done before syncing_ is set, since EditorMaybeChanged ignores changes while it is set and
    // the form would not hear that the edit is gone.
    if (ed.active && !(source_.editable && source_.editable(ed.col))) core_.CancelEdit();
    {
        const bool was = syncing_;
        syncing_ = true;
        core_.BeginUpdate();
        const int cols = source_.column_count ? source_.column_count() : 0;
        const int rows = source_.row_count ? source_.row_count() : 0;
        // One row more than the data for the heading: 10 data rows make 11 grid rows, and data row
        // 9 is grid row 10.
        core_.SetSize(cols, rows + 1);
        core_.SetFixed(0, 1);
        for (int c = 0; c < cols; ++c) core_.SetColWidth(c, source_.width ? source_.width(c) : 64);
        const int current = source_.current_row ? source_.current_row() : -1;
        // An open editor holds the grid where it is, because moving the current cell would take it
        // away from the text being typed.
        if (current >= 0 && current < rows && !core_.editor().active && core_.current().row != current + 1) {
            int col = std::max(core_.current().col, 0);
            // The current column may have gone or be hidden. The search then takes the first
            // column with a width: widths 0, 0, 80 give column 2. If all are hidden it stops at
            // the last one.
            if (col >= cols || core_.ColWidth(col) == 0) {
                col = 0;
                while (col + 1 < cols && core_.ColWidth(col) == 0) ++col;
            }
            core_.SetCurrent(col, current + 1);
            core_.ScrollIntoView(col, current + 1);
        }
        core_.EndUpdate();
        syncing_ = was;
    }
    view_->Refresh();
}

// Valid only with a current row; without one, current + 1 is the heading, which the mouse hook has
// already ruled out. A cell ending at x = 200 gives a button at x = 180, 19 pixels wide. Paint
// draws it at the same place, so the two have to change together.
ui::PixelRect CatalogGrid::ButtonRect(int column) const {
    const int current = source_.current_row ? source_.current_row() : -1;
    const ui::PixelRect cell = core_.CellRect(column, current + 1);
    return {cell.right() - kButtonWidth, cell.y + 1, kButtonWidth - 1, std::max(cell.height - 2, 1)};
}

void CatalogGrid::Paint(drawing::Canvas& canvas, int col, int row, const drawing::Rect& r, ui::GridCellState state) {
    const int data = row - 1;
    const bool current = !state.fixed && source_.current_row && data == source_.current_row();
    canvas.brush.Style = drawing::BrushStyle::Solid;
    canvas.brush.Color = state.fixed ? view_->colors.fixed : current ? kCurrentRow : view_->colors.background;
    canvas.FillRect(r);
    canvas.font.Name = "Segoe UI";
    canvas.font.Height = -12;
    canvas.font.Bold = false;
    canvas.font.Color = drawing::clBlack;
    drawing::TextFormat format;
    format.VCenter = true;
    format.EndEllipsis = true;
    if (state.fixed) {
        canvas.brush.Style = drawing::BrushStyle::Clear;
        if (source_.title) canvas.TextRect({r.Left + 4, r.Top, r.Right - 2, r.Bottom}, source_.title(col), format);
        return;
    }
    // A cell with a colour shows the box instead of its text.
    const std::optional<std::int32_t> color = source_.color ? source_.color(data, col) : std::nullopt;
    const bool button = current && source_.has_button && source_.has_button(col);
    if (color) {
        // The stored colour in a box inside the cell, outlined in grey.
        canvas.pen = {kColorOutline, 1, drawing::PenStyle::Solid};
        // The mask drops the top byte and leaves the three colour bytes.
        canvas.brush = {static_cast<drawing::TColor>(*color) & 0x00FFFFFFu, drawing::BrushStyle::Solid};
        // The box keeps 8 pixels free on both sides and clears the button: in a cell from 0 to 100
        // it runs from 8 to 92, or to 72 beside a button. A cell too small for it gets no box.
        const int right = (button ? r.Right - kButtonWidth : r.Right) - 8;
        if (right > r.Left + 8 && r.Bottom - 3 > r.Top + 3) canvas.Rectangle(r.Left + 8, r.Top + 3, right, r.Bottom - 3);
    } else if (source_.text) {
        canvas.brush.Style = drawing::BrushStyle::Clear;
        canvas.TextRect({r.Left + 4, r.Top, r.Right - 2 - (button ? kButtonWidth : 0), r.Bottom},
                        source_.text(data, col), format);
    }
    if (button) view_->DrawButtonLook(canvas, {r.Right - kButtonWidth, r.Top + 1, r.Right - 1, r.Bottom - 1}, "…");
    // Drawn last, so the strip, 4 pixels wide near the right edge of the first column, lies over
    // whatever the cell shows.
    if (col == 0 && source_.strip_color) {
        if (const std::optional<std::uint32_t> strip = source_.strip_color(data)) {
            canvas.brush = {*strip, drawing::BrushStyle::Solid};
            canvas.FillRect({r.Right - 7, r.Top + 3, r.Right - 3, r.Bottom - 3});
        }
    }
}

}  // namespace korv::catalog_gtk
