#pragma once
// The catalog schema: the base tables of a new catalog, the upgrade that
// adds the V6 columns and tables in place, and the normalisation of text and
// Boolean values left by earlier generations.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/catalog_db.h"

namespace korv::catalog {

// (table, CREATE TABLE IF NOT EXISTS statement) of the eight base tables in
// the order a new catalog creates them.
const std::vector<std::pair<std::string, std::string>>& BaseCatalogTables();
// CREATE TABLE IF NOT EXISTS of the voltage-class table.
const char* VoltageTableSQL();

// Adds what a V6 catalog has and the file lacks; apply false only reports
// whether anything would change. Commits (apply) or rolls back (check run);
// any error rolls back and passes on.
bool UpgradeCatalogSchema(TCatalogDatabase& db, bool apply, double kep, double ket);

// Text that is not UTF-8 is read as Windows-1251; text stored as a blob
// becomes text. Returns whether any value needed (or got) rewriting. A check
// run stops at the first such value and changes nothing.
bool NormalizeTextColumns(TCatalogDatabase& db, bool apply);

// Boolean words in BOOLEAN columns ("yes", "F", ...) become 1 and 0; commits.
void NormalizeBooleanColumns(TCatalogDatabase& db);

void NormalizeCatalog(TCatalogDatabase& db);
// Opens path read-write as a file from outside (its triggers do not fire)
// and normalises it.
void NormalizeCatalogFile(const std::string& path);

// Bytes of the hex text; when they are not UTF-8 they are decoded as
// Windows-1251 and the result is the upper-case hex of the UTF-8 text.
std::pair<bool, std::string> RecodeHexText(std::string_view hex);

}  // namespace korv::catalog
