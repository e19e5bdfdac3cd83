#pragma once
// Conversion of legacy files into current ones, written beside the source:
// a study *.pd becomes *.pdj, a library *.ll / *.lc becomes *.llj / *.lcj.
// A converted file is written under a temporary name, loaded back and
// checked, and only then published under its final name by a step that
// never replaces a file, so a destination that exists (or appears meanwhile)
// is never overwritten. Legacy sources are never changed or deleted.

#include <cstdint>
#include <functional>
#include <string>

#include "model/line_records.h"

namespace korv::project {

// Temporary files of a conversion: prefix, five decimal digits, ".tmp".
inline constexpr const char* kConversionTempPrefix = "~korv-conv-";
// The failure list: section and the text that starts every fingerprint.
inline constexpr const char* kFailureListSection = "Failed";
inline constexpr const char* kFailureListFileName = "startup-failed.ini";

// True when the destination was created; false when it exists (or came into
// existence meanwhile) or when the importer refused the source, error then
// holding its message. EInOutError "Ambiguous destination: " + destination,
// "Converted file validation failed"; the errors of saving and loading back;
// EOSError when publishing fails for another reason. No temporary file is
// left behind in any case.
bool ConvertLegacyTaskFile(const std::string& source, const std::string& destination, std::string& error);
// As ConvertLegacyTaskFile; the importer's message raised as
// ELegacyTaskFormat.
bool ConvertTaskOnOpen(const std::string& source, const std::string& destination);
// The segment of the legacy library; source + "j" is written beside it when
// no such file exists. EInOutError "Ambiguous library destination: " +
// destination. After any failure the caller's segment is as it was.
void ConvertLegacyLibrary(const std::string& source, model::struct_varSegment_LC& segment);

// "V6-direct-2;" + modification time (seconds since 1970 UTC) + ";" + size
// in bytes; -1 for what cannot be read.
std::string LegacyFileFingerprint(const std::string& path);

struct TMigrationCounts {
    std::int32_t CreatedCount = 0;
    std::int32_t SkippedCount = 0;
    std::int32_t FailedCount = 0;
    bool Cancelled = false;
};

// One report line: message, 1-based position of the file, number of files,
// whether the line reports a failure.
using TMigrationProgress = std::function<void(const std::string& message, std::int32_t position, std::int32_t total,
                                              bool error)>;
// Asked before each file; true stops the run.
using TMigrationCancel = std::function<bool()>;

// Converts every *.pd file (extension in any case) of the folder, not its
// subfolders, in name order, and keeps the failure list file (an INI file,
// section "Failed", key the source's full path, value its fingerprint) up to
// date: a file that failed is tried again only once it has changed. A name
// that the INI format could not hold as it stands is written escaped and
// reads back exactly. EInOutError "Tasks directory not found: " + folder
// before anything is touched.
TMigrationCounts MigrateLegacyTasks(const std::string& folder, const std::string& failure_list,
                                    const TMigrationProgress& on_progress = {},
                                    const TMigrationCancel& should_cancel = {});

// The failure list's key of a file name and back.
std::string EncodeFailureListKey(const std::string& name, bool force_escape);
std::string DecodeFailureListKey(const std::string& key);

// Called right before a converted file is published; tests let another
// "process" create the destination there.
void SetBeforePublishHookForTesting(std::function<void(const std::string& destination)> hook);

}  // namespace korv::project
