// The tower catalog window with its real widgets under X on a fixture
// catalog: the list and its navigator, the point grids and the preview of
// the chosen tower, a new tower with one circuit saved and selected,
// deleting the middle one of three circuits, a lower-case phase stored in
// upper case, selection handing the tower to the caller, and screenshots
// in both languages. What was stored is read back with sqlite3 on a
// connection of the test's own; the fixture's points are written out in
// catalog_window_fixture.h.

#include "catalog/gtk/tower_form_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "catalog/gtk/catalog_window_fixture.h"
#include "forms/form_window_support.h"

namespace korv::catalog_gtk {
namespace {

using test::Pump;
using test::Query;
using ui::MessageResult;

class TowerWindowTest : public test::CatalogWindowTest {
protected:
    std::unique_ptr<TowerFormWindow> Open(catalog_ui::TFTower& form) {
        form.OpenTowerCatalog(path);
        auto w = std::make_unique<TowerFormWindow>(form, dialogs);
        w->ShowPlain();
        Shown(*w);
        return w;
    }
    static void Press(TowerFormWindow& w, const std::string& button) {
        dynamic_cast<Gtk::Button*>(w.view().Widget(button))->clicked();
        Pump();
    }
    static void SelectTower(TowerFormWindow& w, const std::string& title) {
        for (int r = 0; r < w.form().ListRowCount(); ++r)
            if (w.form().ListCellText(r, 0) == title) Click(w.list(), 0, r + 1);
        ASSERT_EQ(w.form().CurrentTower().Title, title);
    }
    // Column 1 (the circuit numbers) of the conductor grid's data rows,
    // the grid showing as many rows.
    static std::vector<std::string> Numbers(TowerFormWindow& w) {
        std::vector<std::string> n;
        const auto& cells = w.form().PointGrid(false).cells;
        for (std::size_t r = 1; r < cells.size(); ++r) n.push_back(cells[r][1]);
        EXPECT_EQ(w.points(false).core().row_count(), static_cast<int>(cells.size()));
        return n;
    }
};

TEST_F(TowerWindowTest, TheChosenTowerFillsTheGridsAndThePreview) {
    catalog_ui::TFTower form(Services());
    auto w = Open(form);
    EXPECT_EQ(PaintedColumn(w->list(), 0), (std::vector<std::string>{"↑ Name", "P110-1", "P220-3"}));
    SelectTower(*w, "P110-1");
    EXPECT_EQ(Widget<Gtk::Entry>(*w->view().Widget("edtTowerName")).get_text(), "P110-1");
    EXPECT_EQ(PaintedColumn(w->points(false), 0), (std::vector<std::string>{"Phase", "A", "B", "C"}));
    EXPECT_EQ(PaintedColumn(w->points(false), 2), (std::vector<std::string>{"X, mm", "-3000", "0", "3000"}));
    EXPECT_EQ(PaintedColumn(w->points(true), 3), (std::vector<std::string>{"Y, mm", "26000"}));
    // Three phases and the shield wire, in metres, the wire numbered -1.
    const auto& points = w->preview().view().Points();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_DOUBLE_EQ(points[0].X, -3.0);
    EXPECT_DOUBLE_EQ(points[0].Y, 20.0);
    EXPECT_EQ(points[0].Caption, "1A");
    EXPECT_EQ(points[3].Circuit, -1);
    EXPECT_EQ(points[3].Caption, "T1");
    // A shield-wire row highlights the wire in the preview.
    Click(w->points(true), 1, 1);
    EXPECT_EQ(w->preview().view().SelectedCircuit(), -1);
    // The list's navigator moves to the last tower.
    w->list_button(3).clicked();
    Pump();
    EXPECT_EQ(form.CurrentTower().Title, "P220-3");
    EXPECT_EQ(w->preview().view().Points().size(), 9u);
    EXPECT_FALSE(w->list_button(3).get_sensitive());
    test::SaveWindowShot(*w, "catalog_ftower_p220_en");
}

// While a tower is edited the issue line says what keeps Save off, before
// any Save is tried: a new tower has no name, and its name box shows that
// it is the reason. Leaving the edit takes both away.
TEST_F(TowerWindowTest, TheIssueLineNamesTheMissingNameWhileEditing) {
    struct Case {
        const char* lang;
        const char* name_issue;
    };
    const Case cases[] = {{"en", "Enter the tower name."}, {"ru", "Введите наименование опоры."}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lang);
        SetLanguage(k.lang);
        catalog_ui::TFTower form(Services());
        auto w = Open(form);
        auto& issues = Widget<Gtk::Label>(*w->view().Widget("lstTowerIssues"));
        auto& name = Widget<Gtk::Entry>(*w->view().Widget("edtTowerName"));
        EXPECT_EQ(std::string(issues.get_text()), "");
        Press(*w, "btnNew");
        ASSERT_TRUE(form.Editing());
        EXPECT_TRUE(dialogs.Messages().empty()) << "nothing tried to save";
        const std::string shown = issues.get_text();
        EXPECT_EQ(shown.substr(0, shown.find('\n')), k.name_issue);
        EXPECT_TRUE(issues.get_visible());
        EXPECT_TRUE(name.get_style_context()->has_class("error"));
        EXPECT_FALSE(form.Act("aSave").enabled());
        test::SaveWindowShot(*w, std::string("catalog_ftower_new_issues_") + k.lang);
        Press(*w, "btnCancel");
        EXPECT_FALSE(form.Editing());
        EXPECT_EQ(std::string(issues.get_text()), "");
        EXPECT_FALSE(name.get_style_context()->has_class("error"));
    }
}

TEST_F(TowerWindowTest, ANewTowerWithOneCircuitIsSavedAndSelected) {
    catalog_ui::TFTower form(Services());
    auto w = Open(form);
    Press(*w, "btnNew");
    ASSERT_TRUE(form.Editing());
    EXPECT_FALSE(w->list().view().get_sensitive()) << "the list rests while a tower is edited";
    test::TypeText(*w, Widget<Gtk::Entry>(*w->view().Widget("edtTowerName")), "P35-1");
    EXPECT_EQ(Widget<Gtk::Entry>(*w->view().Widget("edtTowerName")).get_text(), "P35-1");
    // A group the list does not hold yet, typed.
    Gtk::Entry* group = Widget<Gtk::ComboBoxText>(*w->view().Widget("edtTowerGroup")).get_entry();
    ASSERT_NE(group, nullptr) << "the group list takes no typed text";
    test::TypeText(*w, *group, "Towers 35 kV");
    auto& voltage = Widget<Gtk::ComboBoxText>(*w->view().Widget("edtTowerVoltage"));
    for (int i = 0; i < 10; ++i) {
        voltage.set_active(i);
        if (voltage.get_active_text() == "110") break;
    }
    ASSERT_EQ(voltage.get_active_text(), "110");
    Pump();
    Press(*w, "btnAddCircuit");
    EXPECT_EQ(Numbers(*w), (std::vector<std::string>{"1", "1", "1"}));
    // Coordinates typed into the cells (mm); the phase of row 2 typed in
    // lower case.
    const char* xy[3][2] = {{"-2000", "12000"}, {"0", "14000"}, {"2000", "12000"}};
    for (int r = 0; r < 3; ++r) {
        TypeIntoCell(*w, w->points(false), 2, r + 1, xy[r][0]);
        TypeIntoCell(*w, w->points(false), 3, r + 1, xy[r][1]);
    }
    TypeIntoCell(*w, w->points(false), 0, 2, "b");
    EXPECT_EQ(PaintedColumn(w->points(false), 0).at(2), "b");
    EXPECT_EQ(w->preview().view().Points().size(), 3u);
    ASSERT_TRUE(form.Act("aSave").enabled());
    test::SaveWindowShot(*w, "catalog_ftower_new_en");
    Press(*w, "btnSave");
    EXPECT_FALSE(form.Editing());
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(Query(path, "SELECT U, CountCircuits, CountNeutrales, \"Group\" FROM Tower WHERE Title='P35-1'"),
              "110.0|1|0|Towers 35 kV\n");
    EXPECT_EQ(Query(path,
                    "SELECT p.Phase, p.X_Coord, p.Y_Coord FROM Tower_Cond p JOIN Tower t ON p.Tag_Tower=t.Tag "
                    "WHERE t.Title='P35-1' ORDER BY p.X_Coord"),
              "A|-2000.0|12000.0\nB|0.0|14000.0\nC|2000.0|12000.0\n");
    // The saved tower is the list's current row.
    EXPECT_EQ(form.ListCellText(form.ListCurrentRow(), 0), "P35-1");
    EXPECT_EQ(w->list().core().current().row, form.ListCurrentRow() + 1);
    EXPECT_EQ(form.ListCellText(form.ListCurrentRow(), 3), "1");
}

// The name takes typing once Edit or Copy made the tower editable, and
// none while the list is browsed; what was typed is stored.
TEST_F(TowerWindowTest, TheNameTakesTypingAfterEditAndCopyOnly) {
    catalog_ui::TFTower form(Services());
    auto w = Open(form);
    auto& name = Widget<Gtk::Entry>(*w->view().Widget("edtTowerName"));
    SelectTower(*w, "P110-1");
    test::TypeText(*w, name, "X");
    EXPECT_EQ(name.get_text(), "P110-1") << "browsing: the name is read-only";
    struct Case {
        const char* button;
        const char* typed;
        const char* stored;  // the towers' names afterwards
    };
    for (const Case& c : {Case{"btnEditTower", "P110-1a", "P110-1a|P220-3\n"},
                          Case{"btnCopy", "P110-2", "P110-1a|P110-2|P220-3\n"}}) {
        SCOPED_TRACE(c.button);
        SelectTower(*w, "P110-1a" == std::string(c.typed) ? "P110-1" : "P110-1a");
        Press(*w, c.button);
        ASSERT_TRUE(form.Editing());
        test::TypeText(*w, name, c.typed);
        EXPECT_EQ(name.get_text(), c.typed);
        ASSERT_TRUE(form.Act("aSave").enabled());
        Press(*w, "btnSave");
        EXPECT_FALSE(form.Editing());
        EXPECT_EQ(Query(path, "SELECT group_concat(Title, '|') FROM (SELECT Title FROM Tower ORDER BY Title)"),
                  c.stored);
        test::TypeText(*w, name, "X");
        EXPECT_EQ(name.get_text(), c.typed) << "browsing again: read-only";
    }
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(TowerWindowTest, DeletingTheMiddleCircuitKeepsTheOthersTheirNumbers) {
    catalog_ui::TFTower form(Services());
    auto w = Open(form);
    SelectTower(*w, "P220-3");
    Press(*w, "btnEditTower");
    ASSERT_TRUE(form.Editing());
    EXPECT_EQ(Numbers(*w), (std::vector<std::string>{"1", "1", "1", "2", "2", "2", "3", "3", "3"}));
    // A row of circuit 2, then its delete button.
    Click(w->points(false), 1, 5);
    EXPECT_EQ(w->preview().view().SelectedCircuit(), 2);
    Press(*w, "btnDelCircuit");
    EXPECT_EQ(Numbers(*w), (std::vector<std::string>{"1", "1", "1", "3", "3", "3"}));
    EXPECT_TRUE(dialogs.calls().empty()) << "no question";
    Press(*w, "btnSave");
    EXPECT_EQ(Query(path,
                    "SELECT DISTINCT p.Position_Number FROM Tower_Cond p JOIN Tower t ON p.Tag_Tower=t.Tag "
                    "WHERE t.Title='P220-3' ORDER BY 1"),
              "1\n3\n");
    EXPECT_EQ(Query(path, "SELECT CountCircuits FROM Tower WHERE Title='P220-3'"), "2\n");
}

// A coordinate typed into a cell whose editor is still open when the
// close box is pressed is an edit like any other: asked about, and stored
// on Yes.
TEST_F(TowerWindowTest, ACoordinateLeftInItsCellEditorIsNotLostAtTheCloseBox) {
    catalog_ui::TFTower form(Services());
    form.OpenTowerCatalog(path);
    const bool shown = test::RunWhenShown<TowerFormWindow>(
        "Tower catalog",
        [&](TowerFormWindow& w) {
            SelectTower(w, "P110-1");
            Press(w, "btnEditTower");
            ASSERT_TRUE(form.Editing());
            TypeIntoCell(w, w.points(false), 2, 1, "-3500", false);
            ASSERT_TRUE(w.points(false).view().editor_entry().get_visible());
            dialogs.AnswerQuestion(MessageResult::Yes);
            test::SendDelete(w);
        },
        [&] { ShowTowerForm(form, nullptr, dialogs); });
    EXPECT_TRUE(shown);
    EXPECT_EQ(Questions(), (std::vector<std::string>{"Save changes?"}));
    // Phase A of circuit 1 was at -3000 mm in the fixture.
    EXPECT_EQ(Query(path,
                    "SELECT p.X_Coord FROM Tower_Cond p JOIN Tower t ON p.Tag_Tower=t.Tag "
                    "WHERE t.Title='P110-1' AND p.Phase='A'"),
              "-3500.0\n");
}

TEST_F(TowerWindowTest, SelectionHandsTheTowerToTheCaller) {
    model::struct_varLC row;
    row.Line.General.Tower = "before";
    std::optional<model::struct_varLC> chosen;
    const bool shown = test::RunWhenShown<TowerFormWindow>(
        "Tower catalog",
        [&](TowerFormWindow& w) {
            EXPECT_TRUE(w.view().Widget("btnSelect")->get_visible());
            EXPECT_FALSE(w.view().Widget("btnEditTower")->get_sensitive());
            for (int r = 0; r < w.form().ListRowCount(); ++r)
                if (w.form().ListCellText(r, 0) == "P110-1") Click(w.list(), 0, r + 1, true);
        },
        [&] { chosen = OpenTowerCatalog(nullptr, Services(), CatalogOpenMode::Select, row); });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(dialogs.Messages().empty());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->Line.General.Tower, "P110-1");
    EXPECT_DOUBLE_EQ(chosen->Line.General.UTower, 110);
    ASSERT_EQ(chosen->Line.Circuits.size(), 1u);
    EXPECT_DOUBLE_EQ(chosen->Line.Circuits[0].PhaseA.x, -3000);
    EXPECT_DOUBLE_EQ(chosen->Line.Circuits[0].PhaseB.y, 22000);
}

TEST_F(TowerWindowTest, TheWindowInBothLanguages) {
    for (const char* lang : {"en", "ru"}) {
        SCOPED_TRACE(lang);
        SetLanguage(lang);
        catalog_ui::TFTower form(Services());
        auto w = Open(form);
        SelectTower(*w, "P220-3");
        Click(w->points(false), 1, 4);
        test::SaveWindowShot(*w, std::string("catalog_ftower_") + lang);
        // The pictured buttons show their 16-pixel icon beside the caption.
        for (const char* name : {"btnAddCircuit", "btnDeleteShield", "btnEditTower", "btnClose"}) {
            auto& b = dynamic_cast<Gtk::Button&>(*w->view().Widget(name));
            auto* image = dynamic_cast<Gtk::Image*>(b.get_image());
            ASSERT_NE(image, nullptr) << name;
            ASSERT_TRUE(image->get_pixbuf()) << name;
            EXPECT_EQ(image->get_pixbuf()->get_width(), 16) << name;
            EXPECT_FALSE(b.get_label().empty()) << name;
        }
        if (std::string(lang) == "en")
            for (const std::string& text : test::VisibleTexts(*w)) EXPECT_FALSE(test::HasCyrillic(text)) << text;
        else
            EXPECT_EQ(w->get_title(), "Справочник опор");
    }
}

}  // namespace
}  // namespace korv::catalog_gtk
