// The cable-line form's window under Xvfb with its real widgets and
// scripted dialogs: a cable picked from a fixture catalog, the drawings on
// screen, the exit handlers of the number boxes, Save and Cancel, in both
// languages.

#include "forms/cable_form_window.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/gtk/gui_support.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "app/ui/number_box.h"
#include "catalog/gtk/passport_form_window.h"
#include "catalog/ui/cable_form.h"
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

// Each test opens the form over a CableRowEditor, which holds the row and the components; the
// window shows them as GTK widgets. A script passed to Run works the widgets while the form is
// open, and afterwards the test reads saved() and result() from the editor. The dialogs are
// scripted, so a question nobody expected shows in dialogs.calls(). The parameter is the language,
// en or ru.
class CableWindow : public test::FormWindowTest {
protected:
    // The window was built on the editor, so it goes first, and both go before the base fixture
    // whose dialogs and launcher they were given.
    void TearDown() override {
        window.reset();
        editor.reset();
        FormWindowTest::TearDown();
    }
    // Without a second argument the fixture's own picks answer the cable pick. The row is const,
    // so an edit shows in editor->result(), not in the caller's row.
    void Open(const model::struct_varLC& row, CablePicks* with = nullptr) {
        editor = std::make_unique<CableRowEditor>(
            row, CableFormServices{dialogs, launcher, with ? *with : *picks, app::Config().OmegaMu0});
        editor->Show();
        window = std::make_unique<CableFormWindow>(*editor, dialogs);
    }
    // An ASSERT that fails inside a script returns from the lambda, not from the test. The result
    // tells how the form was closed: Ok after Save, Cancel when it was closed without saving.
    ModalResult Run(const std::function<void()>& script) { return test::RunForm(*window, script); }
    const CableFormComponents& c() const { return editor->components(); }
    gtk::FormView& view() { return window->view(); }
    gtk::NumberEntry& NumberEntryOf(const ui::Handle<ui::ComponentKind::NumberBox>& h) { return view().widget(h); }
    // The updater is poked and pending events are handled first, so that the button is read with
    // the latest edit taken into account.
    bool SaveEnabled() {
        window->updater().Poke();
        test::Pump();
        return view().widget(c().btnSave).get_sensitive();
    }
    std::string Shot(const std::string& name) { return FormWindowTest::Shot(*window, name); }
    // Pixels of the colour in the drawing area, as the screen shows it.
    int PixelsOf(Gtk::Widget& area, drawing::TColor color) {
        int x = 0, y = 0;
        // The picture is taken from the window, so the area's own origin is first turned into
        // window coordinates.
        area.translate_coordinates(*window, 0, 0, x, y);
        auto pb = Gdk::Pixbuf::create(window->get_window(), x, y, area.get_allocated_width(),
                                      area.get_allocated_height());
        const std::uint32_t rgb = drawing::ColorToRgb(color);
        int n = 0;
        for (int j = 0; j < pb->get_height(); ++j)
            for (int i = 0; i < pb->get_width(); ++i) {
                const guint8* p = pb->get_pixels() + j * pb->get_rowstride() + i * pb->get_n_channels();
                // Bytes 12, 34, 56 hex pack to 0x123456. The match is exact, so pixels blended at
                // an edge do not count, and the tests ask for a minimum number and not for the
                // area of a shape.
                n += (std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]) == rgb;
            }
        return n;
    }

    std::unique_ptr<CableRowEditor> editor;
    std::unique_ptr<CableFormWindow> window;
};

