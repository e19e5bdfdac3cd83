/*
 * Finds the source catalog's rows that the local catalog lacks or holds with an older date, and
 * copies the chosen ones across. Comparing loads the local table into a map from a text key to
 * date and row number, then looks up each source row in it. The resulting list links the two
 * passes: applying it rereads every selected source row by its number and writes it by update or
 * insert. The local database is committed once, after the last row, so an error on any row undoes
 * them all.
 */
#include "catalog/catalog_compare.h"

#include <unordered_map>
#include <utility>

#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "catalog/catalog_dates.h"

namespace korv::catalog {

using base::EDatabaseError;

namespace {

// A range test, so it relies on the declared order of the enumerators: a kind placed outside
// ckTower to ckReactor is refused here.
void CheckKind(TCatalogKind kind) {
    if (kind < ckTower || kind > ckReactor) throw EDatabaseError("Unsupported catalog");
}

// Parts left at their defaults still go into the key, as an empty group or a zero, so every row of
// one kind is compared by the same parts.
struct KeyParts {
    std::string group;
    std::string title;
    double u = 0;  // kV
    std::int32_t windings = 0;
};

// A column the row lacks counts as NULL: catalogs of earlier generations
// may miss some of the key's columns.
const TCatalogField& FieldOf(const TCatalogQuery& row, const char* name) {
    // Static, so that a reference to it stays valid after the return.
    static const TCatalogField null_field;
    const TCatalogField* f = row.FindField(name);
    return f ? *f : null_field;
}

// Group and title are trimmed, so rows differing only in surrounding blanks match. Both databases
// must go through this same function, since a part chosen differently on one side would make its
// rows look new.
KeyParts PartsOf(const TCatalogQuery& row, TCatalogKind kind) {
    KeyParts k;
    k.title = base::Trim(FieldOf(row, "Title").AsString());
    switch (kind) {
        case ckTAT:
            k.group = std::to_string(FieldOf(row, "Type").AsInteger());
            k.u = FieldOf(row, "U_V").AsFloat();
            k.windings = static_cast<std::int32_t>(FieldOf(row, "N_Windings").AsInteger());
            break;
        case ckReactor: k.u = FieldOf(row, "Un").AsFloat(); break;
        case ckTower:
        case ckCable:
            k.group = base::Trim(FieldOf(row, "Group").AsString());
            k.u = FieldOf(row, "U").AsFloat();
            break;
        default: k.group = base::Trim(FieldOf(row, "Group").AsString()); break;
    }
    return k;
}

// The lengths keep neighbouring parts apart. With no group, title "AB1" at 10 kV gives
// "0:3:AB110|0" and title "AB" at 110 kV gives "0:2:AB110|0"; without the lengths the two would be
// the same text.
std::string KeyOf(const KeyParts& k) {
    return std::to_string(k.group.size()) + ":" + k.group + std::to_string(k.title.size()) + ":" + k.title +
           base::FormatPattern(k.u, "0.############", '.') + "|" + std::to_string(k.windings);
}

// A table without a Date column yields 0 for its rows, so a dated source row counts as newer than
// they are.
double DateOf(const TCatalogQuery& row) { return CatalogDateTimeValue(FieldOf(row, "Date")); }

std::int32_t TagOf(const TCatalogQuery& row) { return static_cast<std::int32_t>(row.FieldByName("Tag").AsInteger()); }

// The value with its own storage type, for a bound parameter.
TCatalogValue ValueOf(const TCatalogField& f) {
    // Goes by the type of the stored value, not the declared column type, so a text kept in a
    // numeric column is copied as text. Blobs are wrapped to stay distinct from text, as both are
    // read with Bytes.
    switch (f.StorageType()) {
        case SQLITE_INTEGER: return f.AsInteger();
        case SQLITE_FLOAT: return f.AsFloat();
        case SQLITE_TEXT: return f.Bytes();
        case SQLITE_BLOB: return TCatalogBlob{f.Bytes()};
        default: return nullptr;
    }
}

std::vector<std::string> TableColumns(TCatalogDatabase& db, const std::string& table) {
    std::vector<std::string> names;
    auto q = OpenCatalogSQL(db, "PRAGMA table_info(" + QuoteSQLIdent(table) + ")");
    for (; !q->Eof(); q->Next()) names.push_back(q->FieldByName("name").AsString());
    return names;
}

// The local tower's points become those of the source tower, and its counts
// follow them (a catalog without the count triggers keeps them only so).
void CopyTowerPoints(TCatalogDatabase& sourceDb, TCatalogDatabase& localDb, std::int64_t source_tower,
                     std::int64_t local_tower) {
    // The old points are deleted first, so updating a tower replaces its points instead of adding
    // to them. The X column's name is asked of each database separately, as it may differ; the
    // alias X_Coord lets the loop below read it under one name.
    for (const char* table : {"Tower_Cond", "Tower_Neut"}) {
        ExecCatalogSQL(localDb, std::string("DELETE FROM ") + table + " WHERE Tag_Tower=:t", {{"t", local_tower}});
        auto q = OpenCatalogSQL(sourceDb,
                                "SELECT Phase, Position_Number, " + TowerPointXColumn(sourceDb, table) +
                                    " AS X_Coord, Y_Coord FROM " + table + " WHERE Tag_Tower=:t ORDER BY Tag",
                                {{"t", source_tower}});
        const std::string insert = std::string("INSERT INTO ") + table + " (Phase, Position_Number, " +
                                   TowerPointXColumn(localDb, table) + ", Y_Coord, Tag_Tower) VALUES (:p, :n, :x, :y, :t)";
        for (; !q->Eof(); q->Next())
            ExecCatalogSQL(localDb, insert,
                           {{"p", ValueOf(q->FieldByName("Phase"))},
                            {"n", ValueOf(q->FieldByName("Position_Number"))},
                            {"x", ValueOf(q->FieldByName("X_Coord"))},
                            {"y", ValueOf(q->FieldByName("Y_Coord"))},
                            {"t", local_tower}});
    }
    // Runs after both tables are filled, because it counts the rows just written. The division is
    // an integer one: 6 conductor points give 2 circuits, and 7 still give 2.
    if (CatalogColumnExists(localDb, "Tower", "CountCircuits") && CatalogColumnExists(localDb, "Tower", "CountNeutrales"))
        ExecCatalogSQL(localDb,
                       "UPDATE Tower SET CountCircuits = (SELECT COUNT(*) FROM Tower_Cond WHERE Tag_Tower=:t)/3, "
                       "CountNeutrales = (SELECT COUNT(*) FROM Tower_Neut WHERE Tag_Tower=:t) WHERE Tag=:t",
                       {{"t", local_tower}});
}

void ApplyOne(TCatalogDatabase& sourceDb, TCatalogDatabase& localDb, TCatalogKind kind, const std::string& table,
              const std::vector<std::string>& local_columns, const TCatalogDifference& d) {
    // The list holds only row numbers and display values, so the full row is read again here; it
    // may have been deleted since the comparison.
    auto src = CatalogQueryByTag(sourceDb, kind, d.SourceTag);
    if (src->Eof()) throw EDatabaseError("Source record disappeared");
    std::vector<std::string> columns;
    std::vector<std::pair<std::string, TCatalogValue>> params;
    for (const std::string& c : local_columns) {
        // The local database keeps its own row numbers: the source's Tag could already belong to
        // another local row.
        if (base::AsciiEqualIgnoreCase(c, "Tag")) continue;
        if (const TCatalogField* f = src->FindField(c)) {
            // The parameter is named before the column is added, so p0 belongs to columns[0], p1
            // to columns[1] and so on. The statements below rebuild the names from the same index.
            params.emplace_back("p" + std::to_string(columns.size()), ValueOf(*f));
            columns.push_back(c);
        }
    }
    std::string sql;
    if (d.TargetTag != 0) {
        std::string set;
        for (std::size_t i = 0; i < columns.size(); ++i)
            set += (i ? ", " : "") + QuoteSQLIdent(columns[i]) + " = :p" + std::to_string(i);
        // With no shared column the update still has to touch the row, so that the check of the
        // change count below can tell whether it exists.
        if (set.empty()) set = "Tag = Tag";
        sql = "UPDATE " + table + " SET " + set + " WHERE Tag = :tag";
        params.emplace_back("tag", std::int64_t{d.TargetTag});
    } else if (columns.empty()) {
        sql = "INSERT INTO " + table + " DEFAULT VALUES";
    } else {
        std::string names, values;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            names += (i ? ", " : "") + QuoteSQLIdent(columns[i]);
            values += (i ? ", :p" : ":p") + std::to_string(i);
        }
        sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + values + ")";
    }
    ExecCatalogSQL(localDb, sql, params);
    // An update whose target row has gone succeeds in SQLite with 0 changes, and this turns that
    // into an error. It must come before the tower points are copied, as their statements
    // overwrite the count.
    if (sqlite3_changes(localDb.Connection()) != 1) throw EDatabaseError("Destination record changed");
    if (kind == ckTower) {
        // For a new tower the rowid has to be fetched now: inserting its points would replace it
        // with the rowid of a point.
        const std::int64_t local_tower =
            d.TargetTag != 0 ? std::int64_t{d.TargetTag} : sqlite3_last_insert_rowid(localDb.Connection());
        CopyTowerPoints(sourceDb, localDb, d.SourceTag, local_tower);
    }
}

}  // namespace

