// The export window's file actions with scripted dialogs and a temporary
// folder: names and extensions, the replace question, the correction
// file's modes, the missing-bus block, the folders remembered in the
// settings file, and a failed workbook write.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>

#include "app/ui/action_guard.h"
#include "export/diagram_fixtures.h"
#include "export/okr_writer.h"
#include "export/report_fixtures.h"
#include "export_window_fixture.h"
#include "export/zip_reader.h"

namespace korv::exportx {
namespace {

using Call = ui::ScriptedDialogs::Call;

class ExportActionsTest : public test::ExportStateTest {
protected:
    // The settings file the actions wrote, read as JSON.
    nlohmann::json SettingsFile() {
        return nlohmann::json::parse(korv::test::ReadFile(dir / app::kConfigFileName));
    }
    bool Exists(const std::string& path) { return std::filesystem::exists(path); }
    std::vector<Call> CallsOf(Call::Kind kind) {
        std::vector<Call> out;
        for (const Call& c : dialogs.calls())
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    // Runs the action as the window does: inside the guard.
    void Run(const ui::Handle<ui::ComponentKind::Action>& a) {
        ui::ActionGuard guard(dialogs);
        guard.Run([&] { a->action->Execute(); });
    }
    std::string out_dir() { return dir / "out/"; }
    static std::map<std::string, std::string> Zip(const std::string& path) {
        std::map<std::string, std::string> out;
        for (auto& [name, data] : korv::test::ReadZipEntries(korv::test::ReadFile(path))) out[name] = data;
        return out;
    }
    void SetUp() override {
        ExportStateTest::SetUp();
        korv::test::MakeDirs(out_dir());
    }
};

TEST_F(ExportActionsTest, ReportTxtIsSavedAsReportXlsxAndItsFolderRemembered) {
    Open(diagramfix::DoubleCircuitTask());
    dialogs.AnswerPath(out_dir() + "report.txt");
    dialogs.AnswerChoice(0);  // open the folder: Yes
    Run(c().aXLSX);
    EXPECT_TRUE(Exists(out_dir() + "report.xlsx"));
    EXPECT_FALSE(Exists(out_dir() + "report.txt"));
    // A workbook: a ZIP archive holding five worksheets.
    const auto zip = Zip(out_dir() + "report.xlsx");
    EXPECT_TRUE(zip.count("xl/worksheets/sheet5.xml"));
    EXPECT_FALSE(zip.count("xl/worksheets/sheet6.xml"));

    const auto saves = CallsOf(Call::Save);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].text, "Save results");
    EXPECT_FALSE(saves[0].file.confirm_overwrite) << "the action asks itself";
    ASSERT_EQ(saves[0].file.filters.size(), 1u);
    EXPECT_EQ(saves[0].file.filters[0].patterns, (std::vector<std::string>{"*.xlsx"}));
    const auto choices = CallsOf(Call::Choice);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].text, "File created at:\n" + out_dir() + "report.xlsx\nOpen File Explorer?");
    EXPECT_EQ(choices[0].choices, (std::vector<std::string>{"Yes", "No", "Cancel"}));
    EXPECT_EQ(config.Path_Results, out_dir());
    EXPECT_EQ(SettingsFile()["Path_Results"], out_dir());
    ASSERT_EQ(launcher.runs.size(), 1u);
    EXPECT_EQ(launcher.runs[0], (std::vector<std::string>{"xdg-open", out_dir()}));

    // The next export in the same window suggests the name chosen last in
    // the dialog.
    dialogs.Clear();
    dialogs.AnswerPath(std::nullopt);
    Run(c().aJSON);
    EXPECT_EQ(CallsOf(Call::Save).at(0).value, "report.txt");
}

