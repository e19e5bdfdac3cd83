/*
 * Reads the fixed-size binary records of a sibling program's files and inserts them as rows of the
 * catalog tables. ImportLegacyCatalogFiles picks the files and calls one importer per file;
 * LegacyFile hands out the records, LegacyRecord decodes fields by byte offset, and
 * ExecImportInsert writes the rows. The importers share a Run, which carries the database, the
 * mode and the progress reports. They work in a single transaction, committed at the end, so one
 * broken record undoes the whole import, including the deletions made in replace mode.
 */
#include "catalog/catalog_import_legacy.h"

#include <array>
#include <cmath>
#include <limits>

#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "base/binary_le.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/text.h"
#include "catalog/catalog_dates.h"

namespace korv::catalog {

using base::EDatabaseError;

namespace {

using P = ImportParamType;

// A sibling program's file is a few hundred records; anything above this
// is no such file.
constexpr std::uint64_t kMaxLegacyFileBytes = 64 * 1024 * 1024;

// One of the sibling program's files, read whole and handed out one record
// at a time. Its size is checked before the first record.
class LegacyFile {
public:
    // A directory skips the read, leaves bytes_ empty and so gets the size error. The file must
    // hold a whole number of records and at least one: with 100-byte records, 300 bytes give a
    // count of 3, while 250 or 0 bytes raise. Progress divides by this count and depends on it not
    // being zero.
    LegacyFile(std::string path, std::size_t record_size) : path_(std::move(path)), size_(record_size) {
        if (!base::DirectoryExists(path_)) {
            try {
                bytes_ = base::ReadFileBytes(path_, kMaxLegacyFileBytes);
            } catch (const base::EFOpenError&) {
                throw base::EFOpenError("Cannot open file " + path_);
            } catch (const base::EConvertError&) {
                throw base::EInOutError("Invalid legacy file size: " + path_);
            }
        }
        if (bytes_.empty() || bytes_.size() % size_ != 0)
            throw base::EInOutError("Invalid legacy file size: " + path_);
        count_ = static_cast<std::int64_t>(bytes_.size() / size_);
    }
const std::string& path() const { return path_; }
    std::int64_t count() const { return count_; }
    // The number of records handed out. While a record is being decoded this is also its number
    // counted from 1, which is what error messages and progress use.
    std::int64_t read() const { return read_; }

    // The next record; false after the last one.
    bool Next(std::string& record) {
        if (read_ >= count_) return false;
        record.assign(bytes_, static_cast<std::size_t>(read_) * size_, size_);
        ++read_;
        return true;
    }

    // Only builds the exception; the caller has to throw it.
    base::EConvertError Broken(std::int64_t number) const {
        return base::EConvertError(base::Format("Invalid legacy record %d in ", {number}) + path_);
    }

private:
    std::string path_;
    std::size_t size_;
    std::string bytes_;
    std::int64_t count_ = 0;
    std::int64_t read_ = 0;
};

// Fields of the current record at their offsets.
class LegacyRecord {
public:
    // Keeps references only, so the file and the buffer must outlive it. Next refills the same
    // buffer, and the importers therefore construct a new LegacyRecord in each pass.
    LegacyRecord(const LegacyFile& file, const std::string& bytes) : file_(file), bytes_(bytes) {}

    std::int32_t Int(std::size_t off) const { return base::GetI32(bytes_, off); }
    // A real the catalog is to hold; NaN and infinities mark a broken record.
    double Real(std::size_t off) const {
        const double v = base::GetF64(bytes_, off);
        if (!std::isfinite(v)) throw file_.Broken(file_.read());
        return v;
    }
    // Short string: a length byte and the bytes, UTF-8 or Windows-1251. A
    // length beyond the field's capacity means the record is not what the
    // file claims to hold.
    std::string Text(std::size_t off, std::size_t capacity) const {
        // A plain char may be signed, so without the cast a length byte of 200 would read as -56.
        // The field takes capacity + 1 bytes: Text(0, 30) covers bytes 0 to 30, and the next field
        // starts at 31.
        const auto len = static_cast<std::uint8_t>(bytes_[off]);
        if (len > capacity) throw file_.Broken(file_.read());
        return base::LegacyTextToUTF8(std::string_view(bytes_).substr(off + 1, len));
    }

private:
    const LegacyFile& file_;
    const std::string& bytes_;
};

// The run's progress reports and the texts of its stages.
class Progress {
public:
    // Stores a reference to the caller's function, which must stay alive for the whole run. An
    // empty function is allowed and simply turns reporting off.
    explicit Progress(const ImportProgress& fn) : fn_(fn) {}
    void Stage(const char* key) { stage_ = app::LangText(key); }
    void Record(const LegacyFile& file) {
        // Multiplying before dividing keeps the integer result useful: record 3 of 8 gives 300 / 8
        // = 37, where 3 / 8 would be 0. The percentage starts over with each file.
        if (fn_) fn_(static_cast<int>(file.read() * 100 / file.count()), stage_);
    }
    void Done() {
        if (fn_) fn_(100, app::LangText("import.stage.done"));
    }

private:
    const ImportProgress& fn_;
    std::string stage_;
};

// Shared by the importers of one run. Any mode other than imReplace adds to the existing rows, and
// the group names then get a suffix that sets the imported rows apart.
struct Run {
    TCatalogDatabase& db;
    int mode;
    Progress progress;

