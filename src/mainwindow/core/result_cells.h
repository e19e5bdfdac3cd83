#pragma once
// What a result cell of the calculated task grid shows, worked out without
// a canvas: the header of a segment column (title, length, units) and the
// circuit cell with its pi-equivalent sketch, Z1 and Z0 in rectangular and
// polar form, the shunt susceptances and the node names. The layout is a
// list of drawing steps in canvas order; PaintResultCell replays them on
// the drawing layer's canvas with the grid font at font_height pixels.
// Texts are measured by the canvas's own metrics, so the layout fits what
// is drawn and tests lay cells out with fixed metrics.
//
// Pixel arithmetic as the grid draws it: MulDiv rounds half away from zero,
// every other division truncates. Shapes have exclusive right and bottom
// edges; a line leaves out its end point.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/language_texts.h"
#include "drawing/canvas.h"
#include "model/result_records.h"
#include "model/task_records.h"

namespace korv::mainwindow {

// Colours as the canvas keeps them: 0x00BBGGRR.
using CellColor = drawing::TColor;
constexpr CellColor CellRgb(int r, int g, int b) {
    return static_cast<CellColor>(r) | (static_cast<CellColor>(g) << 8) | (static_cast<CellColor>(b) << 16);
}

inline constexpr CellColor kFirstHeaderColor = CellRgb(222, 237, 249);
inline constexpr CellColor kUnitTextColor = CellRgb(76, 88, 98);
inline constexpr CellColor kPositiveTextColor = CellRgb(23, 99, 75);
inline constexpr CellColor kZeroTextColor = CellRgb(0, 0, 0);
inline constexpr CellColor kFirstCircuitBackground = CellRgb(234, 244, 252);
inline constexpr CellColor kFirstCircuitPen = CellRgb(39, 93, 134);
inline constexpr CellColor kSelectedCircuitBackground = CellRgb(240, 232, 217);
inline constexpr CellColor kCircuitPen = CellRgb(0, 0, 0);

enum class CellTextAlign { Left, Right, Center };

enum class CellStepKind {
    Fill,       // the box with brush
    Line,       // from (x1, y1) to (x2, y2) with pen and pen_width
    Rectangle,  // the box outlined with pen (pen_width), filled with brush
    Ellipse,    // the ellipse in the box, outlined with pen, filled with brush
    Text,       // one line in the box, vertically centred, ending in an
                // ellipsis when too long, in color, aligned by align
};

struct CellStep {
    CellStepKind kind = CellStepKind::Fill;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // box: left, top, right, bottom
    CellColor pen = 0;
    int pen_width = 1;
    CellColor brush = 0;
    CellColor color = 0;  // text
    CellTextAlign align = CellTextAlign::Left;
    std::string text;
    bool operator==(const CellStep&) const = default;
};

struct ResultCellLayout {
    bool blank = true;    // nothing to draw beyond the grid's own background
    int font_height = 0;  // pixels, normal style
    std::vector<CellStep> steps;
};

// The texts of the language tables the cells use.
struct ResultCellTexts {
    std::string unit_km = "km";        // TEXT main.unit_km
    std::string total_column = "Total";  // TEXT main.total_column
    std::string none = "none";         // MESSAGES snone
    static ResultCellTexts From(const ui::LanguageTexts& texts, bool russian);
};

// The cell and what the grid around it looks like.
struct ResultCellPlace {
    int col = 0;
    int row = 0;
    int left = 0, top = 0, right = 0, bottom = 0;  // the cell, pixels
    bool selected = false;
    int zoom_percent = 100;
    int grid_font_height = 11;  // pixels at 100 %
    int fixed_cols = 2;
    int fixed_rows = 2;
    int col_count = 3;         // of the grid
    int left_col = 2;          // the first scrolling column shown
    int visible_col_count = 1;  // scrolling columns shown, partly shown included
    int pixels_per_inch = 96;
    CellColor grid_color = CellRgb(255, 255, 255);  // the grid's own background
    std::string font_name = "Tahoma";               // the grid's font
    // Captions of the five task-kind tabs; a segment's kind prefixes its
    // length with the caption of its tab.
    std::array<std::string, 5> kind_tab_captions;
};

// The segment's name; the whole-line column ("ALL" in result column 2) is
// titled with the total column's text.
std::string SegmentResultTitle(const model::struct_SegmentResult& segment, const ResultCellTexts& texts);

// The layout of one result cell of the calculated task (rows from 1 on,
// segment columns).
ResultCellLayout LayoutResultCell(const model::struct_Task& task, const ResultCellPlace& place,
                                  const ResultCellTexts& texts, const drawing::TextMetrics& metrics);

// Draws the layout in the font face (normal style) at its height.
void PaintResultCell(drawing::Canvas& canvas, const ResultCellLayout& layout, const std::string& font_name);

// Lays the cell out with the canvas's metrics and draws it there.
void DrawResultCell(drawing::Canvas& canvas, const model::struct_Task& task, const ResultCellPlace& place,
                    const ResultCellTexts& texts);

}  // namespace korv::mainwindow
