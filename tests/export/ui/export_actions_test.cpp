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

// Runs the export window's file actions against scripted dialogs and checks what was asked, what
// landed on disk and which folder was remembered. A test opens a task, queues its answers in the
// order the questions will come, executes the action through Run and then reads the recorded calls
// and the files in out_dir(). Recorded calls pile up from one action to the next, so tests with
// several exports call dialogs.Clear() in between. The remembered folder is checked both in config
// and in the settings file, since the actions have to update the two together.
class ExportActionsTest : public test::ExportStateTest {
protected:
    // The settings file the actions wrote, read as JSON.
    nlohmann::json SettingsFile() {
        // Parsed from disk on each call, so it shows what was really saved and not what config
        // holds in memory.
        return nlohmann::json::parse(korv::test::ReadFile(dir / app::kConfigFileName));
    }
    bool Exists(const std::string& path) { return std::filesystem::exists(path); }
    // Returns copies in the order of the calls, so a result stays usable after dialogs.Clear().
    std::vector<Call> CallsOf(Call::Kind kind) {
        std::vector<Call> out;
        for (const Call& c : dialogs.calls())
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    // Runs the action as the window does: inside the guard.
    void Run(const ui::Handle<ui::ComponentKind::Action>& a) {
        ui::ActionGuard guard(dialogs);
        // Goes through the action's Execute, so the link from the action to its handler is tested
        // along with the handler.
        guard.Run([&] { a->action->Execute(); });
    }
    // The closing slash lets tests append a bare file name, and it matches the form in which the
    // actions store a folder.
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

TEST_F(ExportActionsTest, ReportOmpIsSavedAsReportXlsxAndItsFolderRemembered) {
    Open(diagramfix::DoubleCircuitTask());
    // Another extension the program writes is replaced.
    dialogs.AnswerPath(out_dir() + "report.omp");
    // No replace question comes in between, because report.xlsx does not exist yet although the
    // typed name was report.omp.
    dialogs.AnswerChoice(0);  // open the folder: Yes
    Run(c().aXLSX);
    EXPECT_TRUE(Exists(out_dir() + "report.xlsx"));
    EXPECT_FALSE(Exists(out_dir() + "report.omp"));
    // A workbook: a ZIP archive holding five worksheets.
    const auto zip = Zip(out_dir() + "report.xlsx");
    EXPECT_TRUE(zip.count("xl/worksheets/sheet5.xml"));
    // Sheet 5 present and sheet 6 absent together fix the number of worksheets at five.
    EXPECT_FALSE(zip.count("xl/worksheets/sheet6.xml"));

    const auto saves = CallsOf(Call::Save);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].text, "Save results");
    // The extension can change after the dialog closes. A check by the dialog itself would look
    // for report.omp, while the file at risk is report.xlsx.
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
    // The file manager is given the folder, not the workbook.
    EXPECT_EQ(launcher.runs[0], (std::vector<std::string>{"xdg-open", out_dir()}));

    // The next workbook export in the same window suggests the name saved
    // last.
    dialogs.Clear();
    // No path stands for a cancelled dialog. The call is still recorded, with the name it offered.
    dialogs.AnswerPath(std::nullopt);
    Run(c().aXLSX);
    EXPECT_EQ(CallsOf(Call::Save).at(0).value, "report.xlsx");
}

