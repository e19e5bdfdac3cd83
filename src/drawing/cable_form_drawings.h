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

// Colours of the drawings, 0x00BBGGRR.
inline constexpr TColor RgbColor(std::uint32_t rgb) {
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
inline constexpr TColor kCableAxisColor = RgbColor(0x808080);
inline constexpr TColor kCableGuideColor = RgbColor(0xC0CBD6);
inline constexpr TColor kCableOutlineColor = RgbColor(0x49596A);
inline constexpr TColor kCableSheathColor = RgbColor(0xDFE9F4);
inline constexpr TColor kCableScreenRingColor = RgbColor(0xA7B7C8);
inline constexpr TColor kCableDimensionColor = RgbColor(0x087F8B);
inline constexpr TColor kCableScreenColor = RgbColor(0x566E81);
inline constexpr TColor kCablePhaseFill[3] = {RgbColor(0xE9CC55), RgbColor(0x5AC283), RgbColor(0xE96869)};
inline constexpr TColor kCableCoreColor[3] = {RgbColor(0xBB9E31), RgbColor(0x2E8B48), RgbColor(0xB93E3E)};

// The number with at most three decimals ("0.###").
std::string FormatCableLength(double mm);

// False, drawing nothing, when the box is smaller than 160 x 120.
bool DrawCablePhaseLayout(Canvas& canvas, int width, int height, const TCablePhaseLayoutData& data);
// False, drawing nothing, when the mode is not shown or not 0..3, or the
// box is smaller than 180 x 115.
bool DrawCableScreenDiagram(Canvas& canvas, int width, int height, const TCableScreenDiagramData& data);

}  // namespace korv::drawing
