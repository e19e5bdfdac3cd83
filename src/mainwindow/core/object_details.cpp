/*
 * Builds the texts of the task grid's header and object cells, and works out how tall a row must
 * be to hold the details of its overhead objects. UpdateObjectDetails drives the sizing: the
 * overhead cells of a row are measured into one shared TOverheadRowLayout that keeps the largest
 * value of each part, and FinishRowLayout turns these maxima into a height once all segments are
 * merged. Measuring calls the text builders themselves, so a change to a builder also changes row
 * heights. Apart from the sizing, DetailLineContinuation compares node names in neighbouring
 * columns to tell whether an item runs on across the column border.
 */
#include "mainwindow/core/object_details.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "model/current_sheet.h"
#include "model/sheet_store.h"

namespace korv::mainwindow {
namespace {

using model::struct_CN;
using model::struct_varLC;

std::string Plain(double v) { return base::FormatGeneral(v); }

// Cuts toward zero instead of rounding, so 99.9 shows as 99. NaN and infinities go to Plain as
// they are.
std::string Truncated(double v) { return std::isfinite(v) ? Plain(std::trunc(v)) : Plain(v); }

bool IsLineKind(std::int32_t kind) {
    return kind == model::kTabOverhead || kind == model::kTabCable || kind == model::kTabOverheadCable;
}

// Measurements repeat across a long sheet (the same conductor, the same
// insulator in every segment), so one pass keeps what it measured.
class MeasureCache {
public:
    // The font is fixed here and is not part of the keys, so one cache serves one font height
    // only. The metrics are held by reference and must outlive the cache.
    MeasureCache(const drawing::TextMetrics& m, int font_height) : m_(m), font_(GridFont(font_height)) {}
    int Wrapped(const std::string& text, int width) {
        // An absent text takes no height at all, not one blank line; this is what lets a note band
        // stay at 0 when no cell of the row has a note.
        if (text.empty()) return 0;
        std::string key = text;
        // The separator keeps text and width apart: without it "A1" at width 23 and "A12" at width
        // 3 would share the key "A123".
        key.push_back('\x1f');
        key += std::to_string(width);
        auto it = wrapped_.find(key);
        if (it != wrapped_.end()) return it->second;
        const int h = m_.WrappedHeight(font_, text, width);
        wrapped_.emplace(std::move(key), h);
        return h;
    }
    int Width(const std::string& text) {
        auto it = widths_.find(text);
        if (it != widths_.end()) return it->second;
        const int w = m_.Measure(font_, text).Width;
        widths_.emplace(text, w);
        return w;
    }

private:
    const drawing::TextMetrics& m_;
    drawing::Font font_;
    std::unordered_map<std::string, int> wrapped_;
    std::unordered_map<std::string, int> widths_;
};

// The wider of the two node names, wrapped in the side width.
int NodeNamesHeight(const struct_CN& item, int side, MeasureCache& cache) {
    const std::string a = base::Trim(item.Bus1);
    const std::string b = base::Trim(item.Bus2);
    const std::string& wider = cache.Width(a) >= cache.Width(b) ? a : b;
    return cache.Wrapped(wider, side);
}

// Merges one cell into the row's layout. Each field is only ever raised through max, so the order
// of cells does not matter, but the layout must start zeroed for each row. The caller still has to
// run FinishRowLayout, as no total is computed here.
void Measure(const struct_varLC& row, int column_width, const DetailMetrics& dm, const DetailTexts& t,
             MeasureCache& cache, TOverheadRowLayout& layout) {
    const int m = dm.margin;
    const int h = dm.text_height;
    const DetailWidths w = DetailWidthsFor(column_width, m);
    layout.HeaderHeight = std::max(layout.HeaderHeight, cache.Wrapped(ObjectHeaderText(row, t), w.inner));
    layout.GroundHeight = std::max(layout.GroundHeight, cache.Wrapped(GroundText(row, t), w.inner));

    const auto shields = DrawnShields(row.Line);
    for (std::size_t k = 0; k < shields.size(); ++k) {
        const struct_CN& s = *shields[k];
        // A line is at least one text line high, even when the wire title and node names are
        // empty.
        int line = h;
        // Mode 3 is laid out like a circuit, with node names in the side parts and the wire text
        // in the middle, plus a numbered phase note below. Other modes give the wire text the full
        // inner width.
        if (s.mode == 3) {
            line = std::max(line, NodeNamesHeight(s, w.side, cache));
            line = std::max(line, cache.Wrapped(LineItemText(s), w.middle));
            layout.ShieldNoteHeight = std::max(
                layout.ShieldNoteHeight, cache.Wrapped(ShieldPhaseNote(t, static_cast<int>(k) + 1), w.inner));
        } else {
            line = std::max(line, cache.Wrapped(LineItemText(s), w.inner));
            // Room for the earth marks under the line.
            if (s.mode == 1 || s.mode == 2) layout.ShieldNoteHeight = std::max(layout.ShieldNoteHeight, 3 * m);
        }
        layout.ShieldLineHeight = std::max(layout.ShieldLineHeight, line);
    }
    const auto circuits = DrawnCircuits(row.Line);
    for (const struct_CN* c : circuits) {
        int line = h;
        line = std::max(line, NodeNamesHeight(*c, w.side, cache));
        line = std::max(line, cache.Wrapped(LineItemText(*c), w.middle));
        layout.CircuitLineHeight = std::max(layout.CircuitLineHeight, line);
        layout.CircuitNoteHeight = std::max(layout.CircuitNoteHeight, cache.Wrapped(InsulatorText(*c), w.inner));
    }
    // The counts are maxima as well: cells with 1 and 2 shields in the same row give room for 2 in
    // both, which keeps the parts at equal heights across the columns.
    layout.ShieldCount = std::max<std::int32_t>(layout.ShieldCount, static_cast<std::int32_t>(shields.size()));
    layout.CircuitCount = std::max<std::int32_t>(layout.CircuitCount, static_cast<std::int32_t>(circuits.size()));
}

}  // namespace

// Computes a × b / c, rounded to nearest with halves away from zero. The product is formed in 64
// bits so it cannot overflow, but the quotient must fit an int. The rounding is done on absolute
// values and the sign put back last: -3 × 1 / 2 gives quotient 1, remainder 1, then 2, then -2. A
// zero divisor raises EZeroDivide.
int MulDiv(int a, int b, int c) {
    if (c == 0) throw base::EZeroDivide("MulDiv: Division by zero");
    const std::int64_t p = static_cast<std::int64_t>(a) * b;
    const std::int64_t q = std::llabs(p) / std::llabs(c);
    const std::int64_t r = std::llabs(p) % std::llabs(c);
    std::int64_t v = q + (2 * r >= std::llabs(c) ? 1 : 0);
    if ((p < 0) != (c < 0)) v = -v;
    return static_cast<int>(v);
}

int ScaledPx(int px, int ppi) { return MulDiv(px, ppi, 96); }

drawing::Font GridFont(int font_height) {
    drawing::Font f;
    f.Name = "Tahoma";
    // A negative Height asks for the character height without the internal leading, by the usual
    // Windows font convention.
    f.Height = -font_height;
    return f;
}

DetailTexts DetailTexts::From(const ui::LanguageTexts& texts) {
    DetailTexts t;
    t.sxn = texts.Lookup("MESSAGES", "sxn", "sXn");
    t.syn = texts.Lookup("MESSAGES", "syn", "sYn");
    t.sxk = texts.Lookup("MESSAGES", "sxk", "sXk");
    t.sstep = texts.Lookup("MESSAGES", "sstep", "sStep");
    t.sincompleta = texts.Lookup("MESSAGES", "sincompleta", "sIncompleta");
    t.scpl = texts.Lookup("MESSAGES", "scpl", "sCPL");
    t.skopn = texts.Lookup("MESSAGES", "skopn", "sKOPn");
    // The default is the member's own initial value, the same pattern ShieldPhaseNote falls back
    // to.
    t.shield_phase = texts.Lookup("TEXT", "detail.object.shield_phase", t.shield_phase);
    return t;
}

// ---- Header cells ----------------------------------------------------------

std::optional<std::string> TaskGridHeaderText(const model::struct_Task& task, int col, int row) {
    // The checks run from the outside in: row 0, then column 0, then column 1, so the code after
    // them deals only with row 1 from column 2 on. An empty optional means there is no header text
    // for the cell, which differs from an empty string.
    const std::int32_t kind = task.General.Tab_El;
    if (row == 0) {
        if (col == 1) return std::string("L");
        if (col >= kFirstDataCol) return "C" + std::to_string(col - 1);
        return std::nullopt;
    }
    if (col == 0) {
        if (row >= kFirstDataRow) return "R" + std::to_string(row - 1);
        return std::nullopt;
    }
    if (col == 1) {
        // The total over all segments is given for line tasks only; the other kinds leave this
        // column without a text.
        if (row >= kFirstDataRow && IsLineKind(kind)) return Plain(model::SumRowOverSegments(task, row));
        return std::nullopt;
    }
    if (row != 1) return std::nullopt;
    if (kind == model::kTabTAT || kind == model::kTabReac) {
        if (col == 2) return std::string(kind == model::kTabTAT ? kTATColumnTitle : kReacColumnTitle);
        if (col == 3) return std::string(kPositiveSequenceTitle);
        if (col == 4) return std::string(kZeroSequenceTitle);
        return std::nullopt;
    }
    // Segment titles are given only while the task is not calculated.
    if (task.General.fCalc) return std::nullopt;
    const model::struct_sheetLC* sheet = model::CurrentLineSheet(task);
    if (!sheet) return std::nullopt;
    // A column without a segment has index -1 and so no title.
    const std::int32_t k = model::IndexOfSegment(*sheet, col);
    if (k < 0) return std::nullopt;
    const model::struct_Segment& g = sheet->Segments[static_cast<std::size_t>(k)].General;
    return g.name + " · " + Plain(g.length) + " km";
}

std::string TATCellTitle(const model::struct_varTAT& row) { return row.Name + " " + row.TAT.Title; }

std::string TATCellPower(const model::struct_varTAT& row) { return base::Format("S=%.2f MVA", {row.TAT.S}); }

std::string ReacCellTitle(const model::struct_varReac& row) { return row.Name + " " + row.Reac.Title; }

// ---- Texts of an overhead object ---------------------------------------------

std::string ObjectHeaderText(const struct_varLC& row, const DetailTexts& t) {
    const model::struct_GeneralLC& g = row.General;
    // A start position is written when it is nonzero or when it differs from the end, so a range
    // starting at 0 still shows its 0. With X from 0 to 10 and Y at 0 throughout, the text gets
    // the X start, the X end and the step, and nothing for Y. The language texts are joined
    // without a separator, so any spacing has to come from them.
    const bool x_differ = g.PoTXbegin != g.PoTXend;
    const bool y_differ = g.PoTYbegin != g.PoTYend;
    std::string s = base::Trim(row.Line.General.Tower);
    if (g.PoTXbegin != 0 || x_differ) s += t.sxn + Plain(g.PoTXbegin);
    if (g.PoTYbegin != 0 || y_differ) s += t.syn + Plain(g.PoTYbegin);
    if (x_differ) s += t.sxk + Plain(g.PoTXend);
    if (y_differ) s += " · Y₂=" + Plain(g.PoTYend);
    if (x_differ || y_differ) s += t.sstep + std::to_string(g.Step);
    return s;
}

std::string LineItemText(const struct_CN& item) {
    std::string s = base::Trim(item.Wire.Title);
    // Only bundles get a suffix: Nbaundle 3 with Lbaundle 40 adds " · 3×40", a single wire adds
    // nothing.
    if (item.Nbaundle > 1) s += " · " + std::to_string(item.Nbaundle) + "×" + Plain(item.Lbaundle);
    return s;
}

std::string InsulatorText(const struct_CN& item) {
    std::string s = base::Trim(item.Insulator.Title);
    // A count without a title is dropped, so the result stays empty and reserves no note height.
    if (!s.empty() && item.CountInsulators > 0) s += " × " + std::to_string(item.CountInsulators);
    return s;
}

std::string EarthingText(const model::struct_GeneralLC& general) {
    return "Rg " + Truncated(general.Rg) + " · Dg " + Truncated(general.Dg);
}

std::string GroundText(const struct_varLC& row, const DetailTexts& t) {
    // One to three lines: the earthing values, then a line of its own for each flag that is set.
    std::string s = EarthingText(row.General);
    if (row.Line.General.flag) s += "\n" + t.sincompleta;
    if (row.General.flagPOT) s += "\n" + t.scpl;
    return s;
}

std::string ShieldPhaseNote(const DetailTexts& t, int position) {
    // A pattern edited in a language file that does not take one number
    // falls back to the built-in English one.
    try {
        return base::Format(t.shield_phase, {position});
    } catch (const base::Exception&) {
        // Position is the 1-based place among the drawn shields, as Measure counts them.
        return base::Format(DetailTexts{}.shield_phase, {position});
    }
}

// Modes above 3 are left out. The pointers refer into the given line, so they hold only while it
// lives and its Neutrales are not changed. Indexes into the result count drawn shields, not stored
// ones.
std::vector<const struct_CN*> DrawnShields(const model::struct_varLine& line) {
    std::vector<const struct_CN*> v;
    for (const auto& s : line.Neutrales)
        if (s.mode <= 3) v.push_back(&s);
    return v;
}

// Same lifetime and index rules as DrawnShields: with the first of three circuits switched off,
// index 0 is the second one.
std::vector<const struct_CN*> DrawnCircuits(const model::struct_varLine& line) {
    std::vector<const struct_CN*> v;
    for (const auto& c : line.Circuits)
        if (c.Yes) v.push_back(&c);
    return v;
}

std::string CableNameText(const struct_varLC& row, const DetailTexts& t) {
    const model::struct_GeneralLC& g = row.General;
    // Unlike ObjectHeaderText, the spaces around the language texts are added here, and only the X
    // positions are used. Equal start and end give the single-position form.
    std::string s = base::Trim(row.Cable.Name);
    if (row.Cable.Nel > 0) s += " № " + std::to_string(row.Cable.Nel);
    s += " · ";
    if (g.PoTXbegin != g.PoTXend)
        s += t.sxn + " " + Plain(g.PoTXbegin) + " " + t.sxk + " " + Plain(g.PoTXend);
    else
        s += t.skopn + " " + Plain(g.PoTXbegin);
    return s;
}

// ---- Row layout ----------------------------------------------------------------

DetailMetrics DetailMetricsFor(int zoom_percent, int ppi, const drawing::TextMetrics& metrics) {
    DetailMetrics dm;
    // The zoomed height truncates, and the floor of 8 px at 96 ppi, scaled to the screen, stops a
    // small zoom from shrinking the text further.
    dm.font_height = std::max(kGridFontHeight * zoom_percent / 100, ScaledPx(8, ppi));
    // The margin grows with the font: height 11 gives 4, height 22 gives 8, and it is never below
    // 2.
    dm.margin = std::max(MulDiv(4, dm.font_height, 11), 2);
    dm.text_height = metrics.Measure(GridFont(dm.font_height), "Hg").Height;
    return dm;
}

DetailWidths DetailWidthsFor(int column_width, int margin) {
    DetailWidths w;
    // Splits a cell into side, middle and side with a margin between them. Width 200 with margin 4
    // gives inner 192, side 38 and middle 192 - 76 - 8 = 108. Each width is kept at 1 or more, so
    // a very narrow column still passes a positive width to the text measuring.
    w.inner = std::max(column_width - 2 * margin, 1);
    w.side = std::max((column_width - 2 * margin) / 5, 1);
    w.middle = std::max(w.inner - 2 * w.side - 2 * margin, 1);
    return w;
}

void MeasureDetailCell(const struct_varLC& row, int column_width, const DetailMetrics& dm, const DetailTexts& t,
                       const drawing::TextMetrics& metrics, TOverheadRowLayout& layout) {
    // The cache lives for this one cell; UpdateObjectDetails keeps one over the whole sheet
    // instead.
    MeasureCache cache(metrics, dm.font_height);
    Measure(row, column_width, dm, t, cache, layout);
}

// Needs the maxima of all cells in the row and HasCable already set, and fills in the total and
// the cable offsets. The minimum height applies only to rows that also hold a cable.
int FinishRowLayout(TOverheadRowLayout& L, int min_height, const DetailMetrics& dm) {
    const int m = dm.margin;
    const int h = dm.text_height;
    const int shield_step = 3 * m + L.ShieldLineHeight + L.ShieldNoteHeight;
    L.TotalHeight = shield_step * L.ShieldCount + 4 * m + L.HeaderHeight + L.GroundHeight +
                    (3 * m + L.CircuitLineHeight + L.CircuitNoteHeight) * L.CircuitCount;
    if (L.HasCable) {
        const int u = 3 * m + L.HeaderHeight + L.CircuitLineHeight + shield_step * L.ShieldCount;
        L.CableShift = std::max(3 * m + 3 * h - u, 0);
        L.CableLineOffset = u + L.CableShift;
        // The row must hold both the cable, with 3 text lines and 11 margins beyond its line, and
        // the overhead content after its shift. In the example above the cable part needs 39 + 51
        // + 44 = 134.
        L.TotalHeight = std::max(std::max(3 * h + L.CableLineOffset + 11 * m, min_height), L.TotalHeight + L.CableShift);
    }
    // A row never gets less than one text line with its margins; this floor affects the returned
    // height but not TotalHeight.
    return std::max(2 * m + h, L.TotalHeight);
}

ObjectDetailsLayout UpdateObjectDetails(const model::struct_Task& task, const std::vector<int>& col_widths,
                                        std::vector<int>& row_heights, int min_height, int zoom_percent, int ppi,
                                        const DetailTexts& t, const drawing::TextMetrics& metrics) {
    ObjectDetailsLayout out;
    const int row_count = static_cast<int>(row_heights.size());
    const int col_count = static_cast<int>(col_widths.size());
    // Layouts are indexed by grid row and start zeroed, as Measure requires. On the early return
    // below they stay blank and row_heights is left untouched.
    out.DetailRowLayouts.assign(static_cast<std::size_t>(row_count), TOverheadRowLayout{});
    out.DetailColumnWidths = col_widths;
    const std::int32_t kind = task.General.Tab_El;
    const model::struct_sheetLC* sheet = model::CurrentLineSheet(task);
    if (task.General.fCalc || !sheet || (kind != model::kTabOverhead && kind != model::kTabOverheadCable))
        return out;

    const DetailMetrics dm = DetailMetricsFor(zoom_percent, ppi, metrics);
    out.DetailFontHeight = dm.font_height;
    out.DetailMargin = dm.margin;
    out.TextHeight = dm.text_height;
    MeasureCache cache(metrics, dm.font_height);
    for (const auto& seg : sheet->Segments) {
        const int col = seg.General.Col;
        // Segments and rows placed outside the current grid are skipped, which also guards the
        // indexing of the layouts and widths.
        if (col < kFirstDataCol || col >= col_count) continue;
        for (const auto& r : seg.Lines) {
            if (r.Row < kFirstDataRow || r.Row >= row_count) continue;
            TOverheadRowLayout& layout = out.DetailRowLayouts[static_cast<std::size_t>(r.Row)];
            // The segment's type says what its rows are, as the forms see them.
            if (seg.General.TypeSegment == 1) {
                layout.HasCable = true;
            } else {
                layout.Used = true;
                Measure(r, col_widths[static_cast<std::size_t>(col)], dm, t, cache, layout);
            }
        }
    }
    // A second pass, since a height is final only after every segment has been merged. Rows that
    // hold cables alone are not marked Used and keep the height passed in.
    for (int r = kFirstDataRow; r < row_count; ++r) {
        TOverheadRowLayout& layout = out.DetailRowLayouts[static_cast<std::size_t>(r)];
        if (layout.Used) row_heights[static_cast<std::size_t>(r)] = FinishRowLayout(layout, min_height, dm);
    }
    return out;
}

// ---- Continuity ------------------------------------------------------------------

std::optional<NodeNames> DetailItemNodes(const model::struct_sheetLC& sheet, int col, int row, DetailItemKind kind,
                                         int k) {
    // Gives no result when the column has no segment, the segment has no such row, or fewer than k
    // + 1 items are drawn. The test for a negative k must come before the casts to size_t.
    const std::int32_t s = model::IndexOfSegment(sheet, col);
    if (s < 0 || k < 0) return std::nullopt;
    const model::struct_varSegment_LC& seg = sheet.Segments[static_cast<std::size_t>(s)];
    const std::int32_t r = model::IndexOfRow(seg, row);
    if (r < 0) return std::nullopt;
    const struct_varLC& item_row = seg.Lines[static_cast<std::size_t>(r)];
    if (seg.General.TypeSegment == 1) {
        // A cable counts as circuit 0 and has no shields, so the first drawn circuit of an
        // overhead segment can continue into a cable next to it.
        if (kind != DetailItemKind::Circuit || k != 0) return std::nullopt;
        return NodeNames{base::Trim(item_row.Cable.Bus1), base::Trim(item_row.Cable.Bus2)};
    }
    const auto items = kind == DetailItemKind::Circuit ? DrawnCircuits(item_row.Line) : DrawnShields(item_row.Line);
    if (static_cast<std::size_t>(k) >= items.size()) return std::nullopt;
    return NodeNames{base::Trim(items[static_cast<std::size_t>(k)]->Bus1),
                     base::Trim(items[static_cast<std::size_t>(k)]->Bus2)};
}

LineContinuation DetailLineContinuation(const model::struct_sheetLC& sheet, int col, int row, DetailItemKind kind,
                                        int k, const VisibleColumns& visible) {
    LineContinuation c;
    const auto self = DetailItemNodes(sheet, col, row, kind, k);
    if (!self) return c;
    // The neighbour must be a data column within the visible range; a column scrolled out of view
    // never counts as a continuation.
    auto shown = [&](int neighbour) {
        return neighbour >= kFirstDataCol && neighbour >= visible.first && neighbour <= visible.last;
    };
    // Unnamed nodes are ruled out first, as two empty names would otherwise compare equal and join
    // unrelated lines.
    if (!self->start.empty() && shown(col - 1)) {
        const auto left = DetailItemNodes(sheet, col - 1, row, kind, k);
        // Only end to start counts, for the same row, kind and index. If column 4 runs from A to B
        // and column 5 from B to C, column 5 continues from the left; if column 4 runs from B to
        // A, it does not.
        c.from_left = left && left->end == self->start;
    }
    if (!self->end.empty() && shown(col + 1)) {
        const auto right = DetailItemNodes(sheet, col + 1, row, kind, k);
        c.to_right = right && right->start == self->end;
    }
    return c;
}

// Mode 1 sets the first mark, mode 2 both, the rest none. Measure reserves note height for the
// same two modes, so the two places must change together.
ShieldEarthMarks EarthMarksOfShield(std::int32_t mode) {
    if (mode == 1) return {true, false};
    if (mode == 2) return {true, true};
    return {};
}

}  // namespace korv::mainwindow