TEST_P(CableWindow, ACablePickedFromTheCatalogIsLaidOutAndSaved) {
    Open(test::CableRow());
    const ModalResult r = Run([this] {
        Gtk::Entry& title = view().widget(c().Title);
        EXPECT_FALSE(title.get_editable()) << "picked, not typed";
        // This zero is the baseline: the count above 1000 after the pick then comes from the cable
        // and not from some other part of the picture.
        EXPECT_EQ(PixelsOf(window->chart(), drawing::kCablePhaseFill[0]), 0) << "no cable: no discs";
        Shot("cable_form_empty");
        // The title cannot be typed into, so its secondary icon is the way to the catalog.
        // Emitting the signal stands for the click.
        g_signal_emit_by_name(title.gobj(), "icon-release", GTK_ENTRY_ICON_SECONDARY, nullptr);
        test::WaitForFrame(*window);
        EXPECT_EQ(picks->cable_picks, 1);
        EXPECT_EQ(title.get_text(), "АПвП 1x240/50");
        // Rc 20 and no spacing in the catalog: the cables touch at 40 mm.
        EXPECT_EQ(view().widget(c().Dab).get_text(), "40");
        EXPECT_EQ(view().widget(c().Bx).get_text(), "40");
        EXPECT_EQ(view().widget(c().Cx).get_text(), "80");
        // The index of a button is the value stored: the third button of each group gives
        // PositionABC 2 and Mode 2 in the result below.
        auto position = view().view(c().PositionABC).buttons();
        ASSERT_EQ(position.size(), 4u);
        EXPECT_TRUE(position[0]->get_active());
        auto mode = view().view(c().Mode).buttons();
        ASSERT_EQ(mode.size(), 4u);
        EXPECT_TRUE(mode[2]->get_active());
        EXPECT_TRUE(view().widget(c().Mode).get_visible());
        EXPECT_TRUE(window->screen_diagram().get_mapped());
        EXPECT_GT(PixelsOf(window->chart(), drawing::kCablePhaseFill[0]), 1000) << "phase A's disc is drawn";
        EXPECT_GT(PixelsOf(window->screen_diagram(), drawing::kCableCoreColor[1]), 100) << "core B is drawn";
        const std::string memo = view().widget(c().AdvMemo1).get_buffer()->get_text();
        EXPECT_EQ(memo.rfind("АПвП 1x240/50\n", 0), 0u);
        EXPECT_TRUE(SaveEnabled());
        Shot("cable_form_picked");
        // Trefoil: the third phase moves up to (20, 34.641).
        position[2]->set_active(true);
        test::WaitForFrame(*window);
        // The three cables touch, so their centres form an equilateral triangle of side 40, whose
        // height is 40·√3/2 = 34.6410161513775.
        EXPECT_EQ(view().widget(c().Cy).get_text(), "34.6410161513775");
        Shot("cable_form_trefoil");
        view().widget(c().btnSave).clicked();
    });
    EXPECT_EQ(r, ModalResult::Ok);
    ASSERT_TRUE(editor->saved());
    EXPECT_EQ(editor->result().Cable.Cable.Title, "АПвП 1x240/50");
    EXPECT_EQ(editor->result().Cable.Cable.D, 40);
    EXPECT_EQ(editor->result().Cable.General.PositionABC, 2);
    EXPECT_EQ(editor->result().Cable.General.Mode, 2);
    EXPECT_NEAR(editor->result().Cable.General.Cy, 34.6410161514, 1e-9);
    EXPECT_TRUE(dialogs.calls().empty());
}

