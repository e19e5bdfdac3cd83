// Draws the program's pictures (domain icons, header pictures, application
// icon, splash and about pictures) with cairo, takes the generic icons from
// the theme PNGs beside this file, and writes every picture as PNG plus one
// C++ source that embeds them all.
//
//   make_pictures <theme folder> <output folder> <output .cpp>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* kIconNames[71] = {
    "tower", "insulator12", "soil", "voltage", "cable", "save", "open", "new", "copy", "paste",
    "libraryload", "librarysave", "celledit", "segmentedit", "saveas", "exit", "info", "back", "calc",
    "export", "graph", "insertleft", "insertright", "insertdown", "insertup", "deletecol", "deleterow",
    "erasecell", "renamesheet", "delsheet", "addsheet", "copysheet", "config", "wire", "neutral", "tat",
    "reac", "erasetower", "eraseneutral", "erasereac", "erasetat", "erasewire", "eraseinsulator",
    "erasecable", "logokorv120", "vacuum", "select", "cancel", "excel", "word", "key", "folders", "api",
    "json", "libreoffice", "r7", "compare", "tip0", "tip1", "code", "zoomminus", "zoomplus", "preview",
    "fitpage", "group", "selectall", "ugroup", "Zpoln", "Zudel", "Zpoln2", "Zudel2",
};

struct Rgb {
    double r, g, b;
};
const Rgb kInk{0.18, 0.20, 0.21};
const Rgb kBlue{0.20, 0.40, 0.70};
const Rgb kRed{0.80, 0.15, 0.12};
const Rgb kGreen{0.15, 0.55, 0.25};
const Rgb kBrown{0.55, 0.38, 0.20};
const Rgb kOrange{0.90, 0.55, 0.10};

void Color(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Every drawing works in a 16-unit square; the caller scales.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

void Text(cairo_t* cr, const char* s, double cx, double cy, double size, Rgb c, bool bold = true) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    std::string font = std::string("DejaVu Sans ") + (bold ? "Bold " : "") + std::to_string(size) + "px";
    PangoFontDescription* fd = pango_font_description_from_string(font.c_str());
    pango_layout_set_font_description(layout, fd);
    pango_layout_set_text(layout, s, -1);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    // Layout sizes come in device pixels; convert back to user units.
    double dw = w, dh = h;
    cairo_device_to_user_distance(cr, &dw, &dh);
    Color(cr, c);
    cairo_move_to(cr, cx - dw / 2, cy - dh / 2);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(fd);
    g_object_unref(layout);
}

