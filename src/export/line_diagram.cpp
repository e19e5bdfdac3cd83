/*
 * Stores the content of a diagram and computes the pixel positions for the view its flags select.
 * The AddDiagram functions only append content; LayoutDiagram then stores resolution and zoom,
 * picks the view and works through the sections from left to right. In the task and line views a
 * section is as wide as its widest need, and heights follow once the widths and lanes are known.
 * The line view also looks back at the preceding section to carry lanes on, so the order of
 * sections matters. Layout results are overwritten by the next layout, which has to run again
 * after content or zoom changes.
 */
#include "export/line_diagram.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "base/errors.h"
#include "base/text.h"
#include "drawing/rounding.h"

namespace korv::exportx {

namespace {

using drawing::Canvas;

// Node names meet without regard to case for the ASCII letters only; other
// letters must match exactly, and an empty name meets nothing.
bool SameNodeName(const std::string& a, const std::string& b) {
    return !a.empty() && base::AsciiEqualIgnoreCase(a, b);
}

// The diagram font at a height of n units (at least one pixel when asked).
void SetFontHeight(const TExportLineDiagram& d, Canvas& c, std::int32_t units, bool at_least_one) {
    // At small zooms the height can round to 0: 12 units at 96 pixels per inch and zoom 4 are 0.48
    // pixels. The flag lifts that to 1. Bold is not touched here, so callers set it themselves
    // afterwards.
    std::int32_t h = ScaleDiagramUnits(d, units);
    if (at_least_one) h = std::max(1, h);
    c.font.Name = "Segoe UI";
    c.font.Height = -h;
    c.font.Orientation = 0;
}

// The sizes of the texts of one layout. A long diagram repeats its
// headings and many of its values in every section, and every measuring
// shapes its text anew.
class TextMeasure {
public:
    // Only a reference is kept, so the canvas must outlive this object. Fonts are changed on that
    // same canvas between measurings.
    explicit TextMeasure(Canvas& canvas) : c_(canvas) {}
    Canvas& canvas() { return c_; }
    int Width(std::string_view text) {
        return Cached('w', text, 0, [&] { return c_.TextWidth(text); });
    }
    int Height(std::string_view text) {
        return Cached('h', text, 0, [&] { return c_.TextHeight(text); });
    }
    int WrappedHeight(std::string_view text, int width) {
        return Cached('p', text, width, [&] { return c_.WrappedTextHeight(text, width); });
    }

private:
    // Looks a size up under a key made of everything that may differ between two measurings, and
    // calls measure only on a miss. The font is read at the time of the call, so changing it needs
    // no clearing of the cache. Font properties missing from the key must not vary during a
    // layout; SetFontHeight holds the orientation at 0.
    template <class F>
    int Cached(char kind, std::string_view text, int width, F measure) {
        const drawing::Font& f = c_.font;
        std::string key;
        key.reserve(text.size() + f.Name.size() + 24);
        key += kind;
        key += f.Bold ? 'b' : 'r';
        key += f.Italic ? 'i' : 'u';
        // The text comes last, after a line feed, so its own characters cannot be mistaken for a
        // field. A regular 12 pixel width key starts "wru-12:0:Segoe UI".
        key += std::to_string(f.Height) + ':' + std::to_string(width) + ':' + f.Name + '\n';
        key += text;
        auto it = sizes_.find(key);
        if (it != sizes_.end()) return it->second;
        const int v = measure();
        sizes_.emplace(std::move(key), v);
        return v;
    }
    Canvas& c_;
    std::unordered_map<std::string, int> sizes_;
};

// Smallest column widths in design units, 624 together; longer texts only widen them.
constexpr std::int32_t kDefaultColumnUnits[8] = {96, 96, 73, 73, 73, 55, 86, 72};

// Works in a fixed order: column widths, their sum, row heights, then the footnote, which is
// wrapped to the finished table width.
void MeasureSectionTables(const TExportLineDiagram& d, TDiagramSection& s, TextMeasure& m) {
    Canvas& c = m.canvas();
    // Cleared before the early return, so a section that has lost its tables does not keep the
    // size of an earlier layout.
    s.TableTop = s.TableWidth = s.TableHeight = 0;
    if (!d.ShowTables || (s.Rows1.empty() && s.Rows2.empty())) return;
    auto u = [&](std::int32_t n) { return ScaleDiagramUnits(d, n); };
    SetFontHeight(d, c, 12, true);
    // Widths are measured in bold for all rows, because rows with Emphasis are drawn that way and
    // share the columns with the others.
    c.font.Bold = true;
    const std::int32_t pad = std::max(2, u(5));
    const std::int32_t th = m.Height("0g");
    auto& cw = s.ColumnWidths;
    auto widen = [&](std::size_t col, const std::string& text) {
        for (std::string_view line : DiagramTextLines(text)) cw[col] = std::max(cw[col], m.Width(line) + 2 * pad + 2);
    };
    for (std::size_t col = 0; col < 8; ++col) {
        // Starts again from the default, so widths can also shrink between two layouts.
        cw[col] = std::max(1, u(kDefaultColumnUnits[col]));
        widen(col, s.Header1[col]);
        if (col >= 2) widen(col, s.Header2[col]);
    }
    for (const TDiagramParameterRow& row : s.Rows1)
        for (std::size_t col = 0; col < 8; ++col) widen(col, row.Cells[col]);
    // The first cell of table 2 spans columns 0 and 1: only what column 1
    // cannot hold widens column 0.
    auto widen_span = [&](const std::string& text) {
        // Column 1 must have its final width by now, and nothing below widens it. With a padding
        // of 5 and column 1 at 96, a text of 250 pixels needs 262, so column 0 becomes at least
        // 166; a text of 150 needs only 66 there and changes nothing.
        for (std::string_view line : DiagramTextLines(text))
            cw[0] = std::max(cw[0], m.Width(line) + 2 * pad + 2 - cw[1]);
    };
    widen_span(s.Header2[0]);
    for (const TDiagramParameterRow& row : s.Rows2) {
        widen_span(row.Cells[0]);
        for (std::size_t col = 2; col < 8; ++col) widen(col, row.Cells[col]);
    }
    s.TableWidth = 0;
    for (std::int32_t w : cw) s.TableWidth += w;
    s.TitleRowHeight = std::max(th + u(6), u(22));
    s.SubtitleRowHeight = std::max(th + u(4), u(18));
    // Header and data rows hold two text lines. A text height of 16 at zoom 100 and 96 pixels per
    // inch gives 40 for the header, above its minimum of 38.
    s.HeaderRowHeight = std::max(2 * th + u(8), u(38));
    s.DataRowHeight = std::max(2 * th + u(6), u(34));

    SetFontHeight(d, c, 11, true);
    c.font.Bold = false;
    s.FootnoteHeight = s.Table1Footnote.empty() ? 0 : m.WrappedHeight(s.Table1Footnote, s.TableWidth) + u(9);

    const auto n1 = static_cast<std::int32_t>(s.Rows1.size());
    const auto n2 = static_cast<std::int32_t>(s.Rows2.size());
    // The footnote and the subtitle row belong to table 1 and take no space without its rows.
    if (n1 > 0)
        s.TableHeight = s.FootnoteHeight + s.DataRowHeight * n1 + s.HeaderRowHeight + s.TitleRowHeight +
                        s.SubtitleRowHeight;
    if (n2 > 0) s.TableHeight += s.HeaderRowHeight + s.TitleRowHeight + s.DataRowHeight * n2 + u(12);
    // Puts back the font LayoutLine measures with; the next section's caption and branch texts
    // would otherwise be measured at size 11.
    SetFontHeight(d, c, 14, true);
    c.font.Bold = false;
}

bool LaneUsed(const std::vector<std::int32_t>& used, std::int32_t lane) {
    return std::find(used.begin(), used.end(), lane) != used.end();
}

// Gives lanes in two passes, so that a new branch cannot take a lane that a later branch
// continues. Say the previous section ends at A on lane 0 and B on lane 1, and this one starts
// with branches from C and B. The first pass puts B on lane 1; the second gives C the free lane 0,
// with its start node shifted right.
void PlaceBranches(TExportLineDiagram& d, TDiagramSection& s, const TDiagramSection* prev, std::int32_t& lanes) {
    std::vector<std::int32_t> used;
    for (TDiagramBranch& b : s.Branches) {
        // Results of an earlier layout are still in the branches; -1 marks them as open for the
        // second pass.
        b.Lane = -1;
        b.StartNode = -1;
        if (!prev || b.StartName.empty()) continue;
        for (const TDiagramBranch& p : prev->Branches) {
            // A previous lane is continued once only. A second branch from the same node takes
            // another matching lane if there is one, otherwise a free lane and a start node of its
            // own.
            if (SameNodeName(p.EndName, b.StartName) && !LaneUsed(used, p.Lane)) {
                b.Lane = p.Lane;
                b.StartNode = p.EndNode;
                used.push_back(p.Lane);
                break;
            }
        }
    }
    // Branches left over take the lowest free lane, in the order they were added.
    for (TDiagramBranch& b : s.Branches) {
        if (b.Lane < 0) {
            std::int32_t lane = 0;
            while (LaneUsed(used, lane)) ++lane;
            b.Lane = lane;
            used.push_back(lane);
        }
        if (b.StartNode < 0) {
            std::int32_t sx = s.XLeft;
            // A new start node beside the neighbour's end node on the same
            // lane, not on top of it.
            if (prev && std::any_of(prev->Branches.begin(), prev->Branches.end(),
                                    [&](const TDiagramBranch& p) { return p.Lane == b.Lane; }))
                sx += ScaleDiagramUnits(d, 62);
            b.StartNode = AddDiagramNode(d, sx, b.Lane, b.StartName, s.Separate);
        }
        // The end node is new for every branch, even where names are equal, since a node sits on
        // one lane. The next section may take it over as its start node.
        b.EndNode = AddDiagramNode(d, s.XRight, b.Lane, b.EndName, s.Separate);
        // The lane count is kept for the whole diagram, not per section, because the tables go
        // below the lowest lane of all.
        lanes = std::max(lanes, b.Lane + 1);
    }
}

void LayoutPassport(TExportLineDiagram& d) {
    auto u = [&](std::int32_t n) { return ScaleDiagramUnits(d, n); };
    std::int32_t x = u(12);
    d.DiagramHeight = u(48);
    for (auto& s : d.Sections) {
        s->XLeft = x;
        s->XRight = x + kPassportHalfColumns * u(53);
        // Rows before the first shown one are taken off, then the limit applies: 40 rows from row
        // 10 with a limit of 20 leave 20. A first row past the end gives a negative number, which
        // counts as 0 in the height.
        std::int32_t n = s->Passport.RowCount - d.PassportFirstRow;
        if (d.PassportRowLimit >= 0) n = std::min(n, d.PassportRowLimit);
        d.DiagramHeight = std::max(d.DiagramHeight, u(24) + u(36) * std::max(n, 0));
        x = s->XRight + u(18);
    }
    d.DiagramWidth = x;
}

void LayoutTask(TExportLineDiagram& d, TextMeasure& m) {
    Canvas& c = m.canvas();
    auto u = [&](std::int32_t n) { return ScaleDiagramUnits(d, n); };
    d.Nodes.clear();
    d.TaskRows.clear();
    // These start values cross, so a diagram without cells fails the min_row <= max_row test below
    // and gets the header band alone.
    std::int32_t min_row = std::numeric_limits<std::int32_t>::max(), max_row = -1;
    std::int32_t x = DiagramLeftMargin(d);
    std::int32_t prev_id = -1;
    SetFontHeight(d, c, 12, true);
    c.font.Bold = false;
    auto tw = [&](const std::string& s) { return m.Width(s) + u(22); };
    for (auto& sp : d.Sections) {
        // One gap of fixed width, however many numbers are missing.
        TDiagramSection& s = *sp;
        // A gap where segment numbers are not consecutive.
        if (prev_id >= 0 && prev_id + 1 < s.Id) x += u(36);
        std::int32_t w = std::max(tw(s.Caption + " · " + s.Subtitle), u(300));
        for (const TTaskDiagramCell& cell : s.TaskCells) {
            min_row = std::min(min_row, cell.Row);
            max_row = std::max(max_row, cell.Row);
            w = std::max({w, tw(cell.Title2), tw(cell.Title), tw(cell.Footer)});
            for (const TTaskDiagramTrack& t : cell.LowerTracks) w = std::max({w, tw(t.Note), tw(t.Caption) + u(112)});
            for (const TTaskDiagramTrack& t : cell.UpperTracks) w = std::max(w, tw(t.Caption) + u(112));
        }
        s.XLeft = x;
        x += w;
        s.XRight = x;
        prev_id = s.Id;
    }
    d.DiagramWidth = x + u(8);
    std::int32_t y = u(45);  // the header band
    if (min_row <= max_row) {
        d.FirstTaskRow = min_row;
        // Rows run without holes from the smallest to the largest number, so a row is found by
        // subtracting min_row. Numbers 2 and 5 make four rows; the two without cells still get 100
        // units of height. The subtraction is done in 64 bits so that it cannot overflow.
        d.TaskRows.assign(static_cast<std::size_t>(static_cast<std::int64_t>(max_row) - min_row + 1),
                          TTaskDiagramRow{});
        for (auto& sp : d.Sections)
            for (const TTaskDiagramCell& cell : sp->TaskCells) {
                TTaskDiagramRow& r = d.TaskRows[static_cast<std::size_t>(cell.Row - min_row)];
                // A row is shared by all sections, so the fullest cell in it decides its height.
                r.UpperCount = std::max(r.UpperCount, static_cast<std::int32_t>(cell.UpperTracks.size()));
                r.LowerCount = std::max(r.LowerCount, static_cast<std::int32_t>(cell.LowerTracks.size()));
                r.HasCable = r.HasCable || cell.IsCable;
            }
        for (TTaskDiagramRow& r : d.TaskRows) {
            r.Top = y;
            // Middle divides upper from lower tracks. Two upper and three lower tracks take 110
            // units above it and 114 below.
            r.Middle = r.Top + u(std::max(54, 34 * r.UpperCount + 42));
            r.Bottom = r.Middle + u(34 * std::max(0, r.LowerCount - 1) + 46);
            // A cable has a single lower track, which alone would give just 46 units, so a row
            // with a cable gets at least 87 below the middle.
            if (r.HasCable) r.Bottom = std::max(r.Bottom, r.Middle + u(87));
            y = r.Bottom;
        }
    }
    d.DiagramHeight = y + u(8);
}

void LayoutLine(TExportLineDiagram& d, TextMeasure& m, bool with_mutuals) {
    Canvas& c = m.canvas();
    auto u = [&](std::int32_t n) { return ScaleDiagramUnits(d, n); };
    d.ShowMutuals = d.ShowTables && with_mutuals;
    d.Nodes.clear();
    // Starts at 1, so a diagram without branches still keeps the height of one lane.
    std::int32_t lanes = 1;
    // This is the smallest pitch. Brace texts in any section may raise it for the whole diagram,
    // so no y can be computed from it until the loop has ended.
    d.LanePitch = u(125);
    std::int32_t x = DiagramLeftMargin(d);
    const TDiagramSection* prev = nullptr;
    SetFontHeight(d, c, 14, false);
    c.font.Bold = false;
    for (auto& sp : d.Sections) {
        TDiagramSection& s = *sp;
        std::int32_t w = std::max(u(405), u(96) + m.Width(s.Caption) + m.Width(s.Subtitle));
        std::int32_t braces = 0;
        if (d.ShowMutuals && !s.Mutuals.empty()) {
            const auto count = static_cast<std::int32_t>(s.Mutuals.size());
            // Couplings stand side by side: two of them take 38 × 2 + 36 = 112 units, added to the
            // room for the branches.
            braces = u(38 * count + 36);
            w = std::max(w, u(405) + braces);
            // The brace text stands upright between the lanes.
            for (const TDiagramMutual& mu : s.Mutuals) d.LanePitch = std::max(d.LanePitch, m.Width(mu.Text) + u(35));
        }
        for (const TDiagramBranch& b : s.Branches) {
            // Only the texts the chosen view shows count: labels without tables, impedances with
            // them.
            if (!d.ShowTables)
                w = std::max(w, std::max(m.Width(b.TextBelow), m.Width(b.TextAbove)) + u(96));
            else
                w = std::max(w, m.Width(b.Z1Text) + m.Width(b.Z0Text) + u(115) + braces);
        }
        MeasureSectionTables(d, s, m);
        if (s.TableWidth > 0) w = std::max(w, s.TableWidth + u(24));
        s.XLeft = x;
        s.XRight = x + w;
        // Must come after both edges are set, since the new nodes take their x from them, and
        // after the previous section has its lanes and end nodes.
        PlaceBranches(d, s, prev, lanes);
        x = s.XRight;
        if (s.Separate) {
            x += u(70);
            // Without a predecessor, all branches of the next section get new start nodes and the
            // lanes are counted from 0 again.
            prev = nullptr;
        } else {
            prev = &s;
        }
    }
    d.DiagramWidth = x + u(42);
    // With three lanes at a pitch of 125, zoom 100 and 96 pixels per inch, this is 2 × 125 + 97 +
    // 100 = 447, and the tables start at 455.
    const std::int32_t tables_y = DiagramRowTop(d, lanes - 1) + u(100);
    d.DiagramHeight = tables_y;
    // All tables of a diagram share one top line.
    for (auto& sp : d.Sections) {
        if (sp->TableHeight <= 0) continue;
        sp->TableTop = tables_y + u(8);
        d.DiagramHeight = std::max(d.DiagramHeight, sp->TableTop + sp->TableHeight + u(15));
    }
}

}  // namespace

// The parts are views into the given text, which must outlive them. There is always at least one
// part: an empty text gives one empty line, and "a" with a line feed after it gives "a" and an
// empty line.
std::vector<std::string_view> DiagramTextLines(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
}

void ClearDiagram(TExportLineDiagram& diagram) {
    diagram.Sections.clear();
    diagram.Nodes.clear();
    diagram.TaskRows.clear();
    diagram.DiagramWidth = 0;
    diagram.DiagramHeight = 0;
}

// The returned reference stays valid while more sections are added, because the list holds
// pointers and the section itself does not move. ClearDiagram ends its life.
TDiagramSection& AddDiagramSection(TExportLineDiagram& diagram, std::int32_t id, const std::string& caption,
                                   const std::string& subtitle, bool separate) {
    auto s = std::make_unique<TDiagramSection>();
    s->Id = id;
    s->Caption = caption;
    s->Subtitle = subtitle;
    s->Separate = separate;
    diagram.Sections.push_back(std::move(s));
    return *diagram.Sections.back();
}

void AddDiagramBranch(TDiagramSection& section, std::int32_t id, const std::string& start_name,
                      const std::string& end_name, const std::string& text_above, const std::string& text_below,
                      const std::string& z1_text, const std::string& z0_text, const std::string& b1_text,
                      const std::string& b0_text) {
    TDiagramBranch b;
    b.Id = id;
    b.StartName = base::Trim(start_name);
    b.EndName = base::Trim(end_name);
    b.TextAbove = base::Trim(text_above);
    b.TextBelow = text_below;
    b.Z1Text = z1_text;
    b.Z0Text = z0_text;
    b.B1Text = b1_text;
    b.B0Text = b0_text;
    section.Branches.push_back(std::move(b));
}

void AddDiagramMutual(TDiagramSection& section, std::int32_t id_a, std::int32_t id_b, const std::string& text) {
    section.Mutuals.push_back(TDiagramMutual{id_a, id_b, text});
}

std::int32_t AddDiagramNode(TExportLineDiagram& diagram, std::int32_t x, std::int32_t lane, const std::string& name,
                            bool separate) {
    // Callers keep the index, as a pointer into Nodes could dangle when the list grows. An index
    // holds only until the nodes are cleared for the next layout.
    diagram.Nodes.push_back(TDiagramNode{x, lane, name, separate});
    return static_cast<std::int32_t>(diagram.Nodes.size()) - 1;
}

std::int32_t BranchLane(const TDiagramSection& section, std::int32_t id) {
    for (const TDiagramBranch& b : section.Branches)
        if (b.Id == id) return b.Lane;
    return -1;
}

// Searches the half-open range from lo to hi. With rows 2, 3 and 5, looking for 4 compares 3, then
// 5, and ends with lo equal to hi: a miss. The cell is copied out, so changing it does not change
// the section.
bool FindTaskCell(const TDiagramSection& section, std::int32_t row, TTaskDiagramCell& cell) {
    std::size_t lo = 0, hi = section.TaskCells.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const std::int32_t r = section.TaskCells[mid].Row;
        if (r == row) {
            cell = section.TaskCells[mid];
            return true;
        }
        if (r < row)
            lo = mid + 1;
        else
            hi = mid;
    }
    cell = TTaskDiagramCell{};
    return false;
}

