#pragma once
// One catalog of two catalog databases compared row by row: the source rows
// that the local catalog lacks or holds in an older state, and the copy of
// the rows the user marked into the local catalog. Rows are matched by a key
// made of their descriptive columns, since the two files number their rows
// independently. Nothing of the source ever becomes part of a statement's
// text: table names are the program's own, column names the local
// catalog's, values bound parameters.

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/catalog_db.h"

namespace korv::catalog {

enum TImportStatus : std::int32_t {
    isNew = 0,    // no local row has the same key
    isNewer = 1,  // a local row has the same key and an older Date
};

struct TCatalogDifference {
    std::int32_t SourceTag = 0;
    std::int32_t TargetTag = 0;  // the matching local row (isNewer), else 0
    std::string Title;           // as stored
    std::string Group;           // the group part of the key
    double U = 0;                // the voltage part of the key, kV
    double S = 0;                // transformers: rated power, MVA; else 0
    std::int32_t Windings = 0;   // transformers: N_Windings; else 0
    TImportStatus Status = isNew;
    bool Selected = true;
};

using TCatalogDifferences = std::vector<TCatalogDifference>;

// The compare key of the current row of a query on kind's table:
// length of the group part + ":" + group part + length of the title part +
// ":" + title part + voltage part + "|" + windings part. Lengths count
// bytes; the voltage is written as "0.############" with ".". A column the
// row lacks counts as NULL.
std::string CatalogCompareKey(const TCatalogQuery& row, TCatalogKind kind);

// Fills differences; kind must be ckTower..ckReactor, else EDatabaseError
// "Unsupported catalog". Only reads; both transactions are rolled back.
void CompareCatalogs(TCatalogDifferences& differences, TCatalogDatabase& sourceDb, TCatalogDatabase& localDb,
                     TCatalogKind kind);

// Copies the selected rows into localDb (read-write) and commits: an update
// of the matching row or an insert, over the columns both tables have;
// towers with their attachment points. EDatabaseError "Source record
// disappeared", "Destination record changed", "Unsupported catalog". Any
// error rolls localDb back; sourceDb's transaction is always rolled back.
void ApplyCatalogDifferences(TCatalogDatabase& sourceDb, TCatalogDatabase& localDb, TCatalogKind kind,
                             const TCatalogDifferences& differences);

}  // namespace korv::catalog
