// The grid-edited catalogs (conductors, insulators, voltage classes, soils)
// with their real widgets under X on a fixture catalog: which columns and
// notes show, sorting by a title click, the search text and group list,
// editing a row and leaving it (the question and its veto), copying, the
// colour column, selection by a double click, help, the close box, and
// screenshots in both languages. Stored rows are read back with sqlite3 on
// a connection of the test's own; expected texts are the fixture's values
// written out by hand.

#include "catalog/gtk/simple_form_windows.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "catalog/gtk/catalog_window_fixture.h"
#include "forms/form_window_support.h"

namespace korv::catalog_gtk {
namespace {

using test::Pump;
using ui::MessageResult;

class SimpleCatalogWindowTest : public test::CatalogWindowTest {
protected:
    // The form opened on the fixture catalog and its window on screen.
    template <class Form>
    std::unique_ptr<CatalogFormWindow> Open(Form& form, int mode = 0) {
        if (mode) form.SetCatalogOpenMode(mode);
        form.OpenCatalogTable(path);
        auto w = NewSimpleCatalogWindow(form, dialogs);
        w->ShowPlain();
        Shown(*w);
        return w;
    }
    static int RowOf(const catalog_ui::TCatalogForm& f, const std::string& title) {
        for (int r = 0; r < f.GridRowCount(); ++r)
            if (f.GridCellText(r, 0) == title) return r;
        return -1;
    }
    static void TickEdit(CatalogFormWindow& w, bool on) {
        Widget<Gtk::CheckButton>(w.WidgetOf("AdvOfficeCheckBox1")).set_active(on);
        Pump();
    }
    static void Press(CatalogFormWindow& w, const std::string& button) {
        Widget<Gtk::Button>(w.WidgetOf(button)).clicked();
        Pump();
    }
};

TEST_F(SimpleCatalogWindowTest, TheWireKindShowsOrHidesTheReactanceColumnAndTheNote) {
    struct Case {
        int kind;
        const char* title;
        bool x_shown;
        bool note_shown;
        int rows;  // fixture wires of the kind
    };
    const Case cases[] = {{-1, "Conductor and ground wire catalog", true, false, 5},
                          {0, "Conductor catalog", false, false, 4},
                          {1, "Overhead ground wire catalog", true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        catalog_ui::TFCond form(Services());
        form.WireKind = c.kind;
        auto w = Open(form);
        EXPECT_EQ(w->get_title(), c.title);
        EXPECT_EQ(w->grid().core().ColWidth(4) > 0, c.x_shown);
        EXPECT_EQ(w->WidgetOf("Label1").get_visible(), c.note_shown);
        EXPECT_EQ(w->grid().core().row_count(), c.rows + 1) << "a title row above the wires";
        EXPECT_GT(w->grid().view().area().get_allocated_height(), 100);
        const std::vector<std::string> texts = PaintedTexts(w->grid());
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "X, Ω/km"), c.x_shown ? 1 : 0);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "0.4440"), c.x_shown && c.kind != 1 ? 1 : 0)
            << "AC-70/11's reactance";
    }
}

// The search picture beside the search edit: a click on it puts the focus
// into the edit while browsing; while editing both are disabled and the
// focus stays where it was.
TEST_F(SimpleCatalogWindowTest, TheSearchPictureGivesTheSearchEditTheFocus) {
    catalog_ui::TFCond form(Services());
    auto w = Open(form);
    auto& cond = dynamic_cast<catalog_gtk::CondFormWindow&>(*w);
    auto& picture = Widget<Gtk::Image>(w->WidgetOf("Image1"));
    ASSERT_TRUE(picture.get_pixbuf());
    EXPECT_EQ(picture.get_pixbuf()->get_width(), 16);
    EXPECT_TRUE(picture.get_mapped());
    Gtk::Widget& search = w->WidgetOf("AdvEdit1");
    Gtk::Widget& grid = w->grid().view().area();
    auto click_picture = [&] {
        test::SendPointer(cond.search_picture(), GDK_BUTTON_PRESS, 4, 4, 0, 1);
        test::SendPointer(cond.search_picture(), GDK_BUTTON_RELEASE, 4, 4, GDK_BUTTON1_MASK, 1);
        Pump();
    };
    grid.grab_focus();
    Pump();
    ASSERT_FALSE(search.has_focus());
    click_picture();
    EXPECT_TRUE(search.has_focus());
    test::SaveWindowShot(*w, "catalog_fcond_search_en");

    grid.grab_focus();
    TickEdit(*w, true);
    ASSERT_TRUE(form.Editing());
    EXPECT_FALSE(search.get_sensitive());
    EXPECT_FALSE(picture.get_sensitive());
    click_picture();
    EXPECT_FALSE(search.has_focus());
}

