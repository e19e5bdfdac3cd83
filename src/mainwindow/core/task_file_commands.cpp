// New, open and save of the main window's task, the conversion of a legacy
// study when it is opened, and the question about unsaved changes.

#include <utility>

#include "settings/paths.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/text.h"
#include "mainwindow/core/main_window_core.h"
#include "model/task_sheets.h"
#include "project/legacy_study.h"
#include "project/migration.h"
#include "project/task_files.h"

namespace korv::mainwindow {
namespace {

constexpr const char* kOpenFilterDefault = "KORV120 v6 |*.pdj|KORV120 v5 |*.pd";

// "name|pattern;pattern|name|pattern": the filter list of a file dialog. A
// name without patterns is dropped.
std::vector<ui::FileFilter> ParseDialogFilter(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto bar = text.find('|', start);
        parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::vector<ui::FileFilter> filters;
    for (std::size_t k = 0; k + 1 < parts.size(); k += 2) {
        ui::FileFilter f;
        f.name = base::Trim(parts[k]);
        std::size_t from = 0;
        const std::string& list = parts[k + 1];
        for (;;) {
            const auto semi = list.find(';', from);
            std::string p = base::Trim(list.substr(from, semi == std::string::npos ? std::string::npos : semi - from));
            if (!p.empty()) f.patterns.push_back(std::move(p));
            if (semi == std::string::npos) break;
            from = semi + 1;
        }
        if (!f.patterns.empty()) filters.push_back(std::move(f));
    }
    return filters;
}

// The path with its extension (from the last dot of the file name on)
// replaced by ext; ext added when the name has none.
std::string ReplaceExtension(const std::string& path, const std::string& ext) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ext;
    return path.substr(0, dot) + ext;
}

// Whether a save to name would replace a file. An absolute name (the file
// dialog's) is written exactly as spelled, so only that spelling counts; a
// relative name is matched as the writer matches it.
bool SaveTargetExists(const std::string& name) {
    if (!name.empty() && name[0] == '/') return base::FileExists(name);
    return app::AppFileExists(name);
}

struct Destination {
    int status = app::rsNotFound;
    std::string path;      // the study's name with ".pdj", in the study's folder
    std::string resolved;  // the existing file as spelled on disk (found)
};

// The *.pdj beside the study, looked up in the study's own folder without
// regard to letter case.
Destination StudyDestination(const std::string& study) {
    Destination d;
    d.path = ReplaceExtension(app::ToUnixPathSeparators(study), ".pdj");
    const std::string folder = d.path.find('/') == std::string::npos ? std::string() : base::DirName(d.path);
    d.status = app::ResolvePath(base::FileNamePart(d.path), folder, app::rkFile, d.resolved);
    return d;
}

}  // namespace

std::string MainWindowCore::Message(const std::string& key, const std::string& def) const {
    return texts_.Lookup("MESSAGES", key, def);
}

std::string MainWindowCore::TextByLanguage(const char* key, const char* ru, const char* en) const {
    return texts_.Lookup("TEXT", key, services_.RussianInterface() ? ru : en);
}

bool MainWindowCore::Confirm(const std::string& question) {
    return dialogs_.Ask(question, ui::MessageButtons::YesNo) == ui::MessageResult::Yes;
}

std::vector<ui::FileFilter> MainWindowCore::OpenDialogFilters() const {
    return ParseDialogFilter(Message("sopendialog1_filter", kOpenFilterDefault));
}

std::vector<ui::FileFilter> MainWindowCore::SaveDialogFilters() { return {{"KORV120 V6 (*.pdj)", {"*.pdj"}}}; }

// ---- New ---------------------------------------------------------------------------

void MainWindowCore::NewTask() {
    model::struct_Task fresh;
    model::InitializeTask(fresh, "", Message("ssheetnew", "sSheetNew"));
    task_ = std::move(fresh);
    task_file_name_.clear();
    UpdateStatusLine("");
    RefreshMainWindow();
}

void MainWindowCore::aTaskNewExecute() {
    RunTaskAction("aTaskNew", [this] {
        if (ConfirmSaveChanges()) NewTask();
    });
}

// ---- Open --------------------------------------------------------------------------

void MainWindowCore::OpenTaskIntoWindow(const std::string& path) {
    model::struct_Task fresh;
    project::LoadTaskFile(path, fresh);
    fresh.General.TaskSaved = true;
    fresh.General.Task_Name = path;
    fresh.General.fCalc = false;
    model::ClearTaskResults(fresh);
    task_ = std::move(fresh);
    task_file_name_ = path;
    RefreshMainWindow();
}

