/*
 * Runs the program's start-up sequence on a temporary base folder and checks its outcome through
 * the log, the settings file, the global state and the recorded dialogs. The fixture resets the
 * process-wide flags and replaces the task conversion with a counter, while the catalog code is
 * real. Most tests go through Run, which uses the real clock; one builds the window itself with a
 * manual clock to control when it may close. A last test examines the pixels of the splash
 * pictures.
 */
#include "app/gtk/startup_window.h"

#include <gtest/gtest.h>

#include <chrono>

#include "app/gtk/program.h"
#include "app/languages.h"
#include "app/paths.h"
#include "app/settings.h"
#include "app/ui/program_startup.h"
#include "base/errors.h"
#include "base/files.h"
#include "catalog/catalog_db.h"
#include "catalog/fixtures.h"
#include "gui_support.h"
#include "model/units.h"

namespace korv::gtk {
namespace {

int g_migrations = 0;
std::string g_migrated_folder;
// Takes the place of the task conversion: it converts nothing and records the call. SetUp resets
// only the counter, so g_migrated_folder means something only when the counter shows a call in the
// same test.
ui::TaskMigrationResult CountingMigration(const std::string& folder, const std::string&,
                                          const ui::TaskMigrationProgress&) {
    ++g_migrations;
    g_migrated_folder = folder;
    return {};
}

// A temporary base folder with the program's folders; the whole start-up
// sequence runs against it with the program's own catalog code.
class StartupSequenceGui : public testing::Test {
protected:
    // These flags and lists belong to the process, not to a window, so values left by an earlier
    // test would change the result. Emptying the voltage classes lets a test tell that this start
    // filled them.
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir.path());
        test::MakeDirs(dir.path() + "Data");
        test::MakeDirs(dir.path() + "Tasks");
        ui::ConfigSaveAllowed() = true;
        catalog::CatalogNotPrepared = false;
        model::VoltageClasses().Items.clear();
        g_migrations = 0;
        ui::SetTaskMigration(&CountingMigration);
    }
    // Removes the counting conversion and the replaced table loader, so that a loader made to fail
    // does not break the language of later tests.
    void TearDown() override {
        ui::SetTaskMigration(nullptr);
        app::SetBuiltinTableLoaderForTesting({});
        catalog::CatalogNotPrepared = false;
        ui::ConfigSaveAllowed() = true;
    }
    void WriteSettings() {
        app::struct_varConfig c;
        // Fills a local structure, so the global configuration is untouched and the start-up has
        // to obtain its values from the file. English is chosen because the tests compare log
        // lines word for word.
        app::SetDefaultConfig(c);
        c.LanguageFile = "English.ini";
        test::WriteFile(ConfigPath(), app::ConfigJsonText(c));
    }
    std::string ConfigPath() const { return dir.path() + app::kConfigFileName; }
    std::string CatalogPath() const { return dir.path() + "Data/MESDUN_DB_RUS.DB"; }

    // Runs the sequence; keeps a screenshot of the start-up window.
    ui::StartupSequenceHooks hooks = ui::ProgramStartupHooks();
    StartupOutcome Run(const std::string& shot) {
        ui::SystemClock clock;
        ui::ProgramStartupServices services;
        StartupEnvironment env{dialogs, services, clock, hooks, {}, {}};
        env.on_startup_window = [&] {
            startup_window_shown = true;
            // The picture is taken 600 ms after the window is announced, well inside the two
            // seconds it stays open.
            Glib::signal_timeout().connect_once([shot] { test::SaveScreenShot(shot); }, 600);
        };
        // A steady clock is used because a change of the system time during the run must not
        // affect the measured duration.
        auto t0 = std::chrono::steady_clock::now();
        auto out = RunStartupSequence(env);
        elapsed_ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
        return out;
    }

    test::TempDir dir;
    ui::ScriptedDialogs dialogs;
    bool startup_window_shown = false;
    long long elapsed_ms = 0;
};

