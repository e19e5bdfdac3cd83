#pragma once
// The state of the program's one grid widget, without a display: fixed and
// scrolling rows and columns, per-row heights and per-column widths (a
// width or height of 0 hides the line), resizing by the header lines,
// hit-testing, the visible range, the scroll position, a rectangular
// selection with a current cell, the in-place editor and the pointer
// capture a window's own drag needs.
//
// The GTK widget is only as large as its view: the grid keeps its own
// scroll position (a 500-segment sheet at 150 % is far wider than any
// widget GTK can allocate) and paints the visible cells it is given by
// ForEachVisibleCell. Coordinates passed in and out are view pixels, the
// origin at the widget's top left corner; fixed rows and columns stay in
// place while the rest scrolls under them.
//
// Every cell is followed by a grid line of GridLineWidth pixels, drawn by
// the painter, which belongs to the cell on its left (above) for
// hit-testing. A hidden column or row takes no pixels at all.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korv::ui {

struct GridCoord {
    int col = -1;
    int row = -1;
    bool valid() const { return col >= 0 && row >= 0; }
    bool operator==(const GridCoord&) const = default;
};

// An inclusive range of cells.
struct GridRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Contains(int col, int row) const { return col >= left && col <= right && row >= top && row <= bottom; }
    bool operator==(const GridRect&) const = default;
};

// Pixels; right() and bottom() are one past the last pixel.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool Empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

enum class GridHitPart {
    None,          // outside every cell
    Cell,
    ColumnBorder,  // the right edge of `col`, in a fixed row, with column sizing on
    RowBorder,     // the bottom edge of `row`, in a fixed column, with row sizing on
};

struct GridHit {
    GridHitPart part = GridHitPart::None;
    int col = -1;
    int row = -1;
    bool operator==(const GridHit&) const = default;
};

struct GridModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

enum class GridMouseButton { None, Left, Middle, Right };

enum class GridMouseKind {
    Down,
    DoubleClick,
    Move,
    Up,
    // The pointer grab was lost (focus went elsewhere, a menu opened): every
    // drag in progress ends without effect.
    CancelMode,
};

struct GridMouseEvent {
    GridMouseKind kind = GridMouseKind::Move;
    GridMouseButton button = GridMouseButton::None;  // Down, DoubleClick, Up
    int x = 0;
    int y = 0;
    GridModifiers modifiers;
    bool left_held = false;  // Move: the left button is down
};

enum class GridKey { Left, Right, Up, Down, PageUp, PageDown, Home, End, Enter, Escape, Tab, F2, Other };

// Which lines of the grid the visible part shows (the scrolling ones; the
// fixed ones are always shown). A line counts when any pixel of it shows.
struct GridVisibleRange {
    int first_col = 0;
    int last_col = -1;  // below first_col: none
    int first_row = 0;
    int last_row = -1;
    int col_count() const { return last_col >= first_col ? last_col - first_col + 1 : 0; }
    int row_count() const { return last_row >= first_row ? last_row - first_row + 1 : 0; }
};

struct GridCellState {
    bool fixed = false;     // a fixed row or column
    bool selected = false;  // inside the selection
    bool focused = false;   // the current cell
};

struct GridOptions {
    bool range_select = true;  // Shift and dragging extend the selection
    bool col_sizing = false;   // columns resized by dragging their line in a fixed row
    bool row_sizing = false;   // rows resized by dragging their line in a fixed column
    bool editing = false;      // cells open the in-place editor
};

// The in-place editor: an entry the view places at `rect`.
struct GridEditorState {
    bool active = false;
    int col = -1;
    int row = -1;
    std::string text;
    std::string original;
};

class GridViewCore {
public:
    // ---- Shape ----
    // Keeps the sizes of lines that stay; new lines get the default sizes.
    // The current cell and the selection are kept inside the data area.
    void SetSize(int col_count, int row_count);
    void SetFixed(int fixed_cols, int fixed_rows);
    int col_count() const { return static_cast<int>(col_widths_.size()); }
    int row_count() const { return static_cast<int>(row_heights_.size()); }
    int fixed_cols() const { return fixed_cols_; }
    int fixed_rows() const { return fixed_rows_; }