void Tower(cairo_t* cr, Rgb c) {
    Color(cr, c);
    cairo_set_line_width(cr, 1.2);
    Line(cr, 8, 1, 4, 15);
    Line(cr, 8, 1, 12, 15);
    Line(cr, 2, 5, 14, 5);
    Line(cr, 3, 9, 13, 9);
    Line(cr, 6, 9, 10, 15);
    Line(cr, 10, 9, 6, 15);
}
void Insulator(cairo_t* cr, Rgb c) {
    Color(cr, c);
    cairo_set_line_width(cr, 1);
    Line(cr, 8, 1, 8, 15);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 8, 3.5 + i * 3);
        cairo_scale(cr, 4.5, 1.3);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    }
}
void Soil(cairo_t* cr) {
    Color(cr, kGreen);
    cairo_rectangle(cr, 1, 5, 14, 2);
    cairo_fill(cr);
    Color(cr, kBrown);
    cairo_rectangle(cr, 1, 7, 14, 8);
    cairo_fill(cr);
    Color(cr, {0.35, 0.22, 0.10});
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, 3 + i * 3.3, 10 + (i % 2) * 2.5, 0.9, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}
void Bolt(cairo_t* cr, Rgb c) {
    Color(cr, c);
    cairo_move_to(cr, 9.5, 1);
    cairo_line_to(cr, 3.5, 9);
    cairo_line_to(cr, 7.5, 9);
    cairo_line_to(cr, 6, 15);
    cairo_line_to(cr, 12.5, 6.5);
    cairo_line_to(cr, 8.5, 6.5);
    cairo_close_path(cr);
    cairo_fill(cr);
}
void Cable(cairo_t* cr, Rgb c) {
    Color(cr, c);
    cairo_arc(cr, 8, 8, 7, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_arc(cr, 8, 8, 5.5, 0, 2 * M_PI);
    cairo_fill(cr);
    Rgb cores[3] = {kOrange, kGreen, kRed};
    for (int i = 0; i < 3; ++i) {
        double a = -M_PI / 2 + i * 2 * M_PI / 3;
        Color(cr, cores[i]);
        cairo_arc(cr, 8 + 2.6 * std::cos(a), 8 + 2.6 * std::sin(a), 2, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}
void Wire(cairo_t* cr, Rgb c) {
    Color(cr, c);
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, 1, 4);
    cairo_curve_to(cr, 5, 12, 11, 12, 15, 4);
    cairo_stroke(cr);
    cairo_arc(cr, 1.5, 4, 1.3, 0, 2 * M_PI);
    cairo_arc(cr, 14.5, 4, 1.3, 0, 2 * M_PI);
    cairo_fill(cr);
}
void Neutral(cairo_t* cr, Rgb c) {
    Color(cr, c);
    cairo_set_line_width(cr, 1.4);
    Line(cr, 8, 1, 8, 8);
    Line(cr, 2, 8, 14, 8);
    Line(cr, 4, 11, 12, 11);
    Line(cr, 6, 14, 10, 14);
}
void Transformer(cairo_t* cr, Rgb c) {
    cairo_set_line_width(cr, 1.4);
    Color(cr, c);
    cairo_arc(cr, 6, 8, 4.5, 0, 2 * M_PI);
    cairo_stroke(cr);
    Color(cr, kRed);
    cairo_arc(cr, 10, 8, 4.5, 0, 2 * M_PI);
    cairo_stroke(cr);
}
void Reactor(cairo_t* cr, Rgb c) {
    Color(cr, c);
    cairo_set_line_width(cr, 1.4);
    Line(cr, 8, 1, 8, 4);
    cairo_arc(cr, 8, 8, 4.5, -M_PI / 2, M_PI);
    cairo_line_to(cr, 8, 8);
    cairo_stroke(cr);
    Line(cr, 8, 12.5, 8, 15);
}
void Sheet(cairo_t* cr, Rgb border, Rgb fill) {
    Color(cr, fill);
    cairo_rectangle(cr, 2.5, 1.5, 11, 13);
    cairo_fill_preserve(cr);
    Color(cr, border);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}
void Grid(cairo_t* cr) {
    Color(cr, {1, 1, 1});
    cairo_rectangle(cr, 1.5, 1.5, 13, 13);
    cairo_fill_preserve(cr);
    Color(cr, kInk);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int i = 1; i < 3; ++i) {
        Line(cr, 1.5 + i * 13.0 / 3, 1.5, 1.5 + i * 13.0 / 3, 14.5);
        Line(cr, 1.5, 1.5 + i * 13.0 / 3, 14.5, 1.5 + i * 13.0 / 3);
    }
}
void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c) {
    Color(cr, c);
    cairo_set_line_width(cr, 1.6);
    Line(cr, x0, y0, x1, y1);
    double a = std::atan2(y1 - y0, x1 - x0);
    cairo_move_to(cr, x1 + 1.2 * std::cos(a), y1 + 1.2 * std::sin(a));
    cairo_line_to(cr, x1 - 3.5 * std::cos(a) + 3 * std::sin(a), y1 - 3.5 * std::sin(a) - 3 * std::cos(a));
    cairo_line_to(cr, x1 - 3.5 * std::cos(a) - 3 * std::sin(a), y1 - 3.5 * std::sin(a) + 3 * std::cos(a));
    cairo_close_path(cr);
    cairo_fill(cr);
}
void Cross(cairo_t* cr) {
    Color(cr, kRed);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Line(cr, 9, 9, 15, 15);
    Line(cr, 15, 9, 9, 15);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}
