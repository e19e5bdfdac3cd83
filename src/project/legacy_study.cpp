/*
 * Checks a legacy study file, reshapes a temporary copy of its SQLite database and has the readers
 * build a task from that copy. Repairs are written to the copy, not to the study.
 * ImportLegacyStudy drives the sequence: check the source, prepare the copy, check the copy, read
 * it, then hand over the task. Within the preparation the steps share one connection and build on
 * each other: sheet kinds are settled before mixed sheets are paired, and old heights are
 * recovered before the height columns are added. Failed checks come back as false with a message,
 * failed repairs as exceptions.
 */
#include "project/legacy_study.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/paths.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/files.h"
#include "catalog/catalog_check.h"
#include "catalog/catalog_schema.h"
#include "model/units.h"
#include "project/legacy_readers.h"

namespace korv::project {

using catalog::CatalogColumnExists;
using catalog::ExecCatalogSQL;
using catalog::OpenCatalogSQL;
using catalog::QuoteSQLIdent;
using catalog::TCatalogDatabase;
using catalog::TCatalogValue;
using Params = std::vector<std::pair<std::string, TCatalogValue>>;

namespace {

// Compared with the copy's user_version; a higher number is refused before any repair runs.
constexpr int kMaxLegacyVersion = 6;

// Files that came from outside: their triggers never fire here.
constexpr catalog::TCatalogOpenOptions kUntrusted{.untrusted = true};

// Yields 0 when the query has no row, so an empty result looks like a stored 0. The callers
// therefore use it for aggregates, or for a row they have just counted.
std::int64_t QueryInt(TCatalogDatabase& db, const std::string& sql, const Params& params = {}) {
    auto q = OpenCatalogSQL(db, sql, params);
    if (q->Eof()) return 0;
    return q->Fields(0).AsInteger();
}

// Deletes a temporary copy with the files SQLite may have left beside it.
void RemoveCopy(const std::string& copy) {
    // The empty suffix removes the database itself. Results of unlink are ignored, because a side
    // file that does not exist is the usual case.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) ::unlink((copy + suffix).c_str());
}

// Sheets whose kind is neither plain nor mixed get the kind their cells show.
void RepairSheetKinds(TCatalogDatabase& db, const std::string& sheets, const std::string& cells, int plain) {
    if (!CatalogColumnExists(db, sheets, "CAPE") || !CatalogColumnExists(db, cells, "idEl")) return;
    const std::string s = QuoteSQLIdent(sheets), c = QuoteSQLIdent(cells);
    // Kind 5 needs at least one cell with idEl 5 and none with the plain code; a sheet with both,
    // or with no cells, becomes 0. NULL is tested separately because NULL NOT IN (...) is not true
    // in SQL. The plain cell code differs by table (0 for lines, 1 for cables), while the plain
    // sheet kind is 0 in both.
    ExecCatalogSQL(db,
                   "UPDATE " + s + " SET CAPE = CASE WHEN EXISTS (SELECT 1 FROM " + c + " t WHERE t.Tag_Sheet = " + s +
                       ".Tag AND t.idEl = 5) AND NOT EXISTS (SELECT 1 FROM " + c + " t WHERE t.Tag_Sheet = " + s +
                       ".Tag AND t.idEl = :plain) THEN 5 ELSE 0 END WHERE CAPE IS NULL OR CAST(CAPE AS TEXT) NOT IN "
                       "('0', '5')",
                   {{"plain", std::int64_t{plain}}});
}

// A library holds one kind of segment: every sheet of its table is plain.
void ForceLibraryKind(TCatalogDatabase& db, const std::string& sheets, const std::string& cells, int code) {
    // Overrides what RepairSheetKinds has just decided, so MapMixedStudySheets finds no sheet of
    // kind 5 in this table.
    if (CatalogColumnExists(db, sheets, "CAPE")) ExecCatalogSQL(db, "UPDATE " + QuoteSQLIdent(sheets) + " SET CAPE = 0");
    // Header and data cells are recoded together, because RepairSheetCells matches a header to its
    // column by equal idEl.
    if (CatalogColumnExists(db, cells, "idEl"))
        ExecCatalogSQL(db, "UPDATE " + QuoteSQLIdent(cells) + " SET idEl = :code", {{"code", std::int64_t{code}}});
}

// "Mesdun.db" beside the study, or in the parent of a "Tasks" folder.
std::string FindLegacyCatalog(const std::string& study) {
    std::string folder = base::DirName(study);
    std::string found;
    if (app::ResolvePath(folder + "/Mesdun.db", "", app::rkFile, found) == app::rsFound) return found;
    const auto slash = folder.find_last_of('/');
    const std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
    if (!base::AsciiEqualIgnoreCase(name, "Tasks")) return "";
    // "/data/Tasks" gives "/data", "/Tasks" gives "/", and a bare "Tasks" gives the current
    // folder.
    const std::string parent = slash == std::string::npos ? "." : (slash == 0 ? "/" : folder.substr(0, slash));
    if (app::ResolvePath(parent + "/Mesdun.db", "", app::rkFile, found) == app::rsFound) return found;
    return "";
}

// Replaces the default minimum height of the voltage classes the old catalog also lists. Without a
// catalog or its Hlimit column the classes stay as they are. Limits of zero or less are filtered
// out by the query, so they cannot wipe a default.
void ApplyLegacyCatalogHeights(const std::string& study, std::vector<model::struct_U>& classes) {
    const std::string path = FindLegacyCatalog(study);
    if (path.empty()) return;
    TCatalogDatabase legacy(path, true, kUntrusted);
    if (!CatalogColumnExists(legacy, "Class_U", "Hlimit")) return;
    auto q = OpenCatalogSQL(legacy, "SELECT U, Hlimit FROM Class_U WHERE Hlimit > 0");
    for (; !q->Eof(); q->Next()) {
        const double u = q->FieldByName("U").AsFloat();
        const double h = q->FieldByName("Hlimit").AsFloat();
        // U is matched exactly, with no tolerance. If the catalog lists one U twice, the row read
        // last wins.
        for (auto& c : classes)
            if (c.U == u) c.Hmin = h;
    }
}

// Old studies kept a circuit's minimum height in its 60 Hz reactance.
void TakeOverOldMinimumHeights(TCatalogDatabase& db) {
    // A missing Cond_Hmin column is what identifies the old layout, so this must run before
    // AddConductorHeights creates that column.
    if (!CatalogColumnExists(db, "Line_ListConductor", "Tag_Task") ||
        CatalogColumnExists(db, "Line_ListConductor", "Cond_Hmin") || !CatalogColumnExists(db, "Line_Task", "HLimit") ||
        !CatalogColumnExists(db, "Line_ListConductor", "Cond_XT1_60"))
        return;
    // The 50 Hz value tells a height from a real reactance. With Cond_XT1_60 = 7, a Cond_XT1_50 of
    // 0 or 7 marks a height; with 0.48 and 0.4 the pair is left alone as reactances.
    const std::string marked =
        "c.Cond_Tip = 0 AND c.Cond_XT1_60 > 0 AND (c.Cond_XT1_50 >= 3 OR c.Cond_XT1_50 = 0)";
    // Fills HLimit where it is 0 or NULL; a limit already stated in the row is kept.
    ExecCatalogSQL(db,
                   "UPDATE Line_Task SET HLimit = (SELECT c.Cond_XT1_60 FROM Line_ListConductor c WHERE c.Tag_Task = "
                   "Line_Task.Tag AND c.Cond_Tip = 0 AND c.Cond_XT1_60 > 0 ORDER BY c.Tag LIMIT 1) "
                   "WHERE (HLimit = 0 OR HLimit IS NULL) AND EXISTS (SELECT 1 FROM Line_ListConductor c WHERE "
                   "c.Tag_Task = Line_Task.Tag AND " + marked + ")");
    // Depends on the HLimit written just above: a marked circuit is cleared when its value equals
    // the limit of its row. With HLimit 7, a circuit holding 7 gets both reactances set to 0,
    // while one holding 6 keeps them.
    ExecCatalogSQL(db,
                   "UPDATE Line_ListConductor SET Cond_XT1_50 = 0, Cond_XT1_60 = 0 WHERE Tag IN (SELECT c.Tag FROM "
                   "Line_ListConductor c JOIN Line_Task t ON t.Tag = c.Tag_Task WHERE " + marked +
                   " AND t.HLimit = c.Cond_XT1_60)");
}

// Gives circuits or neutrals their own minimum height, first from HLimit of their row, then from
// the voltage class. A table that already has Cond_Hmin keeps its stored heights.
void AddConductorHeights(TCatalogDatabase& db, const char* table, const std::vector<model::struct_U>& classes) {
    if (!CatalogColumnExists(db, table, "Tag_Task")) return;
    const std::string t = QuoteSQLIdent(table);
    if (!CatalogColumnExists(db, table, "Cond_Hmin")) {
        ExecCatalogSQL(db, "ALTER TABLE " + t + " ADD COLUMN Cond_Hmin REAL");
        ExecCatalogSQL(db, "UPDATE " + t + " SET Cond_Hmin = (SELECT l.HLimit FROM Line_Task l WHERE l.Tag = " + t +
                               ".Tag_Task)");
        // Fills heights that are still missing or not positive. With HLimit 0, Tower_U 110 and a
        // class of U 110 with Hmin 7, the conductor gets 7; with HLimit 8 it keeps 8.
        for (const auto& c : classes)
            ExecCatalogSQL(db,
                           "UPDATE " + t + " SET Cond_Hmin = :hmin WHERE (Cond_Hmin <= 0 OR Cond_Hmin IS NULL) AND "
                           "EXISTS (SELECT 1 FROM Line_Task l WHERE l.Tag = " + t + ".Tag_Task AND l.Tower_U = :u)",
                           {{"hmin", c.Hmin}, {"u", c.U}});
    }
    if (!CatalogColumnExists(db, table, "Cond_LProvesa"))
        ExecCatalogSQL(db, "ALTER TABLE " + t + " ADD COLUMN Cond_LProvesa REAL DEFAULT 0");
}

// Indexes for the lookups of the repair and of the readers, which find the
// cells of one segment, the conductors of one row and the phases of one
// conductor: without them each lookup reads its whole table, and the time
// of an import grows with the square of the length of the line. Only the
// private copy gets them; a table lacking a column is left to the readers,
// which report it.
void AddLookupIndexes(TCatalogDatabase& db) {
    struct Index {
        const char* table;
        std::vector<const char*> columns;
    };
    static const Index kIndexes[] = {
        {"Line_Task", {"Tag_Sheet", "idEl", "Col", "Row"}},
        {"Cable_Task", {"Tag_Sheet", "idEl", "Col", "Row"}},
        {"Line_Task", {"Tag"}},
        {"Line_ListConductor", {"Tag_Task"}},
        {"Line_ListNeut", {"Tag_Task"}},
        {"Line_ListCondPhase", {"tag_task", "Position_Number"}},
        {"Line_ListNeutPhase", {"tag_task", "Position_Number"}},
        {"TAT_Task", {"tag_sheet"}},
        {"Reac_Task", {"tag_sheet"}},
    };
    int n = 0;
    for (const Index& index : kIndexes) {
        // Counted before the completeness test, so skipped entries use up a number too and an
        // index name depends on its place in the list alone.
        ++n;
        std::string columns;
        bool complete = true;
        for (const char* c : index.columns) {
            if (!CatalogColumnExists(db, index.table, c)) complete = false;
            columns += (columns.empty() ? "" : ", ") + QuoteSQLIdent(c);
        }
        if (!complete) continue;
        ExecCatalogSQL(db, "CREATE INDEX IF NOT EXISTS korv_lookup_" + std::to_string(n) + " ON " +
                               QuoteSQLIdent(index.table) + " (" + columns + ")");
    }
    // The caller opens its own transaction right after this, so the index statements are committed
    // first.
    catalog::CatalogCommit(db);
}

struct MixedSheet {
    std::int64_t tag = 0;
    // Hex of the caption's bytes, so that two captions compare byte for byte, whatever their
    // encoding or collation; "A" is held as "41".
    std::string caption_hex;
};

// The order by Tag matters: MapMixedStudySheets pairs the two lists by position.
std::vector<MixedSheet> ListMixedSheets(TCatalogDatabase& db, const char* table) {
    std::vector<MixedSheet> list;
    auto q = OpenCatalogSQL(db, std::string("SELECT Tag,hex(CAST(Caption AS BLOB)) FROM ") + table +
                                    " WHERE CAPE=5 ORDER BY Tag");
    for (; !q->Eof(); q->Next()) list.push_back({q->Fields(0).AsInteger(), q->Fields(1).AsString()});
    return list;
}

}  // namespace

// The result includes the dot and is in lower case: "/x/NET.LL" gives ".ll". A dot in a folder
// name does not count, so "/a.b/study" gives an empty string.
std::string LegacyFileExtension(const std::string& path) {
    const std::string unix_path = app::ToUnixPathSeparators(path);
    const auto slash = unix_path.find_last_of('/');
    const auto dot = unix_path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return base::AsciiLower(unix_path.substr(dot));
}

bool OpenLegacyStudy(const std::string& path, std::string& message) {
    message.clear();
    std::string resolved;
    if (app::ResolvePath(path, app::GetAppBaseDir(), app::rkFile, resolved) != app::rsFound) {
        message = "Legacy study not found: " + path;
        return false;
    }
    const int fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        message = "Cannot open legacy study: " + path;
        return false;
    }
    char header[16];
    ssize_t got = 0;
    // A read may return fewer bytes than asked for, so it repeats until 16 are there, the file
    // ends or an error occurs.
    while (got < 16) {
        const ssize_t n = ::read(fd, header + got, static_cast<std::size_t>(16 - got));
        if (n <= 0) break;
        got += n;
    }
    ::close(fd);
    // SQLite opens a file of 0 bytes as a valid empty database, so this case gets its own message.
    if (got == 0) {
        message = "Empty legacy study (0 bytes; no table Line_Sheet)";
        return false;
    }
    // The terminating zero is part of the signature, which is why both views below are given the
    // length 16 explicitly.
    static constexpr char kSQLiteHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                               'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    if (got < 16 || std::string_view(header, 16) != std::string_view(kSQLiteHeader, 16)) {
        message = "Invalid legacy study: not a SQLite database";
        return false;
    }

    TCatalogDatabase db(resolved, true, kUntrusted);
    std::vector<std::string> tables;
    {
        auto q = OpenCatalogSQL(db, "SELECT name FROM sqlite_master WHERE type='table'");
        for (; !q->Eof(); q->Next()) tables.push_back(q->Fields(0).AsString());
    }
    std::string missing;
    for (const char* required : kLegacyStudyTables) {
        bool found = false;
        // SQLite table names ignore case, so "line_sheet" satisfies "Line_Sheet". A view does not
        // count, as the query lists tables alone.
        for (const auto& t : tables)
            if (base::AsciiEqualIgnoreCase(t, required)) found = true;
        if (!found) missing += (missing.empty() ? "" : ", ") + std::string(required);
    }
    if (!missing.empty()) {
        message = "Invalid legacy study: missing table(s): " + missing;
        return false;
    }
    return true;
}

