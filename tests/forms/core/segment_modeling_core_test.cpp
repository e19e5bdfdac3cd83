// The segment-modelling window without widgets: loading a cable segment of
// the task into the grid, editing its cells, the two arrangements, dragging
// in the cross-section, change tracking, saving, Cancel and the close
// question. Expected values are worked out by hand from the task's numbers
// (phase positions are the offset plus the stored relative value, mm).

#include <gtest/gtest.h>

#include <cmath>

#include "settings/languages.h"
#include "settings/paths.h"
#include "base/numbers.h"
#include "drawing/bitmap.h"
#include "drawing/recording_canvas.h"
#include "drawing/segment_fixtures.h"
#include "forms/core/segment_modeling_core.h"
#include "model/current_sheet.h"
#include "support/test_support.h"

namespace korv::forms {
namespace {

// English built-in texts for the whole program.
class SegmentModelingEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app::SetInterfaceLanguage(dir_.path(), "English.ini"); }

private:
    test::TempDir dir_;
};
// Registration has to happen before RUN_ALL_TESTS, which the initialiser of this namespace-scope
// constant ensures. GoogleTest owns and deletes the object.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new SegmentModelingEnvironment);

// Replaces the window: repaint and close requests are only counted, while capture and hand keep
// the last value asked for. CloseForm destroys nothing, so a test can go on reading the form after
// Save or Cancel.
struct RecordingView : SegmentModelingView {
    int grid_repaints = 0, chart1_repaints = 0, chart2_repaints = 0, closes = 0;
    bool capture = false, hand = false;
    void RepaintGrid() override { ++grid_repaints; }
    void RepaintChart1() override { ++chart1_repaints; }
    void RepaintChart2() override { ++chart2_repaints; }
    void SetChart1Capture(bool on) override { capture = on; }
    void SetChart1HandCursor(bool on) override { hand = on; }
    void CloseForm() override { ++closes; }
};

// A task whose current sheet is a cable sheet holding the segment (column
// 1); saved.
model::struct_Task TaskWith(const model::struct_varSegment_LC& segment) {
    model::struct_Task task;
    task.General.Tab_El = model::kTabCable;
    // Starts as saved, so a test can tell whether the form itself has touched the task.
    task.General.TaskSaved = true;
    model::struct_sheetLC sheet;
    sheet.title = "Cables";
    sheet.Segments.push_back(segment);
    task.Cable_Models.push_back(sheet);
    return task;
}

model::struct_varSegment_LC Lines(std::vector<model::struct_varLC> lines) {
    model::struct_varSegment_LC s;
    s.idCurrent = 0;
    s.General.TypeSegment = 1;
    s.General.Col = 1;
    s.General.name = "Trench";
    s.General.length = 1;
    s.Lines = std::move(lines);
    return s;
}

// A window on the task, shown.
struct Fixture {
    // Initialising task puts the segment in place before form is built on it. SegmentNumber has to
    // be set ahead of FormShow, which loads by it; 5 leads to an empty window, because the sheet
    // holds one segment.
    explicit Fixture(model::struct_varSegment_LC segment, int number = 1) : task(TaskWith(segment)) {
        form.SegmentNumber = number;
        form.FormShow();
    }
    model::struct_Task task;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    RecordingView view;
    // Must stay last: members are built in this order, so task, dialogs, launcher and view exist
    // before the form receives them, and the form is destroyed ahead of them.
    SegmentModelingCore form{task, dialogs, launcher, view};

    // Reads the task's own copy, which stays as loaded while edits gather in form.Model().
    const model::struct_varSegment_LC& Stored() const { return task.Cable_Models[0].Segments[0]; }
    // What the caller stores after the form closed: the handed-back
    // segment, else the task's own.
    const model::struct_varSegment_LC& Kept() const { return form.saved() ? form.result() : Stored(); }
    // The user types into a cell; the text is not committed yet.
    void Type(int col, int row, const std::string& text) {
        // SetCurrent moves the grid first, which commits an edit still open in another cell. A
        // failing ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(form.grid().SetCurrent(col, row));
        ASSERT_TRUE(form.grid().BeginEdit());
        form.EditorTextChanged(text);
    }
    // Commits the typed text. True means that the form used up the key, which it does for invalid
    // text as well.
    void Enter() { EXPECT_TRUE(form.Grid_POTKeyPress(U'\r')); }
};

TEST(ParseCellNumber, Table) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1,5", true, 1.5},   {"1.5", true, 1.5},    {"", true, 0},        {"   ", true, 0},
        {" -2,25 ", true, -2.25}, {"+3", true, 3},   {"-0", true, 0},      {"1e3", false, 0},
        {"1.2.3", false, 0},  {"1,2.3", false, 0},   {"abc", false, 0},    {"12 5", false, 0},
        {"−5", false, 0},  // a minus sign, not a hyphen
        {"+", false, 0},      {".", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CellNumber n = ParseCellNumber(c.text);
        EXPECT_EQ(n.ok, c.ok);
        if (c.ok) {
            // Checked only for accepted texts. "-0" passes against 0 because negative zero
            // compares equal to zero.
            EXPECT_EQ(n.value, c.value);
        }
    }
    // The key filter is stricter than the parser in one point: a typed space is refused, while
    // ParseCellNumber ignores spaces around a number that arrive as text. Backspace has to pass as
    // well, although it is no part of a number.
    for (char32_t ch : {U'0', U'9', U'+', U'-', U',', U'.', U'\b'}) EXPECT_TRUE(IsCellNumberChar(ch));
    for (char32_t ch : {U'a', U'e', U' ', U'/', U'ж'}) EXPECT_FALSE(IsCellNumberChar(ch));
}

