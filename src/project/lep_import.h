#pragma once
// Import of the sibling programs' task files (*.lep): ZOLM (overhead lines,
// 730-byte records) and VRAX (cable lines, 2372-byte records). A file is a
// plain run of fixed-size little-endian records without a header; every
// field is read at its offset, never by laying a struct over the bytes.
//
// An import appends one sheet to the task (overhead for ZOLM, cable for
// VRAX), makes it current and names it after the file. When anything goes
// wrong the task is put back exactly as it was.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/task_records.h"

namespace korv::project {

inline constexpr std::size_t kZolmRecordSize = 730;
inline constexpr std::size_t kVraxRecordSize = 2372;

// Results of ImportLepTaskFile.
inline constexpr std::int32_t kLepImportOk = 0;
inline constexpr std::int32_t kLepImportNotFound = 1;
inline constexpr std::int32_t kLepImportBadFormat = 2;

struct TLepImportStats {
    // Records that were left out: line records the acceptance pass does not
    // take, records whose row or segment number does not fit the task grid,
    // records holding a number that cannot be stored.
    std::int32_t SkippedRecords = 0;
    // Line records stored as rows (a later record of the same row number
    // replaces the earlier one).
    std::int32_t ImportedRows = 0;
};

// 0 done, 1 file not found or not readable, 2 size or content does not fit
// the format. A read error or any other exception restores the task from
// its copy and passes on.
std::int32_t ImportLepTaskFile(model::struct_Task& task, const std::string& name, bool cable,
                               TLepImportStats* stats = nullptr);
// The same on the program's current task.
std::int32_t ImportLepTaskFile(const std::string& name, bool cable, TLepImportStats* stats = nullptr);
std::int32_t ImportZolmTaskFile(const std::string& name, TLepImportStats* stats = nullptr);
std::int32_t ImportVraxTaskFile(const std::string& name, TLepImportStats* stats = nullptr);

// What the main window shows for a result other than 0:
// "Legacy import error 2".
std::string LegacyImportErrorMessage(std::int32_t code);

// The voltage class of a ZOLM record from its class text and tower name;
// 2000 when neither names one.
double ZolmVoltageClass(std::string_view class_text, std::string_view tower_name);
// Hmin of the voltage class whose U equals u exactly (the program's table,
// its built-in classes when the table is empty); -1 when there is none.
double VoltageClassHmin(double u);

struct TVraxShieldClass {
    std::int32_t Material = 0;  // Shield_Material
    double Rho = 0;             // Ω·mm²/km, 0 when the material is unknown
};
// The shield material of a VRAX cable from its resistivity in Ω·mm²/m.
TVraxShieldClass VraxShieldMaterialClass(double r);

// Moves the trench position of every row so that a phase found at (0, 0)
// becomes the common origin and the smallest phase offsets of each row are 0.
void RebaseVraxSegment(model::struct_varSegment_LC& segment);

}  // namespace korv::project
