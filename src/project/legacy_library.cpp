/*
 * Reads a one-segment library by importing the file as a whole study into a scratch task and
 * copying out the segment found there.
 */
#include "project/legacy_library.h"

#include "project/legacy_study.h"

namespace korv::project {

void ImportLegacyLibrary(const std::string& path, model::struct_varSegment_LC& segment) {
    segment = model::struct_varSegment_LC{};
    const std::string ext = LegacyFileExtension(path);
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
    // segment holds the last one copied, so two segments give count 2 and are refused.
    if (count != 1 || segment.idCurrent < 0 || segment.Lines.empty())
        throw ELegacyTaskFormat("Incomplete or ambiguous legacy library segment: " + path);
}

}  // namespace korv::project
