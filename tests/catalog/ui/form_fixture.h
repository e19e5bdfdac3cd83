#pragma once
// A catalog form on a temporary V6 catalog with scripted dialogs, a
// recording launcher and a fixed clock, and the handful of steps a user
// takes in every test.

#include <string>

#include "app/settings.h"
#include "app/ui/dialogs.h"
#include "catalog/ui/catalog_form.h"
#include "catalog/v6_fixture.h"

namespace korv::test {

class CatalogFormTest : public V6CatalogTest {
protected:
    void SetUp() override {
        V6CatalogTest::SetUp();
        app::SetFrequency(app::Config(), 50);
    }
    void TearDown() override { app::SetFrequency(app::Config(), 50); }

    catalog_ui::TCatalogFormServices Services() {
        return {dialogs_, launcher_, clock_,
                [](const std::string& p) { return catalog::CreateCatalogDatabase(p, false); }};
    }

    // The visible texts of one grid column, top to bottom, ";" after each.
    static std::string Column(const catalog_ui::TCatalogForm& f, int column) {
        std::string out;
        for (int r = 0; r < f.GridRowCount(); ++r) out += f.GridCellText(r, column) + ";";
        return out;
    }
    static int RowOf(const catalog_ui::TCatalogForm& f, const std::string& title) {
        for (int r = 0; r < f.GridRowCount(); ++r)
            if (f.GridCellText(r, 0) == title) return r;
        return -1;
    }
    // Ticks or clears the edit box as the user would.
    static void TickEdit(catalog_ui::TCatalogForm& f, bool on) {
        f.Form().Get("AdvOfficeCheckBox1").UserSetCheckState(on ? 1 : 0);
        f.AdvOfficeCheckBox1Click();
    }
    static void ChooseItem(catalog_ui::TCatalogForm& f, const std::string& list, const std::string& text) {
        ui::Component& c = f.Form().Get(list);
        for (std::size_t i = 0; i < c.Items().size(); ++i)
            if (c.Items()[i] == text) c.UserSetItemIndex(static_cast<int>(i), text);
        f.AdvComboBox2Change();
    }
    static void Search(catalog_ui::TCatalogForm& f, const std::string& text) {
        f.Form().Get("AdvEdit1").UserSetText(text);
        f.SearchChanged();
    }
    std::vector<std::string> Questions() const {
        std::vector<std::string> out;
        for (const auto& c : dialogs_.calls())
            if (c.kind == ui::ScriptedDialogs::Call::Question) out.push_back(c.text);
        return out;
    }

    ui::ScriptedDialogs dialogs_;
    ui::RecordingLauncher launcher_;
    ui::ManualClock clock_;  // now: 2024-01-02 03:04:05
};

}  // namespace korv::test