std::int32_t ScaleDiagramUnits(const TExportLineDiagram& diagram, std::int32_t units) {
    // 9600 is 96 pixels per inch times zoom 100, where a unit is one pixel. At 144 pixels per inch
    // and zoom 150, 12 units become 27 pixels. Both factors are 0 until the first layout has set
    // them.
    return drawing::MulDiv(units, diagram.PixelsPerInch * diagram.Zoom, 9600);
}

std::int32_t DiagramRowTop(const TExportLineDiagram& diagram, std::int32_t lane) {
    // LanePitch is already in pixels and must not be scaled again.
    return lane * diagram.LanePitch + ScaleDiagramUnits(diagram, 97);
}

TDiagramView DiagramViewOf(const TExportLineDiagram& diagram) {
    // The order of the tests is the precedence: the passport flag wins over all, and TaskView has
    // no effect while tables are shown.
    if (diagram.PassportView) return TDiagramView::Passport;
    if (diagram.TaskView && !diagram.ShowTables) return TDiagramView::Task;
    return TDiagramView::Line;
}

std::int32_t DiagramLeftMargin(const TExportLineDiagram& diagram) {
    switch (DiagramViewOf(diagram)) {
        case TDiagramView::Passport: return ScaleDiagramUnits(diagram, 12);
        case TDiagramView::Task: return ScaleDiagramUnits(diagram, 8);
        case TDiagramView::Line: break;
    }
    return ScaleDiagramUnits(diagram, 42);
}

