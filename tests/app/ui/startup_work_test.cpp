/*
 * Runs StartupWork against scripted catalog and task services, fake texts and a hand-driven clock,
 * then checks the view, the calls made and the files left in a temporary folder. Settings, work
 * folders and the startup log are real files; the catalog and the task conversion are simulated.
 * After Start, the first tick does the whole work; later ticks wait until two seconds have passed,
 * then the window closes and its log block is written. Configuration and save flag are global, so
 * the fixture sets them again for each test. The last test covers picture scaling alone.
 */
#include "app/ui/startup_work.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "app/paths.h"
#include "app/settings.h"
#include "app/ui/startup_sequence.h"
#include "base/errors.h"
#include "base/files.h"
#include "fake_texts.h"
#include "support/test_support.h"

namespace korv::ui {
namespace {

// The catalog and task-file code as the steps see it.
struct ScriptedServices : StartupServices {
    std::string catalog;  // empty: missing
    // With 5 here and a path in converted, the catalog step takes the conversion route; 6 with
    // converted empty leaves the catalog path as it was.
    int generation = 6;
    std::string converted;  // EnsureV6Catalog's answer; empty: catalog itself
    bool has_migration = true;
    // Handed back as it stands, not counted from progress_lines, so a test that scripts a failing
    // line must also set the matching count here.
    TaskMigrationResult result;
    std::vector<std::string> progress_lines;
    // When not empty, MigrateLegacyTasks throws it before reporting a single progress line, and
    // result is not used.
    std::string migration_error;
    // Calls in the order made. The generation query, EnsureV6Catalog and HasTaskMigration leave no
    // entry, so expected sequences don't mention them.
    std::vector<std::string> calls;

    std::string GetCatalogDatabasePath() override {
        // Recorded before the throw, so a failed lookup still shows up in calls.
        calls.push_back("path");
        if (catalog.empty()) throw base::EFOpenError("Catalog database not found in " + app::Config().Path_DB);
        return catalog;
    }
    int IsV6Catalog(const std::string&) override { return generation; }
    std::string EnsureV6Catalog(const std::string& p) override { return converted.empty() ? p : converted; }
    void LoadVoltageClasses(const std::string& p) override { calls.push_back("voltage " + p); }
    void SetCatalogNotPrepared() override { calls.push_back("not prepared"); }
    void FillDefaultVoltageClasses() override { calls.push_back("default classes"); }
    bool HasTaskMigration() const override { return has_migration; }
    TaskMigrationResult MigrateLegacyTasks(const std::string& folder, const std::string& failed_list,
                                           const TaskMigrationProgress& progress) override {
        calls.push_back("migrate " + folder + " " + failed_list);
        if (!migration_error.empty()) throw base::EInOutError(migration_error);
        int n = static_cast<int>(progress_lines.size());
        // Positions count from 1, and the last argument marks a failure by the word in the text:
        // the second of four lines, "b.pd: failure in record 3", is reported as 2, 4, true.
        for (int i = 0; i < n; ++i) progress(progress_lines[i], i + 1, n, progress_lines[i].find("failure") != std::string::npos);
        return result;
    }
};

class StartupWorkTest : public testing::Test {
protected:
    void SetUp() override {
        // The base folder comes first because the default configuration takes its folder paths
        // from it. The catalog path further down is built from Path_DB and SPR, so it has to
        // follow both.
        app::SetAppBaseDirForTesting(dir.path());
        app::SetDefaultConfig(app::Config());
        app::Config().Path_DB = dir.path() + "Data/";
        app::Config().Path_Tasks = dir.path() + "Tasks/";
        // A process-wide flag. TearDown sets it back as well, so a test that forbids saving
        // doesn't affect the ones after it.
        ConfigSaveAllowed() = true;
        services.catalog = app::Config().Path_DB + app::Config().SPR;
        // Some texts are left out on purpose of this table's users' expectations:
        // startup.task.stopped, for example, then appears as its bare key.
        texts.builtin = {{"TEXT.startup.catalog.path", "Catalog: %s"},
                         {"TEXT.startup.catalog.ready", "Catalog ready"},
                         {"TEXT.startup.catalog.failed", "Catalog failed"},
                         {"TEXT.startup.task.count", "%d of %d"},
                         {"TEXT.startup.folder.failed", "No folder %s: %s"},
                         {"TEXT.startup.settings.failed", "No settings %s: %s"}};
    }
    void TearDown() override { ConfigSaveAllowed() = true; }

