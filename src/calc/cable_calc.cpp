/*
 * Checks the cable rows of a segment and computes their positive- and zero-sequence impedances and
 * susceptances. CalcCable refuses a faulty segment, turns each row into metres and per-line values
 * with CableRowData, and builds zero-sequence matrices of the cores (L) and the current-carrying
 * screens (T), which FormulaZ reduces to the circuits; the positive sequence is then worked out
 * row by row. The matrices follow the sequence given by RowOrder, whereas segment.Lines and
 * result.circuits are indexed by row, so order[k] links the two. Each impedance is stored both in
 * the segment and in the result.
 */
#include "calc/cable_calc.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "settings/languages.h"
#include "settings/settings.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "calc/conductor_list.h"
#include "calc/earth_matrices.h"
#include "calc/line_calc.h"
#include "model/complex_math.h"

namespace korv::calc {

using base::EInvalidOp;
using base::Format;
using model::struct_Z;

namespace {

// Coordinates in metres, as CableRowData has already divided the entered ones by 1000.
struct TPoint {
    double x = 0;
    double y = 0;
};

// Points of one conductor group of a cable row at the start and the end of
// the segment: its three cores, or the centre of a common screen.
struct PointSet {
    std::vector<TPoint> start;
    std::vector<TPoint> end;
};

PointSet CorePoints(const CableRowValues& d) {
    PointSet s;
    for (int p = 0; p < 3; ++p) {
        s.start.push_back({d.X0[p], d.Y0[p]});
        s.end.push_back({d.X1[p], d.Y1[p]});
    }
    return s;
}

TPoint Centre(const std::array<double, 3>& x, const std::array<double, 3>& y) {
    return {(x[0] + x[1] + x[2]) / 3, (y[0] + y[1] + y[2]) / 3};
}

// With type 0 each core has its own concentric screen, so the core points serve for the screens
// too. Otherwise one point, the centroid of the cores, stands for the common screen. CalcCable
// uses the result only for the rows listed in t_rows.
PointSet ScreenPoints(const CableRowValues& d) {
    if (d.Type == 0) return CorePoints(d);
    PointSet s;
    s.start.push_back(Centre(d.X0, d.Y0));
    s.end.push_back(Centre(d.X1, d.Y1));
    return s;
}

// The floor of 1e-9 keeps the logarithm in MeanPointDistance finite when two points coincide.
double Distance(const TPoint& a, const TPoint& b) {
    const double d = std::hypot(a.x - b.x, a.y - b.y);
    return d > 0 ? d : 1e-9;
}

// Geometric mean distance between two point groups along the segment; the
// sections are used only when the relative position changes.
double MeanPointDistance(const PointSet& a, const PointSet& b, std::int32_t steps) {
    // Comparing the first points is enough, because CableRowData shifts the three cores of a row
    // by the same offset at each end. If the groups keep their relative position, every section
    // would give the same distances and one will do.
    const double ddx = (a.end[0].x - b.end[0].x) - (a.start[0].x - b.start[0].x);
    const double ddy = (a.end[0].y - b.end[0].y) - (a.start[0].y - b.start[0].y);
    if (std::fabs(ddx) <= 1e-12 && std::fabs(ddy) <= 1e-12) steps = 1;
    if (steps < 1) steps = 1;
    double acc = 0;
    for (std::int32_t k = 0; k < steps; ++k) {
        // Sections are sampled at their middles: four steps give t = 0.125, 0.375, 0.625 and
        // 0.875.
        const double t = (k + 0.5) / steps;
        for (std::size_t i = 0; i < a.start.size(); ++i) {
            const TPoint pa{a.start[i].x + (a.end[i].x - a.start[i].x) * t,
                            a.start[i].y + (a.end[i].y - a.start[i].y) * t};
            for (std::size_t j = 0; j < b.start.size(); ++j) {
                const TPoint pb{b.start[j].x + (b.end[j].x - b.start[j].x) * t,
                                b.start[j].y + (b.end[j].y - b.start[j].y) * t};
                acc += std::log(Distance(pa, pb));
            }
        }
    }
    // Averaging logarithms gives the geometric mean: distances of 1 and 4 yield exp((0 + ln 4) /
    // 2) = 2. The divisor is the number of point pairs times the number of sections.
    return std::exp(acc / (static_cast<double>(a.start.size() * b.start.size()) * steps));
}

struct_Z Complex(double r, double x) {
    struct_Z z;
    z.R = r;
    z.X = x;
    return z;
}

// An unknown code gives 0, which CableRowData would carry on as a screen resistance of zero.
// CalcCable does not get that far with one, since the row check refuses screen materials outside 0
// to 3.
double Resistivity(std::int32_t material, const app::struct_varConfig& c) {
    switch (material) {
        case 0: return c.Cu;
        case 1: return c.Al;
        case 2: return c.Pb;
        case 3: return c.Fe;
        default: return 0;
    }
}

const char* const kPhaseNames[3] = {"A", "B", "C"};

// One line of the row check: the row named, then what is wrong with it.
std::string RowFault(std::size_t i, const std::string& fault) {
    return "• " + app::LangFormatIn("TEXT", "calc.cable.row_fault", "Кабельная линия %d: %s",
                                    {static_cast<int>(i) + 1, fault});
}

}  // namespace

// As the calculation treats them, 0 and 1 are single-core cables and 2 and 3 three-core ones, with
// a screen in 0 and 2. Another code is shown as a number, so 7 gives "— (7)".
std::string CableTypeCaption(std::int32_t type) {
    if (type >= 0 && type <= 3) {
        const std::string key = "cable.type." + std::to_string(type);
        return app::LangText(key);
    }
    return Format("— (%d)", {type});
}

// Replaces text with one bulleted line per fault, all of them and not just the first; empty text
// means the cable passed. CheckCableRow depends on this layout when it splits the text again.
void ValidateCable(std::string& text, const model::struct_Cable& c, bool check_title_and_voltage) {
    std::vector<std::string> lines;
    auto add = [&](const std::string& t) { lines.push_back("• " + t); };
    auto positive = [&](const char* field) {
        add(app::LangFormat("cable.validation.positive", {app::LangText(field)}));
    };
    auto nonnegative = [&](const char* field) {
        add(app::LangFormat("cable.validation.nonnegative", {app::LangText(field)}));
    };
    if (check_title_and_voltage) {
        if (base::Trim(c.Title).empty()) add(app::LangText("cable.validation.required_title"));
        // The comparisons are negated on purpose: NaN fails every comparison, so !(x > 0) reports
        // it where x <= 0 would let it pass.
        if (!(c.U > 0)) add(app::LangText("cable.validation.rated_voltage"));
    }
    const std::int32_t type = c.Core_Count;
    // The type decides which of the fields below have a meaning, so with an unknown type nothing
    // else about the construction is checked.
    if (type < 0 || type > 3) {
        add(app::LangText("cable.validation.type"));
    } else {
        if (c.Conductor_Material != 0 && c.Conductor_Material != 1)
            add(app::LangText("cable.validation.core_material"));
        if (c.Conductor_Segment != 0 && c.Conductor_Segment != 1)
            add(app::LangText("cable.validation.core_shape"));
        if (c.Insulator_Material < 0 || c.Insulator_Material > 4)
            add(app::LangText("cable.validation.insulator"));
        const double r1 = c.Conductor_Radius;
        // Despite its name the field is treated as the outer radius: it is compared directly with
        // the core radius here, and CheckCableRow doubles it to get the space two cables need.
        const double rc = c.Cable_Full_Diametr;
        if (!(r1 > 0)) positive("cable.field.core_r");
        if (!(c.Conductor_Rpu > 0)) positive("cable.field.core_rpu");
        if (!(rc > 0)) positive("cable.field.rc");
        if (!(rc > r1)) add(app::LangText("cable.validation.rc_r1"));
        // Zero is accepted for these values. For Shield_Rpu it even has a use, as CableRowData
        // then derives the resistance from the screen's cross-section.
        auto bad_nonneg = [](double v) { return !std::isfinite(v) || v < 0; };
        if (bad_nonneg(c.Conductor_F)) nonnegative("cable.field.core_f");
        if (bad_nonneg(c.Insulator_Thickness)) nonnegative("cable.field.insulation_t");
        if (bad_nonneg(c.Cud)) nonnegative("cable.field.cud");
        if (type == 0 || type == 2) {
            const double r2 = c.Shield_RadiusIn;
            const double r3 = c.Shield_RadiusOut;
            if (c.Shield_Material < 0 || c.Shield_Material > 3)
                add(app::LangText("cable.validation.shield_material"));
            if (!(r2 > 0))
                positive("cable.field.shield_in");
            else if (!(r2 > r1))
                add(app::LangText("cable.validation.r2_r1"));
            if (!(r3 > 0)) {
                positive("cable.field.shield_out");
            } else {
                if (!(r3 > r2)) add(app::LangText("cable.validation.r3_r2"));
                if (!(r3 < rc)) add(app::LangText("cable.validation.rc_r3"));
            }
            if (bad_nonneg(c.Shield_F)) nonnegative("cable.field.shield_f");
            if (bad_nonneg(c.Shield_Rpu)) nonnegative("cable.field.shield_rpu");
            if (bad_nonneg(c.Shield_Thickness)) nonnegative("cable.field.shield_t");
        }
        if (type == 0 || type == 1) {
            // In single-core cables D may be zero. In three-core ones it is the spacing of the
            // core centres, which must exceed two core radii or the cores would overlap.
            if (bad_nonneg(c.D)) nonnegative("cable.field.spacing");
        } else {
            if (!(c.D > 0)) positive("cable.field.spacing");
            if (!(c.D > 2 * r1)) add(app::LangText("cable.validation.d_spacing"));
            // Three cores spaced D apart in a triangle have their centres D / sqrt(3) from the
            // axis. With r1 = 5 and D = 12 the cores reach 5 + 6.93 = 11.93, which must stay below
            // the inner screen radius or, without a screen, the outer radius.
            const double fit = type == 2 ? c.Shield_RadiusIn : rc;
            if (!(r1 + c.D / std::sqrt(3.0) < fit))
                add(app::LangText(type == 2 ? "cable.validation.fit_r2" : "cable.validation.fit_rc"));
        }
    }
    text.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\n";
        text += lines[i];
    }
}

