#pragma once
// The equivalent star circuit of a transformer or autotransformer row for
// short circuits: the branches from the star centre to the HV, MV and LV
// terminals (and to the sections of a split LV winding), each an impedance
// box with an ideal-transformer mark where the branch has a ratio, and its
// positive- and/or zero-sequence impedances and ratio beside it.
//
// One routine serves the transformer form, whose terminals are the places
// of its bus-name boxes and which may show the computed zero-sequence
// inputs, and the transformer cells of the task grid and the passports
// (DrawTATZeroDetail), which lay the terminals out in the cell and show one
// sequence.

#include <array>
#include <cstdint>
#include <string>

#include "drawing/canvas.h"
#include "model/tat_records.h"
#include "model/tat_zero_types.h"

namespace korv::drawing {

enum TTATDiagramSequence : std::uint8_t {
    tdsBoth = 0,      // positive and zero sequence
    tdsPositive = 1,  // positive sequence only
    tdsZero = 2,      // zero sequence only
};

// Device pixels, in this order: 0 HV terminal, 1 MV terminal, 2 anchor of
// the centre node's label, 3 anchor of the split node, 4 LV1 terminal, 5 LV
// terminal, 6 LV2 terminal.
using TTATDiagramTerminals = std::array<Point, 7>;

// The parts of a complex value with up to four decimals: "0", "-j2.5",
// "1.25", "1.25+j2".
std::string FormatComplexShort(double re, double im);

// colors: HV branch, MV branch, LV side. scale multiplies the smallest font
// and gap sizes in cells (1 in the task grid). cell_mode: a grid cell (true)
// or the transformer form (false). The zero-sequence model's inputs are
// shown in the form only when it is an approximate model. Nothing is drawn
// for a row without a scheme code or an empty rectangle.
void DrawTATZeroDiagram(Canvas& canvas, const Rect& rect, const TTATDiagramTerminals& points,
                        const model::struct_varTAT& row, TColor color1, double scale, TColor color2, TColor color3,
                        TTATDiagramSequence sequence, bool cell_mode, const model::TTATZeroModel& zero);

// The transformer form's picture: the positive sequence alone when the row
// carries neutral data (its zero sequence comes from the model), else both.
void DrawTATZeroForm(Canvas& canvas, const Rect& rect, const TTATDiagramTerminals& points,
                     const model::struct_varTAT& row, TColor color1, TColor color2, TColor color3,
                     const model::TTATZeroModel& zero);
void DrawTATZeroFormEmpty(Canvas& canvas, const Rect& rect, const TTATDiagramTerminals& points,
                          const model::struct_varTAT& row, TColor color1, TColor color2, TColor color3);

// The detail of a transformer cell (the task grid's columns 3 and 4, the
// passports): sequence 1 positive or 2 zero, laid out in the cell and
// clipped to it. Black, blue and red, or black, navy and dark red with
// print_colors. Cells of 47 pixels or less either way stay empty; the zero
// sequence of a row with neutral data only says where to find it. The
// canvas's pen, brush, font and clip are given back as they were.
void DrawTATZeroDetail(Canvas& canvas, const Rect& cell, const model::struct_varTAT& row, int sequence,
                       bool print_colors, double scale);

}  // namespace korv::drawing
