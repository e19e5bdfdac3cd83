// Legacy studies built with plain SQL from the legacy table and column
// lists (legacy_fixture.h), checked, repaired on a private copy and read.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "app/languages.h"
#include "app/settings.h"
#include "model/record_visit.h"
#include "model/units.h"
#include "project/legacy_fixture.h"
#include "project/legacy_readers.h"
#include "project/legacy_study.h"
#include "project/task_files.h"
#include "support/test_support.h"

namespace korv::project {
namespace {

using namespace korv::model;
using test::MakeStudy;
using test::Query;
using test::StudySchema;
using test::StudySchemaSQL;

// Dg of Rg 100 Ω·m at 50 Hz: 1.85 · √(100 / (8π²·50·1e-7)), worked out in
// Python: 931.0904239330102.
constexpr double kDgOfRg100 = 931.0904239330102;

// One plain overhead sheet with one segment and one row.
const char* kPlainOverhead = R"SQL(
INSERT INTO Line_Sheet (Tag, Caption, RowCount, ColCount, CAPE) VALUES (1, 'Overhead', 30, 20, 0);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, L, Trab) VALUES (10, 1, 0, 1, 2, 'Span 1', 12.5, 20);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Dg, POT_X1, POT_X2, POT_Y1, POT_Y2, POT_Step, Tower_Title,
  Tower_U, HLimit) VALUES (11, 1, 0, 2, 2, 100, 1.5, 1.75, 2.5, 2.75, 1, 'P110', 110, 6);
INSERT INTO Line_ListConductor (Tag, Tag_Task, Cond_Tip, Cond_Yes, Cond_Name, Cond_Title, Cond_N, Cond_Un, Cond_Uk,
  Cond_Par, Cond_Nel, Cond_Diametr, Cond_RT1_50, Cond_XT1_50, Cond_RT1_60, Cond_XT1_60, Cond_Kep, Cond_GMD, Cond_L,
  Cond_Hmin, Cond_LProvesa, Isol_Title, Isol_L15, Isol_L, Isol_N)
  VALUES (100, 11, 0, 'Y', 'C1', 'AC-240', 2, 'A', 'B', 1, 5, 21.6, 0.12, 0.4, 0.13, 0.45, 0.95, 0, 400, 6, 555,
          'PS-70', 'T', 127, 8),
         (101, 11, 0, 1, 'C2', 'AC-300', 1, 'A2', 'B2', 2, 6, 24, 0.1, 0, 0.11, 0, 0.95, 0, 0, 6, 0,
          'Polymer', 0, 100, 2);
INSERT INTO Line_ListNeut (Tag, Tag_Task, Cond_Tip, Cond_Yes, Cond_Name, Cond_Title, Cond_N, Cond_Un, Cond_Uk,
  Cond_Par, Cond_Nel, Cond_Diametr, Cond_RT1_50, Cond_XT1_50, Cond_RT1_60, Cond_XT1_60, Cond_Kep, Cond_GMD, Cond_L,
  Cond_Hmin, Cond_LProvesa, Cond_Regim)
  VALUES (200, 11, 2, 'yes', 'T1', 'C-70', 1, 'S1', 'S2', 0, 0, 11, 2.5, 0, 2.6, 0, 0.9, 0, 0, 6, 0, 3);
INSERT INTO Line_ListCondPhase (tag, tag_task, Position_Number, X_Coord, Y_Coord) VALUES
  (1, 11, 1, -3000, 20000), (2, 11, 1, 3000, 22000), (3, 11, 1, -3000, 24000),
  (4, 11, 2, 5000, 18000), (5, 11, 2, 6000, 19000), (6, 11, 2, 7000, 20000);
INSERT INTO Line_ListNeutPhase (tag, tag_task, Position_Number, X_Coord, Y_Coord) VALUES (7, 11, 1, 0, 30000);
)SQL";

// One cable sheet, one mixed sheet stored half in Line_Sheet and half in Cable_Sheet, one
// transformer sheet and one reactor sheet. The tags differ from those of kPlainOverhead in each
// shared table, so both texts can go into one study. The rows name CAPE, "Group", Cond_Hmin and
// the reactor result columns, so a schema without these cannot take them; Urpn_min and Urpn_max
// are not named and may be left out.
const char* kOtherKinds = R"SQL(
INSERT INTO Cable_Sheet (Tag, Caption, RowCount, ColCount, CAPE) VALUES (2, 'Cables', 15, 12, 0);
INSERT INTO Cable_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, L, Trab, QxABC) VALUES (30, 2, 1, 1, 2, 'Cab', 2, 65, 1);
INSERT INTO Cable_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, Dg, POT_X1, POT_Y1, POT_Step, Cabel_Un, Cabel_Uk,
  Cabel_Nel, Cabel_Par, U, Pos_Zhil, Ax, Ay, Bx, By, Cx, Cy, Ekran_Regim, Trab, Title, "Group", D12, Conductor_F,
  Core_Count, Pipe_Yes, Shield_Material, Conductor_Segment)
  VALUES (31, 2, 1, 2, 2, 'K1  ', 100, 0.25, 0.1, 1, 'A', 'B', 3, 1, 110, 2, 0, 0, 250, 0, 125, 216.5, 1, 65,
          'APvPu' || char(9) || ' ', 'G1', 250, 240, 1, 'T', 0, 6);

INSERT INTO Line_Sheet (Tag, Caption, RowCount, ColCount, CAPE) VALUES (3, 'Mixed', 25, 20, 5);
INSERT INTO Cable_Sheet (Tag, Caption, RowCount, ColCount, CAPE) VALUES (7, 'Mixed', 25, 20, 5);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, L, Trab) VALUES
  (20, 3, 5, 1, 2, 'M2', 3, 25), (21, 3, 5, 1, 4, 'M4', 4, 25);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Dg, POT_Step, Tower_U, HLimit) VALUES
  (22, 3, 5, 2, 2, 100, 1, 110, 6), (23, 3, 5, 2, 4, 100, 1, 110, 6);
INSERT INTO Line_ListConductor (Tag, Tag_Task, Cond_Tip, Cond_Yes, Cond_N, Cond_Diametr, Cond_Hmin, Isol_L15, Isol_N)
  VALUES (102, 22, 0, 1, 1, 20, 6, 1, 0);
INSERT INTO Line_ListCondPhase (tag, tag_task, Position_Number, X_Coord, Y_Coord) VALUES
  (8, 22, 1, 0, 15000), (9, 22, 1, 4000, 15000);
INSERT INTO Cable_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, L, Trab, QxABC) VALUES (40, 7, 5, 1, 3, 'MC', 1.5, 30, 0);
INSERT INTO Cable_Task (Tag, Tag_Sheet, idEl, Row, Col, Dg, POT_Step, U) VALUES (41, 7, 5, 2, 3, 100, 1, 110);

