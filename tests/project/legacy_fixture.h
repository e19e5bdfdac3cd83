#pragma once
// Legacy studies built here with plain SQL on a plain SQLite connection,
// from the table and column lists of the legacy format, so that the tests
// never depend on the code they check.

#include <string>

#include "support/sqlite_fixture.h"

namespace korv::test {

struct StudySchema {
    bool cond_hmin = true;       // Cond_Hmin in both conductor tables
    bool cond_lprovesa = true;   // Cond_LProvesa in both conductor tables
    bool cable_group = true;     // "Group" in Cable_Task
    bool tap_limits = true;      // Urpn_min, Urpn_max in TAT_Task
    bool reac_results = true;    // c_zv_..., c_zn_..., c_zn1_..., c_zn2_... in Reac_Task
    bool cape = true;            // CAPE in both line sheet tables
};

// CREATE TABLE statements of the twelve tables.
std::string StudySchemaSQL(const StudySchema& schema = {});
// Creates path and runs the statements in one transaction (user_version set
// by the caller's SQL). Query (sqlite_fixture.h) reads a study back.
void MakeStudy(const std::string& path, const std::string& sql);

}  // namespace korv::test
