// Sibling programs' task files, built here record by record with a small
// offset writer from the record tables (little-endian ints and reals, short
// strings as a length byte and the bytes).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/settings.h"
#include "base/errors.h"
#include "model/record_visit.h"
#include "model/units.h"
#include "project/lep_import.h"
#include "project/task_files.h"
#include "support/lep_record_writer.h"
#include "support/test_support.h"

namespace korv::project {
namespace {

using namespace korv::model;

using test::RecordWriter;

// The zero at offset 0, where a line record keeps its row number, is what marks a record as a
// header. It gives segment s its name and length and makes no row. The name and length use offsets
// 144 and 175, the same places where a line record has the title and resistance of circuit 1's
// wire.
RecordWriter ZolmHeader(std::int32_t s, const std::string& name, double length) {
    RecordWriter r(kZolmRecordSize);
    r.Int(0, 0).Int(4, s).Text(144, name).Real(175, length);
    return r;
}

// A line record with circuit 1, circuit 2 and shield wire 1.
RecordWriter ZolmLine(std::int32_t n, std::int32_t s) {
    // Offsets overlap nothing only as long as each text stays within its field, so changed texts
    // should keep to the field lengths. Tests take this record as a valid base and overwrite
    // single fields, which works because a later write to the same offset replaces the earlier
    // one.
    RecordWriter r(kZolmRecordSize);
    r.Int(0, n).Int(4, s).Text(8, "P110-2").Text(105, "110 ");
    r.Int(39, 20000).Int(43, 22000).Int(47, 24000);     // circuit 1 heights
    r.Int(51, 18000).Int(55, 19000).Int(59, 20000);     // circuit 2 heights
    r.Int(63, 30000);                                   // shield wire 1 height
    r.Int(71, -3000).Int(75, 3000).Int(79, -3000);      // circuit 1 x
    r.Int(83, 5000).Int(87, 6000).Int(91, 7000);        // circuit 2 x
    r.Int(95, 100);                                     // shield wire 1 x
    // The wire blocks start 86 bytes apart (144, 230, 316, then 402 for the second shield wire),
    // each with its title first, resistance at +31 and diameter at +39. The block at 402 is not
    // written here, so the record yields one shield wire.
    r.Text(144, "AC-240/32").Real(175, 0.118).Real(183, 21.6);
    r.Text(230, "AC-300/39").Real(261, 0.096).Real(269, 24.0);
    // The literal is split after \x03 because a hex escape takes every hex digit that follows;
    // joined up, the 9 would become part of the escape. The importer is expected to read x50 = 9.5
    // from this title, so the decimal comma has to be understood.
    r.Text(316, std::string("C-70\x03") + "9,5").Real(347, 2.5).Real(355, 11.0);
    r.Text(488, "PS-70").Real(519, 127.0).Real(566, 15.0);
    // Bundle count and spacing come in pairs, 2 wires at 400 for circuit 1 and 1 at 0 for circuit
    // 2. Further on, byte 594 is the shield wire code, byte 595 the insulator count and the int at
    // 596 becomes Dg.
    r.Byte(574, 2).Int(575, 400).Byte(579, 1).Int(580, 0).Byte(584, 1).Int(585, 0);
    r.Byte(594, 2).Byte(595, 8).Int(596, 1000);
    // Some names carry blanks on purpose: " A1 " must arrive as "A1", which shows that the
    // overhead import trims bus names. Cable imports keep theirs as stored.
    r.Text(600, " A1 ").Text(606, "B1").Text(612, "A2").Text(618, "B2").Text(624, " S1").Text(630, "S2");
    r.Int(648, 7).Int(652, 8).Real(706, 0.81).Real(714, 0.5).Real(722, 3.0);
    return r;
}

// Same idea as ZolmHeader, but the cable format has its own record size and keeps name and length
// at 208 and 239.
RecordWriter VraxHeader(std::int32_t s, const std::string& name, double length) {
    RecordWriter r(kVraxRecordSize);
    r.Int(0, 0).Int(4, s).Text(208, name).Real(239, length);
    return r;
}

RecordWriter VraxLine(std::int32_t n, std::int32_t s) {
    RecordWriter r(kVraxRecordSize);
    // Widths are stored as diameters and imported as radii: 18 gives a conductor radius of 9, 80
    // an outer value of 40, and 60 and 62 the shield radii 30 and 31. The layer thicknesses follow
    // from these, 30 - 9 = 21 for the insulation and 31 - 30 = 1 for the shield.
    r.Int(0, n).Int(4, s).Text(8, "APvPu 1x240").Real(39, 110).Real(47, 240).Real(55, 18.0).Real(63, 80.0);
    r.Real(71, 1.0).Real(79, 0.125).Real(87, 0.2).Real(95, 60.0).Real(103, 62.0).Real(111, 0.0175);
    r.Real(127, 6.7).Real(135, 50).Real(159, 1.0).Text(169, "110kV");
    // Temperature, then the three phase distances. The coordinate fields from 2324 on are left
    // out, so phase positions have to be worked out from the distance at 638.
    r.Real(630, 65).Real(638, 250).Real(646, 500).Real(654, 250);
    r.Byte(676, 2).Byte(677, 1).Int(678, 1000).Text(682, "A ").Text(688, "B");
    return r;
}

// Records follow each other with no separator or file header, so the importer can only find them
// by record size. List order is file order, which the tests on sorting, duplicates and late
// headers depend on.
std::string Join(std::initializer_list<RecordWriter> records) {
    std::string out;
    for (const auto& r : records) out += r.bytes();
    return out;
}

class LepImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The voltage class table is shared by the whole process, so it is saved here and put back
        // in TearDown; otherwise the two test classes would leak into other tests.
        saved_classes_ = VoltageClasses().Items;
        // Heights of the classes used below; not the built-in table, so
        // that the test sees where Hmin comes from.
        VoltageClasses().Items = {{0, 110, 6.5, 8, 115, 0}, {1, 220, 7.5, 14, 230, 0}};
        // Rg depends on the mains frequency in the shared configuration. The expected constant
        // kRgOfDg1000 holds for 50 Hz only.
        app::SetFrequency(app::Config(), 50);
        task_.General.DefaultSheetName = "Sheet";
        // One sheet of each kind exists beforehand, so an imported sheet must land at index 1 and
        // a test can tell appending from overwriting.
        task_.Line_Models.resize(1);
        task_.Cable_Models.resize(1);
        task_.Line_Cable_Models.resize(1);
        task_.TAT_Models.resize(1);
        task_.Reac_Models.resize(1);
        // Starts as saved, so that a successful import can be seen to clear the flag and a refused
        // one to leave it.
        task_.General.TaskSaved = true;
    }
    // GoogleTest runs this even when an ASSERT ends the test body early, so the table is restored
    // after failures too.
    void TearDown() override { VoltageClasses().Items = saved_classes_; }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dir_ / name;
        test::WriteFile(path, bytes);
        return path;
    }

    std::vector<struct_U> saved_classes_;
    test::TempDir dir_;
    struct_Task task_;
};