TEST_F(ExportActionsTest, EachKindRemembersItsOwnNameAndGetsItsOwnExtension) {
    Open(diagramfix::DoubleCircuitTask());
    // The fault-location file first.
    dialogs.AnswerPath(out_dir() + "a.omp");
    Run(c().aExportLFL);
    // The bytes are kept so that the later exports can be shown to leave this file untouched.
    const std::string omp = korv::test::ReadFile(out_dir() + "a.omp");
    ASSERT_FALSE(omp.empty());
    // The correction file's dialog does not offer the *.omp; a user who
    // types that name anyway gets a *.okr beside it.
    dialogs.Clear();
    dialogs.AnswerPath(out_dir() + "a.omp");
    dialogs.AnswerChoice(1);  // Replace, were the *.omp taken for the target
    Run(c().aExportTELVAN);
    // Nothing is suggested: a.omp was saved by another kind, and names are remembered per kind.
    EXPECT_EQ(CallsOf(Call::Save).at(0).value, "");
    EXPECT_TRUE(CallsOf(Call::Choice).empty()) << "no question: a.okr is new";
    EXPECT_EQ(korv::test::ReadFile(out_dir() + "a.omp"), omp) << "the *.omp keeps every byte";
    EXPECT_TRUE(Exists(out_dir() + "a.okr"));
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"The file has been saved " + out_dir() + "a.okr"}));

    // Each kind: the name typed, the file written; a dot that starts no
    // extension of the program's stays in the name.
    struct Case {
        const char* kind;
        ui::Handle<ui::ComponentKind::Action> action;
        std::string typed, written;
        // Only a workbook export asks something here, namely whether to open the folder. Answer 1
        // is No.
        std::vector<int> answers;  // to the questions on the way
    };
    // An extension the program knows is replaced, as in res.okr to res.json; any other ending is
    // kept and the extension added, as in line.2 to line.2.omp. The comparison ignores case, so
    // T.OKR stays as typed. T.OKR and t.okr have to be two files, as on a case-sensitive file
    // system, or the last case would raise a replace question. The order matters too: the last
    // case of each kind sets the name expected in the offers below.
    const Case cases[] = {
        {"workbook", c().aXLSX, "КЛ-10 ф.1 отчёт", "КЛ-10 ф.1 отчёт.xlsx", {1}},  // do not open the folder
        {"workbook over a task name", c().aXLSX, "ф.2.pdj", "ф.2.xlsx", {1}},
        {"results", c().aJSON, "res.okr", "res.json", {}},
        {"results, a dot in the name", c().aJSON, "ф.1", "ф.1.json", {}},
        {"fault location", c().aExportLFL, "line.2", "line.2.omp", {}},
        {"correction file in capitals", c().aExportTELVAN, "T.OKR", "T.OKR", {}},
        {"correction file over a workbook name", c().aExportTELVAN, "t.xlsx", "t.okr", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        dialogs.Clear();
        dialogs.AnswerPath(out_dir() + k.typed);
        for (int a : k.answers) dialogs.AnswerChoice(a);
        Run(k.action);
        // With no answer left over, each queued question was really asked.
        EXPECT_EQ(dialogs.unused_answers(), 0u);
        EXPECT_TRUE(Exists(out_dir() + k.written));
        if (k.typed != k.written) EXPECT_FALSE(Exists(out_dir() + k.typed));
    }
    // Each dialog offers the name its own kind saved last.
    const std::pair<ui::Handle<ui::ComponentKind::Action>, std::string> offers[] = {
        {c().aXLSX, "ф.2.xlsx"}, {c().aJSON, "ф.1.json"}, {c().aExportLFL, "line.2.omp"},
        {c().aExportTELVAN, "t.okr"}};
    for (const auto& [action, offered] : offers) {
        dialogs.Clear();
        // Cancelling is enough to see the offered name, and it writes no file.
        dialogs.AnswerPath(std::nullopt);
        Run(action);
        EXPECT_EQ(CallsOf(Call::Save).at(0).value, offered);
    }
    EXPECT_EQ(korv::test::ReadFile(out_dir() + "a.omp"), omp);
}

TEST_F(ExportActionsTest, AWriteFailureNamesTheChosenFileAndTheSystemsReason) {
    Open(diagramfix::DoubleCircuitTask());
    // A folder where the file should go: the file cannot take its place.
    struct Case {
        const char* kind;
        ui::Handle<ui::ComponentKind::Action> action;
        std::string file;
        // The index differs by kind: the correction file's question is Add data, Replace, Cancel,
        // so Replace is 1; in the others Replace comes first and is 0.
        int replace;  // the answer that replaces the existing "file"
    };
    const Case cases[] = {
        {"workbook", c().aXLSX, "busy.xlsx", 0},
        {"correction file", c().aExportTELVAN, "busy.okr", 1},
        {"fault location", c().aExportLFL, "busy.omp", 0},
        {"results", c().aJSON, "busy.json", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        // A fresh folder for each case, so the listing below must be exactly one name and a
        // leftover temporary file would show up.
        korv::test::TempDir folder;
        const std::string target = folder / k.file;
        // The closing slash makes the target itself a folder. It therefore exists, and the replace
        // question comes before the write fails.
        korv::test::MakeDirs(target + "/");
        dialogs.Clear();
        dialogs.AnswerPath(target);
        dialogs.AnswerChoice(k.replace);
        Run(k.action);
        const auto messages = CallsOf(Call::Message);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].message_kind, ui::MessageKind::Error);
        // The message must name the file the user chose, even though a temporary file is involved
        // in the write.
        EXPECT_EQ(messages[0].text, "Cannot write " + target + ": Is a directory");
        EXPECT_EQ(korv::test::ListFolder(folder.path()), k.file) << "no temporary left";
    }
    // A full disk.
    korv::test::WriteFile(out_dir() + "report.xlsx", "old workbook");
    dialogs.Clear();
    dialogs.AnswerPath(out_dir() + "report.xlsx");
    dialogs.AnswerChoice(0);  // Replace
    {
        // The limit is confined to this block, so it covers the export and not the checks after
        // it.
        korv::test::ScopedFileSizeLimit limit(1024);
        Run(c().aXLSX);
    }
    EXPECT_EQ(dialogs.Messages(),
              (std::vector<std::string>{"Cannot write " + out_dir() + "report.xlsx: File too large"}));
    // The old content survives only if the new workbook is completed elsewhere before it takes the
    // file's place; writing straight into the file would have destroyed it.
    EXPECT_EQ(korv::test::ReadFile(out_dir() + "report.xlsx"), "old workbook");
}