std::string CheckCableRow(const model::struct_varSegment_LC& segment) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < segment.Lines.size(); ++i) {
        const model::struct_varLC& row = segment.Lines[i];
        const model::struct_Line_Cable& lay = row.Cable.General;
        const model::struct_Cable& cable = row.Cable.Cable;
        auto add = [&](const std::string& fault) { lines.push_back(RowFault(i, fault)); };
        std::string cable_text;
        // Title and rated voltage are left out, as the calculation does not use them.
        ValidateCable(cable_text, cable, false);
        std::size_t pos = 0;
        // Splits the validation text into its lines so that each can be given the row's name. The
        // last line has no newline; pos then becomes size + 1 and ends the loop.
        while (!cable_text.empty() && pos <= cable_text.size()) {
            std::size_t nl = cable_text.find('\n', pos);
            if (nl == std::string::npos) nl = cable_text.size();
            std::string line = cable_text.substr(pos, nl - pos);
            // RowFault adds a bullet of its own, so the existing one is removed. Its length is
            // taken in bytes from the string, because the bullet is a multi-byte character in
            // UTF-8.
            if (line.rfind("• ", 0) == 0) line = line.substr(std::string("• ").size());
            add(line);
            pos = nl + 1;
        }
        if (lay.Mode < 0 || lay.Mode > 3)
            add(app::LangFormatIn("TEXT", "calc.cable.earthing_mode", "недопустимый способ заземления экранов (%d).",
                                  {lay.Mode}));
        if (!std::isfinite(lay.T))
            add(app::LangTextDef("calc.cable.core_temperature", "проверьте температуру жилы."));
        const double xs[3] = {lay.Ax, lay.Bx, lay.Cx};
        const double ys[3] = {lay.Ay, lay.By, lay.Cy};
        const model::struct_GeneralLC& g = row.General;
        bool finite = std::isfinite(g.PoTXbegin) && std::isfinite(g.PoTXend) &&
                      std::isfinite(g.PoTYbegin) && std::isfinite(g.PoTYend);
        for (int p = 0; p < 3; ++p) finite = finite && std::isfinite(xs[p]) && std::isfinite(ys[p]);
        if (!finite) {
            add(app::LangTextDef("calc.cable.coordinates", "проверьте координаты фаз и смещение линии."));
            // Distances from coordinates that are not finite would mean nothing, so the spacing
            // checks are skipped for this row and the loop goes on to the next.
            continue;
        }
        // Only single-core cables have a sheath around each phase. In a three-core cable the
        // phases share one, so there they need only be distinct.
        const bool single_core = cable.Core_Count == 0 || cable.Core_Count == 1;
        const double rc = cable.Cable_Full_Diametr;
        for (int a = 0; a < 3; ++a) {
            for (int b = a + 1; b < 3; ++b) {
                // The offsets of the whole row are left out, since shifting all phases together
                // does not change the distance between them.
                const double d = std::hypot(xs[a] - xs[b], ys[a] - ys[b]);
                if (d <= 1e-9) {
                    add(app::LangFormatIn("TEXT", "calc.cable.phases_coincide", "фазы %s и %s совпадают.",
                                          {kPhaseNames[a], kPhaseNames[b]}));
                } else if (single_core && rc > 0 && d < 2 * rc * (1 - 1e-9)) {
                    // The small relative tolerance lets touching cables pass despite rounding:
                    // with an outer radius of 20 a computed spacing of 39.99999999 is still
                    // accepted as 40.
                    add(app::LangFormatIn("TEXT", "calc.cable.phases_overlap",
                                          "кабели фаз %s и %s перекрываются: расстояние между "
                                          "центрами меньше двух наружных радиусов.",
                                          {kPhaseNames[a], kPhaseNames[b]}));
                }
            }
        }
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\n";
        text += lines[i];
    }
    return text;
}

