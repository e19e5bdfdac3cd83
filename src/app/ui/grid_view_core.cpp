/*
 * Keeps the state of a grid without drawing it: line sizes, scroll offset, current cell,
 * selection, in-place editor and mouse drag. Setters change the sizes, mark the cached start
 * offsets dirty, pull the other state back into range with ClampState and report through Changed;
 * queries rebuild the offsets when they need them. HandleMouse and HandleKey turn input into these
 * same steps, so select_cell and commit_edit can refuse a move there too. Content coordinates
 * count from the grid's first pixel; view coordinates differ from them by the scroll offset,
 * except in the fixed rows and columns, which don't scroll.
 */
#include "app/ui/grid_view_core.h"

#include <algorithm>
#include <cstdlib>

namespace korv::ui {
namespace {

// How close to a line the pointer must be to grab it for resizing.
constexpr int kBorderGrab = 3;

// The line among from..to - 1 whose pixels hold pos, given the starts of
// every line; -1 for none. Hidden lines share their start with the next
// line and are never found.
int FindLine(const std::vector<int>& starts, int pos, int from, int to) {
    if (from >= to) return -1;
    const auto first = starts.begin() + from;
    const auto last = starts.begin() + to + 1;
    const int i = static_cast<int>(std::upper_bound(first, last, pos) - starts.begin()) - 1;
    if (i < from || i >= to) return -1;
    return pos < starts[static_cast<std::size_t>(i) + 1] ? i : -1;
}

GridRect Normalized(int c1, int r1, int c2, int r2) {
    return {std::min(c1, c2), std::min(r1, r2), std::max(c1, c2), std::max(r1, r2)};
}

}  // namespace

// ---- Shape -------------------------------------------------------------------

void GridViewCore::SetSize(int col_count, int row_count) {
    col_count = std::max(col_count, 0);
    row_count = std::max(row_count, 0);
    if (col_count == this->col_count() && row_count == this->row_count()) return;
    // Lines that stay keep their sizes; added ones get the default.
    col_widths_.resize(static_cast<std::size_t>(col_count), default_col_width_);
    row_heights_.resize(static_cast<std::size_t>(row_count), default_row_height_);
    fixed_cols_ = std::min(fixed_cols_, col_count);
    fixed_rows_ = std::min(fixed_rows_, row_count);
    // Has to precede ClampState, which reads the scroll limits and through them the start offsets.
    dirty_ = true;
    ClampState();
    Changed();
}

void GridViewCore::SetFixed(int fixed_cols, int fixed_rows) {
    fixed_cols = std::clamp(fixed_cols, 0, col_count());
    fixed_rows = std::clamp(fixed_rows, 0, row_count());
    if (fixed_cols == fixed_cols_ && fixed_rows == fixed_rows_) return;
    fixed_cols_ = fixed_cols;
    fixed_rows_ = fixed_rows;
    dirty_ = true;
    ClampState();
    Changed();
}

void GridViewCore::SetColWidth(int col, int width) {
    if (col < 0 || col >= col_count()) return;
    // Zero hides the column: it takes no space, not even for its line, and isn't found by
    // position.
    width = std::max(width, 0);
    int& w = col_widths_[static_cast<std::size_t>(col)];
    if (w == width) return;
    w = width;
    dirty_ = true;
    ClampState();
    Changed();
}

void GridViewCore::SetRowHeight(int row, int height) {
    if (row < 0 || row >= row_count()) return;
    height = std::max(height, 0);
    int& h = row_heights_[static_cast<std::size_t>(row)];
    if (h == height) return;
    h = height;
    dirty_ = true;
    ClampState();
    Changed();
}

int GridViewCore::ColWidth(int col) const {
    if (col < 0 || col >= col_count()) return 0;
    return col_widths_[static_cast<std::size_t>(col)];
}

int GridViewCore::RowHeight(int row) const {
    if (row < 0 || row >= row_count()) return 0;
    return row_heights_[static_cast<std::size_t>(row)];
}

void GridViewCore::SetGridLineWidth(int w) {
    w = std::max(w, 0);
    if (w == line_) return;
    line_ = w;
    dirty_ = true;
    ClampState();
    Changed();
}

void GridViewCore::Rebuild() const {
    if (!dirty_) return;
    auto starts = [this](const std::vector<int>& sizes, std::vector<int>& out) {
        out.assign(sizes.size() + 1, 0);
        for (std::size_t i = 0; i < sizes.size(); ++i) out[i + 1] = out[i] + (sizes[i] > 0 ? sizes[i] + line_ : 0);
    };
    starts(col_widths_, col_start_);
    starts(row_heights_, row_start_);
    dirty_ = false;
}

// ---- View and scrolling ------------------------------------------------------

void GridViewCore::SetViewSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == view_w_ && height == view_h_) return;
    view_w_ = width;
    view_h_ = height;
    ClampState();
    Changed();
}

