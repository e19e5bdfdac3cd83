/*
 * Draws the star equivalent circuit of a transformer row as impedance boxes, ratio marks and text.
 * DrawTATZeroForm and DrawTATZeroDetail choose terminals, colours and sequence and lead to
 * DrawTATZeroDiagram, which derives a scheme code from the row and picks one of three layouts: a
 * single HV-LV branch, a star with split LV sections, or a plain three-branch star. Sizes and
 * flags are worked out once into a Diagram that the helpers share. The helpers change the canvas's
 * pen, brush and font colour as they go, so code that draws a line after them sets its own pen
 * first.
 */
#include "drawing/tat_zero_diagram.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/languages.h"
#include "base/numbers.h"
#include "drawing/rounding.h"
#include "model/tat_model.h"
#include "model/tat_scheme.h"
#include "model/tat_zero_sequence.h"

namespace korv::drawing {

namespace {

using app::LangText;
using model::struct_Z01;

// What every part of one drawing shares.
struct Diagram {
    Canvas& canvas;
    Rect rect;
    TTATDiagramSequence sequence;
    const model::TTATZeroModel& zero;
    int g = 0;      // text gap, half-width of the boxes
    int b = 0;      // longest half-length of a box
    int w = 0;      // radius of the node dots
    int th = 0;     // text height
    int lines = 2;  // text lines of a branch's block
    bool labels = false;
    bool inputs = false;
};

// Gives at least 1, so a tiny scale still yields a usable size: 8 at scale 0.05 is 0.4, rounds to
// 0 and comes back as 1.
int Scaled(double scale, double v) { return std::max(RoundHalfEven(v * scale), 1); }

// Text wider than the box from x1 to x2 ends in an ellipsis. A box without width draws nothing, so
// callers need not check columns squeezed out by a narrow cell.
void DrawZeroText(Diagram& d, const std::string& text, int x1, int x2, int top, TextAlign align, TColor color) {
    if (text.empty() || x2 <= x1) return;
    d.canvas.font.Color = color;
    TextFormat format;
    format.Align = align;
    format.SingleLine = true;
    format.EndEllipsis = true;
    d.canvas.TextRect({x1, top, x2, top + d.th}, text, format);
}

void DrawBusName(Diagram& d, const std::string& name, int x1, int x2, int top, TextAlign align) {
    if (d.labels) DrawZeroText(d, name, x1, x2, top, align, clWindowText);
}

// The ratio a branch shows: K, or in the zero-sequence picture K0 when it
// has one.
double BranchRatio(const Diagram& d, const struct_Z01& rec) {
    // The result can be 0 or less, which the callers take as no ratio: no mark and no K line.
    if (d.sequence == tdsZero && rec.Z0.K > 0) return rec.Z0.K;
    return rec.Z1.K;
}

void Dot(Diagram& d, Point p, TColor color) {
    Canvas& c = d.canvas;
    c.pen = Pen{color, 1, PenStyle::Solid};
    c.brush = Brush{color, BrushStyle::Solid};
    c.Ellipse(p.X - d.w, p.Y - d.w, p.X + d.w, p.Y + d.w);
    c.brush.Style = BrushStyle::Clear;
}

void Line(Canvas& c, Point a, Point b) {
    c.MoveTo(a.X, a.Y);
    c.LineTo(b.X, b.Y);
}

// From a to b along one axis: an impedance box, and an ideal-transformer
// mark (two overlapping circles) when the ratio is not 1. With ratio_first
// the mark comes before the box.
void DrawZeroBranch(Diagram& d, Point a, Point bpt, TColor color, bool ratio_first, double k) {
    const int dx = bpt.X - a.X, dy = bpt.Y - a.Y;
    const int l = std::abs(dx) + std::abs(dy);
    if (l == 0) return;
    const bool horizontal = std::abs(dx) >= std::abs(dy);
    const int ux = horizontal ? (dx > 0 ? 1 : -1) : 0;
    const int uy = horizontal ? 0 : (dy > 0 ? 1 : -1);
    auto at = [&](int t) { return Point{a.X + ux * t, a.Y + uy * t}; };
    Canvas& c = d.canvas;
    c.pen = Pen{color, 1, PenStyle::Solid};
    c.brush.Style = BrushStyle::Clear;
    // The white fill hides what lies under the box. The brush then goes back to clear, so the two
    // circles of a mark show through each other.
    auto box = [&](int centre, int half) {
        const Point p1 = at(centre - half), p2 = at(centre + half);
        c.brush = Brush{clWhite, BrushStyle::Solid};
        if (horizontal)
            c.Rectangle(std::min(p1.X, p2.X), p1.Y - d.g, std::max(p1.X, p2.X), p1.Y + d.g);
        else
            c.Rectangle(p1.X - d.g, std::min(p1.Y, p2.Y), p1.X + d.g, std::max(p1.Y, p2.Y));
        c.brush.Style = BrushStyle::Clear;
    };
    auto circle = [&](int centre, int r) {
        const Point p = at(centre);
        c.Ellipse(p.X - r, p.Y - r, p.X + r, p.Y + r);
    };
    const bool mark = k > 0 && std::fabs(k - 1) > 1e-9;
    if (!mark) {
        // The box sits in the middle with a half-length of at most a third of the branch: for d.b
        // = 12, l = 100 gives 38 to 62 and l = 30 gives 5 to 25.
        const int half = std::min(d.b, l / 3), centre = l / 2;
        Line(c, a, at(centre - half));
        box(centre, half);
        Line(c, at(centre + half), bpt);
        return;
    }
    // Box and mark sit around a quarter and three quarters of the length. The limits l / 6 and l /
    // 10 shrink them on short branches, and the floor of 1 keeps them from vanishing.
    const int half = std::min(d.b, std::max(l / 6, 1));
    const int r = std::min(d.g + 2, std::max(l / 10, 1));
    const int box_at = ratio_first ? 3 * l / 4 : l / 4;
    const int mark_at = ratio_first ? l / 4 : 3 * l / 4;
    // The outer ends of the two circles centred at mark_at - r and mark_at + r / 2. With l = 120,
    // d.b = 12, d.g = 5 and ratio_first, r is 7, the mark runs from 16 to 40 and the box from 78
    // to 102.
    const int mark_from = mark_at - 2 * r, mark_to = mark_at + 3 * r / 2;
    auto draw_mark = [&] {
        circle(mark_at - r, r);
        circle(mark_at + r / 2, r);
    };
    if (ratio_first) {
        Line(c, a, at(mark_from));
        draw_mark();
        Line(c, at(mark_to), at(box_at - half));
        box(box_at, half);
        Line(c, at(box_at + half), bpt);
    } else {
        Line(c, a, at(box_at - half));
        box(box_at, half);
        Line(c, at(box_at + half), at(mark_from));
        draw_mark();
        Line(c, at(mark_to), bpt);
    }
}

// The computed input impedance of terminal entry (1 HV ... 5 LV2), shown in
// the form with an approximate model.
std::string ZeroInputText(const Diagram& d, int entry, const std::string& name) {
    // entry counts from 1, Inputs from 0. An empty result, also given for a status not listed
    // below, draws nothing.
    if (!d.inputs || entry < 1 || entry > model::kTATZeroPortCount) return {};
    const model::TTATZeroInput& in = d.zero.Inputs[static_cast<std::size_t>(entry - 1)];
    const std::string prefix = name.empty() ? LangText("tat.zero.input") : "Z0 " + name;
    switch (in.Status) {
        case model::ziBlocked: return prefix + ": " + LangText("tat.zero.diagram_blocked");
        case model::ziNoReturn: return prefix + ": " + LangText("tat.zero.diagram_no_loop");
        case model::ziFinite: return prefix + "=" + FormatComplexShort(in.Z.R, in.Z.X);
        default: return {};
    }
}

// Stacks the texts downwards from top. In the positive-sequence form the computed input of entry
// takes the place of Z0; entry 0 asks for no input line. An empty text leaves no gap.
void DrawBranchTexts(Diagram& d, int x1, int x2, int top, TextAlign align, TColor color, const struct_Z01& rec,
                     int entry) {
    std::vector<std::string> texts;
    if (d.sequence != tdsZero) texts.push_back("Z1=" + FormatComplexShort(rec.Z1.R, rec.Z1.X));
    if (d.sequence != tdsPositive)
        texts.push_back("Z0=" + FormatComplexShort(rec.Z0.R, rec.Z0.X));
    else if (d.inputs && entry != 0)
        texts.push_back(ZeroInputText(d, entry, {}));
    const double k = BranchRatio(d, rec);
    if (k > 0) texts.push_back("K=" + base::FormatPattern(k, "0.0000"));
    int y = top;
    for (const std::string& t : texts) {
        if (t.empty()) continue;
        DrawZeroText(d, t, x1, x2, y, align, color);
        y += d.th;
    }
}

// Centres d.lines lines on the middle of a branch: ends at 100 and 200 with three lines of 10 give
// 150 - 15 = 135.
int BlockTop(const Diagram& d, int a_y, int b_y) { return (a_y + b_y) / 2 - d.lines * d.th / 2; }

}  // namespace

// A part counts as zero by its formatted text, not its value, so 1.25 and 0.00001 give "1.25"
// without a j part. The sign of im goes in front of the j by hand, hence the absolute value.
std::string FormatComplexShort(double re, double im) {
    const std::string re_text = base::FormatPattern(re, "0.####");
    const std::string im_text = base::FormatPattern(std::fabs(im), "0.####");
    if (im_text == "0") return re_text;
    const std::string head = re_text == "0" ? std::string() : re_text;
    if (im >= 0) return (head.empty() ? "" : head + "+") + "j" + im_text;
    return head + "-j" + im_text;
}

void DrawTATZeroDiagram(Canvas& canvas, const Rect& rect, const TTATDiagramTerminals& points,
                        const model::struct_varTAT& source_row, TColor color1, double scale, TColor color2,
                        TColor color3, TTATDiagramSequence sequence, bool cell_mode,
                        const model::TTATZeroModel& zero) {
    // The zero-sequence ratio is applied to a copy, which leaves the caller's row alone; the
    // scheme code and the values drawn below come from this copy.
    model::struct_varTAT row = source_row;
    if (sequence != tdsPositive) model::ApplyTATZ0Ratio(row);
    const int code = model::GetTATScheme(row);
    if (code < 0 || rect.IsEmpty()) return;

    Diagram d{canvas, rect, sequence, zero};
    const int h = rect.Height();
    // Sizes are proportional to a height of 364 pixels: there they are 5, 12, 3 and 10, and at 728
    // twice that.
    d.g = MulDiv(5, h, 364);
    d.b = MulDiv(12, h, 364);
    d.w = MulDiv(3, h, 364);
    int font_height = MulDiv(10, h, 364);
    if (cell_mode) {
        // A thirteenth of the cell height, held between 8 and 12 scaled pixels: at scale 1, a
        // height of 130 gives 10 and 300 gives 12. DrawTATZeroDetail reserves text room with the
        // same formula, so the two must change together.
        font_height = std::min(std::max(h / 13, Scaled(scale, 8)), Scaled(scale, 12));
        d.g = std::max(d.g, RoundHalfEven(2 * scale));
        d.b = std::max(d.b, RoundHalfEven(3 * scale));
    }
    canvas.pen = Pen{color1, 1, PenStyle::Solid};
    canvas.brush.Style = BrushStyle::Clear;
    canvas.font.Name = "Tahoma";
    canvas.font.Height = font_height;
    canvas.font.Bold = false;
    canvas.font.Italic = false;
    canvas.font.Orientation = 0;
    // Must follow the font settings above, because line spacing and block heights rest on this
    // measurement.
    d.th = canvas.TextHeight("Z0");
    // The limit matches the one in DrawTATZeroDetail that reserves a row for the names.
    d.labels = cell_mode && h >= 96;
    d.inputs = !cell_mode && zero.Status == model::zmApproximate;
    // Three lines are Z1, Z0 and K, or Z1, the computed input and K; two are one impedance and K.
    d.lines = sequence == tdsBoth || d.inputs ? 3 : 2;

    const Point p0 = points[0], p1 = points[1], p2 = points[2], p3 = points[3];
    const Point p4 = points[4], p5 = points[5], p6 = points[6];
    const int name_half = RoundHalfEven(30 * scale);
    DrawBusName(d, row.Bus_VN, p0.X - name_half, p0.X + name_half, p0.Y - 1 - d.th, TextAlign::Center);

    bool hv = false, mv = false, lv = false;
    model::GetTATNeutralFlags(row, hv, mv, lv);

    if (code == 10 || code == 12) {
        // One branch from HV to LV, at LV's voltage when its flag is set.
        const TColor color = hv ? color3 : color1;
        // There is no star centre here, so p0 and p5 must share an x. The left-hand texts pass
        // entry 0 because both terminals' inputs are written on the right instead.
        DrawZeroBranch(d, p0, p5, color, hv, BranchRatio(d, row.Z_VN));
        const int top = (p0.Y + p5.Y) / 2 - d.th;
        DrawBranchTexts(d, rect.Left + 3, p0.X - d.g - 5, top, TextAlign::Right, color, row.Z_VN, 0);
        if (d.inputs) {
            const int x1 = p0.X + d.g + 5, x2 = rect.Right - 4;
            DrawZeroText(d, ZeroInputText(d, 1, LangText("tat.hv")), x1, x2, top, TextAlign::Left, color1);
            DrawZeroText(d, ZeroInputText(d, 3, LangText("tat.lv")), x1, x2, top + d.th, TextAlign::Left, color3);
        }
        DrawBusName(d, row.Bus_NN, p5.X - name_half, p5.X + name_half, p5.Y + 2, TextAlign::Center);
        return;
    }

    // Codes 20 to 23 hang the LV sections on the centre and have no MV branch; 40 to 43 have an MV
    // branch and one more branch down to a separate split node. The other codes get three plain
    // branches.
    const bool split_t = code >= 20 && code <= 23;
    const bool split_at = code >= 40 && code <= 43;
    // The HV terminal gives the x and the label anchor the y. p1 must therefore be level with p2
    // for the MV branch to end on its terminal.
    const Point c{p0.X, p2.Y};
    if (!cell_mode) {
        canvas.pen = Pen{color1, 1, PenStyle::Solid};
        Line(canvas, {p2.X, c.Y}, c);
    }

    // Star branches are drawn outwards from the centre, so a set flag puts the ratio mark on the
    // centre's side of the box and a clear one on the terminal's side.
    DrawZeroBranch(d, c, p0, color1, hv, BranchRatio(d, row.Z_VN));
    DrawBranchTexts(d, rect.Left + 3, c.X - d.g - 5, BlockTop(d, c.Y, p0.Y), TextAlign::Right, color1, row.Z_VN, 1);
    DrawBusName(d, row.Bus_Center, rect.Left, p2.X - 2, c.Y - d.th / 2, TextAlign::Right);

    if (!split_t) {
        DrawZeroBranch(d, c, p1, color2, mv, BranchRatio(d, row.Z_SN));
        DrawBranchTexts(d, c.X + 5, p1.X, c.Y - d.g - d.lines * d.th - 3, TextAlign::Center, color2, row.Z_SN, 2);
        DrawBusName(d, row.Bus_SN, p1.X + 3, rect.Right, c.Y - d.th / 2, TextAlign::Left);
    }

    if (split_t || split_at) {
        Point split = c;
        if (split_at) {
            split.Y = p3.Y;
            DrawZeroBranch(d, c, split, color3, lv, BranchRatio(d, row.Z_Center));
            DrawBranchTexts(d, c.X + d.g + 5, rect.Right - 4, BlockTop(d, c.Y, split.Y), TextAlign::Left, color3,
                            row.Z_Center, 0);
            if (!cell_mode) {
                canvas.pen = Pen{color3, 1, PenStyle::Solid};
                Line(canvas, {p3.X, split.Y}, split);
                Dot(d, split, color3);
            }
            DrawBusName(d, row.Bus_F, rect.Left, p3.X - 2, split.Y - d.th / 2, TextAlign::Right);
        }
        // The bar feeding the sections lies a quarter of the way down from the split node: 100 and
        // 200 give 125.
        const int e = (3 * split.Y + p4.Y) / 4;
        canvas.pen = Pen{color3, 1, PenStyle::Solid};
        Line(canvas, split, {split.X, e});
        Line(canvas, {p4.X, e}, {p6.X, e});
        // Only the split transformer keeps its sections at HV's side.
        const bool sections_ratio_first = split_t && hv;
        auto section = [&](Point terminal, const struct_Z01& rec, const std::string& bus, int x1, int x2,
                           int entry) {
            DrawZeroBranch(d, {terminal.X, e}, terminal, color3, sections_ratio_first, BranchRatio(d, rec));
            DrawBusName(d, bus, x1, x2, terminal.Y + 1, TextAlign::Center);
            // In a cell the texts follow the terminal, one line lower when a bus name stands
            // there; in the form they start at 88 percent of the height.
            const int top = cell_mode ? terminal.Y + 1 + (d.labels ? d.th : 0) : rect.Top + MulDiv(h, 88, 100);
            DrawBranchTexts(d, x1, x2, top, TextAlign::Center, color3, rec, entry);
        };
        const bool three = code == 21 || code == 23 || code == 41 || code == 43;
        if (three) {
            // Text columns meet midway between terminals, and the outer ones mirror their inner
            // edge about the terminal to stay centred: p4.X = 17 and p5.X = 43 give m1 = 30 and a
            // column from 5 to 29.
            const int m1 = (p4.X + p5.X) / 2, m2 = (p5.X + p6.X) / 2;
            section(p4, row.Z_NN1, row.Bus_NN1, std::max(2 * p4.X - m1 + 1, rect.Left + 3), m1 - 1, 3);
            section(p5, row.Z_NN, row.Bus_NN, m1 + 1, m2 - 1, 4);
            section(p6, row.Z_NN2, row.Bus_NN2, m2 + 1, 2 * p6.X - m2 - 1, 5);
            Dot(d, {p5.X, e}, color3);
        } else {
            // Entries number the sections present from 3 upwards, so the right-hand one is 4 here
            // but 5 when there are three.
            const int m = (p4.X + p6.X) / 2;
            section(p4, row.Z_NN1, row.Bus_NN1, std::max(2 * p4.X - m + 1, rect.Left + 3), m - 1, 3);
            section(p6, row.Z_NN2, row.Bus_NN2, m + 1, 2 * p6.X - m - 1, 4);
        }
        if (!cell_mode || !split_t) Dot(d, c, color1);
        const int sections = row.TAT.n_nn;
        // Marks where the stem meets the bar. With three sections and the middle one in line with
        // the stem, the dot at p5 already covers this point.
        if (sections == 2 || (sections == 3 && p5.X != split.X)) Dot(d, {split.X, e}, color3);
        return;
    }

    DrawZeroBranch(d, c, p5, color3, lv, BranchRatio(d, row.Z_NN));
    DrawBranchTexts(d, c.X + d.g + 5, rect.Right - 4, BlockTop(d, c.Y, p5.Y), TextAlign::Left, color3, row.Z_NN, 3);
    DrawBusName(d, row.Bus_NN, p5.X - name_half, p5.X + name_half, p5.Y + 2, TextAlign::Center);
    Dot(d, c, color1);
}

void DrawTATZeroForm(Canvas& canvas, const Rect& rect, const TTATDiagramTerminals& points,
                     const model::struct_varTAT& row, TColor color1, TColor color2, TColor color3,
                     const model::TTATZeroModel& zero) {
    const TTATDiagramSequence sequence = model::TATNeedsZeroNetwork(row) ? tdsPositive : tdsBoth;
    // The scale of 1 has no effect in the form: it enters into the cell font and gap limits and
    // the width of bus names, which are drawn in cells.
    DrawTATZeroDiagram(canvas, rect, points, row, color1, 1, color2, color3, sequence, false, zero);
}

void DrawTATZeroFormEmpty(Canvas& canvas, const Rect& rect, const TTATDiagramTerminals& points,
                          const model::struct_varTAT& row, TColor color1, TColor color2, TColor color3) {
    DrawTATZeroForm(canvas, rect, points, row, color1, color2, color3, model::TTATZeroModel{});
}

void DrawTATZeroDetail(Canvas& canvas, const Rect& cell, const model::struct_varTAT& row, int sequence,
                       bool print_colors, double scale) {
    if (model::GetTATScheme(row) < 0 || cell.Width() <= 47 || cell.Height() <= 47) return;
    const int w = cell.Width(), h = cell.Height();
    const int c = std::min(std::max(h / 13, Scaled(scale, 8)), Scaled(scale, 12));
    // Text rows to keep free below the LV terminals: an impedance and K, one more for the bus
    // name, and one more when both sequences are shown.
    const int n = 2 + (h > 95 ? 1 : 0) + (sequence == 0 ? 1 : 0);
    const int x0 = cell.Left + MulDiv(w, 43, 100);
    const int y36 = cell.Top + MulDiv(h, 36, 100), y55 = cell.Top + MulDiv(h, 55, 100);
    // Leaves n rows under the terminals but keeps them at 71 percent of the height or lower. At
    // scale 1 and sequence 1, a cell 200 high gives c = 12, n = 3 and 200 - 45 = 155; one 100 high
    // gives 67, so 71 is used.
    const int yb = std::max(cell.Bottom - (c + 2) * n - 3, cell.Top + MulDiv(h, 71, 100));
    const TTATDiagramTerminals points = {
        Point{x0, cell.Top + c + 4},  Point{cell.Left + MulDiv(w, 85, 100), y36}, Point{x0 - 6, y36},
        Point{x0 - 6, y55},           Point{cell.Left + MulDiv(w, 17, 100), yb}, Point{x0, yb},
        Point{cell.Left + MulDiv(w, 69, 100), yb},
    };
    const TColor color1 = clBlack;
    const TColor color2 = print_colors ? clNavy : 0xFF0000;    // RGB 0,0,128 / 0,0,255
    const TColor color3 = print_colors ? 0x000060 : 0x0000FF;  // RGB 96,0,0 / 255,0,0

    // These copies are written back after RestoreState. A return added between SaveState and
    // RestoreState would leave the caller with the cell's clip and the changed drawing tools.
    const Pen pen = canvas.pen;
    const Brush brush = canvas.brush;
    const Font font = canvas.font;
    const int state = canvas.SaveState();
    canvas.IntersectClip(cell);
    if (sequence == tdsZero && model::TATNeedsZeroNetwork(row)) {
        canvas.brush.Style = BrushStyle::Clear;
        canvas.font.Color = clWindowText;
        canvas.TextOut(cell.Left + 4, cell.Top + 4, LangText("tat.zero.detail"));
    } else {
        // The clamp keeps the cast within the enum's values.
        DrawTATZeroDiagram(canvas, cell, points, row, color1, scale, color2, color3,
                           static_cast<TTATDiagramSequence>(std::clamp(sequence, 0, 2)), true,
                           model::TTATZeroModel{});
    }
    canvas.RestoreState(state);
    canvas.pen = pen;
    canvas.brush = brush;
    canvas.font = font;
}

}  // namespace korv::drawing