INSERT INTO TAT_Sheet (Tag, Caption, RowCount, ColCount) VALUES (1, 'Trafo', 12, 5);
INSERT INTO TAT_Task (tag, tag_sheet, Row, Name) VALUES (1, 1, 2, 'old');
INSERT INTO TAT_Task (tag, tag_sheet, Row, Name, Title, Bus_VN, RPN, RPN_U, RPN_N_Minus, RPN_Step_Minus, RPN_N_Plus,
  RPN_Step_Plus, U_V, Type, Uk_vn_Last, Pxx_b, calc_R, c_zv_z1_r, c_zv_z1_x, c_zv_z1_z, c_zv_z1_k, c_zv_z0_r,
  c_zv_z0_x, c_zv_z0_z, c_zv_z0_k)
  VALUES (2, 1, 2, 'T1 ', 'TDN-16000', 'B110', 0, 110, 9, 1.78, 9, 1.78, 115, 0, 10.9, 3.5, 'Y',
          1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5);
INSERT INTO Reac_Sheet (Tag, Caption, RowCount, ColCount) VALUES (1, 'Reactors', 10, 5);
INSERT INTO Reac_Task (id, tag_sheet, Row, Name, Bus_VN, tag_reac, Title, Un, Xr, "In", dP, Ksv, c_zv_z1_r, c_zv_z0_k)
  VALUES (1, 1, 2, 'R1', 'B10', 4, 'RTST', 10, 0.5, 1000, 10, 0.1, 2.0, 9.0);
)SQL";