TEST_F(SimpleCatalogWindowTest, SixtyHertzShowsTheSixtyHertzColumns) {
    // AC-70/11 of the fixture: R 0.422 / 0.5, X 0.444 / 0.533 Ω/km at 50 / 60 Hz.
    struct Case {
        double f;
        const char* r;
        const char* x;
    };
    const Case cases[] = {{50, "0.4220", "0.4440"}, {60, "0.5000", "0.5330"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        app::SetFrequency(app::Config(), c.f);
        catalog_ui::TFCond form(Services());
        auto w = Open(form);
        const int row = RowOf(form, "AC-70/11") + 1;
        ASSERT_GT(row, 0);
        EXPECT_EQ(PaintedColumn(w->grid(), 3).at(static_cast<std::size_t>(row)), c.r);
        EXPECT_EQ(PaintedColumn(w->grid(), 4).at(static_cast<std::size_t>(row)), c.x);
    }
}

TEST_F(SimpleCatalogWindowTest, ATitleClickSortsAndTheTitleShowsTheDirection) {
    catalog_ui::TFCond form(Services());
    auto w = Open(form);
    // Conductors start with the last names first.
    std::vector<std::string> titles = PaintedColumn(w->grid(), 0);
    EXPECT_EQ(titles, (std::vector<std::string>{"↓ Designation", "М-70", "TK-50", "Odd", "AC-95/16", "AC-70/11"}));
    Click(w->grid(), 0, 0);
    titles = PaintedColumn(w->grid(), 0);
    EXPECT_EQ(titles, (std::vector<std::string>{"↑ Designation", "AC-70/11", "AC-95/16", "Odd", "TK-50", "М-70"}));
    // Another column sorts ascending by it; the first loses its arrow.
    Click(w->grid(), 2, 0);
    EXPECT_EQ(PaintedColumn(w->grid(), 2).front(), "↑ D");
    EXPECT_EQ(PaintedColumn(w->grid(), 0), (std::vector<std::string>{"Designation", "TK-50", "Odd", "М-70", "AC-70/11",
                                                                     "AC-95/16"}));
}

TEST_F(SimpleCatalogWindowTest, TheSearchTextAndTheGroupListNarrowTheRows) {
    catalog_ui::TFCond form(Services());
    auto w = Open(form);
    auto& search = Widget<Gtk::Entry>(w->WidgetOf("AdvEdit1"));
    // Cyrillic in another case: the program's case folding finds "М-70".
    search.set_text("м-7");
    Pump();
    EXPECT_EQ(PaintedColumn(w->grid(), 0), (std::vector<std::string>{"↓ Designation", "М-70"}));
    search.set_text("");
    Pump();
    EXPECT_EQ(w->grid().core().row_count(), 6);
    // The group holding quotes and SQL finds its one row, literally.
    auto& groups = Widget<Gtk::ComboBoxText>(w->WidgetOf("AdvComboBox2"));
    bool chosen = false;
    for (int i = 0; i < 10 && !chosen; ++i) {
        groups.set_active(i);
        chosen = groups.get_active_text() == "x' OR '1'='1";
    }
    ASSERT_TRUE(chosen);
    Pump();
    EXPECT_EQ(PaintedColumn(w->grid(), 0), (std::vector<std::string>{"↓ Designation", "Odd"}));
    EXPECT_EQ(test::Query(path, "SELECT COUNT(*) FROM Conductor"), "5\n") << "nothing changed";
}

TEST_F(SimpleCatalogWindowTest, LeavingAnEditedRowAsksAndCancelKeepsTheEdit) {
    catalog_ui::TFCond form(Services());
    auto w = Open(form);
    TickEdit(*w, true);
    ASSERT_TRUE(form.Editing());
    EXPECT_TRUE(w->navigator_button("nbPost")->get_visible());
    const int row = RowOf(form, "AC-95/16") + 1;
    TypeIntoCell(*w, w->grid(), 2, row, "13,7");
    EXPECT_EQ(PaintedColumn(w->grid(), 2).at(static_cast<std::size_t>(row)), "13.7000");
    // Another row: the question; Cancel keeps the edited row current.
    dialogs.AnswerQuestion(MessageResult::Cancel);
    Click(w->grid(), 0, row + 1);
    Pump();
    EXPECT_EQ(Questions(), (std::vector<std::string>{"Save changes?"}));
    EXPECT_EQ(form.GridCurrentRow() + 1, row);
    EXPECT_EQ(w->grid().core().current().row, row);
    EXPECT_TRUE(form.Query()->Editing());
    EXPECT_EQ(test::Query(path, "SELECT Diametr FROM Conductor WHERE Tag=2"), "13.5\n");
    // Yes stores it as the user leaves the row.
    dialogs.AnswerQuestion(MessageResult::Yes);
    Click(w->grid(), 0, row + 1);
    Pump();
    EXPECT_EQ(w->grid().core().current().row, row + 1);
    EXPECT_EQ(test::Query(path, "SELECT Diametr FROM Conductor WHERE Tag=2"), "13.7\n");
    test::SaveWindowShot(*w, "catalog_fcond_edited_en");
}

// The same with the value still in the cell's editor when another row is
// clicked.
TEST_F(SimpleCatalogWindowTest, AValueStillInTheEditorIsAskedAboutWhenAnotherRowIsClicked) {
    catalog_ui::TFCond form(Services());
    auto w = Open(form);
    TickEdit(*w, true);
    const int row = RowOf(form, "AC-95/16") + 1;
    TypeIntoCell(*w, w->grid(), 2, row, "13,7", false);
    dialogs.AnswerQuestion(MessageResult::Yes);
    Click(w->grid(), 0, row + 1);
    Pump();
    EXPECT_EQ(Questions(), (std::vector<std::string>{"Save changes?"}));
    EXPECT_EQ(test::Query(path, "SELECT Diametr FROM Conductor WHERE Tag=2"), "13.7\n");
}

// Editing switched off with a value still in the cell's editor, the edit
// dropped on No: the editor goes, and the cell shows the stored value.
TEST_F(SimpleCatalogWindowTest, EditingOffWithNoDropsTheOpenEditorToo) {
    catalog_ui::TFCond form(Services());
    auto w = Open(form);
    TickEdit(*w, true);
    const int row = RowOf(form, "AC-95/16") + 1;
    TypeIntoCell(*w, w->grid(), 2, row, "13,7", false);
    dialogs.AnswerQuestion(MessageResult::No);
    TickEdit(*w, false);
    Pump();
    EXPECT_EQ(Questions(), (std::vector<std::string>{"Save changes?"}));
    EXPECT_FALSE(form.Editing());
    EXPECT_FALSE(w->grid().view().editor_entry().get_visible());
    EXPECT_EQ(PaintedColumn(w->grid(), 2).at(static_cast<std::size_t>(row)), "13.5000");
    EXPECT_EQ(test::Query(path, "SELECT Diametr FROM Conductor WHERE Tag=2"), "13.5\n");
}

TEST_F(SimpleCatalogWindowTest, CopyAddsTheRowWithTheCopySuffixAndPostStoresIt) {
    catalog_ui::TFCond form(Services());
    form.WireKind = 0;
    auto w = Open(form);
    TickEdit(*w, true);
    Click(w->grid(), 0, RowOf(form, "AC-70/11") + 1);
    Press(*w, "BitBtn1");
    EXPECT_EQ(w->grid().core().row_count(), 6) << "the copy is a fifth wire";
    const int current = form.GridCurrentRow() + 1;
    EXPECT_EQ(w->grid().core().current().row, current);
    EXPECT_EQ(PaintedColumn(w->grid(), 0).at(static_cast<std::size_t>(current)), "AC-70/11 (copy)");
    w->navigator_button("nbPost")->clicked();
    Pump();
    EXPECT_TRUE(Questions().empty()) << "the navigator's Post does not ask";
    EXPECT_EQ(test::Query(path, "SELECT Diametr, typewire FROM Conductor WHERE Title='AC-70/11 (copy)'"), "11.4|0\n");
}

// Keys typed into the cell under the grid's cursor, one key event each, and
// Enter to commit them.
void TypeAndEnter(Gtk::Window& w, const std::string& text) {
    test::TypeText(w, text);
    test::SendKey(w, GDK_KEY_Return);
}

// The grid has no K column: a wire added with New gets the settings' K of
// its kind when it is stored, a stored row keeps its empty K. Read back with
// the test's own connection.
TEST_F(SimpleCatalogWindowTest, ANewWireGetsTheSettingsKOfItsKind) {
    struct Case {
        int kind;
        const char* title;
        const char* stored;  // typewire|k
    };
    const Case cases[] = {{0, "AS-240", "0|0.95\n"}, {1, "GTK-50", "1|0.9\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        catalog_ui::TFCond form(Services());
        form.WireKind = c.kind;
        auto w = Open(form);
        TickEdit(*w, true);
        Press(*w, "BitBtn2");
        const int row = form.GridCurrentRow() + 1;
        for (const auto& [col, text] : std::vector<std::pair<int, std::string>>{{0, c.title}, {2, "21.6"}, {3, "0.12"}}) {
            Click(w->grid(), col, row);
            TypeAndEnter(*w, text);
        }
        w->navigator_button("nbPost")->clicked();
        Pump();
        EXPECT_EQ(test::Query(path, std::string("SELECT typewire, k FROM Conductor WHERE Title='") + c.title + "'"),
                  c.stored);
    }
    // A stored row edited: its K stays empty.
    catalog_ui::TFCond form(Services());
    auto w = Open(form);
    TickEdit(*w, true);
    Click(w->grid(), 2, RowOf(form, "AC-95/16") + 1);
    TypeAndEnter(*w, "13.7");
    w->navigator_button("nbPost")->clicked();
    Pump();
    EXPECT_EQ(test::Query(path, "SELECT Diametr, k FROM Conductor WHERE Tag=2"), "13.7|NULL\n");
}

TEST_F(SimpleCatalogWindowTest, SelectionModeReturnsTheWireDoubleClicked) {
    std::optional<model::struct_Wire> chosen;
    const bool shown = test::RunWhenShown<CatalogFormWindow>(
        "Conductor catalog",
        [&](CatalogFormWindow& w) {
            EXPECT_FALSE(w.WidgetOf("AdvOfficeCheckBox1").get_visible()) << "no editing while choosing";
            EXPECT_TRUE(w.WidgetOf("btnSelect").get_visible());
            int row = -1;
            for (int r = 0; r < w.form().GridRowCount(); ++r)
                if (w.form().GridCellText(r, 0) == "AC-95/16") row = r + 1;
            Click(w.grid(), 1, row, true);
        },
        [&] { chosen = OpenCondCatalog(nullptr, Services(), CatalogOpenMode::Select, 0); });
    EXPECT_TRUE(shown);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->Title, "AC-95/16");
    EXPECT_DOUBLE_EQ(chosen->d, 13.5);
    EXPECT_DOUBLE_EQ(chosen->r50, 0.301);
    // Browsing never hands a wire back, and the close box closes.
    const bool browsed = test::RunWhenShown<CatalogFormWindow>(
        "Conductor catalog", [&](CatalogFormWindow& w) { test::SendDelete(w); },
        [&] { chosen = OpenCondCatalog(nullptr, Services(), CatalogOpenMode::Browse, 0); });
    EXPECT_TRUE(browsed);
    EXPECT_FALSE(chosen);
}

TEST_F(SimpleCatalogWindowTest, SoilTitlesAreTranslatedWhileBrowsingAndStoredWhileEditing) {
    catalog_ui::TFSoil form(Services());
    auto w = Open(form);
    const std::string stored = test::Query(path, "SELECT Title FROM Soil ORDER BY Title LIMIT 1");
    ASSERT_EQ(stored, "Глинистый (влажный),10–50, Ом·м\n");
    // The default soils as the English table names them (resources/lang).
    EXPECT_EQ(PaintedColumn(w->grid(), 0).at(1), "Clay soil (wet), 10–50 Ω·m");
    TickEdit(*w, true);
    EXPECT_EQ(PaintedColumn(w->grid(), 0).at(1), "Глинистый (влажный),10–50, Ом·м");
}

TEST_F(SimpleCatalogWindowTest, TheColourColumnShowsItsColourAndItsButtonChoosesAnother) {
    catalog_ui::TFVoltage form(Services());
    auto w = Open(form);
    TickEdit(*w, true);
    Click(w->grid(), 0, 1);
    const std::int64_t tag = std::stoll(test::Query(path, "SELECT Tag FROM Voltage ORDER BY U LIMIT 1"));
    ASSERT_GT(tag, 0);
    const std::string stored = test::Query(path, "SELECT Color FROM Voltage WHERE Tag=" + std::to_string(tag));
    // The painted box: the stored 0x00BBGGRR colour inside a grey outline.
    drawing::RecordingCanvas canvas;
    ui::PaintGridView(canvas, w->grid().core(), w->grid().view().colors, w->grid().view().painter);
    const ui::PixelRect cell = w->grid().core().CellRect(4, 1);
    bool boxed = false;
    for (const drawing::CanvasCall& c : canvas.CallsOf("Rectangle"))
        if (c.Args.size() == 4 && c.Args[0] == cell.x + 8 && c.Args[1] == cell.y + 3) {
            boxed = true;
            EXPECT_EQ(std::to_string(c.brush.Color) + "\n", stored);
            EXPECT_EQ(c.pen.Color, drawing::RgbColor(128, 128, 128));
        }
    EXPECT_TRUE(boxed);
    // The cell's button opens the colour dialog; the choice is stored on Post.
    dialogs.AnswerColor(0x0000FF00);
    const ui::PixelRect button = w->grid().ButtonRect(4);
    test::SendPointer(w->grid().view().area(), GDK_BUTTON_PRESS, button.x + 5, button.y + 5, 0, 1);
    test::SendPointer(w->grid().view().area(), GDK_BUTTON_RELEASE, button.x + 5, button.y + 5, 0, 1);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, ui::ScriptedDialogs::Call::Color);
    w->navigator_button("nbPost")->clicked();
    Pump();
    EXPECT_EQ(test::Query(path, "SELECT Color FROM Voltage WHERE Tag=" + std::to_string(tag)), "65280\n");
    test::SaveWindowShot(*w, "catalog_fvoltage_editing_en");
}