int GridViewCore::ContentWidth() const {
    Rebuild();
    return col_start_.back();
}

int GridViewCore::ContentHeight() const {
    Rebuild();
    return row_start_.back();
}

int GridViewCore::FixedWidth() const {
    Rebuild();
    return col_start_[static_cast<std::size_t>(fixed_cols_)];
}

int GridViewCore::FixedHeight() const {
    Rebuild();
    return row_start_[static_cast<std::size_t>(fixed_rows_)];
}

int GridViewCore::MaxScrollX() const {
    const int fixed = FixedWidth();
    // Content 500, fixed 40 and view 300 leave 460 to scroll through a window of 260, so the limit
    // is 200. A fixed part wider than the view counts as a window of 0.
    return std::max(0, (ContentWidth() - fixed) - std::max(0, view_w_ - fixed));
}

int GridViewCore::MaxScrollY() const {
    const int fixed = FixedHeight();
    return std::max(0, (ContentHeight() - fixed) - std::max(0, view_h_ - fixed));
}

bool GridViewCore::ScrollTo(int x, int y) {
    // Clamped before the comparison, so a scroll past the end from the end returns false and
    // neither commits the editor nor reports a change.
    x = std::clamp(x, 0, MaxScrollX());
    y = std::clamp(y, 0, MaxScrollY());
    if (x == scroll_x_ && y == scroll_y_) return false;
    // The entry would be left standing over another cell. A refused commit
    // keeps the editor open at its cell, which moves with the grid.
    if (editor_.active) CommitEdit();
    scroll_x_ = x;
    scroll_y_ = y;
    Changed();
    return true;
}

bool GridViewCore::ScrollBy(int dx, int dy) { return ScrollTo(scroll_x_ + dx, scroll_y_ + dy); }

bool GridViewCore::ScrollIntoView(int col, int row) {
    int x = scroll_x_;
    int y = scroll_y_;
    // Before the view has a size there is nothing to bring into it.
    if (col >= fixed_cols_ && col < col_count() && view_w_ > 0) {
        // The right edge is dealt with first and the left one has the last word, so a column wider
        // than the space shows its start. View 300, fixed 40, x 0 and a column from 320 to 380: x
        // becomes 80, and 320 isn't below 120, so 80 stays.
        const int fixed = FixedWidth();
        const int start = ColumnStart(col);
        const int end = start + ColWidth(col);
        if (end > x + view_w_) x = end - view_w_;
        if (start < x + fixed) x = start - fixed;
    }
    if (row >= fixed_rows_ && row < row_count() && view_h_ > 0) {
        const int fixed = FixedHeight();
        const int start = RowStart(row);
        const int end = start + RowHeight(row);
        if (end > y + view_h_) y = end - view_h_;
        if (start < y + fixed) y = start - fixed;
    }
    return ScrollTo(x, y);
}

// ---- Geometry ----------------------------------------------------------------

int GridViewCore::ColumnStart(int col) const {
    Rebuild();
    col = std::clamp(col, 0, col_count());
    return col_start_[static_cast<std::size_t>(col)];
}

int GridViewCore::RowStart(int row) const {
    Rebuild();
    row = std::clamp(row, 0, row_count());
    return row_start_[static_cast<std::size_t>(row)];
}

