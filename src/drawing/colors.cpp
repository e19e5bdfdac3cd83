/*
 * Converts canvas colours, which hold red in the low byte, to 0xRRGGBB and back, looking system
 * colours up in a fixed table.
 */
#include "drawing/colors.h"

#include <iterator>

namespace korv::drawing {

namespace {

// Classic desktop values of the system colours (index = low byte), 0xRRGGBB.
constexpr std::uint32_t kSystemRgb[] = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000,
    0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D,
    0x000000, 0x434E54, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xFFFFE1};

}  // namespace

std::uint32_t SystemColorRgb(std::uint32_t index) {
    // Indexes past the table's end give black.
    return index < std::size(kSystemRgb) ? kSystemRgb[index] : 0x000000;
}

std::uint32_t ColorToRgb(TColor c) {
    if (IsSystemColor(c)) return SystemColorRgb(c & 0xFF);
    // Red and blue change places: 0x0000FF becomes 0xFF0000.
    std::uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return (r << 16) | (g << 8) | b;
}

// Replaces a system colour by its table value; an ordinary colour keeps its three colour bytes.
TColor ResolveColor(TColor c) {
    std::uint32_t rgb = ColorToRgb(c);
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

}  // namespace korv::drawing
