/*
 * Draws a labelled cross-section of a cable with its dimensions, areas and a colour legend. The
 * picture is laid out in a fixed box of 620 x 323 units, which one transform fits into the given
 * rectangle; a second factor turns millimetres into these units. The dimensions are checked before
 * anything is scaled by them, and a failed check leaves its message in place of the section. After
 * that, discs are painted from the sheath inward, followed by labels, the line of areas and the
 * legend. One pen and one brush serve all steps, so a step that changes the pen's width, colour or
 * dash puts it back.
 */
#include "drawing/cable_section_drawing.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

#include "settings/languages.h"
#include "base/numbers.h"
#include "drawing/vector_canvas.h"

namespace korv::drawing {

namespace {

// Indexed by the numeric value of TCableDiagramText, so the keys must stay in the order of that
// enum.
constexpr const char* kTextKeys[] = {
    "cable.diagram.info",         "cable.diagram.legend.core",  "cable.diagram.legend.insulation",
    "cable.diagram.legend.filler", "cable.diagram.legend.screen", "cable.diagram.legend.sheath",
    "cable.diagram.help.r1",      "cable.diagram.help.r2",      "cable.diagram.help.r3",
    "cable.diagram.help.rc",      "cable.diagram.help.f1",      "cable.diagram.help.f2",
    "cable.diagram.help.dab",     "cable.diagram.help.t1",      "cable.diagram.help.t2",
};

// These colours are 0x00BBGGRR: this one has red 0x41, green 0x5A and blue 0x76.
constexpr TColor kOutline = 0x765A41;
constexpr TColor kSheath = 0x968270;
constexpr TColor kFiller = 0xF3E7D8;
constexpr TColor kFittedFiller = 0xF6F0E9;
constexpr TColor kConductorColors[] = {0x76AAE6, 0xB7B6A7};
constexpr TColor kScreenColors[] = {0x58B6DE, 0xAEC2C8, 0x9B8D7D, 0x7B7B73};

// The layout box and the cable's place in it (drawing units).
constexpr float kBoxW = 620, kBoxH = 323;
// With a radius of 101 the sheath reaches from y = 36 to y = 238, which leaves room for the Rc
// label above and the Dab dimension below.
constexpr float kCentreX = 310, kCentreY = 137;
constexpr double kSheathRadius = 101;

ArgbColor CableColor(TColor color) {
    const TColor c = ResolveColor(color);
    return MakeColor(255, GetRed(c), GetGreen(c), GetBlue(c));
}

// False for NaN and infinity too, so a missing dimension fails the checks like a zero one.
bool Positive(double v) { return std::isfinite(v) && v > 0; }

// A value that is not finite (an area the catalog row lacks) shows as "—",
// as in every other drawing.
std::string FormatCableValue(const std::string& name, double v) {
    return name + " = " + (std::isfinite(v) ? base::FormatPattern(v, "0.###") : std::string("—"));
}

// The message of the first dimension check the cable fails; empty when
// its dimensions are consistent.
std::string FirstFailedCheck(const model::struct_Cable& cable, bool shielded, bool three_core, double c) {
    // The order matters: Rc and R1 are proved positive first, and the later comparisons build on
    // them. c + r1 is the farthest reach of a conductor from the cable centre. With D = 40 and R1
    // = 15, c is 23.09, so R2 and Rc must both exceed 38.09.
    const double rc = cable.Cable_Full_Diametr, r1 = cable.Conductor_Radius;
    const double r2 = cable.Shield_RadiusIn, r3 = cable.Shield_RadiusOut, dab = cable.D;
    if (!Positive(rc)) return app::LangFormat("cable.validation.positive", {"Rc"});
    if (!Positive(r1)) return app::LangFormat("cable.validation.positive", {"R1"});
    if (r1 >= rc) return app::LangText("cable.validation.rc_r1");
    if (shielded && (!Positive(r2) || r2 <= r1)) return app::LangText("cable.validation.r2_r1");
    if (shielded && (!Positive(r3) || r3 <= r2)) return app::LangText("cable.validation.r3_r2");
    if (shielded && r3 >= rc) return app::LangText("cable.validation.rc_r3");
    if (three_core && (!Positive(dab) || dab <= 2 * r1)) return app::LangText("cable.validation.d_spacing");
    if (three_core && shielded && r2 <= c + r1) return app::LangText("cable.validation.fit_r2");
    if (three_core && rc <= c + r1) return app::LangText("cable.validation.fit_rc");
    return {};
}

}  // namespace

std::string CableDiagramText(TCableDiagramText text) {
    const auto i = static_cast<std::size_t>(text);
    return i < std::size(kTextKeys) ? app::LangText(kTextKeys[i]) : std::string();
}

void DrawCableSection(Canvas& canvas, const Rect& rect, const model::struct_Cable& cable) {
    canvas.brush.Style = BrushStyle::Solid;
    canvas.brush.Color = clWindow;
    canvas.FillRect(rect);
    if (rect.IsEmpty()) return;

    const double width = rect.Width(), height = rect.Height();
    // The smaller ratio keeps the proportions, and the rest is split evenly as a margin. A 1240 x
    // 969 rectangle gives s = 2 and 161.5 units free above and below.
    const float s = static_cast<float>(std::min(width / kBoxW, height / kBoxH));
    TGPGraphics g(canvas);
    g.SetSmoothingMode(4);
    g.SetTextRenderingHint(0);
    g.TranslateTransform(static_cast<float>(rect.Left + (width - kBoxW * s) / 2),
                         static_cast<float>(rect.Top + (height - kBoxH * s) / 2));
    g.ScaleTransform(s, s);
    TGPPen pen(CableColor(kOutline), 1);
    const TGPSolidBrush text_brush(CableColor(clWindowText));
    TGPSolidBrush fill(CableColor(kOutline));
    const TGPFont font("Segoe UI", 13, 0);
    TGPStringFormat format;

    auto text_at = [&](const std::string& text, TStringAlignment align, float x, float y, float w) {
        format.SetAlignment(align);
        g.DrawString(text, -1, font, MakeRect(x, y, w, 22), &format, text_brush);
    };

    const std::string mm = app::LangText("cable.unit.mm");
    text_at(app::LangText("cable.chart.section") + ", " + mm, StringAlignmentNear, 24, 8, 240);
    // Types above 3 have no section to draw, so only the title is shown.
    if (cable.Core_Count > 3) return;

    // Types 0 and 1 have one core, 2 and 3 have three; the even ones carry a screen.
    const bool shielded = cable.Core_Count == 0 || cable.Core_Count == 2;
    const bool three_core = cable.Core_Count == 2 || cable.Core_Count == 3;
    const double rc = cable.Cable_Full_Diametr, r1 = cable.Conductor_Radius;
    const double r2 = cable.Shield_RadiusIn, r3 = cable.Shield_RadiusOut, dab = cable.D;
    const double t2 = cable.Insulator_Thickness;
    // The cores sit at the corners of an equilateral triangle with side Dab, whose corners are Dab
    // / √3 from its centre.
    const double c = three_core ? dab / std::sqrt(3.0) : 0;  // conductor centre from the cable centre

    const std::string failed = FirstFailedCheck(cable, shielded, three_core, c);
    // Returning here also keeps the division by rc below from meeting zero or a value that is not
    // finite.
    if (!failed.empty()) {
        text_at(failed, StringAlignmentCenter, 24, 127, 572);
        return;
    }

    // The sheath is always 101 units in radius.
    const double k = kSheathRadius / rc;
    const double outer = Positive(t2) ? r1 + t2 : r1;
    // True when the insulation thickness is known and its circles stay within the sheath, the
    // screen and their share of the core spacing. The tolerance lets circles touch: with Dab = 40
    // and R1 = 15, T2 = 5 gives 2 * 20 = 40 and passes this spacing test, while T2 = 6 gives 42
    // and fails. If false, no insulation circles are drawn.
    const bool fits = outer > r1 && c + outer <= rc + 1e-7 && (!shielded || c + outer <= r2 + 1e-7) &&
                      (!three_core || 2 * outer <= dab + 1e-7);
    // A material code outside the table takes the nearest entry instead of reading past the array.
    const TColor conductor_color = kConductorColors[std::clamp(cable.Conductor_Material, 0, 1)];
    const TColor screen_color = kScreenColors[std::clamp(cable.Shield_Material, 0, 3)];
    const TColor filler_color = three_core && fits ? kFittedFiller : kFiller;

    struct Centre {
        float X, Y;
    };
    std::vector<Centre> centres;
    if (three_core) {
        // A is at the top; B and C lie half of c below the middle and half of Dab to each side.
        // For Dab = 40 that puts A 34.64 mm above B and 20 mm across, which is again 40 apart.
        centres = {{kCentreX, static_cast<float>(kCentreY - c * k)},
                   {static_cast<float>(kCentreX - dab * k / 2), static_cast<float>(kCentreY + c * k / 2)},
                   {static_cast<float>(kCentreX + dab * k / 2), static_cast<float>(kCentreY + c * k / 2)}};
    } else {
        centres = {{kCentreX, kCentreY}};
    }

    auto disk = [&](TColor color, bool outlined, Centre at, double radius_mm) {
        fill.SetColor(CableColor(color));
        const float r = static_cast<float>(radius_mm * k);
        g.FillEllipse(fill, at.X - r, at.Y - r, 2 * r, 2 * r);
        if (outlined) g.DrawEllipse(pen, at.X - r, at.Y - r, 2 * r, 2 * r);
    };
    const Centre middle{kCentreX, kCentreY};
    if (shielded) {
        // Each smaller disc covers the middle of the one before, so the sheath and the screen
        // remain as rings.
        disk(kSheath, true, middle, rc);
        disk(screen_color, false, middle, r3);
        disk(filler_color, false, middle, r2);
    } else {
        // Without a screen there is no inner radius to bound the sheath, so it is shown as a thick
        // outline. The pen is then restored for the outlines and leader lines that follow.
        pen.SetColor(CableColor(kSheath));
        pen.SetWidth(2.5f);
        disk(filler_color, true, middle, rc);
        pen.SetColor(CableColor(kOutline));
        pen.SetWidth(1);
    }
    static const char* const kPhaseLetters[] = {"A", "B", "C"};
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const Centre at = centres[i];
        if (fits) disk(kFiller, true, at, outer);
        disk(conductor_color, true, at, r1);
        if (cable.Conductor_Segment == 1) {
            const double len = r1 * k;
            // Five radii, 72 degrees apart, divide a segmented conductor into equal sectors.
            for (int a = 0; a < 360; a += 72) {
                const double rad = a * std::numbers::pi / 180;
                g.DrawLine(pen, at.X, at.Y, static_cast<float>(at.X + len * std::cos(rad)),
                           static_cast<float>(at.Y + len * std::sin(rad)));
            }
        }
        // A letter is left out when the conductor is too small for it. With Rc = 45, R1 = 4 comes
        // to 8.98 units and gets none.
        if (three_core && r1 * k >= 9) text_at(kPhaseLetters[i], StringAlignmentCenter, at.X - 12, at.Y - 8, 24);
    }

