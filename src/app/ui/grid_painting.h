#pragma once
// How the one grid widget paints its visible part onto a canvas: the cells
// the grid shows, each clipped to where it shows and handed to the window's
// cell painter, then the grid lines. The screen hands in the cairo canvas of
// its drawing area; pictures and tests hand in others.

#include <functional>
#include <string>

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

}  // namespace korv::ui
