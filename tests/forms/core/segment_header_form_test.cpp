// The segment header form's editor without widgets: what it shows for each
// sheet kind and row count, the type choice of mixed sheets, the Save rule
// and what it gives back.

#include "forms/core/segment_header_form.h"

#include <gtest/gtest.h>

#include "settings/languages.h"
#include "forms/core/overhead_fixtures.h"
#include "model/current_sheet.h"
#include "support/test_support.h"

namespace korv::forms {
namespace {

// Chooses English once, before the first test runs, because the save test below compares a message
// word for word. The temporary directory is a member so that it lives as long as the environment,
// which GoogleTest keeps until the tests are over.
class HeaderEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app::SetInterfaceLanguage(dir_.path(), "English.ini"); }

private:
    test::TempDir dir_;
};
// GoogleTest takes ownership of the environment, so nothing here may delete it. The variable
// exists to run the registration during static initialisation, ahead of RUN_ALL_TESTS; its
// internal linkage lets another test source use the same name.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new HeaderEnvironment);

// A segment of type (0 overhead, 1 cable) with rows 2, 3, ... .
model::struct_varSegment_LC SegmentWith(int type, int rows) {
    model::struct_varSegment_LC s;
    s.idCurrent = 0;
    s.General.TypeSegment = type;
    s.General.Col = 2;
    s.General.name = "Segment A";
    s.General.length = 3.25;
    s.General.t = 65;
    s.General.Step = 1;
    for (int i = 0; i < rows; ++i) {
        model::struct_varLC r;
        r.Row = 2 + i;
        r.typeLC = type;
        s.Lines.push_back(r);
    }
    return s;
}

class SegmentHeaderTest : public testing::Test {
protected:
    // The close callback is set before Show, so no close request can be missed. A second call
    // replaces the editor and drops the old one, but closed and dialogs carry over between calls;
    // tests that compare them must allow for that.
    SegmentHeaderEditor& Open(const model::struct_varSegment_LC& segment, int kind) {
        editor = std::make_unique<SegmentHeaderEditor>(segment, kind, SegmentHeaderServices{dialogs, launcher});
        editor->close = [this](bool saved) { closed.push_back(saved); };
        editor->Show();
        return *editor;
    }
    const SegmentHeaderComponents& c() const { return editor->components(); }
    void Type(ui::Component& box, const std::string& text) {
        box.UserSetText(text);
        editor->OnInput(box);
    }
    void Choose(ui::Component& group, int index) {
        group.UserSetItemIndex(index, "");
        editor->OnInput(group);
    }
    bool SaveEnabled() {
        editor->UpdateSaveAction();
        return c().aSave->action->enabled();
    }

    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    std::unique_ptr<SegmentHeaderEditor> editor;
    std::vector<bool> closed;
};