PixelRect GridViewCore::CellRect(int col, int row) const {
    if (col < 0 || col >= col_count() || row < 0 || row >= row_count()) return {};
    // The whole cell in view coordinates, without its line; it isn't clipped and may lie partly
    // under the fixed part or outside the view.
    PixelRect r;
    r.x = ColumnStart(col) - (col >= fixed_cols_ ? scroll_x_ : 0);
    r.y = RowStart(row) - (row >= fixed_rows_ ? scroll_y_ : 0);
    r.width = ColWidth(col);
    r.height = RowHeight(row);
    return r;
}

int GridViewCore::FindColumn(int content_x, int from, int to) const {
    Rebuild();
    return FindLine(col_start_, content_x, from, to);
}

int GridViewCore::FindRow(int content_y, int from, int to) const {
    Rebuild();
    return FindLine(row_start_, content_y, from, to);
}

GridCoord GridViewCore::CellAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= view_w_ || y >= view_h_) return {};
    const int fixed_w = FixedWidth();
    const int fixed_h = FixedHeight();
    // Left of fixed_w nothing scrolls and x is already a content position; right of it the offset
    // is added: x 60 with scroll 100 looks for 160 among the scrolling columns.
    const int col = x < fixed_w ? FindColumn(x, 0, fixed_cols_) : FindColumn(x + scroll_x_, fixed_cols_, col_count());
    const int row = y < fixed_h ? FindRow(y, 0, fixed_rows_) : FindRow(y + scroll_y_, fixed_rows_, row_count());
    if (col < 0 || row < 0) return {};
    return {col, row};
}

GridHit GridViewCore::HitTest(int x, int y) const {
    // A border within reach wins over the cell under the point, and a column border over a row
    // border where both are in reach. The cell can be invalid while a border still matches, just
    // past the last line.
    const GridCoord cell = CellAt(x, y);
    // The line of `i` nearest to pos among the line under the point and the
    // one before it that shows; -1 when none is within reach. Lines are
    // grabbed in the fixed part only, as in every spreadsheet.
    auto border_near = [&](bool columns, int pos) -> int {
        const int n = columns ? col_count() : row_count();
        const int fixed = columns ? fixed_cols_ : fixed_rows_;
        const bool in_fixed = pos < (columns ? FixedWidth() : FixedHeight());
        const int from = in_fixed ? 0 : fixed;
        const int to = in_fixed ? fixed : n;
        const int scroll = in_fixed ? 0 : (columns ? scroll_x_ : scroll_y_);
        auto size_of = [&](int i) { return columns ? ColWidth(i) : RowHeight(i); };
        auto start_of = [&](int i) { return columns ? ColumnStart(i) : RowStart(i); };
        int at = columns ? FindColumn(pos + scroll, from, to) : FindRow(pos + scroll, from, to);
        if (at < 0) at = to - 1;  // past the last line of the part
        int best = -1;
        // One more than the reach, so with the strict comparison below distances 0 to 3 count and
        // a tie stays with the line under the point.
        int best_distance = kBorderGrab + 1;
        auto consider = [&](int i, int offset) {
            // The border is where the cell ends and its grid line starts. A column from 0 to 50
            // can be grabbed from x 47 to 53, also when the point is already in the next column.
            const int d = std::abs(pos - (start_of(i) - offset + size_of(i)));
            if (d < best_distance) {
                best_distance = d;
                best = i;
            }
        };
        for (int i = at, tries = 0; i >= from && tries < 2; --i) {
            // Hidden lines don't use up a try, so the line before a hidden one can still be
            // grabbed.
            if (size_of(i) <= 0) continue;
            ++tries;
            consider(i, scroll);
        }
        // Just right of the fixed part: the last fixed line, which does not
        // scroll.
        if (!in_fixed)
            for (int i = fixed - 1; i >= 0; --i)
                if (size_of(i) > 0) {
                    consider(i, 0);
                    break;
                }
        return best;
    };
    if (options.col_sizing && x >= 0 && x < view_w_ && y >= 0 && y < std::min(FixedHeight(), view_h_)) {
        const int c = border_near(true, x);
        if (c >= 0) return {GridHitPart::ColumnBorder, c, cell.row};
    }
    if (options.row_sizing && y >= 0 && y < view_h_ && x >= 0 && x < std::min(FixedWidth(), view_w_)) {
        const int r = border_near(false, y);
        if (r >= 0) return {GridHitPart::RowBorder, cell.col, r};
    }
    if (!cell.valid()) return {};
    return {GridHitPart::Cell, cell.col, cell.row};
}