std::string LegacyTempFolder() {
    // The first variable that is set and not empty wins; one set to an empty string is passed
    // over.
    for (const char* name : {"TEMP", "TMP", "TMPDIR"})
        if (const char* value = std::getenv(name); value && *value) return app::IncludeTrailingSlash(value);
    return "/tmp/";
}

// Returns the path of a repaired copy, which the caller then owns and must delete. If anything
// here throws, the copy is removed before the exception goes on.
std::string PrepareLegacyStudyCopy(const std::string& path) {
    std::vector<model::struct_U> classes = model::VoltageClassesOrDefaults().Items;
    const std::string copy = catalog::TempCatalogFileName(LegacyTempFolder());
    try {
        std::string source;
        if (app::ResolvePath(path, app::GetAppBaseDir(), app::rkFile, source) != app::rsFound)
            throw base::EFOpenError("Legacy study not found: " + path);
        catalog::CopyCatalogFile(source, copy);
        TCatalogDatabase db(copy, false, kUntrusted);

        std::int64_t version = 0;
        base::TryParseInt(catalog::CatalogQueryScalar(db, "PRAGMA user_version"), version);
        if (version > kMaxLegacyVersion) throw base::Exception("Unsupported legacy task version");

        // Comes before the repairs, since these compare captions and sheet kinds as stored.
        catalog::NormalizeTextColumns(db, true);
        catalog::NormalizeBooleanColumns(db);
        AddLookupIndexes(db);

        try {
            db.StartTransaction();
            // MapMixedStudySheets gives cells a new sheet tag before the sheet itself has it, so
            // foreign keys may be broken for a moment. SQLite drops this setting at each commit,
            // hence its place inside the transaction.
            ExecCatalogSQL(db, "PRAGMA defer_foreign_keys = ON");
            RepairSheetKinds(db, "Line_Sheet", "Line_Task", 0);
            RepairSheetKinds(db, "Cable_Sheet", "Cable_Task", 1);
            // Taken from the path the caller gave, since the copy has a temporary name of its own.
            const std::string ext = LegacyFileExtension(path);
            if (ext == ".ll")
                ForceLibraryKind(db, "Line_Sheet", "Line_Task", 0);
            else if (ext == ".lc")
                ForceLibraryKind(db, "Cable_Sheet", "Cable_Task", 1);
            MapMixedStudySheets(db);
            catalog::CatalogCommit(db);
        } catch (...) {
            catalog::CatalogRollbackQuietly(db);
            throw;
        }

        // Looks beside the original study; the copy lies in the temporary folder, away from any
        // catalog.
        ApplyLegacyCatalogHeights(source, classes);
        if (CatalogColumnExists(db, "Cable_Task", "Tag") && !CatalogColumnExists(db, "Cable_Task", "Group"))
            ExecCatalogSQL(db, "ALTER TABLE Cable_Task ADD COLUMN \"Group\" TEXT");
        TakeOverOldMinimumHeights(db);
        AddConductorHeights(db, "Line_ListConductor", classes);
        AddConductorHeights(db, "Line_ListNeut", classes);
        catalog::CatalogCommit(db);
    } catch (...) {
        // The database object belongs to the try block, so it is already destroyed when the files
        // are unlinked.
        RemoveCopy(copy);
        throw;
    }
    return copy;
}

