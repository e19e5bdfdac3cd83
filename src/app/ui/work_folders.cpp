#include "app/ui/work_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "app/paths.h"
#include "base/errors.h"
#include "base/files.h"

namespace korv::ui {

std::vector<WorkFolderFailure> CreateMissingWorkFolders(const app::struct_varConfig& cfg) {
    const std::pair<const std::string*, const char*> folders[] = {
        {&cfg.Path_DB, "Data"},          {&cfg.Path_Tasks, "Tasks"},     {&cfg.Path_Library, "Library"},
        {&cfg.Path_Results, "Results"},  {&cfg.Path_Export1, "Export"},  {&cfg.Path_Export2, "Export"},
        {&cfg.Path_Export3, "Export"},   {&cfg.Path_Export4, "Export"},  {&cfg.Path_Export5, "Export"},
        {&cfg.Path_Export6, "Export"},
    };
    std::vector<WorkFolderFailure> failures;
    std::vector<std::string> tried;
    for (const auto& [field, name] : folders) {
        const std::string& folder = *field;
        // Only the default folder itself: a folder the settings name
        // elsewhere exists (or the settings fell back to the default).
        if (folder != app::GetAppBaseDir() + name + "/" || base::DirectoryExists(folder)) continue;
        bool seen = false;
        for (const std::string& t : tried) seen = seen || t == folder;
        if (seen) continue;
        tried.push_back(folder);
        const std::string path = folder.substr(0, folder.size() - 1);
        if (::mkdir(path.c_str(), 0777) == 0) continue;
        const int err = errno;
        if (err == EEXIST && base::DirectoryExists(folder)) continue;  // made meanwhile
        failures.push_back({folder, base::SystemErrorText(err)});
    }
    return failures;
}

}  // namespace korv::ui