// Every test gets two fresh folders: studies are written to dir_, while TEMP points to temp_,
// where a private copy left behind by the code under test would show up. SetUp also replaces
// process-wide values that the expected numbers rest on, and TearDown puts the environment and the
// voltage classes back.
class LegacyStudyTest : public ::testing::Test {
protected:
    // The environment is saved before TEMP is overwritten, and the voltage classes before they are
    // replaced; in the other order TearDown would restore the test's own values.
    void SetUp() override {
        for (const char* name : {"TEMP", "TMP", "TMPDIR"}) {
            const char* v = std::getenv(name);
            // An unset variable is kept as nullopt, apart from one set to an empty string, so that
            // TearDown can unset it again. The text is copied because a later setenv may
            // invalidate the pointer from getenv.
            saved_env_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
        ::setenv("TEMP", temp_.path().c_str(), 1);
        saved_classes_ = VoltageClasses().Items;
        // Fixed classes make the results independent of the program's own list.
        // OldSchemaGetsTheLaterColumns relies on the 7.5 of class 220.
        VoltageClasses().Items = {{0, 110, 6.5, 8, 115, 0}, {1, 220, 7.5, 14, 230, 0}};
        // kDgOfRg100 is worked out for 50 Hz; another frequency would give a different Dg and fail
        // the comparisons.
        app::SetFrequency(app::Config(), 50);
    }
    // GoogleTest calls this even after a failed ASSERT in the test body, so changed values do not
    // leak into the next test of the process.
    void TearDown() override {
        for (const auto& [name, value] : saved_env_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        VoltageClasses().Items = saved_classes_;
    }

    std::string Study(const std::string& name, const std::string& rows, const StudySchema& schema = {},
                      int version = 6) {
        const std::string path = dir_ / name;
        MakeStudy(path, StudySchemaSQL(schema) + rows + "PRAGMA user_version = " + std::to_string(version) + ";");
        return path;
    }
    // The prepared copy, queried and deleted.
    std::string Prepared(const std::string& study, const std::string& sql) {
        // The returned copy belongs to the caller, so it is removed here once the query has read
        // it. Each call prepares a new copy from the untouched study, which means several queries
        // in one test do not build on each other's repairs.
        const std::string copy = PrepareLegacyStudyCopy(study);
        std::string out = Query(copy, sql);
        std::remove(copy.c_str());
        return out;
    }
    // True when no copy is left. It must be asked after the copies handed to the test have been
    // deleted, as Prepared does.
    bool TempIsEmpty() const { return test::ListFolder(temp_.path()).empty(); }

    // Kept apart from temp_ so that the studies themselves do not count as leftovers in
    // TempIsEmpty.
    test::TempDir dir_;
    test::TempDir temp_;
    // Name and former value of each variable; nullopt stands for one that was not set.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_env_;
    std::vector<struct_U> saved_classes_;
};

TEST_F(LegacyStudyTest, StudyOfEverySheetKindBecomesTheTask) {
    // Without the tap limit columns the import has to work the limits out from the RPN_ values,
    // which the transformer checks below expect.
    const std::string path = Study("study.pd", std::string(kPlainOverhead) + kOtherKinds, {.tap_limits = false});
    // Contents and file times are taken before the import and compared at the end, to show that
    // repairs go to a copy and never into the user's file.
    const std::string bytes_before = test::ReadFile(path);
    struct stat st_before {};
    ::stat(path.c_str(), &st_before);

    struct_Task task;
    std::string message;
    // ASSERT rather than EXPECT, because everything below indexes into the imported task and would
    // read past empty lists after a failed import.
    ASSERT_TRUE(ImportLegacyStudy(path, task, message)) << message;
    EXPECT_EQ(task.General.Task_Name, path);
    EXPECT_EQ(task.General.DefaultSheetName, app::ssheetnew());

    // Overhead sheet.
    ASSERT_EQ(task.Line_Models.size(), 1u);
    const auto& vl = task.Line_Models[0];
    EXPECT_EQ(vl.idcurrent, 1);
    EXPECT_EQ(vl.title, "Overhead");
    EXPECT_EQ(vl.RowCount, 30);
    EXPECT_EQ(vl.ColCount, 20);
    // Line_Sheet has no columns for row height and column width, so 150 and 300 are values the
    // import supplies.
    EXPECT_EQ(vl.RowHight, 150);
    EXPECT_EQ(vl.ColWidth, 300);
    // Line_Task holds two kinds of cell. The one in row 1 (Tag 10) describes the segment of its
    // column with name, length and temperature; the one in row 2 (Tag 11) becomes a line inside
    // that segment.
    ASSERT_EQ(vl.Segments.size(), 1u);
    const auto& seg = vl.Segments[0];
    EXPECT_EQ(seg.General.Col, 2);
    EXPECT_EQ(seg.General.name, "Span 1");
    EXPECT_EQ(seg.General.length, 12.5);
    EXPECT_EQ(seg.General.t, 20);
    // Line_Task has no QxABC column, and -1 marks that; the cable segment further down takes its 1
    // from the study.
    EXPECT_EQ(seg.General.QxABC, -1);
    ASSERT_EQ(seg.Lines.size(), 1u);
    const auto& row = seg.Lines[0];
    EXPECT_EQ(row.Row, 2);
    // The study's column called Dg arrives as Rg, and the task's Dg is calculated from it.
    EXPECT_EQ(row.General.Rg, 100);
    EXPECT_NEAR(row.General.Dg, kDgOfRg100, 1e-9);
    // Overhead positions are taken over unchanged, 1.5 staying 1.5, unlike the cable positions
    // below, which are multiplied by 1000.
    EXPECT_EQ(row.General.PoTXbegin, 1.5);
    EXPECT_EQ(row.General.PoTXend, 1.75);
    EXPECT_EQ(row.General.PoTYbegin, 2.5);
    EXPECT_EQ(row.General.PoTYend, 2.75);
    EXPECT_EQ(row.Line.General.Tower, "P110");
    EXPECT_EQ(row.Line.General.UTower, 110);
    EXPECT_EQ(row.Line.General.Hmin, 6);
    // Circuit and phases are matched by Position_Number: the phase rows numbered 1 go to the first
    // conductor row, those numbered 2 to the second.
    ASSERT_EQ(row.Line.Circuits.size(), 2u);
    const auto& c1 = row.Line.Circuits[0];
    EXPECT_TRUE(c1.Yes);  // 'Y' in a BOOLEAN column
    EXPECT_EQ(c1.Name, "C1");
    EXPECT_EQ(c1.Wire.Title, "AC-240");
    EXPECT_EQ(c1.Wire.typewire, 0);
    EXPECT_EQ(c1.Wire.x60, 0.45);
    EXPECT_EQ(c1.Lbaundle, 400);
    EXPECT_EQ(c1.Nbaundle, 2);
    // The column is a flag and the task has a type: true ('T') gives type 0, and the 0 of the
    // second circuit gives type 1.
    EXPECT_EQ(c1.Insulator.typeinsulator, 0);  // Isol_L15 'T'
    EXPECT_EQ(c1.CountInsulators, 8);
    EXPECT_EQ(c1.Par, 1);
    EXPECT_EQ(c1.Nel, 5);
    // The three phase rows of position 1 become A, B and C in the order of their tags, so B is the
    // row at 3000 and C gets the zero-based number 2.
    EXPECT_EQ(c1.PhaseB.x, 3000);
    EXPECT_EQ(c1.PhaseC.idCurrent, 2);
    // Glass string: (8 + 1.5) · 127 = 1206.5 mm below the attachment.
    EXPECT_EQ(c1.PhaseA.yNew, 20000 - 1206.5);
    const auto& c2 = row.Line.Circuits[1];
    EXPECT_EQ(c2.idCurrent, 1);
    EXPECT_EQ(c2.Insulator.typeinsulator, 1);
    EXPECT_EQ(c2.PhaseA.yNew, 18000 - 200);  // polymer: 2 · 100 mm
    // Smallest of 18793.5 − 6000 and 17800 − 6000, for every conductor.
    EXPECT_EQ(c1.Sag, 11800);
    EXPECT_EQ(c2.Sag, 11800);
    ASSERT_EQ(row.Line.Neutrales.size(), 1u);
    const auto& sw = row.Line.Neutrales[0];
    EXPECT_TRUE(sw.Yes);
    // Cond_Tip is 2 in the study for this wire, while the task is expected to hold typewire 1.
    EXPECT_EQ(sw.Wire.typewire, 1);
    EXPECT_EQ(sw.mode, 3);
    EXPECT_EQ(sw.PhaseA.y, 30000);
    // Line_ListNeut has no insulator columns, so no string length is subtracted and the height
    // stays 30000.
    EXPECT_EQ(sw.PhaseA.yNew, 30000);
    // Its own height would give 30000 − 6000 = 24000; the shield wire carries the value of the row
    // instead.
    EXPECT_EQ(sw.Sag, 11800);

    // Cable sheet.
    ASSERT_EQ(task.Cable_Models.size(), 1u);
    const auto& kl = task.Cable_Models[0];
    ASSERT_EQ(kl.Segments.size(), 1u);
    EXPECT_EQ(kl.Segments[0].General.TypeSegment, 1);
    EXPECT_EQ(kl.Segments[0].General.QxABC, 1);
    ASSERT_EQ(kl.Segments[0].Lines.size(), 1u);
    const auto& cr = kl.Segments[0].Lines[0];
    EXPECT_EQ(cr.typeLC, 1);
    // Metres become millimetres: 0.25 · 1000 = 250. Cable_Task has no POT_X2, so the end equals
    // the beginning.
    EXPECT_EQ(cr.General.PoTXbegin, 250);
    EXPECT_EQ(cr.General.PoTXend, 250);
    EXPECT_EQ(cr.General.PoTYbegin, 100);
    EXPECT_NEAR(cr.General.Dg, kDgOfRg100, 1e-9);
    // Stored as 'K1' with two blanks after it. Trailing white space is cut, and the Title below
    // shows that this includes a tab.
    EXPECT_EQ(cr.Cable.Name, "K1");
    EXPECT_EQ(cr.Cable.Bus1, "A");
    EXPECT_EQ(cr.Cable.Nel, 3);
    EXPECT_EQ(cr.Cable.General.PositionABC, 2);
    EXPECT_EQ(cr.Cable.General.Cy, 216.5);
    EXPECT_EQ(cr.Cable.General.Mode, 1);
    // Both cable cells hold Trab 65, the header for its segment and row 2 for the cable checked
    // here.
    EXPECT_EQ(cr.Cable.General.T, 65);
    EXPECT_EQ(cr.Cable.Cable.Title, "APvPu");
    EXPECT_EQ(cr.Cable.Cable.Group, "G1");
    EXPECT_EQ(cr.Cable.Cable.U, 110);
    EXPECT_EQ(cr.Cable.Cable.D12, 250);
    EXPECT_EQ(cr.Cable.Cable.Conductor_F, 240);
    EXPECT_EQ(cr.Cable.Cable.Conductor_Segment, 6);
    EXPECT_TRUE(cr.Cable.Cable.Pipe_Yes);

    // Mixed sheets of both tables paired under the new tag 8 (highest 7).
    ASSERT_EQ(task.Line_Cable_Models.size(), 1u);
    const auto& mixed = task.Line_Cable_Models[0];
    EXPECT_EQ(mixed.idcurrent, 8);
    // Columns 2 and 4 come from Line_Task and column 3 from Cable_Task, so a mere joining of the
    // two lists would give the order 2, 4, 3.
    ASSERT_EQ(mixed.Segments.size(), 3u);
    const std::int32_t cols[] = {2, 3, 4}, types[] = {0, 1, 0};
    // The segments must be sorted by column and then numbered anew from 0, each keeping the one
    // row of its own table.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(mixed.Segments[k].General.Col, cols[k]);
        EXPECT_EQ(mixed.Segments[k].General.TypeSegment, types[k]);
        EXPECT_EQ(mixed.Segments[k].idCurrent, k);
        EXPECT_EQ(mixed.Segments[k].Lines.size(), 1u);
    }
    // Only two phase rows exist for this conductor, so B is the second of them and C must stay a
    // default record rather than repeat a neighbour.
    const auto& two_phase = mixed.Segments[0].Lines[0].Line.Circuits.at(0);
    EXPECT_EQ(two_phase.PhaseB.x, 4000);
    EXPECT_EQ(two_phase.PhaseC, struct_PhaseCoord{});

    // Transformer: the later of two rows numbered 2 wins; tap limits from
    // the nameplate: 110 · (1 ∓ 9 · 1.78 / 100) = 92.378 and 127.622.
    ASSERT_EQ(task.TAT_Models.size(), 1u);
    // The sheet has two rows with Row 2, tags 1 ('old') and 2 ('T1 '). One line is left, and the
    // name below shows that it is the one with the higher tag.
    const auto& tat = task.TAT_Models[0];
    EXPECT_EQ(tat.ColCount, 5);
    EXPECT_EQ(tat.RowHight, 300);
    ASSERT_EQ(tat.Segments.size(), 1u);
    EXPECT_EQ(tat.Segments[0].General.Col, 2);
    EXPECT_EQ(tat.Segments[0].General.ColWidth, 400);
    ASSERT_EQ(tat.Segments[0].Lines.size(), 1u);
    const auto& t = tat.Segments[0].Lines[0];
    EXPECT_EQ(t.Name, "T1");
    EXPECT_EQ(t.Bus_VN, "B110");
    EXPECT_EQ(t.TAT.Title, "TDN-16000");
    EXPECT_EQ(t.TAT.U_v, 115);
    EXPECT_EQ(t.TAT.uk_vn_Last, 10.9);
    EXPECT_EQ(t.Pxx_B, 3.5);
    EXPECT_TRUE(t.calc_R);
    // Compared with a tolerance because the limits are calculated in floating point; values copied
    // straight from the study are compared exactly.
    EXPECT_NEAR(t.Urpn_min, 92.378, 1e-9);
    EXPECT_NEAR(t.Urpn_max, 127.622, 1e-9);
    // The eight result columns hold eight different numbers, 1.5 to 8.5, so two swapped columns
    // would be noticed: 4.5 is the fourth and 8.5 the eighth.
    EXPECT_EQ(t.Z_VN.Z1.R, 1.5);
    EXPECT_EQ(t.Z_VN.Z1.K, 4.5);
    EXPECT_EQ(t.Z_VN.Z0.K, 8.5);
    // No result column feeds L, so it keeps its zero.
    EXPECT_EQ(t.Z_VN.Z1.L, 0);

    // Reactor: the study has no columns of "zn1".
    ASSERT_EQ(task.Reac_Models.size(), 1u);
    // The at calls throw on a missing sheet, segment or line, which ends this test with a clear
    // failure instead of reading outside a list.
    const auto& r = task.Reac_Models[0].Segments.at(0).Lines.at(0);
    EXPECT_EQ(r.Name, "R1");
    EXPECT_EQ(r.Reac.Tag, 4);
    EXPECT_EQ(r.Reac.I, 1000);
    EXPECT_EQ(r.Reac.ksv, 0.1);
    EXPECT_EQ(r.Z_VN.Z1.R, 2.0);
    EXPECT_EQ(r.Z_VN.Z0.K, 9.0);
    EXPECT_EQ(r.Z_NN1, struct_Z01{});

    // The study itself is untouched and the copy is gone.
    EXPECT_EQ(test::ReadFile(path), bytes_before);
    struct stat st_after {};
    ::stat(path.c_str(), &st_after);
    // Equal bytes alone would not reveal a file rewritten with the same contents, so the
    // modification time is compared down to the nanosecond.
    EXPECT_EQ(st_after.st_mtim.tv_sec, st_before.st_mtim.tv_sec);
    EXPECT_EQ(st_after.st_mtim.tv_nsec, st_before.st_mtim.tv_nsec);
    EXPECT_TRUE(TempIsEmpty());
}

// Only overhead rows are given. The four other kinds each receive a sheet, so that index 0 exists
// for every kind and the selected tabs can be 0.
TEST_F(LegacyStudyTest, MissingKindsGetOneEmptySheetEach) {
    struct_Task task;
    ImportLegacyTaskFile(Study("one.pd", kPlainOverhead), task);
    EXPECT_EQ(task.Line_Models.size(), 1u);
    // The title is built from the task's own default name, so the test does not depend on the
    // language in use.
    const std::string title = task.General.DefaultSheetName + " 1";
    EXPECT_EQ(task.Cable_Models.at(0).title, title);
    EXPECT_EQ(task.Line_Cable_Models.at(0).title, title);
    EXPECT_EQ(task.TAT_Models.at(0).title, title);
    EXPECT_EQ(task.Reac_Models.at(0).title, title);
    EXPECT_EQ(task.General.Tab_SheetKL, 0);
    EXPECT_EQ(task.General.Tab_El, 0);
}

// Line_Sheet is empty here, so there is nothing to pair with and the cable half must become a
// mixed sheet alone. Cells are stored in the wrong order on purpose: column 3 before column 2, and
// row 3 before row 2.
TEST_F(LegacyStudyTest, MixedSheetOnlyInTheCableTableHoldsCableSegments) {
    struct_Task task;
    ImportLegacyTaskFile(Study("cmix.pd", R"SQL(
INSERT INTO Cable_Sheet (Tag, Caption, RowCount, ColCount, CAPE) VALUES (4, 'Only cables', 10, 10, 5);
INSERT INTO Cable_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, QxABC) VALUES (1, 4, 5, 1, 3, 'C3', 0), (2, 4, 5, 1, 2, 'C2', 0);
INSERT INTO Cable_Task (Tag, Tag_Sheet, idEl, Row, Col, Dg, POT_Step) VALUES (3, 4, 5, 3, 2, 100, 1), (4, 4, 5, 2, 2, 100, 1);
)SQL"),
                         task);
    ASSERT_EQ(task.Line_Cable_Models.size(), 1u);
    const auto& sheet = task.Line_Cable_Models[0];
    EXPECT_EQ(sheet.title, "Only cables");
    ASSERT_EQ(sheet.Segments.size(), 2u);
    EXPECT_EQ(sheet.Segments[0].General.Col, 2);
    EXPECT_EQ(sheet.Segments[0].General.TypeSegment, 1);
    EXPECT_EQ(sheet.Segments[1].General.Col, 3);
    ASSERT_EQ(sheet.Segments[0].Lines.size(), 2u);
    // The row 2 cell has the higher tag, 4 against 3, yet comes first with number 0: lines are
    // ordered by row before they are numbered.
    EXPECT_EQ(sheet.Segments[0].Lines[0].Row, 2);
    EXPECT_EQ(sheet.Segments[0].Lines[0].idCurrent, 0);
}