// Rg of Dg 1000 m at 50 Hz: (1000 / 1.85)² · 8π²·50·1e-7, worked out in
// Python: 115.34964968402463.
constexpr double kRgOfDg1000 = 115.34964968402463;

// Follows one overhead record through every field group. Grid positions are the stored numbers
// plus one: segment 1 goes to column 2, and records 1 and 2 go to rows 2 and 3.
TEST_F(LepImportTest, ZolmRecordsBecomeRowsOfANewOverheadSheet) {
    const std::string path = Write("Line 7.lep", Join({ZolmHeader(1, "Span A", 12.5), ZolmLine(1, 1), ZolmLine(2, 1)}));
    TLepImportStats stats;
    ASSERT_EQ(ImportLepTaskFile(task_, path, false, &stats), 0);
    EXPECT_EQ(stats.ImportedRows, 2);
    // The header counts neither as an imported row nor as a skipped record.
    EXPECT_EQ(stats.SkippedRecords, 0);

    ASSERT_EQ(task_.Line_Models.size(), 2u);
    // Tab_El 0 selects the overhead side and Tab_SheetVL the index of the new sheet, so the import
    // also brings its result to the front. The cable import uses Tab_El 1 and Tab_SheetKL.
    EXPECT_EQ(task_.General.Tab_El, 0);
    EXPECT_EQ(task_.General.Tab_SheetVL, 1);
    EXPECT_FALSE(task_.General.TaskSaved);
    const struct_sheetLC& sheet = task_.Line_Models[1];
    EXPECT_EQ(sheet.title, "Line 7");
    ASSERT_EQ(sheet.Segments.size(), 1u);
    const auto& seg = sheet.Segments[0];
    EXPECT_EQ(seg.General.Col, 2);
    EXPECT_EQ(seg.General.name, "Span A");
    EXPECT_EQ(seg.General.length, 12.5);
    EXPECT_EQ(seg.General.t, 20);
    EXPECT_EQ(seg.General.TypeSegment, 0);
    ASSERT_EQ(seg.Lines.size(), 2u);

    const struct_varLC& row = seg.Lines[0];
    EXPECT_EQ(row.Row, 2);
    EXPECT_EQ(row.typeLC, 0);
    EXPECT_EQ(row.General.Dg, 1000);
    EXPECT_NEAR(row.General.Rg, kRgOfDg1000, 1e-9);
    // The file has one value, 15.0 at offset 566, and it fills both ends of the row.
    EXPECT_EQ(row.General.PoTXbegin, 15.0);
    EXPECT_EQ(row.General.PoTXend, 15.0);
    EXPECT_EQ(row.General.Step, 1);
    EXPECT_EQ(row.Line.General.Tower, "P110-2");
    EXPECT_EQ(row.Line.General.UTower, 110);
    // Hmin is not in the record. It is looked up by voltage, 110 finding 6.5 in the table that
    // SetUp installed.
    EXPECT_EQ(row.Line.General.Hmin, 6.5);

    ASSERT_EQ(row.Line.Circuits.size(), 2u);
    const struct_CN& c1 = row.Line.Circuits[0];
    EXPECT_TRUE(c1.Yes);
    EXPECT_EQ(c1.Bus1, "A1");
    EXPECT_EQ(c1.Bus2, "B1");
    EXPECT_EQ(c1.Nel, 7);
    EXPECT_EQ(c1.Nbaundle, 2);
    EXPECT_EQ(c1.Lbaundle, 400);
    EXPECT_EQ(c1.CountInsulators, 8);
    EXPECT_EQ(c1.Wire.Title, "AC-240/32");
    EXPECT_EQ(c1.Wire.r50, 0.118);
    EXPECT_EQ(c1.Wire.d, 21.6);
    EXPECT_EQ(c1.Wire.k, 0.81);
    EXPECT_EQ(c1.Insulator.Title, "PS-70");
    EXPECT_EQ(c1.Insulator.l, 127.0);
    EXPECT_EQ(c1.PhaseA.x, -3000);
    EXPECT_EQ(c1.PhaseB.y, 22000);
    // String of 8 insulators of 127 mm plus 1.5 lengths: 1206.5 mm.
    EXPECT_EQ(c1.PhaseA.yNew, 20000 - 1206.5);
    const struct_CN& c2 = row.Line.Circuits[1];
    EXPECT_EQ(c2.Wire.Title, "AC-300/39");
    EXPECT_EQ(c2.PhaseC.x, 7000);
    EXPECT_EQ(c2.Nel, 8);
    // Circuit 2 is lower: 18000 − 1206.5 − 6.5 m · 1000 = 10293.5 mm for all.
    EXPECT_EQ(c1.Sag, 10293.5);
    // One sag is shared by the whole row and comes from the lowest phase: circuit 1 alone would
    // allow 20000 - 1206.5 - 6500 = 12293.5, but circuit 2 limits it to 10293.5. The shield wire
    // below gets the same figure.
    EXPECT_EQ(c2.Sag, 10293.5);

    ASSERT_EQ(row.Line.Neutrales.size(), 1u);
    const struct_CN& sw = row.Line.Neutrales[0];
    EXPECT_EQ(sw.Bus1, "S1");
    EXPECT_EQ(sw.Wire.x50, 9.5);
    EXPECT_EQ(sw.Wire.d, 11.0);
    EXPECT_EQ(sw.Wire.r50, 2.5);
    EXPECT_EQ(sw.Wire.k, 0.5);
    // Stored code 2 becomes mode 3; ShieldWireModeFromTheCode has the other pairs.
    EXPECT_EQ(sw.mode, 3);
    EXPECT_EQ(sw.PhaseA.x, 100);
    EXPECT_EQ(sw.PhaseA.y, 30000);
    // A shield wire has no insulator string, so its height is not lowered as the phases are.
    EXPECT_EQ(sw.PhaseA.yNew, 30000);
    EXPECT_EQ(sw.CountInsulators, 0);
    EXPECT_EQ(sw.Sag, 10293.5);

    EXPECT_EQ(seg.Lines[1].Row, 3);
}

