// Phase-geometry checks of an overhead line row and the report texts.

#include <gtest/gtest.h>

#include <cmath>

#include "settings/languages.h"
#include "calc/geometry_check.h"
#include "calc_test_util.h"
#include "support/test_support.h"

namespace korv::calctest {
namespace {

using namespace korv::calc;

// Spoils a sound row of circuits and shield wires in one place at a time and compares the
// resulting error bits and report texts. The conductor check leaves its bits in the Errorflag of
// the conductor it is given. The line check marks the conductors and gathers their bits in
// General. The report tests pass rows that were not checked beforehand, so the report functions
// have to find the errors themselves.
class GeometryCheckTest : public ::testing::Test {
protected:
    // Expected texts are in English, so the language has to be set before a report is built.
    void SetUp() override { app::SetInterfaceLanguage(dir_.path(), "English.ini"); }
    test::TempDir dir_;
};

// Phases stand 4000 apart at height 15000. A circuit spans 8000, so offsets of 0, 20000 and -20000
// leave no common point until a test makes one.
struct_CN Circuit(double x0) {
    return MakeCircuit(MakeWire(0, 17.1, 0.244, 0.81), x0, 15000, x0 + 4000, 15000, x0 + 8000, 15000);
}

TEST_F(GeometryCheckTest, ConductorBits) {
    struct Case {
        const char* name;
        void (*edit)(struct_CN&);
        std::int32_t flags;
    };
    // The height 1e-10 is not zero but lies within the tolerance of 1e-9 passed below, so it
    // counts as ground. A NaN height leaves the flags at 0, so this check alone does not report
    // it.
    const Case cases[] = {
        {"sound", [](struct_CN&) {}, 0},
        {"A on the ground", [](struct_CN& c) { c.PhaseA.y = 0; }, 0x1},
        {"B, C on the ground", [](struct_CN& c) { c.PhaseB.y = c.PhaseC.y = 1e-10; }, 0x2 | 0x4},
        {"no diameter", [](struct_CN& c) { c.Wire.d = 0; }, 0x8},
        {"A = B", [](struct_CN& c) { c.PhaseB = c.PhaseA; }, 0x10},
        {"all in one point", [](struct_CN& c) { c.PhaseB = c.PhaseC = c.PhaseA; }, 0x10 | 0x20 | 0x40},
        {"NaN sets nothing", [](struct_CN& c) { c.PhaseA.y = std::nan(""); }, 0},
        {"ground wire: only A and d",
         [](struct_CN& c) {
             // On a phase wire, B and C at (0, 0) would give 0x2 | 0x4 for the ground and 0x40 for
             // B = C. With typewire 1 those two points are ignored.
             c.Wire.typewire = 1;
             c.PhaseB = c.PhaseC = Point(0, 0);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new circuit for each case keeps edits and flags from carrying over.
        struct_CN cn = Circuit(0);
        c.edit(cn);
        CheckConductorGeometry(cn, 1e-9);
        EXPECT_EQ(cn.Errorflag, c.flags);
    }
}

TEST_F(GeometryCheckTest, CircuitsAgainstEachOther) {
    struct_varLine line;
    line.Circuits = {Circuit(0), Circuit(20000), Circuit(-20000)};
    line.Circuits[1].PhaseA = line.Circuits[0].PhaseA;  // same phase: 0x100
    line.Circuits[2].PhaseC = line.Circuits[0].PhaseB;  // different phases: 0x800
    CheckLineGeometry(line, 1e-9);
    // Both partners of a coincidence are marked. Circuit 0 shares a point with each of the others,
    // so it collects both bits, 0x900 together.
    EXPECT_EQ(line.Circuits[0].Errorflag, 0x100 | 0x800);
    EXPECT_EQ(line.Circuits[1].Errorflag, 0x100);
    EXPECT_EQ(line.Circuits[2].Errorflag, 0x800);
    EXPECT_TRUE(line.General.flag);
    EXPECT_EQ(line.General.Errorflag, 0x900);
}

TEST_F(GeometryCheckTest, LineWithoutCircuits) {
    struct_varLine line;
    line.Neutrales.push_back(MakeShield(MakeWire(1, 11, 1.9, 0.75), 0, 0, 2));
    CheckLineGeometry(line, 1e-9);
    EXPECT_TRUE(line.General.flag);
    // Shield wire bits are moved up by 16 in General, clear of the circuit bits: y = 0 gives 0x1,
    // stored as 0x10000. The other bit reports that the row has no circuits.
    EXPECT_EQ(line.General.Errorflag, (0x1 << 16) | 0x40000000);
}

TEST_F(GeometryCheckTest, ReportTexts) {
    struct_varLine line;
    line.Circuits = {Circuit(0), Circuit(20000)};
    line.Circuits[1].PhaseA = line.Circuits[0].PhaseA;
    line.Neutrales.push_back(MakeShield(MakeWire(1, 11, 1.9, 0.75), 0, 0, 2));
    EXPECT_EQ(LineGeometryReport(line, 1e-9),
              "Circuit: Errors (Coincident coordinates between circuits Phase A)\n"
              "Circuit #1: Coincident coordinates between circuits Phase A\n"
              "Circuit #2: Coincident coordinates between circuits Phase A\n"
              "Shield wire: Errors(Phase A: y = 0)\n"
              "Shield wire #1: Phase A: y = 0");

    struct_varLine sound;
    sound.Circuits = {Circuit(0)};
    EXPECT_EQ(FormatLineGeometryErrors(sound, 1e-9),
              "Circuit: No errors.\nNo errors.\nShield wire: No errors.\nNo errors.");

    struct_varLine empty;
    // An empty row has an error but no conductor to blame, so the summaries say "Errors" around an
    // empty list, which prints as "No errors."
    EXPECT_EQ(LineGeometryReport(empty, 1e-9),
              "No tower is selected or the tower has no circuits.\n"
              "Circuit: Errors (No errors.)\nNo errors.\n"
              "Shield wire: Errors(No errors.)\nNo errors.");
}

TEST_F(GeometryCheckTest, ErrorTextItems) {
    EXPECT_EQ(GeometryErrorText(0), "No errors.");
    // Several bits give several texts, joined by "; ".
    EXPECT_EQ(GeometryErrorText(0x8 | 0x20),
              "Conductor diameter is zero.; Coincident coordinates: Phase A = Phase C (x,y)");
    EXPECT_EQ(GeometryErrorText(0x800),
              "Coincident coordinates of different phases between circuits");
}

}  // namespace
}  // namespace korv::calctest
