#pragma once
// Fixture databases built with SQL on a plain SQLite connection, and a plain
// reader, so that the tests never depend on the code they check.

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace korv::test {

// Creates (or opens) path and runs the statements.
inline void MakeDb(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("fixture SQL failed: " + message);
}

// Rows of a query, fields joined by "|", rows ended by "\n"; NULL as "NULL".
inline std::string Query(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path);
    std::string out;
    char* err = nullptr;
    const int rc = sqlite3_exec(
        db, sql.c_str(),
        [](void* p, int n, char** values, char**) {
            auto* s = static_cast<std::string*>(p);
            for (int i = 0; i < n; ++i) {
                if (i) *s += "|";
                *s += values[i] ? values[i] : "NULL";
            }
            *s += "\n";
            return 0;
        },
        &out, &err);
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("query failed: " + message);
    return out;
}

}  // namespace korv::test
