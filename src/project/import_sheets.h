#pragma once
// New empty sheets for the importers: appended to the list of their kind
// with the defaults of a new sheet, titled name + " " + position, and made
// the current sheet of the kind. TaskSaved is left as it is.

#include <cstdint>
#include <string>

#include "model/task_records.h"

namespace korv::project {

void AddImportSheet(model::struct_Task& task, std::int32_t kind, const std::string& name);

}  // namespace korv::project