// Five files that cannot be imported go through all three entry points, which must agree: the open
// and the import function return false, and ImportLegacyTaskFile throws with the same text.
TEST_F(LegacyStudyTest, CheckOfTheFile) {
    // SQLite accepts a file of 0 bytes as an empty database, which is why it has a message of its
    // own and is not reported as a foreign format.
    test::WriteFile(dir_ / "empty.pd", "");
    // Ten bytes are fewer than the 16-byte string that starts every SQLite file; the next file is
    // long enough but starts with other text.
    test::WriteFile(dir_ / "short.pd", "0123456789");
    test::WriteFile(dir_ / "text.pd", "This is not a SQLite database at all");
    // Ten of the twelve tables, two of them in other letter case. As the expected message names
    // only TAT_Sheet and Reac_Task, table names are matched without regard to case, and the
    // missing columns do not matter at this stage.
    MakeStudy(dir_ / "partial.pd",
              "CREATE TABLE line_sheet (Tag INTEGER); CREATE TABLE LINE_TASK (Tag INTEGER);"
              "CREATE TABLE Cable_Sheet (x); CREATE TABLE Cable_Task (x); CREATE TABLE TAT_Task (x);"
              "CREATE TABLE Reac_Sheet (x); CREATE TABLE Line_ListConductor (x); CREATE TABLE Line_ListNeut (x);"
              "CREATE TABLE Line_ListCondPhase (x); CREATE TABLE Line_ListNeutPhase (x);");
    struct Case {
        std::string name;
        std::string message;
    } cases[] = {
        {"missing.pd", "Legacy study not found: " + (dir_ / "missing.pd")},
        {"empty.pd", "Empty legacy study (0 bytes; no table Line_Sheet)"},
        {"short.pd", "Invalid legacy study: not a SQLite database"},
        {"text.pd", "Invalid legacy study: not a SQLite database"},
        {"partial.pd", "Invalid legacy study: missing table(s): TAT_Sheet, Reac_Task"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message;
        EXPECT_FALSE(OpenLegacyStudy(dir_ / c.name, message));
        EXPECT_EQ(message, c.message);
        // The name set here must survive both failed imports, which shows that the caller's task
        // is not cleared before the study has been accepted.
        struct_Task task;
        task.General.Task_Name = "keep";
        EXPECT_FALSE(ImportLegacyStudy(dir_ / c.name, task, message));
        EXPECT_EQ(task.General.Task_Name, "keep");
        try {
            ImportLegacyTaskFile(dir_ / c.name, task);
            // Reached only if nothing was thrown; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const ELegacyTaskFormat& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_TRUE(TempIsEmpty());
}

// Both studies hold the same rows and differ only in user_version, so 6 is accepted and 7 refused
// for that reason alone. The final check covers the copy of the successful import as well.
TEST_F(LegacyStudyTest, VersionAboveSixIsRefusedWithoutLeavingACopy) {
    struct_Task task;
    EXPECT_NO_THROW(ImportLegacyTaskFile(Study("v6.pd", kPlainOverhead, {}, 6), task));
    const std::string v7 = Study("v7.pd", kPlainOverhead, {}, 7);
    try {
        ImportLegacyTaskFile(v7, task);
        ADD_FAILURE() << "no exception";
    } catch (const base::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Unsupported legacy task version");
    }
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(LegacyStudyTest, RepairOfSheetKindsTextsAndBooleans) {
    // Sheet 5 has no CAPE, but all its cells have idEl 5; sheet 6 has the unusable CAPE 'x' and
    // cells with both 5 and 0. One caption is stored as text that is not valid UTF-8, the other as
    // a blob.
    const std::string rows = R"SQL(
INSERT INTO Line_Sheet (Tag, Caption, CAPE) VALUES (5, CAST(X'CFF0EEE1E0' AS TEXT), NULL), (6, X'4D6978', 'x');
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col) VALUES (50, 5, 5, 1, 2), (51, 5, 5, 2, 2);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col) VALUES (60, 6, 5, 1, 2), (61, 6, 0, 1, 3);
INSERT INTO Line_ListConductor (Tag, Tag_Task, Cond_Tip, Cond_Yes, Isol_L15) VALUES (1, 51, 0, 'T', 'no');
)SQL";
    const std::string path = Study("repair.pd", rows);
    // Sheet 5 takes the 5 its cells agree on, while sheet 6, whose cells differ, becomes 0. Both
    // captions must come out as readable text; typeof would still say blob if the second had not
    // been converted.
    EXPECT_EQ(Prepared(path, "SELECT Tag, CAPE, Caption, typeof(Caption) FROM Line_Sheet ORDER BY Tag"),
              "5|5|Проба|text\n6|0|Mix|text\n");
    // Words are turned into the numbers that stand for them: 'T' into 1 and 'no' into 0.
    EXPECT_EQ(Prepared(path, "SELECT Cond_Yes, Isol_L15 FROM Line_ListConductor"), "1|0\n");
    EXPECT_TRUE(TempIsEmpty());
}

// The rows hold a pair of mixed sheets, both with the caption M, that would normally be joined.
// With the extension LL the overhead side is made plain instead.
TEST_F(LegacyStudyTest, LibraryExtensionForcesPlainSheets) {
    const std::string rows = std::string(kPlainOverhead) + R"SQL(
INSERT INTO Line_Sheet (Tag, Caption, CAPE) VALUES (4, 'M', 5);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col) VALUES (70, 4, 5, 1, 3);
INSERT INTO Cable_Sheet (Tag, Caption, CAPE) VALUES (9, 'M', 5);
INSERT INTO Cable_Task (Tag, Tag_Sheet, idEl, Row, Col) VALUES (80, 9, 5, 1, 4);
)SQL";
    const std::string path = Study("lib.LL", rows);
    EXPECT_EQ(Prepared(path, "SELECT group_concat(CAPE) FROM Line_Sheet"), "0,0\n");
    // The cells must follow their sheet: idEl 5 of cell 70 becomes 0, leaving one distinct value.
    EXPECT_EQ(Prepared(path, "SELECT group_concat(DISTINCT idEl) FROM Line_Task"), "0\n");
    // Cable_Sheet keeps both its kind and its tag. Had the sheets been paired, tag 9 would have
    // become 10, one above the highest.
    EXPECT_EQ(Prepared(path, "SELECT CAPE, Tag FROM Cable_Sheet"), "5|9\n");
}

