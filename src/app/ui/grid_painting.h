#pragma once
// How the one grid widget paints its visible part onto a canvas: the cells
// the grid shows, each clipped to where it shows and handed to the window's
// cell painter, then the grid lines. The screen hands in the cairo canvas of
// its drawing area; pictures and tests hand in others.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/grid_view_core.h"
#include "drawing/canvas.h"

namespace korv::ui {

struct GridColors {
    drawing::TColor background = drawing::clWhite;                    // beyond the last line; plain cells
    drawing::TColor fixed = drawing::RgbColor(244, 243, 241);         // plain fixed cells
    drawing::TColor lines = drawing::RgbColor(233, 233, 233);         // between scrolling cells
    drawing::TColor fixed_lines = drawing::RgbColor(214, 214, 214);   // of the fixed rows and columns
};

// The cell's rectangle is the whole cell (without its line), also when only
// part of it shows; the canvas is clipped to the part that shows, so a
// painter may draw as if all of it did.
using GridCellPainter =
    std::function<void(drawing::Canvas& canvas, int col, int row, const drawing::Rect& rect, GridCellState state)>;

drawing::Rect ToCanvasRect(const PixelRect& r);

// Paints the grid's view (its view size, at the canvas origin). Without a
// painter the cells are filled with the plain colours.
void PaintGridView(drawing::Canvas& canvas, const GridViewCore& grid, const GridColors& colors,
                   const GridCellPainter& painter);

// A cell's text as the program's grids write it: the grid font, bold in the
// header, one line centred vertically 4 px in from the left, ending in "…"
// where it does not fit. The brush is left clear.
void DrawGridCellText(drawing::Canvas& canvas, const drawing::Rect& rect, const std::string& text, bool bold);

// A header's text broken into lines of at most width pixels between words,
// never inside one, as many as height holds. When the text does not fit (a
// word wider than the width, more lines than the height holds) the last
// line shown ends in "…" and nothing follows it.
std::vector<std::string> GridWrappedLines(const drawing::TextMetrics& metrics, const drawing::Font& font,
                                          std::string_view text, int width, int height);

// Draws those lines in the canvas font from the rectangle's top, each placed
// by align. The brush is left as it is.
void DrawGridWrappedText(drawing::Canvas& canvas, const drawing::Rect& rect, std::string_view text,
                         drawing::TextAlign align);

}  // namespace korv::ui
