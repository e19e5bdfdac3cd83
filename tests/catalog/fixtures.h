#pragma once
// Catalog fixtures built with SQL on a plain SQLite connection, and a plain
// reader, so that the tests never depend on the code they check.

#include <string>

namespace korv::test {

// Creates (or opens) path and runs the statements.
void MakeDb(const std::string& path, const std::string& sql);
// Rows of a query, fields joined by "|", rows ended by "\n"; NULL as "NULL".
std::string Query(const std::string& path, const std::string& sql);

// The eight base tables as the previous generation wrote them: no V6
// columns, no counts, no Soil or Voltage, Tower_Cond with X instead of
// X_Coord, and no v6 marks (generation 4).
std::string Gen4Schema();
// Generation 5: the same with the v6 marks in Tower and Conductor.
std::string Gen5Schema();
// A small set of rows for either schema: Windows-1251 and blob texts,
// Boolean words, a tower with points.
std::string LegacyRows();

}  // namespace korv::test
