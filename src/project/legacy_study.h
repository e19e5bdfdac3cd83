#pragma once
// Legacy studies (*.pd, and the libraries *.ll / *.lc that share their
// format): SQLite files of the previous program generation. A study is only
// ever read: it is copied into a private temporary file, which is repaired
// and upgraded in place, read into a task and deleted.

#include <string>

#include "base/errors.h"
#include "catalog/catalog_db.h"
#include "model/task_records.h"

namespace korv::project {

// A legacy study or library that cannot be imported; the message is shown to
// the user unchanged.
class ELegacyTaskFormat : public base::Exception {
    using Exception::Exception;
};

// The tables every legacy study has, in the order they are checked and
// listed in messages.
inline constexpr const char* kLegacyStudyTables[] = {
    "Line_Sheet", "Line_Task", "Cable_Sheet", "Cable_Task", "TAT_Sheet", "TAT_Task",
    "Reac_Sheet", "Reac_Task", "Line_ListConductor", "Line_ListNeut", "Line_ListCondPhase", "Line_ListNeutPhase",
};

// The extension of path with its dot, in lower case ("" when it has none).
std::string LegacyFileExtension(const std::string& path);

// Whether path names a study that can be imported; message says why not.
// Raises only for faults of the database layer past the checks.
bool OpenLegacyStudy(const std::string& path, std::string& message);

// The folder temporary copies go to: $TEMP, $TMP or $TMPDIR (the first that
// is set), else "/tmp/"; with a trailing "/".
std::string LegacyTempFolder();

// Copies the study into a new temporary file, repairs and upgrades the copy
// and returns its path. Any failure deletes the copy and passes on.
std::string PrepareLegacyStudyCopy(const std::string& path);

// On an open copy: pairs the mixed sheets of both sheet tables under common
// tags, then repairs the cells of both cell tables.
void MapMixedStudySheets(catalog::TCatalogDatabase& db);
// Gives orphan data cells their sheet where that is unambiguous, adds
// missing segment headers and refuses cells that still have no sheet.
void RepairSheetCells(catalog::TCatalogDatabase& db, const std::string& cells, const std::string& sheets,
                      int plain_code);

// The whole import; on success task holds the study and Task_Name is path
// as given. On a reported failure task is untouched.
bool ImportLegacyStudy(const std::string& path, model::struct_Task& task, std::string& message);
// As ImportLegacyStudy, a reported failure raised as ELegacyTaskFormat.
void ImportLegacyTaskFile(const std::string& path, model::struct_Task& task);

}  // namespace korv::project