TEST_F(LegacyStudyTest, MixedSheetMapping) {
    // Writes sheet rows of kind 5 for both tables from pairs of tag and caption. Captions are
    // pasted between single quotes and so must not contain one.
    auto mixed = [](std::initializer_list<std::pair<int, const char*>> overhead,
                    std::initializer_list<std::pair<int, const char*>> cable) {
        std::string sql;
        for (auto [tag, caption] : overhead)
            sql += "INSERT INTO Line_Sheet (Tag, Caption, CAPE) VALUES (" + std::to_string(tag) + ", '" + caption +
                   "', 5);\n";
        for (auto [tag, caption] : cable)
            sql += "INSERT INTO Cable_Sheet (Tag, Caption, CAPE) VALUES (" + std::to_string(tag) + ", '" + caption +
                   "', 5);\n";
        return sql;
    };
    // Pairing needs the same number of mixed sheets on both sides and equal captions, so two
    // against one fails, and so does "A" against "A " with its blank. With no cable side there is
    // nothing to pair and the copy is prepared. The last case pairs well, but column 2 holds cells
    // of both tables.
    struct Case {
        const char* name;
        std::string rows;
        std::string error;  // empty: prepared
    } cases[] = {
        {"two and one", mixed({{1, "A"}, {2, "B"}}, {{3, "A"}}), "Ambiguous mixed-study sheet mapping"},
        {"two and none", mixed({{1, "A"}, {2, "B"}}, {}), ""},
        {"trailing blank", mixed({{1, "A"}}, {{3, "A "}}), "Ambiguous mixed-study sheet captions"},
        {"same column", mixed({{1, "A"}}, {{3, "A"}}) +
                            "INSERT INTO Line_Task (Tag_Sheet, idEl, Row, Col) VALUES (1, 5, 1, 2), (1, 5, 2, 2);"
                            "INSERT INTO Cable_Task (Tag_Sheet, idEl, Row, Col) VALUES (3, 5, 1, 2), (3, 5, 3, 2);",
         "Legacy mixed study has overhead and cable data in the same column"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The number in the file name is the position of the case in the array, found by
        // subtracting addresses; this works only because c is a reference to the element and not a
        // copy.
        const std::string path = Study(std::string("mix") + std::to_string(&c - cases) + ".pd", c.rows);
        if (c.error.empty()) {
            // On success the copy belongs to the test, so its path goes straight to remove;
            // otherwise the check for an empty folder below would fail.
            EXPECT_NO_THROW(std::remove(PrepareLegacyStudyCopy(path).c_str()));
        } else {
            try {
                PrepareLegacyStudyCopy(path);
                ADD_FAILURE() << "no exception";
            } catch (const base::Exception& e) {
                EXPECT_EQ(std::string(e.what()), c.error);
            }
        }
        EXPECT_TRUE(TempIsEmpty());
    }

    // Tags 3 and 7 with the highest tag 9 become 10, cells included; the
    // second pair becomes 11.
    const std::string renumber = Study("renumber.pd", mixed({{3, "P"}, {5, "Q"}}, {{7, "P"}, {9, "Q"}}) + R"SQL(
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col) VALUES (1, 3, 5, 1, 2), (2, 5, 5, 1, 2);
INSERT INTO Cable_Task (Tag, Tag_Sheet, idEl, Row, Col) VALUES (3, 7, 5, 1, 3), (4, 9, 5, 1, 3);
)SQL");
    // The inner SELECT sorts the tags before group_concat joins them, since the order of the
    // sheets in the table is not what is being tested.
    EXPECT_EQ(Prepared(renumber, "SELECT group_concat(Tag) FROM (SELECT Tag FROM Line_Sheet ORDER BY Tag)"), "10,11\n");
    EXPECT_EQ(Prepared(renumber, "SELECT group_concat(Tag) FROM (SELECT Tag FROM Cable_Sheet ORDER BY Tag)"), "10,11\n");
    // Cells keep their own Tag and only their Tag_Sheet follows the sheet: 3 becomes 10 and 5
    // becomes 11, matching the cable cells checked next.
    EXPECT_EQ(Prepared(renumber, "SELECT Tag, Tag_Sheet FROM Line_Task ORDER BY Tag"), "1|10\n2|11\n");
    EXPECT_EQ(Prepared(renumber, "SELECT Tag, Tag_Sheet FROM Cable_Task ORDER BY Tag"), "3|10\n4|11\n");
}