    g.DrawLine(pen, 310, 32, 310, 36);
    text_at(FormatCableValue("Rc", rc), StringAlignmentCenter, 220, 12, 180);

    // The discs left their own colour in the shared brush; the dots of the leader lines need the
    // outline colour.
    fill.SetColor(CableColor(kOutline));
    // Marks the point at the given angle on a circle and leads from it to a horizontal line with
    // the text above. Y grows downward, so negative angles point up: -2.4 is at the upper left and
    // -0.74 at the upper right.
    auto radius_label = [&](const std::string& text, bool left_side, Centre at, double radius_mm, double angle,
                            float y) {
        const float px = static_cast<float>(at.X + radius_mm * k * std::cos(angle));
        const float py = static_cast<float>(at.Y + radius_mm * k * std::sin(angle));
        if (left_side) {
            text_at(text, StringAlignmentNear, 24, y - 21, 166);
            g.DrawLine(pen, px, py, 198, y);
            g.DrawLine(pen, 198, y, 24, y);
        } else {
            text_at(text, StringAlignmentFar, 430, y - 21, 166);
            g.DrawLine(pen, px, py, 422, y);
            g.DrawLine(pen, 422, y, 596, y);
        }
        g.FillEllipse(fill, px - 2, py - 2, 4, 4);
    };
    if (shielded) {
        radius_label(FormatCableValue("R2", r2), true, middle, r2, -2.4, 74);
        radius_label(FormatCableValue("R3", r3), false, middle, r3, -0.74, 74);
    }
    // R1 is marked on the left core and T2 on the right one, so their leaders leave on opposite
    // sides. A single core serves for both.
    const Centre b_or_single = three_core ? centres[1] : centres[0];
    const Centre c_or_single = three_core ? centres[2] : centres[0];
    radius_label(FormatCableValue("R1", r1), true, b_or_single, r1, std::numbers::pi, 187);
    // Without drawn insulation there is no edge to point at, so T2 goes into the line of areas
    // instead.
    if (fits) radius_label(FormatCableValue("T2", t2), false, c_or_single, outer, 0, 187);

