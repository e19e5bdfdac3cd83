// The export road of the real main window under Xvfb for results a user
// relies on: transformer and reactor rows whose branch values were never
// calculated are calculated from their nameplates before the export (the
// TELVAN file read back with Python's struct holds the values worked out by
// hand and those of calc_task_file --row-calc), or refused by sheet and row
// with nothing shown; and the calculation details of a line task outlive
// the Type "5" switch, in the sheet and in the workbook read back with
// openpyxl.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/gtk/gui_support.h"
#include "export/gtk/export_window.h"
#include "forms/form_window_support.h"
#include "export_fixture.h"
#include "main_window_fixtures.h"
#include "mainwindow/main_window.h"
#include "model/equipment_test_util.h"
#include "project/task_files.h"
#include "settings/languages.h"
#include "settings/settings.h"
#include "support/test_support.h"

namespace korv::mainwindow {
namespace {

using namespace test;

class EquipmentExportTest : public MainExportTest {
protected:
    // Opens the task, exports its TELVAN file from the export window and
    // reads it back; expected holds R1,X1,R0,X0 per branch in Ω.
    void ExportTelvan(const std::string& name, const model::struct_Task& t, const std::string& expected);

    // Opens the export window with the export command (or Calculate with
    // the report option) and runs script in it; whether it was shown.
    bool InExportWindow(const std::function<void(exportx::ExportWindow&)>& script, const char* action = "aExport") {
        return korv::test::RunWhenShown<exportx::ExportWindow>(
            "Export results",
            [&](exportx::ExportWindow& w) {
                script(w);
                w.view().widget(w.state().components().btnCancel).clicked();
            },
            [&] { Click(action); });
    }
};

// Reads a TELVAN file with struct (16-byte header of eight int16: nodes,
// 0, 0, branches, ...; 64-byte branch records of eleven float32 R1, X1, -,
// -, R0, X0, ... and six int16) and compares its branches with the values
// given as R1,X1,R0,X0 groups, and with the results file of calc_task_file
// --row-calc when one is named.
constexpr const char* kOkrCheck = R"(
import json, struct, subprocess, sys
data = open(sys.argv[1], 'rb').read()
n, _, _, b = struct.unpack_from('<4h', data, 0)
branches = [struct.unpack_from('<11f', data, 16 + 64 * k) for k in range(b)]
got = [(v[0], v[1], v[4], v[5]) for v in branches]
want = [tuple(float(x) for x in g.split(',')) for g in sys.argv[3].split(';')]
def near(a, w):
    return all(abs(x - y) <= 1e-6 * max(1.0, abs(y)) for x, y in zip(a, w))
assert len(got) == len(want), (got, want)
for g, w in zip(got, want):
    assert near(g, w), (g, w)
# The same rows through calc_task_file --row-calc.
tool, task, results = sys.argv[2].split(';')
subprocess.run([tool, '--row-calc', task, results], check=True)
row_calc = [c['Z'] for s in json.load(open(results))['Results'] for c in s['circuits']]
assert len(row_calc) == len(got), (row_calc, got)
for g, z in zip(got, row_calc):
    assert near(g, (z['Z1']['R'], z['Z1']['X'], z['Z0']['R'], z['Z0']['X'])), (g, z)
print('ok')
)";

void EquipmentExportTest::ExportTelvan(const std::string& name, const model::struct_Task& t,
                                       const std::string& expected) {
    // The task file as it was handed over, for calc_task_file.
    const std::string task_file = out() + name + ".pdj";
    project::SaveTaskFile(task_file, t);
    Open(t);
    const std::string okr = out() + name + ".okr";
    dialogs.AnswerPath(okr);
    const bool shown = InExportWindow([&](exportx::ExportWindow& w) {
        korv::test::SaveWindowShot(w, "never_calculated_" + name);
        w.view().widget(w.state().components().AdvGlowButton7).clicked();
        korv::test::Pump();
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"The file has been saved " + okr}));
    EXPECT_FALSE(task.General.TaskSaved) << "the calculated rows replaced the task's";
    const std::string tool = std::string(KORV_BUILD_DIR) + "/tests/tools/calc_task_file";
    EXPECT_EQ(RunPython("never_calculated_okr_check_" + name, kOkrCheck,
                        {okr, tool + ";" + task_file + ";" + out() + name + ".json", expected}),
              0);
}

// Two 115/11 kV, 40 MVA transformers whose branch values were never
// calculated (uk 10.5 % with Pk 170 kW, uk 17.5 % without losses), referred
// to HV: R = 115² · Pk / (1000 · 40²), |Z| = 115² · uk / (100 · 40),
// X = √(|Z|² − R²); Yg/D, so Z0 = Z1:
// T1 R = 1.40515625, X = 34.687175657; T2 R = 0, X = 57.859375 Ω.
model::struct_Task NeverCalculatedTransformers() {
    model::struct_Task t = TATTask(2);
    t.TAT_Models[0].title = "PS-1";
    auto& lines = t.TAT_Models[0].Segments[0].Lines;
    const double uk[] = {10.5, 17.5}, pk[] = {170, 0};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        model::struct_varTAT row = korv::test::TwoWindingRow();
        row.Row = lines[k].Row;
        row.Name = lines[k].Name;
        row.idCurrent = static_cast<std::int32_t>(k);
        row.TAT.uk_vn = uk[k];
        row.TAT.pk_vn = pk[k];
        row.Bus_VN = std::to_string(10 + k);
        row.Bus_NN = std::to_string(20 + k);
        lines[k] = row;
    }
    t.General.TaskSaved = true;
    return t;
}

