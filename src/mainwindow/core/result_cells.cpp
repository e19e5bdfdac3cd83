/*
 * Works out a result cell of a calculated task as a list of drawing steps, then replays that list
 * on a canvas. LayoutResultCell finds the segment by grid column and, below the header row, the
 * circuit by grid row; either lookup failing leaves the layout blank. HeaderCell and CircuitCell
 * then write through one CellPainter, which holds the cell's size, font height and margin and
 * appends to the layout's steps. Step order is painting order, so backgrounds come first and later
 * shapes cover earlier ones. PaintResultCell must use the same font face the layout was measured
 * with, which DrawResultCell ensures by passing place.font_name to both.
 */
#include "mainwindow/core/result_cells.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "mainwindow/core/object_details.h"
#include "model/result_tables.h"
#include "model/units.h"

namespace korv::mainwindow {

// Only the kilometre unit depends on the russian flag; the other two lookups pass the same third
// argument for either language.
ResultCellTexts ResultCellTexts::From(const ui::LanguageTexts& texts, bool russian) {
    ResultCellTexts t;
    t.unit_km = texts.Lookup("TEXT", "main.unit_km", russian ? "км" : "km");
    t.total_column = texts.Lookup("TEXT", "main.total_column", "Total");
    t.none = texts.Lookup("MESSAGES", "snone", "sNone");
    return t;
}

std::string SegmentResultTitle(const model::struct_SegmentResult& segment, const ResultCellTexts& texts) {
    // The total segment is the one the calculation puts first; a segment the
    // user happened to call "ALL" keeps its name.
    if (segment.Calc_Col == 2 && segment.name == "ALL") return texts.total_column;
    return segment.name;
}

namespace {

// Half a unit of the fourth decimal: smaller values are written as 0.
constexpr double kHalfLastDigit = 0.00005;

std::string Value4(double v) { return base::FormatFixed(v, 4); }

// One cell's working values and the steps drawn so far.
class CellPainter {
public:
    // Font height is the grid's height times zoom, truncated and at least 8; the margin is a third
    // of it, at least 2. Height 11 gives 11 and 3 at 100 %, 16 and 5 at 150 %, 8 and 2 at 50 %.
    // The height is also stored in the layout, so painting uses the size that was measured.
    CellPainter(const ResultCellPlace& p, const drawing::TextMetrics& metrics, ResultCellLayout& out)
        : p_(p), metrics_(metrics), out_(out) {
        W = p.right - p.left;
        H = p.bottom - p.top;
        h = std::max(std::abs(p.grid_font_height) * p.zoom_percent / 100, 8);
        m = std::max(h / 3, 2);
        out.font_height = h;
        font_.Name = p.font_name;
        font_.Height = -h;
    }

    // A height within the cell given in percent from its top. Boxes that share a percentage share
    // the exact pixel edge, so stacked texts neither overlap nor leave a gap, whatever the
    // rounding.
    int Y(int percent) const { return p_.top + MulDiv(H, percent, 100); }
    int TextWidth(const std::string& s) const { return s.empty() ? 0 : metrics_.Measure(font_, s).Width; }

    void Fill(int l, int t, int r, int b, CellColor brush) {
        CellStep s;
        s.kind = CellStepKind::Fill;
        s.x1 = l, s.y1 = t, s.x2 = r, s.y2 = b;
        s.brush = brush;
        out_.steps.push_back(std::move(s));
    }
    void Line(int x1, int y1, int x2, int y2, CellColor pen, int width) {
        CellStep s;
        s.kind = CellStepKind::Line;
        s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
        s.pen = pen;
        s.pen_width = width;
        out_.steps.push_back(std::move(s));
    }
    // Leaves pen_width at the step's default of 1; only Line takes a width.
    void Shape(CellStepKind kind, int l, int t, int r, int b, CellColor pen, CellColor brush) {
        CellStep s;
        s.kind = kind;
        s.x1 = l, s.y1 = t, s.x2 = r, s.y2 = b;
        s.pen = pen;
        s.brush = brush;
        out_.steps.push_back(std::move(s));
    }
    // DrawCellText: nothing for an empty text or box.
    void Text(const std::string& text, int l, int t, int r, int b, CellColor color, CellTextAlign align) {
        if (text.empty() || r <= l || b <= t) return;
        CellStep s;
        s.kind = CellStepKind::Text;
        s.x1 = l, s.y1 = t, s.x2 = r, s.y2 = b;
        s.color = color;
        s.align = align;
        s.text = text;
        out_.steps.push_back(std::move(s));
    }