std::int32_t DiagramSectionAt(const TExportLineDiagram& diagram, std::int32_t scroll_x) {
    if (diagram.Sections.empty()) return -1;
    // With left edges 42, 500 and 900, a margin of 42 and a scroll position of 480, the limit is
    // 522 and the result is section 1. Stopping at the first edge beyond the limit relies on edges
    // that rise from left to right, as the layouts set them.
    const std::int32_t limit = scroll_x + DiagramLeftMargin(diagram);
    std::int32_t found = 0;
    for (std::size_t i = 1; i < diagram.Sections.size(); ++i) {
        if (diagram.Sections[i]->XLeft > limit) break;
        found = static_cast<std::int32_t>(i);
    }
    return found;
}

void LayoutDiagram(TExportLineDiagram& diagram, drawing::Canvas& canvas, std::int32_t pixels_per_inch,
                   std::int32_t zoom, bool with_mutuals) {
    // These two come first because all scaling below reads them from the diagram, the choice of
    // margins and fonts included.
    diagram.PixelsPerInch = pixels_per_inch;
    diagram.Zoom = zoom;
    // The cache lives for one layout, so no size is carried over to another canvas.
    TextMeasure measure(canvas);
    switch (DiagramViewOf(diagram)) {
        // This layout takes no canvas, as its sizes come from design units and row counts alone.
        case TDiagramView::Passport: LayoutPassport(diagram); return;
        case TDiagramView::Task: LayoutTask(diagram, measure); return;
        case TDiagramView::Line: LayoutLine(diagram, measure, with_mutuals); return;
    }
}

