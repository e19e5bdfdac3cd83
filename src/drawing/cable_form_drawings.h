#pragma once
// The two drawings of the cable-line form: the phase layout (a scaled
// cross-section of the three phase cables with axes, coordinate labels,
// dimension lines and the distances between phases) and the screen
// earthing diagram (three cores and their screens for the chosen earthing
// mode). Both are drawn in pixels of a box W x H, x to the right and y
// downward; the form paints them into a back buffer of the box's size.
//
// Phase centres and radii are in millimetres.

#include <array>
#include <cstdint>
#include <string>

#include "drawing/canvas.h"
#include "drawing/colors.h"
#include "model/line_records.h"

namespace korv::drawing {

struct TCablePhaseLayoutData {
    std::array<double, 3> X{};  // centres of A, B, C, mm
    std::array<double, 3> Y{};
    std::int32_t PositionABC = 0;  // 0 horizontal, 1 vertical, 2 trefoil, 3 custom
    // Of the cable: Title, Core_Count, Conductor_Radius (R1),
    // Shield_RadiusIn (R2), Shield_RadiusOut (R3), Cable_Full_Diametr (Rc).
    model::struct_Cable Cable;
};

struct TCableScreenDiagramData {
    bool ModeShown = false;      // the earthing choice is on the form
    std::int32_t Mode = -1;      // the chosen item, 0..3; anything else draws nothing
    std::string ModeText;        // the chosen item's text, the diagram's title
    std::int32_t CoreCount = 0;  // the cable type; 2 has one common screen
};

// Colours of the drawings.
inline constexpr TColor kCableAxisColor = RgbColor(0x80, 0x80, 0x80);
inline constexpr TColor kCableGuideColor = RgbColor(0xC0, 0xCB, 0xD6);
inline constexpr TColor kCableOutlineColor = RgbColor(0x49, 0x59, 0x6A);
inline constexpr TColor kCableSheathColor = RgbColor(0xDF, 0xE9, 0xF4);
inline constexpr TColor kCableScreenRingColor = RgbColor(0xA7, 0xB7, 0xC8);
inline constexpr TColor kCableDimensionColor = RgbColor(0x08, 0x7F, 0x8B);
inline constexpr TColor kCableScreenColor = RgbColor(0x56, 0x6E, 0x81);
inline constexpr TColor kCablePhaseFill[3] = {RgbColor(0xE9, 0xCC, 0x55), RgbColor(0x5A, 0xC2, 0x83),
                                             RgbColor(0xE9, 0x68, 0x69)};
inline constexpr TColor kCableCoreColor[3] = {RgbColor(0xBB, 0x9E, 0x31), RgbColor(0x2E, 0x8B, 0x48),
                                             RgbColor(0xB9, 0x3E, 0x3E)};

// The number with at most three decimals ("0.###").
std::string FormatCableLength(double mm);

// False, drawing nothing, when the box is smaller than 160 x 120.
bool DrawCablePhaseLayout(Canvas& canvas, int width, int height, const TCablePhaseLayoutData& data);
// False, drawing nothing, when the mode is not shown or not 0..3, or the
// box is smaller than 180 x 115.
bool DrawCableScreenDiagram(Canvas& canvas, int width, int height, const TCableScreenDiagramData& data);

}  // namespace korv::drawing
