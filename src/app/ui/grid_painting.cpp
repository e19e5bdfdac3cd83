#include "app/ui/grid_painting.h"

#include <algorithm>

namespace korv::ui {

drawing::Rect ToCanvasRect(const PixelRect& r) { return {r.x, r.y, r.right(), r.bottom()}; }

namespace {

drawing::Rect Intersect(const drawing::Rect& a, const drawing::Rect& b) {
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

void Fill(drawing::Canvas& canvas, const drawing::Rect& r, drawing::TColor color) {
    if (r.IsEmpty()) return;
    canvas.brush = {color, drawing::BrushStyle::Solid};
    canvas.FillRect(r);
}

}  // namespace

void DrawGridCellText(drawing::Canvas& canvas, const drawing::Rect& rect, const std::string& text, bool bold) {
    canvas.font.Name = "Segoe UI";
    canvas.font.Height = -12;
    canvas.font.Bold = bold;
    canvas.font.Color = drawing::clBlack;
    canvas.brush.Style = drawing::BrushStyle::Clear;
    drawing::TextFormat format;
    format.VCenter = true;
    format.EndEllipsis = true;
    canvas.TextRect({rect.Left + 4, rect.Top, rect.Right - 2, rect.Bottom}, text, format);
}

void PaintGridView(drawing::Canvas& canvas, const GridViewCore& grid, const GridColors& colors,
                   const GridCellPainter& painter) {
    const drawing::Rect view{0, 0, grid.view_width(), grid.view_height()};
    if (view.IsEmpty()) return;
    Fill(canvas, view, colors.background);
    const int fixed_w = grid.FixedWidth();
    const int fixed_h = grid.FixedHeight();
    const int line = grid.grid_line_width();
    const drawing::Pen pen = canvas.pen;
    const drawing::Brush brush = canvas.brush;
    const drawing::Font font = canvas.font;
    grid.ForEachVisibleCell([&](int col, int row, const PixelRect& pr, GridCellState state) {
        // Scrolling cells slide under the fixed ones: each is clipped to its
        // own part of the view.
        drawing::Rect part = view;
        if (col >= grid.fixed_cols()) part.Left = std::max(part.Left, fixed_w);
        if (row >= grid.fixed_rows()) part.Top = std::max(part.Top, fixed_h);
        const drawing::Rect cell = ToCanvasRect(pr);
        const drawing::Rect with_lines{cell.Left, cell.Top, cell.Right + line, cell.Bottom + line};
        const drawing::Rect shown = Intersect(with_lines, part);
        if (shown.IsEmpty()) return;
        const int saved = canvas.SaveState();
        canvas.IntersectClip(shown);
        if (painter) {
            canvas.pen = pen;
            canvas.brush = brush;
            canvas.font = font;
            painter(canvas, col, row, cell, state);
        } else {
            Fill(canvas, cell, state.fixed ? colors.fixed : colors.background);
        }
        if (line > 0) {
            const drawing::TColor c = state.fixed ? colors.fixed_lines : colors.lines;
            Fill(canvas, {cell.Right, cell.Top, cell.Right + line, cell.Bottom + line}, c);
            Fill(canvas, {cell.Left, cell.Bottom, cell.Right + line, cell.Bottom + line}, c);
        }
        canvas.RestoreState(saved);
    });
    canvas.pen = pen;
    canvas.brush = brush;
    canvas.font = font;
}

}  // namespace korv::ui
