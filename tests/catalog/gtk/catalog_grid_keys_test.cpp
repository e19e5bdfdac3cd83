// The conductor catalog's grid driven from the keyboard and the pointer as
// a user drives it, starting from the program's default catalog: rows are
// typed in key by key with Tab between the cells, a value the catalog
// rejects leaves a working editor, and a click on another row while the
// editor holds a change moves there after the question. Stored rows are
// read back with sqlite3 on a connection of the test's own; the expected
// values are the typed ones.

#include <gtest/gtest.h>
#include <gtkmm.h>

#include <memory>
#include <string>
#include <vector>

#include "app/gtk/gui_support.h"
#include "catalog/catalog_check.h"
#include "catalog/gtk/catalog_form_window.h"
#include "catalog/gtk/simple_form_windows.h"
#include "catalog/ui/simple_forms.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "support/sqlite_fixture.h"
#include "support/test_settings.h"
#include "support/test_support.h"

namespace korv::catalog_gtk {
namespace {

using test::Pump;
using test::SendKey;
using test::TypeText;
using ui::MessageResult;

constexpr int kTitle = 0, kGroup = 1, kDiameter = 2, kResistance = 3;

class CatalogGridKeysTest : public testing::Test {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir.path());
        for (const char* sub : {"Data", "Tasks", "Library", "Results", "Export"}) test::MakeDirs(dir / sub);
        app::SetDefaultConfig(app::Config());
        app::Config().LanguageFile = "English.ini";
        app::SetInterfaceLanguage(dir.path(), app::Config().LanguageFile);
        path = catalog::CreateDefaultCatalog(app::Config());
        form = std::make_unique<catalog_ui::TFCond>(
            catalog_ui::CatalogFormServices{dialogs, launcher, clock,
                                            [](const std::string& p) { return catalog::CreateCatalogDatabase(p, false); }});
        form->OpenCatalogTable(path);
        window = NewSimpleCatalogWindow(*form, dialogs);
        window->ShowPlain();
        test::PumpUntil([&] { return window->get_mapped(); });
        test::WaitForFrame(*window);
        test::FocusWindow(*window);
        dynamic_cast<Gtk::CheckButton&>(window->WidgetOf("AdvOfficeCheckBox1")).clicked();
        Pump();
        ASSERT_TRUE(form->Editing());
    }

    CatalogGrid& grid() { return window->grid(); }
    Gtk::Entry& entry() { return grid().view().editor_entry(); }
    // A click on a cell, in the grid's own rows (0 the title row).
    void Click(int col, int row) {
        grid().core().ScrollIntoView(col, row);
        Pump();
        const ui::PixelRect r = grid().core().CellRect(col, row);
        test::SendPointer(grid().view().area(), GDK_BUTTON_PRESS, r.x + 5, r.y + 5, 0, 1);
        test::SendPointer(grid().view().area(), GDK_BUTTON_RELEASE, r.x + 5, r.y + 5, GDK_BUTTON1_MASK, 1);
    }
    void Key(guint keyval, guint state = 0) { SendKey(*window, keyval, state); }
    // New, then the first cell of the new row clicked and the cells typed
    // with Tab after each: the conductor as a user enters it.
    void TypeNewConductor(const std::vector<std::string>& cells) {
        dynamic_cast<Gtk::Button&>(window->WidgetOf("BitBtn2")).clicked();
        Pump();
        Click(kTitle, form->GridCurrentRow() + 1);
        for (const std::string& text : cells) {
            TypeText(*window, text);
            Key(GDK_KEY_Tab);
        }
    }
    // The stored row of the conductor named title, as sqlite3 gives it.
    std::string Stored(const std::string& title) const {
        return test::Query(path, "SELECT \"Group\", Diametr, RTemp1_50 FROM Conductor WHERE Title='" + title + "'");
    }
    int Messages() const { return static_cast<int>(dialogs.Messages().size()); }
    std::vector<std::string> Questions() const {
        std::vector<std::string> out;
        for (const auto& c : dialogs.calls())
            if (c.kind == ui::ScriptedDialogs::Call::Question) out.push_back(c.text);
        return out;
    }
    // The grid row of the conductor named title.
    int RowOf(const std::string& title) const {
        for (int r = 0; r < form->GridRowCount(); ++r)
            if (form->GridCellText(r, kTitle) == title) return r + 1;
        return -1;
    }
    bool EditorSelectsAll() {
        int start = 0, end = 0;
        return entry().get_visible() && entry().is_focus() && entry().get_selection_bounds(start, end) &&
               start == 0 && end == static_cast<int>(entry().get_text().length());
    }

