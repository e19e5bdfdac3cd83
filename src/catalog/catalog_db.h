#pragma once
// The access layer over the catalog database: one SQLite connection with one
// transaction that starts with the first statement and ends only when the
// owner commits or rolls back; queries that read rows by column name; the
// catalog kinds and their tables. Values reach SQL only as bound parameters.

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korv::catalog {

enum TCatalogKind : int {
    ckTower = 0,
    ckConductor = 1,
    ckIsolator = 2,
    ckCable = 3,
    ckTAT = 4,
    ckReactor = 5,
    ckVoltage = 6,
    ckSoil = 7,
    ckTowerCond = 8,
    ckTowerNeut = 9,
};

std::string CatalogTableName(TCatalogKind kind);

// Asked when a converted copy of a catalog already exists: 0 cancel, 1 use
// the existing copy, anything else make a new copy.
using TCatalogConflict = std::function<std::int32_t(const std::string& Existing)>;

// Set by the start-up window when the configured catalog could not be
// prepared; cleared when a catalog is chosen or configured.
extern bool CatalogNotPrepared;

struct TCatalogOpenOptions {
    // A file that came from outside (a legacy catalog, a received file):
    // its triggers do not fire while this connection reads or rewrites it.
    bool untrusted = false;
};

class TCatalogDatabase {
public:
    // Resolves path against the base folder (letter case ignored); raises
    // EFOpenError "Catalog not found or ambiguous: " + path. Never creates
    // a file.
    TCatalogDatabase(const std::string& path, bool readOnly, TCatalogOpenOptions options = {});
    // Uncommitted work is rolled back.
    ~TCatalogDatabase();
    TCatalogDatabase(const TCatalogDatabase&) = delete;
    TCatalogDatabase& operator=(const TCatalogDatabase&) = delete;

    sqlite3* Connection() const { return connection_; }
    const std::string& FileName() const { return path_; }
    bool ReadOnly() const { return read_only_; }

    bool InTransaction() const;
    // Starts the transaction when none is active.
    void StartTransaction();
    void Commit();
    void Rollback();

    // Last error text of the connection.
    std::string ErrorMessage() const;

private:
    sqlite3* connection_ = nullptr;
    std::string path_;
    bool read_only_ = true;
};

std::unique_ptr<TCatalogDatabase> CreateCatalogDatabase(const std::string& path, bool readOnly,
                                                        TCatalogOpenOptions options = {});

// One value of a row or of a parameter.
struct TCatalogBlob {
    std::string bytes;
    bool operator==(const TCatalogBlob&) const = default;
};
using TCatalogValue = std::variant<std::nullptr_t, std::int64_t, double, std::string, TCatalogBlob>;

// One field of the current row.
class TCatalogField {
public:
    TCatalogField() = default;
    TCatalogField(std::string name, int type, std::int64_t i, double d, std::string bytes)
        : name_(std::move(name)), type_(type), int_(i), float_(d), bytes_(std::move(bytes)) {}
    const std::string& FieldName() const { return name_; }
    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int StorageType() const { return type_; }
    bool IsNull() const { return type_ == SQLITE_NULL; }
    // NULL gives empty text; numbers in SQLite's own text form.
    std::string AsString() const;
    // NULL gives 0; a real is truncated; text must be an integer. Raises
    // EConvertError for anything else.
    std::int64_t AsInteger() const;
    // NULL gives 0; text is read with "." or ","; raises EConvertError when it
    // is not a number.
    double AsFloat() const;
    // NULL gives false; numbers are true when not 0; the words Y, YES, T,
    // TRUE, N, NO, F, FALSE in any case.
    bool AsBoolean() const;
    // The raw bytes of a text or blob value.
    const std::string& Bytes() const { return bytes_; }

private:
    std::string name_;
    int type_ = SQLITE_NULL;
    std::int64_t int_ = 0;
    double float_ = 0;
    std::string bytes_;
};

// A statement on one database. Open() runs it and positions on the first
// row; fields are found by column name without regard to ASCII case.
class TCatalogQuery {
public:
    TCatalogQuery(TCatalogDatabase& db, std::string sql);
    ~TCatalogQuery();
    TCatalogQuery(const TCatalogQuery&) = delete;
    TCatalogQuery& operator=(const TCatalogQuery&) = delete;

    const std::string& SQL() const { return sql_; }
    void SetSQL(std::string sql);
    // Named parameter, written ":name" in the statement (name without the
    // colon here).
    void SetParam(const std::string& name, TCatalogValue value);

    // Raises EDatabaseError with SQLite's message.
    void Open();
    // Runs the statement to its end.
    void ExecSQL();
    void Close();
    bool Active() const { return stmt_ != nullptr; }
    bool Eof() const { return eof_; }
    bool IsEmpty() const { return empty_; }
    void Next();

    int FieldCount() const { return static_cast<int>(row_.size()); }
    // The statement's columns, known once it is open, also without rows;
    // the declared type is empty for a column that is an expression.
    int ColumnCount() const { return static_cast<int>(names_.size()); }
    const std::string& ColumnName(int index) const { return names_.at(static_cast<std::size_t>(index)); }
    const std::string& ColumnDeclType(int index) const { return decl_types_.at(static_cast<std::size_t>(index)); }
    const TCatalogField& Fields(int index) const { return row_.at(static_cast<std::size_t>(index)); }
    // Raises EDatabaseError "Field '<name>' not found".
    const TCatalogField& FieldByName(std::string_view name) const;
    const TCatalogField* FindField(std::string_view name) const;

private:
    void Prepare();
    void Step();
    TCatalogDatabase& db_;
    std::string sql_;
    std::vector<std::pair<std::string, TCatalogValue>> params_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<std::string> names_;
    std::vector<std::string> decl_types_;
    std::vector<TCatalogField> row_;
    bool eof_ = true;
    bool empty_ = true;
};

std::unique_ptr<TCatalogQuery> CatalogCreateQuery(TCatalogDatabase& db, const std::string& sql);
// Opened query; on failure: general error "<message> SQL: <sql>".
std::unique_ptr<TCatalogQuery> OpenCatalogSQL(TCatalogDatabase& db, const std::string& sql);
std::unique_ptr<TCatalogQuery> OpenCatalogSQL(TCatalogDatabase& db, const std::string& sql,
                                              const std::vector<std::pair<std::string, TCatalogValue>>& params);
// Runs statements inside the transaction; does not commit. Failure: general
// error "<message> SQL: <sql>".
void ExecCatalogSQL(TCatalogDatabase& db, const std::string& sql);
void ExecCatalogSQL(TCatalogDatabase& db, const std::string& sql,
                    const std::vector<std::pair<std::string, TCatalogValue>>& params);
// First field of the first row as text; empty for no row or NULL.
std::string CatalogQueryScalar(TCatalogDatabase& db, const std::string& sql);
bool CatalogColumnExists(TCatalogDatabase& db, const std::string& table, const std::string& column);
bool CatalogTableExists(TCatalogDatabase& db, const std::string& table);
// "X_Coord", or "X" where an earlier generation named the horizontal
// coordinate of a tower's points so (table Tower_Cond or Tower_Neut).
std::string TowerPointXColumn(TCatalogDatabase& db, const std::string& table);
// "SELECT * FROM <table> WHERE Tag=:tag", opened.
std::unique_ptr<TCatalogQuery> CatalogQueryByTag(TCatalogDatabase& db, TCatalogKind kind, std::int64_t tag);
void CatalogCommit(TCatalogDatabase& db);
void CatalogRollback(TCatalogDatabase& db);
// Rolls back on the way out of a failed change; a failing rollback must not
// hide the error that caused it.
void CatalogRollbackQuietly(TCatalogDatabase& db);

// "name" with inner double quotes doubled.
std::string QuoteSQLIdent(std::string_view name);
// 15 significant digits, "." whatever the locale. Raises EConvertError for
// NaN and infinities, which SQL cannot hold.
std::string FloatToSQL(double x);

// Deletes every row of a catalog (towers with their points; for conductors
// only one kind of wire, conductorKind 0 or 1) and commits.
void ClearCatalogTable(TCatalogDatabase& db, TCatalogKind kind, int conductorKind);

// The configured catalog file, resolved.
std::string GetCatalogDatabasePath();

}  // namespace korv::catalog
