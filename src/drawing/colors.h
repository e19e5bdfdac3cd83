#pragma once
// Canvas colours. A colour is stored as 0x00BBGGRR (red in the low byte), as
// the pictures, the task files and the workbook keep it; a value whose high
// byte is 0xFF names a system colour by its index in the low byte. Colours
// turn into red, green and blue only where a file or cairo needs them.

#include <cstdint>

namespace korv::drawing {

using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNavy = 0x800000;

// The stored form of a colour given as red, green and blue.
inline constexpr TColor RgbColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<TColor>(r) | static_cast<TColor>(g) << 8 | static_cast<TColor>(b) << 16;
}

// System colours (index in the low byte).
inline constexpr TColor kSystemColorFlag = 0xFF000000;
inline constexpr TColor clWindow = kSystemColorFlag | 5;
inline constexpr TColor clWindowText = kSystemColorFlag | 8;
inline constexpr TColor clBtnFace = kSystemColorFlag | 15;
inline constexpr TColor clBtnShadow = kSystemColorFlag | 16;

// Stored colours come in both classic system-colour forms: 0xFF0000nn and
// 0x800000nn name the same desktop colour nn.
inline constexpr bool IsSystemColor(TColor c) {
    return (c & 0xFF000000u) == kSystemColorFlag || (c & 0xFF000000u) == 0x80000000u;
}

// The classic desktop value of a system colour as 0xRRGGBB; black for an
// index the table does not have. A fixed table, so that a picture drawn
// without a display looks the same as on the screen.
std::uint32_t SystemColorRgb(std::uint32_t index);

// A canvas colour as 0xRRGGBB, system colours resolved. The high byte of an
// ordinary colour is ignored.
std::uint32_t ColorToRgb(TColor c);

// A canvas colour with system colours resolved, still 0x00BBGGRR.
TColor ResolveColor(TColor c);

}  // namespace korv::drawing