// A saved import must load back equal to the task in memory, which fails if any row or column
// outside the grid gets through.
TEST_F(LepImportTest, ImportedTaskSavesAndLoadsAgain) {
    // Records past the grid are left out instead of making the task
    // unloadable.
    const std::string path =
        Write("grid.lep", Join({ZolmLine(1, 1), ZolmLine(250000, 1), ZolmLine(1, 200000), ZolmHeader(0, "x", 1)}));
    TLepImportStats stats;
    ASSERT_EQ(ImportLepTaskFile(task_, path, false, &stats), 0);
    EXPECT_EQ(stats.ImportedRows, 1);
    // Two line records lie past the grid, one by row and one by column, and the header names
    // segment 0, which has no column. Each counts as one skip and the rest of the file is still
    // imported.
    EXPECT_EQ(stats.SkippedRecords, 3);
    const std::string saved = dir_ / "saved.pdj";
    SaveTaskFile(saved, task_);
    struct_Task loaded;
    LoadTaskFile(saved, loaded);
    EXPECT_TRUE(RecordsEqual(loaded, task_));
}

// An import is all or nothing: content that can't be accepted gives code 2, a missing file code 1,
// and in both cases the task must be exactly as before.
TEST_F(LepImportTest, RefusedFilesLeaveTheTaskAlone) {
    RecordWriter no_diameter = ZolmLine(1, 1);
    // Both circuits need a zero diameter for the refusal. The 5e-7 shows that a value this close
    // to zero counts as zero too, so the check can't be an exact comparison.
    no_diameter.Real(183, 5e-7).Real(269, 0);
    RecordWriter long_text = ZolmLine(1, 1);
    // Overwrites the tower text's length byte. The next field begins at 105, so a length of 255
    // would run far past the 97 bytes between them.
    long_text.Byte(8, 255);
    RecordWriter bus_too_long = ZolmLine(1, 1);
    // Bus fields are 6 bytes apart, a length byte and up to 5 characters, so a length of 6 is the
    // first that does not fit.
    bus_too_long.Byte(600, 6);
    // In several cases a good record comes before the bad one, which catches an importer that
    // stores rows while it is still checking. Segment 1001 refuses a whole cable file, whereas an
    // overhead record with a far too large segment is merely skipped.
    struct Case {
        const char* name;
        std::string bytes;
        bool cable;
        std::int32_t code;
    } cases[] = {
        {"empty", "", false, 2},
        {"one byte over", Join({ZolmLine(1, 1), ZolmLine(2, 1)}) + "x", false, 2},
        {"both diameters zero", no_diameter.bytes(), false, 2},
        {"length byte 255", Join({ZolmLine(1, 1), long_text}), false, 2},
        {"bus longer than its field", bus_too_long.bytes(), false, 2},
        {"only a header", ZolmHeader(1, "A", 1).bytes(), false, 2},
        {"vrax third record segment 1001", Join({VraxLine(1, 1), VraxLine(2, 1), VraxLine(3, 1001)}), true, 2},
        {"vrax record of the wrong size", ZolmLine(1, 1).bytes(), true, 2},
    };
    const struct_Task before = task_;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write("bad.lep", c.bytes);
        // The stats argument is left out here, so the importer has to work without one.
        EXPECT_EQ(ImportLepTaskFile(task_, path, c.cable), c.code);
        EXPECT_TRUE(RecordsEqual(task_, before));
        EXPECT_EQ(task_.General.TaskSaved, true);
    }
    EXPECT_EQ(ImportLepTaskFile(task_, dir_ / "missing.lep", false), 1);
    EXPECT_TRUE(RecordsEqual(task_, before));
}