TEST_F(StartupSequenceGui, PreviousGenerationCatalogIsConvertedAndTheSettingsRewritten) {
    WriteSettings();
    test::MakeDb(CatalogPath(), test::Gen5Schema() + test::LegacyRows());
    auto out = Run("startup_window_v5");
    ASSERT_TRUE(out.main_window);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_GE(elapsed_ms, 2000) << "the window stays at least two seconds";

    const std::string converted = app::Config().Path_DB + app::Config().SPR;
    EXPECT_NE(converted, CatalogPath());
    EXPECT_TRUE(base::FileExists(converted));
    const std::string log = test::ReadFile(dir.path() + ui::kStartupLogName);
    // The line breaks on both sides make the search match a whole log line, not a part of a longer
    // one.
    EXPECT_NE(log.find("\nV5 -> V6: " + converted + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\nThe catalog database is ready\n"), std::string::npos) << log;
    // The zeros are the empty result returned by CountingMigration.
    EXPECT_NE(log.find("\nСоздано 0 · Пропущено 0 · Ошибок 0\n"), std::string::npos) << log;
    EXPECT_EQ(g_migrations, 1);
    EXPECT_EQ(g_migrated_folder, dir.path() + "Tasks/");

    app::struct_varConfig reread;
    // Defaults go in first, so a setting absent from the file still has a defined value.
    app::SetDefaultConfig(reread);
    app::LoadConfigJson(ConfigPath(), reread);
    EXPECT_EQ(reread.Path_DB + reread.SPR, converted) << "the settings file names the converted copy";
    // Stops the test here on null, because the next line dereferences the pointer.
    ASSERT_NE(ui::DM2(), nullptr);
    EXPECT_EQ(ui::DM2()->ZCSprav.Database, converted) << "the connection names the new file before the main window";
    EXPECT_FALSE(model::VoltageClasses().Items.empty());

    out.main_window->show();
    test::WaitForFrame(*out.main_window);
    EXPECT_EQ(out.main_window->get_title(), "KORV120LXv6");
    test::SaveWindowShot(*out.main_window, "main_window_plain");
}

TEST_F(StartupSequenceGui, MissingCatalogFallsBackToDefaultClassesAndSkipsTheTasks) {
    // No settings file either: the first start writes one only when the
    // catalog step succeeds.
    hooks.set_interface_language = [](const std::string& base, const std::string&) {
        // Ignores the language file it is given: with no settings file the choice could follow the
        // locale of the machine, and the log lines below are compared in English.
        app::SetInterfaceLanguage(base, "English.ini");
    };
    auto out = Run("startup_window_no_catalog");
    ASSERT_TRUE(out.main_window);
    EXPECT_GE(elapsed_ms, 2000);
    const std::string log = test::ReadFile(dir.path() + ui::kStartupLogName);
    EXPECT_NE(log.find("\nCatalog database not found in " + dir.path() + "Data/\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\nTask files not converted: the catalog database is not ready\n"), std::string::npos) << log;
    EXPECT_EQ(g_migrations, 0) << "the task step is skipped";
    EXPECT_TRUE(catalog::CatalogNotPrepared);
    // SetUp emptied the list, so these 11 entries come from the fallback and not from an earlier
    // test.
    EXPECT_EQ(model::VoltageClasses().Items.size(), 11u) << "the built-in voltage classes";
    EXPECT_FALSE(base::FileExists(ConfigPath()));
}

TEST_F(StartupSequenceGui, LanguageFailureEndsWithCodeTwoBeforeTheStartupWindow) {
    WriteSettings();
    // Loading a language table throws, so the sequence fails at its language step, before there is
    // a window or a log.
    app::SetBuiltinTableLoaderForTesting([](const std::string& name) -> std::string {
        throw base::EFOpenError("Resource " + name + " not found");
    });
    // The screenshot name goes unused because the callback that would take the picture is not
    // reached.
    auto out = Run("unused");
    EXPECT_FALSE(out.main_window);
    EXPECT_EQ(out.exit_code, 2);
    EXPECT_FALSE(startup_window_shown);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_NE(dialogs.Messages()[0].find("not found"), std::string::npos) << dialogs.Messages()[0];
    EXPECT_FALSE(base::FileExists(dir.path() + ui::kStartupLogName));
}

TEST_F(StartupSequenceGui, RejectedSettingsFileIsLeftAsItIs) {
    app::struct_varConfig c;
    app::SetDefaultConfig(c);
    std::string text = app::ConfigJsonText(c);
    // Only the 7 characters of the entry are exchanged, so the file stays well-formed JSON and is
    // rejected for its value, 55, not for its syntax.
    text.replace(text.find("\"F\": 50"), 7, "\"F\": 55");
    test::WriteFile(ConfigPath(), text);
    test::MakeDb(CatalogPath(), test::Gen5Schema() + test::LegacyRows());
    auto out = Run("startup_window_rejected_settings");
    ASSERT_TRUE(out.main_window);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0],
              "Configuration: Invalid frequency: F (korv120lxv6config.json)\nDefault settings will be used.");
    EXPECT_EQ(app::Config().F, 50);
    // The conversion changes the catalog path, which normally causes the settings to be rewritten;
    // after a rejection the user's file must survive so that it can be corrected.
    EXPECT_EQ(test::ReadFile(ConfigPath()), text) << "the whole start leaves the file alone";
    EXPECT_NE(app::Config().Path_DB + app::Config().SPR, CatalogPath()) << "the catalog path changed in memory";
}

}  // namespace
}  // namespace korv::gtk

