// The cable, transformer and reactor catalog windows under X with their
// real widgets and scripted dialogs, on a fixture catalog, in both
// languages: each in browse and in edit mode with its preview drawn
// (screenshots kept as artefacts), the panel kept in step with the current
// row, the voltage list taking either decimal mark, a calculator button,
// selection and the nameplate flows, and the snapshot tool's pictures.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "catalog/ui/cable_form.h"
#include "catalog/ui/reac_form.h"
#include "catalog/ui/tat_form.h"
#include "catalog/gtk/catalog_window_fixture.h"
#include "forms/form_window_support.h"
#include "passport_catalog_fixture.h"

namespace korv::test {
namespace {

using catalog_gtk::PassportFormWindow;
using catalog_ui::TPassportForm;

class PassportWindows : public PassportWindowTest {
protected:
    void TearDown() override {
        window.reset();
        form.reset();
        PassportWindowTest::TearDown();
    }
    void Show(std::unique_ptr<TPassportForm> f) {
        window.reset();
        form = std::move(f);
        form->OpenCatalogTable(path);
        window = std::make_unique<PassportFormWindow>(*form, dialogs);
        window->ShowPlain();
        WaitForFrame(*window);
        FocusWindow(*window);
    }
    Gtk::Entry& Entry(const std::string& name) { return Widget<Gtk::Entry>(*window, name); }
    Gtk::ComboBoxText& Combo(const std::string& name) { return Widget<Gtk::ComboBoxText>(*window, name); }
    Gtk::Button& Button(const std::string& name) { return Widget<Gtk::Button>(*window, name); }
    // The state the Save button shows once the window's updates have run.
    bool SaveEnabled() {
        window->updater().Poke();
        Pump();
        return Button("btnSave").get_sensitive();
    }
    std::string Field(const std::string& field) { return form->Query()->Current().AsString(field); }