    bool Replace() const { return mode == imReplace; }
    std::string Suffix() const { return Replace() ? "" : " ZOLM"; }
    std::string TowerSuffix() const { return Replace() ? "" : "  ZOLM"; }
    // Runs inside the transaction without committing, so a later failure brings deleted rows back.
    void Exec(const char* sql) { ExecCatalogSQL(db, sql); }
};

// The file's path in folder, or empty when it is not there.
std::string FindFile(const std::string& folder, const char* name) { return app::ResolveImportFile(folder, name); }

// ---- towers -------------------------------------------------------------

// Points of a tower record in file order: A1, B1, C1, A2, B2, C2, T1, T2.
constexpr std::size_t kTowerPoints = 8;
// Byte offsets in the record. Eight 4-byte heights fill bytes 31 to 62 and eight positions fill 63
// to 94, in the same point order; the voltage text starts at 97.
constexpr std::size_t kTowerHeights = 31;
constexpr std::size_t kTowerPositions = 63;
constexpr std::size_t kTowerVoltage = 97;

// Turns one record into a Tower row plus a row for each point whose height is above zero. Phase
// points go to Tower_Cond and shield wire points to Tower_Neut, both linked by the key of the new
// tower.
void ImportTowers(Run& run, const std::string& path) {
    // The file is opened before the deletions, so one that is unreadable or has a wrong size
    // raises while the tables are still untouched. The other importers keep the same order.
    LegacyFile file(path, kLegacyTowerRecordSize);
    if (run.Replace()) {
        run.Exec("DELETE FROM Tower");
        run.Exec("DELETE FROM Tower_Cond");
        run.Exec("DELETE FROM Tower_Neut");
    }
    run.progress.Stage("import.stage.towers");
    // A catalog converted from an earlier generation may name it X.
    const std::string insert_point = "INSERT INTO Tower_Cond (Phase, Position_Number, " +
                                     TowerPointXColumn(run.db, "Tower_Cond") +
                                     ", Y_Coord, Tag_Tower) VALUES (?, ?, ?, ?, ?)";
    std::string bytes;
    while (file.Next(bytes)) {
        const LegacyRecord r(file, bytes);
        const std::string name = r.Text(0, 30);
        const std::string voltage_text = base::Trim(r.Text(kTowerVoltage, 38));
        std::array<std::int32_t, kTowerPoints> y{}, x{};
        for (std::size_t i = 0; i < kTowerPoints; ++i) {
            y[i] = r.Int(kTowerHeights + 4 * i);
            x[i] = r.Int(kTowerPositions + 4 * i);
        }
        double u = 0;
        // A circuit counts only when its three phases all have a positive height; shield wires
        // count one by one. Heights 12, 12, 15, 0, 0, 0, 18, 0 give one circuit and one shield
        // wire.
        const bool circuit1 = y[0] > 0 && y[1] > 0 && y[2] > 0;
        const bool circuit2 = y[3] > 0 && y[4] > 0 && y[5] > 0;
        const std::int32_t circuits = (circuit1 ? 1 : 0) + (circuit2 ? 1 : 0);
        const std::int32_t shield_wires = (y[6] > 0 ? 1 : 0) + (y[7] > 0 ? 1 : 0);
        // Records without a voltage class or without a whole circuit are
        // not towers the catalog can use; the program skips them as well.
        if (base::TryParseDouble(voltage_text, u) && circuits > 0) {
            // The voltage text stored as the group here is provisional; the UPDATE at the end of
            // this block replaces it with the number of circuits.
            ExecImportInsert(run.db,
                             "INSERT INTO Tower (\"Group\", Title, U, Tower_mm, CountCircuits, CountNeutrales, Date) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)",
                             {P::Text, P::Text, P::Float, P::Integer, P::Integer, P::Integer, P::DateTime},
                             {voltage_text + run.TowerSuffix(), name, u, std::int32_t{0}, circuits, shield_wires,
                              CatalogDateTimeNow()});
            // SQLite keeps one last rowid per connection, so it has to be read before the first
            // point is inserted, which would overwrite it. The scalar arrives as text and is
            // parsed back to 64 bits.
            std::int64_t tower = 0;
            if (!base::TryParseInt(CatalogQueryScalar(run.db, "select last_insert_rowid()"), tower))
                throw EDatabaseError("New tower has no key");
            static const char* const kPhases[] = {"A", "B", "C"};
            // The index gives both phase and circuit: i = 4 has phase 4 % 3 = 1, "B", and position
            // 4 / 3 + 1 = 2, which is B2.
            for (std::size_t i = 0; i < 6; ++i)
                if (y[i] > 0)
                    ExecImportInsert(run.db, insert_point, {P::Text, P::Integer, P::Float, P::Float, P::LargeInt},
                                     {std::string(kPhases[i % 3]), static_cast<std::int32_t>(i / 3 + 1),
                                      static_cast<double>(x[i]), static_cast<double>(y[i]), tower});
            // Indexes 6 and 7 become positions 1 and 2, both with phase "T".
            for (std::size_t i = 6; i < kTowerPoints; ++i)
                if (y[i] > 0)
                    ExecImportInsert(run.db,
                                     "INSERT INTO Tower_Neut (Phase, Position_Number, X_Coord, Y_Coord, Tag_Tower) "
                                     "VALUES (?, ?, ?, ?, ?)",
                                     {P::Text, P::Integer, P::Float, P::Float, P::LargeInt},
                                     {std::string("T"), static_cast<std::int32_t>(i - 5), static_cast<double>(x[i]),
                                      static_cast<double>(y[i]), tower});
            // Sets the final group from the circuit count. GROUP is an SQL keyword, so the column
            // name must be quoted; its letter case does not matter to SQLite.
            ExecCatalogSQL(run.db, "UPDATE Tower SET \"GROUP\" = :g WHERE Tag = :t",
                           {{"g", std::string(circuits == 1 ? "1 цепь" : "2 цепи") + run.TowerSuffix()},
                            {"t", tower}});
        }
        // Skipped records are reported too, so the percentage follows the file and not the rows
        // written.
        run.progress.Record(file);
    }
}

// ---- conductors and shield wires ----------------------------------------

constexpr char kMarker = '\x03';

// Writes one row for either wire file; typewire is 0 for conductors and 1 for shield wires. The
// resistance comes before the reactance in the arguments, and since both are doubles the compiler
// would not notice a swap.
void InsertWire(Run& run, const std::string& group, const std::string& title, double diameter, double r50,
                double x50, std::int32_t typewire) {
    // The sibling files carry no K; without one the calculation refuses the
    // wire, so it gets the settings' default for its kind.
    const double k = app::Config().DefaultWireK(typewire);
    // The 0.0 must stay a double and the zero for Cond_mm an std::int32_t, because
    // ExecImportInsert chooses the bind call by the type of the value.
    ExecImportInsert(run.db,
                     "INSERT INTO Conductor (\"Group\", Title, Diametr, RTemp1_50, XTemp1_50, AMP1, Cond_mm, "
                     "typewire, k, Date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {P::Text, P::Text, P::Float, P::Float, P::Float, P::Float, P::Integer, P::Integer, P::Float,
                      P::DateTime},
                     {group + run.Suffix(), title, diameter, r50, x50, 0.0, std::int32_t{0}, typewire, k,
                      CatalogDateTimeNow()});
}

void ImportConductors(Run& run, const std::string& path) {
    LegacyFile file(path, kLegacyWireRecordSize);
    // Shield wires share the table: replacing the conductors removes them too.
    if (run.Replace()) run.Exec("DELETE FROM Conductor");
    run.progress.Stage("import.stage.conductors");
    std::string bytes;
    while (file.Next(bytes)) {
        const LegacyRecord r(file, bytes);
        std::string name = r.Text(0, 30);
        // Cut first, so that a name that begins with the marker stays empty.
        if (auto marker = name.find(kMarker); marker != std::string::npos) name.resize(marker);
        // Real raises on NaN and infinities, so a broken number stops the import instead of
        // reaching the table.
        const double resistance = r.Real(31), diameter = r.Real(39);
        InsertWire(run, "Провода", base::Trim(name), diameter, resistance, 0, 0);
        run.progress.Record(file);
    }
}

// Must run after ImportConductors. It has no DELETE of its own, since clearing the shared table
// here would also remove the conductors just imported.
void ImportShieldWires(Run& run, const std::string& path) {
    LegacyFile file(path, kLegacyWireRecordSize);
    run.progress.Stage("import.stage.shield_wires");
    std::string bytes;
    while (file.Next(bytes)) {
        const LegacyRecord r(file, bytes);
        const std::string name = r.Text(0, 30);
        std::string title = name;
        double reactance = 0;
        // The program writes the reactance after the designation; a marker
        // in the first place has no designation before it.
        if (auto marker = name.find(kMarker); marker != std::string::npos && marker > 0) {
            // With the name "C50", the marker and then "0.5", the title becomes "C50", and
            // NumberAfterMarker gets the full name, because the text after the marker is no longer
            // in the title.
            title = name.substr(0, marker);
            reactance = base::NumberAfterMarker(name);
        }
        const double resistance = r.Real(31), diameter = r.Real(39);
        InsertWire(run, "Тросы", base::Trim(title), diameter, resistance, reactance, 1);
        run.progress.Record(file);
    }
}

// ---- insulators ---------------------------------------------------------

// Glass when the material text holds a Latin or Cyrillic "C" in either case.
bool GlassMaterial(const std::string& material) {
    // A Cyrillic letter takes two bytes in UTF-8, so it is searched for as a string. Putting it
    // into find_first_of would match its single bytes, which other Cyrillic letters share.
    return material.find_first_of("Cc") != std::string::npos || material.find("С") != std::string::npos ||
           material.find("с") != std::string::npos;
}

// The material decides only the group name. The type comes from the length alone: below 400 it is
// 0, and from 400 on it is 1.
void ImportInsulators(Run& run, const std::string& path) {
    LegacyFile file(path, kLegacyInsulatorRecordSize);
    if (run.Replace()) run.Exec("DELETE FROM Isolator");
    run.progress.Stage("import.stage.insulators");
    std::string bytes;
    while (file.Next(bytes)) {
        const LegacyRecord r(file, bytes);
        const std::string title = r.Text(0, 30);
        const double length = r.Real(31);
        const std::string material = base::Trim(r.Text(39, 38));
        ExecImportInsert(run.db,
                         "INSERT INTO Isolator (\"Group\", Title, L, Isol_mm, typeinsulator, Date) "
                         "VALUES (?, ?, ?, ?, ?, ?)",
                         {P::Text, P::Text, P::Float, P::Integer, P::Integer, P::DateTime},
                         {std::string(GlassMaterial(material) ? "Стеклянные" : "Фарфоровые") + run.Suffix(), title,
                          length, std::int32_t{0}, std::int32_t{length < 400 ? 0 : 1}, CatalogDateTimeNow()});
        run.progress.Record(file);
    }
}

// ---- cables -------------------------------------------------------------

// Screen materials as the cable catalog codes them, from the resistivity
// the cable program stores (Ω·mm²/m, bounds inclusive).
struct ScreenClass {
    double low, high;
    std::int32_t code;
    // A pointer to a settings member, not a value, so the resistivity is looked up when the import
    // runs and follows the current settings.
    double app::struct_varConfig::*setting;  // Ω·mm²/km
    double fixed;                           // Ω·mm²/km when the setting is 0
};
// The ranges do not overlap, so their order has no effect on the result. There are gaps between
// them: 0.0195 or 0.1 belongs to no class.
constexpr ScreenClass kScreenClasses[] = {
    {0.016, 0.019, 0, &app::struct_varConfig::Cu, 17.241},
    {0.02, 0.03, 1, &app::struct_varConfig::Al, 28.4},
    {0.16, 0.19, 2, &app::struct_varConfig::Fe, 138},
    {0.2, 0.3, 3, &app::struct_varConfig::Pb, 214},
};

// Returns a pointer into the constant table, valid for the whole program, or null when no range
// fits.
const ScreenClass* ScreenClassOf(double rho) {
    for (const auto& c : kScreenClasses)
        if (rho >= c.low && rho <= c.high) return &c;
    return nullptr;
}

// Turns one record into one Cable row, converting diameters to radii and deriving the screen
// resistance, the core material and the layer thicknesses on the way.
void ImportCables(Run& run, const std::string& path) {
    LegacyFile file(path, kLegacyCableRecordSize);
    if (run.Replace()) run.Exec("DELETE FROM Cable");
    run.progress.Stage("import.stage.cables");
    const app::struct_varConfig& cfg = app::Config();
    std::string bytes;
    while (file.Next(bytes)) {
        const LegacyRecord r(file, bytes);
        const std::string title = base::Trim(r.Text(0, 30));
        const double u = r.Real(31), f1 = r.Real(39);             // kV, mm²
        const double d_core = r.Real(47), d_out = r.Real(55);     // mm
        const double spacing = r.Real(63), r_core = r.Real(71);   // mm, Ω/km
        const double cud = r.Real(79);
        const double d_screen_in = r.Real(87), d_screen_out = r.Real(95);  // mm
        const double rho = r.Real(103);                                     // Ω·mm²/m
        // The shape is stored as a real. It is truncated (2.9 becomes 2) but kept as a double, so
        // that the range check below can come before the cast to 32 bits, which would be undefined
        // for a larger value.
        const double shape = std::trunc(r.Real(119));
        const double f2 = r.Real(127);                                      // mm²
        const double kind = r.Real(151);
        const std::string group = base::Trim(r.Text(161, 38));
        if (shape < std::numeric_limits<std::int32_t>::min() || shape > std::numeric_limits<std::int32_t>::max())
            throw file.Broken(file.read());

        const ScreenClass* screen = ScreenClassOf(rho);
        double screen_rpu = 0;  // Ω/km
        // A screen of unknown material or without a cross-section keeps resistance 0, and the test
        // also prevents a division by zero.
        if (screen && f2 > 0) {
            const double resistivity = cfg.*(screen->setting);
            // The stored rho only selects the class; the resistivity itself comes from the
            // settings or the table. With rho 0.0175, a setting of 0 and f2 = 25, the result is
            // 17.241 / 25, about 0.69 Ω/km.
            screen_rpu = (resistivity != 0 ? resistivity : screen->fixed) / f2;
        }
        // The thicknesses in the insert are differences of these radii. Diameters of 12, 24 and 25
        // give radii 6, 12 and 12.5, so the insulation is 6 and the screen 0.5 thick.
        const double core_radius = d_core / 2, screen_in = d_screen_in / 2, screen_out = d_screen_out / 2;
        // Resistance times cross-section gives the core's resistivity, which tells the material. A
        // 120 mm² core with 0.253 Ω/km gives 30.36 and is stored as 1; with 0.153 Ω/km it gives
        // 18.36 and is stored as 0.
        const double rf = r_core * f1;  // Ω·mm²/km: aluminium lies between 20 and 32
        // The column list, the types and the values are matched by position. ExecImportInsert
        // checks their number but not their order, so a change to one list has to be made in the
        // others too.
        ExecImportInsert(
            run.db,
            "INSERT INTO Cable (\"Group\", Title, U, Cud, D, Core_Count, Conductor_F, Conductor_Material, "
            "Conductor_Radius, Conductor_Rpu, Shield_Material, Shield_Rpu, Shield_RadiusIn, Shield_RadiusOut, "
            "Cable_Full_Diametr, Insulator_Thickness, Shield_Thickness, Conductor_Segment, Date) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {P::Text, P::Text, P::Float, P::Float, P::Float, P::Integer, P::Float, P::Integer, P::Float, P::Float,
             P::Integer, P::Float, P::Float, P::Float, P::Float, P::Float, P::Float, P::Integer, P::DateTime},
            {group + run.Suffix(), title, u, cud, spacing, std::int32_t{kind == 2 ? 2 : 0}, f1,
             std::int32_t{rf >= 20 && rf <= 32 ? 1 : 0}, core_radius, r_core, screen ? screen->code : 0, screen_rpu,
             screen_in, screen_out, d_out / 2, screen_in - core_radius, screen_out - screen_in,
             static_cast<std::int32_t>(shape), CatalogDateTimeNow()});
        run.progress.Record(file);
    }
}

}  // namespace

