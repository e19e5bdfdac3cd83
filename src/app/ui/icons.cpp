/*
 * Maps icon names to numbers and puts those numbers on a form's actions and buttons, looks up
 * compiled-in pictures, and draws small glyphs pixel by pixel. A name is resolved by its position
 * in the name table, and that index is what components and actions receive. ApplyFormIcons drives
 * the rest: it walks the form rows, then the form's components, passing icon names on to the two
 * setters. The tables are constant, so the functions share no changing state and need no call
 * order.
 */
#include "app/ui/icons.h"

#include <array>

#include "app/ui/resource_data.h"
#include "base/errors.h"
#include "base/text.h"

namespace korv::ui {
namespace {

// The position in this list is the icon's number: "tower" is 0, "save" is 5, "Zudel2" is 70.
// Inserting or reordering a name renumbers the ones after it, and with them the names
// IconResourceName builds. Too many names for kIconCount do not compile, but too few leave null
// pointers at the end, which the name comparison would then be handed.
constexpr std::array<const char*, kIconCount> kIconNames = {
    "tower",        "insulator12",  "soil",           "voltage",      "cable",          "save",
    "open",         "new",          "copy",           "paste",        "libraryload",    "librarysave",
    "celledit",     "segmentedit",  "saveas",         "exit",         "info",           "back",
    "calc",         "export",       "graph",          "insertleft",   "insertright",    "insertdown",
    "insertup",     "deletecol",    "deleterow",      "erasecell",    "renamesheet",    "delsheet",
    "addsheet",     "copysheet",    "config",         "wire",         "neutral",        "tat",
    "reac",         "erasetower",   "eraseneutral",   "erasereac",    "erasetat",       "erasewire",
    "eraseinsulator", "erasecable", "logokorv120",    "vacuum",       "select",         "cancel",
    "excel",        "word",         "key",            "folders",      "api",            "json",
    "libreoffice",  "r7",           "compare",        "tip0",         "tip1",           "code",
    "zoomminus",    "zoomplus",     "preview",        "fitpage",      "group",          "selectall",
    "ugroup",       "Zpoln",        "Zudel",          "Zpoln2",       "Zudel2",
};

// Windows add their rows here; a row naming an icon outside the set has no
// effect.
const std::vector<FormIconRow> kFormIcons = {
    {"Form1", "aTaskCalc", "calc"},
    {"Form1", "aDbTowers", "tower"},
    {"Form1", "aAbout", "info"},
    {"FTower", "aCircuitAdd", "wire"},
    {"FTower", "aShieldDelete", "eraseneutral"},
    {"FConfig_New", "aSave", "save"},
    {"FConfig_New", "aCancel", "cancel"},
    {"FConfig_New", "aFolders", "folders"},
    {"FConfig_New", "aAPI", "api"},
};

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && base::SameTextIgnoreCase(s.substr(0, prefix.size()), prefix);
}

// The icon on the button of a folder or file edit.
std::string EditButtonIcon(const std::string& form, const std::string& edit) {
    auto is = [](const std::string& a, const char* b) { return base::SameTextIgnoreCase(a, b); };
    // For this form the prefix alone decides, so a new edit whose name starts with "path_" gets
    // the folder icon without a row of its own. The other cases need both form and edit to match,
    // since "Title" occurs on two forms with different icons.
    if (is(form, "FConfig_New") && StartsWithNoCase(edit, "path_")) return "folders";
    if (is(edit, "Title") && is(form, "FDataKL_New")) return "cable";
    if (is(edit, "Title") && is(form, "FData_VL")) return "tower";
    if (is(edit, "TAT_Title") && is(form, "FDataTAT")) return "tat";
    if (is(edit, "Reac_Title") && is(form, "FDataReac")) return "reac";
    return "";
}

}  // namespace

const char* IconName(int index) {
    if (index < 0 || index >= kIconCount) throw base::ERangeError("Icon index out of range");
    return kIconNames[index];
}

int IconIndexOf(const std::string& name) {
    // Whole names are compared, so "Zpoln" does not match "Zpoln2".
    for (int i = 0; i < kIconCount; ++i)
        if (base::SameTextIgnoreCase(kIconNames[i], name)) return i;
    return -1;
}

std::string IconResourceName(int size, int index) {
    return "ICON_" + std::to_string(size) + "_" + std::to_string(index);
}

// Unlike icon names, resource names must match in case. The span points straight at the
// compiled-in bytes, so nothing is copied and the caller frees nothing.
std::span<const std::uint8_t> FindResource(const std::string& name) {
    for (size_t i = 0; i < kResourceCount; ++i)
        if (name == kResources[i].name) return {kResources[i].data, kResources[i].size};
    return {};
}

std::vector<std::string> ResourceNames() {
    std::vector<std::string> out;
    for (size_t i = 0; i < kResourceCount; ++i) out.push_back(kResources[i].name);
    return out;
}

