// The input diagram of a line task, with English texts: "X start:",
// "Y start:", "X end:", "PoT start:=", "Step:". Each expected text is put
// together by hand from the rules beside the test.

#include "export/input_diagram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/languages.h"
#include "app/paths.h"
#include "drawing/recording_canvas.h"
#include "export/passport_fixtures.h"

using namespace korv;
using namespace korv::exportx;
using namespace korv::model;

namespace {

class InputDiagram : public ::testing::Test {
protected:
    void SetUp() override { app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini"); }
};

struct_CN Conductor(int id, bool yes, int mode, const std::string& bus1, const std::string& bus2,
                    const std::string& wire, int bundle, double spacing, const std::string& insulator, int count) {
    struct_CN c;
    c.idCurrent = id;
    c.Yes = yes;
    c.mode = mode;
    c.Bus1 = bus1;
    c.Bus2 = bus2;
    c.Wire.Title = wire;
    c.Nbaundle = bundle;
    c.Lbaundle = spacing;
    c.Insulator.Title = insulator;
    c.CountInsulators = count;
    return c;
}

struct_varLC OverheadRow(int id, int row_number, double x1, double x2, double y1, double y2, int step) {
    struct_varLC r;
    r.idCurrent = id;
    r.Row = row_number;
    r.typeLC = 0;
    r.General.Rg = 100;
    r.General.Dg = 935;
    r.General.PoTXbegin = x1;
    r.General.PoTXend = x2;
    r.General.PoTYbegin = y1;
    r.General.PoTYend = y2;
    r.General.Step = step;
    r.Line.General.Tower = " P110-2 ";
    return r;
}

struct_varLC CableRow(int id, int row_number, double x1, double x2) {
    struct_varLC r;
    r.idCurrent = id;
    r.Row = row_number;
    r.typeLC = 1;
    r.General.Rg = 50.126;
    r.General.Dg = 0.26;
    r.General.PoTXbegin = x1;
    r.General.PoTXend = x2;
    r.General.PoTYbegin = -1500;
    r.General.PoTYend = -1500;
    r.Cable.Name = " KL-1 ";
    r.Cable.Nel = 3;
    r.Cable.Bus1 = " K1";
    r.Cable.Bus2 = "K2 ";
    r.Cable.Cable.Title = "APvPu2g 1x630 ";
    r.Cable.Cable.Core_Count = 0;
    r.Cable.General.Mode = 3;
    r.Cable.General.T = 65;
    return r;
}

struct_varSegment_LC Segment(int id, int col, int type, const std::string& name, double km,
                             std::vector<struct_varLC> rows) {
    struct_varSegment_LC s;
    s.idCurrent = id;
    s.General.TypeSegment = type;
    s.General.Col = col;
    s.General.name = name;
    s.General.length = km;
    s.General.t = 20;
    s.Lines = std::move(rows);
    return s;
}

// A mixed sheet: an overhead segment at column 2 (rows 2, 3 and 5), cable
// segments at columns 3 (three rows, Q × ABC) and 5 (one row), nothing at 4.
struct_Task MixedTask() {
    struct_varLC plain = OverheadRow(0, 2, 0, 0, 0, 0, 0);
    plain.Line.Circuits = {Conductor(0, true, 0, " A1", "B1 ", " AC 240/32 ", 1, 0, " PS70 ", 8),
                           Conductor(1, false, 0, "A2", "B2", "AC 240/32", 3, 400, "", 9),
                           Conductor(-1, true, 0, "A3", "B3", "AC 95", 1, 0, "PS70", 8)};
    plain.Line.Neutrales = {Conductor(0, true, 3, "A4", "B4", "C 70", 1, 0, "", 0),
                            Conductor(1, true, 4, "A5", "B5", "C 50", 1, 0, "", 0),
                            Conductor(2, true, 1, "", "", "TK-9", 1, 0, "", 0)};
    struct_varLC moving = OverheadRow(1, 3, 10, 20, 0, 5, 4);
    moving.Line.Circuits = {Conductor(0, true, 0, "C1", "D1", "AC 120/19", 3, 400, "PS70", 7)};
    struct_varLC unused = OverheadRow(-1, 4, 0, 0, 0, 0, 0);
    unused.Line.Circuits = moving.Line.Circuits;
    struct_varLC high = OverheadRow(2, 5, 0, 0, 1.25, 1.25, 0);
    struct_varSegment_LC s3 = Segment(1, 3, 1, "Cable", 0.8,
                                      {CableRow(0, 2, 250, 250), CableRow(1, 3, 0, 100), CableRow(2, 4, 500, 500)});
    s3.General.QxABC = 1;
    struct_Task t;
    t.General.Tab_El = kTabOverheadCable;
    t.Line_Cable_Models.resize(1);
    t.Line_Cable_Models[0].Segments = {Segment(0, 2, 0, "OHL", 12.5, {plain, moving, unused, high}), s3,
                                       Segment(2, 5, 1, "Cable 2", 0.3, {CableRow(0, 2, 250, 250)})};
    return t;
}

TEST_F(InputDiagram, SectionsFollowTheSegments) {
    TExportLineDiagram d(false);
    FillInputDiagram(d, MixedTask(), {});
    ASSERT_EQ(d.Sections.size(), 3u);
    const std::vector<int> ids = {d.Sections[0]->Id, d.Sections[1]->Id, d.Sections[2]->Id};
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(d.Sections[0]->Caption, "OHL");
    EXPECT_EQ(d.Sections[0]->Subtitle, "12.500 km");
    EXPECT_FALSE(d.Sections[0]->Separate);
    // Band notes: none for an overhead segment, rows × ABC with Q × ABC,
    // else ABC.
    EXPECT_EQ(d.Sections[0]->BandNote, "");
    EXPECT_EQ(d.Sections[1]->BandNote, "3 × ABC");
    EXPECT_EQ(d.Sections[2]->BandNote, "ABC");
    // Every section carries its passport page.
    for (const auto& s : d.Sections) EXPECT_GT(s->Passport.RowCount, 0);
    // In the task view the third column stands apart: segment 4 is missing.
    d.TaskView = true;
    drawing::RecordingCanvas c;
    LayoutDiagram(d, c, 96, 100, false);
    EXPECT_EQ(d.Sections[1]->XLeft, d.Sections[0]->XRight);
    EXPECT_EQ(d.Sections[2]->XLeft, d.Sections[1]->XRight + 36);
}

TEST_F(InputDiagram, TaskCellsOfOverheadRows) {
    TExportLineDiagram d(false);
    FillInputDiagram(d, MixedTask(), {});
    const TDiagramSection& s = *d.Sections[0];
    // Rows 2, 3 and 5; row 4 is not used.
    ASSERT_EQ(s.TaskCells.size(), 3u);
    const TTaskDiagramCell& plain = s.TaskCells[0];
    EXPECT_EQ(plain.Row, 2);
    EXPECT_FALSE(plain.IsCable);
    // At X 0 with nothing changing along the segment: the tower alone.
    EXPECT_EQ(plain.Title, "P110-2");
    EXPECT_EQ(plain.Footer, "Rg 100 · Dg 935 · T 20 °C");
    // Circuits whose Yes is set (also the one with a negative id), shield
    // wires of modes below 4.
    ASSERT_EQ(plain.LowerTracks.size(), 2u);
    EXPECT_EQ(plain.LowerTracks[0], (TTaskDiagramTrack{"A1", "B1", "AC 240/32", "PS70 × 8", 0}));
    EXPECT_EQ(plain.LowerTracks[1], (TTaskDiagramTrack{"A3", "B3", "AC 95", "PS70 × 8", 0}));
    ASSERT_EQ(plain.UpperTracks.size(), 2u);
    EXPECT_EQ(plain.UpperTracks[0], (TTaskDiagramTrack{"A4", "B4", "C 70", "", 3}));
    EXPECT_EQ(plain.UpperTracks[1], (TTaskDiagramTrack{"", "", "TK-9", "", 1}));
    // X 10 to 20, Y 0 to 5, 4 steps: every part of the position text, the
    // step appended without a blank.
    EXPECT_EQ(s.TaskCells[1].Title, "P110-2 X start: 10 Y start: 0 X end: 20 · Y₂=5Step:4");
    // A bundle of 3 at 400 mm.
    EXPECT_EQ(s.TaskCells[1].LowerTracks[0].Caption, "AC 120/19 · 3×400");
    EXPECT_EQ(s.TaskCells[1].LowerTracks[0].Note, "PS70 × 7");
    // Y 1.25 along the whole segment: only the start height.
    EXPECT_EQ(s.TaskCells[2].Row, 5);
    EXPECT_EQ(s.TaskCells[2].Title, "P110-2 Y start: 1.25");
}

TEST_F(InputDiagram, TaskCellsOfCableRows) {
    TExportLineDiagram d(false);
    FillInputDiagram(d, MixedTask(), {});
    const TDiagramSection& s = *d.Sections[1];
    ASSERT_EQ(s.TaskCells.size(), 3u);
    const TTaskDiagramCell& c = s.TaskCells[0];
    EXPECT_TRUE(c.IsCable);
    EXPECT_EQ(c.Title, "APvPu2g 1x630");
    // Equal start and end X: "PoT start:=" with the start; the height
    // -1500 stays the same along the segment but is not 0.
    EXPECT_EQ(c.Title2, "KL-1 № 3 · PoT start:= 250 Y start: -1500");
    EXPECT_EQ(c.CableType, 0);
    EXPECT_EQ(c.Bonding, 3);
    ASSERT_EQ(c.LowerTracks.size(), 1u);
    EXPECT_EQ(c.LowerTracks[0], (TTaskDiagramTrack{"K1", "K2", "", "", 0}));
    EXPECT_TRUE(c.UpperTracks.empty());
    // The cable's own temperature; Rg 50.126 and Dg 0.26 with "0.##".
    EXPECT_EQ(c.Footer, "Rg 50.13 · Dg 0.26 · T 65 °C");
    // Moving from 0 to 100: "X start:" and "X end:" with the step.
    EXPECT_EQ(s.TaskCells[1].Title2, "KL-1 № 3 · X start: 0 Y start: -1500 X end: 100Step:0");
}

TEST_F(InputDiagram, BranchesOfTheLineView) {
    TExportLineDiagram d(false);
    FillInputDiagram(d, MixedTask(), {});
    const TDiagramSection& s = *d.Sections[0];
    // Row 2: circuits with an id (the cleared one too), the shield wire
    // used as a phase; row 3: its circuit; row 5 has none. Ids count up.
    ASSERT_EQ(s.Branches.size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(s.Branches[static_cast<std::size_t>(k)].Id, k);
    EXPECT_EQ(s.Branches[0].StartName, "A1");
    EXPECT_EQ(s.Branches[0].EndName, "B1");
    // Tower, wire and insulator two blanks apart (as entered), trimmed.
    EXPECT_EQ(s.Branches[0].TextAbove, "P110-2    AC 240/32    PS70");
    EXPECT_EQ(s.Branches[1].TextAbove, "P110-2   AC 240/32");
    EXPECT_EQ(s.Branches[2].StartName, "A4");
    EXPECT_EQ(s.Branches[2].TextAbove, "C 70");
    // The earth text: "#.##" and "#.#" patterns, the X start, the segment's
    // temperature.
    EXPECT_EQ(s.Branches[0].TextBelow, "Rg=100 Dg=935 X start:=0 T°=20");
    EXPECT_EQ(s.Branches[3].TextBelow, "Rg=100 Dg=935 X start:=10 X end:=20 T°=20");
    EXPECT_TRUE(s.Branches[0].Z1Text.empty() && s.Branches[0].B1Text.empty());
    // A cable row: one branch, the cable's name above, its temperature and
    // the non-zero Y start below.
    const TDiagramSection& cable = *d.Sections[1];
    ASSERT_EQ(cable.Branches.size(), 3u);
    EXPECT_EQ(cable.Branches[0].StartName, "K1");
    EXPECT_EQ(cable.Branches[0].TextAbove, "APvPu2g 1x630");
    EXPECT_EQ(cable.Branches[0].TextBelow, "Rg=50.13 Dg=0.3 X start:=250 Y start:=-1500 T°=65");
}

TEST_F(InputDiagram, ConductorTracks) {
    struct Case {
        struct_CN c;
        TTaskDiagramTrack track;
    } cases[] = {
        {Conductor(0, true, 0, " X ", "", "AC 240/32", 1, 500, "PS70", 0), {"X", "", "AC 240/32", "PS70", 0}},
        {Conductor(0, true, 2, "", "Y", " C 70 ", 2, 12.5, " ", 4), {"", "Y", "C 70 · 2×12.5", "", 2}},
        {Conductor(0, true, 0, "", "", "", 0, 0, "U70", -1), {"", "", "", "U70", 0}},
    };
    for (const Case& k : cases) {
        std::vector<TTaskDiagramTrack> tracks = {TTaskDiagramTrack{"first", "", "", "", 0}};
        AppendConductorTrack(k.c, tracks);
        ASSERT_EQ(tracks.size(), 2u);
        EXPECT_EQ(tracks[1], k.track);
    }
}

}  // namespace