    std::unique_ptr<TPassportForm> form;
    std::unique_ptr<PassportFormWindow> window;
};

// Each form: its first row in browse mode, then in edit mode after a click
// on Edit, its preview drawn both times.
TEST_P(PassportWindows, EachFormInBrowseAndEditModeWithItsPreview) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TPassportForm>(catalog_ui::CatalogFormServices)> make;
        const char* edit;    // a bound edit of the panel
        const char* choice;  // a choice list of the panel
        const char* calc;    // a calculator button that works only while editing; "" none
    };
    const Case cases[] = {
        {"FCable_new", [](auto s) { return std::make_unique<catalog_ui::TFCable_new>(s); }, "Title",
         "Conductor_Material", "btnCalcF1"},
        {"FTAT", [](auto s) { return std::make_unique<catalog_ui::TFTAT>(s); }, "TAT_Title", "TAT_YD_VN", ""},
        {"FReac_New", [](auto s) { return std::make_unique<catalog_ui::TFReac_New>(s); }, "edtTitle", "cmbType",
         ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Show(k.make(FormServices()));
        ASSERT_GT(form->GridRowCount(), 1);
        // Browse: read-only edits, lists and calculators off, the preview
        // drawn from the first row.
        EXPECT_FALSE(Entry(k.edit).get_editable());
        EXPECT_FALSE(Entry(k.edit).get_text().empty());
        EXPECT_FALSE(Combo(k.choice).get_sensitive());
        EXPECT_GE(Combo(k.choice).get_active_row_number(), 0);
        if (*k.calc) EXPECT_FALSE(Button(k.calc).get_sensitive());
        EXPECT_GT(DrawnPixels(*window, window->preview()), 300) << "the preview shows the record";
        if (form->Form().Find("pnlWindingCaptions")) {
            // The row captions beside the winding groups line up with their
            // rows.
            for (auto [label, field] : {std::pair{"Label2", "TAT_S"}, {"Label5", "TAT_U_V"}, {"Label6", "TAT_YD_VN"}}) {
                int lx = 0, ly = 0, fx = 0, fy = 0;
                ASSERT_TRUE(window->WidgetOf(label).translate_coordinates(*window, 0, 0, lx, ly));
                ASSERT_TRUE(window->WidgetOf(field).translate_coordinates(*window, 0, 0, fx, fy));
                EXPECT_NEAR(ly + window->WidgetOf(label).get_allocated_height() / 2.0,
                            fy + window->WidgetOf(field).get_allocated_height() / 2.0, 3)
                    << label;
            }
        }
        Shot(*window, std::string(k.name) + "_browse");
        if (std::string(GetParam()) == "en")
            for (const std::string& text : VisibleTexts(*window)) EXPECT_FALSE(HasCyrillic(text)) << text;

        Button("btnEdit").clicked();
        Pump();
        EXPECT_TRUE(form->Editing());
        EXPECT_TRUE(Entry(k.edit).get_editable());
        EXPECT_TRUE(Combo(k.choice).get_sensitive());
        if (*k.calc) EXPECT_TRUE(Button(k.calc).get_sensitive());
        EXPECT_FALSE(window->grid().view().get_sensitive() && form->grid_enabled()) << "the list waits";
        WaitForFrame(*window);
        EXPECT_GT(DrawnPixels(*window, window->preview()), 300);
        Shot(*window, std::string(k.name) + "_edit");
        if (std::string(GetParam()) == "en")
            for (const std::string& text : VisibleTexts(*window)) EXPECT_FALSE(HasCyrillic(text)) << text;
        Button("btnCancel").clicked();
        Pump();
        EXPECT_FALSE(form->Editing() && !form->grid_read_only());
        window->hide();
    }
}

// In a cable catalog window lower than its panel, a wheel turn over the
// insulation list while editing scrolls the panel and leaves the material
// alone: nothing to save.
TEST_P(PassportWindows, TheWheelScrollsTheCablePanelAndLeavesItsListsAlone) {
    Show(std::make_unique<catalog_ui::TFCable_new>(FormServices()));
    window->resize(1024, 420);
    WaitForFrame(*window);
    Button("btnEdit").clicked();
    Pump();
    Gtk::ComboBoxText& insulation = Combo("Insulator_Material");
    ASSERT_TRUE(insulation.is_sensitive());
    auto adj = window->panel_host().get_vadjustment();
    ASSERT_LT(adj->get_page_size(), adj->get_upper()) << "the panel is taller than the window";
    const int material = insulation.get_active_row_number();
    ASSERT_GE(material, 0);
    // The list in view near the panel's top, with more panel below it.
    int lx = 0, ly = 0;
    ASSERT_TRUE(insulation.translate_coordinates(*window->panel_host().get_child(), 0, 0, lx, ly));
    adj->set_value(std::max(0, ly - 40));
    WaitForFrame(*window);
    ASSERT_LT(adj->get_value() + adj->get_page_size(), adj->get_upper());
    window->unset_focus();
    Pump();
    const double top = adj->get_value();
    const auto [x, y] = RootCentre(insulation);
    ASSERT_TRUE(WheelAt(x, y));
    EXPECT_EQ(insulation.get_active_row_number(), material);
    EXPECT_EQ(form->Form().Get("Insulator_Material").ItemIndex(), material);
    EXPECT_GT(adj->get_value(), top) << "the panel scrolled";
    EXPECT_FALSE(SaveEnabled()) << "nothing changed";
}

// Moving to another row re-syncs the lists and the preview, and a voltage
// that is no voltage class joins the list; the typed voltage takes either
// decimal mark, and a voltage that is not positive blocks Save and leaves
// the stored one alone.
TEST_P(PassportWindows, RowChangesResyncAndTypedVoltages) {
    Show(std::make_unique<catalog_ui::TFCable_new>(FormServices()));
    // Sorted by title: AAB 3x95 (0), APvP 1x240/35 (1), N2XSY 1x150 (2).
    ASSERT_EQ(form->GridCellText(2, 1), "N2XSY 1x150");
    Gtk::ComboBoxText& u = Combo("U");
    ASSERT_TRUE(u.get_has_entry());
    EXPECT_EQ(u.get_entry()->get_text(), "6");
    EXPECT_EQ(Combo("Conductor_Material").get_active_row_number(), 1);  // Al
    EXPECT_FALSE(window->WidgetOf("GroupShield").get_visible()) << "three-core without screen";
    const int repaints = form->preview_repaints();

    ClickRow(*window, 2);
    EXPECT_EQ(form->GridCurrentRow(), 2);
    EXPECT_EQ(Entry("Title").get_text(), "N2XSY 1x150");
    EXPECT_EQ(Combo("Conductor_Material").get_active_row_number(), 0);  // Cu
    EXPECT_EQ(Combo("Core_Count").get_active_row_number(), 0);
    EXPECT_TRUE(window->WidgetOf("GroupShield").get_visible());
    EXPECT_EQ(u.get_entry()->get_text(), "20");
    EXPECT_EQ(u.get_active_text(), "20");
    const auto& items = form->voltage_list()->Items();
    EXPECT_NE(std::find(items.begin(), items.end(), "20"), items.end()) << "20 kV is no voltage class";
    EXPECT_GT(form->preview_repaints(), repaints);

    Button("btnEdit").clicked();
    Pump();
    for (const char* typed : {"10,5", "10.5"}) {
        SCOPED_TRACE(typed);
        u.get_entry()->set_text(typed);
        Pump();
        EXPECT_EQ(form->Query()->Current().AsFloat("U"), 10.5);
        EXPECT_TRUE(SaveEnabled());
    }
    for (const char* typed : {"0", "-1", "abc"}) {
        SCOPED_TRACE(typed);
        u.get_entry()->set_text(typed);
        Pump();
        EXPECT_EQ(form->Query()->Current().AsFloat("U"), 10.5) << "the stored voltage stays";
        EXPECT_FALSE(SaveEnabled());
        EXPECT_EQ(form->Form().Get("lblSaveReason").HintText(), app::LangText("save.reason.invalid_number"));
    }
    WaitForFrame(*window);
    Shot(*window, "FCable_new_invalid_voltage");
    // A listed voltage is a valid one again.
    const auto at = std::find(items.begin(), items.end(), "35");
    ASSERT_NE(at, items.end());
    u.set_active(static_cast<int>(at - items.begin()));
    Pump();
    EXPECT_EQ(form->Query()->Current().AsFloat("U"), 35.0);
    EXPECT_TRUE(SaveEnabled());
    Button("btnCancel").clicked();
    Pump();
}

// A reactor type picked in the type list shows only the fields that type
// uses (the table of the reactor form) and redraws the symbol.
TEST_P(PassportWindows, ReactorTypeChoiceShowsItsFields) {
    Show(std::make_unique<catalog_ui::TFReac_New>(FormServices()));
    ClickRow(*window, 0);
    ASSERT_EQ(Entry("edtTitle").get_text(), "РБ-10-1000-0,56");
    Button("btnEdit").clicked();
    Pump();
    struct Case {
        int type;
        bool reactance, coupling, power, inductance, neutral;
    };
    const Case cases[] = {
        {14, false, false, false, true, false},
        {2, true, true, false, true, false},
        {6, true, false, true, true, false},
        {10, true, false, false, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        const int repaints = form->preview_repaints();
        Combo("cmbType").set_active(k.type);
        Pump();
        EXPECT_EQ(form->Query()->Current().AsInteger("ReacType"), k.type);
        EXPECT_EQ(Entry("edtReactance").get_visible(), k.reactance);
        EXPECT_EQ(window->WidgetOf("L_Reactance").get_visible(), k.reactance);
        EXPECT_EQ(Entry("edtCoupling").get_visible(), k.coupling);
        EXPECT_EQ(Entry("edtPower").get_visible(), k.power);
        EXPECT_EQ(Entry("edtInductance").get_visible(), k.inductance);
        EXPECT_EQ(Entry("edtNeutralVoltage").get_visible(), k.neutral);
        EXPECT_GT(form->preview_repaints(), repaints);
    }
    WaitForFrame(*window);
    Shot(*window, "FReac_New_type_10");
    Button("btnCancel").clicked();
    Pump();
}

// The calculators work on the row being edited: Rc = R3 + 4 (15.2 + 4 mm
// by hand), F1 = π R1² (π · 9.2² = 265.90 mm² by hand), and the symbols
// button works also while browsing.
TEST_P(PassportWindows, CalculatorButtonsFillTheirFields) {
    Show(std::make_unique<catalog_ui::TFCable_new>(FormServices()));
    ClickRow(*window, 1);
    ASSERT_EQ(Entry("Title").get_text(), "APvP 1x240/35");
    EXPECT_TRUE(Button("btnSectionInfo").get_sensitive());
    Button("btnSectionInfo").clicked();
    Pump();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_NE(dialogs.calls()[0].text.find("R1"), std::string::npos);

    Button("btnEdit").clicked();
    Pump();
    Button("btnCalcRc").clicked();
    Pump();
    EXPECT_DOUBLE_EQ(form->Query()->Current().AsFloat("Cable_Full_Diametr"), 19.2);
    EXPECT_EQ(Entry("Cable_Full_Diametr").get_text(), "19.2");
    Button("btnCalcF1").clicked();
    Pump();
    EXPECT_NEAR(form->Query()->Current().AsFloat("Conductor_F"), 265.9044, 1e-4);
    Button("btnCancel").clicked();
    Pump();
    EXPECT_EQ(CatalogRows(path, "Cable"), 3);
}

// A name typed into the panel and left there, its edit still holding the
// focus, when the close box is pressed: the question comes, and Yes stores
// it.
TEST_P(PassportWindows, ATypedNameIsAskedAboutAndStoredAtTheCloseBox) {
    const std::string title = catalog_ui::TFCable_new(FormServices()).Form().Caption();
    ASSERT_TRUE(RunWhenShown<PassportFormWindow>(
        title,
        [&](PassportFormWindow& w) {
            Widget<Gtk::Button>(w, "btnEdit").clicked();
            Pump();
            auto& name = Widget<Gtk::Entry>(w, "Title");
            name.grab_focus();
            Pump();
            name.set_text("APvP 1x240/50");
            Pump();
            dialogs.AnswerQuestion(ui::MessageResult::Yes);
            SendDelete(w);
        },
        [&] { catalog_gtk::ShowCableCatalog(Services(), catalog_gtk::CatalogOpenMode::Browse); }));
    std::vector<std::string> questions;
    for (const auto& c : dialogs.calls())
        if (c.kind == ui::ScriptedDialogs::Call::Question) questions.push_back(c.text);
    EXPECT_EQ(questions.size(), 1u);
    // The list starts on AAB 3x95 (Tag 2), first by name.
    EXPECT_EQ(Query(path, "SELECT Title FROM Cable ORDER BY Tag"), "APvP 1x240/35\nAPvP 1x240/50\nN2XSY 1x150\n");
    EXPECT_EQ(CatalogRows(path, "Cable"), 3);
}

// Select mode through the opener: a row selected comes back; closing the
// window without selecting gives nothing.
TEST_P(PassportWindows, SelectionModeReturnsTheChosenRecordOrNothing) {
    const std::string title = catalog_ui::TFReac_New(FormServices()).Form().Caption();
    std::optional<model::struct_Reac> picked;
    ASSERT_TRUE(RunWhenShown<PassportFormWindow>(
        title,
        [&](PassportFormWindow& w) {
            EXPECT_TRUE(Widget<Gtk::Button>(w, "btnSelect").get_visible());
            EXPECT_FALSE(Widget<Gtk::Button>(w, "btnEdit").get_visible());
            ClickRow(w, 1);
            Shot(w, "FReac_New_select");
            Widget<Gtk::Button>(w, "btnSelect").clicked();
        },
        [&] { picked = catalog_gtk::ShowReactorCatalog(Services(), catalog_gtk::CatalogOpenMode::Select); }));
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->Title, "РБС-10-2x1600-0,35");
    EXPECT_EQ(picked->ReacType, 2);

    std::optional<catalog_gtk::SelectedNameplate> nameplate{catalog_gtk::SelectedNameplate{}};
    const std::string tat_title = catalog_ui::TFTAT(FormServices()).Form().Caption();
    ASSERT_TRUE(RunWhenShown<PassportFormWindow>(
        tat_title, [&](PassportFormWindow& w) { Widget<Gtk::Button>(w, "btnClose").clicked(); },
        [&] { nameplate = catalog_gtk::ShowTatCatalog(Services(), catalog_gtk::CatalogOpenMode::Select); }));
    EXPECT_FALSE(nameplate);
    EXPECT_TRUE(dialogs.calls().empty()) << "nothing was asked";
}

// A nameplate typed in a study goes into the transformer catalog as an
// unsaved row: Cancel leaves the catalog as it was, Save adds one row.
TEST_P(PassportWindows, PutNameplateThenCancelOrSave) {
    model::struct_TAT tat;
    tat.Title = "ТМН-6300/35";
    tat.T_Type = 0;
    tat.N_Phase = 3;
    tat.N_Windings = 2;
    tat.S = 6.3;
    tat.Snn = 6.3;
    tat.U_v = 35;
    tat.U_n = 11;
    tat.uk_vn = 7.5;
    tat.pk_vn = 46.5;
    tat.pxx = 8;
    tat.ixx = 0.8;
    tat.Y_NN = 2;
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "Save" : "Cancel");
        auto f = std::make_unique<catalog_ui::TFTAT>(FormServices());
        f->OpenCatalogTable(path);
        catalog_ui::PutTATRecord(*f, tat);
        form = std::move(f);
        window = std::make_unique<PassportFormWindow>(*form, dialogs);
        window->ShowPlain();
        WaitForFrame(*window);
        EXPECT_EQ(Entry("TAT_Title").get_text(), "ТМН-6300/35");
        EXPECT_TRUE(Entry("TAT_Title").get_editable());
        if (save) Shot(*window, "FTAT_put_record");
        Button(save ? "btnSave" : "btnCancel").clicked();
        Pump();
        EXPECT_EQ(CatalogRows(path, "Trans"), save ? 3 : 2);
        window.reset();
        form.reset();
    }
}

