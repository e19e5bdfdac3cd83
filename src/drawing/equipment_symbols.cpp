/*
 * Turns equipment rows and reactor types into line drawings on a canvas through the vector layer.
 * The transformer and reactor symbols use constant coordinates in a fixed box, and FitSymbolBox
 * sets the transform that maps this box into the rectangle. The reactor network works directly in
 * pixels instead: DrawReactorNetwork builds the branches and a layout from the rectangle, and
 * DrawReactorNetworkLayout draws them, or a message when the wanted sequence has nothing to show.
 * Inside each drawing, small lambdas share one graphics object and its pens, so the drawing code
 * itself reads as a list of positions.
 */
#include "drawing/equipment_symbols.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "app/languages.h"
#include "base/numbers.h"
#include "base/text.h"
#include "drawing/rounding.h"
#include "drawing/vector_canvas.h"
#include "model/tat_model.h"

namespace korv::drawing {

namespace {

// The uniform scale and offset that fit a box of w x h drawing units into
// the rectangle, centred, applied to a new graphics object.
void FitSymbolBox(TGPGraphics& g, const Rect& rect, double box_w, double box_h) {
    const double width = rect.Width(), height = rect.Height();
    // The smaller ratio wins, so the whole box fits and the spare room is split in two. A 240 x
    // 104 rectangle with a 120 x 104 box gives ratios 2 and 1, so s = 1 and the drawing starts 60
    // pixels from the left edge.
    const float s = static_cast<float>(std::min(width / box_w, height / box_h));
    const float ox = static_cast<float>(rect.Left + (width - box_w * s) / 2);
    const float oy = static_cast<float>(rect.Top + (height - box_h * s) / 2);
    g.SetSmoothingMode(4);
    g.SetTextRenderingHint(0);
    // The offset is already in canvas pixels, so it goes in before the scale; in the other order
    // it would be multiplied by s and the symbol would leave the centre.
    g.TranslateTransform(ox, oy);
    g.ScaleTransform(s, s);
}

// A canvas colour as the opaque ARGB value the vector layer takes, system
// colours resolved.
TARGB OpaqueArgb(TColor color) {
    // The resolved colour still has red in the low byte, while ARGB has blue there, so the
    // channels are taken apart and put together again. clNavy, 0x800000, becomes 0xFF000080.
    const TColor c = ResolveColor(color);
    return MakeColor(255, GetRed(c), GetGreen(c), GetBlue(c));
}

bool CodeIn(int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Star (0 with the neutral brought out, 1) or delta (2 closed, 3 open).
void DrawConnectionMark(TGPGraphics& g, const TGPPen& thin, int code, float x, float y) {
    // An unknown connection code leaves the winding's circle empty.
    if (code < 0 || code > 3) return;
    if (code <= 1) {
        g.DrawLine(thin, x - 3.5f, y - 3, x, y);
        g.DrawLine(thin, x + 3.5f, y - 3, x, y);
        g.DrawLine(thin, x, y, x, y + 4);
        if (code == 0) g.DrawLine(thin, x, y, x + 3, y + 3);
        return;
    }
    g.DrawLine(thin, x - 4, y + 3, x + 4, y + 3);
    // The closed delta's legs meet at the apex, 4 units above the centre. The open one stops both
    // legs at y - 1, which leaves a gap of 3.6 units between them.
    if (code == 2) {
        g.DrawLine(thin, x - 4, y + 3, x, y - 4);
        g.DrawLine(thin, x + 4, y + 3, x, y - 4);
    } else {
        g.DrawLine(thin, x - 4, y + 3, x - 1.8f, y - 1);
        g.DrawLine(thin, x + 4, y + 3, x + 1.8f, y - 1);
    }
}

}  // namespace

// The scheme code alone decides which windings exist and where they stand; the YD_ fields of the
// row only choose the mark inside each one. Code 41, for example, gives an autotransformer with
// three LV windings: cx = 48, y_mv = 41 and LV centres at x = 25, 48 and 71.
void DrawTatSymbol(Canvas& canvas, const Rect& rect, const model::struct_varTAT& row, const std::string& hv_label,
                   const std::string& mv_label, const std::string& lv_label) {
    if (rect.IsEmpty()) return;
    const int code = model::GetTATScheme(row);
    if (code < 0) return;
    // Every code in this list is also in the has_mv list, so an autotransformer always gets its MV
    // lead and label. A code added here has to be added there too.
    const bool is_auto = CodeIn(code, {30, 31, 40, 41, 42, 43});
    const bool has_mv = CodeIn(code, {11, 13, 30, 31, 40, 41, 42, 43});
    const int lv_count = CodeIn(code, {20, 22, 40, 42}) ? 2 : CodeIn(code, {21, 23, 41, 43}) ? 3 : 1;
    // With an MV side the axis moves 12 units left of the box centre, to make room for the lead
    // that runs out to x = 96.
    const float cx = has_mv ? 48 : 60;
    const float y_mv = is_auto ? 41 : 51;
    std::vector<TGPPointF> lv;
    // Circles have a radius of 13, so centres less than 26 apart overlap. A single LV winding lies
    // 21 below the HV centre at y = 41. Of three, the outer two are 28 from the HV centre and join
    // it through the middle one, which is 24 from each of them.
    if (lv_count == 1) lv = {{cx, 62}};
    if (lv_count == 2) lv = {{cx - 12, 59}, {cx + 12, 59}};
    if (lv_count == 3) lv = {{cx - 23, 57}, {cx, 64}, {cx + 23, 57}};

    TGPGraphics g(canvas);
    FitSymbolBox(g, rect, 120, 104);
    const TGPPen thick(0xFF202932, 1.9f);
    const TGPPen thin(0xFF374957, 1.05f);
    const TGPFont label_font("Tahoma", 10, 1);
    const TGPFont small_font("Tahoma", 8.5f, 1);
    const TGPSolidBrush brush(0xFF374957);
    TGPStringFormat format;
    format.SetAlignment(StringAlignmentCenter);

    // The x given is the middle of the text and y its top: the box is 40 units wide and the format
    // centres the text in it.
    auto label = [&](const std::string& text, const TGPFont& font, float x, float y) {
        g.DrawString(text, -1, font, MakeRect(x - 20, y, 40, 14), &format, brush);
    };
    auto winding = [&](int connection, float x, float y) {
        g.DrawEllipse(thick, x - 13, y - 13, 26, 26);
        DrawConnectionMark(g, thin, connection, x, y);
    };

    label(hv_label, label_font, cx, 3);
    if (is_auto) {
        // The MV side of an autotransformer has no circle of its own. The curve leaves the HV lead
        // at y = 22, above the circle, and comes down to the circle's right edge at (cx + 13, 41),
        // where the MV lead starts. The MV connection mark therefore stands below the lead's end.
        g.DrawLine(thick, cx, 18, cx, 22);
        g.DrawBezier(thick, cx, 22, cx, 28, cx + 13, 27, cx + 13, 41);
        g.DrawLine(thick, cx + 13, y_mv, 96, y_mv);
        DrawConnectionMark(g, thin, row.YD_SN, 92, y_mv + 11);
    } else {
        g.DrawLine(thick, cx, 18, cx, 28);
        if (has_mv) {
            // The MV circle is centred 19 units right of the axis, so its right edge, where the
            // lead starts, is at cx + 32.
            winding(row.YD_SN, cx + 19, y_mv);
            g.DrawLine(thick, cx + 32, y_mv, 96, y_mv);
        }
    }
    if (has_mv) label(mv_label, label_font, 99, y_mv - 18);
    winding(row.YD_VN, cx, 41);
    // Every LV winding carries the same connection mark. Its lead starts at the circle's lower
    // edge and all leads end at y = 84, whatever the height of the circle. With several windings
    // the captions get numbers from 1 and the smaller font, since they stand only 23 or 24 units
    // apart.
    for (std::size_t i = 0; i < lv.size(); ++i) {
        const float px = lv[i].X, py = lv[i].Y;
        winding(row.YD_NN, px, py);
        g.DrawLine(thick, px, py + 13, px, 84);
        if (lv_count == 1) {
            label(lv_label, label_font, px, 88);
        } else {
            label(lv_label + std::to_string(i + 1), small_font, px, 88);
        }
    }
}

// Each case places parts by their centres, and its connecting lines must end where the parts do. A
// coil reaches 26 units each way along its axis, a capacitor 15, a switch 13. In type 1 the coil
// at y = 85 therefore meets lines that stop at 59 and start again at 111. Moving a part means
// moving its lines as well.
void DrawReactorSymbol(Canvas& canvas, const Rect& rect, int type, TColor color) {
    if (rect.IsEmpty() || type < 1 || type > 14) return;
    TGPGraphics g(canvas);
    FitSymbolBox(g, rect, 210, 170);
    TGPPen pen(OpaqueArgb(color), 3);
    pen.SetLineJoin(1);
    pen.SetLineCap(1);
    pen.SetDashCap(1);

    auto line = [&](float x1, float y1, float x2, float y2) { g.DrawLine(pen, x1, y1, x2, y2); };
    auto polyline = [&](std::initializer_list<TGPPointF> pts) {
        g.DrawLines(pen, std::data(pts), static_cast<int>(pts.size()));
    };
    auto beziers = [&](std::initializer_list<TGPPointF> pts) {
        g.DrawBeziers(pen, std::data(pts), static_cast<int>(pts.size()));
    };
    // The coil in its own (a, b) coordinates; horizontal coils turn them so
    // that the axis runs along x.
    auto coil = [&](bool vertical, float cx, float cy) {
        // For a horizontal coil (a, b) becomes (b, -a), a quarter turn. The upper end (0, -26) of
        // a coil at (105, 85) lands at (79, 85), the left end, where the lead of type 3 arrives.
        auto map = [&](float a, float b) -> TGPPointF {
            return vertical ? TGPPointF{cx + a, cy + b} : TGPPointF{cx + b, cy - a};
        };
        // One start point and three points for each of three curves make ten. The arc runs from
        // the top over the right side and the bottom to the left side, three quarters of a turn;
        // the tail below then goes from there to the centre and out along the axis.
        const TGPPointF chain[] = {map(0, -16), map(11, -16), map(21, -9),  map(21, 0),   map(21, 9),
                                   map(11, 16), map(0, 16),   map(-11, 16), map(-21, 9),  map(-21, 0)};
        g.DrawBeziers(pen, chain, 10);
        const TGPPointF a = map(0, -26), b = map(0, -16);
        g.DrawLine(pen, a.X, a.Y, b.X, b.Y);
        const TGPPointF tail[] = {map(-21, 0), map(0, 0), map(0, 26)};
        g.DrawLines(pen, tail, 3);
    };
    auto circle = [&](float x, float y, float r) { g.DrawEllipse(pen, x - r, y - r, 2 * r, 2 * r); };
    auto ellipse = [&](float x1, float y1, float x2, float y2) { g.DrawEllipse(pen, x1, y1, x2 - x1, y2 - y1); };
    auto rectangle = [&](float x1, float y1, float x2, float y2) { g.DrawRectangle(pen, x1, y1, x2 - x1, y2 - y1); };
    // The blade starts at the left contact and ends 11 units above the line, short of the right
    // contact, so the switch is drawn open.
    auto switch_at = [&](float x, float y) {
        ellipse(x - 13, y - 2, x - 9, y + 2);
        ellipse(x + 9, y - 2, x + 13, y + 2);
        line(x - 11, y, x + 7, y - 11);
    };
    auto capacitor = [&](bool vertical, float x, float y) {
        if (vertical) {
            line(x, y - 15, x, y - 4);
            line(x, y + 4, x, y + 15);
            line(x - 12, y - 4, x + 12, y - 4);
            line(x - 12, y + 4, x + 12, y + 4);
        } else {
            line(x - 15, y, x - 4, y);
            line(x + 4, y, x + 15, y);
            line(x - 4, y - 12, x - 4, y + 12);
            line(x + 4, y - 12, x + 4, y + 12);
        }
    };
    auto arrow = [&](float x, float y) {
        polyline({{x - 24, y + 16}, {x + 25, y - 18}, {x + 15, y - 17}});
        line(x + 25, y - 18, x + 22, y - 9);
    };
    auto bus_bar = [&](float y) { line(42, y, 168, y); };
    // y is the height of the widest bar. The symbol brings its own lead of 11 units, so a caller's
    // line stops at y - 11: 117 for ground(105, 128).
    auto ground = [&](float x, float y) {
        line(x, y - 11, x, y);
        line(x - 10, y, x + 10, y);
        line(x - 7, y + 4, x + 7, y + 4);
        line(x - 4, y + 8, x + 4, y + 8);
    };

    switch (type) {
        case 1:
            line(105, 15, 105, 59);
            coil(true, 105, 85);
            line(105, 111, 105, 155);
            break;
        case 2:
            // Thirteen points are four joined curves. The loop stays open at the bottom, between x
            // = 99 and x = 111, and the two polylines lead from these ends up to the middle and
            // out to the left and right terminals.
            beziers({{99, 119}, {82, 116}, {72, 103}, {72, 87}, {72, 68}, {87, 54}, {105, 54}, {123, 54}, {138, 68},
                     {138, 87}, {138, 103}, {128, 116}, {111, 119}});
            line(105, 19, 105, 54);
            polyline({{99, 119}, {99, 87}, {26, 87}, {26, 149}});
            polyline({{111, 119}, {111, 87}, {184, 87}, {184, 149}});
            break;
        case 3:
            line(25, 57, 25, 113);
            line(185, 57, 185, 113);
            line(25, 85, 79, 85);
            coil(false, 105, 85);
            line(131, 85, 185, 85);
            break;
        case 4:
            line(16, 98, 67, 98);
            coil(false, 93, 98);
            line(119, 98, 169, 98);
            ellipse(169, 83, 199, 113);
            // The switch branch leaves the main line at x = 43 and returns at x = 143, so it lies
            // parallel to the coil.
            line(43, 98, 43, 50);
            line(43, 50, 80, 50);
            switch_at(93, 50);
            line(106, 50, 143, 50);
            line(143, 50, 143, 98);
            break;
        case 5:
            line(16, 85, 50, 85);
            coil(false, 76, 85);
            line(102, 85, 126, 85);
            // The circles have a radius of 12 and centres 15 apart, so they overlap; the leads
            // touch their outer edges at 126 and 165.
            circle(138, 85, 12);
            circle(153, 85, 12);
            line(165, 85, 194, 85);
            break;
        case 6:
        case 7:
        case 8:
            bus_bar(14);
            line(105, 14, 105, 24);
            coil(true, 105, 50);
            if (type == 7) arrow(105, 50);
            // Type 8 puts a second coil in series below the first. It spans y = 85 to 137, which
            // is where the ground symbol's lead begins.
            if (type == 8) {
                line(105, 76, 105, 85);
                coil(true, 105, 111);
                ground(105, 148);
            } else {
                line(105, 76, 105, 117);
                ground(105, 128);
            }
            break;
        case 9:
        case 10:
            ellipse(102, 18, 108, 24);
            line(105, 24, 105, 55);
            coil(true, 105, 81);
            if (type == 10) arrow(105, 81);
            line(105, 107, 105, 125);
            ground(105, 136);
            break;
        case 11:
        case 12:
            bus_bar(16);
            if (type == 11) {
                line(105, 16, 105, 48);
            } else {
                line(105, 16, 105, 28);
                rectangle(101, 28, 109, 39);
                // The line runs on through the rectangle to the coil, so the box appears with a
                // wire through it.
                line(105, 28, 105, 48);
            }
            coil(true, 105, 74);
            line(105, 100, 105, 112);
            capacitor(true, 105, 127);
            ellipse(102, 142, 108, 148);
            break;
        case 13:
            line(16, 52, 90, 52);
            capacitor(false, 105, 52);
            line(120, 52, 194, 52);
            polyline({{34, 52}, {34, 112}, {53, 112}});
            switch_at(66, 112);
            line(79, 112, 87, 112);
            coil(false, 113, 112);
            polyline({{139, 112}, {176, 112}, {176, 52}});
            break;
        case 14:
            rectangle(18, 70, 53, 100);
            line(18, 100, 53, 70);
            line(53, 85, 84, 85);
            coil(false, 110, 85);
            line(136, 85, 193, 85);
            break;
    }
}

void DrawReactorNetwork(Canvas& canvas, const Rect& rect, const model::struct_varReac& row,
                        TReactorDiagramSequence sequence, TColor color, double font_scale) {
    if (rect.IsEmpty()) return;
    model::TReactorTaskBranches branches;
    model::BuildReactorBranches(branches, row);
    // Values count as available when the row is marked as calculated, even if they are all zero,
    // or when any branch has a nonzero resistance or reactance in either sequence.
    bool values = row.ModelCalculated;
    for (const model::TReactorTaskBranch& b : branches)
        values = values || b.Z.Z1.R != 0 || b.Z.Z1.X != 0 || b.Z.Z0.R != 0 || b.Z.Z0.X != 0;
    const int width = rect.Width(), height = rect.Height();
    TReactorDiagramLayout layout;
    // Only sizes such as boxes, dots and text follow this uniform unit. The node positions below
    // are fractions of the actual width and height, so a wide rectangle spreads the legs without
    // enlarging the boxes. At 380 x 240 the unit is 1, the top node is 31 pixels down and the legs
    // are 68 pixels from the middle.
    layout.Unit = static_cast<float>(std::min(height / 240.0, width / 380.0));
    layout.FontScale = static_cast<float>(font_scale);
    const int cx = DivTrunc(rect.Left + rect.Right, 2);
    const int y_top = rect.Top + RoundHalfEven(height * 0.13);
    const int y_bottom = rect.Bottom - RoundHalfEven(height * 0.16);
    const int dx = RoundHalfEven(width * 0.18);
    layout.Top = {cx, y_top};
    layout.Bottom = {cx, y_bottom};
    layout.LeftLeg = {cx - dx, y_bottom};
    layout.RightLeg = {cx + dx, y_bottom};
    // Not used in this layout: with ShowLabels set, the centre node writes its caption beside
    // itself and draws no line to this point.
    layout.CenterLabel = {0, 0};
    layout.ShowLabels = true;
    // The neutral reactor picture addresses branches 0, 1 and 2, so the flag needs exactly three
    // of them.
    layout.NeutralReactor = model::GetReactorKind(row.Reac) == 8 && branches.size() == 3;
    DrawReactorNetworkLayout(canvas, rect, row, branches, layout, sequence, values, color);
}

namespace {

// "Z₁=0.12+j3.4" in ohms; "Z₁: No branch" for a branch without that
// sequence.
std::string BranchValueText(const char* name, bool has, const model::struct_Z& z) {
    // The sign is written apart from the magnitude so that it stands before the j: a reactance of
    // -3.4 with a resistance of 0.12 gives "Z₁=0.12−j3.4".
    if (!has) return std::string(name) + ": " + app::LangText("reactor.grid.absent");
    return std::string(name) + "=" + base::FormatPattern(z.R, "0.####") + (z.X < 0 ? "−" : "+") + "j" +
           base::FormatPattern(std::fabs(z.X), "0.####");
}

}  // namespace

// After the guards one of four pictures is drawn: the box of kind 14, the neutral reactor, the
// duplex reactor of kind 2, or a single branch. The text lambdas share one format object, so
// text_in sets the alignment anew at every call.
void DrawReactorNetworkLayout(Canvas& canvas, const Rect& rect, const model::struct_varReac& row,
                              const model::TReactorTaskBranches& branches, const TReactorDiagramLayout& layout,
                              TReactorDiagramSequence sequence, bool values_available, TColor color) {
    // Written as a negated comparison so that a NaN unit is turned away too.
    if (rect.IsEmpty() || !(layout.Unit > 0)) return;
    const int kind = model::GetReactorKind(row.Reac);
    if (!model::IsValidReactorKind(kind)) return;
    if (base::Trim(row.Reac.Title).empty()) return;

    const float unit = layout.Unit;
    const float b = 8 * unit;
    // Text height is 13 units but at least 8 pixels, and FontScale can only raise it. A unit of
    // 0.5 gives 8; with FontScale 1 it becomes 14.
    float t = std::max(8.0f, 13 * unit);
    if (layout.FontScale > 0) t = std::max(t, 14 * layout.FontScale);
    const TARGB argb = OpaqueArgb(color);
    const TGPPen pen(argb, std::max(1.0f, unit));
    TGPPen dotted(argb, std::max(1.0f, unit));
    dotted.SetDashStyle(2);
    const TGPSolidBrush brush(argb);
    const TGPSolidBrush white(0xFFFFFFFF);
    const TGPFont font("Segoe UI", 0.84f * t, 0);
    TGPStringFormat format;
    format.SetLineAlignment(0);
    format.SetFormatFlags(1);

    TGPGraphics g(canvas);
    g.IntersectClip(MakeRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
    g.SetSmoothingMode(4);

    const float x0 = layout.Top.X, y_t = layout.Top.Y, y_b = layout.Bottom.Y;

    auto text_in = [&](const std::string& text, float x, float y, float w, TStringAlignment align) {
        if (text.empty() || !(w > 0)) return;
        format.SetAlignment(align);
        g.DrawString(text, -1, font, MakeRect(x, y, w, t + 2), &format, brush);
    };
    auto message = [&](const std::string& key) {
        const float y = (rect.Top + rect.Bottom - t) / 2;
        text_in(app::LangText(key), rect.Left, y, rect.Width(), StringAlignmentCenter);
    };
    auto caption = [&](const std::string& text, float x, float y) {
        if (layout.ShowLabels) text_in(text, x - 3 * t, y, 6 * t, StringAlignmentCenter);
    };
    // A value beside a branch: on the preferred side when it fits there or
    // the side is fixed, else on the side where it fits.
    auto place = [&](const std::string& text, float x, float y, bool prefers_left, bool fixed) {
        if (text.empty()) return;
        const float gap = b + 3;
        TGPRectF box;
        g.MeasureString(text, -1, font, MakePoint(0, 0), box);
        const float w = box.Width;
        // When neither side has room and the side is not fixed, the text goes left. The text box
        // reaches from the branch to the rectangle's edge and the text is aligned towards the
        // branch.
        bool left;
        if (prefers_left && (fixed || x - gap - w >= rect.Left)) {
            left = true;
        } else if (fixed || x + gap + w <= rect.Right) {
            left = false;
        } else {
            left = true;
        }
        if (left) {
            text_in(text, rect.Left, y, x - gap - rect.Left, StringAlignmentFar);
        } else {
            text_in(text, x + gap, y, rect.Right - (x + gap), StringAlignmentNear);
        }
    };
    auto node = [&](float x, float y, const std::string& text) {
        g.FillEllipse(brush, x - 2 * unit, y - 2 * unit, 4 * unit, 4 * unit);
        if (layout.ShowLabels) {
            text_in(text, x + 4 * unit, y + 2 * unit, (x + 4 * t) - (x + 4 * unit), StringAlignmentNear);
        } else {
            // Without own labels a dotted line leads from the node to CenterLabel, so a caller
            // that clears ShowLabels has to set that point.
            g.DrawLine(dotted, x, y, layout.CenterLabel.X, layout.CenterLabel.Y);
        }
    };
    auto ground = [&](float x, float y) {
        g.DrawLine(pen, x - 1.4f * b, y, x + 1.4f * b, y);
        g.DrawLine(pen, x - 0.9f * b, y + b / 2, x + 0.9f * b, y + b / 2);
        g.DrawLine(pen, x - 0.45f * b, y + b, x + 0.45f * b, y + b);
    };
    auto branch = [&](int index, bool prefers_left, bool fixed, float x, float y1, float y2, bool with_values) {
        if (y2 <= y1) return;
        // The box takes at most two thirds of the branch, so a short one keeps its leads: for a
        // length of 18 and b = 8 the gap is 6, the box 12 high and each lead 3.
        const float gap = std::min(b, (y2 - y1) / 3);
        const float m = (y1 + y2) / 2;
        g.DrawLine(pen, x, y1, x, m - gap);
        g.FillRectangle(white, x - b / 2, m - gap, b, 2 * gap);
        g.DrawRectangle(pen, x - b / 2, m - gap, b, 2 * gap);
        g.DrawLine(pen, x, m + gap, x, y2);
        // A branch without an entry in the list is still drawn, only without values.
        if (!with_values || !values_available || index < 0 || index >= static_cast<int>(branches.size())) return;
        const model::TReactorTaskBranch& br = branches[index];
        bool show_z1 = sequence == rdsBoth || sequence == rdsPositive;
        bool show_z0 = sequence == rdsBoth || sequence == rdsZero;
        // Here a missing sequence is left out; for the other reactors BranchValueText writes that
        // there is no branch.
        if (layout.NeutralReactor) {
            show_z1 = show_z1 && br.HasZ1;
            show_z0 = show_z0 && br.HasZ0;
        }
        // Two lines stand above and below the middle, a single one is centred on it. With t = 14
        // and m = 100 the tops are 86 and 100, or 93 for one line.
        const float dy = show_z1 && show_z0 ? t : t / 2;
        if (show_z1) place(BranchValueText("Z₁", br.HasZ1, br.Z.Z1), x, m - dy, prefers_left, fixed);
        if (show_z0) place(BranchValueText("Z₀", br.HasZ0, br.Z.Z0), x, show_z1 ? m : m - dy, prefers_left, fixed);
    };

    // Handled before the checks on values, because this kind shows a caption and no impedances.
    if (kind == 14) {
        if (sequence != rdsBoth) {
            message("reactor.diagram.dc_no_branch");
        } else {
            branch(0, false, false, x0, y_t, y_b, false);
            place(app::LangText("reactor.diagram.dc_l"), x0, (y_t + y_b) / 2 - t / 2, false, false);
        }
        return;
    }
    // With both sequences the network is still drawn with empty boxes while values are pending; a
    // single sequence shows the message instead.
    if (sequence != rdsBoth && !values_available) {
        message("reactor.diagram.pending");
        return;
    }
    if (values_available) {
        bool any = false;
        for (const model::TReactorTaskBranch& br : branches)
            any = any || ((sequence == rdsBoth || sequence == rdsPositive) && br.HasZ1) ||
                  ((sequence == rdsBoth || sequence == rdsZero) && br.HasZ0);
        if (!any) {
            message("reactor.grid.absent");
            return;
        }
    }

    caption(row.Bus_VN, x0, y_t - t - 3);
    // For the positive sequence alone this case is passed over, and kind 8 ends in the last one as
    // a single grounded branch 0. Otherwise branches 1 and 2 stand in series through the centre
    // node, and with both sequences branch 0 is added beside them, between the same top and
    // ground.
    if (kind == 8 && layout.NeutralReactor && sequence != rdsPositive) {
        const float y_m = (y_t + y_b) / 2;
        const float y_g = y_b - 1.5f * b;
        if (sequence == rdsBoth) {
            const float x_l = x0 - 93 * unit;
            g.DrawLine(pen, x0, y_t, x_l, y_t);
            branch(0, true, false, x_l, y_t, y_g, true);
            g.DrawLine(pen, x_l, y_g, x0, y_g);
        }
        branch(1, false, false, x0, y_t, y_m, true);
        branch(2, false, false, x0, y_m, y_g, true);
        node(x0, y_m, row.Bus_Center);
        ground(x0, y_g);
        caption("0", x0, y_b + 2);
    } else if (kind == 2) {
        const float x_l = layout.LeftLeg.X, x_r = layout.RightLeg.X;
        // The joint lies 44 % of the height above the legs' lower ends: for 31 and 202 at y =
        // 126.8. The values of the legs are fixed to the outer sides, so they cannot run into each
        // other between the legs.
        const float y_j = layout.LeftLeg.Y - (layout.LeftLeg.Y - y_t) * 0.44f;
        branch(0, true, false, x0, y_t, y_j, true);
        g.DrawLine(pen, x_l, y_j, x_r, y_j);
        branch(1, true, true, x_l, y_j, layout.LeftLeg.Y, true);
        branch(2, false, true, x_r, y_j, layout.RightLeg.Y, true);
        node(x0, y_j, row.Bus_Center);
        caption(row.Bus_NN1, x_l, layout.LeftLeg.Y + 2);
        caption(row.Bus_NN2, x_r, layout.RightLeg.Y + 2);
    } else {
        const bool grounded = (kind >= 6 && kind <= 10) || row.Bus_NN == "0";
        if (grounded) {
            // The branch ends 1.8 b above the lower terminal, since the ground bars take another b
            // below it and the "0" caption starts just under y_b.
            const float y_g = y_b - 1.8f * b;
            branch(0, false, false, x0, y_t, y_g, true);
            ground(x0, y_g);
            caption("0", x0, y_b + 2);
        } else {
            branch(0, false, false, x0, y_t, y_b, true);
            caption(row.Bus_NN, x0, y_b + 2);
        }
    }
}

}  // namespace korv::drawing
