// The closing every data-entry form shares: the save question of a changed
// form and its three answers, and the help document of the interface
// language.

#include "forms/core/form_closing.h"

#include <gtest/gtest.h>

#include <optional>

#include "settings/languages.h"
#include "settings/paths.h"
#include "support/test_support.h"

namespace korv::forms {
namespace {

// Each case gets its own dialogs and flags, and the two callbacks only record that they ran, so
// the table checks the decision apart from any real saving.
TEST(MayCloseForm, TheAnswersDecide) {
    struct Case {
        const char* name;
        bool changed;
        std::optional<ui::MessageResult> answer;  // none: nothing is asked
        bool save_succeeds;
        // saved and discarded mean that the callback ran, not that it succeeded: a refused save
        // expects saved true but may_close false.
        bool may_close, saved, discarded;
    } cases[] = {
        {"unchanged", false, std::nullopt, true, true, false, false},
        {"Yes saves", true, ui::MessageResult::Yes, true, true, true, false},
        {"Yes with a refused save", true, ui::MessageResult::Yes, false, false, true, false},
        {"No discards", true, ui::MessageResult::No, true, true, false, true},
        {"Cancel stays", true, ui::MessageResult::Cancel, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ScriptedDialogs dialogs;
        // The unchanged case scripts no answer, and the call count below proves that no question
        // came up.
        if (c.answer) dialogs.AnswerQuestion(*c.answer);
        bool saved = false, discarded = false;
        const bool may = MayCloseForm(
            c.changed, dialogs,
            [&] {
                saved = true;
                return c.save_succeeds;
            },
            [&] { discarded = true; }, "Cable section modeling");
        EXPECT_EQ(may, c.may_close);
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(discarded, c.discarded);
        // Fatal, because calls()[0] below must not be read from an empty list; a failure also
        // skips the remaining cases.
        ASSERT_EQ(dialogs.calls().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(dialogs.calls()[0].kind, ui::ScriptedDialogs::Call::Question);
            EXPECT_EQ(dialogs.calls()[0].text, app::Local().sSaveQuestion);
            EXPECT_EQ(dialogs.calls()[0].buttons, ui::MessageButtons::YesNoCancel);
            EXPECT_EQ(dialogs.calls()[0].caption, "Cable section modeling");
        }
    }
}

TEST(OpenFormHelp, TheDocumentOfTheLanguageFromTheProgramsFolder) {
    test::TempDir program, other;
    const std::string previous = app::GetAppBaseDir();
    app::SetAppBaseDirForTesting(program.path());
    // Built from the current language code, so the test does not depend on which language is
    // active.
    const std::string doc = "HelpV6/" + app::GetLangCode() + "/FDataKL_New.pdf";
    ui::RecordingLauncher launcher;
    OpenFormHelp(launcher, "FDataKL_New");
    EXPECT_TRUE(launcher.runs.empty()) << "no document: nothing opens";
    // Both folders get the document, so the launched path shows which folder was chosen.
    for (const test::TempDir* d : {&program, &other}) {
        test::MakeDirs(*d / ("HelpV6/" + app::GetLangCode()));
        test::WriteFile(*d / doc, "%PDF-1.4");
    }
    OpenFormHelp(launcher, "FDataKL_New");
    OpenFormHelp(launcher, "FDataKL_New", other.path());
    // Put back before the fatal check below, which would leave the test early and keep later tests
    // on this temporary folder.
    app::SetAppBaseDirForTesting(previous);
    // Three requests but two launches, since the first found no document.
    ASSERT_EQ(launcher.runs.size(), 2u);
    EXPECT_EQ(launcher.runs[0], (std::vector<std::string>{"xdg-open", program / doc}));
    EXPECT_EQ(launcher.runs[1], (std::vector<std::string>{"xdg-open", other / doc}));
}

}  // namespace
}  // namespace korv::forms