    // Runs ticks 50 ms apart until the window closes; returns the ticks.
    int RunToClose(StartupWork& w) {
        w.Start();
        int ticks = 0;
        // The cap of 1000 ticks, 50 seconds of manual time, ends the loop if the window never
        // closes. A normal run closes on the tick at 2000 ms, which is the 41st.
        while (!w.closed() && ticks < 1000) {
            w.Tick();
            clock.Advance(50);
            ++ticks;
        }
        return ticks;
    }
    std::string ConfigPath() const { return dir.path() + app::kConfigFileName; }

    test::TempDir dir;
    ScriptedServices services;
    test::FakeTexts texts;
    // Moves only through Advance, so the time limits are tested to the millisecond without real
    // waiting.
    ManualClock clock;
};

TEST_F(StartupWorkTest, PreviousGenerationCatalogIsConvertedAndRecorded) {
    services.generation = 5;
    services.converted = dir.path() + "Data/MESDUN_DB_RUS_V6.DB";
    // The settings file exists beforehand, so this run tests rewriting it because of the
    // conversion, not creating it on a first start.
    test::WriteFile(ConfigPath(), app::ConfigJsonText(app::Config()));
    StartupWork w(services, texts, clock);
    RunToClose(w);
    auto& log = w.view().log;
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "V5 -> V6: " + services.converted);
    EXPECT_EQ(log[1], "Catalog ready");
    // The converted path is split for the configuration: the file name goes to SPR and the folder
    // to Path_DB.
    EXPECT_EQ(app::Config().SPR, "MESDUN_DB_RUS_V6.DB");
    EXPECT_EQ(app::Config().Path_DB, dir.path() + "Data/");
    EXPECT_EQ(w.view().database, "Catalog: " + services.converted);
    // The settings file was rewritten with the new catalog.
    app::struct_varConfig reread;
    app::SetDefaultConfig(reread);
    app::LoadConfigJson(ConfigPath(), reread);
    EXPECT_EQ(reread.SPR, "MESDUN_DB_RUS_V6.DB");
    EXPECT_FALSE(w.failed());
    EXPECT_EQ(w.view().bar_catalog, 100);
    EXPECT_EQ(w.view().bar_compact, 100);
    EXPECT_EQ(w.view().tasks, "Создано 0 · Пропущено 0 · Ошибок 0");
}

TEST_F(StartupWorkTest, RejectedSettingsFileIsNeverWritten) {
    services.generation = 5;
    services.converted = dir.path() + "Data/copy.db";
    // Two things would otherwise cause a write here: the changed catalog name and the settings
    // file not existing yet. The flag has to hold back both.
    ConfigSaveAllowed() = false;
    StartupWork w(services, texts, clock);
    RunToClose(w);
    EXPECT_EQ(app::Config().SPR, "copy.db") << "the path changes in memory";
    EXPECT_FALSE(base::FileExists(ConfigPath()));
}

TEST_F(StartupWorkTest, FirstStartWritesTheSettingsFile) {
    StartupWork w(services, texts, clock);
    RunToClose(w);
    EXPECT_TRUE(base::FileExists(ConfigPath()));
    // The whole log is compared, so a successful settings write must not add a line of its own.
    EXPECT_EQ(w.view().log, (std::vector<std::string>{"Catalog ready"}));
}

TEST_F(StartupWorkTest, FreshBaseFolderGetsItsWorkFolders) {
    app::Config().Path_Library = dir.path() + "elsewhere/Library/";  // chosen by the user: not ours to make
    StartupWork w(services, texts, clock);
    RunToClose(w);
    // Data and Tasks were set by the fixture, while Results and Export come from the default
    // configuration.
    for (const char* name : {"Data", "Tasks", "Results", "Export"})
        EXPECT_TRUE(base::DirectoryExists(dir.path() + name)) << name;
    EXPECT_FALSE(base::DirectoryExists(dir.path() + "Library"));
    EXPECT_FALSE(base::DirectoryExists(dir.path() + "elsewhere"));
    EXPECT_EQ(w.view().log, (std::vector<std::string>{"Catalog ready"}));
    EXPECT_FALSE(w.failed());
    // A second start finds them and notes nothing.
    StartupWork again(services, texts, clock);
    RunToClose(again);
    EXPECT_EQ(again.view().log, (std::vector<std::string>{"Catalog ready"}));
}

TEST_F(StartupWorkTest, FolderThatCannotBeMadeIsNotedNotFailed) {
    // A plain file under the folder's name makes creating the folder fail for root too, unlike the
    // permission bits used further down.
    test::WriteFile(dir.path() + "Tasks", "a file in the folder's place");
    StartupWork w(services, texts, clock);
    RunToClose(w);
    EXPECT_EQ(w.view().log, (std::vector<std::string>{"No folder " + dir.path() + "Tasks/: File exists",
                                                      "Catalog ready"}));
    EXPECT_FALSE(w.failed());
    EXPECT_TRUE(base::DirectoryExists(dir.path() + "Results"));
    // Root ignores permission bits, so the read-only case would prove nothing there and is left
    // out.
    if (::geteuid() != 0) {
        // A read-only base folder: every folder is noted with the reason.
        test::TempDir ro;
        app::SetAppBaseDirForTesting(ro.path());
        // The paths must be derived again from the new base folder; otherwise they would still
        // point into the writable one.
        app::SetDefaultConfig(app::Config());
        services.catalog = "/nowhere/catalog.db";
        ::chmod(ro.path().c_str(), 0555);
        StartupWork r(services, texts, clock);
        RunToClose(r);
        ::chmod(ro.path().c_str(), 0755);
        // Checked only after the mode is restored: a failing ASSERT leaves the test at once and
        // would otherwise leave the folder read-only.
        ASSERT_GE(r.view().log.size(), 5u);
        EXPECT_EQ(r.view().log[0], "No folder " + ro.path() + "Data/: Permission denied");
        EXPECT_EQ(r.view().log[4], "No folder " + ro.path() + "Export/: Permission denied");
        // The temporary folder ro ends with this block, so the global base folder must not go on
        // naming it.
        app::SetAppBaseDirForTesting(dir.path());
    }
}

// The first settings write failing (a full disk here; a read-only base
// folder does the same): the reason is logged, the good catalog stays
// prepared and the task files are still converted.
TEST_F(StartupWorkTest, FailedSettingsWriteLeavesTheCatalogReady) {
    struct Case {
        const char* what;
        int generation;
        std::string converted;
    };
    const Case cases[] = {{"first start", 6, ""}, {"converted catalog", 5, dir.path() + "Data/v6.db"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The configuration and the services outlive each pass. Without this reset the second case
        // would start with the settings and recorded calls of the first.
        app::SetDefaultConfig(app::Config());
        services.calls.clear();
        services.generation = c.generation;
        services.converted = c.converted;
        services.catalog = app::Config().Path_DB + app::Config().SPR;
        StartupWork w(services, texts, clock);
        w.Start();
        {
            // The limit of 64 bytes covers only the first tick, in which the settings are written.
            // It is lifted before the window closes, so the startup log can still be written.
            test::ScopedFileSizeLimit full(64);
            w.Tick();
        }
        // This calls Start a second time on the same object. The work must not run again: without
        // the limit the settings write would succeed, and the check below that no file exists
        // would fail.
        RunToClose(w);
        const std::string settings = dir.path() + app::kConfigFileName;
        // A copy, so that the conversion line can be taken out and both cases compared with the
        // same two remaining lines. That line stands between the failed write and the ready
        // message.
        std::vector<std::string> log = w.view().log;
        if (c.generation == 5) {
            ASSERT_EQ(log.size(), 3u);
            EXPECT_EQ(log[1], "V5 -> V6: " + c.converted);
            log.erase(log.begin() + 1);
            EXPECT_EQ(app::Config().SPR, "v6.db") << "the converted catalog is used all the same";
        }
        EXPECT_EQ(log, (std::vector<std::string>{"No settings " + settings + ": File too large", "Catalog ready"}));
        EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "not prepared"), 0);
        EXPECT_EQ(services.calls.back(), "migrate " + dir.path() + "Tasks/ " + dir.path() + "startup-failed.ini");
        EXPECT_FALSE(base::FileExists(settings));
        // No temporary file may be left behind by the failed write.
        EXPECT_EQ(test::ListFolder(dir.path()).find(".tmp"), std::string::npos) << test::ListFolder(dir.path());
        EXPECT_EQ(w.view().tasks, "Создано 0 · Пропущено 0 · Ошибок 0");
    }
    if (::geteuid() != 0) {
        services.calls.clear();
        services.generation = 6;
        services.converted.clear();
        ::chmod(dir.path().c_str(), 0555);
        StartupWork w(services, texts, clock);
        RunToClose(w);
        ::chmod(dir.path().c_str(), 0755);
        // Counts the one line instead of comparing the whole log, so other notes about the
        // read-only folder would not matter.
        EXPECT_EQ(std::count(w.view().log.begin(), w.view().log.end(),
                             "No settings " + dir.path() + app::kConfigFileName + ": Permission denied"),
                  1);
        EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "not prepared"), 0);
    }
}

