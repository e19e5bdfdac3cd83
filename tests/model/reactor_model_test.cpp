// Reactor rows: kinds, the branch calculation and the branch list. Expected
// values are worked out by hand in the comments (ω = 2π·F).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "equipment_test_util.h"
#include "model/reactor_model.h"

namespace korv::model {
namespace {

using test::EquipmentTest;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Every bus has its own number, so a branch test can tell which field an end was taken from. No
// reactance is set: each test adds the quantity its kind is calculated from, and a row left like
// this is refused.
struct_varReac ReactorRow(int type) {
    struct_varReac row;
    row.Row = 2;
    row.Name = "LR1";
    row.Reac.Title = "RBA-10-1000-0.45";
    row.Reac.ReacType = static_cast<std::uint8_t>(type);
    row.Reac.Un = 10;
    row.Reac.I = 1000;
    row.Bus_VN = "101";
    row.Bus_NN = "102";
    row.Bus_NN1 = "103";
    row.Bus_NN2 = "104";
    row.Bus_Center = "100";
    row.ZeroMode = 2;  // Z0 = Z1
    return row;
}

// 500 kV, 180 Mvar shunt reactor, 600 kW for all three phases at 208 A.
struct_varReac ShuntRow(int type) {
    // Xr stays unset, so the reactance has to come from Un and Qnom. NeutralMode 2 is solid
    // grounding, which gives the winding a zero-sequence path without any neutral impedance.
    struct_varReac row = ReactorRow(type);
    row.Reac.Title = "RODC-60000/500";
    row.Reac.Un = 500;
    row.Reac.Qnom = 180;
    row.Reac.I = 208;
    row.Reac.dp = 600;
    row.Reac.LossBasis = 3;
    row.NeutralMode = 2;
    return row;
}
// X = 500²/180 Ω; Rloss = 1000·600/(208²·3) Ω.
const double kShuntX = 500.0 * 500 / 180;
// About 4.62 Ω per phase. The factor 1000 turns kilowatts into watts, and the 3 spreads the loss
// over three phases, as loss basis 3 means for this kind.
const double kShuntR = 1000.0 * 600 / (208.0 * 208 * 3);

// The stored modulus Z is checked along with R and X, so a calculation that changes one part
// without updating the modulus fails. For the duplex common leg with X = -5 the modulus is +5.
void ExpectZ(const struct_Z& z, double r, double x, double tol = 1e-9) {
    EXPECT_NEAR(z.R, r, tol);
    EXPECT_NEAR(z.X, x, tol);
    EXPECT_NEAR(z.Z, std::hypot(r, x), tol);
}

// An explicit ReacType wins; without one the kind follows from ksv, 1 for a plain reactor and 2
// once a coupling is given. NaN counts as given, so a damaged coefficient still leads to the
// duplex kind, whose calculation then refuses it. The zero-sequence mode works alike: HasRX0
// implies mode 3 unless ZeroMode is set.
TEST(ReactorKind, FromCatalog) {
    struct_Reac reac;
    EXPECT_EQ(GetReactorKind(reac), 1);
    reac.ksv = 0.3;
    EXPECT_EQ(GetReactorKind(reac), 2);
    reac.ksv = kNaN;
    EXPECT_EQ(GetReactorKind(reac), 2);
    reac.ReacType = 9;
    EXPECT_EQ(GetReactorKind(reac), 9);
    EXPECT_FALSE(IsValidReactorKind(0));
    EXPECT_FALSE(IsValidReactorKind(15));
    struct_varReac row;
    row.HasRX0 = true;
    EXPECT_EQ(GetReactorZeroMode(row), 3);
    row.ZeroMode = 1;
    EXPECT_EQ(GetReactorZeroMode(row), 1);
}

using ReactorCalc = EquipmentTest;

// The current of one leg passes the common leg and its own leg, so the two add up to the leg's
// reactance: -5 + 15 = 10 Ω, the catalog X. The negative common reactance is therefore expected
// and must not be clipped to zero.
TEST_F(ReactorCalc, DuplexLegs) {
    // ksv 0.5, X 10 Ω: common leg −k·X = −5 Ω, legs (1 + k)·X = 15 Ω.
    struct_varReac row = ReactorRow(2);
    row.Reac.Xr = 10;
    row.Reac.ksv = 0.5;
    std::string msg;
    ASSERT_TRUE(CalcReactorTask(row, msg, test::kAt50Hz)) << msg;
    EXPECT_EQ(msg, "Calculation complete.");
    EXPECT_TRUE(row.ModelCalculated);
    ExpectZ(row.Z_VN.Z1, 0, -5);
    ExpectZ(row.Z_NN1.Z1, 0, 15);
    ExpectZ(row.Z_NN2.Z0, 0, 15);
    EXPECT_EQ(row.Z_VN.Z1.K, 1);

    // Losses of both sections: 1000·30/(1000²·2) = 0.015 Ω on each leg; for the
    // whole three-phase reactor 1000·30/(1000²·6) = 0.005 Ω.
    row.Reac.dp = 30;
    row.Reac.LossBasis = 2;
    ASSERT_TRUE(CalcReactorTask(row, msg, test::kAt50Hz)) << msg;
    ExpectZ(row.Z_NN1.Z1, 0.015, 15);
    // Losses are placed on the two section legs. The common leg keeps R = 0, otherwise the path
    // through one leg would carry more resistance than the loss formula gives.
    ExpectZ(row.Z_VN.Z1, 0, -5);
    row.Reac.LossBasis = 3;
    ASSERT_TRUE(CalcReactorTask(row, msg, test::kAt50Hz)) << msg;
    ExpectZ(row.Z_NN2.Z1, 0.005, 15);

    // The star is listed as the common leg first and then both section legs. The common leg runs
    // from the supply bus 101 to the centre bus 100, and the section legs start at their own buses
    // 103 and 104.
    TReactorTaskBranches b;
    BuildReactorBranches(b, row);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].CaptionKey, "reactor.branch.common");
    // The fixture has loaded English texts, yet Caption is Russian, so it does not follow the
    // interface language.
    EXPECT_EQ(b[0].Caption, "Общий луч");
    EXPECT_EQ(b[0].Bus1, "101");
    EXPECT_EQ(b[0].Bus2, "100");
    EXPECT_EQ(b[1].Bus1, "103");
    EXPECT_EQ(b[2].Bus1, "104");
    EXPECT_TRUE(b[2].HasZ0);