// The records are stored in reverse, yet the rows come out as 2 and 3 with idCurrent counted after
// sorting.
TEST_F(LepImportTest, TwoRecordFileIsRead) {
    EXPECT_EQ(ImportLepTaskFile(task_, Write("two.lep", Join({ZolmLine(2, 1), ZolmLine(1, 1)})), false), 0);
    const auto& lines = task_.Line_Models.back().Segments[0].Lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Row, 2);
    EXPECT_EQ(lines[0].idCurrent, 0);
    EXPECT_EQ(lines[1].Row, 3);
}

// Row and segment together identify a row. Two records with the same pair give one row, and the
// last in the file wins.
TEST_F(LepImportTest, LaterRecordOfTheSameRowReplacesTheEarlier) {
    RecordWriter later = ZolmLine(1, 1);
    later.Text(8, "Later");
    ASSERT_EQ(ImportLepTaskFile(task_, Write("dup.lep", Join({ZolmLine(1, 1), later})), false), 0);
    const auto& lines = task_.Line_Models.back().Segments[0].Lines;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Line.General.Tower, "Later");
}

TEST_F(LepImportTest, RecordsWithoutAPlaceAreSkippedAndCounted) {
    // Row 0 makes this a header, and segment 0 leaves it nothing to name, so it is skipped like
    // the record with a negative row.
    RecordWriter zero = ZolmLine(0, 0);
    RecordWriter negative = ZolmLine(-3, 1);
    const std::string path = Write("z.lep", Join({zero, ZolmLine(1, 2), negative}));
    TLepImportStats stats;
    ASSERT_EQ(ImportLepTaskFile(task_, path, false, &stats), 0);
    EXPECT_EQ(stats.SkippedRecords, 2);
    EXPECT_EQ(stats.ImportedRows, 1);
    const auto& sheet = task_.Line_Models.back();
    ASSERT_EQ(sheet.Segments.size(), 1u);
    // No header record: the segment gets the default name and length 1.
    EXPECT_EQ(sheet.Segments[0].General.Col, 3);
    // The default name uses the grid column, 2 + 1 = 3, not the stored segment number 2.
    EXPECT_EQ(sheet.Segments[0].General.name, "Segment 3");
    EXPECT_EQ(sheet.Segments[0].General.length, 1);

    const std::string vrax = Write("v.lep", Join({VraxLine(0, 0), VraxLine(1, 1), VraxLine(-1, 1)}));
    ASSERT_EQ(ImportLepTaskFile(task_, vrax, true, &stats), 0);
    // The same stats object is passed again. Counts of 2 and 1 rather than 4 and 2 show that each
    // import starts them from zero.
    EXPECT_EQ(stats.SkippedRecords, 2);
    EXPECT_EQ(stats.ImportedRows, 1);

    // The largest int as row or segment number: n + 1 and s + 1 do not fit
    // an int, the records lie past the grid and are skipped like any other.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::string largest =
        Write("max.lep", Join({ZolmLine(kMax, 1), ZolmLine(1, kMax), ZolmHeader(kMax, "far", 1), ZolmLine(1, 1)}));
    ASSERT_EQ(ImportLepTaskFile(task_, largest, false, &stats), 0);
    EXPECT_EQ(stats.SkippedRecords, 3);
    EXPECT_EQ(stats.ImportedRows, 1);
    const auto& last = task_.Line_Models.back();
    // Skipped records must not leave an empty segment behind, neither the far line records nor the
    // far header.
    ASSERT_EQ(last.Segments.size(), 1u);
    EXPECT_EQ(last.Segments[0].General.Col, 2);
}

