// The export window opened by the real main window under Xvfb: a fixture
// line task calculated with the report option opens it; its four file
// actions write into a temporary folder through scripted file dialogs, and
// independent readers (openpyxl, json) read the files back. The export
// command opens it for a calculated transformer task.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/gtk/gui_support.h"
#include "export/gtk/export_window.h"
#include "forms/form_window_support.h"
#include "export_fixture.h"
#include "main_window_fixtures.h"
#include "mainwindow/main_window.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "support/test_support.h"

namespace korv::mainwindow {
namespace {

using namespace test;

// The workbook's first sheet: columns 17 to 30 hidden, 16 shown, cells
// framed on all four sides, and the rule under the file name (B2) a top
// line only; five sheets.
constexpr const char* kWorkbookCheck = R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
assert len(wb.worksheets) == 5, len(wb.worksheets)
ws = wb.worksheets[0]
hidden = set()
for d in ws.column_dimensions.values():
    if d.hidden:
        hidden.update(range(d.min, d.max + 1))
assert set(range(17, 31)) <= hidden, sorted(hidden)
assert 16 not in hidden and 1 not in hidden, sorted(hidden)
boxed = sum(1 for row in ws.iter_rows() for c in row
            if all(getattr(c.border, s).style for s in ('left', 'right', 'top', 'bottom')))
assert boxed > 20, boxed
b2 = ws['B2'].border
assert b2.top.style and not b2.bottom.style and not b2.left.style, (b2.top.style, b2.bottom.style)
assert ws['A1'].value.startswith('File'), ws['A1'].value
)";

TEST_F(MainExportTest, CalculatingWithTheReportOptionOpensTheWindowAndItsFourExportsReadBack) {
    Open(CalculableLine());
    window->ribbon().fast_report().set_active(true);
    korv::test::Pump();
    ASSERT_TRUE(core().fast_report_checked());
    // The file dialogs' and questions' answers, in the order the actions ask.
    dialogs.AnswerPath(out() + "line.xlsx");
    dialogs.AnswerChoice(1);  // do not open the folder
    dialogs.AnswerPath(out() + "line.okr");
    dialogs.AnswerPath(out() + "line.omp");
    dialogs.AnswerPath(out() + "line.json");
    bool checked = false;
    const bool shown = korv::test::RunWhenShown<exportx::ExportWindow>(
        "Export results",
        [&](exportx::ExportWindow& w) {
            const exportx::ExportFormComponents& c = w.state().components();
            EXPECT_EQ(w.sheet_tabs().get_n_pages(), 5);
            EXPECT_EQ(w.get_transient_for(), window.get());
            EXPECT_GE(w.state().ResultDiagram.Sections.size(), 2u) << "the two segments";
            korv::test::SaveWindowShot(w, "main_export_workbook");
            for (auto* button : {&c.AdvGlowButton3, &c.AdvGlowButton7, &c.AdvGlowButton2, &c.AdvGlowButton9}) {
                w.view().widget(*button).clicked();
                korv::test::Pump();
            }
            w.sheet_tabs().set_current_page(4);
            korv::test::Pump();
            korv::test::SaveWindowShot(w, "main_export_result_diagram");
            checked = true;
            w.view().widget(c.btnCancel).clicked();
        },
        [&] { Click("aTaskCalc"); });
    ASSERT_TRUE(shown);
    ASSERT_TRUE(checked);
    EXPECT_TRUE(task.General.fCalc);
    EXPECT_EQ(dialogs.unused_answers(), 0u);
    const auto messages = dialogs.Messages();
    EXPECT_EQ(messages, (std::vector<std::string>{"The file has been saved " + out() + "line.okr",
                                                  "The file has been saved " + out() + "line.omp",
                                                  "The file has been saved " + out() + "line.json"}));
    EXPECT_EQ(RunPython("export_workbook_check", kWorkbookCheck, {out() + "line.xlsx"}), 0);
    EXPECT_GT(std::filesystem::file_size(out() + "line.okr"), 0u);
    const auto omp = std::filesystem::file_size(out() + "line.omp");
    EXPECT_GT(omp, 0u);
    EXPECT_EQ(omp % 225, 0u) << "whole 225-byte records";
    const std::string json_check =
        "import sys, json\nd = json.load(open(sys.argv[1]))\nassert 'Results' in d and 'Equivalent' in d\n"
        "assert len(d['Results']) == 3, len(d['Results'])\n";
    EXPECT_EQ(RunPython("export_json_check", json_check, {out() + "line.json"}), 0) << "the whole line and two segments";
    for (auto* path : {&app::Config().Path_Results, &app::Config().Path_Export1, &app::Config().Path_Export2,
                       &app::Config().Path_Export3})
        EXPECT_EQ(*path, out());
}

TEST_F(MainExportTest, TheExportCommandOpensTheWindowForATransformerTask) {
    model::struct_Task t = SmallTask();
    t.General.Tab_El = model::kTabTAT;
    Open(t);
    bool checked = false;
    const bool shown = korv::test::RunWhenShown<exportx::ExportWindow>(
        "Export results",
        [&](exportx::ExportWindow& w) {
            EXPECT_EQ(w.sheet_tabs().get_n_pages(), 2);
            EXPECT_EQ(w.state().Workbook.Sheets[0]->Name, "T-AT");
            korv::test::SaveWindowShot(w, "main_export_tat");
            checked = true;
            w.view().widget(w.state().components().btnCancel).clicked();
        },
        [&] { Click("aExport"); });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(dialogs.Messages().empty()) << (dialogs.Messages().empty() ? "" : dialogs.Messages()[0]);
}

}  // namespace
}  // namespace korv::mainwindow