TEST_F(StartupWorkTest, MissingCatalogUsesDefaultClassesAndSkipsTasks) {
    services.catalog.clear();
    StartupWork w(services, texts, clock);
    RunToClose(w);
    ASSERT_FALSE(w.view().log.empty());
    EXPECT_EQ(w.view().log[0], "Catalog database not found in " + dir.path() + "Data/");
    EXPECT_EQ(w.view().tasks, "Catalog failed");
    EXPECT_TRUE(w.failed());
    // The full sequence also shows what was left out: no voltage classes are loaded from a catalog
    // and no migration is started.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"path", "not prepared", "default classes"}));
}

TEST_F(StartupWorkTest, TaskConversionProgressAndCounts) {
    services.progress_lines = {"a.pd → a.pdj", "b.pd: failure in record 3", "c.pd → c.pdj", "d.pd → d.pdj"};
    // Created, skipped and failed counts, then the stopped flag. The single failed file is enough
    // for failed() to be true.
    services.result = {3, 0, 1, false};
    std::vector<std::pair<int, int>> bars;
    StartupWork w(services, texts, clock);
    // Samples both bars whenever the work lets the window handle events, since after the run only
    // the final values would be visible.
    w.process_events = [&] { bars.push_back({w.view().bar_tasks, w.view().bar_compact}); };
    RunToClose(w);
    EXPECT_EQ(w.view().tasks, "Создано 3 · Пропущено 0 · Ошибок 1");
    EXPECT_TRUE(w.failed());
    // First pump: the catalog check text; then one per file.
    ASSERT_EQ(bars.size(), 5u);
    // After the first of four files the task bar is at 1 / 4 = 25; with the last file both bars
    // reach 100.
    EXPECT_EQ(bars[1], std::make_pair(25, 55));
    EXPECT_EQ(bars[4], std::make_pair(100, 100));
    EXPECT_EQ(services.calls.back(), "migrate " + dir.path() + "Tasks/ " + dir.path() + "startup-failed.ini");
}

