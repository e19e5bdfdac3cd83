/*
 * Checks transformer input and turns a row into the values used for calculation, including the
 * effect of the tap position. A numeric scheme code, derived from type, phases and windings,
 * decides which windings and pairs matter. The validators collect bullet lines in a text, where
 * empty means nothing to report, while loading and tap adjustment throw base::Exception.
 * LoadTATCalcData has to run before ApplyTapPosition, which reads and overwrites the loaded
 * voltages; ValidateTATTapChanger tries both on a scratch record.
 */
#include "model/tat_model.h"

#include <cmath>

#include "base/errors.h"
#include "base/numbers.h"
#include "settings/languages.h"
#include "model/tat_records.h"

namespace korv::model {

namespace {

using app::LangFormat;
using app::LangText;

[[noreturn]] void Raise(const std::string& text) { throw base::Exception(text); }

// Zero, negative values, infinities and NaN all add a line.
void CheckTATPositive(std::string& text, const std::string& name, double value) {
    if (!std::isfinite(value) || !(value > 0))
        AppendBulletLine(text, LangFormat("tat.validation.positive", {name}));
}

// With uk_required false, a uk of zero passes as not given. A bad pk returns early, so the upper
// limit is compared only with a finite, non-negative loss, and only when uk and power are usable.
// For uk 10.5 and power 40 the limit is 10 * 10.5 * 40 = 4200.
void CheckTATPair(std::string& text, const std::string& pair, bool uk_required, double uk,
                  double pk, double power) {
    if (!std::isfinite(uk) || uk < 0 || (uk_required && uk == 0))
        AppendBulletLine(text, LangFormat("tat.validation.uk", {pair}));
    if (!std::isfinite(pk) || pk < 0) {
        AppendBulletLine(text, LangFormat("tat.validation.pk", {pair}));
        return;
    }
    if (std::isfinite(uk) && uk > 0 && std::isfinite(power) && power > 0) {
        // 10·uk·S is the short-circuit power in kW: the losses cannot exceed it.
        long double limit = 10.0L * static_cast<long double>(uk) * static_cast<long double>(power);
        // The small allowance keeps a loss that equals the limit from being reported because of
        // rounding.
        if (static_cast<long double>(pk) > limit + 1e-8L)
            AppendBulletLine(text, LangFormat("tat.validation.pk_high", {pair}));
    }
}

// Zero is accepted because LoadTATCalcData then takes the rated voltage instead.
void CheckTATWorkingVoltage(std::string& text, const std::string& name, double value) {
    if (!std::isfinite(value) || value < 0)
        AppendBulletLine(text,
                         LangFormat("tat.validation.working_u", {name}));
}

// Zero is refused here because the value enters the three-phase mean in LoadTATCalcData and would
// pull it down.
void CheckTATPhaseUk(std::string& text, const char* phase, const std::string& pair, double value) {
    if (!std::isfinite(value) || !(value > 0))
        AppendBulletLine(text, LangFormat("tat.validation.phase_uk",
                                               {pair, std::string(phase)}));
}

// Tap counts rounded to the nearest integer, halves to even; false when the
// stored reals are no usable tap range.
bool TapCounts(const struct_TAT& tat, int& n_minus, int& n_plus) {
    // Only the magnitude counts, so -9 and 9 both mean nine taps. The limit is tested before the
    // conversion, which keeps the values within int. On false the outputs are not written.
    double minus = tat.RPN_N_Minus;
    double plus = tat.RPN_N_Plus;
    if (!std::isfinite(minus) || !std::isfinite(plus) || std::fabs(minus) > 32767 ||
        std::fabs(plus) > 32767)
        return false;
    // The default rounding mode rounds halves to the even integer.
    n_minus = static_cast<int>(std::nearbyint(std::fabs(minus)));
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    n_plus = static_cast<int>(std::nearbyint(std::fabs(plus)));
    return true;
}

double Mean3(double a, double b, double c) { return (a + b + c) / 3; }

}  // namespace

// The tens digit follows the type: 1 for type 0, 3 for type 1, 2 for type 2 and 4 for type 3.
// Single-phase adds 2 to the three-phase code, except for type 1, where it adds 1. N_Windings
// matters only for type 0 and n_nn only for types 2 and 3; an unsupported combination gives -1.
int TATWindingCode(int T_Type, int N_Phase, int N_Windings, int n_nn) {
    if (N_Phase != 1 && N_Phase != 3) return -1;
    const bool single = N_Phase == 1;
    switch (T_Type) {
        case 0:
            if (N_Windings == 2) return single ? 12 : 10;
            if (N_Windings == 3) return single ? 13 : 11;
            return -1;
        case 1:
            return single ? 31 : 30;
        case 2:
            if (n_nn == 2) return single ? 22 : 20;
            if (n_nn == 3) return single ? 23 : 21;
            return -1;
        case 3:
            if (n_nn == 2) return single ? 42 : 40;
            if (n_nn == 3) return single ? 43 : 41;
            return -1;
        default:
            return -1;
    }
}

int GetTATScheme(const struct_varTAT& row) {
    return TATWindingCode(row.TAT.T_Type, row.TAT.N_Phase, row.TAT.N_Windings, row.TAT.n_nn);
}

// True for three-winding type 0 and for types 1 and 3. The codes 20 to 23 and -1 give false.
bool TATSchemeHasMV(int code) {
    return code == 11 || code == 13 || code == 30 || code == 31 || (code >= 40 && code <= 43);
}

std::string TATTypeCaption(int T_Type) {
    switch (T_Type) {
        case 0: return LangText("tat.type.0");
        case 1: return LangText("tat.type.1");
        case 2: return LangText("tat.type.2");
        case 3: return LangText("tat.type.3");
        default: return LangText("tat.type.unknown");
    }
}

std::string TATKindName(int index) {
    static const char* const kNames[] = {"Трансформатор", "Автотрансформатор",
                                         "Т с расщ. обм. НН", "АТ с расщ. обм. НН"};
    // The cast turns a negative index into a large number, so one comparison rejects both ends and
    // -1 gives an empty name.
    if (static_cast<unsigned>(index) <= 3) return kNames[index];
    return {};
}

// A rating of 6.3 gives 0.86 and 10 gives 0.9. A rating that is zero, negative or NaN also falls
// to 0.9.
double DefaultZ0Ratio(double S) { return (S > 0 && S < 10) ? 0.86 : 0.9; }

// Returns 0 for no manual ratio, which callers test for; a usable override is positive and can't
// be confused with it.
double GetTATManualZ0Ratio(const struct_varTAT& row) {
    double k = row.Kz0Override;
    return (std::isfinite(k) && k > 0) ? k : 0;
}

// With calc_09Z1 off the ratio is 1 even if an override is stored. Otherwise the override wins
// over the default, which depends on the stored rating before LoadTATCalcData triples it for
// single-phase units.
double GetTATZ0Ratio(const struct_varTAT& row) {
    if (!row.calc_09Z1) return 1;
    double manual = GetTATManualZ0Ratio(row);
    if (manual != 0) return manual;
    return DefaultZ0Ratio(row.TAT.S);
}

std::string FormatZ0Ratio(bool decimal_comma, double k) {
    if (k == 1) return "Z₁";
    return base::FormatGeneral(k, 15, decimal_comma ? ',' : '.') + "·Z₁";
}

std::string TATZ0RatioCaption(const struct_varTAT& row, bool russian) {
    std::string text = FormatZ0Ratio(russian, GetTATZ0Ratio(row));
    if (!row.calc_09Z1) return text;
    // The defaults are 0.86 and 0.9, so a bare symbol at this point comes from a manual ratio of
    // exactly 1. The factor is written out so that the note added below has a number to refer to.
    if (text == "Z₁") text = "1·Z₁";
    if (GetTATManualZ0Ratio(row) != 0)
        text += russian ? " (вручную)" : " (manual)";
    else
        text += russian ? " (по мощности)" : " (by rating)";
    return text;
}

// The newline goes before a further line and never after the last, so an untouched text stays
// empty and can be tested with empty().
void AppendBulletLine(std::string& text, const std::string& line) {
    if (!text.empty()) text += '\n';
    text += "• ";
    text += line;
}

std::string ValidateTATInput(const struct_TAT& tat) {
    std::string text;
    const int code = TATWindingCode(tat.T_Type, tat.N_Phase, tat.N_Windings, tat.n_nn);
    // The code ignores N_Windings for types 1, 2 and 3, so their winding counts are checked
    // separately.
    if (code < 0 || ((tat.T_Type == 1 || tat.T_Type == 3) && tat.N_Windings != 3) ||
        (tat.T_Type == 2 && tat.N_Windings != 2))
        AppendBulletLine(text, LangText("tat.validation.type"));
    // Taken from the type rather than the code, so the middle-voltage fields are still checked
    // when, for example, a bad phase count makes the code -1.
    const bool has_mv = tat.T_Type == 1 || tat.T_Type == 3 || (tat.T_Type == 0 && tat.N_Windings == 3);
    CheckTATPositive(text, LangText("tat.validation.power_hv"), tat.S);
    CheckTATPositive(text, LangText("tat.validation.u_hv"), tat.U_v);
    CheckTATPositive(text, LangText("tat.validation.u_lv"), tat.U_n);
    CheckTATPair(text, LangText("tat.pair.hv_lv"), true, tat.uk_vn, tat.pk_vn, tat.S);
    if (has_mv) {
        CheckTATPositive(text, LangText("tat.validation.u_mv"), tat.U_s);
        CheckTATPair(text, LangText("tat.pair.hv_mv"), true, tat.uk_vs, tat.pk_vs, tat.S);
        CheckTATPair(text, LangText("tat.pair.mv_lv"), true, tat.uk_sn, tat.pk_sn, tat.S);
    } else if (tat.T_Type == 2) {
        // For type 2 the uk_sn and pk_sn fields hold the pair between the low-voltage parts, and
        // uk may be zero.
        CheckTATPair(text, LangText("tat.pair.lv12"), false, tat.uk_sn, tat.pk_sn, tat.S);
    }
    // A zero uk_n1n2 means the pair is not given and skips the block; written this way, NaN still
    // enters and is reported. Codes 40 and 41 guarantee n_nn is 2 or 3, so the division is
    // defined: Snn 80 with two parts gives 40 for each.
    if ((code == 40 || code == 41) && !(tat.uk_n1n2 == 0)) {
        CheckTATPositive(text, LangText("tat.validation.power_lv"), tat.Snn);
        CheckTATPair(text, LangText("tat.pair.lv12"), true, tat.uk_n1n2, tat.pk_n1n2,
                     tat.Snn / static_cast<double>(tat.n_nn));
    }
    return text;
}

std::string ValidateTATTapChanger(const struct_varTAT& row) {
    std::string text;
    const int code = GetTATScheme(row);
    CheckTATWorkingVoltage(text, LangText("tat.hv"), row.U_V_R);
    CheckTATWorkingVoltage(text, LangText("tat.lv"), row.U_N_R);
    if (TATSchemeHasMV(code)) CheckTATWorkingVoltage(text, LangText("tat.mv"), row.U_S_R);
    // Phase A values live in the TAT record and are checked by ValidateTATInput, so only B and C
    // are checked here.
    if (row.TAT.N_Phase == 1) {
        CheckTATPhaseUk(text, "B", LangText("tat.pair.hv_lv"), row.Uk_vn_b);
        CheckTATPhaseUk(text, "C", LangText("tat.pair.hv_lv"), row.Uk_vn_c);
        // These are the single-phase codes with a middle winding; the others have no further pairs
        // to check.
        if (code == 13 || code == 31 || code == 42 || code == 43) {
            CheckTATPhaseUk(text, "B", LangText("tat.pair.hv_mv"), row.Uk_vs_b);
            CheckTATPhaseUk(text, "C", LangText("tat.pair.hv_mv"), row.Uk_vs_c);
            CheckTATPhaseUk(text, "B", LangText("tat.pair.mv_lv"), row.Uk_sn_b);
            CheckTATPhaseUk(text, "C", LangText("tat.pair.mv_lv"), row.Uk_sn_c);
        }
    }
    if (row.calc_N && row.RPN == 0) {
        if (static_cast<unsigned>(row.TAT.RPN_Side) > 1)
            AppendBulletLine(text, LangText("tat.validation.rpn_side"));
        int n_minus = 0, n_plus = 0;
        if (!TapCounts(row.TAT, n_minus, n_plus)) {
            AppendBulletLine(text, LangText("tat.validation.rpn_range"));
        } else if (row.RPN_i < 0 ||
                   static_cast<long long>(row.RPN_i) > static_cast<long long>(n_minus) + n_plus + 1) {
            AppendBulletLine(text, LangText("tat.validation.rpn_position"));
        }
        // The trial runs only if nothing was reported so far, so an earlier error does not show up
        // again as a voltage error. Any exception from loading or tapping becomes the one voltage
        // line.
        if (text.empty()) {
            bool bad = false;
            try {
                struct_TATCalcData scratch;
                LoadTATCalcData(row, scratch);
                ApplyTapPosition(row, scratch);
                bad = !std::isfinite(scratch.U_v) || !std::isfinite(scratch.U_s) ||
                      !std::isfinite(scratch.U_n);
            } catch (const std::exception&) {
                bad = true;
            }
            if (bad) AppendBulletLine(text, LangText("tat.validation.rpn_voltage"));
        }
    }
    return text;
}

// Clears the target first, then fills it, and checks most conditions at the end. After an
// exception the target may therefore be partly filled and should not be used.
void LoadTATCalcData(const struct_varTAT& row, struct_TATCalcData& data) {
    const struct_TAT& tat = row.TAT;
    data = struct_TATCalcData{};
    // A working voltage of zero or less means not given, and the rated one is used.
    data.U_v = row.U_V_R <= 0 ? tat.U_v : row.U_V_R;
    data.U_s = row.U_S_R <= 0 ? tat.U_s : row.U_S_R;
    data.U_n = row.U_N_R <= 0 ? tat.U_n : row.U_N_R;
    data.S = tat.S;
    data.Ssn = tat.Ssn;
    data.Snn = tat.Snn;
    data.uk_vn = tat.uk_vn;
    data.uk_vs = tat.uk_vs;
    data.uk_sn = tat.uk_sn;
    data.pk_vn = tat.pk_vn;
    data.pk_vs = tat.pk_vs;
    data.pk_sn = tat.pk_sn;
    data.pxx = tat.pxx;
    data.ixx = tat.ixx;
    // Ratings are tripled, losses summed over the phases, and uk and ixx averaged. Units of 20
    // with uk 10, 10.5 and 11 and losses 60, 62 and 61 give a rating of 60, uk 10.5 and a loss of
    // 183.
    if (tat.N_Phase == 1) {  // a group of three single-phase units
        data.S *= 3;
        data.Ssn *= 3;
        data.Snn *= 3;
        data.uk_vn = Mean3(tat.uk_vn, row.Uk_vn_b, row.Uk_vn_c);
        data.uk_vs = Mean3(tat.uk_vs, row.Uk_vs_b, row.Uk_vs_c);
        data.uk_sn = Mean3(tat.uk_sn, row.Uk_sn_b, row.Uk_sn_c);
        data.pk_vn = tat.pk_vn + row.Pk_vn_b + row.Pk_vn_c;
        data.pk_vs = tat.pk_vs + row.Pk_vs_b + row.Pk_vs_c;
        data.pk_sn = tat.pk_sn + row.Pk_sn_b + row.Pk_sn_c;
        data.pxx = tat.pxx + row.Pxx_B + row.Pxx_c;
        data.ixx = Mean3(tat.ixx, row.Ixx_B, row.Ixx_c);
    }
    // The base values are taken after the tripling, so S_base is the rating of the whole group.
    data.U_base = data.U_v;
    data.S_base = data.S;
    data.kr = tat.kr;
    if (tat.T_Type == 2 || tat.T_Type == 3) {
        data.n_nn = tat.n_nn;
        if (data.n_nn != 2 && data.n_nn != 3) Raise(LangText("tat.error.split_count"));
        // A kr that is not positive is replaced by 3.5 for two low-voltage parts and by 6 for
        // three.
        if (data.kr <= 0) data.kr = data.n_nn == 2 ? 3.5 : 6;
    }
    if (GetTATScheme(row) < 0) Raise(LangText("tat.error.type"));
    if (data.U_v <= 0 || data.U_n <= 0 || data.S_base <= 0) Raise(LangText("tat.error.data"));
    if (((tat.N_Windings == 3 && (tat.T_Type == 0 || tat.T_Type == 1)) || tat.T_Type == 3) &&
        data.U_s <= 0)
        Raise(LangText("tat.error.mv"));
}

// Does nothing unless calc_N is set and RPN is 0. The offset is checked before any field of the
// target is changed.
void ApplyTapPosition(const struct_varTAT& row, struct_TATCalcData& data) {
    if (!(row.calc_N && row.RPN == 0)) return;
    const struct_TAT& tat = row.TAT;
    int n_minus = 0, n_plus = 0;
    if (!TapCounts(tat, n_minus, n_plus)) Raise(LangText("tat.validation.rpn_range"));
    // With n_minus 9, position 10 is the nominal tap with offset 0, position 1 gives -9 and
    // position 19 with n_plus 9 gives 9. Position 0 also means offset 0.
    const long long offset = row.RPN_i == 0 ? 0 : static_cast<long long>(row.RPN_i) - n_minus - 1;
    if (offset < -n_minus || offset > n_plus) Raise(LangText("tat.validation.rpn_position"));
    const int off = static_cast<int>(offset);

    const int code = GetTATScheme(row);
    int side = 0;
    if (tat.RPN_Side == 0) {
        side = 0;
    } else if (tat.RPN_Side == 1) {
        // RPN_Side 1 means the middle winding where the scheme has one; the listed codes have
        // none, so the low-voltage winding is regulated instead.
        side = (code == 10 || code == 12 || (code >= 20 && code <= 23)) ? 2 : 1;
    } else {
        Raise(LangText("tat.validation.rpn_side"));
    }
    double nominal = tat.RPN_U;
    // Without a nominal voltage of its own, the tap changer starts from the loaded voltage of the
    // regulated winding, which may be a working voltage.
    if (nominal <= 0) nominal = WindingVoltage(data, side);
    const double u = TapVoltage(off, n_minus, n_plus, nominal, row.Urpn_min, row.Urpn_max,
                                tat.RPN_Step_Minus, tat.RPN_Step_Plus);
    if (u <= 0) Raise(LangText("tat.validation.rpn_voltage"));

    const bool single = tat.N_Phase == 1;
    // Each phase is interpolated from its own nominal and end values, and the mean is taken last.
    // It starts from the stored inputs, not from the mean already in data; for a three-phase unit
    // the B and C arguments are ignored.
    auto tapped = [&](double a, double a_first, double a_last, double b, double b_first,
                      double b_last, double c, double c_first, double c_last) {
        double ta = TapUk(off, n_minus, n_plus, a, a_first, a_last);
        if (!single) return ta;
        return Mean3(ta, TapUk(off, n_minus, n_plus, b, b_first, b_last),
                     TapUk(off, n_minus, n_plus, c, c_first, c_last));
    };
    auto tap_vn = [&] {
        return tapped(tat.uk_vn, tat.uk_vn_First, tat.uk_vn_Last, row.Uk_vn_b, row.Uk_vn_b_First,
                      row.Uk_vn_b_Last, row.Uk_vn_c, row.Uk_vn_c_First, row.Uk_vn_c_Last);
    };
    auto tap_vs = [&] {
        return tapped(tat.uk_vs, tat.uk_vs_First, tat.uk_vs_Last, row.Uk_vs_b, row.Uk_vs_b_First,
                      row.Uk_vs_b_Last, row.Uk_vs_c, row.Uk_vs_c_First, row.Uk_vs_c_Last);
    };
    auto tap_sn = [&] {
        return tapped(tat.uk_sn, tat.uk_sn_First, tat.uk_sn_Last, row.Uk_sn_b, row.Uk_sn_b_First,
                      row.Uk_sn_b_Last, row.Uk_sn_c, row.Uk_sn_c_First, row.Uk_sn_c_Last);
    };
    // Only the pairs that include the regulated winding are recalculated. Side 2 is chosen only
    // for schemes without a middle winding, so one pair is enough there.
    if (side == 0) {
        data.U_v = u;
        data.uk_vn = tap_vn();
        data.uk_vs = tap_vs();
    } else if (side == 1) {
        data.U_s = u;
        data.uk_vs = tap_vs();
        data.uk_sn = tap_sn();
    } else {
        data.U_n = u;
        data.uk_vn = tap_vn();
    }
    // LoadTATCalcData set the base from the voltage before tapping, so it has to follow a changed
    // U_v.
    data.U_base = data.U_v;
}

double WindingVoltage(const struct_TATCalcData& data, int side) {
    double u = 0;
    switch (side) {
        case 0: u = data.U_v; break;
        case 1: u = data.U_s; break;
        case 2: u = data.U_n; break;
        default: Raise(LangText("tat.error.voltage_side"));
    }
    if (u <= 0) Raise(LangText("tat.error.voltage"));
    return u;
}

// A known end voltage takes precedence and is reached linearly: nominal 115, lowest 100, nine taps
// and offset -3 give 115 + 3 * (100 - 115) / 9 = 110. Without it the percentage step is used:
// nominal 110, step 1.5 and offset -2 give 106.7. The sign of a step is ignored, and the count
// test prevents division by zero.
double TapVoltage(int offset, int n_minus, int n_plus, double nominal, double lowest,
                  double highest, double step_minus, double step_plus) {
    if (offset < 0) {
        const double steps = -static_cast<double>(offset);
        if (lowest > 0 && n_minus >= 1) return nominal + steps * (lowest - nominal) / n_minus;
        return (1 - std::fabs(step_minus) * steps / 100) * nominal;
    }
    if (offset == 0) return nominal;
    if (highest > 0 && n_plus >= 1) return nominal + offset * (highest - nominal) / n_plus;
    return (1 + std::fabs(step_plus) * offset / 100) * nominal;
}

// Interpolates towards first below the nominal tap and towards last above it. Nominal 10.5, first
// 12, six taps and offset -2 give 10.5 + 2 * 1.5 / 6 = 11. If the end value on that side is not
// positive, the nominal value is kept for all its taps.
double TapUk(int offset, int n_minus, int n_plus, double nominal, double first, double last) {
    if (offset < 0 && n_minus >= 1 && first > 0)
        return nominal + -static_cast<double>(offset) * (first - nominal) / n_minus;
    if (offset > 0 && n_plus >= 1 && last > 0) return nominal + offset * (last - nominal) / n_plus;
    return nominal;
}

}  // namespace korv::model
