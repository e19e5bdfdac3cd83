/*
 * Opens the catalog's SQLite file, keeps one transaction on its connection, and runs SQL through
 * query objects that copy the current row into memory. Control goes from OpenCatalogSQL or
 * ExecCatalogSQL with parameters into TCatalogQuery: Prepare starts the transaction, compiles and
 * binds, Step fetches one row, and TCatalogField converts its values on request. Reads start the
 * transaction just as writes do, so changes last only if someone commits before the database
 * object is destroyed. A query keeps a reference to its database and must not be run after it is
 * gone.
 */
#include "catalog/catalog_db.h"

#include <cmath>
#include <limits>

#include "app/paths.h"
#include "app/settings.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"

namespace korv::catalog {

using base::EConvertError;
using base::EDatabaseError;
using base::EFOpenError;

bool CatalogNotPrepared = false;

// The switch has no default, so a compiler can warn when a new kind is left out, and a number cast
// to the enum from outside its values reaches the throw. CatalogQueryByTag and ClearCatalogTable
// paste the result into SQL unquoted, so it must stay a plain identifier.
std::string CatalogTableName(TCatalogKind kind) {
    switch (kind) {
        case ckTower: return "Tower";
        case ckConductor: return "Conductor";
        case ckIsolator: return "Isolator";
        case ckCable: return "Cable";
        case ckTAT: return "Trans";
        case ckReactor: return "Reactor";
        case ckVoltage: return "Voltage";
        case ckSoil: return "Soil";
        case ckTowerCond: return "Tower_Cond";
        case ckTowerNeut: return "Tower_Neut";
    }
    throw EDatabaseError("Unsupported catalog");
}

// ---------------------------------------------------------------- database

namespace {

// SQLite allocates the error text, so it is copied into a string before sqlite3_free; if none was
// allocated, the connection's last message is used instead.
void ExecRaw(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string message = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw EDatabaseError(message);
    }
}

}  // namespace