TEST_F(StartupWorkTest, TaskConversionErrorsAndStops) {
    {
        services.migration_error = "Tasks directory not found: /nowhere";
        StartupWork w(services, texts, clock);
        RunToClose(w);
        EXPECT_TRUE(w.failed());
        EXPECT_EQ(w.view().log.back(), "Tasks directory not found: /nowhere");
    }
    {
        // Must be cleared, because the scripted migration would throw again before it returned the
        // stopped result. Here no file failed, yet stopping alone counts as a failure.
        services.migration_error.clear();
        services.result = {0, 0, 0, true};
        StartupWork w(services, texts, clock);
        RunToClose(w);
        EXPECT_TRUE(w.failed());
        EXPECT_EQ(w.view().log.back(), "startup.task.stopped");
    }
}

TEST_F(StartupWorkTest, StaysTwoSecondsAndAppendsOneLogBlock) {
    StartupWork w(services, texts, clock);
    EXPECT_FALSE(w.CanClose());
    w.Start();
    w.Tick();
    EXPECT_TRUE(w.done());
    // CanClose concerns closing on request, which is allowed as soon as the work is done. Closing
    // by itself still waits for the full two seconds.
    EXPECT_TRUE(w.CanClose());
    clock.Advance(300);
    w.Tick();
    EXPECT_FALSE(w.closed());
    clock.Advance(1699);  // 1999 ms after the start
    w.Tick();
    EXPECT_FALSE(w.closed());
    EXPECT_TRUE(w.timer_enabled());
    clock.Advance(1);
    w.Tick();
    EXPECT_TRUE(w.closed());
    EXPECT_FALSE(w.timer_enabled());
    w.Tick();  // the timer is off: nothing more
    std::string log = test::ReadFile(dir.path() + kStartupLogName);
    // Comparing the whole file shows that the extra tick added no second block. "Catalog ready"
    // stands there twice: once among the status lines and once as the only entry of the log.
    EXPECT_EQ(log, "\n=== 2024-01-02 03:04:05 ===\n" + w.view().build_info + "\nCatalog: " + services.catalog +
                       "\nCatalog ready\nstartup.task.path " + dir.path() + "Tasks/\nСоздано 0 · Пропущено 0 · Ошибок 0\n"
                       "Catalog ready\n");
}