    test::TempDir dir;
    test::ScopedConfig keep_config;
    std::string path;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    ui::ManualClock clock;
    std::unique_ptr<catalog_ui::TFCond> form;
    std::unique_ptr<CatalogFormWindow> window;
};

TEST_F(CatalogGridKeysTest, TabPutsEachTypedValueIntoItsOwnColumnAndShiftTabGoesBack) {
    TypeNewConductor({"AC-240/32", "AC", "21,6", "0,118"});
    const int row = form->GridCurrentRow() + 1;
    EXPECT_EQ(grid().core().current().row, row) << "Tab stays in the row being typed";
    EXPECT_GT(grid().core().current().col, kResistance);
    EXPECT_FALSE(entry().get_visible());
    EXPECT_EQ(form->GridCellText(row - 1, kTitle), "AC-240/32");
    EXPECT_EQ(form->GridCellText(row - 1, kGroup), "AC");
    // In the editor the arrows move its cursor; Shift+Tab commits and goes
    // back a cell.
    Click(kResistance, row);
    TypeText(*window, "0,12");
    ASSERT_TRUE(entry().get_visible());
    Key(GDK_KEY_Left);
    EXPECT_TRUE(entry().get_visible());
    EXPECT_EQ(entry().get_position(), 3);
    EXPECT_EQ(grid().core().current().col, kResistance);
    Key(GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK);
    EXPECT_FALSE(entry().get_visible());
    EXPECT_EQ(grid().core().current().col, kDiameter);
    // Tab on to the last cell; one more there keeps the cell and hands the
    // keys on to the window's next control.
    const int last = grid().core().col_count() - 1;
    while (grid().core().current().col < last && grid().view().area().is_focus()) Key(GDK_KEY_Tab);
    EXPECT_EQ(grid().core().current(), (ui::GridCoord{last, row}));
    ASSERT_TRUE(grid().view().area().is_focus());
    Key(GDK_KEY_Tab);
    EXPECT_EQ(grid().core().current(), (ui::GridCoord{last, row}));
    EXPECT_FALSE(grid().view().area().is_focus());
    EXPECT_TRUE(dialogs.calls().empty()) << "no question while the row is not left";
    window->navigator_button("nbPost")->clicked();
    Pump();
    EXPECT_EQ(Stored("AC-240/32"), "AC|21.6|0.12\n");
    test::SaveWindowShot(*window, "catalog_grid_tab_typed_en");

    // A second conductor; Shift+Tab in its first cell wraps to the last
    // cell of the row above, which leaves the row: the question, Yes stores.
    TypeNewConductor({"AC-300/39", "AC", "24"});
    const int second = form->GridCurrentRow() + 1;
    Key(GDK_KEY_Home);
    ASSERT_EQ(grid().core().current().col, kTitle);
    dialogs.AnswerQuestion(MessageResult::Yes);
    Key(GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK);
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(Stored("AC-300/39"), "AC|24.0|NULL\n");
    EXPECT_NE(grid().core().current().row, second);
    EXPECT_EQ(grid().core().current().row, RowOf("AC-240/32"));
    EXPECT_GT(grid().core().current().col, kResistance) << "the last cell of the row above";
}