void Plus(cairo_t* cr, double x, double y, Rgb c) {
    Color(cr, c);
    cairo_rectangle(cr, x - 3, y - 1, 6, 2);
    cairo_rectangle(cr, x - 1, y - 3, 2, 6);
    cairo_fill(cr);
}
void Badge(cairo_t* cr, Rgb bg, const char* letters, double size = 8) {
    Color(cr, bg);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 4, 4, 3, M_PI, 1.5 * M_PI);
    cairo_arc(cr, 12, 4, 3, 1.5 * M_PI, 2 * M_PI);
    cairo_arc(cr, 12, 12, 3, 0, 0.5 * M_PI);
    cairo_arc(cr, 4, 12, 3, 0.5 * M_PI, M_PI);
    cairo_close_path(cr);
    cairo_fill(cr);
    Text(cr, letters, 8, 8, size, {1, 1, 1});
}
void Book(cairo_t* cr, Rgb c) {
    Color(cr, c);
    cairo_rectangle(cr, 2, 2, 9, 12);
    cairo_fill(cr);
    Color(cr, {1, 1, 1});
    cairo_rectangle(cr, 4, 4, 5, 1.5);
    cairo_fill(cr);
}
void Segment(cairo_t* cr) {
    Color(cr, kInk);
    cairo_set_line_width(cr, 1.2);
    Line(cr, 1, 8, 15, 8);
    Color(cr, kBlue);
    cairo_rectangle(cr, 1, 5, 3, 6);
    cairo_rectangle(cr, 12, 5, 3, 6);
    cairo_fill(cr);
}
void Chart(cairo_t* cr) {
    Color(cr, kInk);
    cairo_set_line_width(cr, 1);
    Line(cr, 2, 1, 2, 14);
    Line(cr, 2, 14, 15, 14);
    Color(cr, kBlue);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 3, 12);
    cairo_line_to(cr, 6, 7);
    cairo_line_to(cr, 9, 9);
    cairo_line_to(cr, 14, 3);
    cairo_stroke(cr);
}
void Broom(cairo_t* cr) {
    Color(cr, kBrown);
    cairo_set_line_width(cr, 1.5);
    Line(cr, 13, 1, 7, 9);
    Color(cr, kOrange);
    cairo_move_to(cr, 5, 8);
    cairo_line_to(cr, 9, 11);
    cairo_line_to(cr, 5, 15);
    cairo_line_to(cr, 1, 13);
    cairo_close_path(cr);
    cairo_fill(cr);
}
void Bracket(cairo_t* cr, bool open) {
    Color(cr, kBlue);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, 3 + i * 4, 3 + (i % 2) * 6, 3, 4);
        cairo_fill(cr);
    }
    Color(cr, open ? kRed : kInk);
    cairo_set_line_width(cr, 1);
    if (open) {
        double dashes[] = {1.5, 1.5};
        cairo_set_dash(cr, dashes, 2, 0);
    }
    cairo_rectangle(cr, 1.5, 1.5, 13, 13);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}
void ZText(cairo_t* cr, const char* sub, bool alt) {
    Color(cr, alt ? Rgb{0.92, 0.95, 1.0} : Rgb{1, 1, 1});
    cairo_rectangle(cr, 0.5, 0.5, 15, 15);
    cairo_fill_preserve(cr);
    Color(cr, kBlue);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Text(cr, "Z", 6, 7, 10, kBlue);
    Text(cr, sub, 11.5, 11.5, 5, alt ? kRed : kInk);
}

