#pragma once
// The start-up window's work without its widgets: the catalog check and
// upgrade, the voltage classes, the settings file of the first start, the
// conversion of legacy task files, the window's texts, bars and log, and
// the start-up log file. The window runs one step per 50 ms timer tick and
// shows this state.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/ui/dialogs.h"
#include "app/ui/language_texts.h"

namespace korv::ui {

// Counts of a conversion of legacy task files.
struct TaskMigrationResult {
    std::int32_t created = 0;
    std::int32_t skipped = 0;
    std::int32_t failed = 0;
    bool stopped = false;
};

// (line, done, total, is failure)
using TaskMigrationProgress = std::function<void(const std::string&, int, int, bool)>;

// What the steps call of the catalog and project-file code; the program's
// version forwards to them, tests script them.
class StartupServices {
public:
    virtual ~StartupServices() = default;
    // Raises when the catalog is not prepared or its file is missing.
    virtual std::string GetCatalogDatabasePath() = 0;
    // 4, 5 or 6.
    virtual int IsV6Catalog(const std::string& path) = 0;
    // The V6 catalog to use: path itself or a converted copy (no questions).
    virtual std::string EnsureV6Catalog(const std::string& path) = 0;
    // Opens the catalog read-only and fills the global voltage-class table.
    virtual void LoadVoltageClasses(const std::string& path) = 0;
    virtual void SetCatalogNotPrepared() = 0;
    virtual void FillDefaultVoltageClasses() = 0;
    // The conversion of legacy task files, when the program has one.
    virtual bool HasTaskMigration() const = 0;
    virtual TaskMigrationResult MigrateLegacyTasks(const std::string& tasks_folder, const std::string& failed_list,
                                                   const TaskMigrationProgress& progress) = 0;
};

inline constexpr const char* kStartupLogName = "korv120lxv6-startup.log";
inline constexpr const char* kStartupFailedName = "startup-failed.ini";
inline constexpr std::int64_t kStartupMinimumMs = 2000;

class StartupWork {
public:
    // What the window shows. The compact panel is always shown; the details
    // panel never is.
    struct View {
        std::string title;
        std::string build_info;   // lblBuildInfo
        std::string compact;      // lblCompact
        std::string database;     // lblDatabase
        std::string catalog;      // lblCatalog
        std::string directory;    // lblDirectory
        std::string tasks;        // lblTasks
        std::string journal;      // lblJournal
        int bar_compact = 0;      // 0..100
        int bar_catalog = 0;
        int bar_tasks = 0;
        std::vector<std::string> log;  // MemoLog
    };

    StartupWork(StartupServices& services, const LanguageTexts& texts, const Clock& clock);

    const View& view() const { return view_; }
    bool busy() const { return busy_; }
    bool done() const { return done_; }
    bool failed() const { return failed_; }
    bool timer_enabled() const { return timer_enabled_; }
    bool closed() const { return closed_; }

    // StartStartupWork: remembers the start tick and enables the timer.
    void Start();
    // WorkTimerTimer: one timer tick.
    void Tick();
    // FormCloseQuery.
    bool CanClose() const { return done_ && !busy_; }
    // The user closes the window: refused (false) until the work is done;
    // afterwards the window closes at once, with its log appended, without
    // waiting for the rest of the minimum time.
    bool RequestClose();

    // Called after every change of the view, and where the window must
    // process pending events so that a text shows.
    std::function<void()> on_changed;
    std::function<void()> process_events;

    // The block appended to the start-up log.
    std::string LogBlock() const;
    // Appends the block to the log in the base folder, else in the per-user
    // state folder; errors there are ignored. Returns the file written, or
    // empty.
    std::string AppendStartupLog() const;

private:
    std::string Text(const std::string& key) const;
    std::string TextDef(const std::string& key, const std::string& def) const;
    std::string Fmt(const std::string& pattern, const std::string& arg) const;
    std::string Fmt(const std::string& pattern, const std::string& arg1, const std::string& arg2) const;
    void AddLog(const std::string& line);
    void Changed();
    void Pump();
    // Timer off, log appended, window closed.
    void Finish();
    void WorkFolderStep();
    void SaveSettings(const app::struct_varConfig& cfg);
    void CatalogStep();
    void TaskStep();
    void OnTaskProgress(const std::string& line, int done, int total, bool failure);

    StartupServices& services_;
    const LanguageTexts& texts_;
    const Clock& clock_;
    View view_;
    bool busy_ = false;
    bool done_ = false;
    bool failed_ = false;
    bool timer_enabled_ = false;
    bool closed_ = false;
    std::int64_t start_tick_ = 0;
};

// The shown size of a picture fitted into a control: scaled by the smaller
// of the two ratios, each side rounded and at least 1. False when the
// control has no area yet.
bool FitPictureSize(int control_w, int control_h, int picture_w, int picture_h, int& w, int& h);

// Appends text to name in folder, denying other writers while it writes;
// creates the file when missing. False on any failure.
bool AppendToLogFile(const std::string& path, const std::string& text);
// $XDG_STATE_HOME, else ~/.local/state; created with mode 0700 when missing.
// Empty when there is none.
std::string UserStateFolder();

}  // namespace korv::ui
