// The sibling programs' catalog files, built here record by record with the
// offset writer from the record tables (little-endian ints and reals, short
// strings as a length byte and the bytes), imported into a new catalog and
// read back with a plain SQLite connection.

#include "catalog/catalog_import_legacy.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "base/errors.h"
#include "catalog/catalog_check.h"
#include "catalog/catalog_records.h"
#include "catalog/fixtures.h"
#include "support/lep_record_writer.h"
#include "support/test_settings.h"
#include "support/test_support.h"

namespace korv::catalog {
namespace {

using test::ErrorOf;
using test::Query;
using test::RecordWriter;
using test::StateOf;
using test::TempDir;

// Heights (Y) and positions (X) of A1, B1, C1, A2, B2, C2, T1, T2, mm.
RecordWriter Tower(const std::string& name, const std::string& voltage, std::vector<std::int32_t> y,
                   std::vector<std::int32_t> x = {}) {
    RecordWriter r(kLegacyTowerRecordSize);
    r.Text(0, name).Text(97, voltage);
    y.resize(8);
    x.resize(8);
    for (std::size_t i = 0; i < 8; ++i) r.Int(31 + 4 * i, y[i]).Int(63 + 4 * i, x[i]);
    return r;
}

RecordWriter Wire(const std::string& name, double resistance, double diameter) {
    RecordWriter r(kLegacyWireRecordSize);
    r.Text(0, name).Real(31, resistance).Real(39, diameter);
    return r;
}

RecordWriter Insulator(const std::string& name, double length, const std::string& material) {
    RecordWriter r(kLegacyInsulatorRecordSize);
    r.Text(0, name).Real(31, length).Text(39, material);
    return r;
}

struct CableRecord {
    std::string title = "АПвП 1x240/50";
    double u = 110, f1 = 240, d_core = 18, d_out = 80, spacing = 90, r_core = 0.125, cud = 0.2;
    double d_screen_in = 60, d_screen_out = 62, rho = 0.0175, shape = 6.7, f2 = 50, kind = 2;
    std::string group = " 110 кВ ";
};

RecordWriter Cable(const CableRecord& c) {
    RecordWriter r(kLegacyCableRecordSize);
    r.Text(0, c.title).Real(31, c.u).Real(39, c.f1).Real(47, c.d_core).Real(55, c.d_out).Real(63, c.spacing);
    r.Real(71, c.r_core).Real(79, c.cud).Real(87, c.d_screen_in).Real(95, c.d_screen_out).Real(103, c.rho);
    r.Real(111, 99).Real(119, c.shape).Real(127, c.f2).Real(151, c.kind).Text(161, c.group);
    return r;
}

std::string Join(std::initializer_list<RecordWriter> records) {
    std::string out;
    for (const auto& r : records) out += r.bytes();
    return out;
}

struct Options {
    int source = lsOverheadLine;
    int mode = imReplace;
    bool towers = true, wires = true, insulators = true;
};

class LegacyCatalogImport : public ::testing::Test {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir_.path());
        test::MakeDirs(folder_);
        CreateEmptyCatalog(catalog_);
        FinishV6Catalog(catalog_);
    }

    void Put(const std::string& name, const std::string& bytes) { test::WriteFile(folder_ + name, bytes); }

    void Import(const Options& o = {}, const ImportProgress& progress = {}) {
        TCatalogDatabase db(catalog_, false);
        ImportLegacyCatalogFiles(db, folder_, o.source, o.mode, o.towers, o.wires, o.insulators, progress);
    }
    std::string Error(const Options& o = {}) {
        return ErrorOf([&] { Import(o); });
    }
    std::string Q(const std::string& sql) const { return Query(catalog_, sql); }

    TempDir dir_;
    std::string folder_ = dir_ / "zolmw/";
    std::string catalog_ = dir_ / "catalog.db";
    // The import reads the resistivities of the program's settings.
    test::ScopedConfig keep_config_;
};

