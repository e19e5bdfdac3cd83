#pragma once
// A conductor catalog of 10 000 rows in a fresh temporary folder, filled
// once for all benchmarks of a program with plain SQLite: half of them with
// Cyrillic groups and titles, every tenth a shield wire.

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/ui/dialogs.h"
#include "catalog/catalog_check.h"
#include "catalog/ui/catalog_form.h"
#include "settings/languages.h"

namespace korv::bench {

// A catalog in a fresh temporary folder, filled once for all benchmarks.
class BenchCatalog {
public:
    BenchCatalog() {
        char pattern[] = "/tmp/korv-catalog-bench-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        path_ = folder_ + "/catalog.db";
        app::SetInterfaceLanguage(folder_, "English.ini");
        catalog::CreateEmptyCatalog(path_);
        catalog::FinishV6Catalog(path_);
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO Conductor(\"Group\",Title,RTemp1_50,XTemp1_50,RTemp1_60,XTemp1_60,Diametr,GMD,"
                           "Cond_mm,typewire,k) VALUES(?,?,?,?,?,?,?,?,0,?,0.95)",
                           -1, &st, nullptr);
        for (int i = 0; i < 10000; ++i) {
            const std::string group = (i % 2 ? "Провода АС " : "ACSR ") + std::to_string(i % 40);
            const std::string title = (i % 2 ? "Провод АС-" : "ACSR ") + std::to_string(35 + i) + "/" + std::to_string(i % 97);
            sqlite3_bind_text(st, 1, group.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, title.c_str(), -1, SQLITE_TRANSIENT);
            for (int c = 3; c <= 8; ++c) sqlite3_bind_double(st, c, 0.01 * c + 0.0001 * i);
            sqlite3_bind_int(st, 9, i % 10 == 0 ? 1 : 0);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ~BenchCatalog() { std::filesystem::remove_all(folder_); }
    const std::string& path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

inline BenchCatalog& Catalog() {
    static BenchCatalog catalog;
    return catalog;
}

// What the catalog forms are given: dialogs that answer nothing, a launcher
// that records, a fixed clock.
struct BenchServices {
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    ui::ManualClock clock;
    catalog_ui::CatalogFormServices Get() { return {dialogs, launcher, clock}; }
};

}  // namespace korv::bench