GridVisibleRange GridViewCore::VisibleRange() const {
    GridVisibleRange v;
    v.first_col = fixed_cols_;
    v.first_row = fixed_rows_;
    const int fixed_w = FixedWidth();
    const int fixed_h = FixedHeight();
    const int content_w = ContentWidth();
    const int content_h = ContentHeight();
    if (view_w_ > fixed_w && content_w > fixed_w) {
        const int left = fixed_w + scroll_x_;
        // The last content pixel that shows, hence the minus 1: scroll 100, view 300 and content
        // 350 give 349. Both ends of the range are inclusive.
        const int right = std::min(scroll_x_ + view_w_, content_w) - 1;
        if (right >= left) {
            v.first_col = FindColumn(left, fixed_cols_, col_count());
            v.last_col = FindColumn(right, fixed_cols_, col_count());
        }
    }
    if (view_h_ > fixed_h && content_h > fixed_h) {
        const int top = fixed_h + scroll_y_;
        const int bottom = std::min(scroll_y_ + view_h_, content_h) - 1;
        if (bottom >= top) {
            v.first_row = FindRow(top, fixed_rows_, row_count());
            v.last_row = FindRow(bottom, fixed_rows_, row_count());
        }
    }
    if (v.first_col < 0 || v.last_col < 0) {
        // An empty range has its last column just before its first, so loops from first to last
        // don't run.
        v.first_col = fixed_cols_;
        v.last_col = fixed_cols_ - 1;
    }
    if (v.first_row < 0 || v.last_row < 0) {
        v.first_row = fixed_rows_;
        v.last_row = fixed_rows_ - 1;
    }
    return v;
}

void GridViewCore::ForEachVisibleCell(
    const std::function<void(int col, int row, const PixelRect&, GridCellState)>& fn) const {
    const GridVisibleRange v = VisibleRange();
    std::vector<int> cols;
    // Fixed lines aren't tested against the view, so in a small view fn may get cells outside it;
    // PaintGridView drops those by its own intersection.
    for (int c = 0; c < fixed_cols_; ++c)
        if (ColWidth(c) > 0) cols.push_back(c);
    for (int c = v.first_col; c <= v.last_col; ++c)
        if (ColWidth(c) > 0) cols.push_back(c);
    auto visit_row = [&](int r) {
        if (RowHeight(r) <= 0) return;
        for (int c : cols) {
            GridCellState s;
            s.fixed = c < fixed_cols_ || r < fixed_rows_;
            s.selected = !s.fixed && selection_.Contains(c, r);
            s.focused = current_ == GridCoord{c, r};
            fn(c, r, CellRect(c, r), s);
        }
    };
    for (int r = 0; r < fixed_rows_; ++r) visit_row(r);
    for (int r = v.first_row; r <= v.last_row; ++r) visit_row(r);
}

// ---- Selection -----------------------------------------------------------------

GridCoord GridViewCore::ClampToData(int col, int row) const {
    // The invalid coordinate tells callers that there is no cell; the clamps below need at least
    // one data row and column, or their bounds would cross.
    if (!HasDataArea()) return {};
    return {std::clamp(col, fixed_cols_, col_count() - 1), std::clamp(row, fixed_rows_, row_count() - 1)};
}

