#include "catalog/catalog_schema.h"

#include <cstdint>

#include "base/errors.h"
#include "base/text.h"
#include "model/units.h"

namespace korv::catalog {

namespace {

const char* const kCreateCable =
    "CREATE TABLE IF NOT EXISTS Cable ("
    "Tag INTEGER PRIMARY KEY AUTOINCREMENT, \"Group\" CHAR(40), Title CHAR(40), "
    "U REAL, Dv REAL, Cud REAL, D REAL, "
    "Core_Count INTEGER, Core_ABC INTEGER, Conductor_Material INTEGER, Conductor_F REAL, "
    "Conductor_Segment INTEGER, Conductor_Radius REAL, Conductor_Rpu REAL, "
    "Conductor_mm INTEGER, Insulator_Material INTEGER, Insulator_Thickness REAL, "
    "Insulator_mm INTEGER, Shield_Material INTEGER, "
    "Shield_F REAL, Shield_Rpu REAL, Shield_RadiusIn REAL, Shield_RadiusOut REAL, Shield_Thickness REAL, "
    "Shield_mm INTEGER, Neutral_Position INTEGER, Neutral_Material INTEGER, "
    "Neutral_F REAL, Neutral_Rpu REAL, Neutral_Radius REAL, "
    "Neutral_Segment INTEGER, Neutral_mm INTEGER, "
    "Neutral_Distance_X REAL, Neutral_Distance_Y REAL, Neutral_Distance_mm INTEGER, "
    "Cable_Full_Diametr REAL, Distance_ABC REAL, Pipe_Yes BOOLEAN, "
    "Pipe_DistanceToCore REAL, Pipe_Angle REAL, Pipe_RadiusIn REAL, Pipe_RadiusOut REAL, Pipe_Thickness REAL, "
    "Pipe_mm INTEGER, Pipe_I REAL, Pipe_Mr REAL, "
    "Date DATETIME, v6 BOOLEAN, v6time BLOB)";

const char* const kCreateConductor =
    "CREATE TABLE IF NOT EXISTS Conductor ("
    "Tag INTEGER PRIMARY KEY AUTOINCREMENT, \"Group\" CHAR(40), Title CHAR(40), "
    "RTemp1_50 REAL, XTemp1_50 REAL, RTemp1_60 REAL, XTemp1_60 REAL, "
    "AMP1 REAL, GMD REAL, Diametr REAL, Cond_mm INTEGER, "
    "Date DATETIME, v6 BOOLEAN, v6time BLOB, typewire INTEGER, k REAL)";

const char* const kCreateIsolator =
    "CREATE TABLE IF NOT EXISTS Isolator ("
    "Tag INTEGER PRIMARY KEY AUTOINCREMENT, \"Group\" CHAR(40), Title CHAR(40), "
    "L REAL, Isol_mm INTEGER, Date DATETIME, v6 BOOLEAN, v6time BLOB, typeinsulator INTEGER)";

const char* const kCreateReactor =
    "CREATE TABLE IF NOT EXISTS Reactor ("
    "Tag INTEGER PRIMARY KEY AUTOINCREMENT, Title CHAR(30), "
    "Un REAL, \"In\" REAL, Xr REAL, dP REAL, Ksv REAL, r1 REAL, x1 REAL, r0 REAL, x0 REAL, "
    "Date DATETIME, v6 BOOLEAN, v6time BLOB)";

const char* const kCreateTower =
    "CREATE TABLE IF NOT EXISTS Tower ("
    "tag INTEGER PRIMARY KEY AUTOINCREMENT, \"Group\" CHAR(40), Title CHAR(40), "
    "U REAL, Tower_mm INTEGER, Date DATETIME, v6 BOOLEAN, v6time BLOB, "
    "CountCircuits INTEGER, CountNeutrales INTEGER)";

const char* const kCreateTowerCond =
    "CREATE TABLE IF NOT EXISTS Tower_Cond ("
    "Tag INTEGER PRIMARY KEY AUTOINCREMENT, Phase CHAR(2), Position_Number INTEGER, "
    "X_Coord REAL, Y_Coord REAL, Tag_Tower INTEGER, "
    "CONSTRAINT Tag_Tower FOREIGN KEY (Tag_Tower) REFERENCES Tower(tag) ON DELETE CASCADE ON UPDATE CASCADE)";

const char* const kCreateTowerNeut =
    "CREATE TABLE IF NOT EXISTS Tower_Neut ("
    "Tag INTEGER PRIMARY KEY AUTOINCREMENT, Phase CHAR(1), Position_Number INTEGER, "
    "X_Coord REAL, Y_Coord REAL, Tag_Tower INTEGER, "
    "CONSTRAINT Tag_Tower FOREIGN KEY (Tag_Tower) REFERENCES Tower(tag) ON DELETE CASCADE ON UPDATE CASCADE)";

const char* const kCreateTrans =
    "CREATE TABLE IF NOT EXISTS Trans ("
    "Tag INTEGER PRIMARY KEY AUTOINCREMENT, N_Phase INTEGER, N_Windings INTEGER, Type INTEGER, Title CHAR(30), "
    "S REAL, U_V REAL, U_S REAL, U_N REAL, Uk_VS REAL, Uk_SN REAL, Uk_VN REAL, "
    "Pk_VS REAL, Pk_SN REAL, Pk_VN REAL, Pxx REAL, Ixx REAL, Snn REAL, "
    "N_nn INTEGER, Uk_NN REAL, Kr REAL, Type2 CHAR(20), "
    "Ssn REAL, Ivn REAL, Isn REAL, Inn REAL, "
    "Uk_VS_Last REAL, Uk_SN_Last REAL, Uk_VN_Last REAL, Uk_VS_First REAL, Uk_SN_First REAL, Uk_VN_First REAL, "
    "RPN INTEGER, RPN_U REAL, RPN_N_Plus INTEGER, RPN_N_Minus INTEGER, RPN_Step_Plus REAL, RPN_Step_Minus REAL, "
    "RPN_Side INTEGER, Y_VN INTEGER, Y_SN INTEGER, Y_NN INTEGER, "
    "Date DATETIME, v6 BOOLEAN, v6time BLOB)";

const char* const kCreateSoil =
    "CREATE TABLE IF NOT EXISTS Soil (Tag INTEGER PRIMARY KEY AUTOINCREMENT, Title CHAR, R REAL, Date DATETIME)";

const char* const kCreateVoltage =
    "CREATE TABLE IF NOT EXISTS Voltage (Tag INTEGER PRIMARY KEY AUTOINCREMENT, U REAL, Hmin REAL, Nins INTEGER, "
    "Usr REAL, Color INTEGER, Date DATETIME)";

// *[Тт][Рр][Оо][Сс][Ыы]*: the group names the shield wires ("тросы").
const char* const kShieldWireGlob =
    "CAST(X'2A5BD0A2D1825D5BD0A0D1805D5BD09ED0BE5D5BD0A1D1815D5BD0ABD18B5D2A' AS TEXT)";

std::string CountTriggerSQL(const std::string& table, const std::string& event, const std::string& column,
                            const std::string& term) {
    auto body = [&](const std::string& row) {
        return "UPDATE Tower SET " + column + " = (SELECT " + term + " FROM " + table + " WHERE Tag_Tower = " + row +
               ".Tag_Tower) WHERE Tag = " + row + ".Tag_Tower; ";
    };
    std::string prefix = table == "Tower_Cond" ? "trg_TowerCond_" : "trg_TowerNeut_";
    std::string sql = "CREATE TRIGGER IF NOT EXISTS " + prefix + event + " AFTER ";
    if (event == "Insert") sql += "INSERT ON " + table + " BEGIN " + body("NEW");
    if (event == "Delete") sql += "DELETE ON " + table + " BEGIN " + body("OLD");
    if (event == "Update") sql += "UPDATE OF Tag_Tower ON " + table + " BEGIN " + body("OLD") + body("NEW");
    return sql + "END";
}

struct TableColumn {
    std::string name;
    std::string type;
};

std::vector<std::string> UserTables(TCatalogDatabase& db) {
    std::vector<std::string> tables;
    auto q = OpenCatalogSQL(db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'");
    for (; !q->Eof(); q->Next()) tables.push_back(q->Fields(0).AsString());
    return tables;
}

std::vector<TableColumn> TableColumns(TCatalogDatabase& db, const std::string& table) {
    std::vector<TableColumn> columns;
    auto q = OpenCatalogSQL(db, "PRAGMA table_info(" + QuoteSQLIdent(table) + ")");
    for (; !q->Eof(); q->Next()) columns.push_back({q->FieldByName("name").AsString(), q->FieldByName("type").AsString()});
    return columns;
}

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Bytes as they should be stored, or nullopt when they are already UTF-8.
std::optional<std::string> RecodeLegacyBytes(std::string_view bytes) {
    if (base::IsValidUTF8(bytes)) return std::nullopt;
    return base::CP1251ToUTF8(bytes);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& BaseCatalogTables() {
    static const std::vector<std::pair<std::string, std::string>> tables = {
        {"Cable", kCreateCable},           {"Conductor", kCreateConductor},   {"Isolator", kCreateIsolator},
        {"Reactor", kCreateReactor},       {"Tower", kCreateTower},           {"Tower_Cond", kCreateTowerCond},
        {"Tower_Neut", kCreateTowerNeut},  {"Trans", kCreateTrans},
    };
    return tables;
}

const char* VoltageTableSQL() { return kCreateVoltage; }

bool UpgradeCatalogSchema(TCatalogDatabase& db, bool apply, double kep, double ket) {
    bool changed = false;
    auto run = [&](const std::string& sql, const std::vector<std::pair<std::string, CatalogValue>>& params = {}) {
        if (apply) ExecCatalogSQL(db, sql, params);
    };
    auto add_column = [&](const std::string& table, const std::string& column, const std::string& type) {
        if (CatalogColumnExists(db, table, column)) return false;
        changed = true;
        run("ALTER TABLE " + table + " ADD COLUMN " + column + " " + type);
        return true;
    };
    try {
        for (const char* table : {"Tower", "Conductor", "Isolator", "Cable", "Trans", "Reactor"})
            add_column(table, "Date", "DATETIME");

        bool added_circuits = add_column("Tower", "CountCircuits", "INTEGER");
        bool added_neutrales = add_column("Tower", "CountNeutrales", "INTEGER");
        if (added_circuits || added_neutrales) {
            run("UPDATE Tower SET CountCircuits = (SELECT COUNT(*)/3 FROM Tower_Cond WHERE Tag_Tower = Tower.Tag), "
                "CountNeutrales = (SELECT COUNT(*) FROM Tower_Neut WHERE Tag_Tower = Tower.Tag)");
            // Catalogs of the previous generation were written by programs
            // that never stored the counts, so the file keeps them itself.
            if (apply)
                for (const char* table : {"Tower_Cond", "Tower_Neut"})
                    for (const char* event : {"Insert", "Delete", "Update"}) {
                        bool cond = std::string(table) == "Tower_Cond";
                        run(CountTriggerSQL(table, event, cond ? "CountCircuits" : "CountNeutrales",
                                            cond ? "COUNT(*)/3" : "COUNT(*)"));
                    }
        }

        bool added_typewire = add_column("Conductor", "typewire", "INTEGER");
        bool added_k = add_column("Conductor", "k", "REAL");
        if (added_typewire)
            run(std::string("UPDATE Conductor SET typewire = CASE WHEN \"Group\" GLOB ") + kShieldWireGlob +
                " THEN 1 ELSE 0 END");
        if (added_k) run("UPDATE Conductor SET k = CASE WHEN typewire = 1 THEN :ket ELSE :kep END",
                         {{"ket", ket}, {"kep", kep}});

        if (add_column("Isolator", "typeinsulator", "INTEGER"))
            run("UPDATE Isolator SET typeinsulator = CASE WHEN L < 500 THEN 0 ELSE 1 END");

        bool soil_exists = CatalogTableExists(db, "Soil");
        if (!soil_exists) {
            changed = true;
            run(kCreateSoil);
        }
        if (!soil_exists || CatalogQueryScalar(db, "SELECT COUNT(*) FROM Soil") == "0") {
            changed = true;
            if (apply)
                for (const auto& soil : model::FillDefaultSoils())
                    run("INSERT INTO Soil (Title, R) VALUES (:title, :r)", {{"title", soil.Title}, {"r", soil.R}});
        }

        bool had_reactype = !add_column("Reactor", "ReacType", "INTEGER DEFAULT 0");
        add_column("Reactor", "LossBasis", "INTEGER DEFAULT 0");
        add_column("Reactor", "Qnom", "REAL DEFAULT 0");
        add_column("Reactor", "Lnom", "REAL DEFAULT 0");
        add_column("Reactor", "UnNeutral", "REAL DEFAULT 0");
        if (had_reactype || apply) {
            if (CatalogQueryScalar(db, "SELECT COUNT(*) FROM Reactor WHERE ReacType IS NULL OR ReacType = 0") != "0") {
                changed = true;
                run("UPDATE Reactor SET ReacType = CASE WHEN Ksv IS NULL OR Ksv = 0 THEN 1 ELSE 2 END "
                    "WHERE ReacType IS NULL OR ReacType = 0");
            }
        }

        for (const char* column :
             {"uk_n1n2", "uk_n1n2_First", "uk_n1n2_Last", "pk_n1n2", "add1", "add2", "add3", "add4"})
            add_column("Trans", column, "REAL DEFAULT 0");

        if (!CatalogTableExists(db, "Voltage")) {
            changed = true;
            run(kCreateVoltage);
            model::struct_varU classes;
            model::FillDefaultVoltageClasses(classes);
            if (apply)
                for (const auto& u : classes.Items)
                    run("INSERT INTO Voltage (U, Hmin, Nins, Usr, Color) VALUES (:u, :h, :n, :usr, :color)",
                        {{"u", u.U}, {"h", u.Hmin}, {"n", std::int64_t{u.Nins}}, {"usr", u.Usr},
                         {"color", std::int64_t{u.Color}}});
        }

        if (apply) CatalogCommit(db);
        else CatalogRollback(db);
    } catch (...) {
        CatalogRollbackQuietly(db);
        throw;
    }
    return changed;
}

bool NormalizeTextColumns(TCatalogDatabase& db, bool apply) {
    struct Rewrite {
        std::string table, column;
        std::int64_t rowid;
        std::string text;
    };
    bool was_in_transaction = db.InTransaction();
    bool found = false;
    std::vector<Rewrite> rewrites;
    try {
        for (const std::string& table : UserTables(db)) {
            for (const TableColumn& column : TableColumns(db, table)) {
                if (base::AsciiEqualIgnoreCase(column.name, "v6time") || base::AsciiEqualIgnoreCase(column.name, "FF"))
                    continue;
                std::string type = base::AsciiUpper(column.type);
                if (Contains(type, "BLOB")) continue;
                bool textual = Contains(type, "TEXT") || Contains(type, "CHAR") || Contains(type, "CLOB");
                std::string c = QuoteSQLIdent(column.name);
                std::string sql = "SELECT rowid, CAST(" + c + " AS BLOB), typeof(" + c + ") FROM " +
                                  QuoteSQLIdent(table) + " WHERE typeof(" + c + ")='text'";
                if (textual) sql += " OR typeof(" + c + ")='blob'";
                auto q = OpenCatalogSQL(db, sql);
                for (; !q->Eof(); q->Next()) {
                    const std::string& bytes = q->Fields(1).Bytes();
                    bool is_blob = q->Fields(2).AsString() == "blob";
                    std::optional<std::string> recoded = RecodeLegacyBytes(bytes);
                    if (!recoded && !is_blob) continue;
                    found = true;
                    if (!apply) {
                        q.reset();
                        if (!was_in_transaction) CatalogRollback(db);
                        return true;
                    }
                    rewrites.push_back({table, column.name, q->Fields(0).AsInteger(), recoded ? *recoded : bytes});
                }
            }
        }
        if (!apply) {
            if (!was_in_transaction) CatalogRollback(db);
            return false;
        }
        if (!rewrites.empty()) {
            for (const Rewrite& r : rewrites)
                ExecCatalogSQL(db,
                               "UPDATE " + QuoteSQLIdent(r.table) + " SET " + QuoteSQLIdent(r.column) +
                                   " = CAST(:v AS TEXT) WHERE rowid = :id",
                               {{"v", r.text}, {"id", r.rowid}});
            CatalogCommit(db);
        }
    } catch (...) {
        if (apply) CatalogRollbackQuietly(db);
        throw;
    }
    return found;
}

void NormalizeBooleanColumns(TCatalogDatabase& db) {
    const std::string words = "('Y','YES','T','TRUE','1','N','NO','F','FALSE','0')";
    std::vector<std::string> statements;
    try {
        for (const std::string& table : UserTables(db)) {
            for (const TableColumn& column : TableColumns(db, table)) {
                if (!base::AsciiEqualIgnoreCase(base::Trim(column.type), "BOOLEAN")) continue;
                if (base::AsciiEqualIgnoreCase(column.name, "v6")) continue;
                std::string c = QuoteSQLIdent(column.name);
                std::string v = "UPPER(TRIM(CAST(" + c + " AS TEXT), ' ' || char(9) || char(10) || char(13)))";
                std::string where = " WHERE typeof(" + c + ")='text' AND " + v + " IN " + words;
                if (CatalogQueryScalar(db, "SELECT COUNT(*) FROM " + QuoteSQLIdent(table) + where) == "0") continue;
                statements.push_back("UPDATE " + QuoteSQLIdent(table) + " SET " + c + " = CASE WHEN " + v +
                                     " IN ('Y','YES','T','TRUE','1') THEN 1 ELSE 0 END" + where);
            }
        }
        for (const std::string& sql : statements) ExecCatalogSQL(db, sql);
        CatalogCommit(db);
    } catch (...) {
        CatalogRollbackQuietly(db);
        throw;
    }
}

void NormalizeCatalog(TCatalogDatabase& db) {
    NormalizeTextColumns(db, true);
    NormalizeBooleanColumns(db);
    CatalogCommit(db);
}

void NormalizeCatalogFile(const std::string& path) {
    TCatalogDatabase db(path, false, {.untrusted = true});
    NormalizeCatalog(db);
}

std::pair<bool, std::string> RecodeHexText(std::string_view hex) {
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) throw base::EConvertError("Invalid hex text");
        bytes += static_cast<char>(hi * 16 + lo);
    }
    std::optional<std::string> recoded = RecodeLegacyBytes(bytes);
    if (!recoded) return {false, std::string(hex)};
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : *recoded) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return {true, out};
}

}  // namespace korv::catalog