void DrawIcon(cairo_t* cr, const std::string& n) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto erase = [&](const std::function<void()>& f) {
        f();
        Cross(cr);
    };
    if (n == "tower") Tower(cr, kInk);
    else if (n == "insulator12") Insulator(cr, kBrown);
    else if (n == "soil") Soil(cr);
    else if (n == "voltage") Bolt(cr, kOrange);
    else if (n == "cable") Cable(cr, kInk);
    else if (n == "libraryload") { Book(cr, kBlue); Arrow(cr, 15, 4, 10, 9, kGreen); }
    else if (n == "librarysave") { Book(cr, kBlue); Arrow(cr, 9, 9, 14, 4, kRed); }
    else if (n == "segmentedit") { Segment(cr); Color(cr, kOrange); cairo_set_line_width(cr, 2); Line(cr, 7, 14, 14, 3); }
    else if (n == "calc") { Badge(cr, kGreen, "="); }
    else if (n == "export") { Sheet(cr, kInk, {1, 1, 1}); Arrow(cr, 5, 8, 14, 8, kBlue); }
    else if (n == "graph") Chart(cr);
    else if (n == "insertleft") { Grid(cr); Arrow(cr, 14, 8, 4, 8, kGreen); }
    else if (n == "insertright") { Grid(cr); Arrow(cr, 2, 8, 12, 8, kGreen); }
    else if (n == "insertdown") { Grid(cr); Arrow(cr, 8, 2, 8, 12, kGreen); }
    else if (n == "insertup") { Grid(cr); Arrow(cr, 8, 14, 8, 4, kGreen); }
    else if (n == "deletecol") { Grid(cr); Color(cr, kRed, 0.8); cairo_rectangle(cr, 6, 1, 4, 14); cairo_fill(cr); }
    else if (n == "deleterow") { Grid(cr); Color(cr, kRed, 0.8); cairo_rectangle(cr, 1, 6, 14, 4); cairo_fill(cr); }
    else if (n == "renamesheet") { Sheet(cr, kInk, {1, 1, 0.85}); Text(cr, "A", 8, 8, 8, kBlue); }
    else if (n == "delsheet") erase([&] { Sheet(cr, kInk, {1, 1, 1}); });
    else if (n == "addsheet") { Sheet(cr, kInk, {1, 1, 1}); Plus(cr, 11.5, 11.5, kGreen); }
    else if (n == "copysheet") {
        cairo_save(cr); cairo_translate(cr, -1.5, -1); Sheet(cr, kInk, {0.9, 0.9, 0.9}); cairo_restore(cr);
        cairo_save(cr); cairo_translate(cr, 1.5, 1); Sheet(cr, kInk, {1, 1, 1}); cairo_restore(cr);
    }
    else if (n == "wire") Wire(cr, kBlue);
    else if (n == "neutral") Neutral(cr, kInk);
    else if (n == "tat") Transformer(cr, kInk);
    else if (n == "reac") Reactor(cr, kBlue);
    else if (n == "erasetower") erase([&] { Tower(cr, kInk); });
    else if (n == "eraseneutral") erase([&] { Neutral(cr, kInk); });
    else if (n == "erasereac") erase([&] { Reactor(cr, kBlue); });
    else if (n == "erasetat") erase([&] { Transformer(cr, kInk); });
    else if (n == "erasewire") erase([&] { Wire(cr, kBlue); });
    else if (n == "eraseinsulator") erase([&] { Insulator(cr, kBrown); });
    else if (n == "erasecable") erase([&] { Cable(cr, kInk); });
    else if (n == "logokorv120") { Badge(cr, kBlue, "K"); }
    else if (n == "vacuum") Broom(cr);
    else if (n == "excel") Badge(cr, {0.13, 0.45, 0.27}, "X");
    else if (n == "word") Badge(cr, {0.17, 0.34, 0.60}, "W");
    else if (n == "libreoffice") Badge(cr, {0.10, 0.60, 0.40}, "L");
    else if (n == "r7") Badge(cr, {0.85, 0.30, 0.10}, "R7", 6.5);
    else if (n == "tip0") { Color(cr, kOrange); cairo_arc(cr, 8, 7, 5, 0, 2 * M_PI); cairo_fill(cr); Color(cr, kInk); cairo_rectangle(cr, 6, 12, 4, 3); cairo_fill(cr); }
    else if (n == "tip1") { Color(cr, kInk, 0.4); cairo_arc(cr, 8, 7, 5, 0, 2 * M_PI); cairo_fill(cr); Color(cr, kInk); cairo_rectangle(cr, 6, 12, 4, 3); cairo_fill(cr); }
    else if (n == "group") Bracket(cr, false);
    else if (n == "ugroup") Bracket(cr, true);
    else if (n == "Zpoln") ZText(cr, "Σ", false);
    else if (n == "Zudel") ZText(cr, "km", false);
    else if (n == "Zpoln2") ZText(cr, "Σ", true);
    else if (n == "Zudel2") ZText(cr, "km", true);
    else Badge(cr, kInk, "?");
}

cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string EncodePng(cairo_surface_t* s) {
    std::string out;
    cairo_surface_flush(s);
    if (cairo_surface_write_to_png_stream(s, AppendPng, &out) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cannot encode PNG\n");
        std::exit(1);
    }
    return out;
}

std::string MakeIcon(const std::string& theme, const std::string& name, int size) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    std::string path = theme + "/" + std::to_string(size) + "/" + name + ".png";
    cairo_surface_t* t = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(t) == CAIRO_STATUS_SUCCESS) {
        cairo_set_source_surface(cr, t, (size - cairo_image_surface_get_width(t)) / 2.0,
                                 (size - cairo_image_surface_get_height(t)) / 2.0);
        cairo_paint(cr);
    } else {
        cairo_scale(cr, size / 16.0, size / 16.0);
        DrawIcon(cr, name);
    }
    cairo_surface_destroy(t);
    cairo_destroy(cr);
    std::string png = EncodePng(s);
    cairo_surface_destroy(s);
    return png;
}

// Header pictures of the overhead-line sheet: a tower silhouette with 1 to
// 6 circuits' worth of cross-arms.
std::string MakeHeader(int i) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 60, 30);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_width(cr, 1.2);
    Color(cr, kInk);
    Line(cr, 30, 2, 24, 29);
    Line(cr, 30, 2, 36, 29);
    int arms = i + 1;
    for (int a = 0; a < arms && a < 3; ++a) Line(cr, 16 - a * 2, 6 + a * 7, 44 + a * 2, 6 + a * 7);
    Color(cr, kBlue);
    for (int a = 0; a < arms; ++a) {
        double y = 6 + (a % 3) * 7;
        double x = a < 3 ? 16 - (a % 3) * 2 : 44 + (a % 3) * 2;
        cairo_arc(cr, x, y + 2, 1.6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    Text(cr, std::to_string(i).c_str(), 54, 24, 9, kRed);
    cairo_destroy(cr);
    std::string png = EncodePng(s);
    cairo_surface_destroy(s);
    return png;
}

std::string MakeAppIcon(int size) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, size / 16.0, size / 16.0);
    Color(cr, kBlue);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 3, 3, 2.5, M_PI, 1.5 * M_PI);
    cairo_arc(cr, 13, 3, 2.5, 1.5 * M_PI, 2 * M_PI);
    cairo_arc(cr, 13, 13, 2.5, 0, 0.5 * M_PI);
    cairo_arc(cr, 3, 13, 2.5, 0.5 * M_PI, M_PI);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_translate(cr, 2, 1.5);
    cairo_scale(cr, 0.75, 0.8);
    Tower(cr, {1, 1, 1});
    cairo_destroy(cr);
    std::string png = EncodePng(s);
    cairo_surface_destroy(s);
    return png;
}

std::string MakeSplash(bool russian) {
    const int w = 640, h = 320;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.10, 0.22, 0.42);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.05, 0.10, 0.22);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // A row of towers with sagging conductors, all four whole: a tower
    // covers x 2..14 of its 16-unit box, drawn 8 times larger, so the row
    // spans 3 spans plus 96 pixels and is centred with that width.
    const int towers = 4;
    const double scale = 8, left = 2 * scale, width = 12 * scale;
    const double span = 160;
    const double x0 = (w - (span * (towers - 1) + width)) / 2 - left;
    cairo_save(cr);
    for (int k = 0; k < towers; ++k) {
        cairo_save(cr);
        cairo_translate(cr, x0 + k * span, 150);
        cairo_scale(cr, scale, 9);
        Tower(cr, {0.55, 0.70, 0.90});
        cairo_restore(cr);
    }
    cairo_set_source_rgba(cr, 0.85, 0.90, 1.0, 0.8);
    cairo_set_line_width(cr, 1.5);
    for (int k = 0; k + 1 < towers; ++k)
        for (int p = 0; p < 2; ++p) {
            // From the right end of a cross-arm to the left end of the
            // same arm on the next tower.
            double y = 150 + (p == 0 ? 45 : 81);
            double x1 = x0 + k * span + (p == 0 ? 14 : 13) * scale;
            double x2 = x0 + (k + 1) * span + (p == 0 ? 2 : 3) * scale;
            cairo_move_to(cr, x1, y);
            cairo_curve_to(cr, x1 + (x2 - x1) * 0.3, y + 24, x2 - (x2 - x1) * 0.3, y + 24, x2, y);
            cairo_stroke(cr);
        }
    cairo_restore(cr);
    Text(cr, "KORV120LXv6", w / 2.0, 70, 56, {1, 1, 1});
    Text(cr, russian ? "Расчёт параметров линий электропередачи" : "Power line parameter calculation", w / 2.0, 120,
         20, {0.85, 0.90, 1.0}, false);
    cairo_destroy(cr);
    std::string png = EncodePng(s);
    cairo_surface_destroy(s);
    return png;
}

