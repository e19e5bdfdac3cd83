// The reactor form's window under Xvfb with its real widgets and scripted
// dialogs: the duplex fixture calculated and drawn with its node fields on
// the circuit, duplicate nodes turning Save off, a reactor picked from a
// fixture catalog, Cancel, in both languages.

#include "forms/reactor_form_window.h"

#include <gtest/gtest.h>

#include "app/gtk/gui_support.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "catalog/gtk/passport_form_window.h"
#include "catalog/ui/reac_form.h"
#include "catalog_picks_fixture.h"
#include "form_window_support.h"
#include "forms/catalog_picks.h"
#include "form_run.h"
#include "forms/core/cable_reactor_fixtures.h"
#include "model/current_sheet.h"
#include "model/task_sheets.h"
#include "project/task_json.h"

namespace korv::forms {
namespace {

using gtk::ModalResult;

// Each test opens the row editor, builds the window over it and drives the real widgets from a
// script that runs while the form is modal. The dialogs, launcher and picks are not declared here;
// they come from the base fixture. Checks read both sides: the widgets through view(), and the
// outcome through the editor once Run has returned.
class ReactorWindow : public test::FormWindowTest {
protected:
    // The window goes first because it was built on *editor, and the base tear-down comes last,
    // when neither object that was given its dialogs is left.
    void TearDown() override {
        window.reset();
        editor.reset();
        FormWindowTest::TearDown();
    }
    // A null with means the base fixture's picks. Show() runs before the window is constructed, so
    // the window is built over an editor that is already showing its row.
    void Open(const model::struct_varReac& row, ReactorPicks* with = nullptr) {
        editor = std::make_unique<ReactorRowEditor>(
            row, ReactorFormServices{dialogs, launcher, with ? *with : *picks, clock});
        editor->Show();
        window = std::make_unique<ReactorFormWindow>(*editor, dialogs);
    }
    ModalResult Run(const std::function<void()>& script) { return test::RunForm(*window, script); }
    // Components belong to the editor and are not GTK objects themselves: view().widget(c().X)
    // leads from one to the GTK widget that stands for it.
    const ReactorFormComponents& c() const { return editor->components(); }
    gtk::FormView& view() { return window->view(); }
    // Save as the update passes leave it once the input has settled (the
    // save check runs at most every 250 ms).
    bool SaveSettlesAt(bool wanted) {
        // Returns false when the wanted state has not come within 3000 ms, so callers wrap it in
        // EXPECT_TRUE. It proves that the state was reached, not that it lasts.
        return test::PumpUntil([&] { return view().widget(c().btnSave).get_sensitive() == wanted; }, 3000);
    }
    std::string Shot(const std::string& name) { return FormWindowTest::Shot(*window, name); }
    // One row of the grid is left out of the count: a duplex reactor with its three legs has a
    // row_count() of 4 and gives 3 here.
    int TableRows() { return window->branch_grid().row_count() - 1; }

