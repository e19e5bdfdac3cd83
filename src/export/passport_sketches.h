#pragma once
// The sketches of a passport page, drawn into a rectangle of any canvas
// whenever the page is painted or a sketch is rendered for the workbook:
// tower section, plans of the conductor offsets, span profile (vector
// layer, a 320-unit wide design space), cable cross-section and cable
// layout (integer pixels) and the equipment sketch (symbol or sequence
// network of a transformer or reactor). A sketch draws only what its record
// holds; nothing here computes heights, sags or offsets.

#include <string>

#include "drawing/canvas.h"
#include "export/passport_page.h"
#include "model/tat_zero_types.h"

namespace korv::exportx {

// rect: left, top, right, bottom in pixels. Dispatches by the sketch's kind.
void DrawPassportSketch(drawing::Canvas& canvas, const TPassportSketch& sketch, const drawing::Rect& rect);
// psTower, psPlanX, psPlanY and psProfile.
void DrawLineSketch(drawing::Canvas& canvas, const TPassportSketch& sketch, const drawing::Rect& rect);
// psCable and psCableLayout.
void DrawCableSketch(drawing::Canvas& canvas, const TPassportSketch& sketch, const drawing::Rect& rect);
// psEquipment.
void DrawEquipmentSketch(drawing::Canvas& canvas, const TPassportSketch& sketch, const drawing::Rect& rect);

// The label of a node of a transformer's zero-sequence network: "0" for
// the ground, the port's bus ("?" when empty), "C" the centre, "M" the
// middle point, "N1".."N4" the neutrals.
std::string ZeroNodeLabel(const model::TTATZeroNetworkResult& network, model::TTATZeroNode node);

}  // namespace korv::exportx
