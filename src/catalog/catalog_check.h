#pragma once
// Deciding what a catalog file is and turning any acceptable file into a V6
// catalog. A file of an earlier generation is never changed: a converted
// copy is built under a temporary name beside it and published under a new
// name that never replaces an existing file.

#include <string>

#include "settings/settings.h"
#include "catalog/catalog_db.h"

namespace korv::catalog {

// Raises when the file is not a usable catalog of any generation.
void ValidateCatalog(TCatalogDatabase& db);
bool HasV6Columns(TCatalogDatabase& db);
// 4, 5 or 6; the errors of ValidateCatalog pass through.
int IsV6Catalog(const std::string& path);

// The V6 catalog to use for path: path itself when it is V6 already, an
// earlier converted copy, a new converted copy, or (interactive only) a new
// empty catalog. Empty text when the user cancelled.
std::string EnsureV6Catalog(const std::string& path, bool interactive, const TCatalogConflict& onConflict);

// A new file with the eight base tables; "Catalog already exists" when the
// name is taken.
void CreateEmptyCatalog(const std::string& path);
// Upgrades, checks and marks a catalog as V6.
void FinishV6Catalog(const std::string& path);
// Gives temp the name target; EFCreateError "Cannot publish " + target when
// target exists or the system refuses. Never replaces a file.
void PublishCatalog(const std::string& temp, const std::string& target);
// Soils and voltage classes of the previous generation's settings database
// ("Mesdun.db" beside catalogPath, or in the parent of a "Data" folder) go
// into target when it lacks those tables.
void ImportLegacySoilAndVoltage(const std::string& catalogPath, const std::string& target);
// First start: settings taken over from the previous generation's settings
// database in the base folder. settings is changed only when the whole
// database was read.
void MigrateLegacyCatalog(app::struct_varConfig& settings);

// The whole database copied with the online backup; the destination is
// created or truncated.
void CopyCatalogFile(const std::string& source, const std::string& destination);
// destination may not be null or the source itself.
void BackupCatalog(TCatalogDatabase* sourceDb, TCatalogDatabase* destinationDb);
// Creates or truncates; EFCreateError naming path.
void CreateEmptyFile(const std::string& path);
// folder + "/KORV120-{GUID}.tmp"; creates nothing.
std::string TempCatalogFileName(const std::string& folder);
// MD5 of the file's bytes, 32 lower-case hex digits.
std::string FileMD5Hex(const std::string& path);
// The source fingerprint stored in a converted copy: the file's MD5, plus
// ";" and the MD5 of its write-ahead log when there is one.
std::string CatalogFingerprint(const std::string& path);
// Name of the n-th converted copy: "<name>_V6<ext>", then "<name>_V6_<n><ext>".
std::string ConvertedCopyName(const std::string& source, int n);
void VacuumCatalog(TCatalogDatabase& db);

// Puts a new V6 catalog at the configured place (Path_DB + SPR) when no file
// is there; returns its path, or empty text when a catalog exists already.
std::string CreateDefaultCatalog(const app::struct_varConfig& settings);

}  // namespace korv::catalog