    if (three_core) {
        const float xb = centres[1].X, xc = centres[2].X;
        // Only the two extension lines are dashed; the style is reset before the dimension line
        // and its arrowheads.
        pen.SetDashStyle(1);
        g.DrawLine(pen, xb, centres[1].Y, xb, 254);
        g.DrawLine(pen, xc, centres[2].Y, xc, 254);
        pen.SetDashStyle(0);
        g.DrawLine(pen, xb, 251, xc, 251);
        g.DrawLine(pen, xb, 251, xb + 5, 248);
        g.DrawLine(pen, xb, 251, xb + 5, 254);
        g.DrawLine(pen, xc, 251, xc - 5, 248);
        g.DrawLine(pen, xc, 251, xc - 5, 254);
        text_at(FormatCableValue("Dab", dab), StringAlignmentCenter, 210, 254, 200);
    }

    const std::string blanks = "     ";
    const std::string f1 = FormatCableValue("F1", cable.Conductor_F);
    std::string areas;
    if (shielded) {
        // F1 and F2 share one unit written after F2. T1 is not stored in the record but taken as
        // the screen's outer radius less its inner one.
        areas = f1 + blanks + FormatCableValue("F2", cable.Shield_F) + " " + mm + "²" + blanks +
                FormatCableValue("T1", r3 - r2) + " " + mm;
    } else {
        areas = f1 + " " + mm + "²";
    }
    if (!fits) areas += blanks + FormatCableValue("T2", t2) + " " + mm;
    text_at(areas, StringAlignmentCenter, 24, 276, 572);

