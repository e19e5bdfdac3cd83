/*
 * Runs the steps of the program's start against a temporary directory: reading the settings,
 * taking over an old catalog, setting the language and pointing the connection at the catalog
 * file. Hooks replace the takeover and the language call, so that tests can count them or make
 * them throw. A failure while preparing the settings yields one message and clears
 * ConfigSaveAllowed, while a language failure makes PrepareLanguage return false.
 */
#include "app/ui/startup_sequence.h"

#include <gtest/gtest.h>

#include "app/paths.h"
#include "app/settings.h"
#include "app/ui/data_modules.h"
#include "base/errors.h"
#include "support/test_support.h"

namespace korv::ui {
namespace {

// ConfigSaveAllowed is state shared beyond the test, and some tests leave it false; it is set to
// true both before and after each one.
class StartupSequenceTest : public testing::Test {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir.path());
        ConfigSaveAllowed() = true;
        hooks.migrate_legacy_catalog = [this](app::struct_varConfig& c) {
            ++takeovers;
            // Leaves a visible mark: Step 33 in Config shows that the takeover worked on the
            // global record and that its change was kept.
            c.Step = 33;
        };
    }
    void TearDown() override { ConfigSaveAllowed() = true; }
    test::TempDir dir;
    ScriptedDialogs dialogs;
    StartupSequenceHooks hooks;
    int takeovers = 0;
};

TEST_F(StartupSequenceTest, NoSettingsFileUsesDefaultsAndTakesOverSilently) {
    PrepareConfig(dialogs, hooks);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(takeovers, 1);
    EXPECT_EQ(app::Config().Step, 33);
    EXPECT_EQ(app::Config().F, 50);
    EXPECT_TRUE(ConfigSaveAllowed());
}

TEST_F(StartupSequenceTest, RejectedSettingsFileKeepsTheDefaults) {
    app::struct_varConfig c;
    app::SetDefaultConfig(c);
    std::string text = app::ConfigJsonText(c);
    auto p = text.find("\"F\": 50");
    ASSERT_NE(p, std::string::npos);
    // Replaces exactly the 7 characters of "F": 50, quotes and space included, so the text stays
    // valid JSON and only the frequency is refused.
    text.replace(p, 7, "\"F\": 55");
    test::WriteFile(dir.path() + app::kConfigFileName, text);
    app::Config().F = 60;  // whatever was there before is replaced by defaults
    PrepareConfig(dialogs, hooks);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0],
              "Configuration: Invalid frequency: F (korv120lxv6config.json)\nDefault settings will be used.");
    EXPECT_EQ(app::Config().F, 50);
    EXPECT_FALSE(ConfigSaveAllowed());
    EXPECT_EQ(takeovers, 0) << "no takeover after a rejected file";
    // The refused file must stay byte for byte as it was, so the user's settings are not
    // overwritten by defaults.
    EXPECT_EQ(test::ReadFile(dir.path() + app::kConfigFileName), text);
}

TEST_F(StartupSequenceTest, FileNamedInAnotherCaseIsReadButTheTakeoverStillRuns) {
    app::struct_varConfig c;
    app::SetDefaultConfig(c);
    c.Step = 7;
    test::WriteFile(dir.path() + "KORV120LXV6CONFIG.JSON", app::ConfigJsonText(c));
    // Replaces the default hook, which would set Step to 33 and hide the 7 read from the file.
    hooks.migrate_legacy_catalog = [this](app::struct_varConfig&) { ++takeovers; };
    PrepareConfig(dialogs, hooks);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(app::Config().Step, 7) << "read without regard to case";
    EXPECT_EQ(takeovers, 1) << "the takeover looks for the exact name";
}

TEST_F(StartupSequenceTest, FailingTakeoverIsReportedAndStopsWrites) {
    hooks.migrate_legacy_catalog = [](app::struct_varConfig& c) {
        // Changed before the throw, to show that the failure doesn't roll the record back.
        c.Step = 12;
        throw base::EDatabaseError("SQLite integrity check failed");
    };
    PrepareConfig(dialogs, hooks);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0], "Configuration: SQLite integrity check failed\nDefault settings will be used.");
    EXPECT_EQ(app::Config().Step, 12) << "what the takeover set before failing stays";
    EXPECT_FALSE(ConfigSaveAllowed());
}

TEST_F(StartupSequenceTest, LanguageFailureIsShownAndEndsTheStart) {
    hooks.set_interface_language = [](const std::string&, const std::string&) {
        throw base::EFOpenError("Resource KORV_LANG_EN not found");
    };
    EXPECT_FALSE(PrepareLanguage(dialogs, hooks));
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"Resource KORV_LANG_EN not found"}));
    std::string seen;
    // The second run succeeds and records its arguments: the base directory and the language file
    // named in Config.
    hooks.set_interface_language = [&](const std::string& base, const std::string& file) { seen = base + "|" + file; };
    app::Config().LanguageFile = "English.ini";
    EXPECT_TRUE(PrepareLanguage(dialogs, hooks));
    EXPECT_EQ(seen, dir.path() + "|English.ini");
}

TEST_F(StartupSequenceTest, CatalogPathOfTheConnection) {
    app::SetDefaultConfig(app::Config());
    app::Config().Path_DB = dir.path() + "Data/";
    app::Config().SPR = "mesdun_db_rus.db";
    TDM2 dm;
    // Constructing the module registers it as the global one.
    EXPECT_EQ(DM2(), &dm);
    ApplyCatalogDatabasePath(dm);
    EXPECT_EQ(dm.ZCSprav.Database, dir.path() + "Data/mesdun_db_rus.db") << "no file: the joined text";
    test::MakeDirs(dir.path() + "Data");
    // Differs from the configured name only in case. An empty file is enough, as only the path is
    // looked up here.
    test::WriteFile(dir.path() + "Data/MESDUN_DB_RUS.DB", "");
    ApplyCatalogDatabasePath(dm);
    EXPECT_EQ(dm.ZCSprav.Database, dir.path() + "Data/MESDUN_DB_RUS.DB") << "the spelling on disk";
    // With a transaction active the connection is in use, so the new SPR must not change its path.
    dm.CatalogTransaction.Active = true;
    app::Config().SPR = "other.db";
    ApplyCatalogDatabasePath(dm);
    EXPECT_EQ(dm.ZCSprav.Database, dir.path() + "Data/MESDUN_DB_RUS.DB") << "a connection in use keeps its file";
}

// The inner scope ends the module's life before the check, so no pointer to a destroyed module may
// remain.
TEST(DataModules, DestroyingTheModuleClearsTheGlobal) {
    { TDM2 dm; }
    EXPECT_EQ(DM2(), nullptr);
}

}  // namespace
}  // namespace korv::ui