TEST_F(LepImportTest, SegmentsInAnyRecordOrderEndSortedAndNumbered) {
    // Records of three segments interleaved, columns and rows out of order;
    // the sheet is built once at the end and must come out as if every row
    // had been stored on its own: segments by column, rows by number, each
    // idCurrent its position.
    const std::string path = Write("order.lep", Join({ZolmLine(3, 8), ZolmHeader(4, "Four", 2.5), ZolmLine(2, 4),
                                                      ZolmLine(1, 8), ZolmLine(5, 1), ZolmLine(1, 4), ZolmLine(2, 8)}));
    TLepImportStats stats;
    ASSERT_EQ(ImportLepTaskFile(task_, path, false, &stats), 0);
    EXPECT_EQ(stats.ImportedRows, 6);
    const auto& segments = task_.Line_Models.back().Segments;
    ASSERT_EQ(segments.size(), 3u);
    // Stored segments 1, 4 and 8 plus one. Rows shift the same way: segment 8 arrives as 3, 1, 2
    // and must end as rows 2, 3, 4.
    const std::int32_t cols[] = {2, 5, 9};
    const std::vector<std::int32_t> rows[] = {{6}, {2, 3}, {2, 3, 4}};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // idCurrent is the position in the sorted list and Row the place in the grid; they differ
        // wherever there are gaps, as with the single row 6 whose idCurrent is 0.
        EXPECT_EQ(segments[k].idCurrent, static_cast<std::int32_t>(k));
        EXPECT_EQ(segments[k].General.Col, cols[k]);
        ASSERT_EQ(segments[k].Lines.size(), rows[k].size());
        for (std::size_t r = 0; r < rows[k].size(); ++r) {
            EXPECT_EQ(segments[k].Lines[r].Row, rows[k][r]);
            EXPECT_EQ(segments[k].Lines[r].idCurrent, static_cast<std::int32_t>(r));
        }
    }
    // This header comes after a line record of another segment but before the first one of its
    // own, so it still applies.
    EXPECT_EQ(segments[1].General.name, "Four");
    EXPECT_EQ(segments[1].General.length, 2.5);
    EXPECT_EQ(segments[2].General.name, "Segment 9");

    // The same for cable segments, which are also re-based.
    const std::string vrax = Write("order-v.lep", Join({VraxLine(2, 3), VraxLine(1, 1), VraxLine(1, 3)}));
    ASSERT_EQ(ImportLepTaskFile(task_, vrax, true, &stats), 0);
    const auto& cables = task_.Cable_Models.back().Segments;
    ASSERT_EQ(cables.size(), 2u);
    EXPECT_EQ(cables[0].General.Col, 2);
    EXPECT_EQ(cables[1].General.Col, 4);
    EXPECT_EQ(cables[1].idCurrent, 1);
    ASSERT_EQ(cables[1].Lines.size(), 2u);
    EXPECT_EQ(cables[1].Lines[0].Row, 2);
    EXPECT_EQ(cables[1].Lines[1].Row, 3);
}

