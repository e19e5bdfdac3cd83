/*
 * Turns a transformer row's winding connections and neutral data into a branch network and solves
 * it for the impedance seen at the terminals. BuildTATZeroModel checks the data, adds branches
 * through ZeroModelBuilder and ends with ComputeZeroInputs, which calls SolveTATZeroModel once for
 * each terminal that has a winding branch. A terminal's status carries the progress: blocked at
 * first, no return once its branch exists, finite when the solver finds a voltage.
 * BuildTATZeroNetwork runs the full transformer calculation on a copy of the row, and
 * GetTATZeroInput picks one finished input out of the model.
 */
#include "model/tat_zero_sequence.h"

#include <cmath>
#include <complex>

#include "base/errors.h"
#include "settings/languages.h"
#include "model/tat_model.h"
#include "model/tat_scheme.h"

namespace korv::model {

namespace {

using Complex = std::complex<double>;

using app::LangText;

[[noreturn]] void RaiseArgument(const std::string& text) {
    throw base::EArgumentException(text);
}

// Codes 40 to 43 pass both this test and IsSplitCode.
bool IsAutoCode(int code) { return code == 30 || code == 31 || (code >= 40 && code <= 43); }
bool IsSplitCode(int code) { return (code >= 20 && code <= 23) || (code >= 40 && code <= 43); }

// Nonzero in the sense of the neutral data: a NaN counts as given.
bool NotZero(double v) { return !(v == 0); }

// Relies on the enum order: link 1 gives ordinal 8, znNeutral1, and link 4 gives 11, znNeutral4.
// Link 0 means no earthing and must be handled by the caller, because it raises here.
TTATZeroNode NeutralNodeOfLink(int link) {
    if (link < 1 || link > 4) RaiseArgument(LangText("tat.error.link"));
    return static_cast<TTATZeroNode>(7 + link);
}

// Group 2, 3, 4 of an LV section takes the earthing data of NN1, NN2, NN3.
bool LVLinkHasImpedance(const struct_varTAT& row, int link) {
    switch (link) {
        case 2: return NotZero(row.Z_reac_NN1);
        case 3: return NotZero(row.Z_reac_NN2);
        case 4: return NotZero(row.Z_reac_NN3);
        default: return false;
    }
}

// Lives for one model build. It remembers which neutrals are already earthed, so windings sharing
// a neutral node get a single earthing branch.
class ZeroModelBuilder {
public:
    ZeroModelBuilder(TTATZeroModel& model, double ratio, double u_base)
        : model_(model), ratio_(ratio), u_base_(u_base) {}

    // zw is given in ohms at u_base and u is the winding's own voltage. The port ends as blocked
    // when no current can enter it from outside, which covers a delta, an unearthed star and an
    // ordinary star with link 0.
    void AddWindingBranch(TTATZeroPort port, int connection, int link, int mode,
                          const struct_Z& zw, double zn, double u, TTATZeroNode reference,
                          bool auto_winding) {
        ZeroInput(model_, port).Status = ziBlocked;
        TTATZeroNode neutral = znNeutral1;
        if (auto_winding) {
            // An autotransformer winding always ends at znNeutral1. With link 0 that node gets no
            // earthing branch, yet the HV and MV windings still meet there.
            if (link != 0) AddNeutralGround(link, mode, zn);
        } else if (connection == 0) {
            if (link == 0) return;
            neutral = NeutralNodeOfLink(link);
            AddNeutralGround(link, mode, zn);
        } else if (connection == 2) {
            // Both ends are ground, so the branch equation reduces to -V(reference) = Z * I: the
            // delta loads the core node while its own terminal stays blocked.
            AddTATZeroBranch(model_, zbDelta, znGround, znGround, reference,
                             ScaleTATZ(zw, ratio_), 1);
            return;
        } else {
            return;  // star without earthing: no zero-sequence path
        }
        // Refers the impedance to the winding's voltage and keeps e as the coupling to the
        // reference node. With u_base 110 and u 11, e is 0.1 and the impedance is multiplied by
        // 0.01 and by ratio_.
        double e = u / u_base_;
        AddTATZeroBranch(model_, zbWinding, port, neutral, reference,
                         ScaleTATZ(zw, e * e * ratio_), e);
        ZeroInput(model_, port).Status = ziNoReturn;
    }

private:
    void AddNeutralGround(int link, int mode, double zn) {
        // Must come before the lookup in earthed_, since it rejects links outside 1 to 4 that
        // would index past the array.
        TTATZeroNode node = NeutralNodeOfLink(link);
        // The first winding on a neutral decides its impedance; the mode and zn of later ones are
        // neither used nor checked.
        if (earthed_[link]) return;
        if (!std::isfinite(zn) || zn < 0) RaiseArgument(LangText("tat.error.zn"));
        struct_Z z;
        if (mode == 0 || mode == 4) {
            // The neutral carries the sum of three equal phase currents, so a single-phase network
            // needs three times the impedance: zn of 10 ohms enters as 30.
            z.X = 3 * zn;
        } else if (mode == 3) {
            z.R = 3 * zn;
        } else {
            RaiseArgument(LangText("tat.error.neutral_mode"));
        }
        z.Z = 3 * zn;
        AddTATZeroBranch(model_, zbGrounding, node, znGround, znGround, z, 0);
        earthed_[link] = true;
    }

