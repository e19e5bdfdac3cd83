#include "project/legacy_library.h"

#include "app/paths.h"
#include "base/text.h"
#include "project/legacy_study.h"

namespace korv::project {

namespace {

std::string LowerExtension(const std::string& path) {
    const std::string p = app::ToUnixPathSeparators(path);
    const auto slash = p.find_last_of('/');
    const auto dot = p.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return base::AsciiLower(p.substr(dot));
}

}  // namespace

void ImportLegacyLibrary(const std::string& path, model::struct_varSegment_LC& segment) {
    segment = model::struct_varSegment_LC{};
    const std::string ext = LowerExtension(path);
    if (ext != ".ll" && ext != ".lc") throw ELegacyTaskFormat("Invalid legacy library extension");
    model::struct_Task scratch;
    ImportLegacyTaskFile(path, scratch);
    const auto& sheets = ext == ".ll" ? scratch.Line_Models : scratch.Cable_Models;
    int count = 0;
    for (const auto& sheet : sheets)
        for (const auto& s : sheet.Segments) {
            segment = s;
            ++count;
        }
    if (count != 1 || segment.idCurrent < 0 || segment.Lines.empty())
        throw ELegacyTaskFormat("Incomplete or ambiguous legacy library segment: " + path);
}

}  // namespace korv::project
