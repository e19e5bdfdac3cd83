// The task calculation driver: result rows placed by task rows, skipped
// segments, the clearing rules of the two methods, the cable pre-check and
// the details cache.

#include "calc/task_calc.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "settings/languages.h"
#include "settings/settings.h"
#include "base/errors.h"
#include "calc/calc_test_util.h"
#include "calc/line_calc.h"
#include "model/equipment_test_util.h"
#include "model/result_tables.h"
#include "model/tat_model.h"
#include "model/tat_scheme.h"
#include "support/test_support.h"

namespace korv::calc {
namespace {

using namespace korv::calctest;

// Runs the line, transformer and reactor calculations on tasks built in memory and checks what
// they leave behind. The helpers below nest: a circuit goes into a row, a row into a segment,
// segments into a task. A test edits that task, calls PrepareSegmentResult alone or CalcLineTask
// for the whole path, then reads task.varResults, fCalc and the returned names of skipped
// segments. GetCurrentCalcDetails is asked last, with the same task and settings, because its
// answer depends on both still matching the calculation.
class TaskCalcTest : public ::testing::Test {
protected:
    // Several tests compare whole English messages character by character, so the interface
    // language has to be set before any of them calculates.
    void SetUp() override { app::SetInterfaceLanguage(dir_.path(), "English.ini"); }
    // GoogleTest builds a new fixture for each test, so a changed Method cannot leak into another
    // test. Inside one test it does persist from one loop pass to the next.
    app::struct_varConfig settings_ = kAt50Hz;
private:
    test::TempDir dir_;
};

struct_Wire PhaseWire() { return MakeWire(0, 17.1, 0.244, 0.81); }

// The three phases lie 4 m apart at one height, coordinates in millimetres: 15000 puts them all at
// 15 m. The buses are arguments because result entries are matched to them.
struct_CN HorizontalCircuit(double y_mm, std::string bus1, std::string bus2) {
    struct_CN c = MakeCircuit(PhaseWire(), -4000, y_mm, 0, y_mm, 4000, y_mm);
    c.Bus1 = std::move(bus1);
    c.Bus2 = std::move(bus2);
    return c;
}

// row_number is the row on the task sheet, where these tests count from 2. It is stored as given,
// so a caller can pass rows out of order or with gaps.
struct_varLC RowWith(std::int32_t row_number, std::vector<struct_CN> circuits,
                     std::vector<struct_CN> shields = {}) {
    struct_varLC row = MakeOverheadRow(100);
    row.Row = row_number;
    row.Line.Circuits = std::move(circuits);
    row.Line.Neutrales = std::move(shields);
    return row;
}

// The length is in the unit given by General.mm, not necessarily kilometres: tests set mm
// afterwards to 1 for miles or to an unknown code. The single circuit sits in row 2, so a segment
// has one result entry unless a test adds more.
struct_varSegment_LC Overhead(std::int32_t col, std::string name, double length) {
    struct_varSegment_LC seg = MakeSegment(0);
    seg.General.Col = col;
    seg.General.name = std::move(name);
    seg.General.length = length;
    seg.Lines.push_back(RowWith(2, {HorizontalCircuit(15000, "A", "B")}));
    return seg;
}

struct_Task LineTask(std::vector<struct_varSegment_LC> segments) {
    struct_Task task;
    task.General.Task_Name = "Line";
    task.General.Tab_El = kTabOverhead;
    // Without this flag CalcLineTask returns at once and leaves even old results in place, so
    // every test that expects a calculation depends on it.
    task.General.fCalc = true;
    // As the sheet store keeps them: idCurrent is the position.
    for (std::size_t k = 0; k < segments.size(); ++k)
        segments[k].idCurrent = static_cast<std::int32_t>(k);
    // There is one sheet, so index 0 is the only valid one; tests that set Tab_SheetVL to 1 rely
    // on this to point outside the list. The segments are moved in last, after the loop has
    // numbered them.
    task.Line_Models.resize(1);
    task.Line_Models[0].Segments = std::move(segments);
    return task;
}

// Collects one field of all entries into a vector, so that a single comparison covers the values,
// their order and the number of entries, and a failure prints both lists.
std::vector<std::int32_t> Field(const struct_SegmentResult& r, std::int32_t struct_CircuitResult::*f) {
    std::vector<std::int32_t> out;
    for (const auto& c : r.circuits) out.push_back(c.*f);
    return out;
}

TEST_F(TaskCalcTest, ResultRowsFollowTaskRows) {
    const struct_CN shield3 = [] {
        struct_CN s = MakeShield(MakeWire(1, 11, 1.9, 0.75), 0, 20000, 3);
        s.Bus1 = "S1";
        s.Bus2 = "S2";
        return s;
    }();
    // An earthed wire must add no entry. In the second case row 3 holds a circuit, this wire and
    // shield3, yet only two entries are expected for it, the last one marked NAL.
    const struct_CN earthed = MakeShield(MakeWire(1, 11, 1.9, 0.75), 0, 20000, 1);
    const struct_CN c = HorizontalCircuit(15000, "A", "B");
    struct Case {
        const char* name;
        std::vector<struct_varLC> rows;  // in any order: the driver sorts them
        std::vector<std::int32_t> calc_rows, task_rows, id_before;
        std::vector<std::int32_t> nal;
    };
    // Gaps between task rows survive, and extra entries push later rows down. With two circuits in
    // row 2 and one in row 4, the circuits take calculation rows 2 and 3, row 3 of the task is
    // empty, and the last circuit lands at 4 + 1 = 5. The expected idCurrent is the calculation
    // row less 2, so it shows the same gap: 0, 1, 3.
    const Case cases[] = {
        {"gap of one row", {RowWith(5, {c}), RowWith(2, {c}), RowWith(3, {c})},
         {2, 3, 5}, {2, 3, 5}, {0, 1, 3}, {0, 0, 0}},
        {"two circuits, circuit and shield wire used as phase",
         {RowWith(2, {c, c}), RowWith(3, {c}, {earthed, shield3})},
         {2, 3, 4, 5}, {2, 2, 3, 3}, {0, 1, 2, 3}, {0, 0, 0, 1}},
        {"two circuits then a gap", {RowWith(2, {c, c}), RowWith(4, {c})},
         {2, 3, 5}, {2, 2, 4}, {0, 1, 3}, {0, 0, 0}},
        {"first row not at 2", {RowWith(4, {c}), RowWith(7, {c})},
         {4, 7}, {4, 7}, {2, 5}, {0, 0}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        struct_varSegment_LC seg = MakeSegment(0);
        // A copy is needed: PrepareSegmentResult sorts the lines of the segment it receives, while
        // the case table is const.
        seg.Lines = k.rows;
        struct_SegmentResult r = PrepareSegmentResult(seg, 1);
        // Column 3 is also where CalcLineTask puts the first segment, since column 2 belongs to
        // the ALL entry.
        EXPECT_EQ(r.Calc_Col, 3);
        EXPECT_EQ(Field(r, &struct_CircuitResult::Calc_Row), k.calc_rows);
        EXPECT_EQ(Field(r, &struct_CircuitResult::Task_Row), k.task_rows);
        EXPECT_EQ(Field(r, &struct_CircuitResult::idCurrent), k.id_before);
        std::vector<std::int32_t> nal;
        for (const auto& e : r.circuits) nal.push_back(e.NAL ? 1 : 0);
        EXPECT_EQ(nal, k.nal);
        // Placeholders until the segment calculation replaces them.
        EXPECT_EQ(r.circuits[0].Z.Z1.R, 1);
        EXPECT_EQ(r.circuits[0].Z.Z0.X, 10);
        // The task's rows are left sorted and renumbered.
        for (std::size_t i = 1; i < seg.Lines.size(); ++i)
            EXPECT_LT(seg.Lines[i - 1].Row, seg.Lines[i].Row);
        // Numbering closes the gaps: 0, 1, 3 becomes 0, 1, 2, after which idCurrent can serve as
        // the position in circuits. Calc_Row is what still tells where the gap was.
        model::NumberResultCircuits(r);
        for (std::size_t i = 0; i < r.circuits.size(); ++i)
            EXPECT_EQ(r.circuits[i].idCurrent, static_cast<std::int32_t>(i));
    }
    // The shield wire's own buses reach its entry.
    struct_varSegment_LC seg = MakeSegment(0);
    seg.Lines = {RowWith(2, {c}, {shield3})};
    const auto r = PrepareSegmentResult(seg, 0);
    EXPECT_EQ(r.circuits[1].Bus1, "S1");
    EXPECT_EQ(r.circuits[1].Bus2, "S2");
}

TEST_F(TaskCalcTest, PreparedResultHoldsTheLengthInKilometres) {
    // 10 km and 10 mi (international mile, 1.609344 km); a switched-off
    // segment is never calculated, so its unit is not read.
    struct Case {
        const char* name;
        std::int32_t mm;
        bool off;
        double km;
    };
    const Case cases[] = {{"km", 0, false, 10}, {"miles", 1, false, 16.09344}, {"off, unknown unit", 9, true, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        struct_varSegment_LC seg = Overhead(2, "S", 10);
        seg.General.mm = k.mm;
        seg.General.flagPoT = k.off;
        EXPECT_DOUBLE_EQ(PrepareSegmentResult(seg, 0).len, k.km);
    }
    struct_varSegment_LC unknown = Overhead(2, "S", 10);
    unknown.General.mm = 9;
    // No calculation is involved here: preparing the result already refuses the unit, because the
    // length in kilometres is needed at that point.
    EXPECT_THROW(PrepareSegmentResult(unknown, 0), base::EArgumentException);
}

TEST_F(TaskCalcTest, CableSegmentHasOneEntryPerRow) {
    struct_varSegment_LC seg = MakeSegment(1);
    for (int row : {2, 3}) {
        struct_varLC r;
        r.Row = row;
        r.typeLC = 1;
        r.Cable.Bus1 = "K" + std::to_string(row);
        r.Cable.Bus2 = "L" + std::to_string(row);
        // Non-zero on purpose. The result entry must keep 0 in Par and Nel, and a zero here would
        // pass whether or not the values were carried over.
        r.Cable.Par = 7;
        r.Cable.Nel = 8;
        r.Line.Circuits = {HorizontalCircuit(1, "x", "y")};  // not a cable's business
        seg.Lines.push_back(r);
    }
    const auto r = PrepareSegmentResult(seg, 0);
    ASSERT_EQ(r.circuits.size(), 2u);
    EXPECT_EQ(r.circuits[1].Bus1, "K3");
    EXPECT_EQ(r.circuits[1].Bus2, "L3");
    EXPECT_EQ(r.circuits[1].Par, 0);
    EXPECT_EQ(r.circuits[1].Nel, 0);
    EXPECT_EQ(r.circuits[1].Calc_Row, 3);
}

// The result list is one longer than the segment list: the totals come first under the name ALL,
// with 10 + 20 = 30 km, and the segments follow in task order.
TEST_F(TaskCalcTest, LineOfTwoSegments) {
    struct_Task task = LineTask({Overhead(2, "S1", 10), Overhead(3, "S2", 20)});
    const auto skipped = CalcLineTask(task, settings_);
    EXPECT_TRUE(skipped.empty());
    EXPECT_TRUE(task.General.fCalc);
    const auto& res = task.varResults.Results;
    ASSERT_EQ(res.size(), 3u);
    EXPECT_EQ(res[0].name, "ALL");
    EXPECT_DOUBLE_EQ(res[0].len, 30);
    for (std::size_t k = 0; k < 3; ++k) {
        // Result columns run one ahead of task columns because ALL takes column 2: S2 is in task
        // column 3 but in result column 4.
        EXPECT_EQ(res[k].Calc_Col, static_cast<std::int32_t>(k) + 2);
        EXPECT_EQ(res[k].idCurrent, static_cast<std::int32_t>(k));
    }
    EXPECT_EQ(res[1].name, "S1");
    EXPECT_EQ(res[2].Task_Col, 3);
    EXPECT_EQ(task.varResults.Equivalent.Y0.size(), 2u);

    // Each segment holds its per-km values times its length.
    struct_varSegment_LC probe = Overhead(2, "probe", 1);
    // At a length of 1 km the probe's values are per-kilometre values. S1 and S2 have the same
    // conductors, so one probe serves for both, times 10 and times 20.
    struct_SegmentResult per_km = BlankResult(probe);
    CalcOverheadSegment(probe, per_km, nullptr, 0, settings_);
    EXPECT_NEAR(res[2].circuits[0].Z.Z1.R, per_km.circuits[0].Z.Z1.R * 20, 1e-12);
    EXPECT_NEAR(res[1].circuits[0].Z.Z0.X, per_km.circuits[0].Z.Z0.X * 10, 1e-12);

    const TCalcDetails details = GetCurrentCalcDetails(task, settings_);
    ASSERT_EQ(details.Segments.size(), 2u);
    EXPECT_EQ(details.Segments[1].Name, "S2");
    // The details follow the task, not the result list: 3 is the segment's task column and 1 its
    // idCurrent, whereas its place in Results is 2.
    EXPECT_EQ(details.Segments[1].SegmentNo, 3);
    EXPECT_EQ(details.Segments[1].SegmentId, 1);
    EXPECT_DOUBLE_EQ(details.Segments[1].LengthKm, 20);
    EXPECT_DOUBLE_EQ(details.Segments[1].Frequency, 50);
}

TEST_F(TaskCalcTest, LengthsInMilesBecomeKilometres) {
    // 10 miles = 16.09344 km (international mile): the result, the details
    // and the totals all work in km.
    struct_varSegment_LC miles = Overhead(2, "M", 10);
    miles.General.mm = 1;
    struct_Task task = LineTask({miles});
    CalcLineTask(task, settings_);
    const auto& res = task.varResults.Results;
    ASSERT_EQ(res.size(), 2u);
    EXPECT_DOUBLE_EQ(res[1].len, 16.09344);
    EXPECT_DOUBLE_EQ(res[0].len, 16.09344);
    struct_varSegment_LC probe = Overhead(2, "probe", 1);
    struct_SegmentResult per_km = BlankResult(probe);
    CalcOverheadSegment(probe, per_km, nullptr, 0, settings_);
    EXPECT_NEAR(res[1].circuits[0].Z.Z1.X, per_km.circuits[0].Z.Z1.X * 16.09344, 1e-12);
    EXPECT_DOUBLE_EQ(GetCurrentCalcDetails(task, settings_).Segments[0].LengthKm, 16.09344);

    struct_varSegment_LC unknown = Overhead(2, "U", 10);
    unknown.General.mm = 7;
    struct_Task bad = LineTask({unknown});
    // An unknown unit on an active segment is an error that leaves the driver, not a reason to
    // skip the segment and list its name.
    EXPECT_THROW(CalcLineTask(bad, settings_), base::EArgumentException);
    // A switched-off segment is skipped whatever its unit.
    unknown.General.flagPoT = true;
    struct_Task skipped = LineTask({Overhead(2, "S", 5), unknown});
    EXPECT_EQ(CalcLineTask(skipped, settings_), std::vector<std::string>{"U"});
}

// A segment is skipped for either of two reasons, no lines or flagPoT set, and both kinds are
// returned by name in task order.
TEST_F(TaskCalcTest, SkippedSegmentsAreListedAndLeaveNoGap) {
    struct_varSegment_LC empty = Overhead(3, "empty", 5);
    empty.Lines.clear();
    struct_varSegment_LC off = Overhead(4, "off", 5);
    off.General.flagPoT = true;
    off.Lines[0].Row = 9;  // still sorted and numbered, never calculated
    struct_Task task = LineTask({Overhead(2, "S1", 10), empty, off, Overhead(5, "S4", 20)});
    EXPECT_EQ(CalcLineTask(task, settings_), (std::vector<std::string>{"empty", "off"}));
    const auto& res = task.varResults.Results;
    ASSERT_EQ(res.size(), 3u);
    EXPECT_EQ(res[1].name, "S1");
    EXPECT_EQ(res[2].name, "S4");
    // S4 sits in task column 5, but the two skipped segments take no result column: ALL has 2, S1
    // has 3, S4 has 4.
    EXPECT_EQ(res[2].Calc_Col, 4);
    EXPECT_EQ(GetCurrentCalcDetails(task, settings_).Segments.size(), 2u);

    // Every segment skipped: no error, fCalc cleared.
    struct_Task none = LineTask({empty, off});
    // The names are still returned, but there is no ALL entry with zero length; the result list
    // stays empty.
    EXPECT_EQ(CalcLineTask(none, settings_).size(), 2u);
    EXPECT_FALSE(none.General.fCalc);
    EXPECT_TRUE(none.varResults.Results.empty());
}

TEST_F(TaskCalcTest, NothingToCalculate) {
    struct Case {
        const char* name;
        void (*edit)(struct_Task&);
        bool fcalc_after;
    };
    // The flag separates two situations. If the sheet exists but holds nothing to calculate, fCalc
    // is cleared; if the task does not point at a line sheet at all, only the results go. A row
    // numbered 0 does not count as a line, so that sheet is treated as empty.
    const Case cases[] = {
        {"no segments", [](struct_Task& t) { t.Line_Models[0].Segments.clear(); }, false},
        {"rows numbered 0", [](struct_Task& t) { t.Line_Models[0].Segments[0].Lines[0].Row = 0; },
         false},
        // Outside the sheet list: results cleared, fCalc left to the action.
        {"sheet index outside", [](struct_Task& t) { t.General.Tab_SheetVL = 1; }, true},
        {"transformer kind", [](struct_Task& t) { t.General.Tab_El = kTabTAT; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        struct_Task task = LineTask({Overhead(2, "S1", 10)});
        task.varResults.Results.resize(1);  // stale results of an earlier run
        c.edit(task);
        EXPECT_NO_THROW(CalcLineTask(task, settings_));
        EXPECT_EQ(task.General.fCalc, c.fcalc_after);
        EXPECT_TRUE(task.varResults.Results.empty());
    }
    // Without fCalc nothing happens at all.
    struct_Task task = LineTask({Overhead(2, "S1", 10)});
    task.General.fCalc = false;
    // The stale entry has to survive here, the opposite of the cases above: with fCalc off the
    // driver must return before it clears anything.
    task.varResults.Results.resize(1);
    CalcLineTask(task, settings_);
    EXPECT_EQ(task.varResults.Results.size(), 1u);
}

// The first segment is sound and the second fails, so the test shows what happens to work already
// finished when the driver throws.
TEST_F(TaskCalcTest, FailingSegmentClearsResultsOnlyWithPhaseMethod) {
    for (std::uint8_t method : {0, 1}) {
        SCOPED_TRACE(int(method));
        settings_.Method = method;
        // The engine refuses a segment of zero length.
        struct_Task task = LineTask({Overhead(2, "S1", 10), Overhead(3, "bad", 0)});
        EXPECT_THROW(CalcLineTask(task, settings_), base::Exception);
        // Holds for both methods: even where S1's result is kept, no details are offered for a run
        // that did not finish.
        EXPECT_TRUE(GetCurrentCalcDetails(task, settings_).Segments.empty());
        if (method == 1) {
            EXPECT_FALSE(task.General.fCalc);
            EXPECT_TRUE(task.varResults.Results.empty());
        } else {
            EXPECT_TRUE(task.General.fCalc);
            // The sequence method keeps what it had reached: S1 alone, with no ALL entry in front
            // because the totals were not formed. Code that reads Results[0] as the totals must
            // not assume that after an exception.
            ASSERT_EQ(task.varResults.Results.size(), 1u);
            EXPECT_EQ(task.varResults.Results[0].name, "S1");
        }
    }
}

TEST_F(TaskCalcTest, PositionMessagesNameTheirSegment) {
    struct Case {
        const char* name;
        void (*edit)(struct_varSegment_LC&);
        const char* message;
    };
    // In the first case the row's offset ends at −20 m, which brings a conductor at 15 m to −5 m
    // at the far end. The messages number lines and circuits from 1 and hold only the conductor
    // part; the segment line is added in the comparison below.
    const Case cases[] = {
        {"brought to the ground by the offset",
         [](struct_varSegment_LC& s) { s.Lines[0].General.PoTYend = -20; },
         "Line 1, circuit 1, phase A — allowing for the sag and the line offset, the conductor is at ground level or below."},
        {"coinciding conductors",
         [](struct_varSegment_LC& s) {
             struct_varLC second = s.Lines[0];
             second.Row = 3;
             s.Lines.push_back(second);
         },
         "Line 2, circuit 1, phase A and Line 1, circuit 1, phase A — the calculated positions coincide."},
        // A task whose wire K factor was read as 1.39e-309: positive, yet
        // the own reactance overflows; it once ended as a NaN in the
        // equivalent ("Zero ABCD.B").
        {"subnormal K factor",
         [](struct_varSegment_LC& s) { s.Lines[0].Line.Circuits[0].Wire.k = 1.39e-309; },
         "Line 1, circuit 1 — the wire radius from the diameter and the K factor is too small to calculate with."},
    };
    for (const Case& c : cases) {
        for (std::uint8_t method : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + ", method " + std::to_string(method));
            settings_.Method = method;
            // The faulty segment is second, after a sound one, so the message has to pick the
            // right name. The Cyrillic name must come through unchanged inside an English message.
            struct_varSegment_LC bad = Overhead(3, "Участок 2", 5);
            c.edit(bad);
            struct_Task task = LineTask({Overhead(2, "S1", 10), bad});
            try {
                CalcLineTask(task, settings_);
                ADD_FAILURE() << "no error";
            } catch (const base::EArgumentException& e) {
                // The segment line is the driver's addition: the engine called directly reports
                // only the conductor. The type stays EArgumentException, so adding the name must
                // not turn it into another exception.
                EXPECT_EQ(std::string(e.what()), std::string("Segment “Участок 2”.\n") + c.message);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "other error: " << e.what();
            }
        }
    }
    // A temperature that is not a number is not taken for a wire fault.
    struct_varSegment_LC warm = Overhead(2, "S1", 10);
    // NaN fails every ordered comparison, so a range check can let it through or blame another
    // value. The expected text has a colon after the segment name, not the full stop and line
    // break of the conductor messages, which tells the two refusals apart.
    warm.General.t = std::numeric_limits<double>::quiet_NaN();
    struct_Task task = LineTask({warm});
    try {
        CalcLineTask(task, settings_);
        ADD_FAILURE() << "no error";
    } catch (const base::EArgumentException& e) {
        EXPECT_EQ(std::string(e.what()), "Segment “S1”: the temperature must be a number.");
    }
}

struct_varSegment_LC CableSegment(std::int32_t col, std::string name, bool faulty) {
    struct_varSegment_LC seg = MakeSegment(1);
    seg.General.Col = col;
    seg.General.name = std::move(name);
    struct_varLC row;
    row.Row = 2;
    row.typeLC = 1;
    row.General.Rg = 100;
    row.General.PoTYbegin = row.General.PoTYend = -1200;
    auto& cab = row.Cable.Cable;
    cab.Title = "XLPE 1x1000";
    cab.U = 110;
    cab.Conductor_F = 1000;
    // The layers nest, and edits should keep it so: 18.9 + 16 = 34.9 lies inside the shield's
    // inner radius 37, and 38 − 37 gives its thickness of 1.
    cab.Conductor_Radius = 18.9;
    cab.Conductor_Rpu = 0.0176;
    cab.Insulator_Thickness = 16;
    cab.Shield_F = 95;
    cab.Shield_Rpu = 0.19;
    cab.Shield_RadiusIn = 37;
    cab.Shield_RadiusOut = 38;
    cab.Shield_Thickness = 1;
    cab.Cable_Full_Diametr = 45;
    row.Cable.General.T = 90;
    row.Cable.General.Mode = 2;
    row.Cable.General.Ax = 0;
    row.Cable.General.Bx = 200;
    // The phases stand at 0, 200 and 400. The faulty variant puts C at 200, exactly on B, and
    // changes nothing else, so a single complaint is expected.
    row.Cable.General.Cx = faulty ? 200 : 400;
    seg.Lines.push_back(row);
    return seg;
}

TEST_F(TaskCalcTest, CablePreCheck) {
    struct_Task task;
    task.General.Tab_El = kTabOverheadCable;
    task.General.fCalc = true;
    task.Line_Cable_Models.resize(1);
    task.Line_Cable_Models[0].Segments = {Overhead(2, "S1", 10), CableSegment(3, "K1", false),
                                          CableSegment(4, "K2", true)};
    try {
        CalcLineTask(task, settings_);
        ADD_FAILURE() << "no error";
    } catch (const base::EInvalidOp& e) {
        EXPECT_STREQ(e.what(), "Segment “K2”.\n• Cable line 1: phases B and C coincide.");
    }
    // Results are empty although S1 and K1 are sound and the sequence method is in use, which
    // would keep S1 if the failure came during calculation. The cables are therefore checked
    // before the first segment's result is stored.
    EXPECT_FALSE(task.General.fCalc);
    EXPECT_TRUE(task.varResults.Results.empty());

    // Switched off, the faulty cable is not checked and the rest is calculated.
    task.General.fCalc = true;
    task.Line_Cable_Models[0].Segments[2].General.flagPoT = true;
    // fCalc had to be set again above, since the failed check cleared it; otherwise the driver
    // would return without listing K2.
    EXPECT_EQ(CalcLineTask(task, settings_), (std::vector<std::string>{"K2"}));
    ASSERT_EQ(task.varResults.Results.size(), 3u);
    // Index 2 is K1: ALL and S1 come before it, and the switched-off K2 leaves no entry.
    EXPECT_EQ(task.varResults.Results[2].TypeSegment, 1);
    EXPECT_EQ(task.varResults.Results[2].circuits.size(), 1u);
}

TEST_F(TaskCalcTest, DetailsCacheGoesStale) {
    struct Case {
        const char* name;
        void (*change)(struct_Task&, app::struct_varConfig&);
    };
    // Each case changes one thing the details are matched against. The renamed task differs from
    // "Line" only in the case of a letter, so names are compared exactly.
    const Case cases[] = {
        {"results cleared", [](struct_Task& t, app::struct_varConfig&) { model::ClearResults(t.varResults); }},
        // Results read from a file are other results, even with the same values.
        {"results replaced",
         [](struct_Task& t, app::struct_varConfig&) {
             // A new object receives the values but not the mark that ties results to their
             // details. That mark is neither in Results nor in Equivalent, so copying those two
             // does not carry it over.
             model::struct_varSegmentResult read;
             read.Results = t.varResults.Results;
             read.Equivalent = t.varResults.Equivalent;
             t.varResults = read;
         }},
        {"results rebuilt",
         [](struct_Task& t, app::struct_varConfig&) {
             // The whole old struct is at hand, but only its two value fields are put back.
             // Assigning all of it would restore the tie as well, as the transformer test does on
             // purpose.
             const model::struct_varSegmentResult before = t.varResults;
             model::ClearResults(t.varResults);
             t.varResults.Results = before.Results;
             t.varResults.Equivalent = before.Equivalent;
         }},
        {"method changed", [](struct_Task&, app::struct_varConfig& s) { s.Method = 1; }},
        {"task renamed", [](struct_Task& t, app::struct_varConfig&) { t.General.Task_Name = "line"; }},
        {"other sheet", [](struct_Task& t, app::struct_varConfig&) { t.General.Tab_SheetVL = 1; }},
        {"other kind", [](struct_Task& t, app::struct_varConfig&) { t.General.Tab_El = kTabCable; }},
        {"fCalc cleared", [](struct_Task& t, app::struct_varConfig&) { t.General.fCalc = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset on every pass, because the "method changed" case leaves Method at 1 for the cases
        // after it.
        settings_.Method = 0;
        struct_Task task = LineTask({Overhead(2, "S1", 10)});
        CalcLineTask(task, settings_);
        // Details must exist before the change, or finding none afterwards would prove nothing.
        ASSERT_EQ(GetCurrentCalcDetails(task, settings_).Segments.size(), 1u);
        c.change(task, settings_);
        EXPECT_TRUE(GetCurrentCalcDetails(task, settings_).Segments.empty());
    }
    // The same line by the phase-domain method keeps details that match it.
    settings_.Method = 1;
    struct_Task task = LineTask({Overhead(2, "S1", 10)});
    CalcLineTask(task, settings_);
    ASSERT_EQ(GetCurrentCalcDetails(task, settings_).Segments.size(), 1u);
    EXPECT_EQ(GetCurrentCalcDetails(task, settings_).Segments[0].Method, 1);
}

// A result edited in place is still the calculation's result: the export
// window's branch type switch, a length written back, a copy of the task.
TEST_F(TaskCalcTest, DetailsOutliveAnEditOfTheResultsInPlace) {
    settings_.Method = 0;
    struct_Task task = LineTask({Overhead(2, "S1", 10), Overhead(3, "S2", 4)});
    CalcLineTask(task, settings_);
    ASSERT_EQ(GetCurrentCalcDetails(task, settings_).Segments.size(), 2u);
    for (model::struct_SegmentResult& r : task.varResults.Results) {
        // Column 2 is the ALL entry; only the segments' own branches are switched.
        if (r.Calc_Col == 2) continue;
        for (model::struct_CircuitResult& c : r.circuits)
            if (c.Tip == 0) c.Tip = 5;
        for (model::struct_mutual& m : r.mutuals)
            if (m.Tip == 0) m.Tip = 5;
    }
    task.varResults.Results[1].len += 1;
    EXPECT_EQ(GetCurrentCalcDetails(task, settings_).Segments.size(), 2u);
    // Copying the task copies the results whole, mark included, so the copy finds the same details
    // without being calculated.
    const struct_Task copy = task;
    EXPECT_EQ(GetCurrentCalcDetails(copy, settings_).Segments.size(), 2u);
}

TEST_F(TaskCalcTest, TransformerSheetLeavesTheCacheAlone) {
    struct_Task task = LineTask({Overhead(2, "S1", 10)});
    CalcLineTask(task, settings_);
    // Copied whole so that the tie to the cached details goes along; it is put back further down.
    const auto line_results = task.varResults;

    task.TAT_Models.resize(1);
    struct_varSegment_TAT tat;
    tat.General.Col = 2;
    struct_varTAT row = test::TwoWindingRow();
    row.Bus_VN = "1";
    row.Bus_NN = "2";
    model::struct_TATCalcData data;
    model::CalcTATModel(row, data, settings_);
    tat.Lines.push_back(row);
    task.TAT_Models[0].Segments.push_back(tat);
    task.General.Tab_El = kTabTAT;
    CurrentTATSegmentCalc(task, settings_);
    ASSERT_EQ(task.varResults.Results.size(), 1u);
    EXPECT_EQ(task.varResults.Results[0].TypeSegment, 3);
    EXPECT_EQ(task.varResults.Results[0].name, "T1");
    EXPECT_TRUE(task.varResults.Equivalent.Y0.empty());
    // The details are hidden here, not dropped: the task now shows a transformer sheet with other
    // results, and the same lookup succeeds again once both are restored.
    EXPECT_TRUE(GetCurrentCalcDetails(task, settings_).Segments.empty());

    // Back on the line sheet with its results, the old details answer again.
    task.General.Tab_El = kTabOverhead;
    // Switching the sheet back is not enough, because the results would still be the
    // transformer's. Kind and results both have to match before the details answer.
    task.varResults = line_results;
    EXPECT_EQ(GetCurrentCalcDetails(task, settings_).Segments.size(), 1u);

    // A reactor sheet without rows only clears the results.
    task.Reac_Models.resize(1);
    // The restored line results are still in the task at this point, so the empty list afterwards
    // shows that the call cleared them.
    CurrentReacSegmentCalc(task);
    EXPECT_TRUE(task.varResults.Results.empty());
}

TEST_F(TaskCalcTest, TheWindowsEntriesReadTheProgramSettings) {
    // The forms without settings take the method and the frequency of the
    // program's record, once per calculation.
    test::ScopedConfig keep;
    // 60 Hz and method 1 both differ from the fixture's settings_, so the details below can only
    // have got them from the program's record. This record is global, hence the guard object
    // declared before the change.
    app::Config() = SettingsAt(60, 1);
    struct_Task task = LineTask({Overhead(2, "S1", 10)});
    CalcLineTask(task);
    const TCalcDetails details = GetCurrentCalcDetails(task);
    ASSERT_EQ(details.Segments.size(), 1u);
    EXPECT_EQ(details.Segments[0].Method, 1);
    EXPECT_EQ(details.Segments[0].Frequency, 60);
    // Against settings with the other method the same details are stale.
    EXPECT_TRUE(GetCurrentCalcDetails(task, kAt50Hz).Segments.empty());
}

TEST_F(TaskCalcTest, CurrentLineSheetIndex) {
    struct_Task task;
    task.General.Tab_SheetVL = 4;
    task.General.Tab_SheetKL = 5;
    task.General.Tab_SheetVLKL = 6;
    // Indexed by Tab_El. The three sheet numbers differ from each other and from the kinds, so a
    // mix-up of fields would show; kinds 3 and 4 have no line sheet and give −1.
    const std::int32_t want[] = {4, 5, 6, -1, -1};
    for (std::int32_t kind = 0; kind < 5; ++kind) {
        task.General.Tab_El = kind;
        EXPECT_EQ(CurrentLineSheetIndex(task), want[kind]);
    }
}

}  // namespace
}  // namespace korv::calc
