#pragma once
// Painting a laid-out line diagram (line_diagram.h) on any canvas: the
// export window's view, the main window's diagram panel, print pages and
// the pictures of the workbook. One routine draws the three views; parts
// wholly outside the clip rectangle are skipped, so scrolling a wide
// diagram repaints only what is visible. One section can also be rendered
// as a PNG picture at a resolution chosen from its size.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/canvas.h"
#include "export/line_diagram.h"

namespace korv::exportx {

// The diagram must have been laid out for the canvas's resolution; the
// model is not changed. default_label stands for an empty node name.
void DrawDiagram(const TExportLineDiagram& diagram, drawing::Canvas& canvas, const drawing::Rect& clip,
                 const std::string& default_label);

// The part of the laid-out diagram a picture shows: without the gap after a
// separate first section, and above the tables, which the workbook carries
// as cells.
std::int32_t DiagramContentWidth(const TExportLineDiagram& diagram);
std::int32_t DiagramContentHeight(const TExportLineDiagram& diagram);

// The resolution of a picture whose content is width × height pixels at 96
// pixels per inch: at most about 48 million pixels, no side above 12 000
// pixels, no more than 300 pixels per inch; at least 1.
std::int32_t DiagramPictureResolution(std::int32_t width96, std::int32_t height96);

struct DiagramPicture {
    std::string Png;              // PNG bytes
    std::int32_t Width = 1;       // size at which the picture shows at 96 pixels per inch
    std::int32_t Height = 1;
    std::int32_t PixelsPerInch = 96;  // resolution the picture was drawn at
    // Column widths of the section's parameter tables at 96 pixels per inch.
    std::array<std::int32_t, 8> ColumnWidths{};
};

// One section drawn alone, in print colours, measured and drawn with the
// shared pango metrics.
DiagramPicture RenderDiagramPng(const TExportLineDiagram& diagram, std::int32_t section_index, bool with_mutuals,
                                 const std::string& default_label);

// How many threads draw the pictures of a diagram at most.
inline constexpr std::int32_t kDiagramPictureWorkers = 8;

// The pictures of every section, in section order, the same pixels as
// RenderDiagramPng's, drawn on up to that many threads (no more than the
// machine has cores), none with the GUI thread's text metrics, so it may be
// called from any thread. The diagram is only read. A section that fails
// raises its error after the others stopped; with several failing, the
// first in section order.
std::vector<DiagramPicture> RenderDiagramPngs(const TExportLineDiagram& diagram, bool with_mutuals,
                                              const std::string& default_label,
                                              std::int32_t workers = kDiagramPictureWorkers);

}  // namespace korv::exportx