void MainWindowCore::OpenTaskFile(const std::string& path, bool overwrite) {
    if (project::LegacyFileExtension(path) != ".pd") throw base::EConvertError("Expected a legacy .pd study");
    const Destination dest = StudyDestination(path);
    if (dest.status == app::rsAmbiguous) throw base::EConvertError("Ambiguous destination: " + dest.path);
    std::string target = dest.path;
    if (dest.status == app::rsFound) {
        if (!overwrite) {
            const std::string pattern =
                TextByLanguage("startup.task.exists", "Файл уже существует: %s", "The file already exists: %s");
            throw base::EConvertError(base::Format(pattern, {base::FileNamePart(dest.resolved)}));
        }
        model::struct_Task study;
        project::ImportLegacyTaskFile(path, study);
        study.General.TaskSaved = true;
        study.General.Task_Name = dest.resolved;
        // Written through a temporary file: the old *.pdj stays whole until
        // the new one is complete.
        project::SaveTaskFile(dest.resolved, study);
        target = dest.resolved;
    } else if (!project::ConvertTaskOnOpen(path, dest.path)) {
        throw base::EConvertError("Destination appeared during conversion: " + dest.path);
    }
    OpenTaskIntoWindow(target);
}

void MainWindowCore::aTaskOpenExecute() {
    RunTaskAction(
        "aTaskOpen",
        [this] {
            auto refresh = [this] {
                RefreshMainWindow();
                UpdateActionStates();
            };
            if (!ConfirmSaveChanges()) return refresh();
            ui::FileDialogOptions o;
            o.folder = config_.Path_Tasks;
            o.filters = OpenDialogFilters();
            const std::optional<std::string> chosen = dialogs_.OpenFile(o);
            if (!chosen) return refresh();
            const std::string& path = *chosen;
            if (project::LegacyFileExtension(path) != ".pd") {
                OpenTaskIntoWindow(path);
                return refresh();
            }
            if (!Confirm(TextByLanguage("startup.convert.confirm",
                                        "Преобразовать старое исследование в .pdj? Исходный файл .pd сохранится.",
                                        "Convert the old study to .pdj? The source .pd file will be kept.")))
                return;
            const Destination dest = StudyDestination(path);
            if (dest.status == app::rsFound) {
                // The question names the file that would be replaced.
                if (!Confirm(Message("sfileexist", "sFileExist") + "\n" + dest.resolved)) return;
                OpenTaskFile(path, true);
            } else {
                OpenTaskFile(path, false);
            }
            refresh();
        },
        false);
}

// ---- Save ----------------------------------------------------------------------------

void MainWindowCore::StoreTaskFile(const std::string& path) {
    model::struct_Task copy = task_;
    copy.General.TaskSaved = true;
    copy.General.Task_Name = path;
    project::SaveTaskFile(path, copy);
    task_file_name_ = path;
    task_.General.TaskSaved = true;
    task_.General.Task_Name = path;
    UpdateStatusLine(path);
}

bool MainWindowCore::SaveWindowTask(bool ask_name) {
    std::string name = task_file_name_;
    if (ask_name || name.empty()) {
        ui::FileDialogOptions o;
        // A task that has a file is offered in its own folder under its own
        // name; a new one in the tasks folder.
        const std::string full = name.empty() || name[0] == '/' ? name : app::PathBase(name);
        o.folder = full.empty() ? config_.Path_Tasks : base::DirName(full);
        o.file_name = base::FileNamePart(name);
        o.filters = SaveDialogFilters();
        o.confirm_overwrite = true;
        const std::optional<std::string> chosen = dialogs_.SaveFile(o);
        if (!chosen) return false;
        name = *chosen;
    }
    if (const std::string forced = ui::ForceFileExtension(name, "pdj"); forced != name) {
        // The dialog's own overwrite question covered only the name as typed.
        name = forced;
        if (SaveTargetExists(name) && !Confirm(Message("sfileexist", "sFileExist") + "\n" + name)) return false;
    }
    try {
        StoreTaskFile(name);
        return true;
    } catch (const std::exception& e) {
        const std::string pattern = TextByLanguage("main.save_failed", "Не удалось сохранить задание в %s: %s",
                                                   "Cannot save the task to %s: %s");
        dialogs_.ShowMessage(base::Format(pattern, {name, base::ErrorReason(e)}), ui::MessageKind::Error);
        return false;
    }
}

void MainWindowCore::aTaskSaveExecute() {
    RunTaskAction("aTaskSave", [this] { SaveWindowTask(false); });
}

void MainWindowCore::aTaskSaveAsExecute() {
    RunTaskAction("aTaskSaveAs", [this] { SaveWindowTask(true); });
}

}  // namespace korv::mainwindow