TEST_F(ExportActionsTest, AnExistingWorkbookAndCancelReopenTheDialogTheCloseBoxCountingAsCancel) {
    Open(diagramfix::DoubleCircuitTask());
    const std::string default_folder = config.Path_Results;
    korv::test::WriteFile(out_dir() + "report.xlsx", "old");
    dialogs.AnswerPath(out_dir() + "report.xlsx");
    dialogs.AnswerChoice(1);   // Cancel
    // The extension is added before the check for an existing file, so this name meets the same
    // report.xlsx and raises the question again.
    dialogs.AnswerPath(out_dir() + "report");
    dialogs.AnswerChoice(-1);  // the box closed
    // Cancelling the save dialog itself is what ends the loop; Cancel in the replace question only
    // leads back to it.
    dialogs.AnswerPath(std::nullopt);
    Run(c().aXLSX);
    EXPECT_EQ(CallsOf(Call::Save).size(), 3u) << "the dialog again after each Cancel";
    const auto choices = CallsOf(Call::Choice);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].text, out_dir() + "report.xlsx already exists. What would you like to do?");
    EXPECT_EQ(choices[0].choices, (std::vector<std::string>{"Replace", "Cancel"}));
    EXPECT_EQ(korv::test::ReadFile(out_dir() + "report.xlsx"), "old");
    EXPECT_EQ(config.Path_Results, default_folder);
    // A cancelled export saves no settings at all, so the file has not even been created.
    EXPECT_FALSE(Exists(dir / app::kConfigFileName));

    // Replace overwrites.
    dialogs.Clear();
    dialogs.AnswerPath(out_dir() + "report.xlsx");
    dialogs.AnswerChoice(0);  // Replace
    dialogs.AnswerChoice(1);  // do not open the folder
    Run(c().aXLSX);
    EXPECT_NE(korv::test::ReadFile(out_dir() + "report.xlsx"), "old");
    // Answer 1 to the folder question is No, so nothing is launched.
    EXPECT_TRUE(launcher.runs.empty());
}

TEST_F(ExportActionsTest, TheCorrectionFileModesFollowTheAnswer) {
    Open(diagramfix::DoubleCircuitTask());
    // References written by the correction-file writer itself with the
    // mode each answer stands for: 0 new, 100 add, 101 replace.
    korv::test::MakeDirs(dir / "ref/");
    ExportTELVANOkr(dir / "ref/new.okr", 0, task);
    const std::string fresh = korv::test::ReadFile(dir / "ref/new.okr");
    // Adding needs a file to add to. It starts from the same bytes as the existing files in the
    // cases below, so the results can be compared byte for byte.
    korv::test::WriteFile(dir / "ref/added.okr", fresh);
    ExportTELVANOkr(dir / "ref/added.okr", 100, task);
    const std::string added = korv::test::ReadFile(dir / "ref/added.okr");
    // If both modes gave the same bytes, the cases could not tell adding from replacing.
    ASSERT_NE(added, fresh);

    struct Case {
        const char* name;
        bool exists;
        int answer;  // -1: closed
        std::string want;  // empty: the old content stays
    };
    // Replacing this content with a new export gives equal bytes again. In that case the message
    // and the remembered folder are what show that the export ran.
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
        // Cleared for each case, so a folder found afterwards can only come from this export.
        config.Path_Export1.clear();
        // Each case has a file of its own, which keeps the "new file" case free of a replace
        // question.
        const std::string file = out_dir() + k.name + ".okr";
        if (k.exists) korv::test::WriteFile(file, old);
        dialogs.AnswerPath(file);
        // An answer is queued only when the file exists, because a new file raises no question.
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
    // Results[1] is a segment, unlike the total in Results[0]. A name made of blanks counts as
    // missing.
    t.varResults.Results[1].circuits[0].Bus1 = "  ";
    Open(t);
    // No path is queued: the check has to stop the export before the save dialog opens.
    Run(c().aExportTELVAN);
    EXPECT_EQ(dialogs.Messages(),
              (std::vector<std::string>{"There are branches without bus names. Export to TELVAN is not possible!"}));
    EXPECT_TRUE(CallsOf(Call::Save).empty());
    // A blank bus in the whole-line total (column 2) does not count.
    t = diagramfix::DoubleCircuitTask();
    t.varResults.Results[0].circuits[0].Bus2 = "";
    Open(t);
    dialogs.Clear();
    // It is enough that the save dialog appears, since that already shows the export was not
    // blocked.
    dialogs.AnswerPath(std::nullopt);
    Run(c().aExportTELVAN);
    EXPECT_EQ(CallsOf(Call::Save).size(), 1u);
}