std::string CatalogCompareKey(const TCatalogQuery& row, TCatalogKind kind) { return KeyOf(PartsOf(row, kind)); }

void CompareCatalogs(TCatalogDifferences& differences, TCatalogDatabase& sourceDb, TCatalogDatabase& localDb,
                     TCatalogKind kind) {
    CheckKind(kind);
    // Cleared only after the kind is accepted, so an unsupported kind leaves the caller's list as
    // it was. A later error can leave it partly filled.
    differences.clear();
    const std::string sql = "SELECT * FROM " + CatalogTableName(kind) + " ORDER BY Tag";
    struct Entry {
        double date;  // Julian day, 0 for none
        std::int32_t tag;
    };
    try {
        // Read completely before the source is opened, so that each source row costs one lookup
        // instead of a query.
        std::unordered_map<std::string, Entry> local;
        for (auto q = OpenCatalogSQL(localDb, sql); !q->Eof(); q->Next()) {
            const Entry e{DateOf(*q), TagOf(*q)};
            auto [it, added] = local.try_emplace(KeyOf(PartsOf(*q, kind)), e);
            // The latest date stands for the key; on equal dates the later row.
            if (!added && e.date >= it->second.date) it->second = e;
        }
        for (auto q = OpenCatalogSQL(sourceDb, sql); !q->Eof(); q->Next()) {
            const KeyParts parts = PartsOf(*q, kind);
            const double date = DateOf(*q);
            const auto it = local.find(KeyOf(parts));
            // Equal dates count as up to date. A source row saved at noon against a local one from
            // midnight of that day is 0.5 days later and is listed; one with the same moment, or
            // with both dates missing (0 and 0), is skipped.
            if (it != local.end() && !(it->second.date < date)) continue;
            TCatalogDifference d;
            d.SourceTag = TagOf(*q);
            d.Title = FieldOf(*q, "Title").AsString();
            d.Group = parts.group;
            d.U = parts.u;
            if (kind == ckTAT) {
                d.S = FieldOf(*q, "S").AsFloat();
                d.Windings = parts.windings;
            }
            // Without a match the defaults remain, isNew and target 0, and ApplyOne takes target 0
            // as the order to insert.
            if (it != local.end()) {
                d.Status = isNewer;
                d.TargetTag = it->second.tag;
            }
            differences.push_back(std::move(d));
        }
    } catch (...) {
        CatalogRollbackQuietly(sourceDb);
        CatalogRollbackQuietly(localDb);
        throw;
    }
    CatalogRollback(sourceDb);
    CatalogRollback(localDb);
}

void ApplyCatalogDifferences(TCatalogDatabase& sourceDb, TCatalogDatabase& localDb, TCatalogKind kind,
                             const TCatalogDifferences& differences) {
    CheckKind(kind);
    const std::string table = CatalogTableName(kind);
    try {
        // Read once, since all rows go into the same table. These names decide what is copied: a
        // source column unknown here is ignored.
        const std::vector<std::string> local_columns = TableColumns(localDb, table);
        for (const TCatalogDifference& d : differences)
            if (d.Selected) ApplyOne(sourceDb, localDb, kind, table, local_columns, d);
        // Inside the try block, so a failing commit is rolled back as well.
        CatalogCommit(localDb);
    } catch (...) {
        CatalogRollbackQuietly(localDb);
        CatalogRollbackQuietly(sourceDb);
        throw;
    }
    CatalogRollback(sourceDb);
}

}  // namespace korv::catalog
