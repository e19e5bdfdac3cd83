/*
 * Paints the phase layout and the screen earthing diagram straight onto a canvas, keeping no state
 * between calls. Each function first rejects a box that is too small, then clears it and paints
 * from back to front, so the order of the calls decides what stays visible. The layout scales
 * millimetres to the box, while the earthing diagram uses fixed rows and stretches only with the
 * width and the foot of the box. The small helpers at the top set the pen, brush or colour they
 * need on every call.
 */
#include "drawing/cable_form_drawings.h"

#include <algorithm>
#include <cmath>

#include "app/languages.h"
#include "base/numbers.h"
#include "base/text.h"
#include "drawing/overhead_drawing.h"
#include "drawing/rounding.h"

namespace korv::drawing {
namespace {

constexpr const char* kPhaseLetters[3] = {"A", "B", "C"};

// White, the 12-pixel sans font, a solid pen of one pixel.
void ClearCanvas(Canvas& canvas, int w, int h) {
    ClearPlotCanvas(canvas, w, h);
    canvas.font.Height = -12;
    canvas.font.Color = clBlack;
}

void Line(Canvas& canvas, int x1, int y1, int x2, int y2, TColor color, int style = kPlotSolid, int width = 1) {
    DrawPlotLine(canvas, x1, y1, x2, y2, color, style, width);
}

// The width is measured with the font as it is now, so bold has to be set before the call. A text
// 40 pixels wide centred at 100 starts at 80.
void TextCentred(Canvas& canvas, int cx, int y, const std::string& text, TColor color) {
    DrawPlotText(canvas, cx - DivTrunc(canvas.TextWidth(text), 2), y, text, color);
}

void Disc(Canvas& canvas, int x, int y, int r, TColor fill) {
    canvas.pen.Color = kCableOutlineColor;
    canvas.pen.Style = PenStyle::Solid;
    canvas.pen.Width = 1;
    canvas.brush.Style = BrushStyle::Solid;
    canvas.brush.Color = fill;
    // The extra pixel makes the box 2r + 1 wide, so the disc has a middle pixel at x, y: with r =
    // 5 and x = 20 the box runs from 15 to 26.
    canvas.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
}

double Distance(const TCablePhaseLayoutData& d, int i, int j) {
    return std::hypot(d.X[i] - d.X[j], d.Y[i] - d.Y[j]);
}

}  // namespace

std::string FormatCableLength(double mm) { return base::FormatPattern(mm, "0.###"); }

bool DrawCablePhaseLayout(Canvas& canvas, int W, int H, const TCablePhaseLayoutData& d) {
    // The smallest box still leaves a plot area of 57 x 22 pixels inside the margins below, so the
    // scale stays positive.
    if (W < 160 || H < 120) return false;
    ClearCanvas(canvas, W, H);
    const std::string unit = app::LangText("cable.unit.mm");
    canvas.font.Bold = true;
    TextCentred(canvas, DivTrunc(W, 2), 3, app::LangText("cable.chart.phases"), clBlack);
    canvas.font.Bold = false;
    const model::struct_Cable& cable = d.Cable;
    // A cable without a title gives a picture with only the heading, and it still counts as drawn.
    if (base::Trim(cable.Title).empty()) return true;

    const bool three_core = cable.Core_Count == 2 || cable.Core_Count == 3;
    const double outer_r = std::max(cable.Cable_Full_Diametr, 0.0);
    // With a common sheath the discs at the phase centres are conductors and the sheath is drawn
    // apart around their mean point. Otherwise each disc is a whole cable with its outer radius.
    const double core_r = three_core ? std::max(cable.Conductor_Radius, 0.0) : outer_r;
    const double cx = (d.X[0] + d.X[1] + d.X[2]) / 3, cy = (d.Y[0] + d.Y[1] + d.Y[2]) / 3;

    // The origin always lies inside the picture.
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    for (int i = 0; i < 3; ++i) {
        min_x = std::min(min_x, d.X[i] - core_r);
        max_x = std::max(max_x, d.X[i] + core_r);
        min_y = std::min(min_y, d.Y[i] - core_r);
        max_y = std::max(max_y, d.Y[i] + core_r);
    }
    if (three_core) {
        min_x = std::min(min_x, cx - outer_r);
        max_x = std::max(max_x, cx + outer_r);
        min_y = std::min(min_y, cy - outer_r);
        max_y = std::max(max_y, cy + outer_r);
    }
    const int left = 55, right = W - 48, top = 48, bottom = H - 50;
    // The tighter direction sets the scale, and 0.89 leaves a margin. Cables of radius 20 at X =
    // 0, 100, 200 and Y = 0 span 240 x 40 mm; in a 400 x 300 box that gives 0.89 * min(297 / 240,
    // 202 / 40), about 1.10 pixels per mm. The floor of 1 mm prevents a division by zero when all
    // sizes are zero.
    const double scale = 0.89 * std::min((right - left) / std::max(max_x - min_x, 1.0),
                                         (bottom - top) / std::max(max_y - min_y, 1.0));
    const double mid_x = (min_x + max_x) / 2, mid_y = (min_y + max_y) / 2;
    auto px = [&](double x) { return DivTrunc(left + right, 2) + RoundHalfEven((x - mid_x) * scale); };
    // Subtracted, because Y grows upward in the data and downward on the canvas.
    auto py = [&](double y) { return DivTrunc(top + bottom, 2) - RoundHalfEven((y - mid_y) * scale); };
    const int core_pix = std::max(RoundHalfEven(core_r * scale), 2);

    // Axes with their captions.
    Line(canvas, 55, 28, 55, H - 31, kCableAxisColor);
    Line(canvas, 55, H - 31, W - 8, H - 31, kCableAxisColor);
    DrawPlotText(canvas, 5, 28, "Y, " + unit, clBlack);
    const std::string x_caption = "X, " + unit;
    DrawPlotText(canvas, W - canvas.TextWidth(x_caption) - 5, H - 29, x_caption, clBlack);

    // Guides to the axes and the coordinate values; a value equal to an
    // earlier phase's is written once.
    for (int i = 0; i < 3; ++i) {
        const int x = px(d.X[i]), y = py(d.Y[i]);
        Line(canvas, x, y, x, H - 31, kCableGuideColor, kPlotDotted);
        Line(canvas, 55, y, x, y, kCableGuideColor, kPlotDotted);
        bool x_seen = false, y_seen = false;
        // Only earlier phases are compared, so the first of several equal values gets the label. A
        // row with X = 0, 100, 200 and Y = 0 has three labels under the X axis and one beside the
        // Y axis.
        for (int j = 0; j < i; ++j) {
            x_seen = x_seen || std::fabs(d.X[j] - d.X[i]) < 0.0001;
            y_seen = y_seen || std::fabs(d.Y[j] - d.Y[i]) < 0.0001;
        }
        if (!x_seen) TextCentred(canvas, x, H - 29, FormatCableLength(d.X[i]), kCableAxisColor);
        if (!y_seen) {
            const std::string text = FormatCableLength(d.Y[i]);
            // Right-aligned to end 4 pixels before the axis; a long number is held at pixel 1
            // instead of running off the left edge.
            DrawPlotText(canvas, std::max(55 - canvas.TextWidth(text) - 4, 1), y - 7, text, kCableAxisColor);
        }
    }

    // A three-core cable: the sheath, and a screen ring between R2 and R3.
    if (three_core) {
        const int x = px(cx), y = py(cy);
        Disc(canvas, x, y, std::max(RoundHalfEven(outer_r * scale), 2), kCableSheathColor);
        if (cable.Core_Count == 2) {
            // The ring is made by overpainting: a disc of the outer radius in the screen colour,
            // then one of the inner radius in the sheath colour. Swapping them would hide the
            // inner disc. Radii that round to 1 pixel or less are skipped.
            const int r3 = RoundHalfEven(cable.Shield_RadiusOut * scale);
            if (r3 > 1) Disc(canvas, x, y, r3, kCableScreenRingColor);
            const int r2 = RoundHalfEven(cable.Shield_RadiusIn * scale);
            if (r2 > 1) Disc(canvas, x, y, r2, kCableSheathColor);
        }
    }
    // The cores come after the guides and the sheath, so they cover both.
    for (int i = 0; i < 3; ++i) {
        const int x = px(d.X[i]), y = py(d.Y[i]);
        Disc(canvas, x, y, core_pix, kCablePhaseFill[i]);
        TextCentred(canvas, x, y - 7, kPhaseLetters[i], clBlack);
    }

    // Dimension lines A-B and B-C of single-core cables laid in a row.
    if (!three_core && (d.PositionABC == 0 || d.PositionABC == 1)) {
        for (int i = 0; i < 2; ++i) {
            const int j = i + 1;
            const int xi = px(d.X[i]), yi = py(d.Y[i]), xj = px(d.X[j]), yj = py(d.Y[j]);
            const std::string text = FormatCableLength(Distance(d, i, j));
            if (d.PositionABC == 0) {
                // The line runs 9 pixels above the upper edge of the higher disc. In the example
                // of the scale the cores are 22 pixels in radius and centred at y = 149, so the
                // line is at 118 and its text starts at 103.
                const int y = std::min(yi, yj) - core_pix - 9;
                Line(canvas, xi, y, xj, y, kCableDimensionColor);
                Line(canvas, xi, y - 4, xi, y + 4, kCableDimensionColor);
                Line(canvas, xj, y - 4, xj, y + 4, kCableDimensionColor);
                TextCentred(canvas, DivTrunc(xi + xj, 2), y - 15, text, kCableDimensionColor);
            } else {
                // For a vertical row the line stands to the right of the discs, with its text
                // beyond it.
                const int x = std::max(xi, xj) + core_pix + 10;
                Line(canvas, x, yi, x, yj, kCableDimensionColor);
                Line(canvas, x - 4, yi, x + 4, yi, kCableDimensionColor);
                Line(canvas, x - 4, yj, x + 4, yj, kCableDimensionColor);
                DrawPlotText(canvas, x + 5, DivTrunc(yi + yj, 2) - 6, text, kCableDimensionColor);
            }
        }
    }

    const std::string distances = "AB = " + FormatCableLength(Distance(d, 0, 1)) +
                                  "   BC = " + FormatCableLength(Distance(d, 1, 2)) +
                                  "   AC = " + FormatCableLength(Distance(d, 0, 2)) + " " + unit;
    TextCentred(canvas, DivTrunc(W, 2), H - 14, distances, kCableDimensionColor);
    return true;
}

bool DrawCableScreenDiagram(Canvas& canvas, int W, int H, const TCableScreenDiagramData& d) {
    // At the smallest height of 115 the first earth bar lies at 86, still below the lowest screen
    // line at 77.
    if (!d.ModeShown || W < 180 || H < 115 || d.Mode < 0 || d.Mode > 3) return false;
    const bool shared = d.CoreCount == 2;
    ClearCanvas(canvas, W, H);
    canvas.font.Bold = true;
    TextCentred(canvas, DivTrunc(W, 2), 3, d.ModeText, clBlack);
    canvas.font.Bold = false;

    const int x0 = 60, x1 = W - 60;
    // The transposition points divide the cores into thirds: with W = 420 the cores run from 60 to
    // 360 and the points are at 160 and 260.
    const int xa = DivTrunc(x1 - x0, 3) + x0, xb = DivTrunc(2 * x1 - 2 * x0, 3) + x0;
    auto core_y = [](int i) { return 31 + 18 * i; };
    // Separate screens run 7 pixels below their cores, at 38, 56 and 74; a common screen has one
    // line at 77, below all three.
    auto screen_y = [&](int i) { return shared ? 77 : core_y(i) + 7; };

    for (int i = 0; i < 3; ++i) {
        DrawPlotText(canvas, x0 - 24, core_y(i) - 7, kPhaseLetters[i], kCableCoreColor[i]);
        Line(canvas, x0, core_y(i), x1, core_y(i), kCableCoreColor[i], kPlotSolid, 2);
    }

    if (shared) {
        Line(canvas, x0, 77, x1, 77, kCableScreenColor, kPlotDashed);
    } else {
        for (int i = 0; i < 3; ++i) {
            // The index wraps round, so the screen of A goes 38, 56, 74 and the screen of C goes
            // 74, 38, 56. After both crossings each row is again taken by exactly one screen.
            const int s0 = screen_y(i), s1 = screen_y((i + 1) % 3), s2 = screen_y((i + 2) % 3);
            if (d.Mode == 3) {
                // Each screen moves one phase on at both transposition points.
                Line(canvas, x0, s0, xa - 12, s0, kCableScreenColor, kPlotDashed);
                Line(canvas, xa - 12, s0, xa + 12, s1, kCableScreenColor, kPlotDashed);
                Line(canvas, xa + 12, s1, xb - 12, s1, kCableScreenColor, kPlotDashed);
                Line(canvas, xb - 12, s1, xb + 12, s2, kCableScreenColor, kPlotDashed);
                Line(canvas, xb + 12, s2, x1, s2, kCableScreenColor, kPlotDashed);
            } else {
                Line(canvas, x0, s0, x1, s0, kCableScreenColor, kPlotDashed);
            }
        }
    }

    // Draws one earthing point at x. Separate screens are first joined by a vertical line with a
    // dot on each, then a single lead goes down to three bars of shrinking width. A common screen
    // needs only the lead.
    auto earth = [&](int x) {
        int y = screen_y(0);
        if (!shared) {
            Line(canvas, x, screen_y(0), x, screen_y(2), kCableScreenColor);
            for (int i = 0; i < 3; ++i) {
                const int s = screen_y(i);
                canvas.pen.Color = kCableScreenColor;
                canvas.pen.Style = PenStyle::Solid;
                canvas.pen.Width = 1;
                canvas.brush.Style = BrushStyle::Solid;
                canvas.brush.Color = kCableScreenColor;
                canvas.Ellipse(x - 3, s - 3, x + 4, s + 4);
            }
            y = screen_y(2);
        }
        Line(canvas, x, y, x, H - 29, kCableScreenColor);
        Line(canvas, x - 10, H - 29, x + 10, H - 29, kCableScreenColor);
        Line(canvas, x - 7, H - 25, x + 7, H - 25, kCableScreenColor);
        Line(canvas, x - 3, H - 21, x + 3, H - 21, kCableScreenColor);
    };
    // Mode 0 earths neither end, mode 1 only the left end, and modes 2 and 3 both ends.
    if (d.Mode >= 1) earth(x0);
    if (d.Mode >= 2) earth(x1);

    // The numbers belong to the crossings, which a common screen does not have, even in mode 3.
    if (d.Mode == 3 && !shared) {
        TextCentred(canvas, xa, 16, "1", kCableScreenColor);
        TextCentred(canvas, xb, 16, "2", kCableScreenColor);
    }
    TextCentred(canvas, x0, H - 16, app::LangMain("fdatakl_new_label4_caption", "Начало"), clBlack);
    TextCentred(canvas, x1, H - 16, app::LangMain("fdatakl_new_label5_caption", "Конец"), clBlack);
    TextCentred(canvas, DivTrunc(W, 2), H - 16,
                app::LangText("cable.diagram.legend.core") + "  /  " + app::LangText("cable.diagram.legend.screen"),
                kCableScreenColor);
    return true;
}

}  // namespace korv::drawing
