/*
 * Draws a grid's visible cells, the lines between them and the texts in them onto a canvas.
 * PaintGridView fills the view, takes cell after cell from ForEachVisibleCell, clips to the part
 * that shows and lets the painter, or a plain fill, draw the cell before its lines go on top. For
 * longer texts GridWrappedLines breaks and shortens by measuring, and DrawGridWrappedText places
 * the result line by line. Pen, brush, font and clip are shared canvas state, so PaintGridView
 * sets them anew before it calls the painter.
 */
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

constexpr std::string_view kEllipsis = "…";

int WidthOf(const drawing::TextMetrics& m, const drawing::Font& font, std::string_view text) {
    return m.Measure(font, text).Width;
}

// The longest start of text, cut between characters, that fits width with
// the ellipsis after it; the ellipsis alone when nothing does.
std::string WithEllipsis(const drawing::TextMetrics& m, const drawing::Font& font, std::string_view text, int width) {
    std::size_t end = text.size();
    while (true) {
        // The first round takes the whole text, so even a text that fits by itself is cut if there
        // is no room for the ellipsis as well. Blanks at the cut go: "Net " becomes "Net…".
        std::string_view head = text.substr(0, end);
        while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
        std::string line = std::string(head) + std::string(kEllipsis);
        // An empty head ends the loop whatever the width, so the result can be wider than width.
        if (head.empty() || WidthOf(m, font, line) <= width) return line;
        // One character back (UTF-8: past its continuation bytes).
        do --end;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80);
    }
}

}  // namespace

std::vector<std::string> GridWrappedLines(const drawing::TextMetrics& metrics, const drawing::Font& font,
                                          std::string_view text, int width, int height) {
    std::vector<std::string> lines;
    if (text.empty() || width <= 0) return lines;
    const int line_height = std::max(1, metrics.Measure(font, "Ag").Height);
    // Height 40 with lines of 16 gives 2; height 10 still gives 1, so a low cell shows one line.
    const std::size_t max_lines = static_cast<std::size_t>(std::max(1, height / line_height));
    // Words in order; a line feed forces a new line.
    std::string line;
    bool has_line = false;
    bool cut = false;  // a word too wide for any line: the text ends in it
    auto end_line = [&] {
        lines.push_back(line);
        line.clear();
        has_line = false;
    };
    std::size_t pos = 0;
    // A separator at the very end leaves pos equal to size(), which substr still accepts and turns
    // into an empty word.
    while (pos <= text.size() && !cut) {
        const std::size_t next = text.find_first_of(" \n", pos);
        const std::string_view word = text.substr(pos, next == std::string_view::npos ? std::string_view::npos : next - pos);
        if (!word.empty()) {
            const std::string joined = has_line ? line + " " + std::string(word) : std::string(word);
            if (WidthOf(metrics, font, joined) <= width) {
                line = joined;
                has_line = true;
            } else {
                if (has_line) end_line();
                line = std::string(word);
                has_line = true;
                if (WidthOf(metrics, font, line) > width) cut = true;
            }
        }
        if (next == std::string_view::npos) break;
        // Without has_line a second line feed in a row adds nothing: blank lines are dropped.
        if (text[next] == '\n' && has_line) end_line();
        pos = next + 1;
    }
    if (has_line) end_line();
    if (!cut && lines.size() <= max_lines) return lines;
    // The last line shown ends in the ellipsis: the word too wide cut to
    // fit, or a whole line with more text after it.
    lines.resize(std::min(lines.size(), max_lines));
    lines.back() = WithEllipsis(metrics, font, lines.back(), width);
    return lines;
}

void DrawGridWrappedText(drawing::Canvas& canvas, const drawing::Rect& rect, std::string_view text,
                         drawing::TextAlign align) {
    const int line_height = std::max(1, canvas.Metrics().Measure(canvas.font, "Ag").Height);
    drawing::TextFormat format;
    format.Align = align;
    format.EndEllipsis = true;
    int top = rect.Top;
    for (const std::string& line : GridWrappedLines(canvas.Metrics(), canvas.font, text, rect.Width(), rect.Height())) {
        canvas.TextRect({rect.Left, top, rect.Right, top + line_height}, line, format);
        top += line_height;
    }
}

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
        // IntersectClip can only narrow the clip, so without the restore at the end the next cell
        // would be clipped to this one as well.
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
        // Drawn after the painter so that the lines stay on top of it; both strips reach into the
        // corner, which leaves no gap there.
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