    void SetDefaultColWidth(int w) { default_col_width_ = w; }
    void SetDefaultRowHeight(int h) { default_row_height_ = h; }
    // Negative sizes count as 0 (hidden). Out-of-range lines are ignored.
    void SetColWidth(int col, int width);
    void SetRowHeight(int row, int height);
    int ColWidth(int col) const;
    int RowHeight(int row) const;
    const std::vector<int>& col_widths() const { return col_widths_; }
    const std::vector<int>& row_heights() const { return row_heights_; }
    void SetGridLineWidth(int w);
    int grid_line_width() const { return line_; }

    GridOptions options;
    // The smallest size a line can be dragged to.
    int min_line_size = 4;

    // ---- View and scrolling ----
    void SetViewSize(int width, int height);
    int view_width() const { return view_w_; }
    int view_height() const { return view_h_; }
    // Width and height of the whole grid, lines included.
    int ContentWidth() const;
    int ContentHeight() const;
    // Extent of the fixed part.
    int FixedWidth() const;
    int FixedHeight() const;
    int scroll_x() const { return scroll_x_; }
    int scroll_y() const { return scroll_y_; }
    int MaxScrollX() const;
    int MaxScrollY() const;
    // Clamped. A change commits an open editor first. True when it moved.
    bool ScrollTo(int x, int y);
    bool ScrollBy(int dx, int dy);
    // Wheel and arrow steps of the scroll bars.
    int scroll_step = 48;
    // Scrolls the least that shows the whole cell (its left or top part when
    // it is larger than the view).
    bool ScrollIntoView(int col, int row);

    // ---- Geometry ----
    // Left edge of a column and top edge of a row in grid pixels (the
    // position with no scrolling).
    int ColumnStart(int col) const;
    int RowStart(int row) const;
    // The cell in view pixels, whether it shows or not; width and height
    // without the grid line.
    PixelRect CellRect(int col, int row) const;
    // The cell under a view point; invalid outside the cells.
    GridCoord CellAt(int x, int y) const;
    GridHit HitTest(int x, int y) const;
    GridVisibleRange VisibleRange() const;
    // Delphi-style names for the painters: the first scrolling column shown
    // and how many are shown.
    int LeftCol() const { return VisibleRange().first_col; }
    int TopRow() const { return VisibleRange().first_row; }
    int VisibleColCount() const { return VisibleRange().col_count(); }
    int VisibleRowCount() const { return VisibleRange().row_count(); }
    // The visible cells, fixed ones included, row by row; hidden lines are
    // skipped. Rectangles are clipped by nothing: a painter clips itself.
    void ForEachVisibleCell(const std::function<void(int col, int row, const PixelRect&, GridCellState)>& fn) const;

    // ---- Selection ----
    GridCoord current() const { return current_; }
    GridRect selection() const { return selection_; }
    // Makes the cell current and the only one selected; refused (false) for
    // a cell outside the data area or when select_cell says no.
    bool SetCurrent(int col, int row);
    // Selects the rectangle (clamped to the data area) with the current cell
    // at `current`, which must lie inside it.
    bool SetSelection(const GridRect& rect, GridCoord current);
    bool IsSelected(int col, int row) const { return selection_.Contains(col, row); }

    // ---- Input ----
    // Returns whether the event was used (by the hook or the grid).
    bool HandleMouse(const GridMouseEvent& e);
    bool HandleKey(GridKey key, GridModifiers modifiers);
    // The pointer goes on reaching the grid while captured, also outside
    // the view. The grid captures by itself while the user selects with the
    // button held or resizes a line.
    void SetCapture(bool on) { captured_ = on; }
    bool captured() const { return captured_ || drag_ != Drag::None; }
    // A resize or selection drag under way.
    bool resizing() const { return drag_ == Drag::ResizeCol || drag_ == Drag::ResizeRow; }