// The search picture beside a catalog's search edit: a magnifying glass,
// 16 x 16.
std::string MakeSearch() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    cairo_t* cr = cairo_create(s);
    Color(cr, {1, 1, 1}, 0.85);
    cairo_arc(cr, 6.5, 6.5, 4.2, 0, 2 * M_PI);
    cairo_fill(cr);
    Color(cr, kInk);
    cairo_set_line_width(cr, 1.8);
    cairo_arc(cr, 6.5, 6.5, 4.2, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.6);
    cairo_move_to(cr, 10, 10);
    cairo_line_to(cr, 14.2, 14.2);
    cairo_stroke(cr);
    cairo_destroy(cr);
    std::string png = EncodePng(s);
    cairo_surface_destroy(s);
    return png;
}

std::string MakeLogo() {
    const int size = 128;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, size / 16.0, size / 16.0);
    Color(cr, kBlue);
    cairo_arc(cr, 8, 8, 7.8, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_translate(cr, 2.5, 2);
    cairo_scale(cr, 0.7, 0.75);
    Tower(cr, {1, 1, 1});
    cairo_destroy(cr);
    std::string png = EncodePng(s);
    cairo_surface_destroy(s);
    return png;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_pictures <theme folder> <output folder> <output .cpp>\n");
        return 2;
    }
    std::string theme = argv[1], out = argv[2], cpp = argv[3];
    std::vector<std::pair<std::string, std::string>> pictures;
    for (int size : {16, 24})
        for (int i = 0; i < 71; ++i)
            pictures.push_back({"ICON_" + std::to_string(size) + "_" + std::to_string(i), MakeIcon(theme, kIconNames[i], size)});
    for (int i = 0; i < 6; ++i) pictures.push_back({"VLHEADER_" + std::to_string(i), MakeHeader(i)});
    pictures.push_back({"KORV_APP_ICON", MakeAppIcon(64)});
    pictures.push_back({"KORV120_SPLASH_RU", MakeSplash(true)});
    pictures.push_back({"KORV120_SPLASH_EN", MakeSplash(false)});
    pictures.push_back({"KORV120_ABOUT_LOGO", MakeLogo()});
    pictures.push_back({"SEARCH_16", MakeSearch()});

    std::ostringstream src;
    src << "// Generated by make_pictures; do not edit.\n#include \"app/ui/resource_data.h\"\n\nnamespace korv::ui {\nnamespace {\n";
    for (size_t k = 0; k < pictures.size(); ++k) {
        auto& [name, png] = pictures[k];
        std::ofstream(out + "/" + name + ".png", std::ios::binary) << png;
        src << "const std::uint8_t d" << k << "[] = {";
        for (size_t i = 0; i < png.size(); ++i) {
            if (i % 24 == 0) src << "\n";
            src << static_cast<unsigned>(static_cast<unsigned char>(png[i])) << ",";
        }
        src << "};\n";
    }
    src << "}  // namespace\n\nconst ResourceEntry kResources[] = {\n";
    for (size_t k = 0; k < pictures.size(); ++k)
        src << "    {\"" << pictures[k].first << "\", d" << k << ", sizeof d" << k << "},\n";
    src << "};\nconst std::size_t kResourceCount = " << pictures.size() << ";\n\n}  // namespace korv::ui\n";
    std::string text = src.str();
    // Leave an unchanged file alone so that the library is not rebuilt.
    std::ifstream old(cpp, std::ios::binary);
    std::string old_text((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    if (old_text != text) std::ofstream(cpp, std::ios::binary) << text;
    return 0;
}