TEST_F(SegmentHeaderTest, WhatShowsForEachSheetKindAndRowCount) {
    struct Shown {
        bool type_visible, type_enabled, temperature, connection;
        const char* second_item;
    };
    struct Case {
        const char* name;
        int kind;
        int type;
        int rows;
        Shown at_show;
        int choose;  // -1: nothing; else the type items chosen in turn, 0 then 1
        Shown after;
    };
    // In the mixed sheet the type can be chosen only while the segment has no rows. At opening,
    // the connection shows for a cable type with more than one row, and its second item counts
    // them, as in "3 x ABC"; the overhead cases and the mixed one without rows keep the letter Q.
    const Case cases[] = {
        {"cable sheet, 3 rows", model::kTabCable, 1, 3, {false, true, false, true, "3 x ABC"}, -1, {}},
        {"cable sheet, 1 row", model::kTabCable, 1, 1, {false, true, false, false, "1 x ABC"}, -1, {}},
        {"overhead sheet, 2 rows", model::kTabOverhead, 0, 2, {false, true, true, false, "Q x ABC"}, -1, {}},
        // Shown for any count above 1 at first; a click shows it up to 4.
        {"mixed cable, 5 rows", model::kTabOverheadCable, 1, 5, {true, false, false, true, "5 x ABC"}, 1,
         {true, false, false, false, "5 x ABC"}},
        {"mixed cable, 3 rows", model::kTabOverheadCable, 1, 3, {true, false, false, true, "3 x ABC"}, 1,
         {true, false, false, true, "3 x ABC"}},
        {"mixed, no rows", model::kTabOverheadCable, 0, 0, {true, true, true, false, "Q x ABC"}, 1,
         {true, true, false, false, "Q x ABC"}},
        {"mixed overhead, 2 rows", model::kTabOverheadCable, 0, 2, {true, false, true, false, "Q x ABC"}, -1, {}},
    };
    // c() is looked up on each call, so the lambda follows the editor that Open last made. The
    // ASSERT on the size leaves just the lambda, but it keeps the two index reads below within
    // bounds.
    auto check = [&](const Shown& s) {
        EXPECT_EQ(c().TypeSegment->visible, s.type_visible);
        EXPECT_EQ(c().TypeSegment->enabled, s.type_enabled);
        EXPECT_EQ(c().T->visible, s.temperature);
        EXPECT_EQ(c().lblT->visible, s.temperature);
        EXPECT_EQ(c().QxABC->visible, s.connection);
        ASSERT_EQ(c().QxABC->Items().size(), 2u);
        EXPECT_EQ(c().QxABC->Items()[0], "ABC");
        EXPECT_EQ(c().QxABC->Items()[1], s.second_item);
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Open(SegmentWith(k.type, k.rows), k.kind);
        check(k.at_show);
        if (k.choose < 0) continue;
        // "Lines" brings the temperature back and hides the connection.
        Choose(*c().TypeSegment, 0);
        EXPECT_TRUE(c().T->visible);
        EXPECT_FALSE(c().QxABC->visible);
        // Cable was already the type at opening in two of these cases, so the detour over item 0
        // makes this choice a real change. The helper also reaches the group where it is disabled.
        Choose(*c().TypeSegment, k.choose);
        check(k.after);
    }
}

TEST_F(SegmentHeaderTest, TheSegmentIsShownAndGivenBackWithItsRows) {
    Open(SegmentWith(1, 3), model::kTabCable);
    EXPECT_EQ(c().SegmentName->Text(), "Segment A");
    EXPECT_EQ(c().LLength->Text(), "3.25");
    EXPECT_EQ(c().mm->ItemIndex(), 0);
    EXPECT_EQ(c().T->Text(), "65");
    EXPECT_EQ(c().TypeSegment->ItemIndex(), 1);
    EXPECT_EQ(c().QxABC->ItemIndex(), 0);
    EXPECT_FALSE(SaveEnabled());
    Type(*c().SegmentName, "Segment B");
    Type(*c().LLength, "4,5");
    Choose(*c().QxABC, 1);
    c().aSave->action->Execute();
    ASSERT_EQ(closed, std::vector<bool>{true});
    const model::struct_varSegment_LC& s = editor->result();
    EXPECT_EQ(s.idCurrent, 1);
    EXPECT_EQ(s.General.name, "Segment B");
    EXPECT_EQ(s.General.length, 4.5);
    EXPECT_EQ(s.General.t, 65);
    EXPECT_EQ(s.General.QxABC, 1);
    EXPECT_EQ(s.General.TypeSegment, 1);
    EXPECT_EQ(s.General.Col, 2);
    EXPECT_EQ(s.Lines, SegmentWith(1, 3).Lines);
}