TEST_F(SimpleCatalogWindowTest, TheInsulatorTypeGroupChoosesTheRows) {
    catalog_ui::TFIsolator form(Services());
    auto w = Open(form);
    EXPECT_EQ(w->grid().core().row_count(), 3) << "glass and porcelain: two";
    // The group's second button: polymer insulators.
    std::vector<Gtk::RadioButton*> radios;
    std::function<void(Gtk::Widget&)> find = [&](Gtk::Widget& x) {
        if (auto* r = dynamic_cast<Gtk::RadioButton*>(&x)) radios.push_back(r);
        if (auto* c = dynamic_cast<Gtk::Container*>(&x))
            for (Gtk::Widget* child : c->get_children()) find(*child);
    };
    find(w->WidgetOf("TypeInsulator"));
    Gtk::RadioButton* polymer = nullptr;
    for (Gtk::RadioButton* r : radios)
        if (r->get_label() == "Polymer") polymer = r;
    ASSERT_TRUE(polymer);
    polymer->set_active(true);
    Pump();
    EXPECT_EQ(PaintedColumn(w->grid(), 0), (std::vector<std::string>{"↑ Designation", "LK-70/110"}));
}

TEST_F(SimpleCatalogWindowTest, F1AsksForHelpAndTheCloseBoxAsksAboutAnOpenEdit) {
    catalog_ui::TFCond form(Services());
    form.OpenCatalogTable(path);
    ui::ModalResult result = ui::ModalResult::None;
    const bool shown = test::RunWhenShown<CatalogFormWindow>(
        "Conductor and ground wire catalog",
        [&](CatalogFormWindow& w) {
            test::SendKey(w, GDK_KEY_F1);
            ASSERT_EQ(dialogs.Messages().size(), 1u) << "no help file in the fixture's base folder";
            EXPECT_EQ(dialogs.Messages()[0], "Help file not found: FCond.pdf");
            dialogs.Clear();
            TickEdit(w, true);
            TypeIntoCell(w, w.grid(), 2, 1, "12");
            // Cancel keeps the window and the edit; No drops the edit and
            // closes.
            dialogs.AnswerQuestion(MessageResult::Cancel);
            test::SendDelete(w);
            Pump();
            EXPECT_TRUE(w.get_visible());
            EXPECT_FALSE(form.closed());
            dialogs.AnswerQuestion(MessageResult::No);
            test::SendDelete(w);
        },
        [&] { result = ShowSimpleCatalogForm(form, nullptr, dialogs); });
    EXPECT_TRUE(shown);
    EXPECT_EQ(Questions(), (std::vector<std::string>{"Save changes?", "Save changes?"}));
    EXPECT_TRUE(form.closed());
    EXPECT_EQ(result, ui::ModalResult::Cancel);
    EXPECT_EQ(test::Query(path, "SELECT COUNT(*) FROM Conductor WHERE Diametr=12"), "0\n");
}

