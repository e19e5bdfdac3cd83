#pragma once
// The fault-location file (*.omp): one packed 225-byte little-endian record
// per calculated circuit, no header.

#include <string>

#include "model/task_records.h"

namespace korv::exportx {

inline constexpr std::size_t kOmpRecordSize = 225;

// section_text is the language's word for a section ("Section"), used for
// records whose segment has no name.
void ExportOmpFile(const std::string& file_name, const model::struct_Task& task, const std::string& section_text);
// The file's bytes.
std::string BuildOmpFile(const std::string& file_name, const model::struct_Task& task, const std::string& section_text);

}  // namespace korv::exportx
