// Calculate and back, the per-kilometre switch and the export window's
// calculations, on small tasks the engine can calculate.

#include <gtest/gtest.h>

#include "settings/languages.h"
#include "settings/settings.h"
#include "calc/calc_test_util.h"
#include "mainwindow/core/command_fixture.h"
#include "mainwindow/core/task_grid_painter.h"
#include "model/equipment_test_util.h"
#include "model/result_tables.h"

namespace korv::mainwindow::test {
namespace {

// A single-circuit overhead segment the engine can calculate: a flat
// circuit 15 m high, phases 4 m apart.
model::struct_varSegment_LC CalculableSegment(int col, const std::string& name, double length_km) {
    model::struct_varSegment_LC seg = calctest::MakeSegment(0);
    seg.General.Col = col;
    seg.General.name = name;
    seg.General.length = length_km;
    model::struct_CN c =
        calctest::MakeCircuit(calctest::MakeWire(0, 17.1, 0.244, 0.81), -4000, 15000, 0, 15000, 4000, 15000);
    c.Bus1 = "A";
    c.Bus2 = "B";
    model::struct_varLC row = calctest::MakeOverheadRow(100);
    row.Line.Circuits = {c};
    seg.Lines = {row};
    return seg;
}

model::struct_Task CalculableTask() {
    model::struct_Task t = LineTask(model::kTabOverhead, LineSheet({CalculableSegment(2, "Span", 10)}));
    t.General.Task_Name = "line";
    return t;
}

// The input the user edits: everything but the marks and the results.
std::string InputText(model::struct_Task t) {
    t.General.fCalc = false;
    t.General.TaskSaved = false;
    t.varResults = {};
    return TaskText(t);
}

class CalcCommandsTest : public CommandTest {
protected:
    // The Calculate command reads the program's settings.
    void SetUp() override {
        CommandTest::SetUp();
        app::SetInterfaceLanguage(lang.path(), "English.ini");
        app::SetFrequency(app::Config(), 50);
        app::Config().Method = 0;
    }
    korv::test::ScopedConfig keep_config;
    korv::test::TempDir lang;
};

TEST_F(CalcCommandsTest, ASuccessfulCalculationShowsTheResultsFromTheTotalColumn) {
    Create(CalculableTask());
    window.grid().SetCurrent(3, 4);
    window.SetFastReportChecked(true);
    ASSERT_TRUE(window.action("aTaskCalc").enabled());
    window.action("aTaskCalc").Execute();
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
    EXPECT_TRUE(task.General.fCalc);
    // The whole line in result column 2, the one segment in column 3.
    ASSERT_EQ(task.varResults.Results.size(), 2u);
    EXPECT_EQ(task.varResults.Results[0].name, "ALL");
    EXPECT_EQ(task.varResults.Results[0].Calc_Col, 2);
    EXPECT_EQ(task.varResults.Results[1].name, "Span");
    EXPECT_EQ(window.grid().current(), (ui::GridCoord{2, 2}));
    EXPECT_EQ(window.grid().col_count(), 4);
    EXPECT_TRUE(window.mutual_panel_visible());
    EXPECT_TRUE(task.General.TaskSaved) << "calculating is no edit";
    // The report option opened the export window on the calculated task.
    ASSERT_EQ(services.exports.size(), 1u);
    EXPECT_TRUE(services.exports[0].General.fCalc);
    EXPECT_EQ(services.exports[0].varResults, task.varResults);
    EXPECT_FALSE(window.action("aTaskCalc").enabled());
    EXPECT_TRUE(window.action("aTaskBack").enabled());

    window.action("aTaskBack").Execute();
    EXPECT_FALSE(task.General.fCalc);
    EXPECT_TRUE(task.varResults.Results.empty());
    EXPECT_FALSE(window.mutual_panel_visible());
    EXPECT_TRUE(window.action("aTaskCalc").enabled());
}

TEST_F(CalcCommandsTest, AResultCellIsPlacedFromTheWindowAsItStands) {
    Create(CalculableTask());
    window.SetPixelsPerInch(120);
    window.ZoomChanged(150);
    window.grid().SetViewSize(1920, 1080);
    window.action("aTaskCalc").Execute();
    ASSERT_TRUE(task.General.fCalc);
    const ResultCellPlace p = ResultCellPlaceOf(window, 3, 2, {10, 20, 310, 170}, true);
    EXPECT_EQ(p.col, 3);
    EXPECT_EQ(p.row, 2);
    EXPECT_EQ((std::vector<int>{p.left, p.top, p.right, p.bottom}), (std::vector<int>{10, 20, 310, 170}));
    EXPECT_TRUE(p.selected);
    EXPECT_EQ(p.zoom_percent, 150);
    EXPECT_EQ(p.pixels_per_inch, 120);
    // The grid's font: Tahoma 11 px at 100 %, the zoom applied by the cell.
    EXPECT_EQ(std::abs(p.grid_font_height), 11);
    EXPECT_EQ(p.font_name, "Tahoma");
    // Two fixed columns and rows; the total in column 2 and the one
    // segment in column 3, both in view from column 2 on.
    EXPECT_EQ(p.fixed_cols, 2);
    EXPECT_EQ(p.fixed_rows, 2);
    EXPECT_EQ(p.col_count, 4);
    EXPECT_EQ(p.left_col, 2);
    EXPECT_EQ(p.visible_col_count, 2);
    EXPECT_EQ(p.grid_color, drawing::clWhite);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(p.kind_tab_captions[static_cast<std::size_t>(k)], window.kind_tab_caption(k));
    EXPECT_FALSE(p.kind_tab_captions[0].empty());
}

TEST_F(CalcCommandsTest, AnEngineFailureClearsTheResultsAndShowsTheMessage) {
    // The first segment's rows out of order: the calculation sorts them
    // before it reaches the second segment, whose length unit the engine
    // does not know.
    model::struct_varSegment_LC first = CalculableSegment(2, "first", 10);
    first.Lines.push_back(first.Lines[0]);
    first.Lines[0].Row = 5;
    model::struct_varSegment_LC second = CalculableSegment(3, "second", 10);
    second.General.mm = 7;
    model::struct_Task t = CalculableTask();
    t.Line_Models[0].Segments = {first, second};
    Create(t);
    ASSERT_EQ(task.Line_Models[0].Segments[0].Lines[0].Row, 5);
    const std::string input = InputText(task);
    window.SetFastReportChecked(true);
    const int refreshes = services.refreshed;
    window.action("aTaskCalc").Execute();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_FALSE(Messages()[0].empty());
    EXPECT_FALSE(task.General.fCalc);
    EXPECT_TRUE(task.varResults.Results.empty());
    EXPECT_GT(services.refreshed, refreshes) << "the failed calculation refreshes itself";
    EXPECT_TRUE(InputText(task) == input) << "the input is exactly as it was";
    EXPECT_TRUE(services.exports.empty()) << "no export window after a failure";
    EXPECT_TRUE(window.action("aTaskCalc").enabled());
}

TEST_F(CalcCommandsTest, NothingToCalculateStaysSilent) {
    struct Case {
        const char* name;
        model::struct_Task task;
    };
    model::struct_varSegment_LC off = CalculableSegment(2, "off", 1);
    off.General.flagPoT = true;  // switched off: never calculated
    const Case cases[] = {
        {"an empty sheet", NewTask()},
        {"a calculation that stores no result", LineTask(model::kTabOverhead, LineSheet({off}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Create(c.task);
        dialogs.Clear();
        window.CalculateTask();  // also when called with the action disabled
        window.action("aTaskCalc").Execute();
        EXPECT_TRUE(dialogs.calls().empty());
        EXPECT_FALSE(task.General.fCalc);
        EXPECT_TRUE(task.varResults.Results.empty());
        EXPECT_TRUE(InputText(task) == InputText(c.task));
        EXPECT_TRUE(services.exports.empty());
    }
}

TEST_F(CalcCommandsTest, PerKilometreSwitchTwiceRestoresTheDisplayAndKeepsTheSavedMark) {
    for (bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "saved" : "unsaved");
        Create(CalculableTask());
        task.General.TaskSaved = saved;
        window.action("aTaskCalc").Execute();
        ASSERT_TRUE(task.General.fCalc);
        const std::string shown = TaskText(task);
        const std::string caption = window.action("aUdPoln").caption();
        window.action("aUdPoln").Execute();
        EXPECT_TRUE(task.General.f_UdPoln);
        EXPECT_NE(window.action("aUdPoln").caption(), caption);
        window.action("aUdPoln").Execute();
        EXPECT_FALSE(task.General.f_UdPoln);
        EXPECT_EQ(window.action("aUdPoln").caption(), caption);
        EXPECT_TRUE(TaskText(task) == shown);
        EXPECT_EQ(task.General.TaskSaved, saved);
        window.action("aTaskBack").Execute();
    }
    // Not calculated: the switch is disabled and does nothing.
    Create(CalculableTask());
    window.action("aUdPoln").Execute();
    EXPECT_FALSE(task.General.f_UdPoln);
}

TEST_F(CalcCommandsTest, ExportOnATransformerSheetCalculatesEveryTime) {
    // Rows calculated before (stored branch values) are used as stored.
    model::struct_Task stored = TATTask(2);
    for (model::struct_varTAT& row : stored.TAT_Models[0].Segments[0].Lines) {
        row.Z_VN.Z1.R = 1;
        row.Z_VN.Z1.X = 30;
        row.Z_VN.Z0 = row.Z_VN.Z1;
    }
    Create(stored);
    ASSERT_FALSE(window.action("aTaskCalc").enabled());
    ASSERT_TRUE(window.action("aExport").enabled());
    window.action("aExport").Execute();
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
    ASSERT_EQ(services.exports.size(), 1u);
    const model::struct_varSegmentResult first = task.varResults;
    ASSERT_FALSE(first.Results.empty());
    EXPECT_FALSE(task.General.fCalc) << "the grid stays in input state";
    EXPECT_TRUE(task.General.TaskSaved);

    // Results tampered with in between are calculated anew.
    task.varResults.Results[0].name = "stale";
    window.action("aExport").Execute();
    ASSERT_EQ(services.exports.size(), 2u);
    EXPECT_EQ(task.varResults, first);
    EXPECT_EQ(services.exports[1].varResults, first);
    EXPECT_FALSE(task.General.fCalc);

    // An empty transformer sheet has nothing to export.
    Create(TATTask(0));
    EXPECT_FALSE(window.PrepareExportResults());
    window.action("aExport").Execute();
    EXPECT_EQ(services.exports.size(), 2u);
}

// A transformer row that never went through its form (pairs cleared) is
// calculated from its nameplate before the export; one that cannot be
// stops the export, named. 115/11 kV, 40 MVA, uk 10.5 %, Pk 170 kW referred
// to HV: R = 115² · 170 / (1000 · 40²) = 1.40515625 Ω, |Z| = 115² · 10.5 /
// (100 · 40) = 34.715625 Ω, X = √(|Z|² − R²) = 34.687175657 Ω.
TEST_F(CalcCommandsTest, ExportCalculatesARowNeverCalculatedOrRefusesItByName) {
    model::struct_Task never = TATTask(1);
    model::struct_varTAT& row = never.TAT_Models[0].Segments[0].Lines[0];
    const std::string name = row.Name;
    row = korv::test::TwoWindingRow();
    row.Row = 2;
    row.Name = name;
    row.Bus_VN = "1";
    row.Bus_NN = "2";
    never.General.TaskSaved = true;
    Create(never);
    window.action("aExport").Execute();
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
    ASSERT_EQ(services.exports.size(), 1u);
    ASSERT_EQ(task.varResults.Results.size(), 1u);
    const model::struct_Z& z1 = task.varResults.Results[0].circuits.at(0).Z.Z1;
    EXPECT_NEAR(z1.R, 1.40515625, 1e-9);
    EXPECT_NEAR(z1.X, 34.687175657, 1e-8);
    EXPECT_NEAR(task.TAT_Models[0].Segments[0].Lines[0].Z_VN.Z1.X, 34.687175657, 1e-8) << "the row is replaced";
    EXPECT_FALSE(task.General.TaskSaved);
    EXPECT_EQ(services.exports[0].varResults, task.varResults);

    // Without its short-circuit voltage the row cannot be calculated.
    model::struct_Task bad = never;
    bad.TAT_Models[0].title = "PS-1";
    bad.TAT_Models[0].Segments[0].Lines[0].TAT.uk_vn = 0;
    Create(bad);
    window.action("aExport").Execute();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("Sheet “PS-1”, row 2 “" + name + "”.\n", 0), 0u) << Messages()[0];
    EXPECT_EQ(services.exports.size(), 1u) << "nothing exported";
    EXPECT_EQ(task.TAT_Models, bad.TAT_Models);
    EXPECT_TRUE(task.General.TaskSaved);
    EXPECT_TRUE(task.varResults.Results.empty());
}

TEST_F(CalcCommandsTest, ExportOfACalculatedLineTaskShowsItsResults) {
    Create(CalculableTask());
    window.action("aTaskCalc").Execute();
    const model::struct_varSegmentResult results = task.varResults;
    window.action("aExport").Execute();
    ASSERT_EQ(services.exports.size(), 1u);
    EXPECT_EQ(services.exports[0].varResults, results);
    EXPECT_TRUE(task.General.fCalc);
}

}  // namespace
}  // namespace korv::mainwindow::test