TEST_F(LegacyStudyTest, OrphanCellsAndMissingHeaders) {
    // Cell 2 has no sheet, but the study has only one it can belong to. Column 4 holds rows 2 to 4
    // and no cell in row 1, so a header has to be made for it.
    const std::string one_sheet = Study("orphan1.pd", R"SQL(
INSERT INTO Line_Sheet (Tag, Caption, CAPE) VALUES (1, 'S', 0);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Trab) VALUES (1, 1, 0, 1, 2, 20), (2, NULL, 0, 2, 2, 20);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Trab) VALUES (3, 1, 0, 2, 4, 15), (4, 1, 0, 3, 4, 35),
  (5, 1, 0, 4, 4, NULL);
)SQL");
    EXPECT_EQ(Prepared(one_sheet, "SELECT Tag_Sheet FROM Line_Task WHERE Tag = 2"), "1\n");
    // The new header has an empty name, length 0 and temperature 35, taken from the 15, 35 and
    // NULL of its column. Nothing stands between the two bars because the name is an empty string;
    // a NULL would be printed as NULL.
    EXPECT_EQ(Prepared(one_sheet, "SELECT Tag_Sheet, idEl, Name, L, Trab FROM Line_Task WHERE Row = 1 AND Col = 4"),
              "1|0||0.0|35.0\n");

    struct_Task task;
    ImportLegacyTaskFile(one_sheet, task);
    // Index 1 is column 4, as column 2 comes first. Its three lines are the stored cells; the
    // added header is not counted among them.
    const auto& seg = task.Line_Models.at(0).Segments.at(1);
    EXPECT_EQ(seg.General.Col, 4);
    EXPECT_EQ(seg.General.name, "");
    EXPECT_EQ(seg.General.length, 0);
    EXPECT_EQ(seg.General.t, 35);
    EXPECT_EQ(seg.Lines.size(), 3u);

    // With two sheets the owner of the cell cannot be told, so the study must be refused instead
    // of the cell being put into one of them.
    const std::string two_sheets = Study("orphan2.pd", R"SQL(
INSERT INTO Line_Sheet (Tag, Caption, CAPE) VALUES (1, 'S', 0), (2, 'T', 0);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col) VALUES (1, NULL, 0, 2, 2);
)SQL");
    try {
        PrepareLegacyStudyCopy(two_sheets);
        ADD_FAILURE() << "no exception";
    } catch (const base::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Legacy task contains cells without an unambiguous sheet");
    }
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(LegacyStudyTest, OldSchemaGetsTheLaterColumns) {
    // A study in a folder "tasks" whose legacy catalog lies in the parent.
    test::MakeDirs(dir_ / "tasks");
    // MakeStudy serves here as a plain way to run SQL and has no need of the study tables. The 0
    // of class 220 is an entry without a usable height, so that the program's own 7.5 has to step
    // in.
    MakeStudy(dir_ / "Mesdun.db", "CREATE TABLE Class_U (U REAL, Hlimit REAL);"
                                  "INSERT INTO Class_U VALUES (110, 9.5), (220, 0);");
    // Each row below the header covers one source of the minimum height: Tag 2 has 0 and class
    // 110, Tag 3 NULL and class 220, Tag 4 its own 8, and Tag 5 a height kept in a reactance.
    // Circuits 10 to 14 belong to them in that order, 13 and 14 both to Tag 5.
    const std::string rows = R"SQL(
INSERT INTO Line_Sheet (Tag, Caption, CAPE) VALUES (1, 'S', 0);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col) VALUES (1, 1, 0, 1, 2);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Tower_U, HLimit) VALUES
  (2, 1, 0, 2, 2, 110, 0), (3, 1, 0, 3, 2, 220, NULL), (4, 1, 0, 4, 2, 110, 8), (5, 1, 0, 5, 2, 110, NULL);
