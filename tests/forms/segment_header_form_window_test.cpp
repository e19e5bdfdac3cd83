// The segment header form with its real widgets under X and scripted
// dialogs: what shows for a cable segment, typing and saving, closing
// without a change, the snapshot tool's picture in both languages.

#include "forms/segment_header_form_window.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <functional>

#include "app/gtk/gui_support.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "forms/core/overhead_fixtures.h"
#include "forms/form_window_support.h"
#include "project/task_files.h"
#include "support/test_support.h"

namespace korv::forms {
namespace {

// A cable sheet whose segment 2 has three cable rows.
model::struct_Task CableTask() {
    // One struct supplies all three rows: it is stored as row 2, then renumbered and copied in by
    // push_back as rows 3 and 4, which leaves the earlier copies alone.
    model::struct_varLC cable;
    cable.Row = 2;
    cable.typeLC = 1;
    model::struct_Task task = test::TaskWithRow(model::kTabCable, 2, cable);
    model::struct_varSegment_LC& seg = task.Cable_Models[0].Segments[0];
    seg.General.TypeSegment = 1;
    for (int r = 3; r <= 4; ++r) {
        cable.Row = r;
        seg.Lines.push_back(cable);
    }
    return task;
}

// Edit() plays one whole session: it opens the form, runs the script on it and hands back what the
// caller of the form would get. The language is chosen by file inside a test, so one test can go
// through both.
class SegmentHeaderWindowTest : public testing::Test {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir.path());
        // Must come before SetLanguage, which writes LanguageFile into the same Config(); the
        // other way round the defaults would overwrite it.
        app::SetDefaultConfig(app::Config());
        SetLanguage("English.ini");
    }
    // The language outlives the fixture, and the loops below finish in Russian, which the next
    // test would otherwise inherit.
    void TearDown() override { SetLanguage("English.ini"); }
    // Two things have to agree: the file name in the settings and the texts in use.
    void SetLanguage(const std::string& file) {
        app::Config().LanguageFile = file;
        app::SetInterfaceLanguage(dir.path(), file);
    }
    // Gives an empty optional when the form closes without saving. The window is found by its
    // caption in the current language, so SetLanguage has to run before Edit, not inside the
    // script.
    std::optional<model::struct_varSegment_LC> Edit(const model::struct_Task& task, int col,
                                                    std::function<void(SegmentHeaderFormWindow&)> script) {
        std::optional<model::struct_varSegment_LC> result;
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(test::RunWhenShown<SegmentHeaderFormWindow>(
            app::LangMain("fdatalc_head_caption", ""), script,
            [&] { result = EditSegmentHeader(nullptr, task, col, dialogs, launcher); }));
        return result;
    }

    test::TempDir dir;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
};

const SegmentHeaderComponents& C(SegmentHeaderFormWindow& w) { return w.editor().components(); }

TEST_F(SegmentHeaderWindowTest, ACableSegmentOfThreeRowsInBothLanguages) {
    const model::struct_Task task = CableTask();
    struct Case {
        const char* file;
        const char* lang;
        const char* title;
        const char* name_label;
    };
    const Case cases[] = {{"English.ini", "en", "Segment", "Section name"},
                          {"Russian.ini", "ru", "Участок", "Название участка"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lang);
        SetLanguage(k.file);
        // The recorded calls would otherwise add up over the two rounds, and the check at the end
        // of the loop is meant for one.
        dialogs.Clear();
        const auto saved = Edit(task, 2, [&](SegmentHeaderFormWindow& w) {
            EXPECT_EQ(w.get_title(), k.title);
            EXPECT_EQ(w.view().widget(C(w).lblSegmentName).get_text(), k.name_label);
            EXPECT_EQ(w.view().widget(C(w).SegmentName).get_text(), "S1");
            EXPECT_EQ(w.view().widget(C(w).LLength).get_text(), "12.5");
            EXPECT_TRUE(w.view().widget(C(w).SegmentName).has_focus());
            EXPECT_EQ(w.view().widget(C(w).SegmentName).get_max_length(), kSegmentNameMaxLength);
            // A cable segment: no temperature, no type choice, the
            // connection of its three rows.
            EXPECT_FALSE(w.view().widget(C(w).T).get_visible());
            EXPECT_FALSE(w.view().widget(C(w).TypeSegment).get_visible());
            ASSERT_TRUE(w.view().widget(C(w).QxABC).get_visible());
            const auto buttons = w.view().view(C(w).QxABC).buttons();
            // Fatal, since the next line indexes the second button.
            ASSERT_EQ(buttons.size(), 2u);
            // The 3 is the number of rows in the segment, which CableTask builds as rows 2, 3 and
            // 4. The label is the same in both languages.
            EXPECT_EQ(buttons[1]->get_label(), "3 x ABC");
            test::SaveWindowShot(w, std::string("segment_header_form_") + k.lang);
            // Closes through the window's close request and not a button; with nothing changed no
            // question may follow.
            test::SendDelete(w);
        });
        EXPECT_FALSE(saved);
        EXPECT_TRUE(dialogs.calls().empty());
    }
}