// The status line shows how a failed step ended, not the "waiting" text it
// showed while it ran; the log keeps the details.
TEST_F(StartupWorkTest, AFailedStepLeavesItsOutcomeInTheStatusLine) {
    struct Case {
        const char* name;
        // Changes a fresh set of services for one case, so that nothing arranged for one case
        // carries over to the next.
        std::function<void(ScriptedServices&)> arrange;
        std::string compact;
        std::string logged;  // a line the log holds; empty: nothing failed
    };
    const std::string missing = "Catalog database not found in " + dir.path() + "Data/";
    const std::string no_folder = "Tasks directory not found: /nowhere";
    const Case cases[] = {
        {"catalog missing", [](ScriptedServices& s) { s.catalog.clear(); }, missing, missing},
        {"task folder missing", [&](ScriptedServices& s) { s.migration_error = no_folder; }, no_folder, no_folder},
        {"a file failed",
         [](ScriptedServices& s) {
             s.progress_lines = {"a.pd: failure in record 3"};
             s.result = {0, 0, 1, false};
         },
         "Создано 0 · Пропущено 0 · Ошибок 1", "a.pd: failure in record 3"},
        {"conversion stopped", [](ScriptedServices& s) { s.result = {0, 0, 0, true}; }, "startup.task.stopped",
         "startup.task.stopped"},
        // Success keeps the text of the last step, as before.
        {"nothing failed", [](ScriptedServices&) {}, "startup.task.waiting", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServices s;
        s.catalog = services.catalog;
        c.arrange(s);
        StartupWork w(s, texts, clock);
        w.Start();
        w.Tick();
        ASSERT_TRUE(w.done());
        EXPECT_EQ(w.view().compact, c.compact);
        // Only half of the two seconds, so the window is still open and a later tick could have
        // overwritten the status line.
        clock.Advance(1000);
        w.Tick();
        EXPECT_EQ(w.view().compact, c.compact) << "for the rest of the window's time";
        // An empty logged text doubles as the expectation that the start succeeded.
        EXPECT_EQ(w.failed(), !c.logged.empty());
        if (!c.logged.empty()) {
            const auto& log = w.view().log;
            EXPECT_NE(std::find(log.begin(), log.end(), c.logged), log.end());
        }
    }
}

TEST_F(StartupWorkTest, TheUserClosesOnlyOnceTheWorkIsDoneAndThenAtOnce) {
    StartupWork w(services, texts, clock);
    w.Start();
    EXPECT_FALSE(w.RequestClose()) << "refused while the work is not done";
    EXPECT_FALSE(w.closed());
    w.Tick();
    ASSERT_TRUE(w.done());
    clock.Advance(100);  // far from the two seconds
    EXPECT_TRUE(w.RequestClose());
    EXPECT_TRUE(w.closed());
    EXPECT_FALSE(w.timer_enabled());
    EXPECT_EQ(test::ReadFile(dir.path() + kStartupLogName), w.LogBlock()) << "the log block is written once";
    // Asking again after closing still answers true, but neither this nor the late tick may append
    // another block.
    EXPECT_TRUE(w.RequestClose());
    clock.Advance(5000);
    w.Tick();
    EXPECT_EQ(test::ReadFile(dir.path() + kStartupLogName), w.LogBlock());
}

TEST_F(StartupWorkTest, TicksDuringAStepDoNothing) {
    StartupWork w(services, texts, clock);
    int nested = 0;
    w.process_events = [&] {
        ++nested;
        w.Tick();  // a timer event delivered while the step runs
    };
    w.Start();
    w.Tick();
    // With no progress lines the work hands over to events once. If the nested tick started the
    // work again, it would get here again and raise the count.
    EXPECT_EQ(nested, 1);
    // A single catalog step asks for the path twice, so two entries mean one run, not two.
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "path"), 2) << "one catalog step";
}