    // The coupling range is open at both ends, so exactly 1 is refused. NaN is refused as well,
    // though it fails every ordinary comparison, which matters if the check is ever rewritten. In
    // the last case R0 and X0 are filled in, so the refusal comes from the mode itself and not
    // from missing values.
    struct Bad {
        double ksv;
        std::uint8_t zero_mode;
        const char* message;
    } bad[] = {
        {1.0, 2, "For a duplex reactor enter a coupling coefficient with 0 < |k| < 1."},
        {kNaN, 2, "For a duplex reactor enter a coupling coefficient with 0 < |k| < 1."},
        {0.5, 3, "Manual Z₀ entry for a duplex reactor requires the parameters of each leg."},
    };
    for (const Bad& c : bad) {
        SCOPED_TRACE(c.message);
        // A fresh row for each case, so Z_NN1 can be compared with the default value to show that
        // a refused calculation wrote nothing.
        struct_varReac r = ReactorRow(2);
        r.Reac.Xr = 10;
        r.Reac.ksv = c.ksv;
        r.ZeroMode = c.zero_mode;
        r.R0 = 1;
        r.X0 = 1;
        EXPECT_FALSE(CalcReactorTask(r, msg, test::kAt50Hz));
        EXPECT_EQ(msg, c.message);
        EXPECT_FALSE(r.ModelCalculated);  // the row stays as it was
        EXPECT_EQ(r.Z_NN1, struct_Z01{});
    }
}