INSERT INTO Line_ListConductor (Tag, Tag_Task, Cond_Tip, Cond_XT1_50, Cond_XT1_60) VALUES
  (10, 2, 0, 0.4, 0.45), (11, 3, 0, 0.4, 0), (12, 4, 0, 0.4, 0.45), (13, 5, 0, 0, 7), (14, 5, 0, 3.5, 7.5);
INSERT INTO Line_ListNeut (Tag, Tag_Task, Cond_Tip) VALUES (20, 3, 2);
)SQL";
    const std::string path = dir_ / "tasks/old.pd";
    // No user_version is set, so it stays at SQLite's default of 0. The rows must not name any
    // column that this schema leaves out.
    MakeStudy(path, StudySchemaSQL({.cond_hmin = false, .cond_lprovesa = false, .cable_group = false}) + rows);
    // Row 5: its first circuit's 60 Hz reactance 7 was its minimum height;
    // circuits so marked lose both reactances. Classes: 110 from the legacy
    // catalog (9.5), 220 from the program (7.5).
    EXPECT_EQ(Prepared(path, "SELECT Tag, HLimit FROM Line_Task WHERE Row > 1 ORDER BY Tag"),
              "2|0.0\n3|NULL\n4|8.0\n5|7.0\n");
    // Circuit 13 has 0 at 50 Hz and 7 at 60 Hz, the mark of a stored height, and so loses both.
    // Circuit 14 has 3.5 and 7.5, which are real reactances and stay, yet it takes the 7 of its
    // row. Cond_LProvesa is added as 0.
    EXPECT_EQ(Prepared(path, "SELECT Tag, Cond_XT1_50, Cond_XT1_60, Cond_Hmin, Cond_LProvesa FROM Line_ListConductor "
                             "ORDER BY Tag"),
              "10|0.4|0.45|9.5|0.0\n11|0.4|0.0|7.5|0.0\n12|0.4|0.45|8.0|0.0\n13|0.0|0.0|7.0|0.0\n"
              "14|3.5|7.5|7.0|0.0\n");
    // Shield wire 20 hangs on row 3 and takes the height of class 220, as circuit 11 does.
    EXPECT_EQ(Prepared(path, "SELECT Cond_Hmin FROM Line_ListNeut"), "7.5\n");
    // A count of 1 means that the column was added to the prepared copy, since the study was
    // created without it.
    EXPECT_EQ(Prepared(path, "SELECT count(*) FROM pragma_table_info('Cable_Task') WHERE name = 'Group'"), "1\n");

    struct_Task task;
    ImportLegacyTaskFile(path, task);
    // The first circuit is the one with Tag 10, so the 9.5 from the catalog reaches the task as
    // well as the prepared copy.
    EXPECT_EQ(task.Line_Models.at(0).Segments.at(0).Lines.at(0).Line.Circuits.at(0).Hmin, 9.5);
}

// A study without any result columns is read with empty results. One column of a group without the
// other seven is treated as a damaged format, since filling the gaps with zeros would hide the
// loss.
TEST_F(LegacyStudyTest, ResultColumnsAreOptionalOnlyAsAWhole) {
    const std::string rows = R"SQL(
INSERT INTO Reac_Sheet (Tag, Caption) VALUES (1, 'R');
INSERT INTO Reac_Task (id, tag_sheet, Row) VALUES (1, 1, 2);
)SQL";
    struct_Task task;
    ImportLegacyTaskFile(Study("r1.pd", rows, {.reac_results = false}), task);
    EXPECT_EQ(task.Reac_Models.at(0).Segments.at(0).Lines.at(0).Z_NN1, struct_Z01{});

    // The ALTER stands in front of the rows but after the schema, which Study always puts first,
    // so the table already exists.
    const std::string partial = Study("r2.pd", std::string("ALTER TABLE Reac_Task ADD COLUMN c_zn1_z1_r REAL;") + rows,
                                      {.reac_results = false});
    EXPECT_THROW(ImportLegacyTaskFile(partial, task), ELegacyTaskFormat);
    EXPECT_TRUE(TempIsEmpty());
}

// The nameplate values are those of the large study above, where RPN is 0 and the limits come out
// as 92.378 and 127.622. Here RPN is 1, and without stored limits both must stay 0.
TEST_F(LegacyStudyTest, TapLimitsStoredOrFittedOnly) {
    const std::string rows = R"SQL(
INSERT INTO TAT_Sheet (Tag, Caption) VALUES (1, 'T');
INSERT INTO TAT_Task (tag, tag_sheet, Row, RPN, RPN_U, RPN_N_Minus, RPN_Step_Minus, RPN_N_Plus, RPN_Step_Plus)
  VALUES (1, 1, 2, 1, 110, 9, 1.78, 9, 1.78);
)SQL";
    struct_Task task;
    ImportLegacyTaskFile(Study("t1.pd", rows, {.tap_limits = false}), task);
    // This reference points into task, so it must not be used after the next import refills the
    // task; the checks below start from task again for that reason.
    const auto& t = task.TAT_Models.at(0).Segments.at(0).Lines.at(0);
    EXPECT_EQ(t.Urpn_min, 0);
    EXPECT_EQ(t.Urpn_max, 0);

    // Limits stored in the study are taken as they are, although RPN is still 1.
    ImportLegacyTaskFile(Study("t2.pd", std::string(rows) + "UPDATE TAT_Task SET Urpn_min = 99, Urpn_max = 121;"),
                         task);
    EXPECT_EQ(task.TAT_Models.at(0).Segments.at(0).Lines.at(0).Urpn_min, 99);
    EXPECT_EQ(task.TAT_Models.at(0).Segments.at(0).Lines.at(0).Urpn_max, 121);
}

// Both studies pass the check for the twelve tables and fail only while their rows are read. Such
// faults must still reach the caller as ELegacyTaskFormat and leave no copy behind.
TEST_F(LegacyStudyTest, ReaderFaultsBecomeLegacyFormatErrors) {
    // A value the row cannot hold and a study without a required column.
    const std::string bad_value = Study("bad.pd", std::string(kPlainOverhead) +
                                                      "UPDATE Line_ListConductor SET Cond_N = 'many' WHERE Tag = 100;");
    EXPECT_THROW(
        {
            struct_Task task;
            ImportLegacyTaskFile(bad_value, task);
        },
        ELegacyTaskFormat);
    const std::string no_column =
        Study("nocol.pd", std::string(kPlainOverhead) + "ALTER TABLE Line_Task DROP COLUMN Tower_Title;");
    EXPECT_THROW(
        {
            struct_Task task;
            ImportLegacyTaskFile(no_column, task);
        },
        ELegacyTaskFormat);
    EXPECT_TRUE(TempIsEmpty());
}