TEST_F(LegacyCatalogImport, TowersBecomeRowsWithTheirPoints) {
    Put("oporazolmw.dat",
        Join({// Circuit 1 complete, nothing else: one circuit, three points.
              Tower(" P110-1 ", " 110 ", {20000, 22000, 24000}, {-3000, 3000, -3500}),
              // Only A2 of circuit 2 besides circuit 1: still one circuit, but four points.
              Tower("P110-1A", "110", {20000, 22000, 24000, 18000}, {-3000, 3000, -3500, 5000}),
              // Both circuits and both shield wires.
              Tower("P220-2", "220.5", {25000, 27000, 29000, 25000, 27000, 29000, 35000, 34000},
                    {-4000, -4500, -4000, 4000, 4500, 4000, -1000, 1000}),
              // Skipped: no voltage class, a class that is no number, no whole circuit.
              Tower("no class", "", {1, 1, 1}), Tower("bad class", "110 kV", {1, 1, 1}),
              Tower("half", "35", {1, 1, 0, 1, 1, 0})}));
    Import();

    EXPECT_EQ(Q("SELECT tag, \"Group\", Title, U, Tower_mm, CountCircuits, CountNeutrales FROM Tower ORDER BY tag"),
              "1|1 цепь| P110-1 |110.0|0|1|0\n"
              "2|1 цепь|P110-1A|110.0|0|1|0\n"
              "3|2 цепи|P220-2|220.5|0|2|2\n");
    EXPECT_EQ(Q("SELECT Tag_Tower, Phase, Position_Number, X_Coord, Y_Coord FROM Tower_Cond ORDER BY Tag"),
              "1|A|1|-3000.0|20000.0\n1|B|1|3000.0|22000.0\n1|C|1|-3500.0|24000.0\n"
              "2|A|1|-3000.0|20000.0\n2|B|1|3000.0|22000.0\n2|C|1|-3500.0|24000.0\n2|A|2|5000.0|18000.0\n"
              "3|A|1|-4000.0|25000.0\n3|B|1|-4500.0|27000.0\n3|C|1|-4000.0|29000.0\n"
              "3|A|2|4000.0|25000.0\n3|B|2|4500.0|27000.0\n3|C|2|4000.0|29000.0\n");
    EXPECT_EQ(Q("SELECT Tag_Tower, Phase, Position_Number, X_Coord, Y_Coord FROM Tower_Neut ORDER BY Tag"),
              "3|T|1|-1000.0|35000.0\n3|T|2|1000.0|34000.0\n");
    // Every row carries the moment of the import, as date-time text SQLite
    // reads itself.
    EXPECT_EQ(Q("SELECT COUNT(*) FROM Tower WHERE typeof(Date) = 'text' AND "
                "abs(julianday(Date) - julianday('now', 'localtime')) < 0.01"),
              "3\n");
}