// With lsCableLine only the cable file is considered and the three flags are ignored; any other
// source follows the flags. A file that is not found is passed over without an error, and its
// table is then not cleared either.
void ImportLegacyCatalogFiles(TCatalogDatabase& db, const std::string& folder, int source, int mode, bool towers,
                              bool wires, bool insulators, const ImportProgress& progress) {
    Run run{db, mode, Progress(progress)};
    try {
        if (source == lsCableLine) {
            if (const std::string path = FindFile(folder, kLegacyCableFile); !path.empty()) ImportCables(run, path);
        } else {
            if (towers)
                if (const std::string path = FindFile(folder, kLegacyTowerFile); !path.empty()) ImportTowers(run, path);
            if (wires) {
                // Conductors come first, because in replace mode their import empties the table
                // that the shield wires are then added to.
                if (const std::string path = FindFile(folder, kLegacyConductorFile); !path.empty())
                    ImportConductors(run, path);
                if (const std::string path = FindFile(folder, kLegacyShieldWireFile); !path.empty())
                    ImportShieldWires(run, path);
            }
            if (insulators)
                if (const std::string path = FindFile(folder, kLegacyInsulatorFile); !path.empty())
                    ImportInsulators(run, path);
        }
        // Reported before the commit, so an exception from the callback still rolls everything
        // back.
        run.progress.Done();
        // Commits whatever is pending on this connection, including changes made before the import
        // began. The rollback below has the same reach.
        CatalogCommit(db);
    } catch (...) {
        CatalogRollbackQuietly(db);
        throw;
    }
}