void GridViewCore::ClampState() {
    // Called after each change of shape or view size and before Changed, so handlers don't see a
    // current cell, selection or scroll offset that is out of range.
    const int max_x = MaxScrollX();
    const int max_y = MaxScrollY();
    scroll_x_ = std::clamp(scroll_x_, 0, max_x);
    scroll_y_ = std::clamp(scroll_y_, 0, max_y);
    if (!HasDataArea()) {
        current_ = anchor_ = {};
        // A right and bottom below left and top stand for no selection; the test further down
        // recognises it and starts a new one once there is data.
        selection_ = {0, 0, -1, -1};
        editor_ = {};
        return;
    }
    const GridCoord before = current_;
    const GridRect sel_before = selection_;
    current_ = current_.valid() ? ClampToData(current_.col, current_.row) : ClampToData(0, 0);
    anchor_ = anchor_.valid() ? ClampToData(anchor_.col, anchor_.row) : current_;
    if (selection_.right < selection_.left || selection_.bottom < selection_.top) {
        selection_ = {current_.col, current_.row, current_.col, current_.row};
    } else {
        const GridCoord a = ClampToData(selection_.left, selection_.top);
        const GridCoord b = ClampToData(selection_.right, selection_.bottom);
        selection_ = {a.col, a.row, b.col, b.row};
        // The current cell has to lie inside the selection; if clamping parted them, the selection
        // shrinks to that cell.
        if (!selection_.Contains(current_.col, current_.row))
            selection_ = {current_.col, current_.row, current_.col, current_.row};
    }
    // The cell is gone, so its text is dropped without asking commit_edit.
    if (editor_.active && (editor_.col >= col_count() || editor_.row >= row_count())) editor_ = {};
    // Just noted here; the caller's Changed reports it.
    if (!(before == current_) || !(sel_before == selection_)) pending_selection_ = true;
}

bool GridViewCore::SetCurrent(int col, int row) {
    if (!HasDataArea() || col < fixed_cols_ || col >= col_count() || row < fixed_rows_ || row >= row_count())
        return false;
    // The veto is asked before the commit, so a refused move leaves the editor open and its text
    // uncommitted.
    if (select_cell && !select_cell(col, row)) return false;
    if (editor_.active && !(GridCoord{editor_.col, editor_.row} == GridCoord{col, row}) && !CommitEdit())
        return false;
    const GridRect single{col, row, col, row};
    // A click on the current cell of a larger selection counts as a move, because the selection
    // collapses to one cell.
    const bool moved = !(current_ == GridCoord{col, row}) || !(selection_ == single);
    current_ = anchor_ = {col, row};
    selection_ = single;
    ScrollIntoView(col, row);
    if (moved) SelectionChanged();
    return true;
}

bool GridViewCore::SetSelection(const GridRect& rect, GridCoord current) {
    if (!HasDataArea()) return false;
    const GridCoord a = ClampToData(rect.left, rect.top);
    const GridCoord b = ClampToData(rect.right, rect.bottom);
    const GridRect r = Normalized(a.col, a.row, b.col, b.row);
    // The corners were clamped and put in order, but current is taken as given: outside the
    // rectangle the call is refused.
    if (!r.Contains(current.col, current.row)) return false;
    if (select_cell && !(current == current_) && !select_cell(current.col, current.row)) return false;
    if (editor_.active && !CommitEdit()) return false;
    const bool moved = !(current_ == current) || !(selection_ == r);
    current_ = anchor_ = current;
    selection_ = r;
    if (moved) SelectionChanged();
    return true;
}

void GridViewCore::ExtendSelectionTo(GridCoord cell) {
    if (!cell.valid()) return;
    if (!(cell == current_) && select_cell && !select_cell(cell.col, cell.row)) return;
    // The anchor stays and the current cell moves, so the range can turn over: anchor column 2,
    // row 3 and cell column 1, row 5 give columns 1 to 2, rows 3 to 5.
    const GridRect r = Normalized(anchor_.col, anchor_.row, cell.col, cell.row);
    const bool moved = !(current_ == cell) || !(selection_ == r);
    current_ = cell;
    selection_ = r;
    ScrollIntoView(cell.col, cell.row);
    if (moved) SelectionChanged();
}