// The three phase currents of the zero sequence are equal and add up in the neutral, so Zn counts
// three times: 100 Ω adds 300 Ω to Z0. Z1 stays at the winding value, as balanced currents cancel
// in the neutral.
TEST_F(ReactorCalc, ShuntThroughNeutralReactor) {
    struct_varReac row = ShuntRow(6);
    row.NeutralMode = 3;
    row.X_N = 100;  // Z0 = winding Z0 + 3·Zn
    std::string msg;
    ASSERT_TRUE(CalcReactorTask(row, msg, test::kAt50Hz)) << msg;
    EXPECT_EQ(msg, "Calculation complete.");
    ExpectZ(row.Z_VN.Z1, kShuntR, kShuntX);
    ExpectZ(row.Z_VN.Z0, kShuntR, kShuntX + 300);
    TReactorTaskBranches b;
    BuildReactorBranches(b, row);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].CaptionKey, "reactor.branch.shunt");
    // Bus "0" is the earth end of the branch.
    EXPECT_EQ(b[0].Bus2, "0");
    EXPECT_TRUE(b[0].HasZ0);
    ExpectZ(b[0].Z.Z0, kShuntR, kShuntX + 300);

    // Kind 8: the Z0 branch splits into the winding and the neutral reactor.
    row = ShuntRow(8);
    row.NeutralMode = 3;
    row.X_N = 200;
    ASSERT_TRUE(CalcReactorTask(row, msg, test::kAt50Hz)) << msg;
    EXPECT_EQ(msg, "The Z₀ branch is split into the shunt reactor winding and the neutral reactor.");
    // The zero-sequence impedance now sits in Z_NN1 and Z_NN2. The combined value is cleared,
    // since keeping it would describe the same path a second time beside its two parts.
    EXPECT_EQ(row.Z_VN.Z0, struct_Z{});
    ExpectZ(row.Z_NN1.Z0, kShuntR, kShuntX);
    ExpectZ(row.Z_NN2.Z0, 0, 600);
    // The list is rebuilt on each call: b still held one branch from the first half, and now holds
    // exactly three. The shunt branch carries Z1 alone, while the winding and the neutral reactor
    // carry Z0 in series from 101 over 100 to earth.
    BuildReactorBranches(b, row);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].CaptionKey, "reactor.branch.shunt");
    EXPECT_FALSE(b[0].HasZ0);
    EXPECT_EQ(b[0].Z.Z0, struct_Z{});
    EXPECT_EQ(b[1].CaptionKey, "reactor.branch.winding");
    EXPECT_EQ(b[1].Bus1, "101");
    EXPECT_EQ(b[1].Bus2, "100");
    EXPECT_EQ(b[1].Z.Z1, struct_Z{});
    EXPECT_EQ(b[2].CaptionKey, "reactor.branch.reclosing");
    EXPECT_EQ(b[2].Bus1, "100");
    EXPECT_EQ(b[2].Bus2, "0");
}

