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
    void TearDown() override {
        ui::SetTaskMigration(nullptr);
        app::SetBuiltinTableLoaderForTesting({});
        catalog::CatalogNotPrepared = false;
        ui::ConfigSaveAllowed() = true;
    }
    void WriteSettings() {
        app::struct_varConfig c;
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
            Glib::signal_timeout().connect_once([shot] { test::SaveScreenShot(shot); }, 600);
        };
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
    EXPECT_NE(log.find("\nV5 -> V6: " + converted + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\nThe catalog database is ready\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\nСоздано 0 · Пропущено 0 · Ошибок 0\n"), std::string::npos) << log;
    EXPECT_EQ(g_migrations, 1);
    EXPECT_EQ(g_migrated_folder, dir.path() + "Tasks/");

    app::struct_varConfig reread;
    app::SetDefaultConfig(reread);
    app::LoadConfigJson(ConfigPath(), reread);
    EXPECT_EQ(reread.Path_DB + reread.SPR, converted) << "the settings file names the converted copy";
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
    EXPECT_EQ(model::VoltageClasses().Items.size(), 11u) << "the built-in voltage classes";
    EXPECT_FALSE(base::FileExists(ConfigPath()));
}

TEST_F(StartupSequenceGui, LanguageFailureEndsWithCodeTwoBeforeTheStartupWindow) {
    WriteSettings();
    app::SetBuiltinTableLoaderForTesting([](const std::string& name) -> std::string {
        throw base::EFOpenError("Resource " + name + " not found");
    });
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
    text.replace(text.find("\"F\": 50"), 7, "\"F\": 55");
    test::WriteFile(ConfigPath(), text);
    test::MakeDb(CatalogPath(), test::Gen5Schema() + test::LegacyRows());
    auto out = Run("startup_window_rejected_settings");
    ASSERT_TRUE(out.main_window);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0],
              "Configuration: Invalid frequency: F (korv120lxv6config.json)\nDefault settings will be used.");
    EXPECT_EQ(app::Config().F, 50);
    EXPECT_EQ(test::ReadFile(ConfigPath()), text) << "the whole start leaves the file alone";
    EXPECT_NE(app::Config().Path_DB + app::Config().SPR, CatalogPath()) << "the catalog path changed in memory";
}

}  // namespace
}  // namespace korv::gtk