GridCoord GridViewCore::DataCellTowards(int x, int y) const {
    // A point outside the data area selects up to the nearest data cell,
    // so that dragging past the edge keeps the selection growing.
    if (!HasDataArea()) return {};
    const int fixed_w = FixedWidth();
    const int fixed_h = FixedHeight();
    // A point over the fixed part counts as the first scrolling pixel in view: x 10 with fixed 40
    // and scroll 100 gives 140. An x beyond the view isn't limited to it, so a drag outside
    // reaches columns further on, and ExtendSelectionTo scrolls to them.
    const int cx = std::max(x, fixed_w) + scroll_x_;
    const int cy = std::max(y, fixed_h) + scroll_y_;
    int col = FindColumn(std::min(cx, ContentWidth() - 1), fixed_cols_, col_count());
    int row = FindRow(std::min(cy, ContentHeight() - 1), fixed_rows_, row_count());
    if (col < 0) col = col_count() - 1;
    if (row < 0) row = row_count() - 1;
    return ClampToData(col, row);
}

// ---- Input ------------------------------------------------------------------------

bool GridViewCore::HandleMouse(const GridMouseEvent& e) {
    // A hook that takes the event stops everything else, after_mouse included.
    if (mouse_hook && mouse_hook(e)) return true;
    bool used = false;
    switch (e.kind) {
    case GridMouseKind::Down:
        if (e.button == GridMouseButton::Left) {
            const GridHit hit = HitTest(e.x, e.y);
            if (hit.part == GridHitPart::ColumnBorder || hit.part == GridHitPart::RowBorder) {
                if (editor_.active && !CommitEdit()) break;
                const bool cols = hit.part == GridHitPart::ColumnBorder;
                drag_ = cols ? Drag::ResizeCol : Drag::ResizeRow;
                drag_line_ = cols ? hit.col : hit.row;
                // Moves work from the position and size at the press, not from the last move, so
                // running into min_line_size and back loses nothing.
                drag_origin_ = cols ? e.x : e.y;
                drag_size_ = cols ? ColWidth(hit.col) : RowHeight(hit.row);
                used = true;
                break;
            }
            const GridCoord cell = CellAt(e.x, e.y);
            if (!cell.valid()) break;
            // Fixed cells don't become current; the press goes to header_click and counts as used
            // if there is one.
            if (cell.col < fixed_cols_ || cell.row < fixed_rows_) {
                if (header_click) header_click(cell, e);
                used = header_click != nullptr;
                break;
            }
            if (e.modifiers.shift && options.range_select) {
                if (editor_.active && !CommitEdit()) break;
                ExtendSelectionTo(cell);
            } else if (!SetCurrent(cell.col, cell.row)) {
                break;
            }
            if (options.range_select) drag_ = Drag::Select;
            used = true;
        } else if (e.button == GridMouseButton::Right) {
            if (context_menu) context_menu(CellAt(e.x, e.y), e.x, e.y);
            used = true;
        }
        break;
    case GridMouseKind::DoubleClick:
        if (e.button == GridMouseButton::Left) {
            const GridCoord cell = CellAt(e.x, e.y);
            if (cell.valid() && double_click) double_click(cell.col, cell.row);
            used = true;
        }
        break;
    case GridMouseKind::Move:
        if (drag_ == Drag::None) break;
        if (!e.left_held) {
            // The release went elsewhere; end the drag where it stands.
            drag_ = Drag::None;
            break;
        }
        if (drag_ == Drag::ResizeCol) {
            // Width 80, pressed at 200 and now at 170, gives 50, unless min_line_size is larger.
            SetColWidth(drag_line_, std::max(min_line_size, drag_size_ + e.x - drag_origin_));
        } else if (drag_ == Drag::ResizeRow) {
            SetRowHeight(drag_line_, std::max(min_line_size, drag_size_ + e.y - drag_origin_));
        } else {
            ExtendSelectionTo(DataCellTowards(e.x, e.y));
        }
        used = true;
        break;
    case GridMouseKind::Up:
        if (e.button != GridMouseButton::Left) break;
        if (drag_ == Drag::ResizeCol) {
            // The width already follows the moves; the handler hears of it once, at the release.
            if (col_resized) col_resized(drag_line_, ColWidth(drag_line_));
            used = true;
        } else if (drag_ == Drag::ResizeRow) {
            if (row_resized) row_resized(drag_line_, RowHeight(drag_line_));
            used = true;
        } else if (drag_ == Drag::Select) {
            used = true;
        }
        drag_ = Drag::None;
        break;
    case GridMouseKind::CancelMode:
        // Puts back the size from before the drag; a selection made by dragging stays as it is.
        if (drag_ == Drag::ResizeCol) SetColWidth(drag_line_, drag_size_);
        if (drag_ == Drag::ResizeRow) SetRowHeight(drag_line_, drag_size_);
        drag_ = Drag::None;
        captured_ = false;
        used = true;
        break;
    }
    // Reached from every case, also after a break; the handler gets an invalid cell when the point
    // is outside the cells.
    if (after_mouse) after_mouse(e, CellAt(e.x, e.y));
    return used;
}