std::string SegmentFaultMessage(const std::string& segment_name, const std::string& faults) {
    return app::LangFormatIn("TEXT", "calc.cable.segment_heading", "Сегмент «%s».", {segment_name}) + "\n" +
           faults;
}

void RequireCalculableCableRows(const model::struct_varSegment_LC& segment) {
    const std::string faults = CheckCableRow(segment);
    if (!faults.empty()) throw EInvalidOp(SegmentFaultMessage(segment.General.name, faults));
}

// Expects a row that has passed CheckCableRow. It turns lengths into metres and gives the per-line
// values that the matrices and the positive sequence are built from.
CableRowValues CableRowData(const model::struct_varLC& row, const app::struct_varConfig& cfg) {
    const model::struct_Line_Cable& lay = row.Cable.General;
    const model::struct_Cable& c = row.Cable.Cable;
    const model::struct_GeneralLC& g = row.General;
    CableRowValues d;
    d.Type = c.Core_Count;
    d.Mode = lay.Mode;
    d.Screened = d.Type == 0 || d.Type == 2;
    d.ThreeCore = d.Type == 2 || d.Type == 3;
    const double xs[3] = {lay.Ax, lay.Bx, lay.Cx};
    const double ys[3] = {lay.Ay, lay.By, lay.Cy};
    for (int p = 0; p < 3; ++p) {
        d.X0[p] = (g.PoTXbegin + xs[p]) / 1000;
        d.Y0[p] = (g.PoTYbegin + ys[p]) / 1000;
        d.X1[p] = (g.PoTXend + xs[p]) / 1000;
        d.Y1[p] = (g.PoTYend + ys[p]) / 1000;
    }
    // Conductor_Rpu is taken as the resistance at 20 degrees and corrected linearly. Copper at 70
    // degrees gets the factor 1 + 0.00393 * 50 = 1.1965.
    const double alpha = c.Conductor_Material == 0 ? 0.00393 : 0.00403;
    d.CoreR = c.Conductor_Rpu * (1 + alpha * (lay.T - 20));
    double radius_mm = c.Conductor_Radius;
    // A core of shape 1 is replaced by a round one of equal area: a cross-section of 120 gives a
    // radius of sqrt(120 / pi) = 6.18. If no cross-section is given, the entered radius stays.
    if (c.Conductor_Segment == 1 && c.Conductor_F > 0)
        radius_mm = std::sqrt(c.Conductor_F / std::numbers::pi);
    d.CoreRadius = radius_mm / 1000;
    // 0.7788 is e^(-1/4), the ratio of geometric mean radius to radius for a solid round
    // conductor. It brings the flux inside the core into the reactance.
    d.CoreGMR = 0.7788 * d.CoreRadius;
    if (d.Screened) {
        d.ScreenR = c.Shield_Rpu;
        // An entered resistance takes precedence. Only a zero is replaced by resistivity over
        // cross-section, and if that is missing too the screen resistance stays 0.
        if (d.ScreenR == 0 && c.Shield_F > 0) d.ScreenR = Resistivity(c.Shield_Material, cfg) / c.Shield_F;
        // The screen is treated as a thin tube at its mean radius.
        d.ScreenRadius = (c.Shield_RadiusIn + c.Shield_RadiusOut) / 2 / 1000;
    }
    const double ab = std::hypot(d.X0[0] - d.X0[1], d.Y0[0] - d.Y0[1]);
    const double ac = std::hypot(d.X0[0] - d.X0[2], d.Y0[0] - d.Y0[2]);
    const double bc = std::hypot(d.X0[1] - d.X0[2], d.Y0[1] - d.Y0[2]);
    // Three cables in a flat row 0.1 m apart give cbrt(0.1 * 0.2 * 0.1) = 0.126 m. The start
    // coordinates suffice, because both ends have the same spacing between the phases.
    d.CoreGMD = std::cbrt(ab * ac * bc);
    d.Dg = EarthDepth(g.Rg, cfg.wm00());

    const std::array<double, 4> b =
        CableSusceptances(d.Type, d.CoreRadius, c.Shield_RadiusIn / 1000, c.Shield_RadiusOut / 1000,
                          c.Cable_Full_Diametr / 1000, c.D / 1000,
                          InsulationPermittivity(c.Insulator_Material), cfg);
    if (d.Screened) {
        // With a three-core cable the positive-sequence charges of the cores
        // cancel on the common screen; only the zero sequence sees it.
        double b1 = d.Type == 2 ? b[0] : b[1];
        double b0 = b[1];
        // The test on b[2] guards the division. With b[1] = 3, b[2] = 9 and b[3] = 3 the result is
        // 3 - 9 / 9 = 2, the same as 3 and 6 in series.
        if (d.Mode == 0 && b[2] > 0) {
            // A floating screen: the core-to-screen and screen-to-earth
            // insulation in series.
            b0 = b[1] - b[3] * b[3] / b[2];
            // Separate floating screens take part in the positive sequence as well, so both values
            // are equal. The common screen of a three-core cable leaves b1 unchanged.
            if (d.Type == 0) b1 = b0;
        }
        d.B1 = b1;
        d.B0 = b0;
    } else {
        d.B1 = b[0];
        d.B0 = b[1];
    }
    return d;
}

