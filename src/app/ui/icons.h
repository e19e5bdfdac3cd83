#pragma once
// The program's numbered icon set, addressed by name, and the built-in
// picture resources (PNG with alpha) compiled into the program.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/ui/component.h"

namespace korv::ui {

inline constexpr int kIconCount = 71;
inline constexpr int kHeaderPictureCount = 6;

// Name of icon i (0..70).
const char* IconName(int index);
// 0..70, or -1 when the name is not in the table (case-insensitive).
int IconIndexOf(const std::string& name);

// The built-in resource of that name ("ICON_16_0", "VLHEADER_3",
// "KORV_APP_ICON", "KORV120_SPLASH_RU", ...): PNG bytes, empty when there
// is none.
std::span<const std::uint8_t> FindResource(const std::string& name);
// Names of all built-in picture resources.
std::vector<std::string> ResourceNames();
// "ICON_" + size + "_" + index, for size 16 or 24.
std::string IconResourceName(int size, int index);

// Width and height from a PNG's header; false when the bytes are no PNG.
bool PngSize(std::span<const std::uint8_t> png, int& width, int& height);

// One row of the form-icon table.
struct FormIconRow {
    const char* form;
    const char* component;
    const char* icon;
};
const std::vector<FormIconRow>& FormIconTable();

// Puts the form's icons on its actions and picture buttons (and on the
// buttons of its folder and file edits) from the form-icon table.
void ApplyFormIcons(FormModel& form);

// SetButtonIcon: -1 and nothing changed for an unknown name; else the index.
int SetButtonIcon(Component& button, const std::string& name, int size);
void SetActionIcon(Action& action, const std::string& name);

// The six drawn navigation glyphs (0 first, 1 previous, 2 next, 3 last,
// 4 plus, 5 minus): 16 x 16 pixels, RGBA, transparent background.
struct GlyphBitmap {
    int width = 16, height = 16;
    std::vector<std::uint32_t> argb;  // premultiplied 0xAARRGGBB, row by row
};
GlyphBitmap DrawBuiltinGlyph(int kind);

}  // namespace korv::ui
