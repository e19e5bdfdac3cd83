#pragma once
// The cross-section of a cable from its catalog record: sheath, screen,
// filler, conductors with their insulation, the radii and the spacing, a
// line of areas and a legend. Inconsistent dimensions never raise: the
// first failed check is written in place of the picture.

#include <cstdint>
#include <string>

#include "drawing/canvas.h"
#include "model/line_records.h"

namespace korv::drawing {

enum TCableDiagramText : std::uint8_t {
    cdtInfo,
    cdtCore,
    cdtInsulation,
    cdtFiller,
    cdtScreen,
    cdtJacket,
    cdtR1,
    cdtR2,
    cdtR3,
    cdtRc,
    cdtF1,
    cdtF2,
    cdtDab,
    cdtT1,
    cdtT2,
};

// The language text of the value's key.
std::string CableDiagramText(TCableDiagramText text);

// rect: left, top, right, bottom in pixels; laid out in a 620 x 323 box.
void DrawCableSection(Canvas& canvas, const Rect& rect, const model::struct_Cable& cable);

}  // namespace korv::drawing