// Gives the overhead and cable halves of a mixed sheet one common Tag. Halves are paired in Tag
// order, and differing counts or captions are refused rather than guessed at. When just one table
// has mixed sheets there is nothing to pair, and the cell repairs below still run.
void MapMixedStudySheets(TCatalogDatabase& db) {
    if (!CatalogColumnExists(db, "Line_Sheet", "CAPE") || !CatalogColumnExists(db, "Cable_Sheet", "CAPE")) return;
    const std::vector<MixedSheet> overhead = ListMixedSheets(db, "Line_Sheet");
    const std::vector<MixedSheet> cable = ListMixedSheets(db, "Cable_Sheet");
    if (!overhead.empty() && !cable.empty()) {
        if (overhead.size() != cable.size()) throw base::Exception("Ambiguous mixed-study sheet mapping");
        // Taken over both tables, because a new tag must be free in both.
        std::int64_t highest = QueryInt(
            db, "SELECT MAX(m) FROM (SELECT MAX(Tag) AS m FROM Line_Sheet UNION ALL SELECT MAX(Tag) FROM Cable_Sheet)");
        for (std::size_t i = 0; i < overhead.size(); ++i) {
            const MixedSheet& o = overhead[i];
            const MixedSheet& c = cable[i];
            if (o.caption_hex != c.caption_hex) throw base::Exception("Ambiguous mixed-study sheet captions");
            // Both halves will share one grid, so data cells of the two may not use the same
            // column. Row 1 holds headers and is left out of the test.
            if (QueryInt(db,
                         "SELECT COUNT(*) FROM Line_Task a JOIN Cable_Task b ON a.Col = b.Col WHERE a.idEl = 5 AND "
                         "a.Row > 1 AND a.Tag_Sheet = :o AND b.idEl = 5 AND b.Row > 1 AND b.Tag_Sheet = :c",
                         {{"o", o.tag}, {"c", c.tag}}) > 0)
                throw base::Exception("Legacy mixed study has overhead and cable data in the same column");
            if (o.tag == c.tag) continue;
            // A fresh tag is used because either old one may belong to a different sheet in the
            // other table. Overhead 2 and cable 3, with 3 the highest tag, both become 4.
            const std::int64_t tag = ++highest;
            // Cells of another idEl keep the old tag and lose their sheet; RepairSheetCells then
            // places or refuses them.
            ExecCatalogSQL(db, "UPDATE Line_Task SET Tag_Sheet = :n WHERE Tag_Sheet = :old AND idEl = 5",
                           {{"n", tag}, {"old", o.tag}});
            ExecCatalogSQL(db, "UPDATE Cable_Task SET Tag_Sheet = :n WHERE Tag_Sheet = :old AND idEl = 5",
                           {{"n", tag}, {"old", c.tag}});
            ExecCatalogSQL(db, "UPDATE Line_Sheet SET Tag = :n WHERE Tag = :old", {{"n", tag}, {"old", o.tag}});
            ExecCatalogSQL(db, "UPDATE Cable_Sheet SET Tag = :n WHERE Tag = :old", {{"n", tag}, {"old", c.tag}});
        }
    }
    RepairSheetCells(db, "Line_Task", "Line_Sheet", 0);
    RepairSheetCells(db, "Cable_Task", "Cable_Sheet", 1);
}