TEST_F(CatalogGridKeysTest, ARejectedValueLeavesTheEditorOpenWithTheTextSelected) {
    TypeNewConductor({"AC-240/32", "AC", "21,6", "0,118"});
    window->navigator_button("nbPost")->clicked();
    Pump();
    TypeNewConductor({"AC-300/39", "AC", "24"});
    window->navigator_button("nbPost")->clicked();
    Pump();
    ASSERT_EQ(Stored("AC-240/32"), "AC|21.6|0.118\n");
    const int row = RowOf("AC-240/32");
    const std::string message = "'21,6a' is not a valid floating point value";

    // Enter: the message, then the rejected text selected in the open
    // editor; Enter again validates again.
    Click(kDiameter, row);
    TypeText(*window, "21,6a");
    Key(GDK_KEY_Return);
    ASSERT_EQ(dialogs.Messages(), (std::vector<std::string>{message}));
    EXPECT_TRUE(EditorSelectsAll());
    EXPECT_EQ(entry().get_text(), "21,6a");
    test::SaveWindowShot(*window, "catalog_grid_rejected_value_en");
    Key(GDK_KEY_Return);
    EXPECT_EQ(Messages(), 2);
    EXPECT_TRUE(EditorSelectsAll());
    // A click on another cell of the row validates it too and stays.
    Click(kResistance, row);
    EXPECT_EQ(Messages(), 3);
    EXPECT_EQ(grid().core().editor().col, kDiameter);
    EXPECT_TRUE(EditorSelectsAll());
    // So does a click on another row, which stays where it was.
    Click(kTitle, RowOf("AC-300/39"));
    EXPECT_EQ(Messages(), 4);
    EXPECT_EQ(grid().core().current().row, row);
    EXPECT_EQ(form->GridCurrentRow() + 1, row);
    EXPECT_TRUE(EditorSelectsAll());
    // Escape drops it: the stored value shows again.
    Key(GDK_KEY_Escape);
    EXPECT_FALSE(entry().get_visible());
    EXPECT_FALSE(grid().core().editor().active);
    EXPECT_EQ(form->GridEditText(row - 1, kDiameter), "21.6");

    // Tab after the message, then typing over the selection corrects it.
    Key(GDK_KEY_F2);
    ASSERT_TRUE(entry().get_visible());
    Key(GDK_KEY_End);
    TypeText(*window, "a");
    Key(GDK_KEY_Tab);
    EXPECT_EQ(Messages(), 5);
    EXPECT_TRUE(EditorSelectsAll());
    EXPECT_EQ(grid().core().current().col, kDiameter) << "a rejected value does not move on";
    TypeText(*window, "22,4");
    Key(GDK_KEY_Tab);
    EXPECT_EQ(Messages(), 5);
    EXPECT_EQ(grid().core().current().col, kResistance);
    window->navigator_button("nbPost")->clicked();
    Pump();
    EXPECT_EQ(Stored("AC-240/32"), "AC|22.4|0.118\n");
    EXPECT_TRUE(Questions().empty()) << "a rejected value is never asked about";
}

// A click on another row while the editor holds a change: the question;
// Yes stores and No drops the change, and either way the clicked row is
// current; Cancel keeps the row and the editor.
TEST_F(CatalogGridKeysTest, AClickOnAnotherRowAsksAndThenGoesThereUnlessCancelled) {
    TypeNewConductor({"AC-120/19", "AC", "15,2", "0,244"});
    window->navigator_button("nbPost")->clicked();
    Pump();
    TypeNewConductor({"AC-150/24", "AC", "17,1", "0,198"});
    window->navigator_button("nbPost")->clicked();
    Pump();
    ASSERT_EQ(Stored("AC-120/19"), "AC|15.2|0.244\n");
    ASSERT_EQ(Stored("AC-150/24"), "AC|17.1|0.198\n");
    struct Case {
        const char* name;
        MessageResult answer;
        const char* stored;  // of AC-120/19 afterwards
        bool moved;
    } cases[] = {
        {"cancel", MessageResult::Cancel, "AC|15.2|0.244\n", false},
        {"no", MessageResult::No, "AC|15.2|0.244\n", true},
        {"yes", MessageResult::Yes, "AC|16.0|0.244\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.Clear();
        const int edited = RowOf("AC-120/19");
        const int other = RowOf("AC-150/24");
        Click(kDiameter, edited);
        TypeText(*window, "16");
        ASSERT_TRUE(entry().get_visible());
        dialogs.AnswerQuestion(c.answer);
        Click(kGroup, other);
        Pump();
        EXPECT_EQ(dialogs.calls().size(), 1u) << "one question";
        EXPECT_EQ(Stored("AC-120/19"), c.stored);
        const int now = c.moved ? other : edited;
        EXPECT_EQ(form->GridCurrentRow() + 1, now);
        EXPECT_EQ(grid().core().current().row, now);
        EXPECT_EQ(entry().get_visible(), !c.moved);
        if (!c.moved) {
            EXPECT_EQ(entry().get_text(), "16");
            EXPECT_EQ(grid().core().editor().row, edited);
            Key(GDK_KEY_Escape);
            EXPECT_FALSE(entry().get_visible());
        } else {
            EXPECT_EQ(grid().core().current().col, kGroup);
            EXPECT_FALSE(form->Query()->Editing()) << "nothing left open in the row left";
        }
        // Clicking the other row once more asks nothing: nothing is pending.
        Click(kTitle, RowOf("AC-150/24"));
        Pump();
        EXPECT_EQ(dialogs.calls().size(), 1u);
    }
}

}  // namespace
}  // namespace korv::catalog_gtk
