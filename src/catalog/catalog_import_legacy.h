#pragma once
// The catalogs of the two sibling programs, the overhead-line program
// ZOLMW+ (towers, phase conductors, shield wires, insulators) and the
// cable-line program DEVUD+ (cables), imported into a catalog database.
// Their files are flat sequences of fixed-size little-endian records with
// no header. One import is one transaction: any fault rolls back every
// catalog of the run, deletions included.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "catalog/catalog_db.h"

namespace korv::catalog {

// Which program's files: 0 the overhead-line program, 1 the cable-line one.
enum TLegacySource : int { lsOverheadLine = 0, lsCableLine = 1 };
// 0 deletes the rows of each imported catalog first, 1 adds to them.
enum TLegacyImportMode : int { imReplace = 0, imAppend = 1 };

inline constexpr const char* kLegacyTowerFile = "oporazolmw.dat";
inline constexpr const char* kLegacyConductorFile = "provzolmw.dat";
inline constexpr const char* kLegacyShieldWireFile = "troszolmw.dat";
inline constexpr const char* kLegacyInsulatorFile = "izolzolmw.dat";
// The cable program names its cable file like the tower file.
inline constexpr const char* kLegacyCableFile = "oporazolmw.dat";

inline constexpr std::size_t kLegacyTowerRecordSize = 136;
inline constexpr std::size_t kLegacyWireRecordSize = 86;
inline constexpr std::size_t kLegacyInsulatorRecordSize = 78;
inline constexpr std::size_t kLegacyCableRecordSize = 200;

// (percent 0..100, stage text)
using TImportProgress = std::function<void(int percent, const std::string& stage)>;

// Reads the sibling program's files found in folder (names matched without
// regard to letter case; a missing file is skipped) into db, an open
// read-write catalog, and commits. For the overhead-line source, towers,
// wires (conductors with shield wires) and insulators say which catalogs to
// take; the cable source ignores them. Raises after rolling back:
// EInOutError "Invalid legacy file size: " + path, EConvertError "Invalid
// legacy record " + n + " in " + path for a record that cannot be read,
// EFOpenError "Ambiguous import file: " + name, SQL errors.
void ImportLegacyCatalogFiles(TCatalogDatabase& db, const std::string& folder, int source, int mode, bool towers,
                              bool wires, bool insulators, const TImportProgress& progress);

// Declared type of an import parameter.
enum class TImportParamType { Integer, Float, Text, LargeInt, DateTime };
// A value of one; only integers, reals, texts and 64-bit integers are
// accepted, the other kinds exist so that a caller's mistake is refused.
using TImportValue = std::variant<std::nullptr_t, std::int32_t, double, std::string, std::int64_t, TCatalogBlob>;

// Runs one INSERT whose parameters are bound in order, inside the
// database's transaction. The numbers of types and values must equal the
// statement's parameter count ("Invalid import parameter count"); other
// value kinds raise "Unsupported import parameter". A real bound to a
// DateTime parameter is a Julian day number and is stored as date-time
// text. Errors: EDatabaseError, or a general error "<message> SQL: <sql>".
void ExecImportInsert(TCatalogDatabase& db, const std::string& sql, const std::vector<TImportParamType>& types,
                      const std::vector<TImportValue>& values);

}  // namespace korv::catalog