TEST_F(SegmentHeaderTest, AColumnWithoutASegmentGetsOneOnSave) {
    model::struct_Task task = test::TaskWithRow(model::kTabOverhead, 2, std::nullopt);
    const auto saved = RunSegmentHeaderForm(task, 6, {dialogs, launcher}, [&](SegmentHeaderEditor& e) {
        // A blank segment: no length yet, 20 °C.
        EXPECT_EQ(e.components().LLength->Text(), "0");
        EXPECT_EQ(e.components().T->Text(), "20");
        EXPECT_EQ(e.components().Step->Text(), "1");
        // This editor comes from RunSegmentHeaderForm and is not the fixture's, so Type cannot be
        // used and its two steps are written out.
        e.components().SegmentName->UserSetText("New");
        e.OnInput(*e.components().SegmentName);
        e.UpdateSaveAction();
        EXPECT_FALSE(e.components().aSave->action->enabled()) << "length 0";
        e.components().LLength->UserSetText("12");
        e.OnInput(*e.components().LLength);
        e.components().aSave->action->Execute();
    });
    ASSERT_TRUE(saved);
    EXPECT_EQ(model::GetCurrentLCSegment(task, 6).idCurrent, -1) << "the form stored nothing itself";
    // Storing is the caller's part: until this call column 6 still reads as idCurrent -1, the mark
    // of a column without a segment.
    model::PutCurrentLCSegment(task, 6, *saved);
    const model::struct_varSegment_LC s = model::GetCurrentLCSegment(task, 6);
    EXPECT_EQ(s.General.name, "New");
    EXPECT_EQ(s.General.length, 12);
    EXPECT_EQ(s.General.Col, 6);
    EXPECT_TRUE(s.Lines.empty());
}

TEST_F(SegmentHeaderTest, SaveRuleAndCloseQuestion) {
    struct Case {
        const char* box;
        const char* text;
        bool enabled;
    };
    // The length must be a number above 0, with 0.001 still accepted, and the step must be a whole
    // number above 0: 2.5 fails. The last entry shows that a change of name alone is enough for
    // Save.
    const Case cases[] = {{"LLength", "0", false},     {"LLength", "-1", false}, {"LLength", "x", false},
                          {"Step", "0", false},         {"Step", "2.5", false},   {"LLength", "0.001", true},
                          {"SegmentName", "Other", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.box) + " " + k.text);
        Open(SegmentWith(0, 2), model::kTabOverhead);
        Type(*editor->model().Find(k.box), k.text);
        EXPECT_EQ(SaveEnabled(), k.enabled);
        if (k.enabled) continue;
        dialogs.Clear();
        dialogs.AnswerQuestion(ui::MessageResult::Yes);
        // Yes asks for a save that the rule refuses, so the window must stay open. Messages()
        // holds the refusal alone and not the question.
        EXPECT_FALSE(editor->CloseQuery());
        EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Check required fields and valid values."});
    }
    // Unchanged: no question; No and Cancel.
    Open(SegmentWith(0, 2), model::kTabOverhead);
    dialogs.Clear();
    EXPECT_TRUE(editor->CloseQuery());
    EXPECT_TRUE(dialogs.calls().empty());
    Type(*c().SegmentName, "X");
    dialogs.AnswerQuestion(ui::MessageResult::Cancel);
    EXPECT_FALSE(editor->CloseQuery());
    // The name is still changed after Cancel, so the second close asks again and needs an answer
    // of its own.
    dialogs.AnswerQuestion(ui::MessageResult::No);
    EXPECT_TRUE(editor->CloseQuery());
    EXPECT_FALSE(editor->saved());
    c().aCancel->action->Execute();
    // Nothing in the loop above may have called close, since closed was not cleared in between;
    // the one entry comes from aCancel.
    EXPECT_EQ(closed, std::vector<bool>{false});
}

TEST_F(SegmentHeaderTest, ASegmentWithoutAStepOfItsOwnOpensUnchanged) {
    model::struct_varSegment_LC s = SegmentWith(0, 1);
    s.General.Step = 0;
    Open(s, model::kTabOverhead);
    EXPECT_EQ(c().Step->Text(), "1");
    // A stored step of 0 is shown as 1. That substitution must not count as a user's change, or
    // closing an untouched segment would raise the save question.
    EXPECT_FALSE(editor->IsChanged());
    Type(*c().LLength, "5");
    EXPECT_TRUE(SaveEnabled());
}

}  // namespace
}  // namespace korv::forms