// A single reactor (Xr 0.35 Ω, 10 kW of one winding at 1000 A: R = 1000 ·
// 10 / 1000² = 0.01 Ω) and a duplex reactor (X 10 Ω, k 0.5: common leg
// −k·X = −5 Ω, legs (1 + k)·X = 15 Ω), never calculated.
model::struct_Task NeverCalculatedReactors() {
    model::struct_Task t = NewTask();
    t.General.Tab_El = model::kTabReac;
    t.Reac_Models[0].title = "Reactors";
    t.Reac_Models[0].RowHight = 300;
    t.Reac_Models[0].ColWidth = 400;
    model::struct_varSegment_Reac seg{};
    seg.General.Col = 2;
    seg.Lines = {korv::test::SingleReactorRow(2, "R1"), korv::test::DuplexReactorRow(3, "R2")};
    for (std::size_t k = 0; k < seg.Lines.size(); ++k) seg.Lines[k].idCurrent = static_cast<std::int32_t>(k);
    t.Reac_Models[0].Segments = {seg};
    t.General.TaskSaved = true;
    return t;
}

TEST_F(EquipmentExportTest, TransformersNeverCalculatedAreExportedWithTheirNameplateValues) {
    ExportTelvan("transformers", NeverCalculatedTransformers(),
                 "1.40515625,34.687175657,1.40515625,34.687175657;0,57.859375,0,57.859375");
}

TEST_F(EquipmentExportTest, ReactorsNeverCalculatedAreExportedWithTheirNameplateValues) {
    ExportTelvan("reactors", NeverCalculatedReactors(), "0.01,0.35,0.01,0.35;0,-5,0,-5;0,15,0,15;0,15,0,15");
}

TEST_F(EquipmentExportTest, ARowThatCannotBeCalculatedIsRefusedByNameAndNothingIsShown) {
    model::struct_Task t = NeverCalculatedTransformers();
    t.TAT_Models[0].Segments[0].Lines[1].TAT.uk_vn = 0;
    Open(t);
    const bool shown = InExportWindow([](exportx::ExportWindow&) {});
    EXPECT_FALSE(shown);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].rfind("Sheet “PS-1”, row 3 “T2”.\n", 0), 0u) << dialogs.Messages()[0];
    EXPECT_EQ(task.TAT_Models, t.TAT_Models);
    EXPECT_TRUE(task.General.TaskSaved);
}

// The calculation-details sheet: no "not available" text and the segment
// blocks "Segment <column> · OHL · <name>" of both segments.
constexpr const char* kDetailsCheck = R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[2]
texts = [str(c.value) for row in ws.iter_rows() for c in row if c.value is not None]
assert not any(t.startswith('No calculation details') for t in texts), texts[:5]
blocks = [t for t in texts if t.startswith('Segment ') and ' · OHL · ' in t]
assert len(blocks) == 2, blocks
assert any(t.startswith('Cross-section matrices') for t in texts), 'no matrices'
print('ok')
)";

TEST_F(EquipmentExportTest, TheCalculationDetailsOutliveTheTypeSwitch) {
    Open(CalculableLine());
    window->ribbon().fast_report().set_active(true);
    korv::test::Pump();
    const std::string xlsx = out() + "details.xlsx";
    dialogs.AnswerPath(xlsx);
    dialogs.AnswerChoice(1);  // do not open the folder
    bool checked = false;
    const bool shown = InExportWindow(
        [&](exportx::ExportWindow& w) {
            const exportx::ExportFormComponents& c = w.state().components();
            w.view().widget(c.btnTip5).clicked();
            korv::test::Pump();
            w.view().widget(c.chkEngineeringMatrices).clicked();
            korv::test::Pump();
            ASSERT_TRUE(w.view().widget(c.chkEngineeringMatrices).get_active());
            const exportx::TExportSheet& sheet = *w.state().Workbook.Sheets[2];
            int blocks = 0;
            bool empty_text = false;
            for (std::int32_t row = 0; row < sheet.RowCount; ++row) {
                const std::string text = sheet.GetCellText(1, row);
                if (text.rfind("Segment ", 0) == 0 && text.find(" · OHL · ") != std::string::npos) ++blocks;
                if (text.rfind("No calculation details", 0) == 0) empty_text = true;
            }
            EXPECT_EQ(blocks, 2);
            EXPECT_FALSE(empty_text);
            korv::test::WaitForFrame(w);
            korv::test::SaveWindowShot(w, "details_after_type_switch");
            w.view().widget(c.AdvGlowButton3).clicked();
            korv::test::Pump();
            checked = true;
        },
        "aTaskCalc");
    ASSERT_TRUE(shown);
    ASSERT_TRUE(checked);
    bool switched = false;
    for (const auto& r : task.varResults.Results)
        for (const auto& circuit : r.circuits) switched = switched || circuit.Tip == 5;
    EXPECT_TRUE(switched) << "the type was switched in the task's results";
    EXPECT_EQ(RunPython("details_after_type_switch_check", kDetailsCheck, {xlsx}), 0);
}

}  // namespace
}  // namespace korv::mainwindow