    struct Entry {
        std::string text;
        TColor color;
        float width;
    };
    std::vector<Entry> entries;
    auto add_entry = [&](TCableDiagramText which, TColor color) {
        Entry e{CableDiagramText(which), color, 0};
        TGPRectF box;
        g.MeasureString(e.text, -1, font, MakePoint(0, 0), box);
        // The swatch of 10 units and a gap of 5 come before the text.
        e.width = 15 + box.Width;
        entries.push_back(std::move(e));
    };
    add_entry(cdtCore, conductor_color);
    add_entry(cdtInsulation, kFiller);
    // Listed only when the filler has its own colour in the picture; otherwise the inside is
    // painted in the insulation colour.
    if (three_core && fits) add_entry(cdtFiller, kFittedFiller);
    if (shielded) add_entry(cdtScreen, screen_color);
    add_entry(cdtJacket, kSheath);
    float total = 0;
    for (const Entry& e : entries) total += e.width + 16;
    // The total counts a gap of 16 after the last entry too, which is added back here. Two entries
    // 84 wide total 200, so the row starts at 218 and ends at 402, equally far from both sides.
    float x = (kBoxW - total + 16) / 2;
    for (const Entry& e : entries) {
        fill.SetColor(CableColor(e.color));
        g.FillEllipse(fill, x, 305, 10, 10);
        g.DrawEllipse(pen, x, 305, 10, 10);
        text_at(e.text, StringAlignmentNear, x + 15, 301, e.width - 15 + 4);
        x += e.width + 16;
    }
}

}  // namespace korv::drawing