TCatalogDatabase::TCatalogDatabase(const std::string& path, bool readOnly, TCatalogOpenOptions options)
    : read_only_(readOnly) {
    std::string resolved;
    if (app::ResolvePath(path, app::GetAppBaseDir(), app::rkFile, resolved) != app::rsFound)
        throw EFOpenError("Catalog not found or ambiguous: " + path);
    path_ = resolved;
    // Never SQLITE_OPEN_CREATE: a missing file must stay missing.
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    // SQLite usually returns a handle even when opening fails. That is why rc is tested inside the
    // try: the handle supplies the message and the catch closes it.
    int rc = sqlite3_open_v2(path_.c_str(), &connection_, flags, nullptr);
    try {
        if (rc != SQLITE_OK)
            throw EDatabaseError(connection_ ? sqlite3_errmsg(connection_) : sqlite3_errstr(rc));
        // Functions with side effects never run from a file's own schema.
        sqlite3_db_config(connection_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        // Defensive mode makes SQLite refuse SQL that can corrupt the file on purpose, such as
        // edits through writable_schema. Ordinary reads and updates still work.
        if (options.untrusted) {
            sqlite3_db_config(connection_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
            sqlite3_db_config(connection_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        }
        // Must come before any transaction: inside one it is ignored.
        ExecRaw(connection_, "PRAGMA foreign_keys=ON");
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the handle has to be
        // closed here or it would leak. Closing a null handle does nothing.
        sqlite3_close_v2(connection_);
        connection_ = nullptr;
        throw;
    }
}

// ROLLBACK goes straight to sqlite3_exec with its result ignored, because ExecRaw could throw out
// of a destructor. sqlite3_close_v2 accepts a connection that still has unfinalized statements and
// frees it when the last of them is finalized.
TCatalogDatabase::~TCatalogDatabase() {
    if (!connection_) return;
    if (InTransaction()) sqlite3_exec(connection_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(connection_);
}

// Autocommit is off exactly while a transaction is open. Asking SQLite instead of keeping a flag
// stays right even when SQLite itself rolls back after a severe error, such as a full disk.
bool TCatalogDatabase::InTransaction() const { return sqlite3_get_autocommit(connection_) == 0; }

std::string TCatalogDatabase::ErrorMessage() const { return sqlite3_errmsg(connection_); }

// The check makes repeated calls harmless, since SQLite rejects a BEGIN inside a transaction. A
// plain BEGIN takes no file lock yet; the first read or write does.
void TCatalogDatabase::StartTransaction() {
    if (!InTransaction()) ExecRaw(connection_, "BEGIN");
}

// Without an active transaction this does nothing, where a bare COMMIT would be an error. The next
// query that is prepared starts a new transaction.
void TCatalogDatabase::Commit() {
    if (InTransaction()) ExecRaw(connection_, "COMMIT");
}

void TCatalogDatabase::Rollback() {
    if (InTransaction()) ExecRaw(connection_, "ROLLBACK");
}

std::unique_ptr<TCatalogDatabase> CreateCatalogDatabase(const std::string& path, bool readOnly,
                                                        TCatalogOpenOptions options) {
    return std::make_unique<TCatalogDatabase>(path, readOnly, options);
}

// ------------------------------------------------------------------- field

std::string TCatalogField::AsString() const {
    switch (type_) {
        case SQLITE_NULL: return std::string();
        case SQLITE_INTEGER: return std::to_string(int_);
        case SQLITE_FLOAT: {
            // The text SQLite itself gives a real (its "%!.15g").
            char buf[64];
            // The "!" keeps a decimal point in the text, so 5.0 gives "5.0" and remains
            // distinguishable from the integer 5. The call does not depend on the locale.
            sqlite3_snprintf(sizeof buf, buf, "%!.15g", float_);
            return buf;
        }
        default: return bytes_;
    }
}

std::int64_t TCatalogField::AsInteger() const {
    switch (type_) {
        case SQLITE_NULL: return 0;
        case SQLITE_INTEGER: return int_;
        case SQLITE_FLOAT:
            // The bound lies just under 2^63 (about 9.223e18), since casting a real outside the
            // 64-bit range is undefined. Thus 2.9 gives 2, -2.9 gives -2, and 1e19 raises.
            if (std::isfinite(float_) && std::fabs(float_) < 9.2e18) return static_cast<std::int64_t>(float_);
            break;
        case SQLITE_TEXT: {
            std::int64_t v = 0;
            if (base::TryParseInt(base::Trim(bytes_), v)) return v;
            break;
        }
        default: break;
    }
    // AsString is used here rather than bytes_ because a real that is too large also ends up here,
    // and its bytes_ is empty.
    throw EConvertError("'" + AsString() + "' is not a valid integer value (field " + name_ + ")");
}

double TCatalogField::AsFloat() const {
    switch (type_) {
        case SQLITE_NULL: return 0;
        case SQLITE_INTEGER: return static_cast<double>(int_);
        case SQLITE_FLOAT: return float_;
        case SQLITE_TEXT: {
            double v = 0;
            if (base::TryParseDoubleLenient(bytes_, v)) return v;
            break;
        }
        default: break;
    }
    // Only text and blobs get this far, and both keep their content in bytes_.
    throw EConvertError("'" + bytes_ + "' is not a valid floating point value (field " + name_ + ")");
}

bool TCatalogField::AsBoolean() const {
    switch (type_) {
        case SQLITE_NULL: return false;
        case SQLITE_INTEGER: return int_ != 0;
        case SQLITE_FLOAT: return float_ != 0;
        case SQLITE_TEXT: {
            // Trimming and upper-casing let " yes " match "YES". Text outside the two lists
            // raises, so the text "2" is an error although the integer 2 is true.
            std::string v = base::AsciiUpper(base::Trim(bytes_));
            if (v == "Y" || v == "YES" || v == "T" || v == "TRUE" || v == "1") return true;
            if (v == "N" || v == "NO" || v == "F" || v == "FALSE" || v == "0") return false;
            break;
        }
        default: break;
    }
    throw EConvertError("'" + bytes_ + "' is not a valid boolean value (field " + name_ + ")");
}

// ------------------------------------------------------------------- query

TCatalogQuery::TCatalogQuery(TCatalogDatabase& db, std::string sql) : db_(db), sql_(std::move(sql)) {}

TCatalogQuery::~TCatalogQuery() { Close(); }

// The parameters go with the old text, because Prepare raises on a name that the new statement
// does not contain.
void TCatalogQuery::SetSQL(std::string sql) {
    Close();
    sql_ = std::move(sql);
    params_.clear();
}

// Setting a name again replaces its value, so a query can be reopened with new values. Nothing is
// bound until Prepare, so a call on an open query takes effect at the next Open or ExecSQL.
void TCatalogQuery::SetParam(const std::string& name, TCatalogValue value) {
    for (auto& p : params_)
        if (p.first == name) {
            p.second = std::move(value);
            return;
        }
    params_.emplace_back(name, std::move(value));
}

// Returns to the state before Open but keeps the SQL text and the parameters, so the query can be
// opened again. It may be called repeatedly, and it invalidates field references taken from the
// current row.
void TCatalogQuery::Close() {
    if (stmt_) sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    names_.clear();
    decl_types_.clear();
    row_.clear();
    eof_ = true;
    empty_ = true;
}

// Compiles the text, binds the stored parameters and records the columns; no row is fetched yet.
// The transaction starts first, so that even a SELECT runs inside it. Only the first statement of
// the text is compiled, as tail is not followed; ExecCatalogSQL without parameters is the one that
// runs several.
void TCatalogQuery::Prepare() {
    Close();
    db_.StartTransaction();
    sqlite3* c = db_.Connection();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(c, sql_.c_str(), static_cast<int>(sql_.size()), &stmt_, &tail) != SQLITE_OK) {
        stmt_ = nullptr;
        throw EDatabaseError(sqlite3_errmsg(c));
    }
    // Blank text or a lone comment compiles without an error but yields no statement.
    if (!stmt_) throw EDatabaseError("Empty SQL statement");
    for (const auto& [name, value] : params_) {
        // Index 0 means the statement has no such name. The reverse case raises nothing: a
        // parameter in the statement that was never set stays NULL.
        int index = sqlite3_bind_parameter_index(stmt_, (":" + name).c_str());
        if (index == 0) {
            Close();
            throw EDatabaseError("Parameter '" + name + "' not found");
        }
        // The alternative held by the variant picks the bind call, so an integer is bound as an
        // integer and a std::string as text. SQLITE_TRANSIENT makes SQLite take its own copy of
        // the bytes.
        int rc = std::visit(
            [&](const auto& v) -> int {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::nullptr_t>) return sqlite3_bind_null(stmt_, index);
                else if constexpr (std::is_same_v<T, std::int64_t>) return sqlite3_bind_int64(stmt_, index, v);
                else if constexpr (std::is_same_v<T, double>) return sqlite3_bind_double(stmt_, index, v);
                else if constexpr (std::is_same_v<T, std::string>)
                    return sqlite3_bind_text64(stmt_, index, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
                else return sqlite3_bind_blob64(stmt_, index, v.bytes.data(), v.bytes.size(), SQLITE_TRANSIENT);
            },
            value);
        if (rc != SQLITE_OK) {
            // The message is copied before Close, because finalizing the statement can change what
            // the connection reports.
            std::string message = sqlite3_errmsg(c);
            Close();
            throw EDatabaseError(message);
        }
    }
    // Step builds its rows from names_, so the columns must be recorded before the first one.
    // SQLite gives no declared type for an expression, and that null becomes an empty string.
    int n = sqlite3_column_count(stmt_);
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(stmt_, i);
        names_.emplace_back(name ? name : "");
        const char* decl = sqlite3_column_decltype(stmt_, i);
        decl_types_.emplace_back(decl ? decl : "");
    }
}

// Moves to the next row and copies it into row_, so fields no longer depend on SQLite's buffers.
// At the end row_ is empty and eof_ is set; on failure the query is closed before the error is
// raised.
void TCatalogQuery::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        eof_ = false;
        row_.clear();
        for (int i = 0; i < static_cast<int>(names_.size()); ++i) {
            // The storage type is read before any value, because a converting column call would
            // make a later type query undefined.
            int type = sqlite3_column_type(stmt_, i);
            std::int64_t iv = 0;
            double dv = 0;
            std::string bytes;
            if (type == SQLITE_INTEGER) iv = sqlite3_column_int64(stmt_, i);
            if (type == SQLITE_FLOAT) dv = sqlite3_column_double(stmt_, i);
            // Numbers are turned into text only when asked for: printing
            // every real of a large table costs more than reading it.
            if (type == SQLITE_BLOB) {
                const void* p = sqlite3_column_blob(stmt_, i);
                // The length is asked for after the pointer, the order SQLite recommends. A
                // zero-length blob comes back as a null pointer, hence the "" fallback, and the
                // explicit length keeps embedded zero bytes.
                bytes.assign(static_cast<const char*>(p ? p : ""), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)));
            } else if (type == SQLITE_TEXT) {
                const unsigned char* p = sqlite3_column_text(stmt_, i);
                bytes.assign(reinterpret_cast<const char*>(p ? p : reinterpret_cast<const unsigned char*>("")),
                             static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)));
            }
            row_.emplace_back(names_[static_cast<std::size_t>(i)], type, iv, dv, std::move(bytes));
        }
        return;
    }
    eof_ = true;
    row_.clear();
    if (rc != SQLITE_DONE) {
        std::string message = sqlite3_errmsg(db_.Connection());
        Close();
        throw EDatabaseError(message);
    }
}