    TTATZeroModel& model_;
    double ratio_;
    double u_base_;
    bool earthed_[5] = {false, false, false, false, false};
};

}  // namespace

TTATZeroInput& ZeroInput(TTATZeroModel& model, TTATZeroPort port) {
    return model.Inputs[static_cast<std::size_t>(port) - znHV];
}

const TTATZeroInput& ZeroInput(const TTATZeroModel& model, TTATZeroPort port) {
    return model.Inputs[static_cast<std::size_t>(port) - znHV];
}

// Formats other than 0 and 1 return true on purpose of being reported: BuildTATZeroModel then
// marks the model zmUnsupported. For format 1 only a nonzero neutral impedance on an earthed star
// calls for the network; solid earthing alone does not.
bool TATNeedsZeroNetwork(const struct_varTAT& row) {
    if (row.NeutralFormat == 0) return false;
    if (row.NeutralFormat != 1) return true;
    int code = GetTATScheme(row);
    const auto& links = row.NeutralLinks;
    if (row.YD_VN == 0 && links.VN != 0 && NotZero(row.Z_reac_VN)) return true;
    if ((code == 11 || code == 13) && row.YD_SN == 0 && links.SN != 0 &&
        NotZero(row.Z_reac_SN))
        return true;
    if (row.YD_NN != 0) return false;
    if (IsSplitCode(code)) {
        if (LVLinkHasImpedance(row, links.NN1) || LVLinkHasImpedance(row, links.NN2)) return true;
        return row.TAT.n_nn == 3 && LVLinkHasImpedance(row, links.NN3);
    }
    return links.NN != 0 && NotZero(row.Z_reac_NN1);
}

void BuildTATZeroModel(const struct_varTAT& row, struct_TATCalcData& data, double ratio) {
    TTATZeroModel& model = data.Zero;
    int code = GetTATScheme(row);
    bool is_auto = IsAutoCode(code);
    bool split = data.n_nn == 2 || data.n_nn == 3;
    bool has_mv = TATSchemeHasMV(code);
    // The cast makes a negative connection a huge unsigned value, so one comparison rejects both
    // ends of the range.
    auto above = [](int connection, unsigned limit) {
        return static_cast<unsigned>(connection) > limit;
    };
    if (row.NeutralFormat != 1 || above(row.YD_VN, 2) || above(row.YD_NN, 2) ||
        (has_mv && above(row.YD_SN, 2)) ||
        (is_auto && (above(row.YD_VN, 1) || above(row.YD_SN, 1)))) {
        model.Status = zmUnsupported;
        return;
    }
    const auto& links = row.NeutralLinks;
    // HV and MV of an autotransformer share one neutral, so their links must be equal and either 0
    // or 1. The MV winding below therefore takes its mode and impedance from the VN fields.
    if (is_auto && (links.VN > 1 || links.SN != links.VN)) RaiseArgument(LangText("tat.error.autoneutral"));

    // The status has to be set before ComputeZeroInputs, because the solver refuses a model that
    // is not zmApproximate.
    model.Status = zmApproximate;
    model.LeakageFactor = ratio;
    model.ImpedanceBase = data.U_base * data.U_base / data.S_base;
    ZeroModelBuilder builder(model, ratio, data.U_base);

    struct_Z w_h = row.Z_VN.Z1;
    struct_Z w_l = row.Z_NN.Z1;
    if (code == 10 || code == 12) {  // one HV-LV branch: half to each side
        // With a branch of 40 ohms each side gets 20. For an earthed HV star with zn 10, a delta
        // LV, ratio 1 and U_v equal to U_base, the HV input is 20 + 20 + 30 = 70 ohms.
        w_h = ScaleTATZ(w_h, 0.5);
        w_l = w_h;
    }
    builder.AddWindingBranch(znHV, row.YD_VN, links.VN, row.NeutralMode_VN, w_h, row.Z_reac_VN,
                             data.U_v, znCore, is_auto);
    if (has_mv) {
        builder.AddWindingBranch(znMV, row.YD_SN, links.SN,
                                 is_auto ? row.NeutralMode_VN : row.NeutralMode_SN, row.Z_SN.Z1,
                                 is_auto ? row.Z_reac_VN : row.Z_reac_SN, data.U_s, znCore,
                                 is_auto);
    }
    TTATZeroNode lv_reference = znCore;
    if (is_auto && split) {
        lv_reference = znSplit;
        // The common part of the split LV lies between the core and znSplit, so the LV sections
        // couple to znSplit instead of the core. It stays at U_base and needs no ideal
        // transformer, hence ratio 0.
        AddTATZeroBranch(model, zbInternal, znCore, znSplit, znGround,
                         ScaleTATZ(row.Z_Center.Z1, ratio), 0);
    }
    // The LV windings are ordinary windings in every scheme: they follow
    // their own connection (a delta closes the zero-sequence loop).
    if (split) {
        auto add_section = [&](TTATZeroPort port, int link, const struct_Z& zw) {
            int mode = 0;
            double zn = 0;
            switch (link) {
                case 0: break;
                case 2: mode = row.NeutralMode_NN1; zn = row.Z_reac_NN1; break;
                case 3: mode = row.NeutralMode_NN2; zn = row.Z_reac_NN2; break;
                case 4: mode = row.NeutralMode_NN3; zn = row.Z_reac_NN3; break;
                default: RaiseArgument(LangText("tat.error.lv_link"));
            }
            // Group numbers start at 2, so two sections allow links 2 and 3, and link 4 needs a
            // third section.
            if (link > data.n_nn + 1) RaiseArgument(LangText("tat.error.neutral_group"));
            builder.AddWindingBranch(port, row.YD_NN, link, mode, zw, zn, data.U_n, lv_reference,
                                     false);
        };
        add_section(znLV1, links.NN1, row.Z_NN1.Z1);
        if (data.n_nn == 3) {
            // With three sections the middle one is held in Z_NN and the last in Z_NN2; with two,
            // Z_NN2 is the second section.
            add_section(znLV2, links.NN2, row.Z_NN.Z1);
            add_section(znLV3, links.NN3, row.Z_NN2.Z1);
        } else {
            add_section(znLV2, links.NN2, row.Z_NN2.Z1);
        }
    } else {
        builder.AddWindingBranch(znLV1, row.YD_NN, links.NN, row.NeutralMode_NN1, w_l,
                                 row.Z_reac_NN1, data.U_n, lv_reference, false);
    }
    ComputeZeroInputs(model);
}

TTATZeroModel BuildTATZeroNetwork(const struct_varTAT& row) { return BuildTATZeroNetwork(row, app::Config()); }

TTATZeroModel BuildTATZeroNetwork(const struct_varTAT& row, const app::struct_varConfig& settings) {
    TTATZeroModel model;
    if (!TATNeedsZeroNetwork(row)) return model;
    // CalcTATModel writes its results into the row it is given, so the caller's const row needs a
    // copy.
    struct_varTAT copy = row;
    struct_TATCalcData data;
    CalcTATModel(copy, data, settings);
    return data.Zero;
}

TATZeroInputResult GetTATZeroInput(const struct_varTAT& row, const TTATZeroModel& model) {
    return GetTATZeroInput(row, model, app::Config());
}

TATZeroInputResult GetTATZeroInput(const struct_varTAT& row, const TTATZeroModel& model,
                                   const app::struct_varConfig& settings) {
    TATZeroInputResult result;
    if (model.Status != zmApproximate) return result;
    int code = GetTATScheme(row);
    if (code != 10 && code != 12) return result;
    // Exactly one side must be a delta and the other a star; the input is read at the star side.
    if (row.YD_VN == 2 && row.YD_NN == 0) {
        result.port = znLV1;
    } else if (row.YD_VN == 0 && row.YD_NN == 2) {
        result.port = znHV;
    } else {
        return result;
    }
    const TTATZeroInput& input = ZeroInput(model, result.port);
    if (input.Status != ziFinite) return result;
    struct_Z z = input.Z;
    z.K = 1;
    result.Z = NormalizeTATZ(z, settings);
    result.found = true;
    return result;
}

void AddTATZeroBranch(TTATZeroModel& model, TTATZeroBranchKind kind, TTATZeroNode from,
                      TTATZeroNode to, TTATZeroNode reference, const struct_Z& z, double ratio) {
    if (model.BranchCount >= kTATZeroMaxBranches)
        throw base::ERangeError("TAT: zero-sequence branch limit exceeded");
    TTATZeroBranch& b = model.Branches[static_cast<std::size_t>(model.BranchCount)];
    b.Kind = kind;
    b.FromNode = from;
    b.ToNode = to;
    b.ReferenceNode = reference;
    b.Ratio = ratio;
    b.Z = z;
    ++model.BranchCount;
}

// Takes ohms and injected currents and returns voltages. False means the model is unusable or the
// currents cannot be balanced; a node may also stay ziNoReturn after a true result, when its
// voltage is not fixed.
bool SolveTATZeroModel(const TTATZeroModel& model, const TTATZeroCurrents& currents,
                       TTATZeroSolution& solution) {
    for (auto& v : solution) v = TTATZeroVoltage{};
    solution[znGround].Status = ziFinite;
    if (model.Status != zmApproximate || model.ImpedanceBase <= 0) return false;

    // Unknowns 1..11: node voltages (ground eliminated); 12 + k: current of
    // branch k. Column n + 1 is the right-hand side. Indices are 1-based.
    constexpr int kNodes = 11;
    constexpr int kMax = kNodes + kTATZeroMaxBranches;
    const int count = std::min(model.BranchCount, kTATZeroMaxBranches);
    const int n = kNodes + count;
    std::array<std::array<Complex, kMax + 2>, kMax + 1> a{};
    const int rhs = n + 1;
    for (int node = 1; node <= kNodes; ++node)
        a[node][rhs] = Complex(currents[node].R, currents[node].X);
    for (int k = 0; k < count; ++k) {
        const TTATZeroBranch& b = model.Branches[static_cast<std::size_t>(k)];
        const int c = 12 + k;
        // One call writes both the node's current balance and the branch's voltage equation, which
        // keeps the matrix symmetric. Adding rather than assigning lets a node that appears twice
        // in a branch combine its terms.
        auto stamp = [&](TTATZeroNode node, double value) {
            if (node == znGround) return;
            a[node][c] += value;
            a[c][node] += value;
        };
        stamp(b.FromNode, 1);
        stamp(b.ToNode, -1);
        stamp(b.ReferenceNode, -b.Ratio);
        // Dividing by the base makes the entries dimensionless, so the fixed tolerances below do
        // not depend on the transformer's voltage and power.
        a[c][c] = -Complex(b.Z.R, b.Z.X) / model.ImpedanceBase;
    }

    std::array<int, kMax + 1> pivot_row{};
    int p = 1;
    for (int g = 1; g <= n; ++g) {
        int best_row = 0;
        // std::norm is the squared modulus, so this equals the 1e-10 used on the moduli further
        // down.
        double best = 1e-20;
        for (int r = p; r <= n; ++r) {
            double m = std::norm(a[r][g]);
            if (m > best) {
                best = m;
                best_row = r;
            }
        }
        // p stays where it is, so the next column looks for its pivot in the same row. pivot_row
        // keeps 0 for this column, which cannot be a real row as p starts at 1.
        if (best_row == 0) continue;  // free column
        if (best_row != p) std::swap(a[best_row], a[p]);
        const Complex piv = a[p][g];
        for (int col = g; col <= rhs; ++col) a[p][col] /= piv;
        // Clearing the rows above as well as below leaves each pivot unknown readable from its own
        // row, without back substitution.
        for (int r = 1; r <= n; ++r) {
            if (r == p) continue;
            const Complex f = a[r][g];
            if (f == Complex(0, 0)) continue;
            for (int col = g; col <= rhs; ++col) a[r][col] -= f * a[p][col];
        }
        pivot_row[g] = p;
        ++p;
    }
    for (int r = p; r <= n; ++r)
        if (std::abs(a[r][rhs]) > 1e-10) return false;  // the current has no way to flow

    for (int node = 1; node <= kNodes; ++node) {
        const int q = pivot_row[node];
        if (q == 0) continue;
        bool determined = true;
        // A remaining coefficient on a free column means the voltage depends on an arbitrary
        // value, so the node is left without a result.
        for (int b = node + 1; b <= n && determined; ++b)
            if (pivot_row[b] == 0 && std::abs(a[q][b]) > 1e-10) determined = false;
        if (!determined) continue;
        const Complex v = a[q][rhs] * model.ImpedanceBase;
        solution[node].Status = ziFinite;
        solution[node].Re = v.real();
        solution[node].Im = v.imag();
    }
    return true;
}

void ComputeZeroInputs(TTATZeroModel& model) {
    for (int port = znHV; port <= znLV3; ++port) {
        TTATZeroInput& input = ZeroInput(model, static_cast<TTATZeroPort>(port));
        // Blocked and absent terminals keep their status.
        if (input.Status != ziNoReturn) continue;
        TTATZeroCurrents currents{};
        // With 1 + j0 injected, the voltage at the port is numerically its input impedance.
        currents[port].R = 1;
        TTATZeroSolution solution;
        // A failed solve leaves ziNoReturn, as for an earthed star with no other winding to
        // balance its current at the core.
        if (!SolveTATZeroModel(model, currents, solution)) continue;
        const TTATZeroVoltage& v = solution[port];
        input.Status = v.Status;
        input.Z = struct_Z{};
        input.Z.R = v.Re;
        input.Z.X = v.Im;
        input.Z.Z = std::hypot(v.Re, v.Im);
    }
}

}  // namespace korv::model