TEST_F(ExportActionsTest, AnExistingWorkbookAndCancelReopenTheDialogTheCloseBoxCountingAsCancel) {
    Open(diagramfix::DoubleCircuitTask());
    const std::string default_folder = config.Path_Results;
    korv::test::WriteFile(out_dir() + "report.xlsx", "old");
    dialogs.AnswerPath(out_dir() + "report.xlsx");
    dialogs.AnswerChoice(1);   // Cancel
    dialogs.AnswerPath(out_dir() + "report");
    dialogs.AnswerChoice(-1);  // the box closed
    dialogs.AnswerPath(std::nullopt);
    Run(c().aXLSX);
    EXPECT_EQ(CallsOf(Call::Save).size(), 3u) << "the dialog again after each Cancel";
    const auto choices = CallsOf(Call::Choice);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].text, out_dir() + "report.xlsx already exists. What would you like to do?");
    EXPECT_EQ(choices[0].choices, (std::vector<std::string>{"Replace", "Cancel"}));
    EXPECT_EQ(korv::test::ReadFile(out_dir() + "report.xlsx"), "old");
    EXPECT_EQ(config.Path_Results, default_folder);
    EXPECT_FALSE(Exists(dir / app::kConfigFileName));

    // Replace overwrites.
    dialogs.Clear();
    dialogs.AnswerPath(out_dir() + "report.xlsx");
    dialogs.AnswerChoice(0);  // Replace
    dialogs.AnswerChoice(1);  // do not open the folder
    Run(c().aXLSX);
    EXPECT_NE(korv::test::ReadFile(out_dir() + "report.xlsx"), "old");
    EXPECT_TRUE(launcher.runs.empty());
}

TEST_F(ExportActionsTest, TheCorrectionFileModesFollowTheAnswer) {
    Open(diagramfix::DoubleCircuitTask());
    // References written by the correction-file writer itself with the
    // mode each answer stands for: 0 new, 100 add, 101 replace.
    korv::test::MakeDirs(dir / "ref/");
    ExportTELVANOkr(dir / "ref/new.okr", 0, task);
    const std::string fresh = korv::test::ReadFile(dir / "ref/new.okr");
    korv::test::WriteFile(dir / "ref/added.okr", fresh);
    ExportTELVANOkr(dir / "ref/added.okr", 100, task);
    const std::string added = korv::test::ReadFile(dir / "ref/added.okr");
    ASSERT_NE(added, fresh);

    struct Case {
        const char* name;
        bool exists;
        int answer;  // -1: closed
        std::string want;  // empty: the old content stays
    };
    const std::string old = fresh;
    const Case cases[] = {
        {"new file", false, 0, fresh},
        {"add data", true, 0, added},
        {"replace", true, 1, fresh},
        {"cancel", true, 2, ""},
        {"closed", true, -1, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        dialogs.Clear();
        config.Path_Export1.clear();
        const std::string file = out_dir() + k.name + ".okr";
        if (k.exists) korv::test::WriteFile(file, old);
        dialogs.AnswerPath(file);
        if (k.exists) dialogs.AnswerChoice(k.answer);
        Run(c().aExportTELVAN);
        EXPECT_EQ(korv::test::ReadFile(file), k.want.empty() ? old : k.want);
        const auto choices = CallsOf(Call::Choice);
        EXPECT_EQ(choices.size(), k.exists ? 1u : 0u);
        if (k.exists) EXPECT_EQ(choices[0].choices, (std::vector<std::string>{"Add data", "Replace", "Cancel"}));
        if (k.want.empty()) {
            EXPECT_TRUE(config.Path_Export1.empty());
            EXPECT_TRUE(dialogs.Messages().empty());
        } else {
            EXPECT_EQ(config.Path_Export1, out_dir());
            EXPECT_EQ(SettingsFile()["Path_Export1"], out_dir());
            EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"The file has been saved " + file}));
        }
    }
    // The dialog adds the extension to a name without one.
    dialogs.Clear();
    dialogs.AnswerPath(out_dir() + "plain");
    Run(c().aExportTELVAN);
    EXPECT_TRUE(Exists(out_dir() + "plain.okr"));
}

TEST_F(ExportActionsTest, ABlankBusBlocksTheCorrectionFileWithoutADialog) {
    model::struct_Task t = diagramfix::DoubleCircuitTask();
    t.varResults.Results[1].circuits[0].Bus1 = "  ";
    Open(t);
    Run(c().aExportTELVAN);
    EXPECT_EQ(dialogs.Messages(),
              (std::vector<std::string>{"There are branches without bus names. Export to TELVAN is not possible!"}));
    EXPECT_TRUE(CallsOf(Call::Save).empty());
    // A blank bus in the whole-line total (column 2) does not count.
    t = diagramfix::DoubleCircuitTask();
    t.varResults.Results[0].circuits[0].Bus2 = "";
    Open(t);
    dialogs.Clear();
    dialogs.AnswerPath(std::nullopt);
    Run(c().aExportTELVAN);
    EXPECT_EQ(CallsOf(Call::Save).size(), 1u);
}