// The tool's exit code.
int RunSnapshot(const std::string& args) {
    const std::string cmd = std::string(KORV_BUILD_DIR) + "/tests/tools/window_snapshot " + args + " 2>/dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_P(PassportWindows, SnapshotToolPictures) {
    for (const char* name : {"FCable_new", "FTAT", "FReac_New"}) {
        SCOPED_TRACE(name);
        const std::string picture = ArtefactDir() + "snapshot_" + name + "_" + GetParam() + ".png";
        std::remove(picture.c_str());
        ASSERT_EQ(RunSnapshot(std::string(name) + " --lang " + GetParam() + " " + picture), 0);
        auto shot = Gdk::Pixbuf::create_from_file(picture);
        EXPECT_GE(shot->get_width(), 600);
        EXPECT_GE(shot->get_height(), 300);
    }
}

// The catalog the snapshot tool opens these windows on lists, in each
// window, every record its table holds (counted and named by SQLite).
TEST_P(PassportWindows, TheSnapshotCatalogFillsEachList) {
    window.reset();
    TempDir base;
    for (const char* sub : {"Data", "Tasks", "Library", "Results", "Export"}) MakeDirs(base / sub);
    // As the tool starts: its own base folder with the default settings.
    app::SetAppBaseDirForTesting(base.path());
    app::SetDefaultConfig(app::Config());
    SetLanguage(GetParam());
    const std::string snapshot_path = MakeSnapshotCatalog();
    ASSERT_NE(snapshot_path, path);
    gtk::WindowRegistry registry;
    catalog_gtk::RegisterPassportCatalogWindows(registry);
    ui::RecordingClipboard clipboard;
    gtk::WindowContext ctx{dialogs, launcher, clipboard, clock};
    const struct {
        const char* window;
        const char* table;
    } cases[] = {{"FCable_new", "Cable"}, {"FTAT", "Trans"}, {"FReac_New", "Reactor"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.window);
        const gtk::WindowEntry* entry = registry.Find(k.window);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->needs_catalog);
        auto opened = entry->open(ctx);
        auto& shown = dynamic_cast<catalog_gtk::CatalogFormWindow&>(opened->window());
        WaitForFrame(shown);
        const int rows = CatalogRows(snapshot_path, k.table);
        EXPECT_GE(rows, 2);
        ASSERT_EQ(shown.form().GridRowCount(), rows);
        int title = -1;
        for (std::size_t c = 0; c < shown.form().grid_columns().size(); ++c)
            if (shown.form().grid_columns()[c].field == "Title") title = static_cast<int>(c);
        ASSERT_GE(title, 0);
        const std::string titles = Query(snapshot_path, std::string("SELECT Title FROM ") + k.table);
        for (int r = 0; r < rows; ++r)
            EXPECT_NE(titles.find(shown.form().GridCellText(r, title) + "\n"), std::string::npos) << "row " << r;
    }
    app::SetAppBaseDirForTesting(dir.path());
}

INSTANTIATE_TEST_SUITE_P(Languages, PassportWindows, testing::Values("en", "ru"));

}  // namespace
}  // namespace korv::test