TEST(SegmentModelingCore, LoadingFillsTheGrid) {
    Fixture f(test::CableTrenchSegment());
    SegmentModelingCore& form = f.form;
    EXPECT_EQ(form.form().Caption(), "Cable section modeling");
    // The header row plus three lines, so line n of the segment stands in grid row n + 1 when
    // lines are counted from 0.
    EXPECT_EQ(form.GridRowCount(), 4);
    const std::vector<std::string> headers = {"Line", "PoTx", "PoTy", "Ax", "Ay", "Bx", "By", "Cx", "Cy"};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(form.Cell(c, 0), headers[c]);
    // Line 2: offset (1200, -1500), phases (0, 87), (-50, 0), (50, 0).
    const std::vector<std::string> row2 = {"Line 2", "1200.00", "-1500.00", "1200.00", "-1413.00",
                                           "1150.00", "-1500.00", "1250.00", "-1500.00"};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(form.Cell(c, 2), row2[c]) << c;
    // Line 3: phase A at -900 + 0, -1000 + 15.6.
    EXPECT_EQ(form.Cell(4, 3), "-984.40");
    EXPECT_TRUE(form.grid().options.editing);
    EXPECT_EQ(form.grid().current(), (ui::GridCoord{1, 1}));
    EXPECT_EQ(form.SelectedRow(), 0);
    EXPECT_EQ(form.SelectedPhase(), 0);
    EXPECT_FALSE(form.Modified());
    EXPECT_TRUE(form.Tracking());
    EXPECT_FALSE(form.aSave().enabled());
    EXPECT_FALSE(form.Updating());
    // A three-core cable among the lines: no arrangement.
    EXPECT_FALSE(form.form().Get("QxABC").enabled);
    EXPECT_EQ(form.form().Get("QxABC").ItemIndex(), 0);
    EXPECT_EQ(form.form().Get("GridCheck").CheckState(), 1);
    EXPECT_EQ(form.form().Get("SnapCheck").CheckState(), 0);
    EXPECT_EQ(form.form().Get("DimensionsCheck").CheckState(), 1);
    EXPECT_EQ(form.form().Get("DimensionsCheck").Caption(), "Distance AB / BC / AC");
    EXPECT_EQ(form.form().Get("DragInfo").Caption(), "Line 1 · A   X = 0.00   Y = -1500.00 mm");
    // Nothing has been painted yet, so the fit to the chart's size is still due.
    EXPECT_TRUE(form.charts().FitPending);
    EXPECT_EQ(form.Model(), f.Stored());
}

TEST(SegmentModelingCore, SegmentWithoutRows) {
    struct Case {
        const char* name;
        int number;  // 1: an empty segment; 5: none in the sheet
    } cases[] = {{"segment without rows", 1}, {"missing segment", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With number 1 the segment exists but has no lines; with 5 nothing is found. Both must
        // give the same blank row and switch editing off.
        Fixture f(Lines({}), c.number);
        SegmentModelingCore& form = f.form;
        EXPECT_EQ(form.GridRowCount(), 2);  // one empty data row
        for (int col = 0; col < 9; ++col) EXPECT_EQ(form.Cell(col, 1), "");
        EXPECT_FALSE(form.grid().options.editing);
        EXPECT_FALSE(form.grid().BeginEdit());
        EXPECT_FALSE(form.form().Get("QxABC").enabled);
        EXPECT_EQ(form.SelectedRow(), -1);
        EXPECT_TRUE(form.Model().Lines.empty());
        // Without a selection the information line shows the drag hint.
        EXPECT_EQ(form.form().Get("DragInfo").Caption(), form.form().Get("Chart1").HintText());
        EXPECT_NE(form.form().Get("Chart1").HintText().find("Shift"), std::string::npos);
        // Typing is ignored, and there is nothing to save.
        form.Grid_POTSetEditText(1, 1, "5");
        // Row 0 is the header and cannot be edited, so EditRow() 0 stands for no pending edit.
        EXPECT_EQ(form.EditRow(), 0);
        // The group is disabled here, and the handler has to ignore the call by itself, because
        // the test does not go through the widget.
        form.QxABCClick(0);
        EXPECT_FALSE(form.HasChanges());
        EXPECT_TRUE(form.FormCloseQuery());
        EXPECT_TRUE(f.dialogs.calls().empty());
    }
}

TEST(SegmentModelingCore, TypedNumbersAreStored) {
    // PoTx of line 1 (0 mm).
    struct Case {
        const char* typed;
        double stored;
        const char* shown;
        bool changed;
    } cases[] = {
        // An emptied cell differs from "0.00": it is taken as a change to 0.
        {"1,5", 1.5, "1.50", true}, {"1.5", 1.5, "1.50", true},  {"", 0, "0.00", true},
        {" -2,25", -2.25, "-2.25", true}, {"1e3", 0, "0.00", false}, {"1.2.3", 0, "0.00", false},
    };
    // Accepted text is stored and shown again with two decimals. Refused text such as "1e3" is
    // thrown away by Enter: the model keeps 0, the cell returns to "0.00" and no change is
    // recorded.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        model::struct_varSegment_LC s = test::CableTrenchSegment();
        Fixture f(s);
        f.Type(1, 1, c.typed);
        EXPECT_EQ(f.form.Cell(1, 1), c.typed);  // what is typed shows until committed
        f.Enter();
        EXPECT_EQ(f.form.Model().Lines[0].General.PoTXbegin, c.stored);
        EXPECT_EQ(f.form.Cell(1, 1), c.shown);
        EXPECT_EQ(f.form.Modified(), c.changed);
        EXPECT_EQ(f.form.EditRow(), 0);
        EXPECT_FALSE(f.form.grid().editor().active);
        EXPECT_EQ(f.Stored().Lines[0].General.PoTXbegin, 0);  // the task waits for Save
    }
    // An emptied cell stores 0.
    Fixture f(test::CableTrenchSegment());
    f.Type(2, 1, "");
    f.Enter();
    EXPECT_EQ(f.form.Model().Lines[0].General.PoTYbegin, 0);
    EXPECT_EQ(f.form.Cell(2, 1), "0.00");
    EXPECT_TRUE(f.form.Modified());
}

