#pragma once
// The passport forms (cables, transformers, reactors) on a temporary
// catalog with a few nameplates, and the steps a user takes on their panel.

#include <clocale>
#include <string>

#include "catalog/ui/form_fixture.h"
#include "catalog/ui/passport_form.h"

namespace korv::test {

using catalog_ui::TCatalogForm;

class PassportFormTest : public CatalogFormTest {
protected:
    // Three cables, sorted by title: AAB 3x95 (row 0, three-core without
    // screen, 6 kV), APvP 1x240/35 (row 1, single-core screened aluminium,
    // 10 kV), N2XSY 1x150 (row 2, single-core screened copper, 20 kV, a
    // voltage that is no voltage class). Lengths in mm, areas in mm², Ω/km.
    void AddCables() {
        Sql("INSERT INTO Cable(Tag,\"Group\",Title,U,Core_Count,Conductor_Material,Conductor_Segment,Conductor_F,"
            "Conductor_Radius,Conductor_Rpu,Insulator_Material,Insulator_Thickness,Shield_Material,Shield_F,"
            "Shield_RadiusIn,Shield_RadiusOut,Shield_Thickness,Shield_Rpu,Cable_Full_Diametr,D,Cud,Pipe_Yes) VALUES"
            "(1,'10 kV','APvP 1x240/35',10,0,1,0,240,9.2,0.125,0,4.5,0,35,14.7,15.2,0.5,0.524,19.2,0,0,0),"
            "(2,'6 kV','AAB 3x95',6,3,1,1,95,5.5,0.32,3,2.0,NULL,NULL,NULL,NULL,NULL,NULL,22,16,0,0),"
            "(3,'20 kV','N2XSY 1x150',20,0,0,0,150,7.3,0.124,0,5.5,0,25,13.4,13.9,0.5,0.727,17.5,0,0,0)");
    }

    // The user's steps on a panel.
    static void Type(catalog_ui::TPassportForm& f, ui::Component& edit, const std::string& text) {
        f.SetFocusedEditor(edit.name());
        edit.UserSetText(text);
        f.OnInput(edit);
    }
    // Types into a bound edit and leaves it.
    static void Enter(catalog_ui::TPassportForm& f, const std::string& edit, const std::string& text) {
        Type(f, f.Form().Get(edit), text);
        f.RecordEditorExit(edit);
    }
    static void Pick(catalog_ui::TPassportForm& f, const std::string& list, int index) {
        ui::Component& c = f.Form().Get(list);
        c.UserSetItemIndex(index, index >= 0 ? c.Items().at(static_cast<std::size_t>(index)) : std::string());
        f.OnInput(c);
    }
    static void TypeVoltage(catalog_ui::TPassportForm& f, const std::string& text) {
        ui::Component& c = *f.VoltageList();
        c.UserSetText(text);
        f.OnInput(c);
    }
    static void Click(catalog_ui::TPassportForm& f, const std::string& button) { f.OnClicked(f.Form().Get(button)); }
    static std::string Reason(const TCatalogForm& f) { return f.Form().Get("lblSaveReason").HintText(); }
    static int ItemIndex(const TCatalogForm& f, const std::string& list) { return f.Form().Get(list).ItemIndex(); }
    static std::string Text(const TCatalogForm& f, const std::string& c) { return f.Form().Get(c).Text(); }
    static bool Visible(const TCatalogForm& f, const std::string& c) { return f.Form().Get(c).visible; }
    // A field of the current row (its open edit while editing).
    static std::string Field(TCatalogForm& f, const std::string& field) {
        return f.Query()->Current().AsString(field);
    }

    // build/tests/artefacts/catalog/<name>.png
    static std::string SavePreview(catalog_ui::TPassportForm& f, const std::string& name, int width, int height) {
        const std::string dir = ArtefactDir() + "catalog/";
        MakeDirs(dir);
        const std::string path = dir + name + ".png";
        f.RenderPreview(width, height).SavePng(path);
        return path;
    }
};

// Sets the process locale for numbers and puts it back.
class ScopedNumericLocale {
public:
    explicit ScopedNumericLocale(const char* name) : old_(std::setlocale(LC_NUMERIC, nullptr)) {
        ok_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~ScopedNumericLocale() { std::setlocale(LC_NUMERIC, old_.c_str()); }
    bool ok() const { return ok_; }

private:
    std::string old_;
    bool ok_ = false;
};

}  // namespace korv::test