std::unique_ptr<TExportLineDiagram> CloneDiagramSection(const TExportLineDiagram& diagram, std::int32_t index) {
    // An empty diagram has no valid index, so it throws for every value.
    if (index < 0 || index >= static_cast<std::int32_t>(diagram.Sections.size()))
        throw base::ERangeError("CloneDiagramSection: no section " + std::to_string(index) + " (the diagram has " +
                                std::to_string(diagram.Sections.size()) + ")");
    const TDiagramSection& src = *diagram.Sections[static_cast<std::size_t>(index)];
    // The copy keeps the source's tables flag: with the tables forced on, a
    // task-view or label-only diagram would print as a different picture
    // (the line view, its labels replaced by empty impedance texts).
    auto copy = std::make_unique<TExportLineDiagram>(diagram.ShowTables);
    copy->PrintColors = true;
    copy->TaskView = diagram.TaskView;
    copy->PassportView = diagram.PassportView;
    copy->PassportFirstRow = diagram.PassportFirstRow;
    copy->PassportRowLimit = diagram.PassportRowLimit;
    // Positions and table sizes are left at their defaults, as they belong to the source's layout.
    TDiagramSection& s = AddDiagramSection(*copy, src.Id, src.Caption, src.Subtitle, src.Separate);
    // The copied branches still carry the source's lanes and node indexes, while the copy has no
    // nodes yet. The line layout replaces both; with no section before it, the branches get lanes
    // 0, 1, 2 in their order.
    s.Branches = src.Branches;
    s.Mutuals = src.Mutuals;
    s.Table1Title = src.Table1Title;
    s.Table1Subtitle = src.Table1Subtitle;
    s.Table1Footnote = src.Table1Footnote;
    s.Header1 = src.Header1;
    s.Table2Title = src.Table2Title;
    s.Header2 = src.Header2;
    s.Rows2 = src.Rows2;
    s.Rows1 = src.Rows1;
    AssignPassportPage(s.Passport, src.Passport);
    s.BandNote = src.BandNote;
    s.TaskCells = src.TaskCells;
    return copy;
}

}  // namespace korv::exportx