int GridViewCore::NextVisibleCol(int col, int step) const {
    // Hidden data columns are stepped over; the edge stops the move.
    int c = col;
    while (true) {
        const int next = c + step;
        // The original col, not c, so hidden columns at the edge aren't landed on: from 3 with 4
        // and 5 hidden and last, the answer is 3.
        if (next < fixed_cols_ || next >= col_count()) return col;
        c = next;
        if (ColWidth(c) > 0) return c;
    }
}

bool GridViewCore::MoveCurrent(int col, int row, bool extend) {
    const GridCoord target = ClampToData(col, row);
    if (!target.valid()) return false;
    if (extend) {
        if (editor_.active && !CommitEdit()) return false;
        ExtendSelectionTo(target);
        return true;
    }
    return SetCurrent(target.col, target.row);
}

bool GridViewCore::IsTabStop(int col, int row) const {
    if (ColWidth(col) <= 0 || RowHeight(row) <= 0) return false;
    // With editing off Tab visits all cells that have a size; with it on, those can_edit allows.
    if (!options.editing) return true;
    return !can_edit || can_edit(col, row);
}

bool GridViewCore::TabTo(int step) {
    if (!HasDataArea() || !current_.valid()) return false;
    // Cells in reading order from the current one, row by row: past the
    // last cell of a row comes the first of the next.
    const int cols = col_count() - fixed_cols_;
    // Fixed columns are left out of the count. With 1 fixed column of 4, cols is 3; column 3 in
    // row 2 is 2 * 3 + 2 = 8, and one step on, 9, is column 1 in row 3.
    const int first = current_.row * cols + (current_.col - fixed_cols_);
    const int last = row_count() * cols;
    for (int i = first + step; i >= fixed_rows_ * cols && i < last; i += step) {
        const int col = fixed_cols_ + i % cols;
        const int row = i / cols;
        if (!IsTabStop(col, row)) continue;
        // A refused move (the row may not be left) keeps the cell.
        return SetCurrent(col, row);
    }
    return false;
}

bool GridViewCore::HandleKey(GridKey key, GridModifiers m) {
    if (editor_.active) {
        switch (key) {
        case GridKey::Enter:
            CommitEdit();
            return true;
        case GridKey::Escape:
            CancelEdit();
            return true;
        case GridKey::Tab:
            // The keys stay in the grid while a cell is being edited, also
            // at its last cell.
            if (CommitEdit()) TabTo(m.shift ? -1 : 1);
            return true;
        default:
            return false;  // the entry's own keys
        }
    }
    if (!HasDataArea()) return false;
    const bool extend = m.shift && options.range_select;
    const int c = current_.col;
    const int r = current_.row;
    // One row less than shows keeps a row in common between pages: 10 visible rows move by 9.
    const int page = std::max(VisibleRowCount() - 1, 1);
    switch (key) {
    case GridKey::Left: return MoveCurrent(NextVisibleCol(c, -1), r, extend);
    case GridKey::Right: return MoveCurrent(NextVisibleCol(c, 1), r, extend);
    case GridKey::Up: return MoveCurrent(c, r - 1, extend);
    case GridKey::Down: return MoveCurrent(c, r + 1, extend);
    case GridKey::PageUp: return MoveCurrent(c, r - page, extend);
    case GridKey::PageDown: return MoveCurrent(c, r + page, extend);
    case GridKey::Home:
        // Starting one before the first data column lets the search land on that column itself;
        // End starts one past the last in the same way.
        return MoveCurrent(NextVisibleCol(fixed_cols_ - 1, 1), m.ctrl ? fixed_rows_ : r, extend);
    case GridKey::End:
        return MoveCurrent(NextVisibleCol(col_count(), -1), m.ctrl ? row_count() - 1 : r, extend);
    case GridKey::Tab: return TabTo(m.shift ? -1 : 1);
    case GridKey::Enter:
    case GridKey::F2: return options.editing && BeginEdit();
    case GridKey::Escape:
    case GridKey::Other: return false;
    }
    return false;
}