TEST_F(LegacyCatalogImport, ACatalogWithCountTriggersCountsAlike) {
    // A catalog converted from an earlier generation keeps its counts by
    // triggers; the imported towers come out the same there.
    const std::string old = dir_ / "old.db";
    test::MakeDb(old, test::Gen4Schema());
    catalog_ = EnsureV6Catalog(old, false, {});
    ASSERT_EQ(Query(catalog_, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'"), "6\n");
    Put("oporazolmw.dat", Join({Tower("a", "110", {1, 1, 1, 1}), Tower("b", "220", {1, 1, 1, 1, 1, 1, 1})}));
    Import();
    EXPECT_EQ(Q("SELECT Title, CountCircuits, CountNeutrales FROM Tower ORDER BY tag"), "a|1|0\nb|2|1\n");
    EXPECT_EQ(Q("SELECT COUNT(X), COUNT(Y_Coord) FROM Tower_Cond"), "10|10\n");
}

TEST_F(LegacyCatalogImport, WindowsCodePageNamesAreConverted) {
    // "Опора" in Windows-1251; valid UTF-8 stays as it is.
    Put("oporazolmw.dat", Join({Tower("\xCE\xEF\xEE\xF0\xE0", "110", {1, 1, 1}), Tower("Опора 2", "110", {1, 1, 1})}));
    Put("izolzolmw.dat", Insulator("\xCF\xD1-70", 127, "\xF1\xF2\xE5\xEA\xEB\xEE").bytes());  // ПС-70, стекло
    Import();
    EXPECT_EQ(Q("SELECT Title FROM Tower ORDER BY tag"), "Опора\nОпора 2\n");
    EXPECT_EQ(Q("SELECT \"Group\", Title FROM Isolator"), "Стеклянные|ПС-70\n");
}

TEST_F(LegacyCatalogImport, ConductorsAndShieldWires) {
    Put("provzolmw.dat", Join({Wire("  AC-240/32 ", 0.118, 21.6), Wire(std::string("AC-300\x03") + "0,4", 0.096, 24),
                               Wire(std::string("\x03") + "AC-70", 0.42, 11.4)}));
    Put("troszolmw.dat", Join({Wire(std::string("TK-70 \x03") + "1,18", 2.5, 11), Wire("C-50", 3.7, 9.2),
                               Wire(std::string("\x03") + "0,5", 4.1, 8)}));
    Import();
    // The conductor's title is cut at the marker and trimmed; a name that
    // begins with the marker stays empty. A shield wire's text after the
    // marker is its reactance; a marker in the first place is part of the
    // name (the trim removes the control character itself). K is the
    // settings' default for the kind (0.95 conductors, 0.9 shield wires).
    EXPECT_EQ(Q("SELECT \"Group\", Title, RTemp1_50, XTemp1_50, Diametr, AMP1, Cond_mm, typewire, k "
                "FROM Conductor ORDER BY Tag"),
              "Провода|AC-240/32|0.118|0.0|21.6|0.0|0|0|0.95\n"
              "Провода|AC-300|0.096|0.0|24.0|0.0|0|0|0.95\n"
              "Провода||0.42|0.0|11.4|0.0|0|0|0.95\n"
              "Тросы|TK-70|2.5|1.18|11.0|0.0|0|1|0.9\n"
              "Тросы|C-50|3.7|0.0|9.2|0.0|0|1|0.9\n"
              "Тросы|0,5|4.1|0.0|8.0|0.0|0|1|0.9\n");
}

// The sibling files have no K: each wire gets the K the settings hold for
// its kind at the time of the import, and the catalog reader hands it to
// the calculation as the wire's K.
TEST_F(LegacyCatalogImport, ImportedWiresTakeTheSettingsKOfTheirKind) {
    struct Case {
        double kep, ket;
        const char* stored;
    };
    const Case cases[] = {{0.95, 0.9, "0|0.95\n1|0.9\n"}, {0.8, 0.7, "0|0.8\n1|0.7\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        app::Config().Kep = c.kep;
        app::Config().Ket = c.ket;
        Put("provzolmw.dat", Wire("AC-240/32", 0.118, 21.6).bytes());
        Put("troszolmw.dat", Wire("TK-70", 2.5, 11).bytes());
        Import({.towers = false, .insulators = false});
        EXPECT_EQ(Q("SELECT typewire, k FROM Conductor ORDER BY Tag"), c.stored);
        TCatalogDatabase db(catalog_, true);
        auto q = CatalogCreateQuery(db, "SELECT * FROM Conductor ORDER BY Tag");
        q->Open();
        for (double want : {c.kep, c.ket}) {
            model::struct_Wire wire;
            ReadCatalogWire(wire, *q);
            EXPECT_DOUBLE_EQ(wire.k, want);
            q->Next();
        }
    }
}

TEST_F(LegacyCatalogImport, ShieldWireReactanceIgnoresTheLocale) {
    Put("troszolmw.dat", Join({Wire(std::string("TK-70\x03") + "1,18", 2.5, 11), Wire(std::string("TK-50\x03") + "1.18", 3, 9)}));
    struct LocaleGuard {
        std::string saved = std::setlocale(LC_ALL, nullptr);
        ~LocaleGuard() { std::setlocale(LC_ALL, saved.c_str()); }
    } guard;
    const char* comma = std::setlocale(LC_ALL, "ru_RU.UTF-8");
    if (!comma) comma = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    Import({.towers = false, .insulators = false});
    EXPECT_EQ(Q("SELECT XTemp1_50 FROM Conductor ORDER BY Tag"), "1.18\n1.18\n");
}

TEST_F(LegacyCatalogImport, InsulatorTypeAndGroupFromLengthAndMaterial) {
    Put("izolzolmw.dat", Join({Insulator(" PS-70 ", 399, "стекло"), Insulator("PF-70", 400, "фарфор"),
                               Insulator("LK-70", 1200, " Composite "), Insulator("PS-120", 146, "СТЕКЛО"),
                               Insulator("PFG", 399.99, "")}));
    Import();
    EXPECT_EQ(Q("SELECT \"Group\", Title, L, Isol_mm, typeinsulator FROM Isolator ORDER BY Tag"),
              "Стеклянные| PS-70 |399.0|0|0\n"
              "Фарфоровые|PF-70|400.0|0|1\n"
              "Стеклянные|LK-70|1200.0|0|1\n"
              "Стеклянные|PS-120|146.0|0|0\n"
              "Фарфоровые|PFG|399.99|0|0\n");
}

TEST_F(LegacyCatalogImport, CablesFromTheCableProgram) {
    app::Config().Fe = 0;  // the steel screen falls back to 138 Ω·mm²/km
    CableRecord copper;  // aluminium core (0.125 Ω/km × 240 mm² = 30), copper screen
    CableRecord steel;
    steel.title = "ПвП 3x95";
    steel.rho = 0.17;
    steel.f2 = 69;
    steel.r_core = 0.0754;  // × 240 = 18.1: copper
    steel.kind = 1;
    steel.group = "";
    CableRecord bounds;  // 0.125 × 160 = 20 exactly: aluminium; 0.019 is still copper
    bounds.title = "b";
    bounds.f1 = 160;
    bounds.rho = 0.019;
    CableRecord none;  // 0.125 × 256.5 > 32: copper; 0.5 is no screen material
    none.title = "n";
    none.f1 = 256.5;
    none.rho = 0.5;
    CableRecord lead;  // lead screen without a cross-section has no resistance
    lead.title = "l";
    lead.rho = 0.25;
    lead.f2 = 0;
    Put("OporaZolmw.DAT", Join({Cable(copper), Cable(steel), Cable(bounds), Cable(none), Cable(lead)}));
    Import({.source = lsCableLine});
    // Shield_Rpu: 17.241 / 50 = 0.34482 and 138 / 69 = 2 Ω/km (resistivity
    // over F2); radii are the diameters halved; thicknesses their differences.
    EXPECT_EQ(Q("SELECT \"Group\", Title, U, Cud, D, Core_Count, Conductor_F, Conductor_Material, Conductor_Radius, "
                "Conductor_Rpu, Shield_Material, Shield_Rpu, Shield_RadiusIn, Shield_RadiusOut, Cable_Full_Diametr, "
                "Insulator_Thickness, Shield_Thickness, Conductor_Segment FROM Cable ORDER BY Tag"),
              "110 кВ|АПвП 1x240/50|110.0|0.2|90.0|2|240.0|1|9.0|0.125|0|0.34482|30.0|31.0|40.0|21.0|1.0|6\n"
              "|ПвП 3x95|110.0|0.2|90.0|0|240.0|0|9.0|0.0754|2|2.0|30.0|31.0|40.0|21.0|1.0|6\n"
              "110 кВ|b|110.0|0.2|90.0|2|160.0|1|9.0|0.125|0|0.34482|30.0|31.0|40.0|21.0|1.0|6\n"
              "110 кВ|n|110.0|0.2|90.0|2|256.5|0|9.0|0.125|0|0.0|30.0|31.0|40.0|21.0|1.0|6\n"
              "110 кВ|l|110.0|0.2|90.0|2|240.0|1|9.0|0.125|3|0.0|30.0|31.0|40.0|21.0|1.0|6\n");
    // The other columns stay empty; the overhead-line catalogs are untouched.
    EXPECT_EQ(Q("SELECT COUNT(*) FROM Cable WHERE Insulator_Material IS NULL AND Pipe_Yes IS NULL AND Neutral_F IS NULL "
                "AND Date IS NOT NULL"),
              "5\n");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM Tower"), "0\n");
}

TEST_F(LegacyCatalogImport, CableSourceReadsTheTowerFileNameAsCables) {
    // A folder of the overhead-line program: its tower file is five towers
    // of 136 bytes, 680 bytes, which is no whole number of cable records.
    std::string towers;
    for (int i = 0; i < 5; ++i) towers += Tower("T", "110", {1, 1, 1}).bytes();
    Put("oporazolmw.dat", towers);
    Put("provzolmw.dat", Wire("AC-70", 0.42, 11.4).bytes());
    EXPECT_EQ(Error({.source = lsCableLine}), "Invalid legacy file size: " + folder_ + "oporazolmw.dat");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM Conductor"), "0\n");
}

TEST_F(LegacyCatalogImport, ReplaceDeletesOnlyCatalogsWhoseFileIsThere) {
    test::MakeDb(catalog_,
                 "INSERT INTO Tower (tag, \"Group\", Title, U) VALUES (7, 'old', 'old tower', 35);"
                 "INSERT INTO Tower_Cond (Phase, Position_Number, X_Coord, Y_Coord, Tag_Tower) VALUES ('A', 1, 0, 1, 7);"
                 "INSERT INTO Conductor (\"Group\", Title, typewire) VALUES ('old', 'old wire', 0), ('old', 'old shield', 1);"
                 "INSERT INTO Isolator (\"Group\", Title, L) VALUES ('old', 'old insulator', 100);");
    Put("oporazolmw.dat", Tower("new", "110", {1, 1, 1}).bytes());
    Put("troszolmw.dat", Wire("TK-50", 3, 9).bytes());  // no conductor file: nothing of the table goes
    Import();
    EXPECT_EQ(Q("SELECT Title FROM Tower"), "new\n");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM Tower_Cond WHERE Tag_Tower = 7"), "0\n");
    EXPECT_EQ(Q("SELECT Title FROM Conductor ORDER BY Tag"), "old wire\nold shield\nTK-50\n");
    EXPECT_EQ(Q("SELECT Title FROM Isolator"), "old insulator\n");
}

TEST_F(LegacyCatalogImport, AppendKeepsRowsAndMarksTheGroups) {
    test::MakeDb(catalog_, "INSERT INTO Conductor (\"Group\", Title, typewire) VALUES ('Провода', 'old', 0);");
    Put("oporazolmw.dat", Tower("T", "110", {1, 1, 1, 1, 1, 1}).bytes());
    Put("provzolmw.dat", Wire("AC-70", 0.42, 11.4).bytes());
    Put("troszolmw.dat", Wire("TK-50", 3, 9).bytes());
    Put("izolzolmw.dat", Insulator("PS-70", 127, "стекло").bytes());
    Import({.mode = imAppend});
    // Towers get two blanks before the mark, everything else one.
    EXPECT_EQ(Q("SELECT \"Group\" FROM Tower"), "2 цепи  ZOLM\n");
    EXPECT_EQ(Q("SELECT \"Group\", Title FROM Conductor ORDER BY Tag"),
              "Провода|old\nПровода ZOLM|AC-70\nТросы ZOLM|TK-50\n");
    EXPECT_EQ(Q("SELECT \"Group\" FROM Isolator"), "Стеклянные ZOLM\n");

    CableRecord c;
    c.group = "10 кВ";
    Put("oporazolmw.dat", Cable(c).bytes());
    Import({.source = lsCableLine, .mode = imAppend});
    EXPECT_EQ(Q("SELECT \"Group\" FROM Cable"), "10 кВ ZOLM\n");
}

TEST_F(LegacyCatalogImport, UncheckedCatalogsAreNotRead) {
    Put("oporazolmw.dat", Tower("T", "110", {1, 1, 1}).bytes());
    Put("provzolmw.dat", "broken");  // never opened
    Put("izolzolmw.dat", Insulator("PS-70", 127, "").bytes());
    Import({.wires = false, .insulators = false});
    EXPECT_EQ(Q("SELECT (SELECT COUNT(*) FROM Tower), (SELECT COUNT(*) FROM Isolator)"), "1|0\n");
}

// A fault anywhere ends the whole run with the catalog as it was, byte for
// byte, also when other catalogs of the run were already imported (the
// deletions of replace mode included).
TEST_F(LegacyCatalogImport, AnyFaultLeavesTheCatalogAsItWas) {
    test::MakeDb(catalog_,
                 "INSERT INTO Tower (\"Group\", Title, U) VALUES ('old', 'old tower', 35);"
                 "INSERT INTO Conductor (\"Group\", Title, typewire) VALUES ('old', 'old wire', 0);");
    const std::string good_towers = Tower("T", "110", {1, 1, 1}).bytes();
    const std::string good_wires = Wire("AC-70", 0.42, 11.4).bytes();
    RecordWriter long_name = Wire("AC-95", 0.3, 13.5);
    long_name.Byte(0, 31);  // longer than the field holds
    const std::string nan_length =
        Insulator("PS-70", 127, "").bytes() + Insulator("PS-120", std::numeric_limits<double>::quiet_NaN(), "").bytes();
    struct Case {
        const char* name;
        std::string towers, wires, insulators;
        std::string message;
    } cases[] = {
        {"135-byte tower file", good_towers.substr(0, 135), good_wires, "", "Invalid legacy file size: " + folder_ + "oporazolmw.dat"},
        {"77-byte insulator file after good towers and wires", good_towers, good_wires,
         Insulator("PS-70", 127, "").bytes().substr(0, 77), "Invalid legacy file size: " + folder_ + "izolzolmw.dat"},
        {"empty conductor file", good_towers, "x", "", "Invalid legacy file size: " + folder_ + "provzolmw.dat"},
        {"length byte beyond the field", good_towers, good_wires + long_name.bytes(), "",
         "Invalid legacy record 2 in " + folder_ + "provzolmw.dat"},
        {"NaN length", good_towers, good_wires, nan_length, "Invalid legacy record 2 in " + folder_ + "izolzolmw.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"oporazolmw.dat", "provzolmw.dat", "izolzolmw.dat"}) std::remove((folder_ + name).c_str());
        Put("oporazolmw.dat", c.towers);
        if (c.wires == "x") Put("provzolmw.dat", "");
        else Put("provzolmw.dat", c.wires);
        if (!c.insulators.empty()) Put("izolzolmw.dat", c.insulators);
        const test::FileState before = StateOf(catalog_);
        EXPECT_EQ(Error(), c.message);
        EXPECT_EQ(StateOf(catalog_), before);
        EXPECT_EQ(Q("SELECT Title FROM Tower UNION ALL SELECT Title FROM Conductor"), "old tower\nold wire\n");
    }
}

TEST_F(LegacyCatalogImport, TwoFilesDifferingInCaseAreAmbiguous) {
    // An exact name would win; two other spellings leave no choice.
    Put("OporaZolmw.dat", Tower("T", "110", {1, 1, 1}).bytes());
    Put("OPORAZOLMW.DAT", Tower("T", "110", {1, 1, 1}).bytes());
    test::MakeDb(catalog_, "INSERT INTO Tower (Title) VALUES ('old');");
    EXPECT_EQ(Error(), "Ambiguous import file: oporazolmw.dat");
    EXPECT_EQ(Q("SELECT Title FROM Tower"), "old\n");
}

TEST_F(LegacyCatalogImport, ProgressPerRecordAndAtTheEnd) {
    app::SetInterfaceLanguage(dir_.path(), "English.ini");
    Put("oporazolmw.dat", Join({Tower("a", "110", {1, 1, 1}), Tower("b", "", {1, 1, 1}), Tower("c", "110", {1, 1, 1})}));
    Put("troszolmw.dat", Join({Wire("w", 1, 1), Wire("v", 1, 1)}));
    std::vector<std::pair<int, std::string>> seen;
    Import({}, [&](int percent, const std::string& stage) { seen.emplace_back(percent, stage); });
    // 1 × 100 / 3 = 33 and 2 × 100 / 3 = 66, truncated; the skipped record
    // counts too.
    const std::string towers = app::LangText("import.stage.towers");
    const std::string shield = app::LangText("import.stage.shield_wires");
    ASSERT_NE(towers, "import.stage.towers");
    const std::vector<std::pair<int, std::string>> expected = {
        {33, towers}, {66, towers}, {100, towers}, {50, shield}, {100, shield}, {100, app::LangText("import.stage.done")}};
    EXPECT_EQ(seen, expected);
    app::ResetLanguageState();
}

TEST(ExecImportInsert, ChecksCountsAndKindsOfParameters) {
    TempDir dir;
    app::SetAppBaseDirForTesting(dir.path());
    const std::string path = dir / "c.db";
    test::MakeDb(path, "CREATE TABLE t (a, b, d DATETIME);");
    TCatalogDatabase db(path, false);
    using P = ImportParamType;
    const std::string sql = "INSERT INTO t (a, b, d) VALUES (?, ?, ?)";
    EXPECT_EQ(ErrorOf([&] { ExecImportInsert(db, sql, {P::Integer, P::Text}, {std::int32_t{1}, std::string("x")}); }),
              "Invalid import parameter count");
    EXPECT_EQ(ErrorOf([&] {
                  ExecImportInsert(db, sql, {P::Integer, P::Text, P::Float}, {std::int32_t{1}, std::string("x")});
              }),
              "Invalid import parameter count");
    EXPECT_EQ(ErrorOf([&] {
                  ExecImportInsert(db, sql, {P::Integer, P::Text, P::Float}, {nullptr, std::string("x"), 1.0});
              }),
              "Unsupported import parameter");
    // 2460310.5 is 2024-01-01 00:00 (julianday('2024-01-01') in SQLite); the
    // 64-bit integer keeps all its digits.
    ExecImportInsert(db, sql, {P::LargeInt, P::Float, P::DateTime},
                     {std::int64_t{1} << 40, 2.5, 2460310.5 + 0.5 + 1.0 / 86400});
    ExecImportInsert(db, sql, {P::Integer, P::Text, P::Float}, {std::int32_t{-3}, std::string("'); DROP TABLE t; --"), 2.25});
    CatalogCommit(db);
    EXPECT_EQ(Query(path, "SELECT a, b, d, typeof(d) FROM t ORDER BY rowid"),
              "1099511627776|2.5|2024-01-01 12:00:01.000|text\n-3|'); DROP TABLE t; --|2.25|real\n");
}

}  // namespace
}  // namespace korv::catalog