TEST_F(ExportActionsTest, TheFaultLocationFileIsOnlyForLineTasks) {
    const model::struct_Task equipment[] = {
        reportfix::TatSheetTask({reportfix::TwoWindingUnit()}),
        reportfix::ReactorSheetTask(),
    };
    for (const model::struct_Task& t : equipment) {
        Open(t);
        dialogs.Clear();
        state->ExportLfl();
        EXPECT_TRUE(dialogs.calls().empty());
    }
    Open(diagramfix::DoubleCircuitTask());
    dialogs.Clear();
    dialogs.AnswerPath(out_dir() + "line");
    Run(c().aExportLFL);
    // 225-byte records.
    const std::string bytes = korv::test::ReadFile(out_dir() + "line.omp");
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.size() % 225, 0u);
    EXPECT_EQ(config.Path_Export3, out_dir());
    EXPECT_EQ(SettingsFile()["Path_Export3"], out_dir());
}

TEST_F(ExportActionsTest, AfterAJsonExportTheSettingsRememberItsFolder) {
    Open(diagramfix::DoubleCircuitTask());
    korv::test::MakeDirs(dir / "data/x");
    dialogs.AnswerPath(dir / "data/x/res");
    Run(c().aJSON);
    const std::string file = dir / "data/x/res.json";
    ASSERT_TRUE(Exists(file));
    const auto results = nlohmann::json::parse(korv::test::ReadFile(file));
    EXPECT_EQ(results["Results"].size(), 4u) << "the total and three segments";
    EXPECT_EQ(config.Path_Export2, dir / "data/x/");
    EXPECT_EQ(SettingsFile()["Path_Export2"], dir / "data/x/");
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"The file has been saved " + file}));
    // An existing file and Cancel: nothing changes.
    config.Path_Export2.clear();
    dialogs.Clear();
    dialogs.AnswerPath(file);
    dialogs.AnswerChoice(1);
    Run(c().aJSON);
    EXPECT_TRUE(config.Path_Export2.empty());
}

TEST_F(ExportActionsTest, AFailedWorkbookWriteShowsTheErrorAndChangesNothing) {
    Open(diagramfix::DoubleCircuitTask());
    const std::string default_folder = config.Path_Results;
    korv::test::WriteFile(out_dir() + "report.xlsx", "old workbook");
    dialogs.AnswerPath(out_dir() + "report.xlsx");
    dialogs.AnswerChoice(0);  // Replace
    {
        // The disk is full after 1 KiB.
        korv::test::ScopedFileSizeLimit limit(1024);
        Run(c().aXLSX);
    }
    const auto messages = CallsOf(Call::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message_kind, ui::MessageKind::Error);
    EXPECT_FALSE(messages[0].text.empty());
    EXPECT_EQ(korv::test::ReadFile(out_dir() + "report.xlsx"), "old workbook");
    EXPECT_EQ(korv::test::ListFolder(out_dir()), "report.xlsx") << "no temporary left";
    EXPECT_EQ(config.Path_Results, default_folder);
    EXPECT_FALSE(Exists(dir / app::kConfigFileName));
    EXPECT_EQ(CallsOf(Call::Choice).size(), 1u) << "no open-folder question";
}

TEST_F(ExportActionsTest, AnEquipmentWorkbookHoldsTheBranchTableAndThePassports) {
    Open(reportfix::ReactorSheetTask());
    dialogs.AnswerPath(out_dir() + "reactors.xlsx");
    dialogs.AnswerChoice(2);
    Run(c().aXLSX);
    const auto zip = Zip(out_dir() + "reactors.xlsx");
    EXPECT_TRUE(zip.count("xl/worksheets/sheet2.xml"));
    EXPECT_FALSE(zip.count("xl/worksheets/sheet3.xml"));
    EXPECT_NE(zip.at("xl/workbook.xml").find("name=\"Reactors\""), std::string::npos);
}

}  // namespace
}  // namespace korv::exportx