void TCatalogQuery::Open() {
    Prepare();
    Step();
    // Remembers whether the first step found a row. Next changes eof_ but not empty_, so IsEmpty
    // still tells an empty result from one that has been read through.
    empty_ = eof_;
}

void TCatalogQuery::ExecSQL() {
    Prepare();
    // At least one step is needed, since a statement without rows does its work in that step. Rows
    // that do come back are dropped.
    do Step();
    while (!eof_);
    Close();
}

void TCatalogQuery::Next() {
    // The eof_ check matters: stepping a finished statement again would make SQLite restart it
    // from the beginning.
    if (stmt_ && !eof_) Step();
}

// The result points into row_ and is valid only until the next Next, Open or Close. Past the end
// it is null for any name, and if two columns share a name the first one wins.
const TCatalogField* TCatalogQuery::FindField(std::string_view name) const {
    for (const auto& f : row_)
        if (base::AsciiEqualIgnoreCase(f.FieldName(), name)) return &f;
    return nullptr;
}

const TCatalogField& TCatalogQuery::FieldByName(std::string_view name) const {
    if (const TCatalogField* f = FindField(name)) return *f;
    throw EDatabaseError("Field '" + std::string(name) + "' not found");
}

// ----------------------------------------------------------------- helpers

std::unique_ptr<TCatalogQuery> CatalogCreateQuery(TCatalogDatabase& db, const std::string& sql) {
    return std::make_unique<TCatalogQuery>(db, sql);
}

