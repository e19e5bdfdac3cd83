// Transformer and reactor rows whose branches were never calculated: the
// test that tells them, their calculation before the sheet calculation, and
// the refusal by name of a row that cannot be calculated.
//
// Reference values, worked out by hand from the nameplates:
// - 115/11 kV, 40 MVA, uk 10.5 %, Pk 170 kW, referred to HV:
//   R = 115² · 170 / (1000 · 40²) = 1.40515625 Ω,
//   |Z| = 115² · 10.5 / (100 · 40) = 34.715625 Ω,
//   X = √(|Z|² − R²) = 34.687175657 Ω (Yg/D, Z0 = Z1).
// - single reactor Xr 0.35 Ω, 10 kW of one winding at 1000 A:
//   R = 1000 · 10 / 1000² = 0.01 Ω.
// - duplex reactor X 10 Ω, k 0.5: common leg −k·X = −5 Ω, legs
//   (1 + k)·X = 15 Ω.
#include "calc/equipment_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "calc/equipment_results.h"
#include "calc/task_calc.h"
#include "model/equipment_test_util.h"
#include "model/reactor_model.h"
#include "model/result_records.h"
#include "model/tat_model.h"
#include "model/tat_scheme.h"

namespace korv::calc {
namespace {

using namespace korv::model;
using test::EquipmentTest;

// Adds nothing to EquipmentTest; it gives these tests a suite name of their own on the shared
// fixture.
class EquipmentRowsTest : public EquipmentTest {};

// Wraps transformer rows in a task with one model and one segment. TaskSaved starts true so that a
// test can see whether a calculation cleared it, and idCurrent is overwritten with the position
// from 0, whatever the caller's rows held.
struct_Task TATTaskOf(std::vector<struct_varTAT> rows) {
    struct_Task task;
    task.General.Tab_El = kTabTAT;
    task.General.TaskSaved = true;
    task.TAT_Models.resize(1);
    task.TAT_Models[0].title = "Substation";
    struct_varSegment_TAT seg;
    seg.General.Col = 2;
    // Must run before the move below, which leaves rows without its contents.
    for (std::size_t k = 0; k < rows.size(); ++k) rows[k].idCurrent = static_cast<std::int32_t>(k);
    seg.Lines = std::move(rows);
    task.TAT_Models[0].Segments = {seg};
    return task;
}

// The reactor twin of TATTaskOf: the same layout and numbering, with the title that the refusal
// test expects to read back.
struct_Task ReacTaskOf(std::vector<struct_varReac> rows) {
    struct_Task task;
    task.General.Tab_El = kTabReac;
    task.General.TaskSaved = true;
    task.Reac_Models.resize(1);
    task.Reac_Models[0].title = "Reactors";
    struct_varSegment_Reac seg;
    seg.General.Col = 2;
    for (std::size_t k = 0; k < rows.size(); ++k) rows[k].idCurrent = static_cast<std::int32_t>(k);
    seg.Lines = std::move(rows);
    task.Reac_Models[0].Segments = {seg};
    return task;
}

// A two-winding row with a chosen short-circuit voltage (%) and loss (kW) on top of the shared
// nameplate. Its impedances are not set here, so it counts as never calculated until CalcTATModel
// or CalcUncalculatedEquipmentRows has run on it.
struct_varTAT Transformer(int row, const std::string& name, double uk, double pk) {
    struct_varTAT t = test::TwoWindingRow();
    t.Row = row;
    t.Name = name;
    t.TAT.uk_vn = uk;
    t.TAT.pk_vn = pk;
    t.Bus_VN = "1";
    t.Bus_NN = "2";
    return t;
}

TEST_F(EquipmentRowsTest, WhichRowsCountAsNotCalculated) {
    struct_varTAT calculated = test::TwoWindingRow();
    struct_TATCalcData data;
    // Works on the row in place: the same object serves below as the calculated case, and data is
    // not read.
    CalcTATModel(calculated, data, test::kAt50Hz);
    struct_varTAT z0_only = test::TwoWindingRow();
    z0_only.Z_VN.Z0.X = 30;
    struct_varTAT z0_from_ratio = z0_only;
    // The stored X of 30 Ω no longer counts once Z0 is to be derived from Z1, and Z1 is still
    // zero, so this row flips back to not calculated.
    z0_from_ratio.calc_09Z1 = true;  // Z0 := 0.9 · Z1 = 0
    struct_varTAT no_branch = test::ThreeWindingRow();
    no_branch.V_VSN = 5;  // no reference side: the sheet builds no branch
    struct TATCase {
        const char* name;
        struct_varTAT row;
        bool not_calculated;
    };
    // A row with no branch gives false although nothing is stored in it: there is nothing to
    // calculate, so it must not be reported as pending.
    for (const TATCase& c : {TATCase{"never calculated", test::TwoWindingRow(), true},
                             TATCase{"calculated", calculated, false},
                             TATCase{"a zero-sequence value stored", z0_only, false},
                             TATCase{"zero sequence from a zero Z1", z0_from_ratio, true},
                             TATCase{"no branch at all", no_branch, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RowNotCalculated(c.row, test::kAt50Hz), c.not_calculated);
    }

    struct_varReac single_stored = test::SingleReactorRow(2, "R1");
    single_stored.Z_VN.Z1.X = 0.35;  // an old file's pairs without the mark
    struct_varReac shunt_unmarked = test::ReactorOnBuses(2, "SR", 6);
    // Unlike the single reactor above, a stored X is not enough for a shunt: without
    // ModelCalculated it is still due for calculation.
    shunt_unmarked.Z_VN.Z1.X = 1400;
    struct_varReac shunt_off = test::ReactorOnBuses(2, "SR", 6);
    shunt_off.ModelCalculated = true;
    shunt_off.SwitchState = 1;  // disconnected: no branch
    struct_varReac shunt_cleared = test::ReactorOnBuses(2, "SR", 6);
    // The opposite half of the shunt rule: the mark is set but no pairs are stored, and the row is
    // again due. A connected shunt therefore needs both the mark and its values.
    shunt_cleared.ModelCalculated = true;
    shunt_cleared.NeutralMode = 1;
    struct_varReac neutral = test::ReactorOnBuses(2, "NR", 9);
    // Here a stored Z0 alone settles the matter, with neither the mark nor a Z1.
    neutral.Z_VN.Z0.X = 190;
    struct_varReac dc = test::ReactorOnBuses(2, "DC", 14);
    struct_varReac dc_done = dc;
    // For this kind the mark alone decides: no pairs are stored in either DC case.
    dc_done.ModelCalculated = true;
    struct ReacCase {
        const char* name;
        struct_varReac row;
        bool not_calculated;
    };
    for (const ReacCase& c : {ReacCase{"single, all zero", test::SingleReactorRow(2, "R1"), true},
                              ReacCase{"single with stored pairs", single_stored, false},
                              ReacCase{"duplex, all zero", test::DuplexReactorRow(2, "R2"), true},
                              ReacCase{"shunt without the mark", shunt_unmarked, true},
                              ReacCase{"shunt switched off", shunt_off, false},
                              ReacCase{"shunt marked, pairs cleared", shunt_cleared, true},
                              ReacCase{"neutral with its Z0", neutral, false},
                              ReacCase{"DC without the mark", dc, true},
                              ReacCase{"DC calculated", dc_done, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RowNotCalculated(c.row), c.not_calculated);
    }
}

TEST_F(EquipmentRowsTest, TheSheetCalculationLeavesOutARowNeverCalculated) {
    struct_varTAT calculated = Transformer(3, "T2", 10.5, 170);
    // Only T2 is calculated before the task is built; T1 goes in with its impedances still zero.
    struct_TATCalcData data;
    CalcTATModel(calculated, data, test::kAt50Hz);
    struct_Task task = TATTaskOf({Transformer(2, "T1", 10.5, 170), calculated});
    CurrentTATSegmentCalc(task, test::kAt50Hz);
    ASSERT_EQ(task.varResults.Results.size(), 1u) << "no 0 Ω transformer";
    EXPECT_EQ(task.varResults.Results[0].name, "T2");
    // The lone result is expected in column 4, so its number is not simply its place in Results.
    EXPECT_EQ(task.varResults.Results[0].Calc_Col, 4);

    struct_Task reactors = ReacTaskOf({test::SingleReactorRow(2, "R1")});
    CurrentReacSegmentCalc(reactors);
    EXPECT_TRUE(reactors.varResults.Results.empty());
}

TEST_F(EquipmentRowsTest, RowsNeverCalculatedAreCalculatedFromTheirNameplate) {
    // T2 was calculated before with other values: it is used as stored.
    struct_varTAT stored = Transformer(3, "T2", 17.5, 0);
    // The nameplate would give |Z| = 115² · 17.5 / (100 · 40) = 57.86 Ω with R = 0, so finding 2 +
    // j50 Ω afterwards proves that the row was not recalculated.
    stored.Z_VN.Z1.R = 2;
    stored.Z_VN.Z1.X = 50;
    stored.Z_VN.Z0 = stored.Z_VN.Z1;
    struct_Task task = TATTaskOf({Transformer(2, "T1", 10.5, 170), stored});
    // True means at least one row was filled in; the task then differs from its saved state, hence
    // the cleared TaskSaved.
    EXPECT_TRUE(CalcUncalculatedEquipmentRows(task, test::kAt50Hz));
    EXPECT_FALSE(task.General.TaskSaved);
    const struct_varTAT& t1 = task.TAT_Models[0].Segments[0].Lines[0];
    EXPECT_NEAR(t1.Z_VN.Z1.R, 1.40515625, 1e-9);
    EXPECT_NEAR(t1.Z_VN.Z1.X, 34.687175657, 1e-8);
    struct_varTAT stored_at_1 = stored;
    // TATTaskOf renumbered the row on its way in. The local copy needs the same idCurrent, or the
    // comparison of whole rows would fail on that field alone.
    stored_at_1.idCurrent = 1;
    EXPECT_EQ(task.TAT_Models[0].Segments[0].Lines[1], stored_at_1);

    CurrentTATSegmentCalc(task, test::kAt50Hz);
    ASSERT_EQ(task.varResults.Results.size(), 2u);
    const struct_CircuitResult& c1 = task.varResults.Results[0].circuits.at(0);
    EXPECT_EQ(c1.Bus1, "1");
    EXPECT_EQ(c1.Bus2, "2");
    for (const struct_Z* z : {&c1.Z.Z1, &c1.Z.Z0}) {
        EXPECT_NEAR(z->R, 1.40515625, 1e-9);
        EXPECT_NEAR(z->X, 34.687175657, 1e-8);
    }
    EXPECT_EQ(task.varResults.Results[1].circuits.at(0).Z.Z1.X, 50);

    // The same rows as the form stores them (calculation voltages filled
    // from the nameplate, then the scheme calculation) give the same results.
    struct_varTAT form_row = Transformer(2, "T1", 10.5, 170);
    form_row.U_V_R = 115;
    form_row.U_N_R = 11;
    struct_TATCalcData data;
    CalcTATModel(form_row, data, test::kAt50Hz);
    struct_Task by_form = TATTaskOf({form_row, stored});
    // Both rows hold values now, so the call reports no work and must leave TaskSaved alone.
    EXPECT_FALSE(CalcUncalculatedEquipmentRows(by_form, test::kAt50Hz)) << "nothing left to calculate";
    EXPECT_TRUE(by_form.General.TaskSaved);
    CurrentTATSegmentCalc(by_form, test::kAt50Hz);
    // Compared with ==, without a tolerance: the automatic path has to reach exactly the numbers
    // of the form's path.
    EXPECT_EQ(task.varResults, by_form.varResults);
}

TEST_F(EquipmentRowsTest, ReactorsNeverCalculatedAreCalculatedFromTheirNameplate) {
    struct_Task task = ReacTaskOf({test::SingleReactorRow(2, "R1"), test::DuplexReactorRow(3, "R2")});
    EXPECT_TRUE(CalcUncalculatedEquipmentRows(task));
    EXPECT_FALSE(task.General.TaskSaved);
    CurrentReacSegmentCalc(task);
    ASSERT_EQ(task.varResults.Results.size(), 2u);
    struct Branch {
        const char* bus1;
        const char* bus2;
        double r, x;  // Ω, both sequences (Z0 = Z1)
    };
    // The duplex reactor becomes a star around bus 9. From 5 to 7 the branches add up to −5 + 15 =
    // 10 Ω, the nameplate X, and between the legs 7 and 8 to 30 Ω.
    const std::vector<std::vector<Branch>> expected = {{{"5", "6", 0.01, 0.35}},
                                                       {{"5", "9", 0, -5}, {"7", "9", 0, 15}, {"8", "9", 0, 15}}};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        const auto& circuits = task.varResults.Results[k].circuits;
        ASSERT_EQ(circuits.size(), expected[k].size());
        for (std::size_t b = 0; b < circuits.size(); ++b) {
            EXPECT_EQ(circuits[b].Bus1, expected[k][b].bus1);
            EXPECT_EQ(circuits[b].Bus2, expected[k][b].bus2);
            for (const struct_Z* z : {&circuits[b].Z.Z1, &circuits[b].Z.Z0}) {
                EXPECT_NEAR(z->R, expected[k][b].r, 1e-12);
                EXPECT_NEAR(z->X, expected[k][b].x, 1e-12);
            }
        }
    }
}

TEST_F(EquipmentRowsTest, ARowThatCannotBeCalculatedIsRefusedByName) {
    struct Case {
        const char* name;
        struct_Task task;
        std::string heading;
    };
    // Second in the list but row 4 on the sheet: the refusal must quote Row, not the position, and
    // must drop the quoted name when it is empty.
    struct_varReac nameless = test::ReactorOnBuses(4, "", 1);
    const Case cases[] = {
        {"transformer without its short-circuit voltage",
         TATTaskOf({Transformer(2, "T1", 10.5, 170), Transformer(3, "T2", 0, 170)}),
         "Sheet “Substation”, row 3 “T2”.\n"},
        {"reactor without a nameplate", ReacTaskOf({test::SingleReactorRow(2, "R1"), nameless}),
         "Sheet “Reactors”, row 4.\nSelect a reactor nameplate."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy so that c.task stays as the untouched reference for the comparison after
        // the exception.
        struct_Task task = c.task;
        try {
            CalcUncalculatedEquipmentRows(task, test::kAt50Hz);
            ADD_FAILURE() << "no error";
        } catch (const base::EInvalidOp& e) {
            // rfind with position 0 matches at the very start or not at all, so this tests a
            // prefix.
            EXPECT_EQ(std::string(e.what()).rfind(c.heading, 0), 0u) << e.what();
            // The transformer case lists just the heading; the greater length makes sure that a
            // reason follows it.
            EXPECT_GT(std::string(e.what()).size(), std::string("Sheet “Substation”, row 3 “T2”.\n").size());
        }
        // The first row could be calculated on its own, yet it must stay unfilled when a later one
        // fails: the change applies to the whole task or to nothing.
        EXPECT_EQ(task, c.task) << "the task is left as it was, the first row too";
    }
    // A line sheet has no such rows.
    struct_Task line;
    line.General.Tab_El = kTabOverhead;
    EXPECT_FALSE(CalcUncalculatedEquipmentRows(line, test::kAt50Hz));
}

}  // namespace
}  // namespace korv::calc
