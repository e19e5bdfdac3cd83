#pragma once
// Catalog fixtures in the schemas of earlier program generations, made and
// read with the plain SQLite helpers.

#include <string>

#include "support/sqlite_fixture.h"

namespace korv::test {

// The eight base tables as the previous generation wrote them: no V6
// columns, no counts, no Soil or Voltage, Tower_Cond with X instead of
// X_Coord, and no v6 marks (generation 4).
std::string Gen4Schema();
// Generation 5: the same with the v6 marks in Tower and Conductor.
std::string Gen5Schema();
// A small set of rows for either schema: Windows-1251 and blob texts,
// Boolean words, a tower with points.
std::string LegacyRows();

// The overhead-line program's tower file, built by the offset writer:
// towers "P110-0", "P110-1", ... at 110 kV (name at 0, voltage text at 97)
// with phases A, B and C of the first circuit at 20 m (heights in mm from 31).
std::string LegacyTowerFile(int count);

// A file's bytes and modification time, to show that something left it
// alone.
struct FileState {
    std::string bytes;
    long long mtime_ns = 0;
    bool operator==(const FileState&) const = default;
};
FileState StateOf(const std::string& path);

}  // namespace korv::test