    int W = 0, H = 0, h = 0, m = 0;

private:
    // Held by reference: the place, the metrics and the layout must outlive the painter.
    const ResultCellPlace& p_;
    const drawing::TextMetrics& metrics_;
    drawing::Font font_;
    ResultCellLayout& out_;
};

void HeaderCell(const model::struct_SegmentResult& seg, const ResultCellPlace& p, bool first, bool per_km,
                const ResultCellTexts& texts, CellPainter& c) {
    if (first) c.Fill(p.left, p.top, p.right, p.bottom, kFirstHeaderColor);
    std::string length = base::FormatGeneral(seg.len) + " " + texts.unit_km;
    // The kind is checked against 0, 1 and the caption count before it indexes the array; any
    // other kind shows the length alone. The first result column never gets a caption.
    if (!first && seg.TypeSegment >= 0 && seg.TypeSegment <= 1 &&
        seg.TypeSegment < static_cast<int>(p.kind_tab_captions.size()))
        length = p.kind_tab_captions[static_cast<std::size_t>(seg.TypeSegment)] + " · " + length;
    const std::string units =
        per_km ? "Ω/" + texts.unit_km + " · µS/" + texts.unit_km : std::string("Ω · µS");
    c.Text(SegmentResultTitle(seg, texts), p.left + c.m, p.top, p.right - c.m, c.Y(52), kZeroTextColor,
           CellTextAlign::Center);
    c.Text(length + "  |  " + units, p.left + c.m, c.Y(52), p.right - c.m, p.bottom, kUnitTextColor,
           CellTextAlign::Center);
}

// The circuit of the same row in another result column; false when that
// column is the first segment column, lies outside the grid or has no result
// for the row.
bool NeighbourCircuit(const model::struct_Task& task, const ResultCellPlace& p, int col,
                      model::struct_CircuitResult& out) {
    // The first segment column sits at fixed_cols, so with two fixed columns the lowest column
    // accepted here is 3.
    if (col <= p.fixed_cols || col >= p.col_count) return false;
    const std::int32_t k = model::IndexOfSegmentResult(task.varResults, col);
    if (k < 0) return false;
    const auto& seg = task.varResults.Results[static_cast<std::size_t>(k)];
    const std::int32_t i = model::IndexOfCircuitResult(seg, p.row);
    if (i < 0) return false;
    // Written only on success, so a caller must test the return value before reading it.
    out = seg.circuits[static_cast<std::size_t>(i)];
    return true;
}

// Splits the formatted text at " (" into a main line and a smaller line below it: "a (b<c)"
// becomes "a" and "b∠c°". A text without " (" stays whole on the main line. z is taken by value,
// so chopping tiny parts leaves the caller's numbers alone.
void ComplexLine(const std::string& label, model::struct_Z z, int percent, CellColor color, int x,
                 const ResultCellPlace& p, CellPainter& c) {
    z.R = model::Chop(z.R, kHalfLastDigit);
    z.X = model::Chop(z.X, kHalfLastDigit);
    std::string text = model::FormatComplexZ(z);
    const auto cut = text.find(" (");
    if (cut != std::string::npos) {
        std::string polar = text.substr(cut + 2);
        if (!polar.empty() && polar.back() == ')') polar.pop_back();
        if (auto lt = polar.find('<'); lt != std::string::npos) polar.replace(lt, 1, "∠");
        polar += "°";
        text.erase(cut);
        // Indented by the label's width, so the polar form stands under the value and not under
        // the label.
        c.Text(polar, x + c.TextWidth(label), c.Y(percent + 11), p.right - c.m, c.Y(percent + 20), kUnitTextColor,
               CellTextAlign::Left);
    }
    c.Text(label + text, x, c.Y(percent), p.right - c.m, c.Y(percent + 11), color, CellTextAlign::Left);
}

void CircuitCell(const model::struct_Task& task, const model::struct_SegmentResult& seg,
                 const model::struct_CircuitResult& circuit, const ResultCellPlace& p, bool first, bool per_km,
                 const ResultCellTexts& texts, CellPainter& c) {
    // The selection shows in every column; the first column keeps its pen.
    const CellColor background = p.selected ? kSelectedCircuitBackground
                                 : first    ? kFirstCircuitBackground
                                            : p.grid_color;
    const CellColor pen = first ? kFirstCircuitPen : kCircuitPen;
    // Has to be the first step, since it would cover anything drawn before it.
    c.Fill(p.left, p.top, p.right, p.bottom, background);

    model::struct_Z z1 = circuit.Z.Z1;
    model::struct_Z z0 = circuit.Z.Z0;
    // Works on the local copies, so the task keeps its totals. R = 2.4 over a length of 12 shows
    // as 0.2000; a zero length skips the division and the totals are shown.
    if (per_km && seg.len != 0) {
        for (model::struct_Z* z : {&z1, &z0}) {
            z->R /= seg.len;
            z->X /= seg.len;
            z->B /= seg.len;
        }
    }
    // The "/2" is only text: B is printed whole, so 0.0312 reads "0.0312/2" under each of the two
    // shunts.
    const std::string b1 = "B₁ " + Value4(z1.B) + "/2";
    const std::string b0 = "B₀ " + Value4(z0.B) + "/2";

    // Takes the larger magnitude of each part from both impedances, so the two lines get one
    // common left edge. With 0.12+j0.4 and 0.3+j1.2 it measures "0.3000+j1.2000". When that is too
    // wide to centre, the edge falls back to the margin.
    const std::string widest = "Z₀  " + Value4(std::max(std::fabs(z1.R), std::fabs(z0.R))) + "+j" +
                               Value4(std::max(std::fabs(z1.X), std::fabs(z0.X)));
    const int x = p.left + std::max((c.W - c.TextWidth(widest)) / 2, c.m);
    // Each impedance takes 20 percent of the height: 4 to 24 for the first, 25 to 45 for the
    // second, which leaves the node labels free to start at 47.
    ComplexLine("Z₁  ", z1, 4, kPositiveTextColor, x, p, c);
    ComplexLine("Z₀  ", z0, 25, kZeroTextColor, x, p, c);

    const std::string start = base::Trim(circuit.Bus1);
    const std::string end = base::Trim(circuit.Bus2);
    model::struct_CircuitResult other;
    // Joins only when the left column is itself scrolled into view and its circuit in this row
    // ends at this one's start node. The test order matters: other is filled by NeighbourCircuit
    // just before its bus is compared. Unnamed nodes never join.
    const bool from_left = !first && !start.empty() && p.left_col < p.col &&
                           NeighbourCircuit(task, p, p.col - 1, other) && base::Trim(other.Bus2) == start;
    // With left_col 2 and four visible columns the last one shown is 5; a cell there fails the
    // test and draws its own end node.
    const bool to_right = !first && !end.empty() && p.col < p.left_col + p.visible_col_count - 1 &&
                          NeighbourCircuit(task, p, p.col + 1, other) && base::Trim(other.Bus1) == end;

    const int y = c.Y(62);
    // The labels as shown: an unnamed node's "none" needs its room too.
    const std::string& start_label = start.empty() ? texts.none : start;
    const std::string& end_label = end.empty() ? texts.none : end;
    // Both labels share one width, at least four margins but never more than a quarter of the
    // cell. For W = 200 and m = 3, a 30 pixel name gives 30 and an 80 pixel name is held to 50.
    const int label_w = std::min(c.W / 4, std::max({c.TextWidth(start_label), c.TextWidth(end_label), 4 * c.m}));
    // A joined end runs to the cell's edge; a free end stops half a label inside the margin so its
    // centred label fits. With left = 0, W = 200, m = 3 and label_w = 30 the line spans 18 to 182.
    const int x1 = from_left ? p.left : p.left + c.m + label_w / 2;
    const int x2 = to_right ? p.right : p.right - c.m - label_w / 2;
    const int d = std::max(c.m + 1, 3);

    c.Line(x1, y, x2 + 1, y, pen, std::max(ScaledPx(2, p.pixels_per_inch), 1));
    const int cx = p.left + c.W / 2;
    const int half_w = std::max(c.W / 10, 7);
    // Filled with the cell background to hide the line behind it, so it must follow the line step.
    c.Shape(CellStepKind::Rectangle, cx - half_w, y - d, cx + half_w, y + d, pen, background);

    auto node_label = [&](const std::string& name, int at) {
        // A named node is a filled dot, an unnamed one a hollow ring.
        c.Shape(CellStepKind::Ellipse, at - d, y - d, at + d, y + d, pen, name.empty() ? background : pen);
        int left = at - label_w / 2;
        // Keeps the label inside the margins when the node lies at the cell's edge. The left limit
        // is applied last and wins if both cannot hold.
        left = std::min(left, p.right - c.m - label_w);
        left = std::max(left, p.left + c.m);
        c.Text(name.empty() ? texts.none : name, left, c.Y(47), left + label_w, y - d, kZeroTextColor,
               CellTextAlign::Center);
    };
    // The start node is drawn even when the line comes from the left, shifted just inside the
    // cell. A joined end node is left out because the right neighbour draws it as its own start,
    // so each joint shows once.
    node_label(start, std::max(x1, p.left + std::max(c.m - 1, 2)));
    if (!to_right) node_label(end, x2);

    auto shunt = [&](int at) {
        const int b = std::min(std::max(c.W / 24, 3), 2 * c.m);
        c.Shape(CellStepKind::Ellipse, at - d, y - d, at + d, y + d, pen, pen);
        c.Line(at, y, at, c.Y(72), pen, 1);
        c.Line(at - b, c.Y(72), at + b + 1, c.Y(72), pen, 1);
        c.Line(at - b, c.Y(76), at + b + 1, c.Y(76), pen, 1);
        // Half the cell less two margins keeps the texts of the two shunts apart: for W = 200 and
        // m = 3 the boxes run from 3 to 97 and from 103 to 197.
        const int box_w = c.W / 2 - 2 * c.m;
        const int box_left = at - box_w / 2;
        c.Text(b1, box_left, c.Y(77), box_left + box_w, c.Y(88), kPositiveTextColor, CellTextAlign::Center);
        c.Text(b0, box_left, c.Y(88), box_left + box_w, p.bottom - 1, kZeroTextColor, CellTextAlign::Center);
    };
    shunt(p.left + c.W / 4);
    shunt(p.right - c.W / 4);
}

}  // namespace

ResultCellLayout LayoutResultCell(const model::struct_Task& task, const ResultCellPlace& place,
                                  const ResultCellTexts& texts, const drawing::TextMetrics& metrics) {
    ResultCellLayout out;
    const int w = place.right - place.left;
    const int h = place.bottom - place.top;
    // Cells at most 47 pixels wide or 21 high stay blank, as out.blank is true until something is
    // laid out.
    if (w <= 47 || h <= 21) return out;
    const std::int32_t k = model::IndexOfSegmentResult(task.varResults, place.col);
    if (k < 0) return out;
    const model::struct_SegmentResult& seg = task.varResults.Results[static_cast<std::size_t>(k)];

    const bool first = place.col == place.fixed_cols;
    // The first result column shows totals even when per-kilometre values are switched on.
    const bool per_km = task.General.f_UdPoln && !first;
    CellPainter painter(place, metrics, out);
    // The last fixed row is the header, row 1 with two fixed rows; it needs no circuit, so it is
    // handled before the circuit lookup.
    if (place.row == place.fixed_rows - 1) {
        out.blank = false;
        HeaderCell(seg, place, first, per_km, texts, painter);
        return out;
    }
    const std::int32_t i = model::IndexOfCircuitResult(seg, place.row);
    if (i < 0) return out;
    out.blank = false;
    CircuitCell(task, seg, seg.circuits[static_cast<std::size_t>(i)], place, first, per_km, texts, painter);
    return out;
}

// Sets the font once, and pen and brush as each step needs them. The canvas's previous settings
// are not restored.
void PaintResultCell(drawing::Canvas& canvas, const ResultCellLayout& layout, const std::string& font_name) {
    if (layout.blank) return;
    canvas.font.Name = font_name;
    canvas.font.Height = -layout.font_height;
    canvas.font.Bold = false;
    canvas.font.Italic = false;
    for (const CellStep& s : layout.steps) {
        const drawing::Rect box{s.x1, s.y1, s.x2, s.y2};
        switch (s.kind) {
        case CellStepKind::Fill:
            canvas.brush = {s.brush, drawing::BrushStyle::Solid};
            canvas.FillRect(box);
            break;
        case CellStepKind::Line:
            canvas.pen = {s.pen, s.pen_width, drawing::PenStyle::Solid};
            canvas.MoveTo(s.x1, s.y1);
            canvas.LineTo(s.x2, s.y2);
            break;
        case CellStepKind::Rectangle:
        case CellStepKind::Ellipse:
            canvas.pen = {s.pen, s.pen_width, drawing::PenStyle::Solid};
            canvas.brush = {s.brush, drawing::BrushStyle::Solid};
            if (s.kind == CellStepKind::Rectangle)
                canvas.Rectangle(s.x1, s.y1, s.x2, s.y2);
            else
                canvas.Ellipse(s.x1, s.y1, s.x2, s.y2);
            break;
        case CellStepKind::Text: {
            // A clear brush keeps the text from painting a background over the fills and shapes
            // already drawn.
            canvas.brush.Style = drawing::BrushStyle::Clear;
            canvas.font.Color = s.color;
            drawing::TextFormat f;
            f.Align = s.align == CellTextAlign::Center  ? drawing::TextAlign::Center
                      : s.align == CellTextAlign::Right ? drawing::TextAlign::Right
                                                        : drawing::TextAlign::Left;
            f.VCenter = true;
            f.SingleLine = true;
            f.EndEllipsis = true;
            canvas.TextRect(box, s.text, f);
            break;
        }
        }
    }
}

void DrawResultCell(drawing::Canvas& canvas, const model::struct_Task& task, const ResultCellPlace& place,
                    const ResultCellTexts& texts) {
    PaintResultCell(canvas, LayoutResultCell(task, place, texts, canvas.Metrics()), place.font_name);
}

}  // namespace korv::mainwindow