// An offset or phase position beyond 1000 km (1e9 mm) is refused when the
// box is left (or Enter pressed in it), naming it, and Save stays off until it is mended; the value
// at the limit is taken.
TEST_P(CableWindow, AnOffsetBeyondTheCoordinateLimitIsRefusedNamingTheBox) {
    Open(test::CableRow());
    const ModalResult r = Run([this] {
        // Keys are sent to the window and reach whichever widget has the focus, so the window
        // needs the focus before the box can be typed into.
        test::FocusWindow(*window);
        g_signal_emit_by_name(view().widget(c().Title).gobj(), "icon-release", GTK_ENTRY_ICON_SECONDARY, nullptr);
        test::WaitForFrame(*window);
        ASSERT_TRUE(SaveEnabled());
        const std::string start_y =
            view().widget(c().Label4).get_text() + ", " + view().widget(c().lblOffsetY).get_text();
        struct Case {
            const char* name;
            std::string typed;
            bool refused;
        };
        const Case cases[] = {
            {"a 1 and 32 zeros", "1" + std::string(32, '0'), true},
            {"just beyond, below", "-1000000001", true},
            {"the limit itself", "-1000000000", false},
            {"a trench depth", "-1500", false},
        };
        // The cases share one open form. The limit itself mends the two refused values before it,
        // and the last case leaves −1500 in the box for Save to store.
        for (const Case& k : cases) {
            SCOPED_TRACE(k.name);
            dialogs.Clear();
            gtk::NumberEntry& box = NumberEntryOf(c().PoTYbegin);
            box.grab_focus();
            test::Pump();
            test::SendKey(*window, GDK_KEY_a, GDK_CONTROL_MASK);
            for (char ch : k.typed) test::SendKey(*window, gdk_unicode_to_keyval(static_cast<unsigned char>(ch)));
            EXPECT_EQ(box.get_text(), k.typed);
            // Enter runs the box's exit handler as leaving it does.
            test::SendKey(*window, GDK_KEY_Return);
            EXPECT_EQ(dialogs.Messages(), k.refused ? std::vector<std::string>{app::LangFormat(
                                                          "form.coordinate_limit", {start_y})}
                                                    : std::vector<std::string>{});
            EXPECT_EQ(SaveEnabled(), !k.refused);
            if (k.refused) Shot("cable_form_far_offset");
        }
        view().widget(c().btnSave).clicked();
    });
    EXPECT_EQ(r, ModalResult::Ok);
    ASSERT_TRUE(editor->saved());
    EXPECT_EQ(editor->result().General.PoTYbegin, -1500);
}