TEST_F(SegmentHeaderWindowTest, TypedValuesAreSavedWithTheRowsAsTheyWere) {
    const model::struct_Task task = CableTask();
    // Column 2 of the sheet is the segment held as Segments[0], which is why the rows are compared
    // with that one at the end.
    const auto saved = Edit(task, 2, [&](SegmentHeaderFormWindow& w) {
        Gtk::Button& save = w.view().widget(C(w).btnSave);
        // Save is not switched by the edit itself but by an update pass: Poke asks for one and
        // Pump lets it run. Each look at the button needs the pair first.
        w.updater().Poke();
        test::Pump();
        EXPECT_FALSE(save.get_sensitive());
        w.view().widget(C(w).SegmentName).set_text("Cable A");
        // The name has already changed, so only the zero length can be keeping Save off.
        w.view().widget(C(w).LLength).set_text("0");
        w.updater().Poke();
        test::Pump();
        EXPECT_FALSE(save.get_sensitive()) << "length 0";
        // A decimal comma is accepted and is saved as 0.85.
        w.view().widget(C(w).LLength).set_text("0,85");
        // The button's index is the stored value: the second one gives QxABC = 1.
        w.view().view(C(w).QxABC).buttons()[1]->set_active(true);
        w.updater().Poke();
        test::Pump();
        EXPECT_TRUE(save.get_sensitive());
        save.clicked();
    });
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->idCurrent, 1);
    EXPECT_EQ(saved->General.name, "Cable A");
    EXPECT_EQ(saved->General.length, 0.85);
    EXPECT_EQ(saved->General.QxABC, 1);
    // The form edits the header only, so the rows must equal those of the task passed in.
    EXPECT_EQ(saved->Lines, task.Cable_Models[0].Segments[0].Lines);
}

// std::system returns a wait status, not an exit code. A tool ended by a signal gives -1, which no
// exit code from 0 to 255 can equal. The shell splits args at its spaces, which lets one string
// carry several arguments.
int RunTool(const std::string& args) {
    const std::string cmd = std::string(KORV_BUILD_DIR) + "/tests/tools/window_snapshot " + args + " 2>/dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A length that is no number keeps Save off, and the form says why: the box
// shows the error style and the issue line names it in the interface
// language; a number puts both away again.
TEST_F(SegmentHeaderWindowTest, ALengthThatIsNoNumberIsNamedBesideSave) {
    const model::struct_Task task = CableTask();
    struct Case {
        const char* file;
        const char* lang;
        const char* issue;
    };
    const Case cases[] = {{"English.ini", "en", "Section length: not a number"},
                          {"Russian.ini", "ru", "Длина участка: не число"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lang);
        SetLanguage(k.file);
        Edit(task, 2, [&](SegmentHeaderFormWindow& w) {
            Gtk::Entry& length = w.view().widget(C(w).LLength);
            Gtk::Label& issues = w.view().widget(C(w).lblIssues);
            EXPECT_EQ(std::string(issues.get_text()), "");
            length.grab_focus();
            test::Pump();
            // Selects the present 12.5, so the typed text replaces it instead of joining it.
            test::SendKey(w, GDK_KEY_a, GDK_CONTROL_MASK);
            // Begins with a digit on purpose: reading only as far as the first bad character would
            // accept it as 1.
            test::TypeText(w, "1O");  // a letter O
            // Checked without a Poke: the message follows the typing directly, while Save further
            // down gets an update pass first.
            EXPECT_EQ(std::string(issues.get_text()), k.issue);
            EXPECT_TRUE(length.get_style_context()->has_class("error"));
            EXPECT_FALSE(w.view().widget(C(w).btnSave).get_sensitive());
            test::SaveWindowShot(w, std::string("segment_header_form_bad_length_") + k.lang);
            // Removes the O and leaves 1; the 0 typed next makes it 10, a valid length that
            // differs from 12.5, so Save can come on.
            test::SendKey(w, GDK_KEY_BackSpace);
            test::TypeText(w, "0");
            EXPECT_EQ(std::string(issues.get_text()), "");
            EXPECT_FALSE(length.get_style_context()->has_class("error"));
            w.updater().Poke();
            test::Pump();
            EXPECT_TRUE(w.view().widget(C(w).btnSave).get_sensitive());
            w.view().widget(C(w).btnCancel).clicked();
        });
    }
}

TEST_F(SegmentHeaderWindowTest, TheSnapshotToolPicturesTheFormInBothLanguages) {
    const std::string file = dir / "cable.pdj";
    // The tool is a separate process, so the task reaches it through a file.
    project::SaveTaskFile(file, CableTask());
    for (const char* lang : {"en", "ru"}) {
        SCOPED_TRACE(lang);
        const std::string out = test::ArtefactDir() + "snapshot_FDataLC_Head_" + lang + ".png";
        // A picture left by an earlier run could otherwise pass for this one.
        std::remove(out.c_str());
        // Fatal, since without a picture the load below would throw.
        ASSERT_EQ(RunTool(std::string("FDataLC_Head --task ") + file + " --lang " + lang + " " + out), 0);
        auto pb = Gdk::Pixbuf::create_from_file(out);
        // Lower bounds only, as the exact size varies with the fonts and the length of the texts.
        EXPECT_GE(pb->get_width(), 250);
        EXPECT_GE(pb->get_height(), 150);
    }
}

}  // namespace
}  // namespace korv::forms