// ---- In-place editor ------------------------------------------------------------

bool GridViewCore::BeginEdit(std::optional<std::string> replace) {
    if (editor_.active) return true;
    if (!options.editing || !current_.valid()) return false;
    if (current_.col < fixed_cols_ || current_.row < fixed_rows_) return false;
    if (can_edit && !can_edit(current_.col, current_.row)) return false;
    // Before active is set, because ScrollTo commits an open editor and would close the new one at
    // once.
    ScrollIntoView(current_.col, current_.row);
    editor_.active = true;
    editor_.col = current_.col;
    editor_.row = current_.row;
    editor_.original = edit_text ? edit_text(current_.col, current_.row) : std::string();
    editor_.text = replace ? *replace : editor_.original;
    Changed();
    return true;
}

void GridViewCore::SetEditorText(const std::string& text) {
    if (editor_.active) editor_.text = text;
}

bool GridViewCore::CommitEdit() {
    // Nothing open counts as success, so callers can go on.
    if (!editor_.active) return true;
    // Closed before the handler runs, so that a handler which refreshes the
    // grid never finds the editor still open on the cell it commits.
    const GridEditorState e = editor_;
    editor_.active = false;
    bool taken = true;
    try {
        taken = !commit_edit || commit_edit(e.col, e.row, e.text);
    } catch (...) {
        // A value the handler rejects stays in the open editor for the user
        // to correct or to drop with Escape.
        editor_ = e;
        Changed();
        throw;
    }
    if (!taken) {
        // Refused: the editor opens again with its text, and false lets the caller stop its move.
        editor_ = e;
        return false;
    }
    editor_ = {};
    Changed();
    return true;
}

void GridViewCore::CancelEdit() {
    if (!editor_.active) return;
    editor_ = {};
    Changed();
}

void GridViewCore::FocusLost() {
    if (drag_ != Drag::None) {
        // Sent through HandleMouse so that mouse_hook gets it first, as with other mouse events,
        // and a resize goes back to its old size.
        GridMouseEvent cancel;
        cancel.kind = GridMouseKind::CancelMode;
        HandleMouse(cancel);
    }
    CommitEdit();
}

PixelRect GridViewCore::EditorRect() const {
    if (!editor_.active) return {};
    return CellRect(editor_.col, editor_.row);
}

// ---- Updates ----------------------------------------------------------------------

void GridViewCore::Changed() {
    if (update_depth_ > 0) {
        pending_change_ = true;
        return;
    }
    // Cleared before the callbacks, so a handler that causes another change doesn't report the
    // same selection twice.
    bool sel = pending_selection_;
    pending_selection_ = false;
    if (changed) changed();
    if (sel && selection_changed) selection_changed();
}

void GridViewCore::SelectionChanged() {
    // The flag outlives an open update: Changed returns early there, and EndUpdate finds it.
    pending_selection_ = true;
    Changed();
}

void GridViewCore::EndUpdate() {
    // One call too many is ignored instead of taking the depth below 0.
    if (update_depth_ == 0) return;
    if (--update_depth_ > 0) return;
    // Whatever happened during the update is reported once, after the outermost end.
    if (pending_change_ || pending_selection_) {
        pending_change_ = false;
        Changed();
    }
}

}  // namespace korv::ui
