#include "app/ui/component.h"

#include <gtest/gtest.h>

#include "app/settings_fields.h"
#include "app/ui/record_fields.h"
#include "base/errors.h"
#include "support/test_support.h"

namespace korv::ui {
namespace {

using K = ComponentKind;

TEST(ComponentHandles, TheTableFillsThemAndChecksTheirKind) {
    FormModel f("FHandles");
    Handle<K::NumberBox> cu;
    Handle<K::Label> label;
    f.Build({{.name = "Cu", .kind = K::NumberBox, .bind = &cu},
             {.name = "lblCu", .kind = K::Label, .text = "Copper", .at = {2, 1, 1, 3}, .bind = &label}});
    ASSERT_TRUE(cu);
    EXPECT_EQ(cu.get(), f.Find("Cu"));
    EXPECT_EQ(label->Caption(), "Copper");
    EXPECT_EQ(label->cell.row, 2);
    EXPECT_EQ(label->cell.column, 1);
    EXPECT_EQ(label->cell.column_span, 3);

    Handle<K::Edit> wrong;
    FormModel g("FWrong");
    EXPECT_EQ(test::ErrorOf<base::EArgumentException>(
                  [&] { g.Build({{.name = "Cu", .kind = K::NumberBox, .bind = &wrong}}); }),
              "The handle of Cu is for another kind of component");
    EXPECT_FALSE(wrong);
}

TEST(ComponentProperties, ChangesMadeByTheProgramAreTold) {
    FormModel f("FProps");
    Handle<K::Edit> key;
    Handle<K::ProgressBar> bar;
    Handle<K::Image> logo;
    f.Build({{.name = "API_KEY", .kind = K::Edit, .flags = cfMasked, .bind = &key},
             {.name = "bar", .kind = K::ProgressBar, .bind = &bar},
             {.name = "imgLogo", .kind = K::Image, .text = "KORV120_ABOUT_LOGO", .bind = &logo}});
    EXPECT_TRUE(key->masked);
    EXPECT_EQ(logo->picture, "KORV120_ABOUT_LOGO");
    std::vector<ComponentProperty> told;
    for (Component* c : {key.get(), bar.get(), logo.get()})
        c->on_changed = [&](Component&, ComponentProperty p) { told.push_back(p); };
    key->SetMasked(false);
    key->SetMasked(false);  // no change, nothing told
    bar->SetPosition(40);
    logo->SetPicture("KORV120_SPLASH_EN");
    key->SetFontColor(0x000080);
    EXPECT_EQ(told, (std::vector<ComponentProperty>{ComponentProperty::Masked, ComponentProperty::Position,
                                                    ComponentProperty::Picture, ComponentProperty::Style}));
    EXPECT_EQ(key->style.color, 0x000080);
}

// The settings record through its field visitor: fields reach the
// components of the same names and come back, the skipped ones and those
// without a component stay as they were.
TEST(RecordFields, ShownAndReadBackThroughTheFieldVisitor) {
    FormModel f("FFields");
    f.Build({{"Cu", K::NumberBox},
             {"Step", K::NumberBox},
             {"Method", K::RadioGroup, "", "", "", "", "Sequence\nPhase"},
             {"wGraph", K::CheckBox},
             {"API_URL", K::Edit},
             {"Path_Tasks", K::ButtonEdit},
             {"Path_DB", K::ButtonEdit}});
    app::struct_varConfig cfg;
    cfg.Cu = 17.5;
    cfg.Step = 12;
    cfg.Method = 1;
    cfg.wGraph = true;
    cfg.API_URL = "https://api.example";
    cfg.Path_Tasks = "/work/Tasks/";
    cfg.Path_DB = "/work/Data/";
    ShowRecordFields(f, cfg, {"Path_DB"});
    EXPECT_EQ(f.Get("Cu").Text(), "17.5");
    EXPECT_EQ(f.Get("Step").Text(), "12");
    EXPECT_EQ(f.Get("Method").ItemIndex(), 1);
    EXPECT_EQ(f.Get("wGraph").CheckState(), 1);
    EXPECT_EQ(f.Get("API_URL").Text(), "https://api.example");
    EXPECT_EQ(f.Get("Path_Tasks").Text(), "/work/Tasks/");
    EXPECT_EQ(f.Get("Path_DB").Text(), "") << "skipped";
    EXPECT_FALSE(f.Get("Cu").number()->Modified()) << "shown by the program, not typed";

    f.Get("Cu").UserSetText("18,25");
    f.Get("Step").UserSetText("7");
    f.Get("Method").UserSetItemIndex(0, "");
    f.Get("wGraph").UserSetCheckState(0);
    f.Get("Path_DB").UserSetText("typed");
    app::struct_varConfig back = cfg;
    back.Al = 99;
    ReadRecordFields(f, back, {"Path_DB"});
    EXPECT_EQ(back.Cu, 18.25);
    EXPECT_EQ(back.Step, 7);
    EXPECT_EQ(back.Method, 0);
    EXPECT_FALSE(back.wGraph);
    EXPECT_EQ(back.Path_DB, "/work/Data/");
    EXPECT_EQ(back.Al, 99) << "no component: untouched";
}

TEST(RecordFields, AFieldInAComponentThatCannotHoldItIsAFaultOfTheTable) {
    FormModel f("FBadFields");
    f.Build({{"Cu", K::Edit}, {"wGraph", K::NumberBox}});
    app::struct_varConfig cfg;
    EXPECT_EQ(test::ErrorOf<base::EArgumentException>([&] { ShowRecordFields(f, cfg); }),
              "The field Cu does not fit its component");
}

}  // namespace
}  // namespace korv::ui