// Compiles, binds and runs one statement with positional parameters, inside the transaction and
// without a commit. The value's own type selects how it is bound; the types list matters only for
// telling a date from an ordinary real.
void ExecImportInsert(TCatalogDatabase& db, const std::string& sql, const std::vector<ImportParamType>& types,
                      const std::vector<ImportValue>& values) {
    db.StartTransaction();
    sqlite3* c = db.Connection();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(c, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK || !stmt) {
        std::string message = sqlite3_errmsg(c);
        sqlite3_finalize(stmt);
        throw base::Exception(message + " SQL: " + sql);
    }
    // Finalizes the statement on every way out from here on, normal or by exception. The error
    // texts below are built before the unwinding starts, so they are read while the statement
    // still exists.
    struct Finalize {
        sqlite3_stmt* s;
        ~Finalize() { sqlite3_finalize(s); }
    } finalize{stmt};
    const auto count = static_cast<std::size_t>(sqlite3_bind_parameter_count(stmt));
    // Checked before the loop, which indexes both lists up to the placeholder count; a shorter
    // list would be read past its end.
    if (types.size() != count || values.size() != count) throw EDatabaseError("Invalid import parameter count");
    for (std::size_t i = 0; i < count; ++i) {
        // SQLite numbers parameters from 1, the vectors from 0.
        const int index = static_cast<int>(i + 1);
        const ImportValue& v = values[i];
        int rc = SQLITE_OK;
        if (const auto* n = std::get_if<std::int32_t>(&v)) rc = sqlite3_bind_int64(stmt, index, *n);
        else if (const auto* n64 = std::get_if<std::int64_t>(&v)) rc = sqlite3_bind_int64(stmt, index, *n64);
        else if (const auto* s = std::get_if<std::string>(&v))
            rc = sqlite3_bind_text64(stmt, index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        else if (const auto* d = std::get_if<double>(&v)) {
            // Dates travel as doubles and are stored as text, so the conversion happens here.
            // Without the DateTime type the same value would be written as a bare number.
            if (types[i] == ImportParamType::DateTime) {
                const std::string text = CatalogDateTimeText(*d);
                rc = sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            } else {
                rc = sqlite3_bind_double(stmt, index, *d);
            }
        } else {
            throw EDatabaseError("Unsupported import parameter");
        }
        if (rc != SQLITE_OK) throw base::Exception(std::string(sqlite3_errmsg(c)) + " SQL: " + sql);
    }
    int rc;
    // Runs the statement to its end and drops any rows; only SQLITE_DONE counts as success.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) throw base::Exception(std::string(sqlite3_errmsg(c)) + " SQL: " + sql);
}

}  // namespace korv::catalog
