/*
 * Supplies the texts, layout data and editing rules of the circuit and shield-wire grids as free
 * functions; the records belong to the caller. OverheadCellText produces what a cell shows. An
 * edit passes through CellEditKind, which tells what a cell takes, then ReadCellInput, which
 * converts and checks the typed text, and last StoreCellInput, which writes an accepted value into
 * the record. The column constants tie these functions to the column tables, so a moved column has
 * to change in all of them.
 */
#include "forms/core/overhead_form_grids.h"

#include <cmath>
#include <limits>

#include "settings/languages.h"
#include "base/numbers.h"
#include "base/text.h"

namespace korv::forms {
namespace {

bool IsCircuits(OverheadGrid grid) { return grid == OverheadGrid::Circuits; }

std::string Fixed(double v, int decimals) { return base::FormatFixed(v, decimals); }

// The range texts use an en dash.
constexpr const char* kRangeBundleCount = " (1–20)";
constexpr const char* kRangeBundleSpacing = " (0–2000)";
constexpr const char* kRangeInsulatorCount = " (0–100)";

constexpr double kMaxBundleSpacing = 2000;  // mm
constexpr int kMaxInsulatorCount = 100;
constexpr int kMinBundleCount = 1, kMaxBundleCount = 20;

// Reads a real with the separator the text uses: a comma when it holds
// one, else a point.
bool ReadReal(const std::string& text, double& value) {
    // "1,5" becomes "1.5", while "1,234.5" holds both separators and is refused rather than read
    // as a grouped number.
    std::string t = base::Trim(text);
    if (t.find(',') != std::string::npos) {
        if (t.find('.') != std::string::npos) return false;
        for (char& c : t)
            if (c == ',') c = '.';
    }
    double v = 0;
    // NaN and infinity are refused too. value is written only after every test has passed, so a
    // failed read leaves the caller's number as it was.
    if (t.empty() || !base::TryParseDouble(t, v) || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// Reads a whole number from 0 to 2147483647. Parsing into 64 bits lets 3000000000 arrive intact
// and fail the range test instead of wrapping in the 32-bit field.
bool ReadCount(const std::string& text, std::int32_t& value) {
    std::int64_t n = 0;
    const std::string t = base::Trim(text);
    if (t.empty() || !base::TryParseInt(t, n) || n < 0 || n > std::numeric_limits<std::int32_t>::max()) return false;
    value = static_cast<std::int32_t>(n);
    return true;
}

}  // namespace

const std::vector<OverheadColumn>& OverheadColumns(OverheadGrid grid) {
    // The position in each list is the column number used by the constants: entry 13 of the
    // circuits is the sag, entry 14 the first coordinate. Both tables are built once and last
    // until the program ends, so the returned reference stays valid.
    static const std::vector<OverheadColumn> circuits = {
        {"№", 20},       {"", 20},        {"Conductor", 90},  {"N w.", 70},      {"L w.", 70},   {"Insulator", 100},
        {"N ins.", 70},  {"From Bus", 50}, {"To Bus", 50},     {"Branch Tag", 50}, {"Line Name", 90}, {"K gmd", 64},
        {"Hmin", 64},    {"Sag", 64},      {"Xa", 74},         {"Ya", 74},        {"Ya' ", 74},   {"Xb", 74},
        {"Yb", 74},      {"Yb'", 74},      {"Xc", 74},         {"Yc", 74},        {"Yc'", 74}};
    static const std::vector<OverheadColumn> shields = {
        {"№", 20},         {"", 20},       {"Neutral", 90}, {"N w.", 70},  {"L w.", 70},  {"Mode", 280}, {"From Bus", 50},
        {"To Bus", 50},    {"Branch Tag", 70}, {"K gmd", 50}, {"Hmin", 90}, {"Sag", 64},  {"X", 64},     {"Y", 64}};
    return IsCircuits(grid) ? circuits : shields;
}

int OverheadColumnCount(OverheadGrid grid, bool show_coordinates) {
    if (IsCircuits(grid)) return show_coordinates ? kCircuitColumnsWithCoordinates : kCircuitColumns;
    return show_coordinates ? kShieldColumnsWithCoordinates : kShieldColumns;
}

std::string OverheadColumnHeader(OverheadGrid grid, int col) {
    const auto& columns = OverheadColumns(grid);
    if (col < 0 || col >= static_cast<int>(columns.size())) return "";
    const std::string prefix = IsCircuits(grid) ? "fdata_vl_gridcircuits_" : "fdata_vl_gridneutrales_";
    const std::string n = std::to_string(col);
    // The inner lookup runs first, and its result serves as the fallback of the outer one.
    return app::LangMain(prefix + "column_" + n, app::LangMain(prefix + "header_" + n, columns[col].header));
}

int HeaderIconIndex(OverheadGrid grid, int col) {
    if (IsCircuits(grid)) {
        switch (col) {
        case kCircuitBundleCount:
        case kCircuitBundleSpacing: return 0;
        case kCircuitInsulator:
        case kCircuitInsulatorCount: return 1;
        case kCircuitHmin: return 5;
        case kCircuitSag: return 4;
        default: return -1;
        }
    }
    switch (col) {
    case kShieldBundleCount:
    case kShieldBundleSpacing: return 0;
    case kShieldHmin: return 5;
    case kShieldSag: return 4;
    default: return -1;
    }
}

// The wire is column 2 in both grids, so one constant serves them. Column 5 is the insulator only
// among the circuits; in the shield grid it is the mode.
bool IsCatalogButtonColumn(OverheadGrid grid, int col) {
    return col == kCircuitWire || (IsCircuits(grid) && col == kCircuitInsulator);
}

drawing::Rect CellButtonRect(const drawing::Rect& cell, int size) {
    const int right = cell.Right - 2;
    // Integer division rounds the gap down: a 24-pixel cell at top 60 with a 19-pixel button gives
    // 60 + 5 / 2 = 62.
    const int top = cell.Top + (cell.Height() - size) / 2;
    return {right - size, top, right, top + size};
}

std::string ShieldModeText(int mode) {
    const app::struct_local& t = app::Local();
    switch (mode) {
    case 0: return t.sRT1;
    case 1: return t.sRT2;
    case 2: return t.sRT3;
    case 3: return t.sRT4;
    case 4: return t.sRT5;
    default: return "";
    }
}

std::string OverheadCellText(OverheadGrid grid, const std::vector<model::struct_CN>& records, int col, int row) {
    if (row < 1 || row > static_cast<int>(records.size())) return "";
    const model::struct_CN& r = records[static_cast<std::size_t>(row - 1)];
    if (col == 0) return std::to_string(row);
    if (IsCircuits(grid)) {
        const model::struct_PhaseCoord* phases[] = {&r.PhaseA, &r.PhaseB, &r.PhaseC};
        if (col >= kCircuitFirstCoordinate && col < kCircuitColumnsWithCoordinates) {
            // Each phase has three columns in the order x, y, yNew. Column 18 gives k = 4: 4 / 3 =
            // 1 picks phase B and 4 % 3 = 1 picks y.
            const int k = col - kCircuitFirstCoordinate;
            const model::struct_PhaseCoord& p = *phases[k / 3];
            const double v = k % 3 == 0 ? p.x : k % 3 == 1 ? p.y : p.yNew;
            return Fixed(v, 2);
        }
        switch (col) {
        case kCircuitWire: return r.Wire.Title;
        case kCircuitBundleCount: return std::to_string(r.Nbaundle);
        case kCircuitBundleSpacing: return Fixed(r.Lbaundle, 2);
        case kCircuitInsulator: return r.Insulator.Title;
        case kCircuitInsulatorCount: return std::to_string(r.CountInsulators);
        case kCircuitBus1: return r.Bus1;
        case kCircuitBus2: return r.Bus2;
        case kCircuitBranch: return std::to_string(r.Nel);
        case kCircuitName: return r.Name;
        case kCircuitGmd: return Fixed(r.Wire.k, 2);
        case kCircuitHmin: return Fixed(r.Hmin, 2);
        // The sag is kept in millimetres and shown in metres: 8500 becomes 8.5, with four
        // decimals. StoreCellInput does the reverse.
        case kCircuitSag: return Fixed(r.Sag / 1000, 4);
        default: return "";
        }
    }
    switch (col) {
    case kShieldWire: return r.Wire.Title;
    case kShieldBundleCount: return std::to_string(r.Nbaundle);
    case kShieldBundleSpacing: return Fixed(r.Lbaundle, 2);
    case kShieldBus1: return r.Bus1;
    case kShieldBus2: return r.Bus2;
    case kShieldBranch: return std::to_string(r.Nel);
    case kShieldGmd: return Fixed(r.Wire.k, 2);
    case kShieldHmin: return Fixed(r.Hmin, 2);
    case kShieldSag: return Fixed(r.Sag / 1000, 4);
    case kShieldFirstCoordinate: return Fixed(r.PhaseA.x, 2);
    case kShieldFirstCoordinate + 1: return Fixed(r.PhaseA.y, 2);
    default: return "";
    }
}

OverheadCellKind CellEditKind(OverheadGrid grid, int record_count, int col, int row) {
    using K = OverheadCellKind;
    if (row < 1 || row > record_count) return K::None;
    // These two columns have the same numbers, 3 and 4, in both grids. Later numbers differ, 6
    // being the insulator count in one and a bus in the other, so they are told apart below.
    if (col == kCircuitBundleCount) return K::Count;
    if (col == kCircuitBundleSpacing) return K::NonNegative;
    if (IsCircuits(grid)) {
        switch (col) {
        case kCircuitInsulatorCount:
        case kCircuitBranch: return K::Count;
        case kCircuitBus1:
        case kCircuitBus2: return K::UpperText;
        case kCircuitName: return K::Text;
        case kCircuitGmd: return K::Real;
        case kCircuitSag: return K::NonNegative;
        // The wire, the insulator, Hmin and the coordinates end here: they are shown but not
        // typed.
        default: return K::None;
        }
    }
    switch (col) {
    case kShieldBus1:
    case kShieldBus2: return K::UpperText;
    case kShieldBranch: return K::Count;
    case kShieldGmd: return K::Real;
    case kShieldSag: return K::NonNegative;
    default: return K::None;
    }
}

bool IsPartialNumberText(const std::string& text) {
    return text.empty() || text == "-" || text == "." || text == "," || text == "-." || text == "-,";
}

OverheadCellInput ReadCellInput(OverheadGrid grid, const model::struct_CN& record, int col, const std::string& text) {
    using K = OverheadCellKind;
    OverheadCellInput in;
    // One record and row 1 stand for any data row, since only the column decides the kind once the
    // row is valid.
    const K kind = CellEditKind(grid, 1, col, 1);
    switch (kind) {
    case K::None: in.error = "?"; return in;
    case K::UpperText:
        in.text = base::Utf8Upper(text);
        in.ok = true;
        return in;
    case K::Text:
        in.text = text;
        in.ok = true;
        return in;
    case K::Count:
        if (!ReadCount(text, in.integer)) in.error = base::Format("Некорректное целое число: %s", {text});
        break;
    case K::NonNegative:
    case K::Real:
        // ReadReal sets no lower bound, so the one of the NonNegative columns is tested here.
        if (!ReadReal(text, in.number) || (kind == K::NonNegative && in.number < 0))
            in.error = base::Format("Некорректное число: %s", {text});
        break;
    }
    const bool converted = in.error.empty();
    // Ranges are tested only on a converted value; otherwise the default 0 would be judged and
    // could replace the conversion message.
    if (converted) {
        // Count already excludes negatives, so only the bundle count, which starts at 1, needs a
        // lower bound here. If 150 is typed for a polymer insulator, the range message is set
        // first and then replaced by the one-piece rule.
        if (col == kCircuitBundleCount && (in.integer < kMinBundleCount || in.integer > kMaxBundleCount))
            in.error = OverheadColumnHeader(grid, col) + kRangeBundleCount;
        else if (col == kCircuitBundleSpacing && in.number > kMaxBundleSpacing)
            in.error = OverheadColumnHeader(grid, col) + kRangeBundleSpacing;
        else if (IsCircuits(grid) && col == kCircuitInsulatorCount && in.integer > kMaxInsulatorCount)
            in.error = OverheadColumnHeader(grid, col) + kRangeInsulatorCount;
        // A polymer insulator is one piece: the rule outranks the range.
        if (IsCircuits(grid) && col == kCircuitInsulatorCount && record.Insulator.typeinsulator == 1 &&
            in.integer > 1)
            in.error = app::LangText("vl.insulator_count");
    }
    in.ok = in.error.empty();
    return in;
}

void StoreCellInput(OverheadGrid grid, model::struct_CN& r, int col, const OverheadCellInput& in) {
    if (!in.ok) return;
    // The shared columns are stored before the grids part; both switches below then pass over 3
    // and 4 by their default.
    if (col == kCircuitBundleCount) r.Nbaundle = in.integer;
    if (col == kCircuitBundleSpacing) r.Lbaundle = in.number;
    if (IsCircuits(grid)) {
        switch (col) {
        case kCircuitInsulatorCount: r.CountInsulators = in.integer; break;
        case kCircuitBus1: r.Bus1 = in.text; break;
        case kCircuitBus2: r.Bus2 = in.text; break;
        case kCircuitBranch: r.Nel = in.integer; break;
        case kCircuitName: r.Name = in.text; break;
        case kCircuitGmd: r.Wire.k = in.number; break;
        case kCircuitSag: r.Sag = in.number * 1000; break;  // typed in m, kept in mm
        default: break;
        }
        return;
    }
    switch (col) {
    case kShieldBus1: r.Bus1 = in.text; break;
    case kShieldBus2: r.Bus2 = in.text; break;
    case kShieldBranch: r.Nel = in.integer; break;
    case kShieldGmd: r.Wire.k = in.number; break;
    case kShieldSag: r.Sag = in.number * 1000; break;
    default: break;
    }
}

}  // namespace korv::forms
