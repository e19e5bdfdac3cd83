// Layouts of the line diagram with fixed text metrics: every character of
// a font of height h is ceil(|h| / 2) pixels wide and a line |h| high
// (FixedTextMetrics), so at 96 pixels per inch and zoom 100, where a unit
// is a pixel, the numbers below are worked out by hand beside each test.

#include "export/line_diagram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "drawing/recording_canvas.h"
#include "support/test_support.h"

using namespace korv;
using namespace korv::exportx;
using drawing::RecordingCanvas;

namespace {

// Ten pixels per character whatever the font, lines |h| high: lets a text
// be exactly 200 pixels wide.
class TenPixelMetrics : public drawing::TextMetrics {
public:
    drawing::TextSize Measure(const drawing::Font& font, std::string_view text) const override {
        return {static_cast<int>(text.size()) * 10, font.Height < 0 ? -font.Height : font.Height};
    }
    int WrappedHeight(const drawing::Font& font, std::string_view, int) const override {
        return font.Height < 0 ? -font.Height : font.Height;
    }
};

void Layout(TExportLineDiagram& d, bool with_mutuals = true, int ppi = 96, int zoom = 100) {
    RecordingCanvas c;
    LayoutDiagram(d, c, ppi, zoom, with_mutuals);
}

void Branch(TDiagramSection& s, int id, const std::string& from, const std::string& to) {
    AddDiagramBranch(s, id, from, to, "", "", "", "", "", "");
}

TEST(LineDiagramLayout, EmptyDiagramSizesInEachView) {
    // Line view: 42 + 42 wide, lane 0 at 97 plus 100 below it. Task view:
    // margins of 8 on both sides; the header band of 45 plus 8. Passport
    // view: 12 wide, 48 high at least.
    struct Case {
        bool task, passport;
        int width, height;
    } cases[] = {{false, false, 84, 197}, {true, false, 16, 53}, {false, true, 12, 48}};
    for (const Case& k : cases) {
        TExportLineDiagram d(false);
        d.TaskView = k.task;
        d.PassportView = k.passport;
        Layout(d);
        EXPECT_EQ(d.DiagramWidth, k.width) << k.task << k.passport;
        EXPECT_EQ(d.DiagramHeight, k.height) << k.task << k.passport;
    }
}

TEST(LineDiagramLayout, ScalingRoundsHalfAwayFromZero) {
    // units × ppi × zoom / 9600: 97 × 120 / 96 = 121.25; 125 × 0.85 =
    // 106.25; -19 × 1.25 = -23.75; a zero product is a zero length (only a
    // zero divisor gives -1, which 9600 never is).
    struct Case {
        int ppi, zoom, units, pixels;
    } cases[] = {{120, 100, 97, 121}, {96, 85, 125, 106}, {96, 100, 37, 37}, {120, 100, -19, -24},
                 {96, 150, 3, 5},     {96, 50, 3, 2},     {0, 100, 5, 0}};
    for (const Case& k : cases) {
        TExportLineDiagram d(true);
        Layout(d, true, k.ppi, k.zoom);
        EXPECT_EQ(ScaleDiagramUnits(d, k.units), k.pixels) << k.ppi << " " << k.zoom << " " << k.units;
    }
    // The lane pitch of 125 units at 120 ppi is 156 (156.25); lane 2 lies at
    // 2 × 156 + 121.
    TExportLineDiagram d(true);
    Layout(d, true, 120, 100);
    EXPECT_EQ(d.LanePitch, 156);
    EXPECT_EQ(DiagramRowTop(d, 0), 121);
    EXPECT_EQ(DiagramRowTop(d, 2), 433);
}

TEST(LineDiagramLayout, BranchesContinueAcrossSectionsIgnoringAsciiCaseOnly) {
    struct Case {
        std::string end1, start2;
        bool continues;
    } cases[] = {{"B", "b", true}, {"Node-b", "NODE-B", true}, {"Б", "б", false}, {"B", "B ", true}, {"", "", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.end1 + " / " + k.start2);
        TExportLineDiagram d(false);
        // A → B, then b → C: one lane, one shared node.
        Branch(AddDiagramSection(d, 1, "", "", false), 0, "A", k.end1);
        Branch(AddDiagramSection(d, 2, "", "", false), 0, k.start2, "C");
        Layout(d);
        const TDiagramBranch& a = d.Sections[0]->Branches[0];
        const TDiagramBranch& b = d.Sections[1]->Branches[0];
        EXPECT_EQ(b.Lane, 0);
        if (k.continues) {
            EXPECT_EQ(b.StartNode, a.EndNode);
            EXPECT_EQ(d.Nodes.size(), 3u);
        } else {
            // A start node of its own, beside the neighbour's end node on
            // lane 0: 62 units right of the section's edge.
            EXPECT_NE(b.StartNode, a.EndNode);
            EXPECT_EQ(d.Nodes.size(), 4u);
            EXPECT_EQ(d.Nodes[static_cast<std::size_t>(b.StartNode)].X, d.Sections[1]->XLeft + 62);
        }
        // Every node lies on its branch's lane.
        EXPECT_EQ(d.Nodes[static_cast<std::size_t>(b.EndNode)].Lane, b.Lane);
    }
}

TEST(LineDiagramLayout, MatchesTakeTheFirstLaneStillFreeAndTheRestTheFirstUnusedLane) {
    // Previous section: X → A on lane 0, Y → A on lane 1. This section:
    // Q → R finds nothing; A → B takes lane 0 (first match); A → C finds
    // lane 0 used and takes Y → A's lane 1; A → D finds both used. Second
    // pass: Q → R gets the smallest free lane, 2; A → D then 3.
    TExportLineDiagram d(false);
    TDiagramSection& s1 = AddDiagramSection(d, 1, "", "", false);
    Branch(s1, 0, "X", "A");
    Branch(s1, 1, "Y", "A");
    TDiagramSection& s2 = AddDiagramSection(d, 2, "", "", false);
    Branch(s2, 0, "Q", "R");
    Branch(s2, 1, "A", "B");
    Branch(s2, 2, "a", "C");
    Branch(s2, 3, "A", "D");
    Layout(d);
    std::vector<int> lanes;
    for (const TDiagramBranch& b : s2.Branches) lanes.push_back(b.Lane);
    EXPECT_EQ(lanes, (std::vector<int>{2, 0, 1, 3}));
    EXPECT_EQ(s2.Branches[1].StartNode, s1.Branches[0].EndNode);
    EXPECT_EQ(s2.Branches[2].StartNode, s1.Branches[1].EndNode);
    // Lanes 2 and 3 hold nothing of the previous section: no offset.
    EXPECT_EQ(d.Nodes[static_cast<std::size_t>(s2.Branches[0].StartNode)].X, s2.XLeft);
    EXPECT_EQ(d.Nodes[static_cast<std::size_t>(s2.Branches[3].StartNode)].X, s2.XLeft);
    // Four lanes: 3 × 125 + 97 + 100.
    EXPECT_EQ(d.DiagramHeight, 572);
    // Section widths: 405 each, from 42.
    EXPECT_EQ(s1.XLeft, 42);
    EXPECT_EQ(s1.XRight, 447);
    EXPECT_EQ(s2.XLeft, 447);
    EXPECT_EQ(d.DiagramWidth, 852 + 42);
}

TEST(LineDiagramLayout, NoContinuationAfterASeparateSectionNorIntoTheFirst) {
    // The separate section (405 wide from 42) is followed by a gap of 70;
    // B → C does not continue A → B and has no neighbour to sit beside.
    TExportLineDiagram d(false);
    TDiagramSection& s1 = AddDiagramSection(d, 1, "", "", true);
    Branch(s1, 0, "A", "B");
    TDiagramSection& s2 = AddDiagramSection(d, 2, "", "", false);
    Branch(s2, 0, "B", "C");
    Layout(d);
    EXPECT_EQ(s1.XRight, 447);
    EXPECT_EQ(s2.XLeft, 517);
    EXPECT_EQ(s2.Branches[0].Lane, 0);
    EXPECT_NE(s2.Branches[0].StartNode, s1.Branches[0].EndNode);
    EXPECT_EQ(d.Nodes[static_cast<std::size_t>(s2.Branches[0].StartNode)].X, 517);
    EXPECT_EQ(d.Nodes[static_cast<std::size_t>(s1.Branches[0].StartNode)].X, 42);
    ASSERT_EQ(d.Nodes.size(), 4u);
    EXPECT_TRUE(d.Nodes[0].Separate);
    EXPECT_TRUE(d.Nodes[1].Separate);
    EXPECT_FALSE(d.Nodes[2].Separate);
    EXPECT_FALSE(d.Nodes[3].Separate);
    EXPECT_EQ(d.DiagramWidth, 517 + 405 + 42);
}

TEST(LineDiagramLayout, CouplingsWidenASectionOnlyWhenShown) {
    // Three couplings: braces = 38 × 3 + 36 = 150, width 405 + 150 = 555;
    // the branches (no texts) need 115 + 150 = 265 only.
    struct Case {
        bool tables, with_mutuals;
        int width;
        bool shown;
    } cases[] = {{true, true, 555, true}, {true, false, 405, false}, {false, true, 405, false}};
    for (const Case& k : cases) {
        TExportLineDiagram d(k.tables);
        TDiagramSection& s = AddDiagramSection(d, 1, "", "", false);
        for (int b = 0; b < 3; ++b) Branch(s, b, "N" + std::to_string(b), "M" + std::to_string(b));
        AddDiagramMutual(s, 0, 1, "");
        AddDiagramMutual(s, 0, 2, "");
        AddDiagramMutual(s, 1, 2, "");
        Layout(d, k.with_mutuals);
        EXPECT_EQ(s.XRight - s.XLeft, k.width) << k.tables << k.with_mutuals;
        EXPECT_EQ(d.ShowMutuals, k.shown);
    }
}

TEST(LineDiagramLayout, ACouplingTextSetsTheLanePitchOfTheWholeDiagram) {
    // A text of 20 characters of 10 pixels: 200 + 35 = 235 for every lane.
    TExportLineDiagram d(true);
    TDiagramSection& s1 = AddDiagramSection(d, 1, "", "", false);
    Branch(s1, 0, "A", "B");
    Branch(s1, 1, "C", "D");
    AddDiagramMutual(s1, 0, 1, std::string(20, 'x'));
    Branch(AddDiagramSection(d, 2, "", "", false), 0, "E", "F");
    TenPixelMetrics metrics;
    RecordingCanvas c(metrics);
    LayoutDiagram(d, c, 96, 100, true);
    EXPECT_EQ(d.LanePitch, 235);
    EXPECT_EQ(DiagramRowTop(d, 1), 235 + 97);
    EXPECT_EQ(d.DiagramHeight, 235 + 97 + 100);
    // Without the braces the pitch stays 125.
    LayoutDiagram(d, c, 96, 100, false);
    EXPECT_EQ(d.LanePitch, 125);
}

TEST(LineDiagramLayout, BranchTextsWidenTheirSection) {
    // Font height 14: 7 pixels a character. Without tables: the wider of
    // the two texts + 96 (60 characters: 420 + 96 = 516). With tables: Z1
    // and Z0 texts side by side + 115 (40 + 40 characters: 560 + 115).
    // The caption and subtitle: 96 + 7 × 50 + 7 × 10 = 516 as well.
    struct Case {
        bool tables;
        std::string above, z1, caption;
        int width;
    } cases[] = {{false, std::string(60, 'a'), "", "", 516},
                 {true, std::string(60, 'a'), std::string(40, 'z'), "", 675},
                 {false, "", "", std::string(50, 'c'), 516}};
    for (const Case& k : cases) {
        TExportLineDiagram d(k.tables);
        TDiagramSection& s = AddDiagramSection(d, 1, k.caption, k.caption.empty() ? "" : std::string(10, 's'), false);
        AddDiagramBranch(s, 0, "A", "B", k.above, "below", k.z1, k.z1, "", "");
        Layout(d);
        EXPECT_EQ(s.XRight - s.XLeft, k.width) << k.tables;
    }
}

TEST(LineDiagramLayout, TablesAreMeasuredFromTheirTexts) {
    // Bold height 12: 6 pixels a character, "0g" 12 high, pad 5, so a text
    // of n characters needs 6n + 12. Title row max(12 + 6, 22) = 22, header
    // max(24 + 8, 38) = 38, data max(24 + 6, 34) = 34, subtitle
    // max(12 + 4, 18) = 18.
    TExportLineDiagram d(true);
    TDiagramSection& s = AddDiagramSection(d, 1, "", "", false);
    Branch(s, 0, "A", "B");
    // Header 2 cell 3 of two lines: only the longer (15 characters, 102)
    // widens column 3. Header 1 cell 1: 20 characters, 132. Header 2 cell 0
    // spans columns 0 and 1 and is measured after them: 40 characters need
    // 252, of which column 1 holds 132: column 0 becomes 120.
    s.Header2[3] = "abc\n" + std::string(15, 'w');
    s.Header2[0] = std::string(40, 'h');
    s.Header1[1] = std::string(20, 'k');
    TDiagramParameterRow row;
    row.Cells[7] = std::string(14, '9');  // 96 > 72
    s.Rows2.push_back(row);
    Layout(d);
    EXPECT_EQ(s.ColumnWidths, (std::array<std::int32_t, 8>{120, 132, 73, 102, 73, 55, 86, 96}));
    EXPECT_EQ(s.TableWidth, 737);
    EXPECT_EQ(s.TitleRowHeight, 22);
    EXPECT_EQ(s.HeaderRowHeight, 38);
    EXPECT_EQ(s.DataRowHeight, 34);
    // Table 2 only: 12 + header + title + one row, no subtitle, no note.
    EXPECT_EQ(s.TableHeight, 12 + 38 + 22 + 34);
    // The section holds the tables with 12 on each side: 737 + 24.
    EXPECT_EQ(s.XRight - s.XLeft, 761);
    // The tables' top: 8 under the line band (97 + 100).
    EXPECT_EQ(s.TableTop, 205);
    EXPECT_EQ(d.DiagramHeight, 205 + 106 + 15);

    // Table 1 with two rows and a one-line note (regular height 11: 6
    // pixels a character, a line 11 high): note 11 + 9 = 20; table 1 is
    // 20 + 2 × 34 + 38 + 22 + 18 = 166, then table 2 adds its 106.
    s.Rows1 = {row, row};
    s.Table1Footnote = "note text";
    RecordingCanvas c;
    LayoutDiagram(d, c, 96, 100, true);
    EXPECT_EQ(s.SubtitleRowHeight, 18);
    EXPECT_EQ(s.FootnoteHeight, 20);
    EXPECT_EQ(s.TableHeight, 166 + 106);
    // The measuring leaves the canvas at regular height 14.
    EXPECT_EQ(c.font.Height, -14);
    EXPECT_FALSE(c.font.Bold);
    EXPECT_EQ(c.font.Name, "Segoe UI");
}

TEST(LineDiagramLayout, TablesAreNotMeasuredWithoutRowsOrWithoutTheTablesFlag) {
    for (bool tables : {false, true}) {
        TExportLineDiagram d(tables);
        TDiagramSection& s = AddDiagramSection(d, 1, "", "", false);
        s.TableWidth = 99;
        s.TableHeight = 99;
        if (!tables) s.Rows1.resize(1);
        Layout(d);
        EXPECT_EQ(s.TableWidth, 0);
        EXPECT_EQ(s.TableHeight, 0);
        EXPECT_EQ(s.TableTop, 0);
        EXPECT_EQ(d.DiagramHeight, 197);
    }
}

TTaskDiagramCell Cell(int row, int upper, int lower, bool cable = false) {
    TTaskDiagramCell c;
    c.Row = row;
    c.IsCable = cable;
    c.UpperTracks.resize(static_cast<std::size_t>(upper));
    c.LowerTracks.resize(static_cast<std::size_t>(lower));
    return c;
}

TEST(LineDiagramLayout, TaskViewColumnsAndRows) {
    // Regular height 12: 6 pixels a character, tw(s) = 6n + 22. " · " is
    // 40 < 300, so empty captions give 300-wide columns: 8..308, 308..608,
    // then a gap of 36 before id 5: 644..944; width 944 + 8.
    TExportLineDiagram d(false);
    d.TaskView = true;
    AddDiagramSection(d, 1, "", "", false).TaskCells = {Cell(3, 1, 2)};
    AddDiagramSection(d, 2, "", "", false).TaskCells = {Cell(5, 0, 1, true)};
    TDiagramSection& s5 = AddDiagramSection(d, 5, "", "", false);
    // A title of 60 characters widens its column to 382; a lower track's
    // caption of 40 to 240 + 22 + 112 = 374.
    TTaskDiagramCell wide = Cell(3, 0, 1);
    wide.Title = std::string(60, 't');
    wide.LowerTracks[0].Caption = std::string(40, 'c');
    s5.TaskCells = {wide};
    Layout(d);
    EXPECT_EQ(d.Sections[0]->XLeft, 8);
    EXPECT_EQ(d.Sections[1]->XLeft, 308);
    EXPECT_EQ(d.Sections[1]->XRight, 608);
    EXPECT_EQ(s5.XLeft, 644);
    EXPECT_EQ(s5.XRight, 644 + 382);
    EXPECT_EQ(d.DiagramWidth, 644 + 382 + 8);
    // Rows 3, 4 (no cell) and 5. Row 3: one upper, two lower tracks: middle
    // 45 + max(54, 34 + 42) = 121, bottom 121 + 34 + 46 = 201. Row 4: the
    // minimum heights 54 and 46: 201, 255, 301. Row 5, a cable: 301, 355,
    // max(355 + 46, 355 + 87) = 442. Height 442 + 8.
    EXPECT_EQ(d.FirstTaskRow, 3);
    ASSERT_EQ(d.TaskRows.size(), 3u);
    EXPECT_EQ(d.TaskRows[0], (TTaskDiagramRow{45, 121, 201, 1, 2, false}));
    EXPECT_EQ(d.TaskRows[1], (TTaskDiagramRow{201, 255, 301, 0, 0, false}));
    EXPECT_EQ(d.TaskRows[2], (TTaskDiagramRow{301, 355, 442, 0, 1, true}));
    EXPECT_EQ(d.DiagramHeight, 450);
    EXPECT_TRUE(d.Nodes.empty());
}

TEST(LineDiagramLayout, PassportViewHeightFollowsTheRowWindow) {
    // 16 half-columns of 53 from 12; each section 24 + 36 per row shown,
    // at least 48.
    struct Case {
        int rows, first, limit, height;
    } cases[] = {{10, 0, -1, 24 + 360}, {10, 8, 5, 96}, {10, 12, -1, 48}, {10, 2, 0, 48}, {1, 0, -1, 60}};
    for (const Case& k : cases) {
        TExportLineDiagram d(false);
        d.PassportView = true;
        d.TaskView = true;  // the passport view takes precedence
        d.PassportFirstRow = k.first;
        d.PassportRowLimit = k.limit;
        AddDiagramSection(d, 1, "", "", false).Passport.RowCount = k.rows;
        AddDiagramSection(d, 2, "", "", false);
        Layout(d);
        EXPECT_EQ(d.DiagramHeight, k.height) << k.rows << " " << k.first << " " << k.limit;
        EXPECT_EQ(d.Sections[0]->XLeft, 12);
        EXPECT_EQ(d.Sections[0]->XRight, 12 + 848);
        EXPECT_EQ(d.Sections[1]->XLeft, 878);
        EXPECT_EQ(d.DiagramWidth, 878 + 848 + 18);
        EXPECT_EQ(DiagramLeftMargin(d), 12);
    }
}

TEST(LineDiagramLayout, SectionAtScrollPosition) {
    // Line view: sections at 42, 447 and 852 (405 wide), margin 42.
    TExportLineDiagram d(false);
    EXPECT_EQ(DiagramSectionAt(d, 0), -1);
    for (int id = 1; id <= 3; ++id) AddDiagramSection(d, id, "", "", false);
    Layout(d);
    struct Case {
        int scroll, index;
    } cases[] = {{-100, 0}, {0, 0}, {404, 0}, {405, 1}, {809, 1}, {810, 2}, {5000, 2}};
    for (const Case& k : cases) EXPECT_EQ(DiagramSectionAt(d, k.scroll), k.index) << k.scroll;
}

TEST(LineDiagramModel, TaskCellsAreFoundByRow) {
    TDiagramSection s;
    s.TaskCells = {Cell(2, 0, 1), Cell(4, 1, 0), Cell(7, 0, 0, true)};
    TTaskDiagramCell c;
    for (int row : {2, 4, 7}) {
        ASSERT_TRUE(FindTaskCell(s, row, c));
        EXPECT_EQ(c.Row, row);
    }
    c.Title = "stale";
    for (int row : {1, 3, 5, 8}) {
        EXPECT_FALSE(FindTaskCell(s, row, c));
        EXPECT_EQ(c, TTaskDiagramCell{});
    }
}

TEST(LineDiagramModel, BranchNamesAndTheTextAboveAreTrimmed) {
    TDiagramSection s;
    AddDiagramBranch(s, 4, " \tA\n", "B  ", "  tower ", " below ", " z1 ", "z0", "b1", "b0");
    const TDiagramBranch& b = s.Branches[0];
    EXPECT_EQ(b.StartName, "A");
    EXPECT_EQ(b.EndName, "B");
    EXPECT_EQ(b.TextAbove, "tower");
    EXPECT_EQ(b.TextBelow, " below ");
    EXPECT_EQ(b.Z1Text, " z1 ");
    EXPECT_EQ(BranchLane(s, 4), 0);
    EXPECT_EQ(BranchLane(s, 5), -1);
}

TEST(LineDiagramModel, ClearKeepsTheViewFlags) {
    TExportLineDiagram d(false);
    d.TaskView = true;
    AddDiagramSection(d, 1, "", "", false).TaskCells = {Cell(2, 0, 1)};
    Layout(d);
    ClearDiagram(d);
    EXPECT_TRUE(d.Sections.empty());
    EXPECT_TRUE(d.TaskRows.empty());
    EXPECT_EQ(d.DiagramWidth, 0);
    EXPECT_EQ(d.DiagramHeight, 0);
    EXPECT_TRUE(d.TaskView);
    EXPECT_EQ(d.PassportRowLimit, -1);
}

TEST(LineDiagramModel, CloneCopiesOneSectionInPrintColours) {
    TExportLineDiagram d(false);
    d.TaskView = true;
    d.PassportFirstRow = 3;
    d.PassportRowLimit = 4;
    AddDiagramSection(d, 1, "first", "", false);
    TDiagramSection& s = AddDiagramSection(d, 7, "Span", "2.000 km", true);
    Branch(s, 0, "A", "B");
    AddDiagramMutual(s, 0, 1, "m");
    s.Table1Title = "t1";
    s.Table1Subtitle = "st";
    s.Table1Footnote = "fn";
    s.Table2Title = "t2";
    s.Header1[2] = "h1";
    s.Header2[3] = "h2";
    s.Rows1.resize(2);
    s.Rows2.resize(1);
    s.BandNote = "3 × ABC";
    s.TaskCells = {Cell(2, 1, 1)};
    AddPassportTitle(s.Passport, "Passport");
    auto copy = CloneDiagramSection(d, 1);
    ASSERT_EQ(copy->Sections.size(), 1u);
    EXPECT_TRUE(copy->PrintColors);
    // The tables flag is the source's, so a task view stays one.
    EXPECT_FALSE(copy->ShowTables);
    EXPECT_TRUE(copy->TaskView);
    EXPECT_FALSE(copy->PassportView);
    EXPECT_EQ(copy->PassportFirstRow, 3);
    EXPECT_EQ(copy->PassportRowLimit, 4);
    const TDiagramSection& c = *copy->Sections[0];
    EXPECT_EQ(c.Id, 7);
    EXPECT_EQ(c.Caption, "Span");
    EXPECT_EQ(c.Subtitle, "2.000 km");
    EXPECT_TRUE(c.Separate);
    EXPECT_EQ(c.Branches, s.Branches);
    EXPECT_EQ(c.Mutuals, s.Mutuals);
    EXPECT_EQ(c.Table1Title, "t1");
    EXPECT_EQ(c.Table1Subtitle, "st");
    EXPECT_EQ(c.Table1Footnote, "fn");
    EXPECT_EQ(c.Table2Title, "t2");
    EXPECT_EQ(c.Header1, s.Header1);
    EXPECT_EQ(c.Header2, s.Header2);
    EXPECT_EQ(c.Rows1.size(), 2u);
    EXPECT_EQ(c.Rows2.size(), 1u);
    EXPECT_EQ(c.BandNote, "3 × ABC");
    EXPECT_EQ(c.TaskCells, s.TaskCells);
    EXPECT_EQ(c.Passport.Cells, s.Passport.Cells);
    EXPECT_EQ(c.Passport.RowCount, s.Passport.RowCount);
    EXPECT_EQ(test::ErrorOf<base::ERangeError>([&] { CloneDiagramSection(d, 2); }),
              "CloneDiagramSection: no section 2 (the diagram has 2)");
}

}  // namespace