std::unique_ptr<TCatalogQuery> OpenCatalogSQL(TCatalogDatabase& db, const std::string& sql,
                                              const std::vector<std::pair<std::string, TCatalogValue>>& params) {
    auto q = CatalogCreateQuery(db, sql);
    for (const auto& [name, value] : params) q->SetParam(name, value);
    try {
        q->Open();
    } catch (const std::exception& e) {
        // The failure is rethrown as a base::Exception with the SQL added, so callers cannot tell
        // an EDatabaseError by its type here.
        throw base::Exception(std::string(e.what()) + " SQL: " + sql);
    }
    return q;
}

std::unique_ptr<TCatalogQuery> OpenCatalogSQL(TCatalogDatabase& db, const std::string& sql) {
    return OpenCatalogSQL(db, sql, {});
}

void ExecCatalogSQL(TCatalogDatabase& db, const std::string& sql,
                    const std::vector<std::pair<std::string, TCatalogValue>>& params) {
    try {
        TCatalogQuery q(db, sql);
        for (const auto& [name, value] : params) q.SetParam(name, value);
        q.ExecSQL();
    } catch (const std::exception& e) {
        throw base::Exception(std::string(e.what()) + " SQL: " + sql);
    }
}

void ExecCatalogSQL(TCatalogDatabase& db, const std::string& sql) {
    // Several statements may come in one text; each runs in turn.
    try {
        // These statements bypass TCatalogQuery, so the transaction is started by hand. After a
        // failure the statements already run stay in it until the caller rolls back.
        db.StartTransaction();
        sqlite3* c = db.Connection();
        const char* p = sql.c_str();
        const char* end = p + sql.size();
        while (p < end) {
            sqlite3_stmt* stmt = nullptr;
            const char* tail = nullptr;
            if (sqlite3_prepare_v2(c, p, static_cast<int>(end - p), &stmt, &tail) != SQLITE_OK)
                throw EDatabaseError(sqlite3_errmsg(c));
            // tail points just past the compiled statement. For "DELETE FROM A; DELETE FROM B" the
            // second pass begins at the text after the semicolon; trailing blanks or comments give
            // a null statement and are skipped.
            p = tail;
            if (!stmt) continue;
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE) {
                std::string message = sqlite3_errmsg(c);
                sqlite3_finalize(stmt);
                throw EDatabaseError(message);
            }
            sqlite3_finalize(stmt);
        }
    } catch (const std::exception& e) {
        throw base::Exception(std::string(e.what()) + " SQL: " + sql);
    }
}

