#include "app/ui/change_tracking.h"

#include <gtest/gtest.h>

namespace korv::ui {
namespace {

using K = ComponentKind;

struct TrackedForm {
    FormModel f{"FTrack"};
    TrackedForm() {
        f.Build({
            {"pnlData", K::Panel},
            {"Hz", K::NumberBox, "pnlData"},
            {"Step", K::NumberBox, "pnlData"},
            {"Method", K::RadioGroup, "pnlData", "", "", "", "A\nB"},
            {"Language", K::ComboBox, "pnlData", "English", "", "", "Русский\nEnglish"},
            {"wGraph", K::CheckBox, "pnlData"},
            {"Path_DB", K::ButtonEdit, "pnlData", "/data/"},
            {"PATH_tasks", K::Edit, "pnlData", "a;b:c"},
            {"API_URL", K::Edit, "pnlData", "Привет"},
            {"lblHz", K::Label, "pnlData", "Hz"},
            {"Pathless", K::Edit, "pnlData", "x"},
        });
        f.Get("Hz").number()->SetValue(50);
        f.Get("Step").number()->SetValue(10);
        f.Get("wGraph").SetCheckState(1);
        f.Get("PATH_tasks").SetReadOnly(true);
    }
};

TEST(ChangeTracking, ExactStateStringWithLengthPrefixes) {
    TrackedForm t;
    bool valid = false;
    std::string s = CollectInputValues(t.f, "Language;Hz;Step;Method;Path_*;API_URL;wGraph;lblHz;Missing", valid);
    EXPECT_TRUE(valid);
    // Component order, not pattern order; bytes, not characters; labels are
    // not tracked even when named.
    EXPECT_EQ(s,
              "Hz:2:50;Step:2:10;Method:2:-1;Language:9:1|English;wGraph:1:1;Path_DB:6:/data/;"
              "PATH_tasks:5:a;b:c;API_URL:12:Привет;");
}

TEST(ChangeTracking, NumberBoxValues) {
    struct Case {
        const char* name;
        const char* text;
        bool hide, disable;
        const char* value;
        bool valid;
    };
    const Case cases[] = {
        {"comma decimal", "12,5", false, false, "Hz:4:12.5;", true},
        {"blank is zero", "  ", false, false, "Hz:1:0;", true},
        {"letters shown", " abc ", false, false, "Hz:4:!abc;", false},
        {"letters hidden", "abc", true, false, "Hz:4:!abc;", true},
        {"letters disabled", "abc", false, true, "Hz:4:!abc;", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrackedForm t;
        t.f.Get("Hz").UserSetText(c.text);
        if (c.hide) t.f.Get("pnlData").SetVisible(false);  // hidden through its parent
        if (c.disable) t.f.Get("Hz").SetEnabled(false);
        bool valid = true;
        EXPECT_EQ(CollectInputValues(t.f, "hz", valid), c.value);
        EXPECT_EQ(valid, c.valid);
    }
}

TEST(ChangeTracking, SeparatorsInsideValuesCannotFakeEquality) {
    // Without the length prefix these two would give the same text.
    TrackedForm a, b;
    a.f.Get("API_URL").SetText("x;Pathless:1:y");
    a.f.Get("Pathless").SetText("");
    b.f.Get("API_URL").SetText("x");
    b.f.Get("Pathless").SetText("y");
    bool valid;
    EXPECT_NE(CollectInputValues(a.f, "API_URL;Pathless", valid), CollectInputValues(b.f, "API_URL;Pathless", valid));
}

TEST(ChangeTracking, TrackerComparesWithTheBaseline) {
    TrackedForm t;
    ChangeTracker tracker;
    bool valid;
    EXPECT_FALSE(tracker.Changed(CollectInputValues(t.f, "Hz", valid)));
    tracker.SetBaseline(CollectInputValues(t.f, "Hz", valid));
    t.f.Get("Hz").number()->SetValue(50);  // same value by the program
    EXPECT_FALSE(tracker.Changed(CollectInputValues(t.f, "Hz", valid)));
    t.f.Get("Hz").UserSetText("60");
    EXPECT_TRUE(tracker.Changed(CollectInputValues(t.f, "Hz", valid)));
    t.f.Get("Hz").UserSetText("50,0");
    EXPECT_FALSE(tracker.Changed(CollectInputValues(t.f, "Hz", valid))) << "the same number typed differently";
}

// The pause a form takes while it is filled, saved or dropped: nothing is
// changed until the next baseline, which starts tracking again.
TEST(ChangeTracking, APausedTrackerSeesNoChangeUntilTheNextBaseline) {
    TrackedForm t;
    ChangeTracker tracker;
    bool valid;
    EXPECT_FALSE(tracker.tracking());
    tracker.SetBaseline(CollectInputValues(t.f, "Hz", valid));
    EXPECT_TRUE(tracker.tracking());
    t.f.Get("Hz").UserSetText("60");
    EXPECT_TRUE(tracker.Changed(CollectInputValues(t.f, "Hz", valid)));
    tracker.Pause();
    EXPECT_FALSE(tracker.tracking());
    EXPECT_FALSE(tracker.Changed(CollectInputValues(t.f, "Hz", valid)));
    tracker.SetBaseline(CollectInputValues(t.f, "Hz", valid));
    EXPECT_FALSE(tracker.Changed(CollectInputValues(t.f, "Hz", valid)));
    t.f.Get("Hz").UserSetText("50");
    EXPECT_TRUE(tracker.Changed(CollectInputValues(t.f, "Hz", valid)));
}

}  // namespace
}  // namespace korv::ui
