/*
 * Turns one reactor row into sequence impedances and then into a list of branches between buses.
 * CalcReactorTask runs CalcReactorRow on a copy, which checks the data, derives a loss resistance
 * and a reactance, and places them in the row's Z_ fields according to the reactor kind. A failed
 * check travels as a ReactorFault and becomes the message. BuildReactorBranches calculates
 * nothing: it reads the stored fields, so for most kinds it returns an empty list until a
 * calculation has succeeded.
 */
#include "model/reactor_model.h"

#include <cmath>
#include <numbers>

#include "settings/settings.h"
#include "model/complex_math.h"
#include "settings/languages.h"
#include "model/tat_records.h"

namespace korv::model {

namespace {

// A failed check: the message of its key.
using app::LangFormat;
using app::LangText;

// Thrown in CalcReactorRow and caught in CalcReactorTask. It does not derive from std::exception,
// so a handler for that type would miss it.
struct ReactorFault {
    std::string message;
};

// Kinds that become one branch from Bus_VN to Bus_NN. Kind 2 needs three branches and is handled
// apart.
bool IsSeriesKind(int kind) {
    return kind == 1 || kind == 3 || kind == 4 || kind == 5 || kind == 11 || kind == 12 ||
           kind == 13;
}

// Mode 1 leaves Z0 as it was, so the caller must have cleared the pair first. The r0w and x0w
// arguments matter in mode 3 alone.
void SetReactorBranchZ(struct_Z01& pair, int zero_mode, double r, double x, double r0w,
                       double x0w) {
    pair.Z1 = MakeReactorZ(r, x);
    if (zero_mode == 0 || zero_mode == 2)
        pair.Z0 = pair.Z1;
    else if (zero_mode == 3)
        pair.Z0 = MakeReactorZ(r0w, x0w);
}

// A difference of two nearly equal reactances rarely gives an exact zero, so a residue such as
// 1e-12 also counts as zero.
bool NearZeroSingle(double x) { return std::fabs(static_cast<float>(x)) <= 1e-9; }

void AddReactorBranch(TReactorTaskBranches& branches, const char* caption, const char* key,
                      const std::string& bus1, const std::string& bus2, const struct_Z01& pair,
                      bool has_z1, bool has_z0) {
    TReactorTaskBranch b;
    b.Caption = caption;
    b.CaptionKey = key;
    b.Bus1 = bus1;
    b.Bus2 = bus2;
    b.Z = pair;
    b.HasZ1 = has_z1;
    b.HasZ0 = has_z0;
    // The pair is copied whole, so a sequence the branch does not have is blanked here and cannot
    // reach a reader of the list.
    if (!has_z1) b.Z.Z1 = struct_Z{};
    if (!has_z0) b.Z.Z0 = struct_Z{};
    branches.push_back(std::move(b));
}

// The calculation proper; returns the success message of r.
std::string CalcReactorRow(struct_varReac& r, const app::struct_varConfig& settings) {
    const struct_Reac& cat = r.Reac;
    const int kind = GetReactorKind(cat);
    if (cat.Title.empty() || !IsValidReactorKind(kind)) throw ReactorFault{LangText("reactor.calc.select")};
    // The paths below fill just the fields their kind needs. Without this reset, a row whose kind
    // or mode changed would keep impedances of its previous calculation.
    r.Z_VN = r.Z_NN1 = r.Z_NN2 = r.Z_NN = r.Z_Center = struct_Z01{};
    // Reactances from inductances and capacitances at the network frequency.
    const double omega = 2 * std::numbers::pi * settings.F;
    const bool shunt = IsShuntReactorKind(kind);
    const bool neutral = IsNeutralReactorKind(kind);

    // An out-of-service reactor is a success with zero impedances, decided before the catalog
    // checks so that missing ratings do not matter. The state number depends on the kind: 1
    // disconnects shunts and kind 13, while 2 bypasses kind 4.
    if ((shunt && r.SwitchState == 1) || (kind == 13 && r.SwitchState == 1) ||
        (kind == 4 && r.SwitchState == 2)) {
        r.ModelCalculated = true;
        return kind == 4 ? LangText("reactor.calc.bypassed") : LangText("reactor.calc.disconnected");
    }
    if (kind == 13 && r.SwitchState != 2) throw ReactorFault{LangText("reactor.calc.discharge_contact")};
    if (shunt && (r.NeutralMode < 1 || r.NeutralMode > 3))
        throw ReactorFault{LangText("reactor.calc.shunt_neutral")};
    // isfinite is needed besides the comparison, because NaN <= 0 is false and would pass.
    if (!std::isfinite(cat.Un) || cat.Un <= 0) throw ReactorFault{LangText("reactor.calc.voltage")};
    if (!std::isfinite(cat.dp) || cat.dp < 0) throw ReactorFault{LangText("reactor.calc.loss")};

    double r_loss = 0;
    if (cat.dp > 0) {
        // The square is tested as well: a tiny positive current can underflow to zero when squared
        // and would then be a zero divisor.
        if (!std::isfinite(cat.I) || cat.I <= 0 || cat.I * cat.I == 0)
            throw ReactorFault{LangText("reactor.calc.loss_current")};
        double divisor = 1;
        // The divisor brings the given loss down to one winding: 2 for both legs of kind 2, 3 for
        // three phases, 6 for three phases with two legs each. Basis 0 is accepted only while the
        // catalog type is unset.
        switch (cat.LossBasis) {
            case 0:
                if (cat.ReacType != 0) throw ReactorFault{LangText("reactor.calc.loss_basis")};
                break;
            case 1: break;
            case 2:
                if (kind != 2) throw ReactorFault{LangText("reactor.calc.loss_both")};
                divisor = 2;
                break;
            case 3:
                if (kind == 2)
                    divisor = 6;
                else if (neutral || kind == 14)
                    throw ReactorFault{LangText("reactor.calc.loss_winding")};
                else
                    divisor = 3;
                break;
            default: throw ReactorFault{LangText("reactor.calc.check_loss_basis")};
        }
        // With dp = 3, I = 100 and divisor 3 this gives 3000 / 30000 = 0.1 Ω.
        r_loss = 1000 * cat.dp / (cat.I * cat.I * divisor);
        if (!std::isfinite(r_loss)) throw ReactorFault{LangText("reactor.calc.check_current_losses")};
    }

    // Kind 14 ends here with its Z_ fields still zero: the result is the message with the
    // inductance and, when losses are given, the time constant L / R. Lnom = 5 with 0.01 Ω gives
    // 0.005 / 0.01 = 0.5 s.
    if (kind == 14) {
        const double l = cat.Lnom / 1000;
        if (!std::isfinite(l) || l <= 0) throw ReactorFault{LangText("reactor.catalog.smoothing_parameters")};
        r.ModelCalculated = true;
        if (r_loss > 0) return LangFormat("reactor.calc.dc_lr", {l, r_loss, l / r_loss});
        return LangFormat("reactor.calc.dc_l", {l});
    }

    // A given Xr wins over Lnom. At 50 Hz, Lnom = 1 gives about 0.314 Ω. A NaN Xr is not replaced
    // here and fails the check on x below.
    double x = cat.Xr;
    if (x <= 0 && cat.Lnom > 0) x = omega * cat.Lnom / 1000;
    if (shunt) {
        double q = cat.Qnom;
        // For kind 7 the selected step overrides the catalog, and StepQ wins over StepX because it
        // forces the formula below even when x is already known.
        if (kind == 7) {
            if (r.StepQ > 0) q = r.StepQ;
            if (r.StepX > 0) x = r.StepX;
        }
        // Other shunts use the rated power only when neither Xr nor Lnom gave a reactance. Un = 10
        // and q = 2 give 50 Ω.
        if (q > 0 && (x <= 0 || (kind == 7 && r.StepQ > 0))) x = cat.Un * cat.Un / q;
    }
    if (kind == 10) {
        // A step current replaces the catalog reactance, while the rated current is only a
        // fallback. UnNeutral = 6 and 100 A give 60 Ω.
        if (r.StepIcomp > 0 || (x <= 0 && cat.I > 0)) {
            if (!std::isfinite(cat.UnNeutral) || cat.UnNeutral <= 0)
                throw ReactorFault{LangText("reactor.calc.arc_voltage")};
            x = 1000 * cat.UnNeutral / (r.StepIcomp > 0 ? r.StepIcomp : cat.I);
        }
        // Comes last, so a step reactance overrides whatever the currents gave.
        if (r.StepX > 0) x = r.StepX;
    }
    if (!std::isfinite(x) || x <= 0) throw ReactorFault{LangText("reactor.calc.step_data")};

    const int zero_mode = GetReactorZeroMode(r);
    // Neutral kinds are exempt because their path ignores the mode and resets it.
    if (!neutral && zero_mode >= 4) throw ReactorFault{LangText("reactor.calc.zero_mode")};
    // With the neutral connected to earth, zero-sequence current can flow, so the row must state
    // its Z0 instead of falling back to Z1.
    if (shunt && (r.NeutralMode == 2 || r.NeutralMode == 3) && zero_mode == 0)
        throw ReactorFault{LangText("reactor.calc.shunt_z0")};
    // Zero capacitance is accepted for kind 13 and merely skips the discharge frequency.
    if (kind == 13 && (!std::isfinite(r.Capacitance) || r.Capacitance < 0))
        throw ReactorFault{LangText("reactor.calc.bank_cap")};
    // Local copies, because series resistance and capacitor reactance are added to them below. The
    // row keeps the entered values, so a repeated calculation does not add them twice.
    double r0w = r.R0, x0w = r.X0;
    if (!neutral && zero_mode == 3 &&
        (!std::isfinite(r0w) || !std::isfinite(x0w) || r0w < 0 || x0w < 0 ||
         (r0w == 0 && x0w == 0)))
        throw ReactorFault{LangText("reactor.calc.winding_rx")};

    std::string message = LangText("reactor.calc.done");
    if (IsSeriesKind(kind)) {
        if (kind == 11 || kind == 12) {
            if (!std::isfinite(r.SeriesResistance) || r.SeriesResistance < 0)
                throw ReactorFault{LangText("reactor.calc.series_r")};
            r_loss += r.SeriesResistance;
            r0w += r.SeriesResistance;
            if (r.CircuitMode == 1) {
                if (!std::isfinite(r.Capacitance) || r.Capacitance <= 0)
                    throw ReactorFault{LangText("reactor.calc.lc_cap")};
                // Capacitance is in µF: 100 µF at 50 Hz gives about 31.8 Ω, so x = 40 leaves 8.2
                // Ω. A negative remainder is allowed and means a capacitive branch.
                const double xc = 1 / (omega * r.Capacitance * 1e-6);
                x -= xc;
                x0w -= xc;
                // At resonance without resistance the branch would have zero impedance, so it is
                // refused; with some resistance it passes. Z0 needs its own test only in mode 3,
                // since otherwise it equals Z1 or is absent.
                if (!std::isfinite(x) || (r_loss == 0 && NearZeroSingle(x)) ||
                    (zero_mode == 3 && (!std::isfinite(x0w) || (r0w == 0 && NearZeroSingle(x0w)))))
                    throw ReactorFault{LangFormat("reactor.calc.lc_invalid", {settings.F})};
                message = LangFormat("reactor.calc.lc_done", {settings.F});
            }
        }
        SetReactorBranchZ(r.Z_VN, zero_mode, r_loss, x, r0w, x0w);
        if (kind == 13 && r.Capacitance > 0) {
            // x / omega recovers the inductance whether x came from Xr or Lnom. With 1 mH and 100
            // µF, f0 is about 503 Hz.
            const double f0 =
                1 / (2 * std::numbers::pi * std::sqrt((x / omega) * r.Capacitance * 1e-6));
            message = LangFormat("reactor.calc.lc_discharge", {f0});
        }
    } else if (kind == 2) {
        // One R0, X0 pair would be copied unchanged into all three branches, so this mode is
        // refused.
        if (zero_mode == 3) throw ReactorFault{LangText("reactor.calc.duplex_z0")};
        const double k = cat.ksv;
        if (!std::isfinite(k) || std::fabs(k) >= 1 || k == 0)
            throw ReactorFault{LangText("reactor.calc.duplex_k")};
        // Star equivalent of two coupled legs. With x = 0.4 and k = 0.5 the common branch gets
        // -0.2 and each leg 0.6, so the path through one leg is again 0.4 and leg to leg is 1.2.
        // The loss sits in the legs, which leaves the common branch without resistance.
        SetReactorBranchZ(r.Z_VN, zero_mode, 0, -k * x, r0w, x0w);
        SetReactorBranchZ(r.Z_NN1, zero_mode, r_loss, (1 + k) * x, r0w, x0w);
        SetReactorBranchZ(r.Z_NN2, zero_mode, r_loss, (1 + k) * x, r0w, x0w);
    } else if (shunt) {
        SetReactorBranchZ(r.Z_VN, zero_mode, r_loss, x, r0w, x0w);
        if (zero_mode == 1 || r.NeutralMode == 1) {
            // SetReactorBranchZ may have filled Z0 by mode; an unearthed neutral has no
            // zero-sequence path, so it is cleared.
            r.Z_VN.Z0 = struct_Z{};
            message = LangText("reactor.calc.zero_absent");
        } else if (r.NeutralMode == 3) {
            if (!std::isfinite(r.R_N) || !std::isfinite(r.X_N) || r.R_N < 0 || r.X_N < 0 ||
                (r.R_N == 0 && r.X_N == 0))
                throw ReactorFault{LangText("reactor.calc.neutral_z")};
            const struct_Z w = r.Z_VN.Z0;
            // The neutral carries three times the zero-sequence current, hence the factor 3. Kind
            // 8 keeps winding and neutral reactor apart so that Bus_Center stays a node between
            // them; other shunts get the sum, for example 500 + 3 * 100 = 800 Ω.
            if (kind == 8) {
                r.Z_NN1.Z0 = w;
                r.Z_NN2.Z0 = MakeReactorZ(3 * r.R_N, 3 * r.X_N);
                r.Z_VN.Z0 = struct_Z{};
                message = LangText("reactor.calc.split_z0");
            } else {
                r.Z_VN.Z0 = MakeReactorZ(w.R + 3 * r.R_N, w.X + 3 * r.X_N);
            }
        }
    } else {  // neutral kinds 9, 10: zero sequence only
        // Clearing both fields makes GetReactorZeroMode return 0 afterwards, so an old choice of
        // mode no longer counts.
        r.ZeroMode = 0;
        r.HasRX0 = false;
        r.Z_VN.Z0 = MakeReactorZ(3 * r_loss, 3 * x);
        message = LangText("reactor.calc.neutral_only");
    }
    // Tells the user that Z0 was assumed equal to Z1. Earthed shunts without a chosen mode have
    // already failed, so this reaches only the series kinds and kind 2.
    if (zero_mode == 0 && !neutral && !(shunt && r.NeutralMode == 1))
        message += " " + LangText("reactor.calc.equal_winding");
    r.ModelCalculated = true;
    return message;
}

}  // namespace

int GetReactorKind(const struct_Reac& reac) {
    // Returned without a range check; callers that need 1..14 must also ask IsValidReactorKind.
    if (reac.ReacType != 0) return reac.ReacType;
    return reac.ksv == 0 ? 1 : 2;  // a NaN coupling counts as given
}

bool IsValidReactorKind(int kind) { return kind >= 1 && kind <= 14; }
bool IsShuntReactorKind(int kind) { return kind >= 6 && kind <= 8; }
bool IsNeutralReactorKind(int kind) { return kind == 9 || kind == 10; }

int GetReactorZeroMode(const struct_varReac& row) {
    // Rows with R0, X0 data but no chosen mode act as mode 3. Code that reads ZeroMode directly
    // would miss them.
    if (row.ZeroMode == 0 && row.HasRX0) return 3;
    return row.ZeroMode;
}

// Z and L are derived from r and x here, so a changed R or X needs a new call, not an assignment
// to the field.
struct_Z MakeReactorZ(double r, double x) {
    struct_Z z;
    z.R = r;
    z.X = x;
    z.K = 1;
    z.Z = HypotZ(r, x);
    z.L = FullAngleDegMin(r, x);
    return z;
}

bool CalcReactorTask(struct_varReac& row, std::string& message) {
    return CalcReactorTask(row, message, app::Config());
}

bool CalcReactorTask(struct_varReac& row, std::string& message, const app::struct_varConfig& settings) {
    // CalcReactorRow clears impedances before its checks, so it must not work on the caller's row:
    // a failure would leave that row half reset.
    struct_varReac work = row;
    try {
        message = CalcReactorRow(work, settings);
    } catch (const ReactorFault& fault) {
        message = fault.message;
        return false;
    }
    row = std::move(work);
    return true;
}

void BuildReactorBranches(TReactorTaskBranches& branches, const struct_varReac& row) {
    branches.clear();
    const int kind = GetReactorKind(row.Reac);
    // Kinds 1, 2 and 9 are listed even before a calculation, with whatever impedances the row
    // holds.
    if (!row.ModelCalculated && kind != 1 && kind != 2 && kind != 9) return;
    const bool has_z0 = GetReactorZeroMode(row) != 1;
    if (kind == 2) {
        AddReactorBranch(branches, "Общий луч", "reactor.branch.common", row.Bus_VN,
                         row.Bus_Center, row.Z_VN, true, has_z0);
        AddReactorBranch(branches, "Луч 1", "reactor.branch.leg1", row.Bus_NN1, row.Bus_Center,
                         row.Z_NN1, true, has_z0);
        AddReactorBranch(branches, "Луч 2", "reactor.branch.leg2", row.Bus_NN2, row.Bus_Center,
                         row.Z_NN2, true, has_z0);
    } else if (IsShuntReactorKind(kind)) {
        // Such a row counts as calculated but holds zero impedances; listing it would put a
        // zero-impedance branch to earth.
        if (row.SwitchState == 1) return;
        const bool earthed = has_z0 && (row.NeutralMode == 2 || row.NeutralMode == 3);
        // Mirrors the split made by CalcReactorRow: Z1 goes straight from the bus to earth, while
        // Z0 passes through Z_NN1 to Bus_Center and on through Z_NN2.
        if (kind == 8 && earthed && row.NeutralMode == 3) {
            AddReactorBranch(branches, "Шунтирующий реактор", "reactor.branch.shunt", row.Bus_VN,
                             "0", row.Z_VN, true, false);
            AddReactorBranch(branches, "Обмотка ШР", "reactor.branch.winding", row.Bus_VN,
                             row.Bus_Center, row.Z_NN1, false, true);
            AddReactorBranch(branches, "Реактор нейтрали ОАПВ", "reactor.branch.reclosing",
                             row.Bus_Center, "0", row.Z_NN2, false, true);
        } else {
            AddReactorBranch(branches, "Шунтирующий реактор", "reactor.branch.shunt", row.Bus_VN,
                             "0", row.Z_VN, true, earthed);
        }
    } else if (IsNeutralReactorKind(kind)) {
        AddReactorBranch(branches, "Нейтраль → земля", "reactor.branch.earth", row.Bus_VN, "0",
                         row.Z_VN, false, true);
    } else if (IsSeriesKind(kind)) {
        // As with a disconnected shunt, the row may be calculated yet hold only zeros, so no
        // branch is produced.
        if (kind == 4 && row.SwitchState == 2) return;
        if (kind == 13 && row.SwitchState != 2) return;
        const bool lc = (kind == 11 || kind == 12) && row.CircuitMode == 1;
        AddReactorBranch(branches, lc ? "Ветвь LC" : "Реактор",
                         lc ? "reactor.branch.lc" : "reactor.branch.single", row.Bus_VN,
                         row.Bus_NN, row.Z_VN, true, has_z0);
    }
}

}  // namespace korv::model