TEST_F(ReactorCalc, ShuntEdgeCases) {
    std::string msg;
    // Disconnected: calculated, every pair cleared, no branches.
    struct_varReac row = ShuntRow(6);
    row.SwitchState = 1;
    // An old result planted on purpose. It must be gone after the calculation, even though a
    // disconnected reactor has nothing to calculate.
    row.Z_VN.Z1.X = 5;
    ASSERT_TRUE(CalcReactorTask(row, msg, test::kAt50Hz));
    EXPECT_EQ(msg, "The reactor is disconnected. There are no short-circuit branches.");
    EXPECT_TRUE(row.ModelCalculated);
    EXPECT_EQ(row.Z_VN, struct_Z01{});
    TReactorTaskBranches b;
    BuildReactorBranches(b, row);
    EXPECT_TRUE(b.empty());

    // Solidly grounded with zero mode 0: Z0 must be chosen.
    row = ShuntRow(6);
    row.ZeroMode = 0;
    // Kept for a comparison of the whole row, since a refused calculation may not change any
    // field.
    const struct_varReac before = row;
    EXPECT_FALSE(CalcReactorTask(row, msg, test::kAt50Hz));
    EXPECT_EQ(msg, "For a grounded shunt reactor, enter winding Z₀ or explicitly set Z₀ = Z₁.");
    EXPECT_EQ(row, before);

    // Isolated with zero mode 0: Z0 cleared, no equal-winding note.
    row.NeutralMode = 1;
    // The same row with ZeroMode 0 is accepted once the neutral is isolated. The choice of Z0 is
    // demanded when the neutral offers a zero-sequence path, and is not needed without one.
    ASSERT_TRUE(CalcReactorTask(row, msg, test::kAt50Hz));
    EXPECT_EQ(msg, "The selected connection has no Z₀ branch.");
    EXPECT_EQ(row.Z_VN.Z0, struct_Z{});
    BuildReactorBranches(b, row);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_FALSE(b[0].HasZ0);

    // A negative resistance is refused even beside a valid reactance of 10 Ω, so both parts are
    // checked and not just whether the impedance is zero.
    struct Case {
        const char* name;
        std::uint8_t neutral_mode;
        double rn, xn;
        const char* message;
    } cases[] = {
        {"neutral not chosen", 0, 0, 0, "Specify how the shunt reactor neutral is connected."},
        {"neutral mode 4", 4, 0, 0, "Specify how the shunt reactor neutral is connected."},
        {"zero neutral impedance", 3, 0, 0,
         "Enter the physical neutral impedance or select solid grounding."},
        {"negative neutral resistance", 3, -1, 10,
         "Enter the physical neutral impedance or select solid grounding."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        row = ShuntRow(7);
        row.NeutralMode = c.neutral_mode;
        row.R_N = c.rn;
        row.X_N = c.xn;
        EXPECT_FALSE(CalcReactorTask(row, msg, test::kAt50Hz));
        EXPECT_EQ(msg, c.message);
    }

    // Variable shunt reactor at a step of 150 Mvar: X = 500²/150 Ω.
    row = ShuntRow(7);
    row.StepQ = 150;
    row.StepX = 999;  // overridden by the step power
    // The step power gives 500²/150 = 1666.67 Ω, against 1388.89 Ω at the rated 180 Mvar. The
    // resistance does not change with the step: it is still worked out from the rated current of
    // 208 A.
    ASSERT_TRUE(CalcReactorTask(row, msg, test::kAt50Hz)) << msg;
    ExpectZ(row.Z_VN.Z1, kShuntR, 500.0 * 500 / 150);
}

// Mode 3 and HasRX0 are set beforehand to show that the calculation resets both. A neutral reactor
// has its Z0 fixed by 3·Zn, so a manual zero-sequence entry has no meaning for it.
TEST_F(ReactorCalc, NeutralReactor) {
    // Kind 9, X 50 Ω: zero sequence only, Z0 = 3·Zn = j150 Ω.
    struct_varReac row = ReactorRow(9);
    row.Reac.Xr = 50;
    row.ZeroMode = 3;
    row.HasRX0 = true;
    std::string msg;
    ASSERT_TRUE(CalcReactorTask(row, msg, test::kAt50Hz)) << msg;
    EXPECT_EQ(msg, "Neutral branch exists in zero sequence only. Z₀ = 3Zn.");
    EXPECT_EQ(row.Z_VN.Z1, struct_Z{});
    ExpectZ(row.Z_VN.Z0, 0, 150);
    EXPECT_EQ(row.ZeroMode, 0);
    EXPECT_FALSE(row.HasRX0);
    TReactorTaskBranches b;
    BuildReactorBranches(b, row);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].CaptionKey, "reactor.branch.earth");
    EXPECT_FALSE(b[0].HasZ1);
    EXPECT_TRUE(b[0].HasZ0);

    // A single device in the neutral has one winding, so losses stated for three phases are
    // refused instead of being divided.
    row.Reac.dp = 10;
    row.Reac.LossBasis = 3;
    EXPECT_FALSE(CalcReactorTask(row, msg, test::kAt50Hz));
    EXPECT_EQ(msg, "Enter the losses of one winding.");

    // Arc-suppression reactor from its current: X = 1000·Un_neutral / I.
    row = ReactorRow(10);
    row.Reac.UnNeutral = 6.35;
    row.Reac.I = 50;
    ASSERT_TRUE(CalcReactorTask(row, msg, test::kAt50Hz)) << msg;
    ExpectZ(row.Z_VN.Z0, 0, 3 * 1000 * 6.35 / 50);
    // X is 1000·6.35/50 = 127 Ω, and three times that, 381 Ω, goes into Z0. Un is still 10 here,
    // and it is not used in place of the missing neutral voltage.
    row.Reac.UnNeutral = 0;
    EXPECT_FALSE(CalcReactorTask(row, msg, test::kAt50Hz));
    EXPECT_EQ(msg,
              "The rated neutral voltage is required for current-based arc-suppression "
              "calculations.");
}

