/*
 * Does the start-up work and keeps the texts, bars and log that the window shows. After Start, the
 * first Tick makes the work folders, prepares the catalog and, if that succeeded, converts the
 * task files; later ticks wait out the minimum showing time, then append the log and close.
 * Failures of the catalog or the conversion become view texts and set failed_, which is never
 * cleared, and the window still closes. The steps share the program's Config, which the catalog
 * step may replace before the task step reads its folder from it.
 */
#include "app/ui/startup_work.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "app/paths.h"
#include "app/settings.h"
#include "app/ui/component.h"
#include "app/ui/startup_sequence.h"
#include "app/ui/work_folders.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/numbers.h"

namespace korv::ui {

// Fills the view before any step has run, so the window has texts from the start. The three
// arguments are kept as references and must outlive this object.
StartupWork::StartupWork(StartupServices& services, const LanguageTexts& texts, const Clock& clock)
    : services_(services), texts_(texts), clock_(clock) {
    const auto& cfg = app::Config();
    view_.title = Text("startup.title");
    view_.build_info = "KORV120LXv6 " + TextDef("main.version", "Версия") + " " + app::ProgramVersionText() +
                       " · " + TextDef("about.build", "Дата сборки") + " " + app::BuildDateText();
    view_.database = Fmt(Text("startup.catalog.path"), cfg.Path_DB + cfg.SPR);
    view_.catalog = Text("startup.catalog.check");
    view_.compact = view_.catalog;  // shown before the first step runs
    view_.directory = Fmt(Text("startup.task.path"), cfg.Path_Tasks);
    view_.tasks = Text("startup.task.waiting");
    view_.journal = Text("startup.log");
}

std::string StartupWork::Text(const std::string& key) const { return texts_.Lookup("TEXT", key, key); }

// Text passes the key itself as the fallback, so a result equal to the key counts as untranslated
// and def is used.
std::string StartupWork::TextDef(const std::string& key, const std::string& def) const {
    std::string t = Text(key);
    return t == key ? def : t;
}

// A translated pattern that does not fit its argument must not hide the
// value: show the pattern and the value side by side.
std::string StartupWork::Fmt(const std::string& pattern, const std::string& arg) const {
    try {
        return base::Format(pattern, {arg});
    } catch (const base::Exception&) {
        return pattern + " " + arg;
    }
}

std::string StartupWork::Fmt(const std::string& pattern, const std::string& arg1, const std::string& arg2) const {
    try {
        return base::Format(pattern, {arg1, arg2});
    } catch (const base::Exception&) {
        return pattern + " " + arg1 + ": " + arg2;
    }
}

void StartupWork::Changed() {
    if (on_changed) on_changed();
}

// Lets the window show a text while a step is still running. The events processed here can include
// another timer tick or a close request, so call it only while busy_ is set, which turns both
// away.
void StartupWork::Pump() {
    Changed();
    if (process_events) process_events();
}

void StartupWork::AddLog(const std::string& line) {
    view_.log.push_back(line);
    Changed();
}

void StartupWork::Start() {
    start_tick_ = clock_.MonotonicMs();
    timer_enabled_ = true;
}

// The busy_ test stops a tick that arrives through Pump in the middle of the work; done_ keeps the
// work from running a second time.
void StartupWork::Tick() {
    if (closed_ || !timer_enabled_) return;
    if (busy_) return;
    if (!done_) {
        {
            ScopedFlag busy(busy_);
            view_.compact = Text("startup.catalog.check");
            view_.catalog = view_.compact;
            Pump();
            WorkFolderStep();
            CatalogStep();
            if (failed_) {
                view_.tasks = Text("startup.catalog.failed");
            } else {
                TaskStep();
            }
            view_.bar_tasks = 100;
            view_.bar_compact = 100;
            // Set after a failure too: until done_ is true neither the timer nor the user can
            // close the window.
            done_ = true;
        }
        // Sent after busy_ has been cleared, so a listener already finds CanClose() true.
        Changed();
    }
    // With a minimum of 2000 ms, 1999 elapsed still waits and 2000 closes. Work that took longer
    // than that closes in the same tick.
    if (done_ && clock_.MonotonicMs() - start_tick_ > kStartupMinimumMs - 1) Finish();
}

// A request after the window has closed returns true without appending the log again.
bool StartupWork::RequestClose() {
    if (!CanClose()) return false;
    if (!closed_) Finish();
    return true;
}

void StartupWork::Finish() {
    timer_enabled_ = false;
    AppendStartupLog();
    closed_ = true;
    Changed();
}

// A folder that cannot be made (a read-only installation) is only noted:
// whatever needs it reports its own failure.
void StartupWork::WorkFolderStep() {
    for (const WorkFolderFailure& f : CreateMissingWorkFolders(app::Config()))
        AddLog(Fmt(Text("startup.folder.failed"), f.folder, f.reason));
}

// A settings file that cannot be written costs only the settings of this
// run; the catalog and the task files are not affected by it.
void StartupWork::SaveSettings(const app::struct_varConfig& cfg) {
    const std::string path = app::PathBase(app::kConfigFileName);
    try {
        app::SaveConfigJson(path, cfg);
    } catch (const std::exception& e) {
        AddLog(Fmt(Text("startup.settings.failed"), path, base::ErrorReason(e)));
    }
}

// The order protects the settings: the voltage classes are loaded from target before Config
// changes, so a catalog that cannot be read leaves Config pointing where it did. An exception
// marks the catalog as not prepared and puts the default voltage classes in place.
void StartupWork::CatalogStep() {
    auto& cfg = app::Config();
    try {
        const std::string path = services_.GetCatalogDatabasePath();
        const int generation = services_.IsV6Catalog(path);
        const std::string target = services_.EnsureV6Catalog(services_.GetCatalogDatabasePath());
        bool settings_tried = false;
        services_.LoadVoltageClasses(target);
        // True when the catalog in use is not the configured one, as after a conversion. A target
        // of /data/cat.db is split into Path_DB /data/ and SPR cat.db, so that joining the two
        // gives target again.
        if (target != cfg.Path_DB + cfg.SPR) {
            app::struct_varConfig copy = cfg;
            copy.Path_DB = base::DirName(target) + "/";
            copy.SPR = target.substr(target.find_last_of('/') + 1);
            // When the settings file failed to load at the start it is left as it is on disk, and
            // the new path holds for this run alone.
            if (ConfigSaveAllowed()) {
                SaveSettings(copy);
                settings_tried = true;
            }
            // Done even when the write failed, since SaveSettings only logs that; this run then
            // uses the catalog just loaded.
            cfg = copy;
            view_.database = Fmt(Text("startup.catalog.path"), target);
            AddLog(base::Format("V%d -> V6: %s", {generation, target}));
        }
        // Not a second time when the write above failed: one log line is enough.
        if (ConfigSaveAllowed() && !settings_tried && !base::FileExists(app::PathBase(app::kConfigFileName)))
            SaveSettings(cfg);
        AddLog(Text("startup.catalog.ready"));
        view_.catalog = Text("startup.catalog.ready");
        view_.bar_catalog = 100;
        view_.bar_compact = 40;
    } catch (const std::exception& e) {
        services_.SetCatalogNotPrepared();
        // The status line keeps the outcome for the rest of the window's
        // time; the log keeps the details.
        view_.compact = e.what();
        AddLog(e.what());
        // Makes Tick skip the task conversion.
        failed_ = true;
        services_.FillDefaultVoltageClasses();
    }
    Changed();
}

void StartupWork::TaskStep() {
    view_.tasks = Text("startup.task.waiting");
    view_.compact = view_.tasks;
    Changed();
    // Without a conversion the waiting text stays, and Tick fills the bars.
    if (!services_.HasTaskMigration()) return;
    try {
        TaskMigrationResult r = services_.MigrateLegacyTasks(
            app::Config().Path_Tasks, app::PathBase(kStartupFailedName),
            [this](const std::string& line, int done, int total, bool failure) {
                OnTaskProgress(line, done, total, failure);
            });
        view_.tasks = base::Format("Создано %d · Пропущено %d · Ошибок %d", {r.created, r.skipped, r.failed});
        if (r.failed > 0) {
            failed_ = true;
            view_.compact = view_.tasks;
        }
        // Tested after the failure count, so a stopped run replaces the counts in the compact line
        // with its own text.
        if (r.stopped) {
            failed_ = true;
            view_.compact = Text("startup.task.stopped");
            AddLog(view_.compact);
        }
    } catch (const std::exception& e) {
        view_.compact = e.what();
        AddLog(e.what());
        failed_ = true;
    }
    Changed();
}

// Called back from inside MigrateLegacyTasks. The line goes straight into the log, not through
// AddLog, because the Pump at the end announces log, text and bars together.
void StartupWork::OnTaskProgress(const std::string& line, int done, int total, bool failure) {
    if (failure) failed_ = true;
    view_.log.push_back(line);
    std::string pattern = Text("startup.task.count");
    try {
        view_.tasks = base::Format(pattern, {done, total});
    } catch (const base::Exception&) {
        view_.tasks = pattern + " " + std::to_string(done) + "/" + std::to_string(total);
    }
    // The catalog step has brought the compact bar to 40, so the conversion spreads over the other
    // 60: 3 of 4 gives 45 + 40 = 85, and 75 on the task bar. A total of 0 leaves the bars alone
    // and avoids a division by zero.
    if (total > 0) {
        view_.bar_tasks = done * 100 / total;
        view_.bar_compact = done * 60 / total + 40;
    }
    Pump();
}

std::string StartupWork::LogBlock() const {
    std::string b = "\n=== " + FormatDateTime(clock_.Now()) + " ===\n";
    b += view_.build_info + "\n";
    b += view_.database + "\n";
    b += view_.catalog + "\n";
    b += view_.directory + "\n";
    b += view_.tasks + "\n";
    for (auto& line : view_.log) b += line + "\n";
    return b;
}

// A false result and an exception are treated alike: the state folder is tried next, then the log
// is given up, so that closing the window goes on.
std::string StartupWork::AppendStartupLog() const {
    const std::string block = LogBlock();
    std::string path = app::PathBase(kStartupLogName);
    try {
        if (AppendToLogFile(path, block)) return path;
    } catch (...) {
    }
    try {
        std::string folder = UserStateFolder();
        if (!folder.empty()) {
            path = folder + kStartupLogName;
            if (AppendToLogFile(path, block)) return path;
        }
    } catch (...) {
    }
    return "";
}

bool FitPictureSize(int control_w, int control_h, int picture_w, int picture_h, int& w, int& h) {
    if (control_w <= 0 || control_h <= 0 || picture_w <= 0 || picture_h <= 0) return false;
    // The smaller ratio keeps the whole picture inside: 400 x 100 in a control of 100 x 50 has
    // ratios 0.25 and 0.5 and becomes 100 x 25. A very flat picture could round to 0, hence the
    // minimum of 1.
    const double scale = std::min(double(control_w) / picture_w, double(control_h) / picture_h);
    w = std::max(1, static_cast<int>(std::lround(picture_w * scale)));
    h = std::max(1, static_cast<int>(std::lround(picture_h * scale)));
    return true;
}

bool AppendToLogFile(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno != ENOENT) return false;
        // Reached only when the name did not exist. O_EXCL makes this fail if something has taken
        // the name since the first open; O_NOFOLLOW refuses a symbolic link in both calls.
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) return false;
    }
    struct stat st{};
    // Only a regular file is written. LOCK_NB gives up at once instead of holding up the closing
    // window while another process has the lock. The lock is advisory, so it keeps out only
    // writers that also use flock, and it ends with the close.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    const char* p = text.data();
    size_t left = text.size();
    bool ok = true;
    while (left > 0) {
        // write may take only part of the text, so p and left advance by what was really written.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::close(fd);
    return ok;
}

std::string UserStateFolder() {
    std::string folder;
    const char* xdg = std::getenv("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is ignored, as the XDG base directory specification asks.
    if (xdg && xdg[0] == '/') {
        folder = xdg;
    } else {
        std::string home = app::HomeFolder();
        if (home.empty()) return "";
        folder = app::IncludeTrailingSlash(home) + ".local/state";
    }
    folder = app::IncludeTrailingSlash(folder);
    // Create missing levels, the state folder itself private to the user.
    for (size_t p = 1; p < folder.size(); ++p) {
        // The trailing slash added above brings in the last level: /home/u/.local/state/ gives
        // /home, /home/u, /home/u/.local and /home/u/.local/state in turn. A level that exists
        // already is no error.
        if (folder[p] != '/') continue;
        std::string part = folder.substr(0, p);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return "";
    }
    return base::DirectoryExists(folder) ? folder : "";
}

}  // namespace korv::ui