TEST_F(ExportActionsTest, ACorrectionFileWithoutSomeCircuitsWarnsInsteadOfReportingPlainSuccess) {
    model::struct_Task t = diagramfix::DoubleCircuitTask();
    // Six characters: longer than a node designation of the file holds.
    model::struct_CircuitResult& circuit = t.varResults.Results[1].circuits[0];
    // The reference points into t, so the name has to be changed before Open(t) hands the task
    // over.
    circuit.Bus1 = "N12345";
    Open(t);
    const std::string file = out_dir() + "long.okr";
    dialogs.AnswerPath(file);
    Run(c().aExportTELVAN);
    ASSERT_TRUE(Exists(file));
    const auto messages = CallsOf(Call::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message_kind, ui::MessageKind::Warning);
    const std::string& text = messages[0].text;
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // warning begins with the usual success text.
    EXPECT_EQ(text.rfind("The file has been saved " + file, 0), 0u) << text;
    EXPECT_NE(text.find("left out"), std::string::npos) << text;
    // The warning identifies a circuit by its segment's name and both buses, so that the user can
    // find it in the task.
    const std::string entry = t.varResults.Results[1].name + ": N12345 - " + circuit.Bus2;
    EXPECT_NE(text.find(entry), std::string::npos) << text;
}

TEST_F(ExportActionsTest, TheFaultLocationFileIsOnlyForLineTasks) {
    const model::struct_Task equipment[] = {
        reportfix::TatSheetTask({reportfix::TwoWindingUnit()}),
        reportfix::ReactorSheetTask(),
    };
    for (const model::struct_Task& t : equipment) {
        Open(t);
        dialogs.Clear();
        // Called directly instead of through the action, so the method's own check of the task
        // kind is tested whatever state the action is in.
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
    // Whole records only: two records make 450 bytes. The check above is needed because an empty
    // file would pass this one, 0 % 225 being 0.
    EXPECT_EQ(bytes.size() % 225, 0u);
    EXPECT_EQ(config.Path_Export3, out_dir());
    EXPECT_EQ(SettingsFile()["Path_Export3"], out_dir());
}

TEST_F(ExportActionsTest, AfterAJsonExportTheSettingsRememberItsFolder) {
    Open(diagramfix::DoubleCircuitTask());
    // A folder other than out/, so the remembered path must come from the chosen file.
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
    // The folder was cleared beforehand, so a cancelled export that still stored it would be
    // noticed here.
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
    // The listing equals this one name only if the old workbook is alone in the folder.
    EXPECT_EQ(korv::test::ListFolder(out_dir()), "report.xlsx") << "no temporary left";
    // The folder is remembered only after a successful write, so both config and the settings file
    // stay as they were.
    EXPECT_EQ(config.Path_Results, default_folder);
    EXPECT_FALSE(Exists(dir / app::kConfigFileName));
    // The single choice is the replace question; the offer to open the folder follows a finished
    // write only.
    EXPECT_EQ(CallsOf(Call::Choice).size(), 1u) << "no open-folder question";
}

TEST_F(ExportActionsTest, AnEquipmentWorkbookHoldsTheBranchTableAndThePassports) {
    Open(reportfix::ReactorSheetTask());
    dialogs.AnswerPath(out_dir() + "reactors.xlsx");
    // Cancel in the folder question. The workbook has been written by then, so this only skips
    // opening the folder.
    dialogs.AnswerChoice(2);
    Run(c().aXLSX);
    const auto zip = Zip(out_dir() + "reactors.xlsx");
    EXPECT_TRUE(zip.count("xl/worksheets/sheet2.xml"));
    // Sheet 2 present and sheet 3 absent: exactly two worksheets.
    EXPECT_FALSE(zip.count("xl/worksheets/sheet3.xml"));
    EXPECT_NE(zip.at("xl/workbook.xml").find("name=\"Reactors\""), std::string::npos);
}

}  // namespace
}  // namespace korv::exportx
