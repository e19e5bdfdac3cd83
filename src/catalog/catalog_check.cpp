/*
 * Checks SQLite catalogs, brings older ones to the V6 shape and takes over data from a legacy
 * settings database. EnsureV6Catalog is the main path: a finished catalog is used where it is,
 * while an older one is copied to a temporary file, normalised, given legacy soil and voltage
 * data, upgraded, checked and published under a new name beside the source. The source's MD5
 * travels inside the copy, so a later run can recognise and reuse it. Legacy files are likewise
 * read through temporary copies. Failures are reported as exceptions, and the temporary files go
 * away with their owning objects.
 */
#include "catalog/catalog_check.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <optional>

#include "settings/languages.h"
#include "settings/paths.h"
#include "base/errors.h"
#include "base/c_ptr.h"
#include "base/files.h"
#include "base/guid.h"
#include "base/numbers.h"
#include "base/text.h"
#include "catalog/catalog_schema.h"

namespace korv::catalog {

using base::EDatabaseError;
using base::EFCreateError;
using base::Exception;
using base::FileNamePart;

namespace {

const char* const kLegacySettingsName = "Mesdun.db";

std::string SystemTempFolder() { return g_get_tmp_dir(); }

std::string UserVersionText(TCatalogDatabase& db) { return CatalogQueryScalar(db, "PRAGMA user_version"); }

// A catalog that needs no work: all V6 columns and nothing to normalise.
bool IsFinishedShape(TCatalogDatabase& db) { return HasV6Columns(db) && !NormalizeTextColumns(db, false); }

// A temporary catalog file in folder, created exclusively (mode 0600) and
// removed when the object goes away, together with any journal SQLite left.
class TempCatalog {
public:
    // The descriptor is closed at once because SQLite opens the file itself, by path; the file
    // stays until the object ends.
    explicit TempCatalog(const std::string& folder) : file_(folder, "KORV120-", ".tmp") { file_.Close(); }
    // After publishing, the temporary name is no longer this object's to clean up. Before that,
    // the side files are removed here and the main file by file_. Most of them usually do not
    // exist, so unlink errors are ignored.
    ~TempCatalog() {
        if (!published_)
            for (const char* suffix : {"-journal", "-wal", "-shm"}) ::unlink((file_.path() + suffix).c_str());
    }
    const std::string& path() const { return file_.path(); }
    // Call only once the file has its final name; Release stops file_ from deleting the path.
    void Published() {
        published_ = true;
        file_.Release();
    }

private:
    base::TempFile file_;
    bool published_ = false;
};

// The file a legacy settings database would be, resolved without regard to
// case; empty when there is none.
std::string FindLegacySettings(const std::string& folder) {
    // An ambiguous match, such as two names differing only in case, also counts as none.
    std::string resolved;
    if (app::ResolvePath(kLegacySettingsName, folder, app::rkFile, resolved) == app::rsFound) return resolved;
    return "";
}

// Value of a legacy table's field as a key: an integer, or NULL for the
// table to assign one. Anything else (text that is not a number) is refused.
CatalogValue KeyValue(const CatalogField& f) {
    // SQLite fills a NULL in an INTEGER PRIMARY KEY column with a fresh key.
    if (f.IsNull()) return nullptr;
    return f.AsInteger();
}

// Real value from a legacy table; values SQL cannot hold are refused.
double FiniteValue(const CatalogField& f) {
    double v = f.AsFloat();
    if (!std::isfinite(v)) throw base::EConvertError("Invalid floating point value (field " + f.FieldName() + ")");
    return v;
}

void CreateCatalogTables(const std::string& path) {
    TCatalogDatabase db(path, false);
    for (const auto& [table, sql] : BaseCatalogTables()) ExecCatalogSQL(db, sql);
    CatalogCommit(db);
}

// A valid V6 catalog, and its stored source fingerprint when it has one.
// Any error while looking counts as "not valid".
bool IsValidConvertedCopy(const std::string& path, std::string& fingerprint) {
    // Cleared first so that a rejected copy cannot hand back the caller's old value.
    fingerprint.clear();
    try {
        TCatalogDatabase db(path, true, {.untrusted = true});
        ValidateCatalog(db);
        if (!HasV6Columns(db) || UserVersionText(db) != "6" || NormalizeTextColumns(db, false)) return false;
        // A V6 catalog without this table is still valid but returns an empty fingerprint, and
        // EnsureV6Catalog then does not reuse it without asking.
        if (CatalogColumnExists(db, "Korv120Migration", "SourceMD5"))
            fingerprint = CatalogQueryScalar(db, "SELECT SourceMD5 FROM Korv120Migration");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// An ambiguous name counts as taken too, so it is never chosen for a new file.
bool NameTaken(const std::string& name, const std::string& folder) {
    std::string resolved;
    return app::ResolvePath(name, folder, app::rkFile, resolved) != app::rsNotFound;
}

}  // namespace

// ------------------------------------------------------------------ checks

void ValidateCatalog(TCatalogDatabase& db) {
    // Accepts old and new catalogs alike and throws on the first thing that rules the file out. A
    // version that is not a number counts as 0; only versions above 6 are refused here, and the
    // shape is judged by the columns.
    std::int64_t version = 0;
    if (!base::TryParseInt(UserVersionText(db), version)) version = 0;
    if (version > 6) throw Exception("Unsupported catalog version");
    // Finding the column also proves that its table exists.
    for (const char* table : {"Tower", "Tower_Cond", "Tower_Neut", "Conductor", "Isolator", "Cable", "Trans", "Reactor"})
        if (!CatalogColumnExists(db, table, "Tag")) throw Exception(std::string("Invalid KORV120 catalog: ") + table);
    // Only columns common to the accepted shapes are asked for; the conductor position may be
    // named X or X_Coord.
    bool base_ok = CatalogColumnExists(db, "Tower", "Title") && CatalogColumnExists(db, "Tower", "U") &&
                   CatalogColumnExists(db, "Tower_Cond", "Tag_Tower") &&
                   (CatalogColumnExists(db, "Tower_Cond", "X") || CatalogColumnExists(db, "Tower_Cond", "X_Coord")) &&
                   CatalogColumnExists(db, "Tower_Neut", "Tag_Tower") && CatalogColumnExists(db, "Conductor", "Diametr") &&
                   CatalogColumnExists(db, "Isolator", "L") && CatalogColumnExists(db, "Cable", "Core_Count") &&
                   CatalogColumnExists(db, "Trans", "U_V") && CatalogColumnExists(db, "Reactor", "ksv");
    if (!base_ok) throw Exception("Invalid KORV120 catalog base schema");
    // Comes last because it reads through the database, while the tests above look only at the
    // schema. SQLite answers with the single word ok when it finds nothing wrong.
    if (!base::AsciiEqualIgnoreCase(CatalogQueryScalar(db, "PRAGMA quick_check"), "ok"))
        throw Exception("SQLite integrity check failed");
}

// Soil and Voltage are part of the list, so a catalog that lacks either table is not V6 even if
// all its other columns are there.
bool HasV6Columns(TCatalogDatabase& db) {
    static const std::vector<std::pair<const char*, std::vector<const char*>>> columns = {
        {"Tower", {"CountCircuits", "CountNeutrales"}},
        {"Conductor", {"typewire", "k"}},
        {"Isolator", {"typeinsulator"}},
        {"Trans", {"uk_n1n2", "uk_n1n2_First", "uk_n1n2_Last", "pk_n1n2", "add1", "add2", "add3", "add4"}},
        {"Reactor", {"ReacType", "LossBasis", "Qnom", "Lnom", "UnNeutral"}},
        {"Soil", {"Title", "R"}},
        {"Voltage", {"U", "Hmin", "Nins", "Usr", "Color"}},
    };
    for (const auto& [table, names] : columns)
        for (const char* column : names)
            if (!CatalogColumnExists(db, table, column)) return false;
    return true;
}

// Returns a generation number, not a yes or no, and throws for a file that is no catalog. The
// value 6 depends on the shape alone: a file with user_version 6 but a missing V6 column, and no
// v6 column in Tower or Conductor, gives 4.
int IsV6Catalog(const std::string& path) {
    TCatalogDatabase db(path, true, {.untrusted = true});
    ValidateCatalog(db);
    if (IsFinishedShape(db)) return 6;
    if (UserVersionText(db) == "5" || CatalogColumnExists(db, "Tower", "v6") || CatalogColumnExists(db, "Conductor", "v6"))
        return 5;
    return 4;
}

// -------------------------------------------------------------- conversion

std::string ConvertedCopyName(const std::string& source, int n) {
    // For /data/Cat.db, n = 1 gives /data/Cat_V6.db and n = 2 gives /data/Cat_V6_2.db. Only the
    // last dot splits off the extension, so a.b.db becomes a.b_V6.db. A leading dot starts no
    // extension: .db becomes .db_V6.
    std::string name = FileNamePart(source);
    std::string folder = source.substr(0, source.size() - name.size());
    auto dot = name.find_last_of('.');
    std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    std::string ext = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
    std::string suffix = "_V6";
    if (n > 1) suffix += "_" + std::to_string(n);
    return folder + stem + suffix + ext;
}

std::string CatalogFingerprint(const std::string& path) {
    std::string f = FileMD5Hex(path);
    // Committed changes may still sit in the write-ahead log alone, so its hash is added;
    // otherwise such a change would leave the fingerprint as it was.
    if (base::FileExists(path + "-wal")) f += ";" + FileMD5Hex(path + "-wal");
    return f;
}

// Returns the path of the catalog to use, which may differ from the one passed in. An empty string
// means that onConflict answered 0. A missing file is created when interactive and is an error
// otherwise.
std::string EnsureV6Catalog(const std::string& path, bool interactive, const TCatalogConflict& onConflict) {
    std::string source;
    bool exists = false;
    int status = app::ResolvePath(path, app::GetAppBaseDir(), app::rkFile, source);
    if (status == app::rsAmbiguous) throw Exception("Ambiguous catalog path: " + path);
    if (status == app::rsFound) {
        exists = true;
    } else {
        // The file does not exist, so only its folder can be resolved to the real spelling on
        // disk; the file name is kept as given.
        std::string folder;
        if (app::ResolvePath(base::DirName(app::ToUnixPathSeparators(path)), app::GetAppBaseDir(), app::rkFolder,
                             folder) != app::rsFound)
            throw Exception("Catalog directory does not exist: " + path);
        source = app::IncludeTrailingSlash(folder) + FileNamePart(app::ToUnixPathSeparators(path));
    }

    if (exists) {
        bool finished = false;
        {
            // The inner scope closes this connection before the same file is opened again for
            // writing.
            TCatalogDatabase db(source, true, {.untrusted = true});
            ValidateCatalog(db);
            finished = IsFinishedShape(db);
        }
        // No copy is made of a finished catalog. If only its version mark differs, the boolean
        // columns are normalised and the mark is set in the same commit.
        if (finished) {
            TCatalogDatabase db(source, false, {.untrusted = true});
            if (UserVersionText(db) != "6") {
                NormalizeBooleanColumns(db);
                ExecCatalogSQL(db, "PRAGMA user_version=6");
                CatalogCommit(db);
            }
            return source;
        }
    }
    if (!exists && !interactive) throw Exception("Catalog not found: " + source);

    std::string fingerprint;
    // Taken before the search, which needs it to recognise an earlier copy. If the source changes
    // later, the stored value no longer matches and the next run makes a new copy.
    if (exists) fingerprint = CatalogFingerprint(source);
    std::string folder = base::DirName(source);

    // A new catalog is published under the requested name itself; a converted one gets a name of
    // its own from the loop below.
    std::string target = source;
    if (exists) {
        int n = 1;
        target = ConvertedCopyName(source, n);
        // Tries Cat_V6.db, Cat_V6_2.db and so on until a name is free or an existing copy is
        // accepted. Existing files are never overwritten on the way.
        for (;;) {
            std::string resolved;
            int st = app::ResolvePath(target, folder, app::rkFile, resolved);
            if (st == app::rsNotFound) break;
            if (st != app::rsFound) throw Exception("Ambiguous catalog copy: " + target);
            // From here on the spelling found on disk is used, which may differ in case from the
            // generated one.
            target = resolved;
            std::string stored;
            bool valid = IsValidConvertedCopy(target, stored);
            // Without a user to ask, a copy is reused only if it was made from exactly this state
            // of the source.
            if (valid && !interactive && !stored.empty() && base::AsciiEqualIgnoreCase(stored, fingerprint))
                return target;
            // Asked for the first valid copy found: 0 gives up, 1 uses that copy, and any other
            // answer makes a new one.
            if (interactive && valid && onConflict) {
                std::int32_t answer = onConflict(target);
                if (answer == 0) return "";
                if (answer == 1) return target;
                // Looks for a free name without asking again: if _V6_2 is taken and _V6_3 is free,
                // _V6_3 becomes the target.
                do target = ConvertedCopyName(source, ++n);
                while (NameTaken(target, folder));
                break;
            }
            // Reached for an invalid file, a copy of another source state, or a valid copy when
            // there is no callback. The file is left alone and the next number is tried.
            target = ConvertedCopyName(source, ++n);
        }
    }

    // Made only now, so that finding an earlier copy needs no write access.
    TempCatalog temp(folder);
    if (exists) {
        CopyCatalogFile(source, temp.path());
        NormalizeCatalogFile(temp.path());
        // Must run before FinishV6Catalog. The import fills only tables that are still absent, and
        // FinishV6Catalog does not succeed without Soil and Voltage, so afterwards there would be
        // nothing left to import.
        ImportLegacySoilAndVoltage(source, temp.path());
    } else {
        CreateCatalogTables(temp.path());
    }
    FinishV6Catalog(temp.path());
    if (exists) {
        // Still the copy of a file from outside: its own triggers stay silent.
        TCatalogDatabase db(temp.path(), false, {.untrusted = true});
        ExecCatalogSQL(db, "CREATE TABLE IF NOT EXISTS Korv120Migration(SourceMD5 TEXT NOT NULL)");
        // The source may itself be a converted copy that carries such a row. Deleting it first
        // leaves exactly one, the row IsValidConvertedCopy reads.
        ExecCatalogSQL(db, "DELETE FROM Korv120Migration");
        ExecCatalogSQL(db, "INSERT INTO Korv120Migration(SourceMD5) VALUES (:md5)", {{"md5", fingerprint}});
        CatalogCommit(db);
    }
    // The temporary file was private; the catalog gets the permissions of
    // any file the user creates.
    if (::chmod(temp.path().c_str(), 0666 & ~base::CurrentUmask()) != 0) throw EFCreateError("Cannot publish " + target);
    PublishCatalog(temp.path(), target);
    // Comes after a successful publish; if PublishCatalog throws, temp still owns the file and
    // removes it.
    temp.Published();
    return target;
}

// Creates the base tables only; the V6 upgrade and its version mark are the work of
// FinishV6Catalog.
void CreateEmptyCatalog(const std::string& path) {
    if (base::FileExists(path)) throw Exception("Catalog already exists");
    // O_EXCL refuses a file that appeared since the check above, so an existing file is never
    // opened here. That also makes the removal below right: past this point the file is our own.
    if (!base::OpenFile(path, O_WRONLY | O_CREAT | O_EXCL, 0666)) {
        if (errno == EEXIST) throw Exception("Catalog already exists");
        throw EFCreateError(path);
    }
    try {
        CreateCatalogTables(path);
    } catch (...) {
        ::unlink(path.c_str());
        ::unlink((path + "-journal").c_str());
        throw;
    }
}

void FinishV6Catalog(const std::string& path) {
    // The file may hold triggers of another program; ours are created here
    // and need not fire during the upgrade.
    TCatalogDatabase db(path, false, {.untrusted = true});
    UpgradeCatalogSchema(db, true, app::Config().Kep, app::Config().Ket);
    // The checks run on the upgraded file and the mark is set after them, so a file that fails
    // does not get the mark from here.
    ValidateCatalog(db);
    if (!HasV6Columns(db) || NormalizeTextColumns(db, false)) throw Exception("V6 catalog validation failed");
    ExecCatalogSQL(db, "PRAGMA user_version=6");
    CatalogCommit(db);
}

// A refusal, such as an existing target, and an error from the file layer end in the same
// exception, which names the target and not the temporary file.
void PublishCatalog(const std::string& temp, const std::string& target) {
    bool done = false;
    try {
        done = base::PublishNoReplace(temp, target);
    } catch (const base::Exception&) {
        done = false;
    }
    if (!done) throw EFCreateError("Cannot publish " + target);
}

// Fills Soil and Voltage in the target from the legacy settings found near catalogPath. Each table
// is imported only if the target lacks it and the legacy file has its counterpart.
void ImportLegacySoilAndVoltage(const std::string& catalogPath, const std::string& target) {
    std::string folder = base::DirName(catalogPath);
    std::string legacy = FindLegacySettings(folder);
    // For /app/Data/Cat.db the search covers /app/Data first and then /app.
    if (legacy.empty() && base::AsciiEqualIgnoreCase(FileNamePart(folder), "Data"))
        legacy = FindLegacySettings(base::DirName(folder));
    if (legacy.empty()) return;

    // Normalising writes to the file, so it is done on a copy and the legacy file stays as it was.
    // Declared before the connection, the copy is deleted only after the connection has closed.
    TempCatalog copy_file(SystemTempFolder());
    CopyCatalogFile(legacy, copy_file.path());
    NormalizeCatalogFile(copy_file.path());
    TCatalogDatabase copy(copy_file.path(), true, {.untrusted = true});
    TCatalogDatabase db(target, false, {.untrusted = true});
    try {
        if (!CatalogColumnExists(db, "Soil", "Tag") && CatalogColumnExists(copy, "Soil", "Title")) {
            // Date is not carried over, so it stays NULL in the imported rows.
            ExecCatalogSQL(db, "CREATE TABLE Soil (Tag INTEGER PRIMARY KEY AUTOINCREMENT, Title TEXT, R REAL, Date DATETIME)");
            auto q = OpenCatalogSQL(copy, "SELECT * FROM Soil");
            for (; !q->Eof(); q->Next())
                ExecCatalogSQL(db, "INSERT INTO Soil (Tag, Title, R) VALUES (:tag, :title, :r)",
                               {{"tag", KeyValue(q->FieldByName("Tag"))},
                                {"title", q->FieldByName("Title").AsString()},
                                {"r", FiniteValue(q->FieldByName("R"))}});
        }
        // The legacy table has other names: Class_U becomes Voltage, Hlimit becomes Hmin and Nizol
        // becomes Nins.
        if (!CatalogColumnExists(db, "Voltage", "Tag") && CatalogColumnExists(copy, "Class_U", "Hlimit")) {
            ExecCatalogSQL(db, VoltageTableSQL());
            auto q = OpenCatalogSQL(copy, "SELECT * FROM Class_U");
            for (; !q->Eof(); q->Next())
                ExecCatalogSQL(db,
                               "INSERT INTO Voltage (Tag, U, Hmin, Nins, Usr, Color) "
                               "VALUES (:tag, :u, :h, :n, :usr, :color)",
                               {{"tag", KeyValue(q->FieldByName("Tag"))},
                                {"u", FiniteValue(q->FieldByName("U"))},
                                {"h", FiniteValue(q->FieldByName("Hlimit"))},
                                {"n", q->FieldByName("Nizol").AsInteger()},
                                {"usr", FiniteValue(q->FieldByName("Usr"))},
                                {"color", q->FieldByName("Color").AsInteger()}});
        }
        // One commit covers both tables, so a bad value in Class_U also undoes the soil rows.
        CatalogCommit(db);
    } catch (...) {
        // The quiet form keeps a rollback error from hiding the one that is passed on.
        CatalogRollbackQuietly(db);
        throw;
    }
}

// ------------------------------------------------------- first-start takeover

namespace {

// A value of the legacy settings that cannot be read is passed over: the
// setting keeps what it had.
std::optional<double> LegacyNumber(const CatalogQuery& q, const char* name) {
    // A missing column, a NULL, unreadable text and an infinite value all give no number; callers
    // add their own range tests.
    const CatalogField* f = q.FindField(name);
    if (!f || f->IsNull()) return std::nullopt;
    try {
        double v = f->AsFloat();
        if (std::isfinite(v)) return v;
    } catch (const base::Exception&) {
    }
    return std::nullopt;
}

// The name gets appended to a folder later, so separators of both kinds and the colon are refused:
// Cat.db passes, while ../Cat.db and C:Cat.db do not.
bool BareFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

}  // namespace

// Takes over what is usable from the legacy database and does nothing when there is none. Each
// value is tested by itself, so one bad entry does not stop the others.
void MigrateLegacyCatalog(app::struct_varConfig& settings) {
    std::string legacy = FindLegacySettings(settings.BaseDir.empty() ? app::GetAppBaseDir() : settings.BaseDir);
    if (legacy.empty()) return;
    std::string base_dir = app::IncludeTrailingSlash(settings.BaseDir.empty() ? app::GetAppBaseDir() : settings.BaseDir);

    TempCatalog copy_file(SystemTempFolder());
    CopyCatalogFile(legacy, copy_file.path());
    NormalizeCatalogFile(copy_file.path());
    TCatalogDatabase db(copy_file.path(), true, {.untrusted = true});
    // Changes are gathered in a copy and assigned at the very end, so an exception on the way
    // leaves the caller's settings untouched.
    app::struct_varConfig cfg = settings;

    if (CatalogColumnExists(db, "General", "Hz")) {
        auto q = OpenCatalogSQL(db, "SELECT * FROM General LIMIT 1");
        if (!q->Eof()) {
            // Only 50 and 60 are accepted; a stored 55 leaves the frequency unchanged.
            if (auto hz = LegacyNumber(*q, "Hz"); hz && (*hz == 50 || *hz == 60)) app::SetFrequency(cfg, *hz);
            // The factors are spelled differently here: Kpe goes to Kep and Kpt to Ket. Zero and
            // negative values are passed over.
            if (auto v = LegacyNumber(*q, "Kpe"); v && *v > 0) cfg.Kep = *v;
            if (auto v = LegacyNumber(*q, "Kpt"); v && *v > 0) cfg.Ket = *v;
            if (const CatalogField* f = q->FindField("SPR"); f && !f->IsNull()) {
                std::string spr = f->AsString();
                if (BareFileName(spr) && base::IsValidUTF8(spr)) cfg.SPR = spr;
            }
            if (const CatalogField* f = q->FindField("language"); f && !f->IsNull()) {
                // Only a name the language catalog itself would accept.
                std::string language = f->AsString();
                if (app::IsAcceptableLanguageFileName(language) && !app::FindLanguageFile(base_dir, language).empty())
                    cfg.LanguageFile = language;
            }
        }
    }

    if (CatalogColumnExists(db, "Dirs", "Dir")) {
        struct Entry {
            int tag;
            std::string app::struct_varConfig::*field;
        };
        using C = app::struct_varConfig;
        // Pairs each legacy Tag with the setting it fills. The order is not regular: Tag 6 is the
        // library path and lies between the first and second export paths.
        const Entry entries[] = {{2, &C::Path_DB},       {3, &C::Path_Tasks},   {4, &C::Path_Results},
                                 {5, &C::Path_Export1},  {6, &C::Path_Library}, {7, &C::Path_Export2},
                                 {8, &C::Path_Export3},  {9, &C::Path_Export4}, {10, &C::Path_Export5},
                                 {11, &C::Path_Export6}};
        for (const Entry& e : entries) {
            // The cast gives text whatever type the value was stored with.
            auto q = OpenCatalogSQL(db, "SELECT CAST(Dir AS TEXT) AS Dir FROM Dirs WHERE Tag=:tag",
                                    {{"tag", std::int64_t{e.tag}}});
            if (q->Eof() || q->Fields(0).IsNull()) continue;
            std::string text = q->Fields(0).AsString();
            std::string resolved;
            // Only a folder that exists now replaces the setting, with relative paths taken from
            // base_dir; otherwise the present path stays.
            if (!text.empty() && app::ResolvePath(text, base_dir, app::rkFolder, resolved) == app::rsFound)
                cfg.*e.field = app::IncludeTrailingSlash(resolved);
        }
    }

    if (CatalogColumnExists(db, "Material", "Cu")) {
        auto q = OpenCatalogSQL(db, "SELECT * FROM Material WHERE F = 0 LIMIT 1");
        if (!q->Eof()) {
            if (auto v = LegacyNumber(*q, "Cu"); v && *v > 0) cfg.Cu = *v;
            if (auto v = LegacyNumber(*q, "Al"); v && *v > 0) cfg.Al = *v;
            if (auto v = LegacyNumber(*q, "Fe"); v && *v > 0) cfg.Fe = *v;
            if (auto v = LegacyNumber(*q, "Pb"); v && *v > 0) cfg.Pb = *v;
        }
    }
    settings = cfg;
}

// ------------------------------------------------------------- file helpers

void CopyCatalogFile(const std::string& source, const std::string& destination) {
    // Creating the destination truncates it: when it is the source itself,
    // the catalog would be gone before the copy starts.
    struct stat a {}, b {};
    // Comparing device and inode also catches the same file reached through a symbolic or hard
    // link, which comparing path strings would miss. A destination that does not exist yet fails
    // stat and passes.
    if (::stat(source.c_str(), &a) == 0 && ::stat(destination.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
        a.st_ino == b.st_ino)
        throw EDatabaseError("Invalid backup destination");
    CreateEmptyFile(destination);
    TCatalogDatabase src(source, true, {.untrusted = true});
    TCatalogDatabase dst(destination, false, {.untrusted = true});
    BackupCatalog(&src, &dst);
    // The copy is one self-contained file even when the source kept a
    // write-ahead log: renaming it can never part it from its log.
    char* raw = nullptr;
    const int rc = sqlite3_exec(dst.Connection(), "PRAGMA journal_mode=DELETE", nullptr, nullptr, &raw);
    // SQLite allocates the message, so sqlite3_free has to release it; the holder does so on the
    // throwing path too.
    const base::CPtr<char, sqlite3_free> err(raw);
    if (rc != SQLITE_OK) throw EDatabaseError(err ? std::string(err.get()) : dst.ErrorMessage());
}

// Replaces the whole content of the destination with that of the source.
void BackupCatalog(TCatalogDatabase* sourceDb, TCatalogDatabase* destinationDb) {
    if (!destinationDb || destinationDb == sourceDb || !sourceDb) throw EDatabaseError("Invalid backup destination");
    // An open transaction on either connection could get in the way of the backup. Uncommitted
    // changes on both are lost here, so callers must commit first.
    sourceDb->Rollback();
    destinationDb->Rollback();
    // A failed start returns null and leaves its error on the destination connection.
    sqlite3_backup* backup = sqlite3_backup_init(destinationDb->Connection(), "main", sourceDb->Connection(), "main");
    if (!backup) throw EDatabaseError(destinationDb->ErrorMessage());
    // A page count of -1 copies everything in one step, and success is then SQLITE_DONE, not
    // SQLITE_OK.
    int step = sqlite3_backup_step(backup, -1);
    // Must be called even after a failed step, because it frees the backup handle; hence both
    // codes are tested only afterwards.
    int finish = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE || finish != SQLITE_OK) throw EDatabaseError("SQLite database backup failed");
}

// Empties a file that already exists, so the caller must be sure that it may go.
void CreateEmptyFile(const std::string& path) {
    if (!base::OpenFile(path, O_WRONLY | O_CREAT | O_TRUNC, 0666)) throw EFCreateError(path);
}

// Only builds a name; no file is created or reserved.
std::string TempCatalogFileName(const std::string& folder) {
    return app::IncludeTrailingSlash(folder) + "KORV120-" + base::NewGuidText() + ".tmp";
}

// Hashes the file block by block, so a large catalog is never held in memory as a whole.
std::string FileMD5Hex(const std::string& path) {
    const base::CPtr<GChecksum, g_checksum_free> sum(g_checksum_new(G_CHECKSUM_MD5));
    base::ReadFileBlocks(path, UINT64_MAX, [&sum](std::string_view block) {
        g_checksum_update(sum.get(), reinterpret_cast<const guchar*>(block.data()),
                          static_cast<gssize>(block.size()));
        return true;
    });
    // The text belongs to the checksum object; the returned string copies it before sum is freed.
    return g_checksum_get_string(sum.get());
}

void VacuumCatalog(TCatalogDatabase& db) {
    // SQLite refuses VACUUM inside a transaction. Pending changes therefore become permanent even
    // if the VACUUM then fails.
    CatalogCommit(db);
    char* raw = nullptr;
    const int rc = sqlite3_exec(db.Connection(), "VACUUM", nullptr, nullptr, &raw);
    const base::CPtr<char, sqlite3_free> err(raw);
    if (rc != SQLITE_OK) {
        std::string message = err ? err.get() : "";
        if (message.empty()) message = base::Format("SQLite VACUUM error %d", {rc});
        throw EDatabaseError(message);
    }
}

// Returns an empty string when the name is already present in the folder or is ambiguous;
// otherwise returns the path of the new catalog.
std::string CreateDefaultCatalog(const app::struct_varConfig& settings) {
    std::string folder = app::IncludeTrailingSlash(settings.Path_DB);
    std::string resolved;
    if (app::ResolvePath(settings.SPR, folder, app::rkFile, resolved) != app::rsNotFound) return "";
    // A folder created by someone else in the meantime is accepted through EEXIST. mkdir makes one
    // level only, so a missing parent is an error.
    if (!base::DirectoryExists(folder) && ::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        throw EFCreateError(folder);
    // The interactive flag is what permits creating a missing file. No callback is needed, because
    // the search for earlier copies runs only for an existing source.
    return EnsureV6Catalog(folder + settings.SPR, true, {});
}

}  // namespace korv::catalog