// The first line record of a segment fixes its name. A header that comes later is accepted without
// an error but changes nothing.
TEST_F(LepImportTest, HeaderAfterTheFirstLineRecordDoesNotRename) {
    const std::string path = Write("h.lep", Join({ZolmLine(1, 1), ZolmHeader(1, "Late", 9)}));
    ASSERT_EQ(ImportLepTaskFile(task_, path, false), 0);
    EXPECT_EQ(task_.Line_Models.back().Segments[0].General.name, "Segment 2");
}

// The voltage comes from the class text if there is one, otherwise from a number in the tower
// name, otherwise it is 2000. A voltage that the class table lacks gives Hmin -1.
TEST_F(LepImportTest, ZolmVoltageClassAndShieldWires) {
    struct Case {
        const char* name;
        std::string class_text;
        std::string tower;
        double u;
        double hmin;
    } cases[] = {
        {"class text with a blank", "110 ", "", 110, 6.5},
        {"tower name", "", "Tower 220-4", 220, 7.5},
        {"1150 contains 150", "", "U1150", 1150, -1},
        {"nothing", "", "Tower", 2000, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordWriter r = ZolmLine(1, 1);
        // Both texts are replaced together, since the base record names 110 in each and either one
        // left over would hide the case being tested.
        r.Text(105, c.class_text).Text(8, c.tower);
        // Each case imports into its own copy, so sheets from earlier cases don't pile up in
        // task_.
        struct_Task task = task_;
        ASSERT_EQ(ImportLepTaskFile(task, Write("u.lep", r.bytes()), false), 0);
        const auto& line = task.Line_Models.back().Segments[0].Lines[0].Line;
        EXPECT_EQ(line.General.UTower, c.u);
        EXPECT_EQ(line.General.Hmin, c.hmin);
        EXPECT_EQ(line.Circuits[0].Hmin, c.hmin);
    }

    RecordWriter blank_shield = ZolmLine(1, 1);
    // A blank title does not remove the first shield wire, which keeps its place in the list, but
    // its wire data is dropped: the diameter becomes -1 although 11.0 is still stored. The second
    // wire has a title without a second number, so its x50 is 0 while its diameter is read as
    // usual.
    blank_shield.Text(316, "  ").Int(67, 31000).Text(402, "C-50").Real(433, 3.1).Real(441, 9.0);
    ASSERT_EQ(ImportLepTaskFile(task_, Write("s.lep", blank_shield.bytes()), false), 0);
    const auto& neutrales = task_.Line_Models.back().Segments[0].Lines[0].Line.Neutrales;
    ASSERT_EQ(neutrales.size(), 2u);
    EXPECT_EQ(neutrales[0].Wire.d, -1);
    EXPECT_EQ(neutrales[0].Wire.x50, 0);
    EXPECT_EQ(neutrales[1].Wire.Title, "C-50");
    EXPECT_EQ(neutrales[1].Wire.d, 9.0);
    EXPECT_EQ(neutrales[1].Wire.x50, 0);
}

// Codes 1, 2 and 3 become modes 2, 3 and 4, so mode 1 never comes up here. Larger bytes are not
// simply rejected: 121 acts like 1 and 133 like 3, while 45, 139 and 200 give 0.
TEST_F(LepImportTest, ShieldWireModeFromTheCode) {
    struct Case {
        std::uint8_t code;
        std::int32_t mode;
    } cases[] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {45, 0}, {121, 2}, {133, 4}, {139, 0}, {200, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        RecordWriter r = ZolmLine(1, 1);
        r.Byte(594, c.code);
        struct_Task task = task_;
        ASSERT_EQ(ImportLepTaskFile(task, Write("m.lep", r.bytes()), false), 0);
        EXPECT_EQ(task.Line_Models.back().Segments[0].Lines[0].Line.Neutrales[0].mode, c.mode);
    }
}

TEST(LepTextHelpers, ImportErrorMessage) { EXPECT_EQ(LegacyImportErrorMessage(2), "Legacy import error 2"); }

TEST_F(LepImportTest, VraxRecordsBecomeCableRows) {
    RecordWriter second = VraxLine(2, 1);
    // Coordinates are stored as x, y pairs for phases A, B and C. Having them makes the importer
    // use these positions instead of deriving them from the phase distance.
    second.Real(2324, 100).Real(2332, 50).Real(2340, 300).Real(2348, 50).Real(2356, 500).Real(2364, 50);
    // Arrangement 0, and resistances picked to give other materials than the first record:
    // conductor resistance times area is 17.5 instead of 30, and 0.1 matches no shield material.
    second.Byte(677, 0).Real(79, 0.35).Real(47, 50).Real(111, 0.1);
    const std::string path = Write("Cable.lep", Join({VraxHeader(1, "Cable run", 2.5), VraxLine(1, 1), second}));
    ASSERT_EQ(ImportLepTaskFile(task_, path, true), 0);

    EXPECT_EQ(task_.General.Tab_El, 1);
    ASSERT_EQ(task_.Cable_Models.size(), 2u);
    EXPECT_EQ(task_.General.Tab_SheetKL, 1);
    const auto& sheet = task_.Cable_Models[1];
    EXPECT_EQ(sheet.title, "Cable");
    ASSERT_EQ(sheet.Segments.size(), 1u);
    const auto& seg = sheet.Segments[0];
    EXPECT_EQ(seg.General.TypeSegment, 1);
    EXPECT_EQ(seg.General.name, "Cable run");
    EXPECT_EQ(seg.General.length, 2.5);
    ASSERT_EQ(seg.Lines.size(), 2u);

    const auto& r1 = seg.Lines[0];
    EXPECT_EQ(r1.Row, 2);
    EXPECT_EQ(r1.typeLC, 1);
    EXPECT_NEAR(r1.General.Rg, kRgOfDg1000, 1e-9);
    const auto& part = r1.Cable;
    EXPECT_EQ(part.Row, 2);
    EXPECT_EQ(part.Bus1, "A ");  // bus texts of cables are kept as stored
    EXPECT_EQ(part.Bus2, "B");
    EXPECT_EQ(part.General.U, 110);
    EXPECT_EQ(part.General.Mode, 2);
    EXPECT_EQ(part.General.T, 65);
    // Stored arrangement 1 is the trefoil (2) here; D12 = 250:
    // C at (125, √(250² − 125²)) = (125, 216.50635094610965).
    EXPECT_EQ(part.General.PositionABC, 2);
    EXPECT_EQ(part.General.Ax, 0);
    EXPECT_EQ(part.General.Bx, 250);
    EXPECT_EQ(part.General.By, 0);
    EXPECT_EQ(part.General.Cx, 125);
    EXPECT_NEAR(part.General.Cy, 216.50635094610965, 1e-9);
    const auto& cable = part.Cable;
    EXPECT_EQ(cable.Title, "APvPu 1x240");
    EXPECT_EQ(cable.Group, "110kV");
    EXPECT_EQ(cable.U, 110);
    EXPECT_EQ(cable.D, 1.0);
    EXPECT_EQ(cable.Cud, 0.2);
    EXPECT_EQ(cable.D13, 500);
    EXPECT_EQ(cable.Conductor_F, 240);
    EXPECT_EQ(cable.Conductor_Radius, 9);
    EXPECT_EQ(cable.Cable_Full_Diametr, 40);
    EXPECT_EQ(cable.Shield_RadiusIn, 30);
    EXPECT_EQ(cable.Shield_RadiusOut, 31);
    EXPECT_EQ(cable.Insulator_Thickness, 21);
    EXPECT_EQ(cable.Shield_Thickness, 1);
    EXPECT_EQ(cable.Conductor_Segment, 6);
    EXPECT_EQ(cable.Core_Count, 2);
    EXPECT_EQ(cable.Conductor_Material, 1);  // 0.125 · 240 = 30: aluminium
    EXPECT_EQ(cable.Shield_Material, 0);     // 0.0175: copper
    EXPECT_NEAR(cable.Shield_Rpu, 0.34482, 1e-12);  // 17.241 / 50

    // Row 3 lies at x 100..500, y 50: re-based onto the phase at (0, 0) of
    // row 2, its trench carries (100, 50).
    const auto& r2 = seg.Lines[1];
    EXPECT_EQ(r2.General.PoTXbegin, 100);
    EXPECT_EQ(r2.General.PoTXend, 100);
    EXPECT_EQ(r2.General.PoTYbegin, 50);
    EXPECT_EQ(r2.Cable.General.Ax, 0);
    EXPECT_EQ(r2.Cable.General.Ay, 0);
    EXPECT_EQ(r2.Cable.General.Bx, 200);
    EXPECT_EQ(r2.Cable.General.Cx, 400);
    EXPECT_EQ(r2.Cable.General.Cy, 0);
    EXPECT_EQ(r2.Cable.General.PositionABC, 0);
    EXPECT_EQ(r2.Cable.Cable.Conductor_Material, 0);  // 0.35 · 50 = 17.5: copper
    EXPECT_EQ(r2.Cable.Cable.Shield_Material, 0);
    EXPECT_EQ(r2.Cable.Cable.Shield_Rpu, 0);          // 0.1 names no material
}

// Stored arrangements 1 and 2 swap places on import, 0 stays, and an unknown 7 is kept as it is
// with all phases at zero. Only the distance at 638 is changed to 100, so C at 200 shows that the
// row layouts double that distance rather than use the stored 500.
TEST_F(LepImportTest, VraxDefaultPositionsByArrangement) {
    struct Case {
        std::uint8_t stored;
        std::int32_t position;
        double bx, by, cx, cy;
    } cases[] = {
        {0, 0, 100, 0, 200, 0},
        {2, 1, 0, 100, 0, 200},
        {1, 2, 100, 0, 50, 86.602540378443862},  // √(100² − 50²)
        {7, 7, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Without the cast the uint8_t would print as a character instead of a number.
        SCOPED_TRACE(static_cast<int>(c.stored));
        RecordWriter r = VraxLine(1, 1);
        r.Byte(677, c.stored).Real(638, 100);
        struct_Task task = task_;
        ASSERT_EQ(ImportLepTaskFile(task, Write("p.lep", r.bytes()), true), 0);
        const auto& lay = task.Cable_Models.back().Segments[0].Lines[0].Cable.General;
        EXPECT_EQ(lay.PositionABC, c.position);
        EXPECT_EQ(lay.Bx, c.bx);
        EXPECT_EQ(lay.By, c.by);
        EXPECT_EQ(lay.Cx, c.cx);
        EXPECT_NEAR(lay.Cy, c.cy, 1e-9);
    }
}

TEST(LepShield, MaterialClasses) {
    struct Case {
        double r;
        std::int32_t material;
        double rho;
    } cases[] = {
        {0.02, 1, 28.4}, {0.03, 1, 28.4}, {0.016, 0, 17.241}, {0.0175, 0, 17.241}, {0.19, 2, 138},
        {0.2, 3, 214},   {0.3, 3, 214},   {0.1, 0, 0},        {0.031, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        const auto cls = VraxShieldMaterialClass(c.r);
        EXPECT_EQ(cls.Material, c.material);
        EXPECT_EQ(cls.Rho, c.rho);
    }
}

// Calls the re-basing step directly on a hand-built segment, without a file, and compares the
// whole segment, so a change to any field would show.
TEST(LepShield, RebaseWithoutPhaseAtTheOriginChangesNothing) {
    struct_varSegment_LC seg;
    seg.Lines.resize(1);
    seg.Lines[0].Cable.General.Ax = 5;
    seg.Lines[0].Cable.General.Ay = 5;
    seg.Lines[0].Cable.General.Bx = 10;
    seg.Lines[0].Cable.General.By = 5;
    const auto before = seg;
    RebaseVraxSegment(seg);
    EXPECT_EQ(seg, before);
}

}  // namespace
}  // namespace korv::project