TEST(SegmentModelingCore, EscapeRestoresTheStoredValue) {
    Fixture f(test::CableTrenchSegment());
    // Column 5 is Bx, and 999 is never committed. Escape brings back the absolute value worked out
    // from the model: 1200 - 50 = 1150.
    f.Type(5, 2, "999");
    // Pending text already counts as a change, before the model has been touched.
    EXPECT_TRUE(f.form.aSave().enabled());
    EXPECT_TRUE(f.form.Grid_POTKeyDown(ui::GridKey::Escape, {}));
    EXPECT_EQ(f.form.Cell(5, 2), "1150.00");
    EXPECT_FALSE(f.form.grid().editor().active);
    EXPECT_EQ(f.form.EditRow(), 0);
    EXPECT_EQ(f.form.Model(), f.Stored());
    EXPECT_FALSE(f.form.aSave().enabled());
    // Without an open editor Escape is the grid's.
    EXPECT_FALSE(f.form.Grid_POTKeyDown(ui::GridKey::Escape, {}));
}

// Grid columns 3 to 8 show absolute positions while the model keeps phases relative to PoTx and
// PoTy. Storing therefore subtracts the offset, 250 - 100 = 150, and showing adds it, so a new
// offset of 200 moves phase B from 350 to 450 with its stored 250 unchanged.
TEST(SegmentModelingCore, AbsolutePhaseColumnsAgainstTheOffset) {
    struct Case {
        const char* name;
        int col;
        const char* typed;
        std::array<double, 8> relative;  // PoTx, PoTy, Ax, Ay, Bx, By, Cx, Cy stored
        std::array<const char*, 8> shown;
    } cases[] = {
        // Line 1: offset (100, -1500), phases 0, 250, 500 on the row.
        {"Ax typed 250 with PoTx 100 stores 150", 3, "250",
         {100, -1500, 150, 0, 250, 0, 500, 0},
         {"100.00", "-1500.00", "250.00", "-1500.00", "350.00", "-1500.00", "600.00", "-1500.00"}},
        {"Cy typed -1400 stores 100 above the offset", 8, "-1400",
         {100, -1500, 0, 0, 250, 0, 500, 100},
         {"100.00", "-1500.00", "100.00", "-1500.00", "350.00", "-1500.00", "600.00", "-1400.00"}},
        // The offset moves the whole line; the relative values stay.
        {"PoTx from 100 to 200", 1, "200",
         {200, -1500, 0, 0, 250, 0, 500, 0},
         {"200.00", "-1500.00", "200.00", "-1500.00", "450.00", "-1500.00", "700.00", "-1500.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::struct_varSegment_LC s = test::CableTrenchSegment();
        // Set before the form loads, so an offset of 100 is the unmodified starting point.
        s.Lines[0].General.PoTXbegin = 100;
        Fixture f(s);
        f.Type(c.col, 1, c.typed);
        f.Enter();
        const model::struct_varLC& line = f.form.Model().Lines[0];
        const std::array<double, 8> got = {line.General.PoTXbegin, line.General.PoTYbegin, line.Cable.General.Ax,
                                           line.Cable.General.Ay,  line.Cable.General.Bx,  line.Cable.General.By,
                                           line.Cable.General.Cx,  line.Cable.General.Cy};
        // Whole arrays are compared so that a change leaking into a neighbouring phase shows up.
        // Exact equality holds because the sums involve whole numbers, which double represents
        // exactly.
        EXPECT_EQ(got, c.relative);
        for (int col = 1; col <= 8; ++col) EXPECT_EQ(f.form.Cell(col, 1), c.shown[col - 1]) << col;
    }
}

TEST(SegmentModelingCore, KeysAndTyping) {
    Fixture f(test::CableTrenchSegment());
    SegmentModelingCore& form = f.form;
    ASSERT_TRUE(form.grid().SetCurrent(2, 1));
    // Characters that cannot belong to a number are swallowed.
    EXPECT_TRUE(form.Grid_POTKeyPress(U'a'));
    EXPECT_FALSE(form.grid().editor().active);
    // A digit opens the editor with itself.
    EXPECT_TRUE(form.Grid_POTKeyPress(U'7'));
    EXPECT_TRUE(form.grid().editor().active);
    EXPECT_EQ(form.EditText(), "7");
    EXPECT_EQ(form.EditRow(), 1);
    EXPECT_EQ(form.EditCol(), 2);
    // False hands the key on to the editor widget, so the form's text stays "7" until
    // EditorTextChanged reports the new one.
    EXPECT_FALSE(form.Grid_POTKeyPress(U'5'));  // the open editor takes it
    EXPECT_EQ(form.grid().editor().text, "7");
    form.EditorTextChanged("75");
    // Leaving the grid commits.
    form.Grid_POTExit();
    EXPECT_EQ(form.Model().Lines[0].General.PoTYbegin, 75);
    EXPECT_EQ(form.Cell(2, 1), "75.00");
    // Moving to another cell commits too; the selection follows the cell.
    f.Type(1, 2, "1300");
    ASSERT_TRUE(form.grid().SetCurrent(6, 3));
    EXPECT_EQ(form.Model().Lines[1].General.PoTXbegin, 1300);
    EXPECT_EQ(form.Cell(1, 2), "1300.00");
    EXPECT_FALSE(form.grid().editor().active);
    EXPECT_EQ(form.SelectedRow(), 2);
    EXPECT_EQ(form.SelectedPhase(), 1);
}

TEST(SegmentModelingCore, DoubleClickOpensTheEditor) {
    Fixture f(test::CableTrenchSegment());
    SegmentModelingCore& form = f.form;
    // CellRect and HandleMouse work in pixels, so the grid needs a size and column widths before a
    // click can be aimed.
    form.grid().SetViewSize(900, 400);
    form.Grid_POTResize(900, 400, 16);
    // Ax of line 2.
    const ui::PixelRect cell = form.grid().CellRect(3, 2);
    ui::GridMouseEvent click;
    click.kind = ui::GridMouseKind::Down;
    click.button = ui::GridMouseButton::Left;
    click.x = cell.x + 5;
    click.y = cell.y + 5;
    // A single click only selects; the editor must open on the double click that follows.
    form.grid().HandleMouse(click);
    EXPECT_EQ(form.SelectedRow(), 1);
    EXPECT_FALSE(form.grid().editor().active);
    click.kind = ui::GridMouseKind::DoubleClick;
    form.grid().HandleMouse(click);
    ASSERT_TRUE(form.grid().editor().active);
    EXPECT_EQ(form.grid().editor().text, "1200.00");
    EXPECT_EQ(form.grid().EditorRect(), cell);
    // The header row cannot be edited.
    form.Grid_POTKeyDown(ui::GridKey::Escape, {});
    const ui::PixelRect header = form.grid().CellRect(3, 0);
    click.x = header.x + 5;
    click.y = header.y + 5;
    // click.kind is still DoubleClick from above, and only the position has changed.
    form.grid().HandleMouse(click);
    EXPECT_FALSE(form.grid().editor().active);
}

// Two columns belong to each phase from column 3 on: 3 and 4 are A, 5 and 6 are B, 7 and 8 are C.
// The cases build on each other: (2, 1) expects phase 2 because (8, 3) selected it just before, so
// their order matters.
TEST(SegmentModelingCore, SelectingCellsSelectsLineAndPhase) {
    Fixture f(test::CableTrenchSegment());
    struct Case {
        int col, row;
        int line, phase;
    } cases[] = {
        {3, 1, 0, 0}, {5, 2, 1, 1}, {8, 3, 2, 2},
        {2, 1, 0, 2},  // PoTy: the phase stays
        {4, 2, 1, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(f.form.grid().SetCurrent(c.col, c.row));
        EXPECT_EQ(f.form.SelectedRow(), c.line) << c.col << "," << c.row;
        EXPECT_EQ(f.form.SelectedPhase(), c.phase) << c.col << "," << c.row;
    }
    EXPECT_EQ(f.form.form().Get("DragInfo").Caption(), "Line 2 · A   X = 1200.00   Y = -1413.00 mm");
}

TEST(SegmentModelingCore, ArrangementsAndWhenTheyAreOffered) {
    // Two single-core lines of outer radius 40: the pitch is 80.
    auto two = [] {
        // The phases start at x = 5, 300 and 600, which matches neither arrangement, so a click on
        // item 0 is a change too.
        return Lines({test::CableLine(1, 0, 0, -1000, 1, 0, 40, 12, 5, 5, 300, 0, 600, 0),
                      test::CableLine(2, 1000, 1000, -1000, 1, 0, 40, 12, 5, 5, 300, 0, 600, 0)});
    };
    struct Case {
        const char* name;
        int item;
        // Relative Ax, Ay, Bx, By, Cx, Cy of both lines.
        std::array<double, 6> first, second;
    } cases[] = {
        {"ABC ABC ABC", 0, {0, 0, 80, 0, 160, 0}, {0, 0, 80, 0, 160, 0}},
        // AAA BBB CCC: step = max(1000 / 3, 160); line 2 lies 80 after line 1
        // within each phase group; its values are relative to its offset 1000.
        {"AAA BBB CCC",
         1,
         {0, 0, 1000.0 / 3, 0, 2000.0 / 3, 0},
         {80 - 1000.0, 0, 1000.0 / 3 + 80 - 1000, 0, 2000.0 / 3 + 80 - 1000, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(two());
        EXPECT_TRUE(f.form.form().Get("QxABC").enabled);
        f.form.QxABCClick(c.item);
        EXPECT_TRUE(f.form.Modified());
        EXPECT_TRUE(f.form.aSave().enabled());
        for (int k = 0; k < 2; ++k) {
            const model::struct_Line_Cable& g = f.form.Model().Lines[k].Cable.General;
            const std::array<double, 6>& want = k == 0 ? c.first : c.second;
            const std::array<double, 6> got = {g.Ax, g.Ay, g.Bx, g.By, g.Cx, g.Cy};
            // A tolerance is needed here because thirds have no exact binary form.
            for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << k << " " << i;
        }
        // The grid shows it at once; the offsets stay.
        EXPECT_EQ(f.form.Cell(5, 2), base::FormatFixed(1000 + c.second[2], 2));
        EXPECT_EQ(f.form.Model().Lines[1].General.PoTXbegin, 1000);
    }

    // The arrangement needs at least two lines, and none of them may be a three-core cable.
    struct Offer {
        const char* name;
        model::struct_varSegment_LC segment;
        bool enabled;
    } offers[] = {
        {"a single line", Lines({test::CableLine(1, 0, 0, 0, 1, 0, 40, 12, 0, 0, 80, 0, 160, 0)}), false},
        {"a three-core cable among them",
         Lines({test::CableLine(1, 0, 0, 0, 1, 0, 40, 12, 0, 0, 80, 0, 160, 0),
                test::CableLine(2, 500, 500, 0, 1, 3, 40, 9, 0, 15, -13, -7, 13, -7)}),
         false},
        {"two single-core lines", two(), true},
    };
    for (const Offer& o : offers) {
        SCOPED_TRACE(o.name);
        Fixture f(o.segment);
        EXPECT_EQ(f.form.form().Get("QxABC").enabled, o.enabled);
        // A click on a disabled group changes nothing.
        f.form.QxABCClick(0);
        // One flag serves both expectations: the click changes the model exactly where the group
        // is enabled.
        EXPECT_EQ(f.form.Modified(), o.enabled);
    }
}

TEST(SegmentModelingCore, SaveWithoutChangesLeavesTheTaskAlone) {
    Fixture f(test::CableTrenchSegment());
    const model::struct_Task before = f.task;
    // Calls the handler directly, past the disabled action. Without changes it just closes and
    // leaves saved() false, so the caller keeps what it has.
    f.form.aSaveExecute();
    EXPECT_EQ(f.view.closes, 1);
    EXPECT_TRUE(f.task.General.TaskSaved);
    EXPECT_EQ(f.task, before);
    EXPECT_FALSE(f.form.saved());
    // The Save button itself stays disabled without changes.
    EXPECT_FALSE(f.form.aSave().Execute());
    EXPECT_EQ(f.view.closes, 1);
}

TEST(SegmentModelingCore, SaveStoresTheSegment) {
    Fixture f(test::CableTrenchSegment());
    f.Type(3, 2, "1300");  // Ax of line 2: 1300 - 1200 = 100
    EXPECT_TRUE(f.form.aSave().enabled());
    EXPECT_TRUE(f.form.aSave().Execute());  // the pending text is committed first
    EXPECT_EQ(f.view.closes, 1);
    ASSERT_TRUE(f.form.saved());
    EXPECT_EQ(f.form.result().Lines[1].Cable.General.Ax, 100);
    EXPECT_EQ(f.form.result().General.name, "Trench 1");
    // The form hands the segment back; the task waits for its caller.
    EXPECT_TRUE(f.task.General.TaskSaved);
    EXPECT_EQ(f.Stored().Lines[1].Cable.General.Ax, 0);
    // Saving ends the tracking, and this is what lets the close that follows go through without a
    // question.
    EXPECT_FALSE(f.form.Tracking());
    EXPECT_FALSE(f.form.Modified());
    EXPECT_FALSE(f.form.aSave().enabled());
    EXPECT_TRUE(f.form.FormCloseQuery());
    EXPECT_TRUE(f.dialogs.calls().empty());
}

TEST(SegmentModelingCore, SaveRefusesAnInvalidPendingText) {
    Fixture f(test::CableTrenchSegment());
    f.Type(3, 1, "12-");
    f.form.UpdateSaveAction();
    EXPECT_FALSE(f.form.aSave().enabled());
    // The direct call goes past the disabled action to reach the handler's own check, which must
    // show the message and keep the window open.
    f.form.aSaveExecute();
    EXPECT_EQ(f.dialogs.Messages(), (std::vector<std::string>{"Check required fields and valid values."}));
    EXPECT_EQ(f.view.closes, 0);
    EXPECT_TRUE(f.task.General.TaskSaved);
    EXPECT_EQ(f.form.EditRow(), 1);  // still pending
}

TEST(SegmentModelingCore, CancelDropsChangesSilently) {
    Fixture f(test::CableTrenchSegment());
    // A full copy, so the last line can show that Cancel left no trace anywhere in the task.
    const model::struct_Task before = f.task;
    f.Type(1, 1, "500");
    f.Enter();
    ASSERT_TRUE(f.form.HasChanges());
    EXPECT_TRUE(f.form.aCancel().Execute());
    EXPECT_EQ(f.view.closes, 1);
    EXPECT_FALSE(f.form.Tracking());
    // The close that follows asks nothing.
    EXPECT_TRUE(f.form.FormCloseQuery());
    EXPECT_TRUE(f.dialogs.calls().empty());
    EXPECT_EQ(f.task, before);
}

TEST(SegmentModelingCore, CloseQuestionAfterAnEdit) {
    struct Case {
        const char* name;
        ui::MessageResult answer;
        bool may_close;
        bool stored;
    } cases[] = {
        {"Yes saves", ui::MessageResult::Yes, true, true},
        {"No drops", ui::MessageResult::No, true, false},
        {"Cancel stays", ui::MessageResult::Cancel, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(test::CableTrenchSegment());
        // Without an edit there is no question.
        EXPECT_TRUE(f.form.FormCloseQuery());
        EXPECT_TRUE(f.dialogs.calls().empty());
        f.Type(2, 3, "-1200");
        f.Enter();
        // The answer has to be queued before FormCloseQuery asks for it.
        f.dialogs.AnswerQuestion(c.answer);
        EXPECT_EQ(f.form.FormCloseQuery(), c.may_close);
        ASSERT_EQ(f.dialogs.calls().size(), 1u);
        EXPECT_EQ(f.dialogs.calls()[0].kind, ui::ScriptedDialogs::Call::Question);
        EXPECT_EQ(f.dialogs.calls()[0].text, "Save changes?");
        EXPECT_EQ(f.dialogs.calls()[0].buttons, ui::MessageButtons::YesNoCancel);
        // Kept() reads the handed-back segment after Yes and the task's own one otherwise, so
        // -1000, the loaded value, means that nothing was saved.
        EXPECT_EQ(f.Kept().Lines[2].General.PoTYbegin, c.stored ? -1200 : -1000);
        EXPECT_EQ(f.form.saved(), c.stored);
        // Tracking goes on only after Cancel, when the window stays open with its change.
        EXPECT_EQ(f.form.Tracking(), !c.may_close);
    }
    // A typed text not yet committed counts as a change too.
    Fixture f(test::CableTrenchSegment());
    f.Type(2, 3, "-1100");
    f.dialogs.AnswerQuestion(ui::MessageResult::Yes);
    EXPECT_TRUE(f.form.FormCloseQuery());
    ASSERT_TRUE(f.form.saved());
    EXPECT_EQ(f.Kept().Lines[2].General.PoTYbegin, -1100);
}

TEST(SegmentModelingCore, SaveActionFollowsTheState) {
    Fixture f(test::CableTrenchSegment());
    SegmentModelingCore& form = f.form;
    // The steps share one form and must run in this order: the second and third replace the text
    // in the editor that the first opened, and the fourth commits from it. The last shows that
    // Save compares values with the loaded ones: after 10 is stored, typing 0 back switches Save
    // off again.
    struct Step {
        const char* name;
        std::function<void()> act;
        bool enabled;
    } steps[] = {
        {"typed a new value", [&] { f.Type(1, 1, "10"); }, true},
        {"typed an invalid text", [&] { form.EditorTextChanged("1-0"); }, false},
        {"typed the stored value", [&] { form.EditorTextChanged("0.00"); }, false},
        {"committed a new value", [&] { form.EditorTextChanged("10"); f.Enter(); }, true},
        {"typed the old value back", [&] { f.Type(1, 1, "0"); f.Enter(); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        form.form().actions().UpdateAll();
        EXPECT_EQ(form.aSave().enabled(), s.enabled);
    }
}

TEST(SegmentModelingCore, DragInTheCrossSectionEditsTheModel) {
    Fixture f(test::CableTrenchSegment());
    SegmentModelingCore& form = f.form;
    form.form().Get("SnapCheck").UserSetCheckState(1);
    drawing::RecordingCanvas canvas;
    // Painting at 600 x 400 fixes the scale; WorldToScreen and the drag below depend on it.
    form.Chart1Paint(canvas, 600, 400);
    ASSERT_GT(form.charts().Scale, 0);
    // Line 1, phase B at (250, -1500); dragged 20 pixels right: 20 / scale
    // = 126.2 mm, snapped to 130.
    const drawing::Point b = form.charts().WorldToScreen(250, -1500);
    ASSERT_NEAR(20 / form.charts().Scale, 126.2, 0.1);
    form.Chart1MouseDown(drawing::MouseButton::Left, false, b.X, b.Y);
    EXPECT_TRUE(f.view.capture);
    EXPECT_EQ(form.SelectedRow(), 0);
    EXPECT_EQ(form.SelectedPhase(), 1);
    EXPECT_EQ(form.grid().current(), (ui::GridCoord{5, 1}));
    // The model changes while the button is held, not at the release: 250 + 126.2 = 376.2 ends up
    // at 380. Phase A has to stay where it was, since Shift was not pressed.
    form.Chart1MouseMove(b.X + 20, b.Y, true);
    EXPECT_EQ(form.Model().Lines[0].Cable.General.Bx, 380);
    EXPECT_EQ(form.Model().Lines[0].Cable.General.By, 0);
    EXPECT_EQ(form.Model().Lines[0].Cable.General.Ax, 0);
    EXPECT_EQ(form.Cell(5, 1), "380.00");
    EXPECT_TRUE(form.Modified());
    EXPECT_TRUE(form.aSave().enabled());
    EXPECT_EQ(form.form().Get("DragInfo").Caption(), "Line 1 · B   X = 380.00   Y = -1500.00 mm");
    form.Chart1MouseUp(drawing::MouseButton::Left, b.X + 20, b.Y);
    EXPECT_FALSE(form.charts().Dragging);
    EXPECT_FALSE(f.view.capture);
    EXPECT_TRUE(form.aSave().Execute());
    ASSERT_TRUE(f.form.saved());
    EXPECT_EQ(f.Kept().Lines[0].Cable.General.Bx, 380);
    EXPECT_EQ(f.view.closes, 1);
}

TEST(SegmentModelingCore, ChartClicksAndCursor) {
    Fixture f(test::CableTrenchSegment());
    SegmentModelingCore& form = f.form;
    drawing::RecordingCanvas canvas;
    form.Chart1Paint(canvas, 600, 400);
    // A click on nothing commits the pending edit and keeps the selection.
    f.Type(1, 2, "1250");
    // No phase lies near (70, 50). The click still commits the typed text first; line index 1 is
    // the selection that typing in row 2 made.
    form.Chart1MouseDown(drawing::MouseButton::Left, false, 70, 50);
    EXPECT_EQ(form.Model().Lines[1].General.PoTXbegin, 1250);
    EXPECT_FALSE(form.grid().editor().active);
    EXPECT_EQ(form.SelectedRow(), 1);
    EXPECT_FALSE(form.charts().Dragging);
    // The committed change refits the view at the next click: shift-drag
    // of line 2 moves its three phases.
    const drawing::WorldPoint c = drawing::PhasePosition(form.Model().Lines[1], 2);
    EXPECT_FALSE(form.charts().FitPending);  // the click refitted the view first
    form.Chart1MouseMove(0, 0, false);
    EXPECT_FALSE(f.view.hand);
    // Taken only now, because the refit above may have changed the scale, and an earlier pixel
    // position could then miss the phase.
    const drawing::Point p = form.charts().WorldToScreen(c.X, c.Y);
    form.Chart1MouseMove(p.X, p.Y, false);
    EXPECT_TRUE(f.view.hand);
    form.Chart1MouseDown(drawing::MouseButton::Left, true, p.X, p.Y);
    EXPECT_TRUE(form.charts().MoveAll);
    const double before_a = form.Model().Lines[1].Cable.General.Ax;
    form.Chart1MouseMove(p.X, p.Y - 10, true);
    // Screen y grows downwards, so 10 pixels up raise Y by 10 / DragScale. Ay starts at 87 and the
    // other two at 0; the shared shift keeps the line's shape, and Ax stays because x did not
    // move.
    const double dy = 10 / form.charts().DragScale;
    EXPECT_NEAR(form.Model().Lines[1].Cable.General.Ay, 87 + dy, 1e-9);
    EXPECT_NEAR(form.Model().Lines[1].Cable.General.By, dy, 1e-9);
    EXPECT_NEAR(form.Model().Lines[1].Cable.General.Cy, dy, 1e-9);
    EXPECT_EQ(form.Model().Lines[1].Cable.General.Ax, before_a);
    // Moving without the button ends the drag.
    form.Chart1MouseMove(p.X, p.Y - 20, false);
    EXPECT_FALSE(form.charts().Dragging);
    // Still the shift for 10 pixels: the move to 20 without a button ended the drag and was not
    // applied.
    EXPECT_NEAR(form.Model().Lines[1].Cable.General.Cy, dy, 1e-9);
    // Other buttons do nothing.
    form.Chart1MouseDown(drawing::MouseButton::Right, false, p.X, p.Y);
    EXPECT_FALSE(form.charts().Dragging);
}

TEST(SegmentModelingCore, ZoomAndOptions) {
    Fixture f(test::CableTrenchSegment());
    SegmentModelingCore& form = f.form;
    // Thirty clicks are more than enough to reach the upper limit, where Zoom stops at 50.
    for (int i = 0; i < 30; ++i) form.ZoomClick(drawing::ZoomButton::Plus);
    EXPECT_EQ(form.charts().Zoom, 50);
    form.ZoomClick(drawing::ZoomButton::Fit);
    EXPECT_EQ(form.charts().Zoom, 1);
    EXPECT_TRUE(form.charts().FitPending);
    // Counted from here, as loading may have asked for repaints already. The dimensions leave the
    // overview alone, while the grid option repaints it too.
    const int overview = f.view.chart2_repaints;
    form.DrawingOptionsClick("DimensionsCheck");
    EXPECT_EQ(f.view.chart2_repaints, overview);
    form.DrawingOptionsClick("GridCheck");
    EXPECT_EQ(f.view.chart2_repaints, overview + 1);
    EXPECT_TRUE(form.charts().Dirty);
    // The charts take the check boxes.
    form.form().Get("GridCheck").UserSetCheckState(0);
    form.form().Get("DimensionsCheck").UserSetCheckState(0);
    // ChartInputs reads the check boxes at the time of the call, so no click handler has to run
    // first. Model points at the working copy itself, so the charts see edits without another
    // copy.
    const drawing::SegmentChartInputs in = form.ChartInputs();
    EXPECT_FALSE(in.Grid);
    EXPECT_FALSE(in.Dimensions);
    EXPECT_FALSE(in.Snap);
    EXPECT_EQ(in.Model, &form.Model());
}

TEST(SegmentModelingCore, GridCellDrawing) {
    Fixture f(test::CableTrenchSegment());
    SegmentModelingCore& form = f.form;
    // Puts row 2 into the selected state that the cases "selected line" and "highlighted" rely on.
    ASSERT_TRUE(form.grid().SetCurrent(3, 2));  // line 2 selected
    // Line colours count lines from 0, so grid row 3 takes LineColor(2). The highlighted state
    // overrides the tint of the selected line and adds a frame.
    struct Case {
        const char* name;
        int col, row;
        ui::GridCellState state;
        drawing::TColor background, text;
        bool bold;
        drawing::TextAlign align;
        bool focus_rect;
    } cases[] = {
        {"header", 3, 0, {true, false, false}, drawing::clBtnFace, drawing::clWindowText, true,
         drawing::TextAlign::Center, false},
        {"line name", 0, 3, {true, false, false}, drawing::clBtnFace, drawing::LineColor(2), true,
         drawing::TextAlign::Left, false},
        {"data cell", 4, 1, {}, drawing::clWindow, drawing::clWindowText, false, drawing::TextAlign::Right, false},
        {"selected line", 4, 2, {}, 0xF5EBDD, drawing::clWindowText, false, drawing::TextAlign::Right, false},
        {"highlighted", 3, 2, {false, true, true}, drawing::kSystemColorFlag | 13, drawing::kSystemColorFlag | 14,
         false, drawing::TextAlign::Right, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drawing::RecordingCanvas canvas;
        form.Grid_POTDrawCell(canvas, c.col, c.row, {100, 50, 180, 73}, c.state);
        const std::vector<drawing::CanvasCall> fills = canvas.CallsOf("FillRect");
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].Args, (std::vector<int>{100, 50, 180, 73}));
        EXPECT_EQ(fills[0].brush.Color, c.background);
        const std::vector<drawing::CanvasCall> texts = canvas.CallsOf("TextRect");
        ASSERT_EQ(texts.size(), 1u);
        // The text keeps 4 pixels from the left and right edges, 100 + 4 and 180 - 4, but uses the
        // full height.
        EXPECT_EQ(texts[0].Args, (std::vector<int>{104, 50, 176, 73}));
        EXPECT_EQ(texts[0].Text, form.Cell(c.col, c.row));
        EXPECT_EQ(texts[0].font.Color, c.text);
        EXPECT_EQ(texts[0].font.Bold, c.bold);
        EXPECT_EQ(texts[0].font.Height, -11);
        EXPECT_EQ(texts[0].Format.Align, c.align);
        EXPECT_TRUE(texts[0].Format.VCenter);
        EXPECT_TRUE(texts[0].Format.EndEllipsis);
        const std::vector<drawing::CanvasCall> rects = canvas.CallsOf("Rectangle");
        EXPECT_EQ(rects.size(), c.focus_rect ? 1u : 0u);
        if (c.focus_rect) {
            // The frame lies one pixel inside each edge of the cell.
            EXPECT_EQ(rects[0].Args, (std::vector<int>{101, 51, 179, 72}));
        }
    }
}

TEST(SegmentModelingCore, GridColumnWidths) {
    // 4 rows of 23 + 1 pixels; the nine columns' lines take 10 pixels.
    struct Case {
        int width, height, scroll_bar;
        int column;
    } cases[] = {
        {900, 400, 16, (900 - 82 - 10 - 4) / 8},       // 100
        {900, 90, 16, (900 - 82 - 10 - 4 - 16) / 8},   // 98: the rows need a scroll bar
        {600, 400, 16, 64},                            // 63 is below the minimum
        {0, 0, 0, 64},
    };
    // The integer division drops fractions: 804 / 8 gives 100 and 788 / 8 gives 98. At a height of
    // 90 the four rows need 96 pixels, hence the 16 for the scroll bar. A size of 0 would make the
    // width negative, and the minimum of 64 catches it.
    for (const Case& c : cases) {
        Fixture f(test::CableTrenchSegment());
        f.form.Grid_POTResize(c.width, c.height, c.scroll_bar);
        // The name column keeps its fixed 82 pixels, even in a window of no size.
        EXPECT_EQ(f.form.grid().ColWidth(0), 82);
        for (int col = 1; col < 9; ++col) EXPECT_EQ(f.form.grid().ColWidth(col), c.column) << c.width;
    }
}

TEST(SegmentModelingCore, HelpOpensTheDocumentOfTheLanguage) {
    test::TempDir base;
    Fixture f(test::CableTrenchSegment());
    // Help documents are looked up below BaseDir, so the test points it at an empty directory
    // first.
    f.form.BaseDir = base.path();
    EXPECT_TRUE(f.form.Action1().Execute());
    EXPECT_TRUE(f.launcher.runs.empty());  // no document: nothing opens
    test::MakeDirs(base / "HelpV6/en");
    test::WriteFile(base / "HelpV6/en/FSegmentModeling.pdf", "%PDF-1.4");
    // The folder depends on the language, en for English, and the path is looked up again on this
    // second call, so the document added since the first try is found.
    f.form.Action1Execute();
    ASSERT_EQ(f.launcher.runs.size(), 1u);
    EXPECT_EQ(f.launcher.runs[0], (std::vector<std::string>{"xdg-open", base / "HelpV6/en/FSegmentModeling.pdf"}));
    EXPECT_EQ(f.form.Action1().shortcut(), "F1");
}

TEST(SegmentModelingCore, AViewAttachedLaterGetsTheRequests) {
    // The window is built after loading and attaches itself; when it goes,
    // the requests return to the view given first.
    Fixture f(test::CableTrenchSegment());
    // Declared after the fixture and so destroyed before it; the form must be given nullptr before
    // then, or it would hold a dangling pointer.
    RecordingView window;
    f.form.AttachView(&window);
    // Requests made while loading went to the first view, so only the difference from here counts.
    const int first_view = f.view.chart1_repaints;
    f.form.ZoomClick(drawing::ZoomButton::Plus);
    f.form.aCancel().Execute();
    EXPECT_EQ(window.chart1_repaints, 1);
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(f.view.chart1_repaints, first_view);
    f.form.AttachView(nullptr);
    f.form.ZoomClick(drawing::ZoomButton::Minus);
    EXPECT_EQ(window.chart1_repaints, 1);
    EXPECT_EQ(f.view.chart1_repaints, first_view + 1);
}

TEST(SegmentModelingCore, ChartsPaintTheWorkingCopy) {
    Fixture f(test::CableTrenchSegment());
    drawing::RecordingCanvas chart1, chart2;
    f.form.Chart1Paint(chart1, 600, 400);
    f.form.Chart2Paint(chart2, 400, 300);
    // The chart is composed in an off-screen buffer and reaches the canvas as a single Draw.
    ASSERT_EQ(chart1.calls().size(), 1u);
    EXPECT_EQ(chart1.calls()[0].Op, "Draw");
    ASSERT_NE(f.form.charts().FrameBuffer(), nullptr);
    ASSERT_NE(f.form.charts().OverviewBuffer(), nullptr);
    const std::string dir = test::ArtefactDir() + "forms/";
    test::MakeDirs(dir);
    // The pictures are written for viewing; the test does not compare their contents.
    f.form.charts().FrameBuffer()->SavePng(dir + "segment_modeling_chart1.png");
    f.form.charts().OverviewBuffer()->SavePng(dir + "segment_modeling_chart2.png");
}

}  // namespace
}  // namespace korv::forms
