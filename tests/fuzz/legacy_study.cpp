// Legacy studies (*.pd) and libraries (*.ll, *.lc). An input that starts
// with the SQLite header is the study file itself; any other input is SQL
// run on an empty study of the legacy tables, which reaches the readers far
// more often than damaged pages do. A first line "--ll" or "--lc" makes it a
// library, "--old" leaves out the columns later versions added, "--v7"
// marks a version the import refuses. An imported task saves and loads back
// equal; so does an imported library segment.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "fuzz/fuzz_support.h"
#include "model/record_visit.h"
#include "model/task_records.h"
#include "project/legacy_fixture.h"
#include "project/legacy_library.h"
#include "project/legacy_study.h"
#include "project/task_files.h"

using namespace korv;

namespace {

// What the SQL of an input may not do: reach other files or change how
// the database is stored.
bool Harmless(std::string_view sql) {
    std::string lower(sql);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"attach", "vacuum", "pragma", "load_extension", "fts", "rtree", "virtual"})
        if (lower.find(word) != std::string::npos) return false;
    return true;
}

int Deny(void*, int action, const char*, const char*, const char*, const char*) {
    return action == SQLITE_ATTACH || action == SQLITE_DETACH || action == SQLITE_PRAGMA ? SQLITE_DENY : SQLITE_OK;
}

// Builds the study; false when the input's SQL is not wanted.
bool MakeStudy(const std::string& path, std::string_view input, std::string& extension) {
    test::StudySchema schema;
    int version = 6;
    while (input.substr(0, 2) == "--") {
        const std::size_t end = std::min(input.find('\n'), input.size());
        const std::string_view directive = input.substr(0, end);
        if (directive == "--ll") extension = ".ll";
        if (directive == "--lc") extension = ".lc";
        if (directive == "--old") schema = {.cond_hmin = false, .cond_lprovesa = false, .cable_group = false,
                                             .tap_limits = false, .reac_results = false};
        if (directive == "--v7") version = 7;
        input.remove_prefix(std::min(end + 1, input.size()));
    }
    if (!Harmless(input)) return false;
    test::MakeStudy(path, test::StudySchemaSQL(schema) + "PRAGMA user_version = " + std::to_string(version) + ";");
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::abort();
    sqlite3_exec(db, "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY;", nullptr, nullptr, nullptr);
    sqlite3_set_authorizer(db, Deny, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1 << 20);
    // A runaway recursive query is stopped rather than reported as slow.
    int steps = 0;
    sqlite3_progress_handler(db, 1000, [](void* n) { return ++*static_cast<int*>(n) > 20000 ? 1 : 0; }, &steps);
    const std::string sql(input);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);  // its errors are the input's business
    sqlite3_close(db);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("TEMP", (fuzz::Folder()).c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string extension = ".pd";
    const std::string stem = fuzz::Folder() + "study";
    for (const char* ext : {".pd", ".ll", ".lc", ".tmp"}) ::unlink((stem + ext).c_str());
    if (input.substr(0, 16) == std::string_view("SQLite format 3\0", 16)) {
        fuzz::WriteFile("study.pd", data, size);
    } else if (!MakeStudy(stem + ".tmp", input, extension)) {
        return 0;
    } else {
        ::rename((stem + ".tmp").c_str(), (stem + extension).c_str());
    }
    const std::string path = stem + extension;

    model::struct_Task task;
    std::string message;
    bool ok = false;
    try {
        ok = project::ImportLegacyStudy(path, task, message);
    } catch (const base::Exception& e) {
        fuzz::Refused(e.what());
        return 0;
    }
    if (!ok) fuzz::Refused(message);
    if (ok) {
        const model::struct_Task loaded =
            fuzz::SaveAndLoad(task, "out.pdj", project::SaveTaskFile, project::LoadTaskFile);
        KORV_FUZZ_CHECK(model::RecordsEqual(loaded, task), "an imported study loads back equal");
    }
    if (extension != ".pd") {
        model::struct_varSegment_LC segment;
        try {
            project::ImportLegacyLibrary(path, segment);
        } catch (const base::Exception& e) {
            fuzz::Refused(e.what());
            return 0;
        }
        const model::struct_varSegment_LC loaded =
            fuzz::SaveAndLoad(segment, "out.llj", project::SaveLibrarySegment, project::LoadLibrarySegment);
        KORV_FUZZ_CHECK(model::RecordsEqual(loaded, segment), "an imported library segment loads back equal");
    }
    return 0;
}
