#pragma once
// Shared by the fuzz targets: a private folder (on the RAM disk when there
// is one) for the files the readers are given, and the check that ends the
// run when what was saved does not load back the same.
//
// Refusals are the program's own exceptions (base::Exception), carrying a
// message for the user; anything else escaping a reader is a finding, which
// libFuzzer reports as an uncaught exception.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <exception>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/paths.h"

namespace korv::fuzz {

// Removed at exit; kept alive past the static destructors for that.
inline const std::string& Folder() {
    static const std::string* folder = [] {
        std::string pattern = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/korv-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        auto* path = new std::string(pattern + "/");
        app::SetAppBaseDirForTesting(*path);
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return path;
    }();
    return *folder;
}

inline std::string WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = Folder() + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) std::abort();
    return path;
}

inline std::string WriteFile(const std::string& name, const std::string& text) {
    return WriteFile(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// With KORV_FUZZ_VERBOSE set (looking at what the seeds reach), refusals
// are printed.
inline void Refused(const std::string& message) {
    static const bool verbose = std::getenv("KORV_FUZZ_VERBOSE") != nullptr;
    if (verbose) std::fprintf(stderr, "refused: %s\n", message.c_str());
}

[[noreturn]] inline void Fail(const char* what, const std::string& detail = "") {
    std::fprintf(stderr, "\nFUZZ CHECK FAILED: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// Saves what a reader accepted under name and reads it again into blank:
// a failure of either is a finding.
template <class Record, class Save, class Load>
Record SaveAndLoad(const Record& record, const char* name, Save save, Load load, Record blank = {}) {
    const std::string path = Folder() + name;
    try {
        save(path, record);
    } catch (const std::exception& e) {
        Fail("what was read saves", e.what());
    }
    try {
        load(path, blank);
    } catch (const std::exception& e) {
        Fail("what was saved loads again", e.what());
    }
    return blank;
}

}  // namespace korv::fuzz

// A property that must hold; a failure is a finding.
#define KORV_FUZZ_CHECK(cond, ...)                                     \
    do {                                                               \
        if (!(cond)) ::korv::fuzz::Fail(#cond __VA_OPT__(, ) __VA_ARGS__); \
    } while (0)