#include "app/gtk/images.h"
#include "app/ui/language_texts.h"

namespace korv::gtk {
namespace {

// The window with a clock that never moves: it can only end by the user
// closing it, and only once its work is done.
TEST_F(StartupSequenceGui, ClosingIsRefusedUntilTheWorkIsDoneThenEndsTheWaitAtOnce) {
    // This test does not go through Run, so it sets up the defaults and the language itself before
    // the window needs them.
    app::SetDefaultConfig(app::Config());
    app::SetInterfaceLanguage(dir.path(), "English.ini");
    ui::ManualClock clock;
    ui::ProgramStartupServices services;
    StartupWindow window(dialogs, services, ui::CurrentLanguageTexts(), clock, false);
    int finished = 0;
    window.signal_finished().connect([&] { ++finished; });
    int phase = 0;
    bool refused = false;
    std::string status;
    // A small state machine, polled every 20 ms: in phase 0 it tries to close, notes the refusal
    // and starts the work; in phase 1 it waits until the work is done, reads the status and closes
    // again.
    auto script = Glib::signal_timeout().connect(
        [&] {
            if (!window.get_mapped()) return true;
            if (phase == 0) {
                test::SendDelete(window);  // before the work started
                refused = !window.closing();
                window.Start();
                phase = 1;
                return true;
            }
            if (!window.work().done()) return true;
            status = window.compact_label().get_text();
            test::SaveWindowShot(window, "startup_window_failed_step");
            // The manual clock has not moved, so the minimum display time cannot have passed; the
            // window closes because the user asked for it.
            test::SendDelete(window);
            return false;
        },
        20);
    auto limit = Glib::signal_timeout().connect([&] {
        ADD_FAILURE() << "the window did not close";
        window.Close(ModalResult::None);
        return false;
    }, 20000);
    window.ShowModal(nullptr);
    // Both lambdas hold references to local variables, so neither timer may outlive this function.
    script.disconnect();
    limit.disconnect();
    EXPECT_TRUE(refused);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(window.work().closed());
    // The catalog is missing: its failure stays in the status line.
    EXPECT_EQ(status, "Catalog database not found in " + dir.path() + "Data/");
    const std::string log = test::ReadFile(dir.path() + ui::kStartupLogName);
    // Comparing the whole file, rather than searching in it, also catches a block written twice.
    EXPECT_EQ(log, window.work().LogBlock()) << "one block, written when the window closed";
}

// The splash pictures show all four towers whole: in the rows of the
// towers, the tower colour (RGB 140, 178, 230 as drawn) appears in four
// separate runs of columns, none touching the picture's edges.
TEST(SplashPicture, TheTowersAreWhole) {
    for (const char* name : {"KORV120_SPLASH_EN", "KORV120_SPLASH_RU"}) {
        SCOPED_TRACE(name);
        auto pb = LoadResourcePixbuf(name);
        const int w = pb->get_width(), h = pb->get_height();
        // Rows can be padded, so a row starts at y * stride, not at y * w * n.
        const int n = pb->get_n_channels(), stride = pb->get_rowstride();
        const guint8* px = pb->get_pixels();
        std::vector<bool> tower_column(w, false);
        // Only the lower half is scanned, where the towers stand; one matching pixel is enough to
        // mark its column.
        for (int y = h / 2; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const guint8* p = px + y * stride + x * n;
                // Each channel may differ by up to 19, which admits smoothed edges: red from 121
                // to 159, for example.
                if (std::abs(p[0] - 140) < 20 && std::abs(p[1] - 178) < 20 && std::abs(p[2] - 230) < 20)
                    tower_column[x] = true;
            }
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < w; ++x)
            if (tower_column[x]) {
                // Runs are inclusive pairs: columns 10, 11, 12 and 40 give {10, 12} and {40, 40}.
                // A gap of a single column starts a new run.
                if (runs.empty() || runs.back().second != x - 1) runs.push_back({x, x});
                runs.back().second = x;
            }
        // Must stop the test on failure, since front and back below need a run to exist.
        ASSERT_EQ(runs.size(), 4u);
        EXPECT_GT(runs.front().first, 8) << "clear of the left edge";
        // Matches the left side: both conditions leave at least 9 free columns. With w = 500 the
        // last tower column may be 490 at most.
        EXPECT_LT(runs.back().second, w - 9) << "clear of the right edge";
        // The difference is one less than the width, so a run needs at least 62 columns; a tower
        // cut in half, about 48, fails.
        for (auto& r : runs) EXPECT_GT(r.second - r.first, 60) << "a whole tower is about 96 pixels wide";
    }
}

}  // namespace
}  // namespace korv::gtk