    // Declared before the editor that receives it, so it is destroyed after it.
    ui::SystemClock clock;
    std::unique_ptr<ReactorRowEditor> editor;
    std::unique_ptr<ReactorFormWindow> window;
};

TEST_P(ReactorWindow, DuplexNodes5675TurnSaveOff) {
    Open(test::DuplexRow());
    const ModalResult r = Run([this] {
        EXPECT_EQ(TableRows(), 3) << "common leg and two legs";
        // A widget is mapped only when its parents are shown too, so this is stricter than
        // get_visible().
        EXPECT_TRUE(view().widget(c().Reac_Bus_NN1).get_mapped());
        EXPECT_TRUE(view().widget(c().Reac_Bus_Center).get_mapped());
        EXPECT_FALSE(view().widget(c().Reac_Bus_NN).get_mapped()) << "a duplex reactor has no second terminal";
        // Fails only when G_Task is on screen without cmbZeroMode; a hidden group passes, and so
        // do both shown together.
        EXPECT_FALSE(view().widget(c().G_Task).get_mapped() && !view().widget(c().cmbZeroMode).get_mapped());
        // The node fields stand on the circuit: inside the picture, the
        // bus side above the outputs.
        const ReactorNodeAnchors a = window->Anchors();
        const int w = window->network().get_allocated_width(), h = window->network().get_allocated_height();
        // The bounds are strict, so an anchor lying on the edge, such as (0, 0), fails as well.
        for (const drawing::Point& p : {a.BusSide, a.Output1, a.Output2, a.Star}) {
            EXPECT_GT(p.X, 0);
            EXPECT_LT(p.X, w);
            EXPECT_GT(p.Y, 0);
            EXPECT_LT(p.Y, h);
        }
        // Y grows downwards: a smaller Y is higher in the picture, so the order from the top is
        // bus side, star, outputs.
        EXPECT_LT(a.BusSide.Y, a.Star.Y);
        EXPECT_LT(a.Star.Y, a.Output1.Y);
        EXPECT_LT(a.Output1.X, a.Output2.X);
        EXPECT_FALSE(view().widget(c().btnSave).get_sensitive()) << "nothing changed";
        Shot("reactor_form_duplex");

        // A permitted edit turns Save on first. Without it, the off state checked further down
        // could simply mean that nothing had changed.
        view().widget(c().Reac_Name).set_text("LR-2");
        EXPECT_TRUE(SaveSettlesAt(true));
        // Even a new name drops the shown result: the count falls from 3 to 1.
        EXPECT_EQ(TableRows(), 1) << "changed: the table waits for a calculation";
        // Bus side 5, star 6, output 1 7, output 2 5.
        view().widget(c().Reac_Bus_NN2).set_text("5");
        EXPECT_TRUE(SaveSettlesAt(false));
        Shot("reactor_form_duplicate_nodes");
        // Calculate fills the table again; Save stays off.
        view().widget(c().btnCalc).clicked();
        test::Pump();
        EXPECT_EQ(TableRows(), 3);
        EXPECT_FALSE(view().widget(c().btnSave).get_sensitive());
        view().widget(c().btnCancel).clicked();
    });
    EXPECT_EQ(r, ModalResult::Cancel);
    EXPECT_FALSE(editor->saved());
    // The form held a new name and a new node, yet Cancel closed it without a question.
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_P(ReactorWindow, AReactorPickedFromTheCatalogIsCalculatedAndSaved) {
    model::struct_varReac row;
    // Only the row number is set, so the form opens with no reactor: nothing to calculate and no
    // node fields until a pick.
    row.Row = 2;
    Open(row);
    const ModalResult r = Run([this] {
        EXPECT_FALSE(view().widget(c().btnCalc).get_sensitive());
        EXPECT_FALSE(view().widget(c().Reac_Bus_VN).get_mapped());
        Shot("reactor_form_empty");
        // Emitting the signal runs the handlers that a click on the icon at the entry's end would
        // run. The event argument is null, so a handler must not read it.
        g_signal_emit_by_name(view().widget(c().Reac_Title).gobj(), "icon-release", GTK_ENTRY_ICON_SECONDARY, nullptr);
        test::WaitForFrame(*window);
        EXPECT_EQ(view().widget(c().Reac_Title).get_text(), "РБС-10-2х1600-0,35");
        EXPECT_TRUE(view().widget(c().Reac_Bus_NN1).get_mapped());
        EXPECT_TRUE(view().widget(c().Reac_Ksv).get_mapped());
        EXPECT_EQ(view().widget(c().Reac_Ksv).get_text(), "0.5");
        EXPECT_TRUE(view().widget(c().btnCalc).get_sensitive());
        // Four different nodes, since a repeated one would keep Save off.
        view().widget(c().Reac_Bus_VN).set_text("5");
        view().widget(c().Reac_Bus_Center).set_text("6");
        view().widget(c().Reac_Bus_NN1).set_text("7");
        view().widget(c().Reac_Bus_NN2).set_text("8");
        // Switched on after the nodes are filled in, and btnCalc is never clicked in this test:
        // the three rows come from the automatic calculation.
        view().widget(c().chkAuto).set_active(true);
        test::Pump();
        EXPECT_EQ(TableRows(), 3) << "calculated at once";
        EXPECT_TRUE(SaveSettlesAt(true));
        Shot("reactor_form_picked");
        view().widget(c().btnSave).clicked();
    });
    EXPECT_EQ(r, ModalResult::Ok);
    ASSERT_TRUE(editor->saved());
    const model::struct_varReac& saved = editor->result();
    EXPECT_EQ(saved.Reac.Title, "РБС-10-2х1600-0,35");
    // Nothing in the script sets the type; it arrives with the picked reactor.
    EXPECT_EQ(saved.Reac.ReacType, 2);
    EXPECT_EQ(saved.Bus_NN2, "8");
    EXPECT_TRUE(saved.ModelCalculated);
    // Legs: X = (1 + 0.5) · 0.35 = 0.525 Ω.
    EXPECT_NEAR(saved.Z_NN1.Z1.X, 0.525, 1e-12);
}

// The pick through the real reactor catalog window in select mode.
TEST_P(ReactorWindow, AReactorPickedThroughTheCatalogWindowFillsTheForm) {
    CatalogWindowPicks real(nullptr, dialogs, launcher, clock);
    model::struct_varReac row;
    row.Row = 2;
    Open(row, &real);
    // A temporary catalog form is built just to read its caption, so the window is looked for
    // under its title in the language being tested.
    const std::string catalog_title = catalog_ui::TFReac_New({dialogs, launcher, clock}).Form().Caption();
    const ModalResult r = Run([&] {
        // PickReactor hands the reactor back as its return value, so the icon signal does not
        // return until the catalog has closed. The script that closes it must therefore be passed
        // in together with the action that opens it.
        ASSERT_TRUE(test::RunWhenShown<catalog_gtk::PassportFormWindow>(
            catalog_title,
            [&](catalog_gtk::PassportFormWindow& w) {
                ASSERT_EQ(w.form().GridRowCount(), 1);
                EXPECT_EQ(w.get_transient_for(), window.get()) << "over the form the user works in";
                // A cast to a reference throws std::bad_cast if the named widget is no button,
                // instead of giving a null pointer.
                dynamic_cast<Gtk::Button&>(w.WidgetOf("btnSelect")).clicked();
            },
            [&] {
                g_signal_emit_by_name(view().widget(c().Reac_Title).gobj(), "icon-release",
                                      GTK_ENTRY_ICON_SECONDARY, nullptr);
            }));
        test::WaitForFrame(*window);
        EXPECT_EQ(view().widget(c().Reac_Title).get_text(), "РБС-10-2х1600-0,35");
        EXPECT_EQ(view().widget(c().Reac_Ksv).get_text(), "0.5");
        view().widget(c().btnCancel).clicked();
    });
    EXPECT_EQ(r, ModalResult::Cancel);
    EXPECT_TRUE(dialogs.calls().empty());
}

// The second terminal takes typing while the reactor's kind has one and
// none once a pick makes it ground (a shunt reactor), back and forth.
TEST_P(ReactorWindow, TheSecondTerminalTakesTypingOnlyWhileTheKindHasOne) {
    // Returns whatever next holds, so the test can change the reactor's kind at will without a
    // catalog window.
    struct ScriptedPicks : ReactorPicks {
        std::optional<model::struct_Reac> PickReactor() override { return next; }
        model::struct_Reac next;
    } kinds;
    model::struct_varReac row;
    row.Reac = test::Reactor(4);
    row.Bus_VN = "1";
    Open(row, &kinds);
    const ModalResult r = Run([&] {
        // The same entry is used for all the kinds, so a state left over from the previous pick
        // would show up in the checks below.
        Gtk::Entry& nn = view().widget(c().Reac_Bus_NN);
        auto pick = [&](int kind) {
            kinds.next = test::Reactor(kind);
            g_signal_emit_by_name(view().widget(c().Reac_Title).gobj(), "icon-release", GTK_ENTRY_ICON_SECONDARY,
                                  nullptr);
            test::WaitForFrame(*window);
        };
        ASSERT_TRUE(nn.get_mapped());
        // Real key presses are needed here: set_text() writes into an entry even when it is not
        // editable.
        test::TypeText(*window, nn, "9");
        EXPECT_EQ(nn.get_text(), "9") << "a bypass reactor's feeder terminal";
        pick(6);
        ASSERT_TRUE(nn.get_mapped());
        // The pick itself replaced the typed 9 by the ground node.
        EXPECT_EQ(nn.get_text(), "0");
        test::TypeText(*window, nn, "9");
        EXPECT_EQ(nn.get_text(), "0") << "a shunt reactor's ground takes no typing";
        // The component's text is checked beside the widget's, since a refused key must reach
        // neither.
        EXPECT_EQ(c().Reac_Bus_NN->Text(), "0");
        pick(4);
        test::TypeText(*window, nn, "12");
        EXPECT_EQ(nn.get_text(), "12");
        EXPECT_EQ(c().Reac_Bus_NN->Text(), "12");
        view().widget(c().btnCancel).clicked();
    });
    EXPECT_EQ(r, ModalResult::Cancel);
}

TEST_P(ReactorWindow, CancelLeavesTheTaskUnchanged) {
    model::struct_Task task;
    model::InitializeTask(task, "", "Sheet");
    task.General.Tab_El = 4;
    model::PutCurrentReacRow(task, 2, 3, test::DuplexRow());
    // Set after the row is stored, so whatever that call does to the flag does not count.
    task.General.TaskSaved = true;
    const std::string before = project::TaskToJson(task).dump();
    bool acted = false;
    // EditReactorRow makes its own window and returns only when it closes, so the script has to be
    // waiting beforehand. Every 20 ms the timer looks through the top-level windows: true means
    // try again, false ends the timer.
    auto script = Glib::signal_timeout().connect(
        [&] {
            for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
                // The static_cast below is unchecked; the name comparison is what guarantees the
                // type.
                if (w->get_name() != kReactorFormName || !w->get_mapped()) continue;
                auto* form = static_cast<ReactorFormWindow*>(w);
                static_cast<Gtk::Entry&>(*form->view().Widget("Reac_Bus_NN2")).set_text("9");
                // Lets the form take in the new node, so that Cancel meets a real change.
                test::Pump();
                static_cast<Gtk::Button&>(*form->view().Widget("btnCancel")).clicked();
                acted = true;
                return false;
            }
            return true;
        },
        20);
    const auto edited =
        EditReactorRow(nullptr, model::GetCurrentReacRow(task, 2, 3), dialogs, launcher, *picks, clock);
    // Had the call returned without the script acting, the timer would live on with a reference to
    // the local acted.
    script.disconnect();
    ASSERT_TRUE(acted);
    EXPECT_FALSE(edited.has_value());
    // Stores a row only if one came back. Should Cancel ever return one, it would land in the task
    // and the JSON comparison would catch it.
    if (edited) model::PutCurrentReacRow(task, 2, 3, *edited);
    EXPECT_EQ(project::TaskToJson(task).dump(), before);
    EXPECT_TRUE(task.General.TaskSaved);
}

// GTK's lists have no drop-down event: showing the popup refills a list
// whose texts belong to another language.
TEST_P(ReactorWindow, OpeningAListRefillsItInTheCurrentLanguage) {
    Open(test::DuplexRow());
    Run([this] {
        Gtk::ComboBoxText& zero = view().widget(c().cmbZeroMode);
        zero.set_active(1);  // "No Z0 branch", worded differently in the two languages
        test::Pump();
        const std::string before = zero.get_active_text();
        // Switched while the form is open, so the list still holds the texts of the first
        // language.
        SetLanguage(std::string(GetParam()) == "en" ? "ru" : "en");
        const std::string wanted = app::LangText("reactor.zero.absent");
        // Without two different texts the wait below would succeed with no refill at all.
        EXPECT_NE(before, wanted);
        zero.popup();
        EXPECT_TRUE(test::PumpUntil([&] { return zero.get_active_text() == wanted; }, 3000));
        // Emptying a combo box drops its active entry, so a refill has to put the choice back.
        EXPECT_EQ(editor->ZeroValue(), 1) << "the same choice, in the other language";
        zero.popdown();
        test::Pump();
        view().widget(c().btnCancel).clicked();
    });
}

// Runs each test above twice, once per language code.
INSTANTIATE_TEST_SUITE_P(Languages, ReactorWindow, testing::Values("en", "ru"));

}  // namespace
}  // namespace korv::forms