TEST_F(StartupWorkTest, LogGoesToTheStateFolderWhenTheBaseFolderRefuses) {
    // A folder can't be opened for writing even by root, so this forces the fallback whoever runs
    // the test.
    test::MakeDirs(dir.path() + kStartupLogName);  // a folder where the file should be
    test::TempDir state;
    // Copied into a string before setenv, which may invalidate the pointer getenv returned.
    std::string old = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
    // The folder "sub" doesn't exist yet, so AppendStartupLog has to create it, and the mode check
    // below sees the permissions it chose.
    setenv("XDG_STATE_HOME", (state.path() + "sub").c_str(), 1);
    StartupWork w(services, texts, clock);
    std::string written = w.AppendStartupLog();
    EXPECT_EQ(written, state.path() + "sub/" + kStartupLogName);
    struct stat st{};
    ASSERT_EQ(stat((state.path() + "sub").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the state folder is private";
    EXPECT_EQ(test::ReadFile(written), w.LogBlock());
    EXPECT_EQ(w.AppendStartupLog(), written);
    EXPECT_EQ(test::ReadFile(written), w.LogBlock() + w.LogBlock()) << "appended, not replaced";
    if (old.empty())
        unsetenv("XDG_STATE_HOME");
    else
        setenv("XDG_STATE_HOME", old.c_str(), 1);
}

TEST(StartupPicture, FittedSize) {
    struct Case {
        int cw, ch, pw, ph;
        bool ok;
        int w, h;
    };
    // The smaller of the two ratios scales both sides: 320 / 640 = 0.5 gives 320 × 160, and 100 /
    // 320 = 0.3125 gives 200 × 100. For 3 × 2 in 1000 × 1000 the height 666.67 rounds to 667.
    const Case cases[] = {
        {640, 320, 640, 320, true, 640, 320},  // as designed
        {320, 320, 640, 320, true, 320, 160},  // width decides
        {640, 100, 640, 320, true, 200, 100},  // height decides
        {1000, 1000, 3, 2, true, 1000, 667},   // rounded
        {1, 1, 1000, 10, true, 1, 1},          // at least one pixel
        {0, 100, 640, 320, false, 0, 0},       // no area yet
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cw << "x" << c.ch);
        int w = 0, h = 0;
        EXPECT_EQ(FitPictureSize(c.cw, c.ch, c.pw, c.ph, w, h), c.ok);
        // When no size can be fitted, only the false answer is checked, not what w and h hold.
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
}

}  // namespace
}  // namespace korv::ui