// The pick through the real cable catalog window in select mode: the
// catalog opens over the form, the user clicks the cable and Select, and
// the form lays the cable out; closing the catalog without a choice leaves
// the form as it was.
TEST_P(CableWindow, ACablePickedThroughTheCatalogWindowFillsTheForm) {
    ui::ManualClock clock;
    CatalogWindowPicks real(nullptr, dialogs, launcher, clock);
    Open(test::CableRow(), &real);
    // A catalog form is made for a moment just to read its caption, by which RunWhenShown then
    // finds the window; no title has to be spelled out here.
    const std::string catalog_title = catalog_ui::TFCable_new({dialogs, launcher, clock}).Form().Caption();
    const ModalResult r = Run([&] {
        Gtk::Entry& title = view().widget(c().Title);
        // The pick is handed to RunWhenShown and not called beforehand: the catalog is modal, so
        // the handler that closes it has to be in place before it opens.
        auto pick = [&] { g_signal_emit_by_name(title.gobj(), "icon-release", GTK_ENTRY_ICON_SECONDARY, nullptr); };
        // Closed without a choice: nothing changes.
        ASSERT_TRUE(test::RunWhenShown<catalog_gtk::PassportFormWindow>(
            catalog_title,
            [&](catalog_gtk::PassportFormWindow& w) {
                EXPECT_TRUE(w.get_modal());
                dynamic_cast<Gtk::Button&>(w.WidgetOf("btnClose")).clicked();
            },
            pick));
        EXPECT_EQ(title.get_text(), "");
        ASSERT_TRUE(test::RunWhenShown<catalog_gtk::PassportFormWindow>(
            catalog_title,
            [&](catalog_gtk::PassportFormWindow& w) {
                ASSERT_EQ(w.form().GridRowCount(), 1);
                EXPECT_EQ(w.form().GridCellText(0, 1), "АПвП 1x240/50");
                EXPECT_TRUE(w.WidgetOf("btnSelect").get_visible());
                FormWindowTest::Shot(w, "cable_catalog_pick");
                dynamic_cast<Gtk::Button&>(w.WidgetOf("btnSelect")).clicked();
            },
            pick));
        test::WaitForFrame(*window);
        EXPECT_EQ(title.get_text(), "АПвП 1x240/50");
        // Rc 20 mm and no spacing in the catalog: the cables touch at 40 mm.
        EXPECT_EQ(view().widget(c().Dab).get_text(), "40");
        EXPECT_EQ(view().widget(c().Cx).get_text(), "80");
        EXPECT_GT(PixelsOf(window->chart(), drawing::kCablePhaseFill[0]), 1000) << "phase A's disc is drawn";
        EXPECT_TRUE(SaveEnabled());
        Shot("cable_form_picked_from_window");
        view().widget(c().btnSave).clicked();
    });
    EXPECT_EQ(r, ModalResult::Ok);
    ASSERT_TRUE(editor->saved());
    EXPECT_EQ(editor->result().Cable.Cable.Title, "АПвП 1x240/50");
    EXPECT_EQ(editor->result().Cable.Cable.Conductor_F, 240);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_P(CableWindow, EnterInRgDerivesTheDepthAndBadDataKeepsSaveOff) {
    model::struct_varLC row = test::CableRow();
    // With a cable already in the row, no pick is needed before Save can turn on.
    row.Cable.Cable = test::ScreenedSingleCore();
    row.Cable.Cable.D = 40;
    row.General.Rg = 0;
    row.General.Dg = 0;
    Open(row);
    Run([this] {
        NumberEntryOf(c().Rg).grab_focus();
        NumberEntryOf(c().Rg).set_text("100");
        test::SendKey(*window, GDK_KEY_Return);
        // 1.85·√(100 / 0.000394784176) = 931.0904239330, the depth the
        // calculation gives Rg 100 at 50 Hz (tests/model/ref/earth_return.py)
        double dg = 0;
        ASSERT_TRUE(ui::ParseNumberText(NumberEntryOf(c().Dg).get_text(), dg));
        EXPECT_NEAR(dg, 931.0904239330, 1e-9);
        EXPECT_TRUE(SaveEnabled());
        // 1.5 reads as a number, yet it is no valid value for Nel, and that alone turns Save off;
        // Rg and Dg are in order at this point.
        NumberEntryOf(c().Nel).set_text("1.5");
        test::Pump();
        EXPECT_FALSE(SaveEnabled());
        Shot("cable_form_bad_branch");
        view().widget(c().btnCancel).clicked();
    });
    EXPECT_FALSE(editor->saved());
    EXPECT_TRUE(dialogs.calls().empty()) << "Cancel asks nothing";
}

// Rg and Dg are one quantity: the box the user typed into gives the other
// its value whatever that held, on Tab or on Save with the change still in
// the box (tests/model/ref/earth_return.py).
TEST_P(CableWindow, ATypedRgOrDgGivesTheOtherWhateverItHeld) {
    struct Case {
        const char* name;
        bool rg_box;
        const char* typed;
        guint leave;  // 0: Save at once
        double rg, dg;  // Ω·m, m
    };
    const Case cases[] = {{"Rg, Save", true, "100", 0, 100, 931.090424},
                          {"Dg, Tab", false, "500", GDK_KEY_Tab, 28.837412, 500}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        model::struct_varLC row = test::CableRow();
        row.Cable.Cable = test::ScreenedSingleCore();
        row.Cable.Cable.D = 40;
        // The starting pair already agrees: (1000/1.85)²·0.000394784176 = 115.34965. Neither box
        // is zero, so the derived value has to replace a good one: typing Dg 500 gives
        // (500/1.85)²·0.000394784176 = 28.837412.
        row.General.Rg = 115.349650;
        row.General.Dg = 1000;
        // In the second round Open would replace the editor while the first window still stands on
        // it, so the old window is dropped first.
        window.reset();
        editor.reset();
        Open(row);
        Run([&] {
            gtk::NumberEntry& typed = NumberEntryOf(k.rg_box ? c().Rg : c().Dg);
            typed.grab_focus();
            test::Pump();
            test::SendKey(*window, GDK_KEY_a, GDK_CONTROL_MASK);
            test::TypeText(*window, k.typed);
            // With leave 0 no key moves the focus on, so Save is clicked with the typed value
            // still in the box.
            if (k.leave) test::SendKey(*window, k.leave);
            EXPECT_TRUE(SaveEnabled());
            view().widget(c().btnSave).clicked();
        });
        ASSERT_TRUE(editor->saved());
        EXPECT_NEAR(editor->result().General.Rg, k.rg, 1e-6);
        EXPECT_NEAR(editor->result().General.Dg, k.dg, 1e-6);
    }
}

// An Rg that is no number keeps Save off, and the form says why beside it.
TEST_P(CableWindow, AnRgThatIsNoNumberIsNamedBesideSave) {
    model::struct_varLC row = test::CableRow();
    row.Cable.Cable = test::ScreenedSingleCore();
    row.Cable.Cable.D = 40;
    Open(row);
    const std::string issue = std::string(GetParam()) == "ru" ? "Rg, Ом·м: не число" : "Rg, Ω·m: not a number";
    Run([&] {
        gtk::NumberEntry& rg = NumberEntryOf(c().Rg);
        Gtk::Label& issues = view().widget(c().lblIssues);
        EXPECT_EQ(std::string(issues.get_text()), "");
        rg.grab_focus();
        test::Pump();
        test::SendKey(*window, GDK_KEY_a, GDK_CONTROL_MASK);
        test::TypeText(*window, "1x5");
        // The message is there while the box still has the focus: it comes with typing, not with
        // leaving.
        EXPECT_EQ(std::string(issues.get_text()), issue);
        EXPECT_TRUE(rg.get_style_context()->has_class("error"));
        EXPECT_FALSE(SaveEnabled());
        Shot("cable_form_bad_rg");
        view().widget(c().btnCancel).clicked();
    });
}

TEST_P(CableWindow, CancelLeavesTheTaskUnchanged) {
    model::struct_Task task;
    model::InitializeTask(task, "", "Sheet");
    task.General.Tab_El = 1;
    model::struct_varLC stored = test::CableRow();
    stored.Cable.Cable = test::ScreenedSingleCore();
    model::PutCurrentLCRow(task, 2, 2, stored);
    // Set after the row is put in, so the flag checked at the end covers the edit alone.
    task.General.TaskSaved = true;
    const std::string before = project::TaskToJson(task).dump();

    // As the cell editing does: the row from the task, the form, and only
    // a returned row stored back.
    bool acted = false;
    // EditCableRow makes its own window and returns only when that is closed, so the script has to
    // be running beforehand. It looks every 20 ms: true keeps the timer going, false ends it once
    // Cancel is clicked.
    auto script = Glib::signal_timeout().connect(
        [&] {
            for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
                // static_cast checks nothing, so the window is first known by its name; the mapped
                // test waits until it is on the screen.
                if (w->get_name() != kCableFormName || !w->get_mapped()) continue;
                auto* form = static_cast<CableFormWindow*>(w);
                static_cast<gtk::NumberEntry&>(*form->view().Widget("PoTXbegin")).set_text("500");
                test::Pump();
                // The end takes over the value typed for the start, so there is a real change for
                // Cancel to throw away.
                EXPECT_EQ(static_cast<gtk::NumberEntry&>(*form->view().Widget("PoTXend")).get_text(), "500");
                static_cast<Gtk::Button&>(*form->view().Widget("btnCancel")).clicked();
                acted = true;
                return false;
            }
            return true;
        },
        20);
    const auto edited = EditCableRow(nullptr, model::GetCurrentLCRow(task, 2, 2), dialogs, launcher, *picks);
    // If the form closed without the script, the timer would still be live and would use locals of
    // this test by reference.
    script.disconnect();
    ASSERT_TRUE(acted);
    EXPECT_FALSE(edited.has_value());
    if (edited) model::PutCurrentLCRow(task, 2, 2, *edited);
    EXPECT_EQ(project::TaskToJson(task).dump(), before);
    EXPECT_TRUE(task.General.TaskSaved);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_P(CableWindow, ClosingWithChangesAsksAndNoDiscardsThem) {
    model::struct_varLC row = test::CableRow();
    row.Cable.Cable = test::ScreenedSingleCore();
    Open(row);
    // The answer is set beforehand because the question comes up inside Run.
    dialogs.AnswerQuestion(ui::MessageResult::No);
    const ModalResult r = Run([this] {
        view().widget(c().Name).set_text("КЛ-2");
        test::Pump();
        // Closing the window with changes asks first, unlike btnCancel, which drops them without a
        // question. No discards the new name and still lets the form close.
        test::SendDelete(*window);
    });
    EXPECT_EQ(r, ModalResult::Cancel);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].buttons, ui::MessageButtons::YesNoCancel);
    EXPECT_FALSE(editor->saved());
}

INSTANTIATE_TEST_SUITE_P(Languages, CableWindow, testing::Values("en", "ru"));

}  // namespace
}  // namespace korv::forms