std::string CatalogQueryScalar(TCatalogDatabase& db, const std::string& sql) {
    auto q = OpenCatalogSQL(db, sql);
    if (q->Eof() || q->FieldCount() == 0) return "";
    return q->Fields(0).AsString();
}

bool CatalogColumnExists(TCatalogDatabase& db, const std::string& table, const std::string& column) {
    auto q = OpenCatalogSQL(db, "PRAGMA table_info(" + QuoteSQLIdent(table) + ")");
    for (; !q->Eof(); q->Next())
        if (base::AsciiEqualIgnoreCase(q->FieldByName("name").AsString(), column)) return true;
    return false;
}

bool CatalogTableExists(TCatalogDatabase& db, const std::string& table) {
    auto q = OpenCatalogSQL(db, "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name=:name COLLATE NOCASE",
                            {{"name", table}});
    // COUNT(*) without grouping yields exactly one row, so field 0 exists even when nothing
    // matches.
    return q->Fields(0).AsInteger() > 0;
}

std::string TowerPointXColumn(TCatalogDatabase& db, const std::string& table) {
    return CatalogColumnExists(db, table, "X_Coord") ? "X_Coord" : "X";
}

// No match is not an error: the query comes back open with IsEmpty() true.
std::unique_ptr<TCatalogQuery> CatalogQueryByTag(TCatalogDatabase& db, TCatalogKind kind, std::int64_t tag) {
    return OpenCatalogSQL(db, "SELECT * FROM " + CatalogTableName(kind) + " WHERE Tag=:tag", {{"tag", tag}});
}

void CatalogCommit(TCatalogDatabase& db) { db.Commit(); }

void CatalogRollback(TCatalogDatabase& db) { db.Rollback(); }

void CatalogRollbackQuietly(TCatalogDatabase& db) {
    try {
        CatalogRollback(db);
    } catch (...) {
    }
}

// For example, a"b becomes "a""b", which SQL reads back as the one name a"b.
std::string QuoteSQLIdent(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string FloatToSQL(double x) {
    if (!std::isfinite(x)) throw EConvertError("Invalid floating point value for SQL");
    return base::FormatGeneral(x, 15, '.');
}

void ClearCatalogTable(TCatalogDatabase& db, TCatalogKind kind, int conductorKind) {
    // Relies on the order of the enum: values 0 to 5 are accepted, while ckVoltage and the kinds
    // after it are refused.
    if (kind < ckTower || kind > ckReactor) throw EDatabaseError("Unsupported catalog");
    if (kind == ckConductor && conductorKind != 0 && conductorKind != 1)
        throw EDatabaseError("Invalid conductor kind");
    try {
        // The point rows go before the towers they refer to, so a foreign key between them, if the
        // schema has one, is not violated on the way.
        if (kind == ckTower) {
            ExecCatalogSQL(db, "DELETE FROM Tower_Cond");
            ExecCatalogSQL(db, "DELETE FROM Tower_Neut");
        }
        if (kind == ckConductor)
            ExecCatalogSQL(db, "DELETE FROM Conductor WHERE typewire=:kind", {{"kind", std::int64_t{conductorKind}}});
        else
            ExecCatalogSQL(db, "DELETE FROM " + CatalogTableName(kind));
        // This commits the connection's whole transaction, including earlier changes by the caller
        // that were still pending; the failure path likewise rolls those back.
        CatalogCommit(db);
    } catch (...) {
        CatalogRollbackQuietly(db);
        throw;
    }
}

// The flag is tested first, so a catalog that could not be prepared is refused even when its file
// exists. Otherwise SPR is resolved against the folder Path_DB.
std::string GetCatalogDatabasePath() {
    if (CatalogNotPrepared) throw EDatabaseError("The selected catalog was not prepared. Select a valid V6 catalog.");
    const app::struct_varConfig& cfg = app::Config();
    std::string resolved;
    if (app::ResolvePath(cfg.SPR, cfg.Path_DB, app::rkFile, resolved) != app::rsFound)
        throw EFOpenError("Catalog database not found in " + cfg.Path_DB);
    return resolved;
}

}  // namespace korv::catalog