bool PngSize(std::span<const std::uint8_t> png, int& width, int& height) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of chunk length, 4 of
    // chunk type, 4 of width and 4 of height. On every false return width and height keep their
    // old values.
    if (png.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (png[i] != sig[i]) return false;
    if (png[12] != 'I' || png[13] != 'H' || png[14] != 'D' || png[15] != 'R') return false;
    // PNG stores numbers with the high byte first: 00 00 01 00 is 256. Each byte is widened to
    // unsigned before shifting, so a high first byte is not shifted into the sign bit of an int.
    auto be32 = [&](size_t o) {
        return static_cast<int>((std::uint32_t(png[o]) << 24) | (std::uint32_t(png[o + 1]) << 16) |
                                (std::uint32_t(png[o + 2]) << 8) | std::uint32_t(png[o + 3]));
    };
    width = be32(16);
    height = be32(20);
    return true;
}

const std::vector<FormIconRow>& FormIconTable() { return kFormIcons; }

int SetButtonIcon(Component& button, const std::string& name, int size) {
    int index = IconIndexOf(name);
    if (index < 0) return -1;
    // Only two sizes are passed on: 20 becomes 16, and 48 becomes 24.
    button.SetImage(index, size >= 24 ? 24 : 16);
    return index;
}

void SetActionIcon(Action& action, const std::string& name) {
    int index = IconIndexOf(name);
    if (index < 0) return;
    // The size is set on the whole list, so it holds for the other actions in it too.
    if (action.list()) action.list()->SetImageSize(16);
    action.SetImageIndex(index);
}

void ApplyFormIcons(FormModel& form) {
    // First pass: rows that name a component directly. A row for another form, or for a component
    // this form lacks, is skipped. If two rows name the same component, the later one wins.
    for (auto& row : kFormIcons) {
        if (!base::SameTextIgnoreCase(row.form, form.name())) continue;
        Component* c = form.Find(row.component);
        if (!c) continue;
        if (c->kind() == ComponentKind::Action && c->action)
            SetActionIcon(*c->action, row.icon);
        else if (c->kind() == ComponentKind::BitBtn)
            SetButtonIcon(*c, row.icon, 16);
    }
    // Second pass: a picture button with an action takes the icon of the action's row, replacing
    // what its own row gave it in the first pass. Here the first matching row wins.
    for (auto& cp : form.components()) {
        Component& c = *cp;
        if (c.kind() == ComponentKind::BitBtn && c.action) {
            for (auto& row : kFormIcons)
                if (base::SameTextIgnoreCase(row.form, form.name()) &&
                    base::SameTextIgnoreCase(row.component, c.action->name())) {
                    SetButtonIcon(c, row.icon, 16);
                    break;
                }
        } else if (c.kind() == ComponentKind::ButtonEdit) {
            std::string icon = EditButtonIcon(form.name(), c.name());
            if (!icon.empty()) c.SetImage(IconIndexOf(icon), 16);
        }
    }
}

GlyphBitmap DrawBuiltinGlyph(int kind) {
    if (kind < 0 || kind > 5) throw base::ERangeError("Glyph kind out of range");
    GlyphBitmap g;
    // Zero is fully transparent. The two colours below have alpha FF, so their premultiplied and
    // plain values are the same.
    g.argb.assign(16 * 16, 0);
    const std::uint32_t blue = 0xFF4382BEu;  // RGB 67, 130, 190
    const std::uint32_t red = 0xFFD2342Bu;   // RGB 210, 52, 43
    // Nothing is clipped, so the corners must stay within 0 to 16.
    auto rect = [&](int l, int t, int r, int b, std::uint32_t c) {
        // (left, top, right, bottom), right and bottom exclusive
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) g.argb[y * 16 + x] = c;
    };
    // Filled triangle with its vertices included, as a polygon fill of the
    // toolkit's canvas covers its outline too.
    auto tri = [&](int x0, int y0, int x1, int y1, int x2, int y2, std::uint32_t c) {
        // The sign tells on which side of the line from a to b the point p lies; zero means on the
        // line.
        auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
            return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
        };
        // The sign gives the order of the corners. Glyph 1 yields (5-11)*(12-3) - (8-3)*(11-11) =
        // -54 and glyph 2 yields +54, so the inside test has to accept either direction.
        double area = edge(x0, y0, x1, y1, x2, y2);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                double px = x, py = y;
                double w0 = edge(x1, y1, x2, y2, px, py), w1 = edge(x2, y2, x0, y0, px, py),
                       w2 = edge(x0, y0, x1, y1, px, py);
                bool inside = area > 0 ? (w0 >= 0 && w1 >= 0 && w2 >= 0) : (w0 <= 0 && w1 <= 0 && w2 <= 0);
                if (inside) g.argb[y * 16 + x] = c;
            }
    };
    switch (kind) {
        // The bar fills columns 3 and 4 and the triangle's tip is at column 5, so they touch
        // without overlapping. Glyph 3 is the mirror image, with its tip at 10 and its bar in
        // columns 11 and 12.
        case 0: rect(3, 3, 5, 13, blue); tri(11, 3, 5, 8, 11, 12, blue); break;
        case 1: tri(11, 3, 5, 8, 11, 12, blue); break;
        case 2: tri(5, 3, 11, 8, 5, 12, blue); break;
        case 3: tri(4, 3, 10, 8, 4, 12, blue); rect(11, 3, 13, 13, blue); break;
        case 4: rect(3, 7, 13, 9, red); rect(7, 3, 9, 13, red); break;
        case 5: rect(3, 7, 13, 9, red); break;
    }
    return g;
}

}  // namespace korv::ui