// CircuitMode 1 puts the capacitor in series with the reactor, so the branch reactance is X - Xc.
// With C of about 159.15 µF both are 20 Ω and cancel. As there is no resistance either, the
// impedance is zero and cannot serve as a branch.
TEST_F(ReactorCalc, FilterLCBranch) {
    std::string msg;
    // X = 20 Ω, C = 10⁶/(2π·50·20) µF: resonance at 50 Hz without losses.
    struct_varReac row = ReactorRow(11);
    row.Reac.Xr = 20;
    row.CircuitMode = 1;
    row.Capacitance = 1e6 / (2 * std::numbers::pi * 50 * 20);
    EXPECT_FALSE(CalcReactorTask(row, msg, test::kAt50Hz));
    EXPECT_EQ(msg, "The LC branch has zero or invalid impedance at 50 Hz.");

    // C = 1000 µF: Xc = 1/(2π·50·1e-3) = 3.183098862 Ω; series R 0.2 Ω; zero mode 0.
    row.Capacitance = 1000;
    row.SeriesResistance = 0.2;
    // Unlike the grounded shunt reactor, this kind accepts zero mode 0: Z0 is taken equal to Z1,
    // and a sentence saying so is added to the message. The reactance comes to 20 - 3.1831 =
    // 16.8169 Ω.
    row.ZeroMode = 0;
    ASSERT_TRUE(CalcReactorTask(row, msg, test::kAt50Hz)) << msg;
    EXPECT_EQ(msg, "LC branch calculated at 50 Hz. Winding Z₀ was set equal to Z₁.");
    ExpectZ(row.Z_VN.Z1, 0.2, 20 - 3.183098861837907);
    EXPECT_EQ(row.Z_VN.Z0, row.Z_VN.Z1);
    TReactorTaskBranches b;
    BuildReactorBranches(b, row);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].CaptionKey, "reactor.branch.lc");
    EXPECT_EQ(b[0].Caption, "Ветвь LC");
    EXPECT_EQ(b[0].Bus2, "102");

    // Xc is 1/(ωC), so a zero capacitance would mean a division by zero. It has to be caught
    // before the reactance is formed.
    row.Capacitance = 0;
    EXPECT_FALSE(CalcReactorTask(row, msg, test::kAt50Hz));
    EXPECT_EQ(msg, "Enter a positive per-phase capacitance for the LC branch.");
    row.Capacitance = 1000;
    row.SeriesResistance = -1;
    EXPECT_FALSE(CalcReactorTask(row, msg, test::kAt50Hz));
    EXPECT_EQ(msg, "Series resistance must be nonnegative.");
}

// The frequency comes from the settings passed as the third argument and enters both ωL and
// 1/(ωC). The branch reactance at 60 Hz is 18.8496 - 2.6526 = 16.1970 Ω.
TEST_F(ReactorCalc, ReactancesFollowTheSettingsFrequency) {
    // At 60 Hz: L 50 mH gives ωL = 2π·60·0.05 = 18.849555922 Ω and C 1000 µF
    // gives Xc = 1/(2π·60·1e-3) = 2.652582385 Ω.
    const app::struct_varConfig at60 = test::SettingsAt(60);
    struct_varReac row = ReactorRow(11);
    row.Reac.Lnom = 50;
    row.CircuitMode = 1;
    row.Capacitance = 1000;
    std::string msg;
    ASSERT_TRUE(CalcReactorTask(row, msg, at60)) << msg;
    ExpectZ(row.Z_VN.Z1, 0, 18.849555921538759 - 2.652582384864922);
    // The messages name the frequency the branch was calculated at.
    EXPECT_EQ(msg, "LC branch calculated at 60 Hz.");
    // The inductance is cleared so that the entered Xr decides. Xr is taken as it stands and not
    // scaled with the frequency; the same capacitor has Xc = 3.1831 Ω at 50 Hz, so these values
    // cancel at 60 Hz and not at 50.
    row.Reac.Lnom = 0;
    row.Reac.Xr = 2.652582384864922;  // resonance at 60 Hz
    EXPECT_FALSE(CalcReactorTask(row, msg, at60));
    EXPECT_EQ(msg, "The LC branch has zero or invalid impedance at 60 Hz.");
    test::TempDir dir;
    // Messages are put together during the calculation, so switching the language affects the next
    // call and not the text already in msg. SetUp loads the English texts again before each test
    // of the fixture.
    app::SetInterfaceLanguage(dir.path(), "Russian.ini");
    EXPECT_FALSE(CalcReactorTask(row, msg, at60));
    EXPECT_EQ(msg, "Сопротивление ветви LC при 60 Гц равно нулю или недопустимо.");
}

