#include "catalog/fixtures.h"

#include <sys/stat.h>

#include "catalog/catalog_import_legacy.h"
#include "support/lep_record_writer.h"
#include "support/test_support.h"

namespace korv::test {

namespace {

std::string LegacySchema(bool marks) {
    std::string m = marks ? ", v6 BOOLEAN, v6time BLOB" : "";
    return "CREATE TABLE Tower (tag INTEGER PRIMARY KEY AUTOINCREMENT, \"Group\" CHAR(40), Title CHAR(40), U REAL, "
           "Tower_mm INTEGER" + m + ");"
           "CREATE TABLE Tower_Cond (Tag INTEGER PRIMARY KEY AUTOINCREMENT, Phase CHAR(2), Position_Number INTEGER, "
           "X REAL, Y_Coord REAL, Tag_Tower INTEGER REFERENCES Tower(tag) ON DELETE CASCADE);"
           "CREATE TABLE Tower_Neut (Tag INTEGER PRIMARY KEY AUTOINCREMENT, Phase CHAR(1), Position_Number INTEGER, "
           "X_Coord REAL, Y_Coord REAL, Tag_Tower INTEGER REFERENCES Tower(tag) ON DELETE CASCADE);"
           "CREATE TABLE Conductor (Tag INTEGER PRIMARY KEY AUTOINCREMENT, \"Group\" CHAR(40), Title CHAR(40), "
           "RTemp1_50 REAL, XTemp1_50 REAL, RTemp1_60 REAL, XTemp1_60 REAL, AMP1 REAL, GMD REAL, Diametr REAL, "
           "Cond_mm INTEGER" + m + ");"
           "CREATE TABLE Isolator (Tag INTEGER PRIMARY KEY AUTOINCREMENT, \"Group\" CHAR(40), Title CHAR(40), L REAL, "
           "Isol_mm INTEGER);"
           "CREATE TABLE Cable (Tag INTEGER PRIMARY KEY AUTOINCREMENT, \"Group\" CHAR(40), Title CHAR(40), U REAL, "
           "Core_Count INTEGER, Pipe_Yes BOOLEAN, v6 BOOLEAN);"
           "CREATE TABLE Trans (Tag INTEGER PRIMARY KEY AUTOINCREMENT, Title CHAR(30), S REAL, U_V REAL);"
           "CREATE TABLE Reactor (Tag INTEGER PRIMARY KEY AUTOINCREMENT, Title CHAR(30), Un REAL, Ksv REAL);";
}

}  // namespace

std::string Gen4Schema() { return LegacySchema(false); }
std::string Gen5Schema() { return LegacySchema(true); }

std::string LegacyRows() {
    // D2F0EEF1FB is "Тросы" and CFF0EEE2EEE4E0 "Провода" in Windows-1251.
    return "INSERT INTO Tower (tag, Title, U) VALUES (1, 'P110', 110);"
           "INSERT INTO Tower_Cond (Phase, Position_Number, X, Y_Coord, Tag_Tower) VALUES "
           "('A',1,0,0,1),('B',1,1,0,1),('C',1,2,0,1),('A',2,0,1,1),('B',2,1,1,1),('C',2,2,1,1);"
           "INSERT INTO Tower_Neut (Phase, Position_Number, X_Coord, Y_Coord, Tag_Tower) VALUES ('T',1,0,5,1);"
           "INSERT INTO Conductor (Tag, \"Group\", Title, Diametr) VALUES "
           "(1, CAST(X'D2F0EEF1FB' AS TEXT), 'TK-50', 9.1),"
           "(2, CAST(X'CFF0EEE2EEE4E0' AS TEXT), 'AC-95', 13.5),"
           "(3, X'D0BFD180D0BED0B2D0BED0B4D0B0', 'AC-120', 15.2);"
           "INSERT INTO Isolator (Title, L) VALUES ('PS-70', 499.9), ('LK-70', 500);"
           "INSERT INTO Cable (Title, Core_Count, Pipe_Yes, v6) VALUES ('K1', 1, ' yes ', 'yes'), ('K2', 3, 'f', 'f');"
           "INSERT INTO Trans (Title, S, U_V) VALUES ('TDN-16000', 16, 115);"
           "INSERT INTO Reactor (Title, Un, Ksv) VALUES ('RB-10', 10, NULL), ('RBS-10', 10, 0.5);";
}

std::string LegacyTowerFile(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        RecordWriter r(catalog::kLegacyTowerRecordSize);
        r.Text(0, "P110-" + std::to_string(i)).Text(97, "110");
        for (std::size_t p = 0; p < 3; ++p) r.Int(31 + 4 * p, 20000);
        out += r.bytes();
    }
    return out;
}

FileState StateOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return {ReadFile(path), st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

}  // namespace korv::test
