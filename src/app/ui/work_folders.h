#pragma once
// The working folders in the base folder that the program writes into
// (Data, Tasks, Library, Results, Export): a fresh installation has none of
// them, so the start-up makes the ones the settings point at.

#include <string>
#include <vector>

#include "app/settings.h"

namespace korv::ui {

struct WorkFolderFailure {
    std::string folder;  // with a trailing "/"
    std::string reason;  // the system's text
};

// Creates each default folder of cfg that is missing; folders the user chose
// elsewhere are left alone. Returns the folders that could not be created.
std::vector<WorkFolderFailure> CreateMissingWorkFolders(const app::struct_varConfig& cfg);

}  // namespace korv::ui