    // ---- In-place editor ----
    const GridEditorState& editor() const { return editor_; }
    // Opens the editor at the current cell with the text edit_text gives, or
    // with `replace` (a typed character) in its place. False when editing
    // is off, the cell is fixed or can_edit says no.
    bool BeginEdit(std::optional<std::string> replace = std::nullopt);
    void SetEditorText(const std::string& text);
    // Enter, focus loss and scrolling commit; Escape cancels. A commit that
    // commit_edit refuses (false) or rejects (an exception, which passes
    // on) leaves the editor open with the text it held.
    bool CommitEdit();
    void CancelEdit();
    void FocusLost();
    // Where the view puts its entry.
    PixelRect EditorRect() const;

    // ---- Updates ----
    // Between BeginUpdate and EndUpdate the grid tells nobody of changes;
    // EndUpdate tells once when something changed.
    void BeginUpdate() { ++update_depth_; }
    void EndUpdate();

    // ---- Hooks ----
    // Sees every mouse event first; returning true keeps it from the grid
    // (a window's own drag).
    std::function<bool(const GridMouseEvent&)> mouse_hook;
    // After the grid handled a mouse event the hook did not take.
    std::function<void(const GridMouseEvent&, GridCoord cell)> after_mouse;
    // May refuse a new current cell.
    std::function<bool(int col, int row)> select_cell;
    std::function<void()> selection_changed;
    std::function<void(int col, int row)> double_click;
    // Left button on a fixed cell (not on a line being grabbed): a header
    // click, which selects nothing by itself.
    std::function<void(GridCoord cell, const GridMouseEvent&)> header_click;
    // Right button: the cell under the point (invalid outside the cells).
    std::function<void(GridCoord cell, int x, int y)> context_menu;
    std::function<void(int col, int width)> col_resized;
    std::function<void(int row, int height)> row_resized;
    std::function<std::string(int col, int row)> edit_text;
    std::function<bool(int col, int row)> can_edit;
    std::function<bool(int col, int row, const std::string& text)> commit_edit;
    // Something shown changed: sizes, scroll position, selection, editor.
    std::function<void()> changed;

private:
    enum class Drag { None, Select, ResizeCol, ResizeRow };

    void Rebuild() const;
    void Changed();
    void SelectionChanged();
    int FindColumn(int content_x, int from, int to) const;
    int FindRow(int content_y, int from, int to) const;
    GridCoord ClampToData(int col, int row) const;
    GridCoord DataCellTowards(int x, int y) const;
    void ExtendSelectionTo(GridCoord cell);
    bool MoveCurrent(int col, int row, bool extend);
    // Tab (step 1) and Shift+Tab (-1): the next cell that takes an edit
    // (any shown cell when editing is off), on to the following row after
    // the last; false when there is none.
    bool TabTo(int step);
    bool IsTabStop(int col, int row) const;
    int NextVisibleCol(int col, int step) const;
    void ClampState();
    bool HasDataArea() const { return col_count() > fixed_cols_ && row_count() > fixed_rows_; }

    std::vector<int> col_widths_;
    std::vector<int> row_heights_;
    int fixed_cols_ = 0;
    int fixed_rows_ = 0;
    int default_col_width_ = 64;
    int default_row_height_ = 24;
    int line_ = 1;
    int view_w_ = 0;
    int view_h_ = 0;
    int scroll_x_ = 0;
    int scroll_y_ = 0;

    // Start of each line and one past the last (size n + 1), rebuilt when a
    // size changed.
    mutable std::vector<int> col_start_;
    mutable std::vector<int> row_start_;
    mutable bool dirty_ = true;

    GridCoord current_;
    GridCoord anchor_;
    GridRect selection_{0, 0, -1, -1};
    GridEditorState editor_;

    Drag drag_ = Drag::None;
    int drag_line_ = -1;
    int drag_origin_ = 0;
    int drag_size_ = 0;
    bool captured_ = false;

    int update_depth_ = 0;
    bool pending_change_ = false;
    bool pending_selection_ = false;
};

}  // namespace korv::ui