// Kind 14 works on direct current: 100 mH is shown as 0.1 H, and R and L/R join the message once
// losses are given. With R = 1 Ω the time constant is 0.1/1 = 0.1 s. The calculation succeeds, but
// the branch list stays empty.
TEST_F(ReactorCalc, OtherKindsAndChecks) {
    std::string msg;
    struct_varReac row = ReactorRow(14);
    row.Reac.Lnom = 100;
    ASSERT_TRUE(CalcReactorTask(row, msg, test::kAt50Hz));
    EXPECT_EQ(msg, "DC circuit. L = 0.1 H. No AC short-circuit branches.");
    row.Reac.dp = 10;  // 1000·10/(100²·1) = 1 Ω
    row.Reac.I = 100;
    row.Reac.LossBasis = 1;
    ASSERT_TRUE(CalcReactorTask(row, msg, test::kAt50Hz));
    EXPECT_EQ(msg, "DC circuit. L = 0.1 H, R = 1 Ω, L/R = 0.1 s. No AC branches.");
    TReactorTaskBranches b;
    BuildReactorBranches(b, row);
    EXPECT_TRUE(b.empty());

    struct Case {
        const char* name;
        struct_varReac row;
        const char* message;
    };
    std::vector<Case> cases;
    row = ReactorRow(1);
    row.Reac.Title.clear();
    cases.push_back({"no nameplate", row, "Select a reactor nameplate."});
    // This row does have a title, but a kind outside the valid range is answered as if no
    // nameplate had been chosen.
    row = ReactorRow(15);
    cases.push_back({"kind 15", row, "Select a reactor nameplate."});
    row = ReactorRow(1);
    row.Reac.Un = 0;
    cases.push_back({"no voltage", row, "Enter a positive rated voltage in the catalog."});
    row = ReactorRow(1);
    row.Reac.Xr = 1;
    row.Reac.dp = 5;
    row.Reac.LossBasis = 0;  // a typed catalog record must say what dp covers
    cases.push_back({"loss basis 0", row, "Specify the loss basis in the catalog."});
    // The loss cases build on one row: Xr 1 and dp 5 stay, and each step changes the basis or the
    // current. Every push_back copies the row, so later changes do not reach the cases already
    // stored.
    row.Reac.LossBasis = 2;
    cases.push_back({"both sections", row, "The “both sections” loss basis applies to duplex reactors."});
    row.Reac.LossBasis = 4;
    cases.push_back({"loss basis 4", row, "Check the loss basis in the catalog."});
    row.Reac.LossBasis = 1;
    // The loss formula divides by I², so a zero current must be refused once losses are given. The
    // basis is back at 1, which leaves the current as the one fault.
    row.Reac.I = 0;
    cases.push_back({"no current", row, "Enter the rated current in the catalog to calculate from losses."});
    row = ReactorRow(1);
    cases.push_back({"no reactance", row,
                     "Enter a positive reactance, inductance, or the calculation data for the step."});
    row = ReactorRow(1);
    row.Reac.Xr = 1;
    row.ZeroMode = 3;
    cases.push_back({"manual Z0 without values", row,
                     "Enter nonnegative winding R₀ and X₀ with nonzero impedance."});
    row.ZeroMode = 4;
    cases.push_back({"zero mode 4", row, "Select a zero-sequence mode."});
    row = ReactorRow(13);
    row.Reac.Xr = 1;
    cases.push_back({"discharge contact", row, "Specify the discharge contact state."});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calculated on a copy, because the function writes into its argument. Comparing with the
        // stored case then shows that a refusal left every field alone.
        struct_varReac r = c.row;
        EXPECT_FALSE(CalcReactorTask(r, msg, test::kAt50Hz));
        EXPECT_EQ(msg, c.message);
        EXPECT_EQ(r, c.row);
    }

    // Motor starting reactor with the bypass closed.
    row = ReactorRow(4);
    // No reactance has been entered, and the calculation still succeeds: a closed bypass is
    // recognised before the reactance is asked for.
    row.SwitchState = 2;
    ASSERT_TRUE(CalcReactorTask(row, msg, test::kAt50Hz));
    EXPECT_EQ(msg, "The reactor is bypassed. The closed bypass is included in the network model.");
    BuildReactorBranches(b, row);
    EXPECT_TRUE(b.empty());

    // An uncalculated single reactor still lists its stored branch; a shunt one does not.
    row = ReactorRow(1);
    row.Z_VN.Z1.X = 4;
    row.ZeroMode = 1;
    // ModelCalculated is still false here. Kind 1 shows its stored Z1 all the same, and ZeroMode 1
    // means the branch has no Z0.
    BuildReactorBranches(b, row);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].CaptionKey, "reactor.branch.single");
    EXPECT_FALSE(b[0].HasZ0);
    EXPECT_EQ(b[0].Z.Z1.X, 4);
    // The list still held the single reactor's branch from the call before, so the empty result
    // also shows that old entries are dropped.
    BuildReactorBranches(b, ShuntRow(6));
    EXPECT_TRUE(b.empty());
}

}  // namespace
}  // namespace korv::model