void CalcCable(model::struct_varSegment_LC& segment, model::struct_SegmentResult& result,
               TSegmentCalcDetails* details, const app::struct_varConfig& cfg) {
    // Runs before anything is changed, so a refused segment throws with its rows and the result
    // untouched.
    RequireCalculableCableRows(segment);
    // Comes before CableRowData, which reads the row's Rg for the earth depth.
    SyncRowEarthData(segment, cfg);
    const double xr = cfg.ReactanceFactor;
    const double rgp = cfg.EarthReturnFactor;
    const std::int32_t steps = segment.General.Step;

    const std::vector<std::int32_t> order = RowOrder(segment);
    const std::size_t n = order.size();
    // The results are written by row number into circuits that the caller has already created, so
    // their count must match the rows.
    if (result.circuits.size() != n) throw EInvalidOp("CalcCable: circuits count mismatch");
    std::vector<CableRowValues> rows;
    std::vector<PointSet> cores;
    std::vector<PointSet> screens;
    for (std::int32_t r : order) {
        rows.push_back(CableRowData(segment.Lines[r], cfg));
        cores.push_back(CorePoints(rows.back()));
        screens.push_back(ScreenPoints(rows.back()));
    }
    // The entries are positions in order, not row numbers, so they index rows, cores and screens
    // directly.
    std::vector<std::size_t> t_rows;  // positions in order of rows with screen current
    for (std::size_t k = 0; k < n; ++k)
        if (rows[k].ScreenCurrent()) t_rows.push_back(k);
    const std::size_t m = t_rows.size();

    LineCalcCapture capture = BeginLineCalcCapture(segment, details, true);
    // l_ids and t_ids stay empty unless capture is on, so they may be indexed only behind a test
    // of capture. screen_ids always has n entries, with 0 for a row without a screen.
    std::vector<std::int32_t> l_ids, t_ids, screen_ids(n, 0);
    if (capture) {
        for (std::int32_t r : order) l_ids.push_back(CaptureRowObject(capture, r, cokCores));
        for (std::size_t k = 0; k < n; ++k)
            if (rows[k].Screened) screen_ids[k] = CaptureRowObject(capture, order[k], cokScreens);
        for (std::size_t k : t_rows) t_ids.push_back(screen_ids[k]);
    }
    auto record = [&](TCalcMatrixBlock block, std::int32_t i, std::int32_t j, TCalcDistanceKind kind,
                      double value) {
        // An id of 0 means there is no captured object, so no distance is recorded for it.
        if (details == nullptr || i == 0 || j == 0) return;
        TCalcDistanceSeries s;
        s.Block = block;
        s.I = i;
        s.J = j;
        s.Kind = kind;
        s.Value = value;
        s.Samples.push_back({1, 0.5, value});
        details->DistanceSeries.push_back(std::move(s));
    };

    if (capture)
        for (std::size_t k = 0; k < n; ++k)
            if (rows[k].Screened)
                record(cmbLT, l_ids[k], screen_ids[k], cdkDsrCoreShield, rows[k].ScreenRadius);

    // Zero sequence: every cable line is one L conductor (its three cores),
    // the screens earthed at both ends are the T conductors.
    auto mutual = [&](double dg, double d) { return Complex(3 * rgp, 3 * xr * SafeLnRatio(dg, d)); };
    // Stored row by row: n x n for the cores, m x m for the screens and n x m between them.
    // Without screen currents m is 0 and the last two are empty.
    model::TStruct_mutual zll(n * n), ztt(m * m), zlt(n * m);
    for (std::size_t i = 0; i < n; ++i) {
        const CableRowValues& a = rows[i];
        for (std::size_t j = 0; j < n; ++j) {
            model::struct_mutual& e = zll[i * n + j];
            e.i = static_cast<std::int32_t>(i);
            e.j = static_cast<std::int32_t>(j);
            if (i == j) {
                // The three cores act as one bundle. With a GMR of 0.01 and a spacing of 0.08 its
                // equivalent radius is cbrt(0.01 * 0.08 * 0.08) = 0.04.
                const double group = std::cbrt(a.CoreGMR * a.CoreGMD * a.CoreGMD);
                e.Z0 = Complex(a.CoreR + 3 * rgp, 3 * xr * SafeLnRatio(a.Dg, group));
                if (capture) {
                    record(cmbLL, l_ids[i], l_ids[i], cdkOwnDsr, a.CoreGMD);
                    record(cmbLL, l_ids[i], l_ids[i], cdkRsr, group);
                }
            } else {
                const double d = MeanPointDistance(cores[i], cores[j], steps);
                // The factor 3 inside mutual is there because all three phases carry the same
                // zero-sequence current, so three times that current returns through earth.
                e.Z0 = mutual(a.Dg, d);
                if (capture) record(cmbLL, l_ids[i], l_ids[j], cdkDsrForX0, d);
            }
        }
    }
    // Returns a length to be used under the logarithm, not the logarithm itself. Three separate
    // screens form a bundle like the cores; a common screen counts with its own radius.
    auto own_screen_log = [&](const CableRowValues& a) {
        return a.Type == 0 ? std::cbrt(a.ScreenRadius * a.CoreGMD * a.CoreGMD) : a.ScreenRadius;
    };
    for (std::size_t p = 0; p < m; ++p) {
        const CableRowValues& a = rows[t_rows[p]];
        for (std::size_t q = 0; q < m; ++q) {
            model::struct_mutual& e = ztt[p * m + q];
            e.i = static_cast<std::int32_t>(p);
            e.j = static_cast<std::int32_t>(q);
            if (p == q) {
                // Separate screens carry one phase's zero-sequence current each. A common screen
                // carries the sum of three, so its voltage drop per phase current is three times
                // as large.
                const double rs = a.Type == 0 ? a.ScreenR : 3 * a.ScreenR;
                e.Z0 = Complex(rs + 3 * rgp, 3 * xr * SafeLnRatio(a.Dg, own_screen_log(a)));
            } else {
                e.Z0 = mutual(a.Dg, MeanPointDistance(screens[t_rows[p]], screens[t_rows[q]], steps));
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const CableRowValues& a = rows[i];
        for (std::size_t q = 0; q < m; ++q) {
            model::struct_mutual& e = zlt[i * m + q];
            e.i = static_cast<std::int32_t>(i);
            e.j = static_cast<std::int32_t>(q);
            if (t_rows[q] == i) {
                // The same length as for the screen itself applies: a core lies at the screen
                // radius from its own screen and at the core spacing from the other two.
                e.Z0 = mutual(a.Dg, own_screen_log(a));
            } else {
                e.Z0 = mutual(a.Dg, MeanPointDistance(cores[i], screens[t_rows[q]], steps));
            }
        }
    }
    const model::TStruct_mutual ztl =
        model::TransposeMutual(zlt, static_cast<std::int32_t>(n), static_cast<std::int32_t>(m));
    // Must come before FormulaZ, since afterwards zll holds the reduced circuits and no longer the
    // series matrix to be shown.
    if (details != nullptr)
        CaptureMatrixBlocks(details, zll, zlt, ztl, ztt, l_ids, t_ids, cmsSeriesBeforeReduction);
    FormulaZ(zll, ztt, zlt, ztl, false, true, cfg);
    // The shunt values take no part in the series matrices, so they are put on the diagonal after
    // the reduction and before the final matrix is captured.
    for (std::size_t k = 0; k < n; ++k) zll[k * n + k].Z0.B = rows[k].B0;
    if (details != nullptr) CalcDetails(details, zll, l_ids, l_ids, cmbLL, cmsFinalCircuits);

    for (std::size_t k = 0; k < n; ++k) {
        const CableRowValues& a = rows[k];
        // Balanced currents add up to zero, so there is no earth term here and the reactance
        // depends only on core spacing and core GMR.
        struct_Z z1 = Complex(a.CoreR, xr * SafeLnRatio(a.CoreGMD, a.CoreGMR));
        if (a.Type == 0 && a.Mode == 2 && a.ScreenR > 0) {
            // Screens bonded at both ends without transposition carry a
            // circulating current that the positive sequence sees.
            const double lx = xr * SafeLnRatio(a.CoreGMD, a.ScreenRadius);
            const struct_Z zm = Complex(0, lx);
            const struct_Z zs = Complex(a.ScreenR, lx);
            // Eliminates the screen loop as z1 - zm * zm / zs. With lx = 0.1 and a screen
            // resistance of 0.2 the line gains 0.04 of resistance and loses 0.02 of reactance.
            z1 = model::SubZ(z1, model::DelZ(model::MulZ(zm, zm), zs));
        }
        z1.B = a.B1;
        z1 = model::NormalizeZ(z1);
        // k counts positions in the matrices, so order[k] is needed to reach the row's own
        // circuit; the diagonal of zll is still read with k.
        model::struct_Z01& out = result.circuits[static_cast<std::size_t>(order[k])].Z;
        out.Z1 = z1;
        out.Z0 = zll[k * n + k].Z0;
        segment.Lines[order[k]].Cable.Z = out;
    }
    // zll is still in matrix order, so it is rearranged to the slots of the result before the
    // mutual values are packed.
    result.mutuals = PackedMutuals(InResultOrder(zll, CableResultSlots(order)), n, result);
}

}  // namespace korv::calc