// A value still in the cell's editor when the close box is pressed: the
// question comes, and Yes stores it.
TEST_F(SimpleCatalogWindowTest, AValueLeftInTheCellEditorIsStoredOnYesAtTheCloseBox) {
    catalog_ui::TFCond form(Services());
    form.OpenCatalogTable(path);
    const bool shown = test::RunWhenShown<CatalogFormWindow>(
        "Conductor and ground wire catalog",
        [&](CatalogFormWindow& w) {
            TickEdit(w, true);
            TypeIntoCell(w, w.grid(), 2, 1, "12", false);
            ASSERT_TRUE(w.grid().view().editor_entry().get_visible());
            dialogs.AnswerQuestion(MessageResult::Yes);
            test::SendDelete(w);
        },
        [&] { ShowSimpleCatalogForm(form, nullptr, dialogs); });
    EXPECT_TRUE(shown);
    EXPECT_EQ(Questions(), (std::vector<std::string>{"Save changes?"}));
    EXPECT_EQ(test::Query(path, "SELECT COUNT(*) FROM Conductor WHERE Diametr=12"), "1\n");
}

// Each window in both languages, as artefacts catalog_<form>_<language>;
// an English window shows no Russian text.
TEST_F(SimpleCatalogWindowTest, EveryWindowInBothLanguages) {
    for (const char* lang : {"en", "ru"}) {
        SetLanguage(lang);
        const std::string l = lang;
        auto shoot = [&](catalog_ui::TCatalogForm& form, const char* name) {
            SCOPED_TRACE(name);
            auto w = Open(form);
            test::SaveWindowShot(*w, std::string("catalog_") + name + "_" + lang);
            for (const std::string& text : test::VisibleTexts(*w))
                if (l == "en") EXPECT_FALSE(test::HasCyrillic(text)) << text;
            if (l == "ru") EXPECT_TRUE(test::HasCyrillic(w->get_title())) << w->get_title();
        };
        catalog_ui::TFVoltage voltage(Services());
        shoot(voltage, "fvoltage");
        catalog_ui::TFSoil soil(Services());
        shoot(soil, "fsoil");
        catalog_ui::TFCond cond(Services());
        shoot(cond, "fcond");
        catalog_ui::TFCond wires(Services());
        wires.WireKind = 1;
        shoot(wires, "fcond_shield_wires");
        catalog_ui::TFIsolator isolator(Services());
        shoot(isolator, "fisolator");
    }
}

// The snapshot tool draws every catalog window on the default catalog.
TEST_F(SimpleCatalogWindowTest, TheSnapshotToolDrawsEachCatalogWindow) {
    for (const char* name : {"FVoltage", "FSoil", "FCond", "FIsolator", "FTower"}) {
        SCOPED_TRACE(name);
        test::TempDir out;
        const std::string png = out / "w.png";
        const std::string cmd = std::string(KORV_BUILD_DIR) + "/tests/tools/window_snapshot " + name + " --lang ru " +
                                png + " 2>" + (out / "err.txt");
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << test::ReadFile(out / "err.txt");
        EXPECT_EQ(test::ReadFile(png).substr(1, 3), "PNG");
    }
}

}  // namespace
}  // namespace korv::catalog_gtk