// Finds a sheet for stray data cells, then adds missing headers, then refuses what is still stray.
// The order matters: cells placed by the first step may need a header from the second.
void RepairSheetCells(TCatalogDatabase& db, const std::string& cells, const std::string& sheets, int plain_code) {
    if (!CatalogColumnExists(db, cells, "Tag_Sheet") || !CatalogColumnExists(db, sheets, "CAPE")) return;
    const std::string c = QuoteSQLIdent(cells), s = QuoteSQLIdent(sheets);
    const std::string orphan = "(Tag_Sheet IS NULL OR NOT EXISTS (SELECT 1 FROM " + s + " x WHERE x.Tag = " + c +
                               ".Tag_Sheet))";
    const std::int64_t plain = plain_code;

    // Pairs a sheet kind with the cell code that belongs on it: kind 0 with the plain code, kind 5
    // with code 5.
    for (const auto& [kind, code] : {std::pair<std::int64_t, std::int64_t>{0, plain}, {5, 5}}) {
        // With two sheets of a kind the right one is unknown, and with none there is no target;
        // the cells stay stray and the final count refuses them.
        if (QueryInt(db, "SELECT COUNT(*) FROM " + s + " WHERE CAPE = :k", {{"k", kind}}) != 1) continue;
        const std::int64_t tag = QueryInt(db, "SELECT Tag FROM " + s + " WHERE CAPE = :k", {{"k", kind}});
        ExecCatalogSQL(db, "UPDATE " + c + " SET Tag_Sheet = :tag WHERE Row > 1 AND Col > 1 AND idEl = :code AND " + orphan,
                       {{"tag", tag}, {"code", code}});
    }

    const bool qx = cells == "Cable_Task" && CatalogColumnExists(db, cells, "QxABC");
    // Adds one header per column that has data but no Row 1 cell, taking the column's largest
    // Trab. Data rows with Trab 60 and 80 in column 4 give a header at column 4 with Trab 80 and L
    // 0.
    ExecCatalogSQL(db,
                   "INSERT INTO " + c + " (Tag_Sheet, idEl, Col, Row, Name, L, Trab" + (qx ? ", QxABC" : "") +
                       ") SELECT d.Tag_Sheet, d.idEl, d.Col, 1, '', 0, COALESCE(MAX(d.Trab), 0)" +
                       (qx ? ", COALESCE(MAX(d.QxABC), 0)" : "") + " FROM " + c +
                       " d WHERE d.Row > 1 AND d.Col > 1 AND d.idEl IN (:plain, 5) AND EXISTS (SELECT 1 FROM " + s +
                       " x WHERE x.Tag = d.Tag_Sheet) AND NOT EXISTS (SELECT 1 FROM " + c +
                       " h WHERE h.Row = 1 AND h.Tag_Sheet = d.Tag_Sheet AND h.idEl = d.idEl AND h.Col = d.Col) "
                       "GROUP BY d.Tag_Sheet, d.idEl, d.Col",
                   {{"plain", plain}});

    if (QueryInt(db, "SELECT COUNT(*) FROM " + c + " WHERE Row > 1 AND Col > 1 AND idEl IN (:plain, 5) AND " + orphan,
                 {{"plain", plain}}) > 0)
        throw base::Exception("Legacy task contains cells without an unambiguous sheet");
}

// The caller's task is replaced at the very end, so a false return or an exception leaves it
// unchanged.
bool ImportLegacyStudy(const std::string& path, model::struct_Task& task, std::string& message) {
    message.clear();
    if (!OpenLegacyStudy(path, message)) return false;
    const std::string copy = PrepareLegacyStudyCopy(path);
    // Removes the copy on every way out of this function, exceptions included.
    struct CopyGuard {
        std::string path;
        ~CopyGuard() { RemoveCopy(path); }
    } guard{copy};
    if (!OpenLegacyStudy(copy, message)) return false;
    model::struct_Task imported = ImportLegacyStudyData(copy);
    // Names the task after the study the user chose instead of the temporary copy.
    imported.General.Task_Name = path;
    task = std::move(imported);
    return true;
}

// Turns a failed check into ELegacyTaskFormat; exceptions raised during the import pass through
// with their own type.
void ImportLegacyTaskFile(const std::string& path, model::struct_Task& task) {
    std::string message;
    if (!ImportLegacyStudy(path, task, message)) throw ELegacyTaskFormat(message);
}

}  // namespace korv::project