// Uses every kind of sheet, so a value that the import produces but the task file cannot write or
// read back would show up as a difference.
TEST_F(LegacyStudyTest, ImportedStudySavesAndOpensAgain) {
    const std::string path = Study("whole.pd", std::string(kPlainOverhead) + kOtherKinds);
    struct_Task task;
    ImportLegacyTaskFile(path, task);
    const std::string saved = dir_ / "whole.pdj";
    SaveTaskFile(saved, task);
    // A fresh record, so that equality can come only from what was read from the saved file.
    struct_Task loaded;
    LoadTaskFile(saved, loaded);
    EXPECT_TRUE(RecordsEqual(loaded, task));
}

TEST_F(LegacyStudyTest, ValuesTheTaskFileCannotHoldAreRefusedWithTheirPlace) {
    // Each change puts into the study one value that the task file layer
    // refuses (or cannot write); the import refuses the study instead, naming
    // the table, the row by its rowid (the Tag columns of the fixture are
    // the rowids) and the column. The limits are those of the task file:
    // subdivisions 0 to 1000, bundles 0 to 20, grid rows and columns 2 to
    // 100000 and at most 5000000 cells counting 10 heading rows and columns.
    struct Case {
        // Appended after the rows of the study, so it must end with a semicolon like them. Where a
        // whole column moves, the header 10 and its row 11 are changed together, so that they stay
        // in one segment.
        const char* change;
        std::string message;
        // Left at its default except for the tap limit case, where stored limits would be read and
        // the overflowing product never calculated.
        StudySchema schema = {};
    } cases[] = {
        {"UPDATE Line_Task SET POT_Step = 100000 WHERE Tag = 11;",
         "Line_Task rowid 11, column POT_Step: 100000 is outside 0 to 1000"},
        {"UPDATE Cable_Task SET POT_Step = -1 WHERE Tag = 31;",
         "Cable_Task rowid 31, column POT_Step: -1 is outside 0 to 1000"},
        {"UPDATE Line_ListConductor SET Cond_N = 1000 WHERE Tag = 100;",
         "Line_ListConductor rowid 100, column Cond_N: 1000 is outside 0 to 20"},
        {"UPDATE Line_ListConductor SET Cond_N = 'many' WHERE Tag = 100;",
         "Line_ListConductor rowid 100, column Cond_N: 'many' is not an integer"},
        // SQLite reads 1e999 as an infinity.
        {"UPDATE Line_Task SET Dg = 1e999 WHERE Tag = 11;", "Line_Task rowid 11, column Dg: INF is not a finite number"},
        {"UPDATE Line_ListCondPhase SET Y_Coord = -1e999 WHERE tag = 2;",
         "Line_ListCondPhase rowid 2, column Y_Coord: -INF is not a finite number"},
        {"UPDATE Reac_Task SET Xr = 1e999;", "Reac_Task rowid 1, column Xr: INF is not a finite number"},
        {"UPDATE TAT_Task SET c_zv_z0_k = 1e999 WHERE tag = 2;",
         "TAT_Task rowid 2, column c_zv_z0_k: INF is not a finite number"},
        // Finite in the study, not in the task: 1e306 m in millimetres, a
        // string of -1e308 mm lifting the phases by 9.5 times that, and tap
        // limits from 1e200 · 1e200 %.
        {"UPDATE Cable_Task SET POT_X1 = 1e306 WHERE Tag = 31;",
         "Cable_Task rowid 31, column POT_X1: 1E306 m is more than the task holds in mm"},
        {"UPDATE Line_ListConductor SET Isol_L = -1e308 WHERE Tag = 100;",
         "Line_Task rowid 11: its values give a number that is not finite"},
        {"UPDATE TAT_Task SET RPN_N_Minus = 1e200, RPN_Step_Minus = 1e200 WHERE tag = 2;",
         "TAT_Task rowid 2: its values give a number that is not finite", {.tap_limits = false}},
        // Outside the grid.
        {"UPDATE Line_Task SET Col = 200000 WHERE Tag IN (10, 11);",
         "Line_Task rowid 10, column Col: 200000 is outside 2 to 100000"},
        {"UPDATE Line_Task SET Row = 100001 WHERE Tag = 11;",
         "Line_Task rowid 11, column Row: 100001 is outside 2 to 100000"},
        // (100000 + 10) · (100 + 10) = 11001100 cells.
        {"UPDATE Line_Task SET Col = 100 WHERE Tag IN (10, 11); UPDATE Line_Task SET Row = 100000 WHERE Tag = 11;",
         "Line_Task rowid 11, column Row: rows up to 100000 in columns up to 100 are more than the grid holds"},
        {"UPDATE TAT_Task SET Row = 1 WHERE tag = 2;", "TAT_Task rowid 2, column Row: 1 is outside 2 to 100000"},
        // Two segments in one column, two rows with one number.
        {"INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Name) VALUES (12, 1, 0, 1, 2, 'Again');",
         "Line_Task rowid 12, column Col: a second segment in column 2 of sheet \"Overhead\""},
        {"INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Dg, POT_Step) VALUES (13, 1, 0, 2, 2, 100, 1);",
         "Line_Task rowid 13, column Row: a second cell in row 2 of column 2 of sheet \"Overhead\""},
        // The cable header of the mixed sheet moved onto an overhead column.
        {"UPDATE Cable_Task SET Col = 4 WHERE Tag = 40;",
         "Cable_Task rowid 40, column Col: a second segment in column 4 of sheet \"Mixed\""},
    };
    // Gives every case a file of its own, bad1.pd, bad2.pd and so on, as the tables are created
    // anew each time.
    int n = 0;
    // The overflow cases go past the largest double, about 1.8e308: 1e306 · 1000 is 1e309, 9.5 ·
    // 1e308 is 9.5e308, and 1e200 · 1e200 is 1e400. For the grid, 100 columns leave room for 45444
    // rows, since 45454 · 110 = 4999940 is still within 5000000 and one row more is not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const std::string path =
            Study("bad" + std::to_string(++n) + ".pd", std::string(kPlainOverhead) + kOtherKinds + c.change, c.schema);
        struct_Task task;
        task.General.Task_Name = "untouched";
        // Compares the full text, so a refusal for some other reason, or one that names the wrong
        // row or column, fails the case.
        EXPECT_EQ(test::ErrorOf<ELegacyTaskFormat>([&] { ImportLegacyTaskFile(path, task); }),
                  "Invalid legacy study: " + c.message);
        // The refusal must come before anything is written to the caller's task, even though some
        // of these faults are found only late in the reading.
        EXPECT_EQ(task.General.Task_Name, "untouched");
        EXPECT_TRUE(TempIsEmpty());
    }
}

}  // namespace
}  // namespace korv::project
