/*
 * Turns a sibling program's record file into one new sheet of a task, in two stages. The planning
 * stage (PlanZolm or PlanVrax) reads the bytes through LepRecord and builds a Plan of headers and
 * rows in file order, without touching the task. FillSheet then appends a sheet, checks each
 * planned record against GridBounds, collects the segments by column and stores them in ascending
 * order. ImportLepTaskFile drives both stages: it checks path and size first, maps format errors
 * to result codes, and copies the task just before FillSheet so that an exception can put it back.
 */
#include "project/lep_import.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/paths.h"
#include "app/settings.h"
#include "base/binary_le.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/text.h"
#include "calc/conductor.h"
#include "model/current_sheet.h"
#include "model/record_visit.h"
#include "model/sheet_store.h"
#include "model/task_sheets.h"
#include "model/units.h"
#include "project/import_checks.h"
#include "project/layout.h"

namespace korv::project {

using namespace korv::model;

namespace {

// Larger files are not a task of the sibling programs; refusing them keeps
// a stray file from being read into memory whole.
constexpr std::uint64_t kMaxLepFileBytes = 512ull * 1024 * 1024;

// A length byte that claims more than its field holds.
struct LepFormatError {};

// One record, read field by field at its offsets.
class LepRecord {
public:
    // Keeps only a view, so the file data must outlive the record; ImportLepTaskFile holds the
    // string until planning is done.
    explicit LepRecord(std::string_view bytes) : bytes_(bytes) {}

    std::int32_t Int(std::size_t off) const {
        Need(off, 4);
        return base::GetI32(bytes_, off);
    }
    double Real(std::size_t off) const {
        Need(off, 8);
        return base::GetF64(bytes_, off);
    }
    std::uint8_t Byte(std::size_t off) const { return ByteAt(off); }
    // The short string at off whose field ends where the next field starts.
    std::string Text(std::size_t off, std::size_t next) const {
        // The field includes its length byte: Text(8, 39) spans 31 bytes and holds at most 30
        // characters. A length of 31 gives 8 + 1 + 31 = 40 > 39 and throws, which refuses the
        // whole file rather than the single record.
        const std::size_t end = std::min(next, bytes_.size());
        const std::size_t len = ByteAt(off);
        if (off + 1 + len > end) throw LepFormatError{};
        return base::LegacyTextToUTF8(bytes_.substr(off + 1, len));
    }

private:
    void Need(std::size_t off, std::size_t size) const {
        // Each read passes through this check before touching the bytes, so an offset past the
        // record ends in LepFormatError instead of a read outside the view.
        if (off + size > bytes_.size()) throw LepFormatError{};
    }
    std::uint8_t ByteAt(std::size_t off) const {
        Need(off, 1);
        return static_cast<std::uint8_t>(bytes_[off]);
    }
    std::string_view bytes_;
};

// True when each bundle count of circuits and neutrals lies in 0..kMaxBundleCount. The counts come
// from a raw byte, which can hold up to 255; PlanZolm skips a record that fails here.
bool BundlesFit(const struct_varLine& line) {
    auto fits = [](const std::vector<struct_CN>& list) {
        return std::all_of(list.begin(), list.end(),
                           [](const struct_CN& c) { return c.Nbaundle >= 0 && c.Nbaundle <= kMaxBundleCount; });
    };
    return fits(line.Circuits) && fits(line.Neutrales);
}

// Rg of an equivalent depth Dg (m) at the settings frequency: the inverse of
// the depth the calculation derives from Rg.
double ResistivityFromDepth(double dg) {
    const double k = app::Config().wm00() / 1000;  // ω·μ0 per metre
    // The depth enters squared: 1.85 m gives exactly k, 3.7 m gives 4k, and 0 gives 0.
    return (dg / 1.85) * (dg / 1.85) * k;
}

// n + 1 of a stored row or segment number. The largest int stays as it is
// (it lies past the grid either way and is skipped there) instead of
// overflowing.
std::int32_t NextNumber(std::int32_t n) { return n == std::numeric_limits<std::int32_t>::max() ? n : n + 1; }

// Cuts toward zero, so 2.9 gives 2 and -2.9 gives -2. NaN, infinities and values outside the
// 32-bit range give nullopt, because casting such a double to an integer is undefined in C++.
std::optional<std::int32_t> TruncToInt32(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double t = std::trunc(v);
    if (t < std::numeric_limits<std::int32_t>::min() || t > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(t);
}

// ---- the grid the new sheet may fill ----------------------------------------

class GridBounds {
public:
    // Whether a cell at (row, col) may be added; remembers it when so. A row
    // of 0 stands for a segment header.
    bool Take(std::int64_t row, std::int64_t col) {
        // The arguments are 64-bit and are narrowed only after these range checks, so the casts
        // below cannot change a value.
        if (col < kFirstDataIndex || col > kMaxGridIndex) return false;
        if (row != 0 && (row < kFirstDataIndex || row > kMaxGridIndex)) return false;
        const std::int32_t r = std::max<std::int32_t>(max_row_, static_cast<std::int32_t>(row));
        const std::int32_t c = std::max<std::int32_t>(max_col_, static_cast<std::int32_t>(col));
        // The size tested is that of the whole sheet as it would become, not the cell alone: with
        // 10 rows and 500 columns taken so far, a cell at (400, 3) is tested as 400 by 500. A
        // refusal leaves the maxima as they were, so a later, nearer cell can still be taken.
        if (!IsGridSizeValid(r, c)) return false;
        max_row_ = r;
        max_col_ = c;
        return true;
    }

private:
    std::int32_t max_row_ = 0;
    std::int32_t max_col_ = 0;
};

// ---- records turned into what the sheet receives ------------------------------

struct PlannedRecord {
    // Tells which of the fields below are filled: name and length for a header, row for a line.
    // The column is set for both.
    enum Kind { kHeader, kLine } kind = kHeader;
    std::int32_t col = 0;
    std::string name;    // header
    double length = 0;   // header
    struct_varLC row;    // line
};

// The outcome of the planning stage. The records keep file order, which FillSheet relies on when
// two of them name the same cell; with a code other than kLepImportOk the records are not used.
struct Plan {
    std::vector<PlannedRecord> records;
    std::int32_t skipped = 0;
    std::int32_t code = kLepImportOk;
};

// Builds a segment for a column that has none yet, with defaults where the file gives nothing
// usable. An empty name at column 5 becomes "Segment 5", and a length that is zero, negative, NaN
// or infinite becomes 1.
struct_varSegment_LC NewImportSegment(std::int32_t col, std::int32_t type, const std::string& name, double length) {
    struct_varSegment_LC segment;
    segment.General.TypeSegment = type;
    segment.General.Col = col;
    segment.General.name = name.empty() ? "Segment " + std::to_string(col) : name;
    segment.General.length = (length > 0 && std::isfinite(length)) ? length : 1;
    segment.General.t = 20;
    segment.General.Step = 1;
    segment.General.flagPoT = false;
    return segment;
}

// ---- ZOLM --------------------------------------------------------------------

constexpr std::array<std::size_t, 12> kZolmCircuitInts = {39, 43, 47, 51, 55, 59, 71, 75, 79, 83, 87, 91};
// Starts of four wire blocks, 86 bytes apart: the first two belong to the circuits, the last two
// to the neutrals. Within a block the title is at +0, r50 at +31 and d at +39.
constexpr std::size_t kZolmBlock[4] = {144, 230, 316, 402};

// Decides whether a record is a line record: positive row and segment numbers, circuit coordinates
// within ±100000, and a diameter in at least one of the two circuit blocks.
bool ZolmLineAcceptable(const LepRecord& rec) {
    if (rec.Int(0) <= 0 || rec.Int(4) <= 0) return false;
    for (std::size_t off : kZolmCircuitInts)
        if (std::abs(static_cast<std::int64_t>(rec.Int(off))) > 100000) return false;
    auto diameter = [&](std::size_t off) {
        const double d = rec.Real(off);
        return std::abs(d) < 1e-6 ? 0.0 : d;
    };
    // 183 and 269 are the d fields of the circuit blocks, 144 + 39 and 230 + 39. A value below
    // 1e-6 in size counts as no diameter.
    return diameter(183) != 0 || diameter(269) != 0;
}

std::int32_t ZolmShieldMode(std::uint8_t code) {
    std::int32_t c = code;
    // Codes 0 to 3 are first rewritten as 100, 111, 122 and 133, so that the last digit alone
    // selects the mode. Code 2 becomes 122 and gives 3, code 112 also gives 3, and codes 4 to 99
    // give 0.
    if (c <= 3) c = 100 + 11 * c;
    if (c < 100) return 0;
    switch (c % 10) {
        case 0: return 0;
        case 1: return 2;
        case 2: return 3;
        case 3: return 4;
        default: return 0;
    }
}

struct_Wire ZolmWire(const LepRecord& rec, std::size_t block) {
    struct_Wire w;
    w.Title = rec.Text(block, block + 31);
    w.r50 = rec.Real(block + 31);
    w.d = rec.Real(block + 39);
    return w;
}

// Builds an overhead row from a record that ZolmLineAcceptable has taken. Texts with a bad length
// byte throw out of here and end the whole import; non-finite numbers pass through and are caught
// by AllFinite in PlanZolm.
struct_varLC ZolmRow(const LepRecord& rec) {
    struct_varLC row;
    const std::int32_t number = NextNumber(rec.Int(0));
    row.Row = number;
    row.typeLC = 0;
    row.General.Dg = rec.Int(596);
    row.General.Rg = ResistivityFromDepth(row.General.Dg);
    row.General.PoTXbegin = row.General.PoTXend = rec.Real(566);
    row.General.Step = 1;

    auto& line = row.Line;
    line.Row = number;
    line.General.Tower = rec.Text(8, 39);
    line.General.UTower = ZolmVoltageClass(rec.Text(105, 144), line.General.Tower);
    // Depends on UTower being set the line before; a class that is not in the table leaves Hmin at
    // -1, which the circuits and neutrals below copy.
    line.General.Hmin = VoltageClassHmin(line.General.UTower);

    const std::string insulator = rec.Text(488, 519);
    const double insulator_l = rec.Real(519);
    const std::uint8_t insulators = rec.Byte(595);
    const std::int32_t mode = ZolmShieldMode(rec.Byte(594));

    for (int k = 0; k < 2; ++k) {
        // The integers of one circuit lie together, three heights and three x values: circuit 0 at
        // 39 and 71, circuit 1 at 51 and 83.
        const std::size_t hy = 39 + 12 * k, hx = 71 + 12 * k;
        const std::int32_t ya = rec.Int(hy), yb = rec.Int(hy + 4), yc = rec.Int(hy + 8);
        // Three zero heights mean that the circuit is absent. Since idCurrent is the position in
        // the list, a record with only the second circuit stores it as number 0.
        if (ya == 0 && yb == 0 && yc == 0) continue;
        struct_CN c;
        c.idCurrent = static_cast<std::int32_t>(line.Circuits.size());
        c.Row = number;
        c.Yes = true;
        c.Bus1 = base::Trim(rec.Text(600 + 12 * k, 606 + 12 * k));
        c.Bus2 = base::Trim(rec.Text(606 + 12 * k, 612 + 12 * k));
        c.Nel = rec.Int(648 + 4 * k);
        c.Hmin = line.General.Hmin;
        // Count and spacing share a 5-byte group, one byte followed by a 4-byte integer: 574 and
        // 575 for circuit 0, 579 and 580 for circuit 1.
        c.Nbaundle = rec.Byte(574 + 5 * k);
        c.Lbaundle = rec.Int(575 + 5 * k);
        c.CountInsulators = insulators;
        c.Wire = ZolmWire(rec, kZolmBlock[k]);
        c.Wire.k = rec.Real(706);
        c.Insulator.Title = insulator;
        c.Insulator.l = insulator_l;
        const std::int32_t ys[3] = {ya, yb, yc};
        struct_PhaseCoord* phases[3] = {&c.PhaseA, &c.PhaseB, &c.PhaseC};
        for (int p = 0; p < 3; ++p) {
            phases[p]->idCurrent = p;
            phases[p]->x = rec.Int(hx + 4 * p);
            phases[p]->y = ys[p];
        }
        line.Circuits.push_back(std::move(c));
    }

    for (int k = 0; k < 2; ++k) {
        const std::int32_t y = rec.Int(63 + 4 * k);
        // A neutral has one height, so a single zero marks it as absent. The remaining ones are
        // numbered without gaps, as the circuits are.
        if (y == 0) continue;
        struct_CN s;
        s.idCurrent = static_cast<std::int32_t>(line.Neutrales.size());
        s.Row = number;
        s.Yes = true;
        s.Bus1 = base::Trim(rec.Text(624 + 12 * k, 630 + 12 * k));
        s.Bus2 = base::Trim(rec.Text(630 + 12 * k, 636 + 12 * k));
        s.Hmin = line.General.Hmin;
        s.Wire = ZolmWire(rec, kZolmBlock[2 + k]);
        // A neutral without a title gets d = -1 whatever diameter the record stores; circuits have
        // no such rule.
        if (base::Trim(s.Wire.Title).empty()) s.Wire.d = -1;
        // The record has no x50 field that is read here; the value is taken from the text of the
        // title.
        s.Wire.x50 = base::NumberAfterMarker(s.Wire.Title);
        s.Wire.k = rec.Real(714);
        s.Nbaundle = rec.Byte(584 + 5 * k);
        s.Lbaundle = rec.Int(585 + 5 * k);
        s.PhaseA.x = rec.Int(95 + 4 * k);
        s.PhaseA.y = y;
        s.PhaseA.yNew = y;
        s.PhaseB.idCurrent = 1;
        s.PhaseC.idCurrent = 2;
        s.mode = mode;
        line.Neutrales.push_back(std::move(s));
    }

    calc::ApplyCommonMinimum(line);
    return row;
}

// Sorts each record into header, line or skipped. A header has row number 0 and a positive segment
// number and reuses the first wire block: its name lies where a line keeps the wire title, its
// length where a line keeps r50.
Plan PlanZolm(std::string_view data) {
    Plan plan;
    const std::size_t count = data.size() / kZolmRecordSize;
    std::int32_t acceptable = 0;
    for (std::size_t i = 0; i < count; ++i) {
        LepRecord rec(data.substr(i * kZolmRecordSize, kZolmRecordSize));
        const std::int32_t n = rec.Int(0), s = rec.Int(4);
        PlannedRecord p;
        p.col = NextNumber(s);
        if (n == 0 && s > 0) {
            p.kind = PlannedRecord::kHeader;
            p.name = rec.Text(144, 175);
            p.length = rec.Real(175);
        } else if (ZolmLineAcceptable(rec)) {
            // Counted before the checks on finite numbers and bundles. A file whose line records
            // all fail those checks is therefore still a valid file with skipped records, not a
            // bad format.
            ++acceptable;
            p.kind = PlannedRecord::kLine;
            p.row = ZolmRow(rec);
            if (!AllFinite(p.row) || !BundlesFit(p.row.Line)) {
                ++plan.skipped;
                continue;
            }
        } else {
            ++plan.skipped;
            continue;
        }
        plan.records.push_back(std::move(p));
    }
    // Headers alone do not make a ZOLM file: without an acceptable line record the file is
    // refused, and the skipped count never reaches the caller.
    if (acceptable == 0) plan.code = kLepImportBadFormat;
    return plan;
}

// ---- VRAX ----------------------------------------------------------------------

struct_varLC VraxRow(const LepRecord& rec, bool& storable) {
    // Set to false further down when a value has no place in the task; the caller then drops the
    // row and counts it as skipped.
    storable = true;
    struct_varLC row;
    const std::int32_t number = NextNumber(rec.Int(0));
    row.Row = number;
    row.typeLC = 1;
    row.General.Dg = rec.Int(678);
    row.General.Rg = ResistivityFromDepth(row.General.Dg);
    row.General.Step = 1;

    auto& part = row.Cable;
    part.Row = number;
    part.Bus1 = rec.Text(682, 688);
    // The next field read starts at 2324, far beyond what a length byte can claim: 688 + 1 + 255 =
    // 944, so this text cannot break its bound.
    part.Bus2 = rec.Text(688, 2324);

    auto& lay = part.General;
    lay.U = rec.Real(39);
    lay.Mode = rec.Byte(676);
    lay.T = rec.Real(630);
    const std::uint8_t arrangement = rec.Byte(677);
    // The file's codes 1 and 2 trade places and other codes are kept. The default positions at the
    // end of this function use the translated value, so the translation has to come first.
    lay.PositionABC = arrangement == 1 ? 2 : arrangement == 2 ? 1 : arrangement;
    double* pos[6] = {&lay.Ax, &lay.Ay, &lay.Bx, &lay.By, &lay.Cx, &lay.Cy};
    // Remembers whether the six stored coordinates, which fill the record from 2324 to its end at
    // 2372, are all exactly zero. Only then are positions derived from D12 below.
    bool all_zero = true;
    for (int k = 0; k < 6; ++k) {
        *pos[k] = rec.Real(2324 + 8 * k);
        if (*pos[k] != 0) all_zero = false;
    }

    auto& cable = part.Cable;
    cable.Title = rec.Text(8, 39);
    cable.Group = rec.Text(169, 247);
    cable.U = rec.Real(39);
    cable.D = rec.Real(71);
    cable.Cud = rec.Real(87);
    cable.D12 = rec.Real(638);
    cable.D13 = rec.Real(646);
    cable.D23 = rec.Real(654);
    cable.Conductor_F = rec.Real(47);
    cable.Conductor_Rpu = rec.Real(79);
    cable.Shield_F = rec.Real(135);
    // This and the next three values are stored at half of what the file holds; both thicknesses
    // below are differences of the halved values.
    cable.Conductor_Radius = rec.Real(55) / 2;
    cable.Shield_RadiusIn = rec.Real(95) / 2;
    cable.Shield_RadiusOut = rec.Real(103) / 2;
    cable.Cable_Full_Diametr = rec.Real(63) / 2;
    // A segment count outside the integers is not a number the task holds.
    if (auto seg = TruncToInt32(rec.Real(127)))
        cable.Conductor_Segment = *seg;
    else
        storable = false;
    const auto core = TruncToInt32(rec.Real(159));
    // Only a stored 1 is told apart, and it becomes 2; other numbers, and a value that is not a
    // usable integer, become 0 without rejecting the row.
    cable.Core_Count = (core && *core == 1) ? 2 : 0;
    // Resistance per length times cross-section gives the resistivity. 0.12 × 240 = 28.8 lies
    // within 20..32 and gives material 1, while 0.075 × 240 = 18 gives 0.
    const double product = cable.Conductor_Rpu * cable.Conductor_F;
    cable.Conductor_Material = (product >= 20 && product <= 32) ? 1 : 0;
    cable.Insulator_Thickness = cable.Shield_RadiusIn - cable.Conductor_Radius;
    cable.Shield_Thickness = cable.Shield_RadiusOut - cable.Shield_RadiusIn;
    const TVraxShieldClass shield = VraxShieldMaterialClass(rec.Real(111));
    cable.Shield_Material = shield.Material;
    // Without a cross-section there is no resistance to derive.
    cable.Shield_Rpu = (shield.Rho > 0 && cable.Shield_F != 0) ? shield.Rho / cable.Shield_F : 0;

    // Without stored coordinates the phases are placed from the spacing d, with A left at (0, 0),
    // the point that RebaseVraxSegment later looks for. Codes 0 and 1 put B and C at d and 2d
    // along x or y; a code outside 0..2 leaves all three phases at zero.
    if (all_zero) {
        const double d = cable.D12;
        switch (lay.PositionABC) {
            case 0: lay.Bx = d; lay.Cx = 2 * d; break;
            case 1: lay.By = d; lay.Cy = 2 * d; break;
            case 2:
                lay.Bx = d;
                lay.Cx = d / 2;
                // Height of an equilateral triangle: with d = 0.2, B is at (0.2, 0) and C at (0.1,
                // 0.1732), so all three distances are 0.2.
                lay.Cy = std::sqrt(d * d - (d / 2) * (d / 2));
                break;
            default: break;
        }
    }
    return row;
}

// Runs over the data twice: the first pass judges the format and refuses the whole file on one
// failing record, the second converts the records and skips only those that cannot be used.
Plan PlanVrax(std::string_view data) {
    Plan plan;
    const std::size_t count = data.size() / kVraxRecordSize;
    if (count == 0) {
        plan.code = kLepImportNotFound;
        return plan;
    }
    for (std::size_t i = 0; i < count; ++i) {
        LepRecord rec(data.substr(i * kVraxRecordSize, kVraxRecordSize));
        // The negated comparisons also refuse NaN, for which a plain "greater or equal" test would
        // be false. Negative row or segment numbers pass here and are skipped one by one in the
        // second pass.
        if (rec.Int(0) > 1000 || rec.Int(4) > 1000 || !(std::abs(rec.Real(247)) < 1e-6) ||
            !(std::abs(rec.Real(333)) < 1e-6)) {
            plan.code = kLepImportBadFormat;
            return plan;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        LepRecord rec(data.substr(i * kVraxRecordSize, kVraxRecordSize));
        const std::int32_t n = rec.Int(0), s = rec.Int(4);
        if (n < 0 || s < 1) {
            ++plan.skipped;
            continue;
        }
        PlannedRecord p;
        p.col = NextNumber(s);
        if (n == 0) {
            p.kind = PlannedRecord::kHeader;
            // In a header, bytes 208 to 247 hold a name and a length; in a line record they are
            // part of the Group text. The row number must therefore be looked at before either is
            // read.
            p.name = rec.Text(208, 239);
            p.length = rec.Real(239);
        } else {
            p.kind = PlannedRecord::kLine;
            bool storable = true;
            p.row = VraxRow(rec, storable);
            if (!storable || !AllFinite(p.row)) {
                ++plan.skipped;
                continue;
            }
        }
        plan.records.push_back(std::move(p));
    }
    return plan;
}

// ---- the new sheet ---------------------------------------------------------------

std::string FileTitle(const std::string& name) {
    std::string title = base::FileNamePart(app::ToUnixPathSeparators(name));
    // Only the last extension goes: "line.v2.lep" gives "line.v2". The test dot > 0 keeps a name
    // such as ".lep" from becoming empty.
    if (auto dot = title.find_last_of('.'); dot != std::string::npos && dot > 0) title.erase(dot);
    return base::LegacyTextToUTF8(title);
}

// A new empty line sheet of the kind, current, titled after the file.
struct_sheetLC& AppendImportSheet(struct_Task& task, bool cable, const std::string& title) {
    task.General.Tab_El = cable ? kTabCable : kTabOverhead;
    if (cable)
        AddKLSheet(task, task.General.DefaultSheetName);
    else
        AddVLSheet(task, task.General.DefaultSheetName);
    SetCurrentSheetName(task, title);
    return *CurrentLineSheet(task);
}

// Applies a plan to the task. From the first call on the task is changed, and an exception leaves
// it half filled; undoing that is left to ImportLepTaskFile.
void FillSheet(struct_Task& task, const Plan& plan, const std::string& title, bool cable, TLepImportStats& stats) {
    struct_sheetLC& sheet = AppendImportSheet(task, cable, title);
    const std::int32_t type = cable ? 1 : 0;

    // The segments are built apart, found by column, and the sheet receives
    // them once at the end: storing each into the sheet as it comes would
    // search and sort the whole sheet for every record, and a long line has
    // tens of thousands of segments.
    struct Building {
        struct_varSegment_LC segment;
        std::unordered_map<std::int32_t, std::size_t> rows;  // Row -> position in Lines
    };
    std::map<std::int32_t, Building> segments;
    // Segments that the new sheet already has join the map under their column, so a record for
    // that column fills the existing segment instead of adding a second one.
    for (auto& s : sheet.Segments) segments[s.General.Col].segment = std::move(s);
    auto ensure = [&](std::int32_t col, const std::string& name, double length) -> Building& {
        // The first record that names a column settles its name and length. If a line record
        // creates column 3 as "Segment 3", a header for column 3 that comes later changes nothing.
        auto [it, added] = segments.try_emplace(col);
        if (added) it->second.segment = NewImportSegment(col, type, name, length);
        return it->second;
    };

    GridBounds grid;
    for (const PlannedRecord& p : plan.records) {
        if (!grid.Take(p.kind == PlannedRecord::kHeader ? 0 : p.row.Row, p.col)) {
            ++stats.SkippedRecords;
            continue;
        }
        if (p.kind == PlannedRecord::kHeader) {
            ensure(p.col, p.name, p.length);
            continue;
        }
        Building& b = ensure(p.col, "", 0);
        // Also needed for a segment that came with the sheet, since ensure sets the type only on
        // those it creates.
        b.segment.General.TypeSegment = type;
        if (auto it = b.rows.find(p.row.Row); it != b.rows.end()) {
            b.segment.Lines[it->second] = p.row;  // a later record of the same row wins
        } else {
            b.rows.emplace(p.row.Row, b.segment.Lines.size());
            b.segment.Lines.push_back(p.row);
        }
        // Counts records, not distinct rows: two records for the same cell add 2 although one row
        // remains.
        ++stats.ImportedRows;
    }

    sheet.Segments.clear();
    sheet.Segments.reserve(segments.size());
    for (auto& [col, b] : segments) {
        struct_varSegment_LC& segment = b.segment;
        // Sorting makes the positions in b.rows stale, so it must wait until the last record is
        // placed. The rebase comes after that as well, because it needs all rows of the segment to
        // find the origin.
        SortLCRows(segment);
        if (cable) RebaseVraxSegment(segment);
        segment.General.Col = col;
        // The number equals the position in the sheet; the map yields ascending columns, so both
        // rise together.
        segment.idCurrent = static_cast<std::int32_t>(sheet.Segments.size());
        RefreshLineSegment(segment);
        sheet.Segments.push_back(std::move(segment));
    }
}

}  // namespace

// Returns a code for a missing or malformed file and lets other exceptions pass. The statistics
// are cleared at once, so an early return reports zeros.
std::int32_t ImportLepTaskFile(struct_Task& task, const std::string& name, bool cable, TLepImportStats* stats) {
    TLepImportStats local;
    TLepImportStats& out = stats ? *stats : local;
    out = {};

    std::string path;
    if (app::ResolvePath(name, app::GetAppBaseDir(), app::rkFile, path) != app::rsFound) return kLepImportNotFound;
    const std::size_t record = cable ? kVraxRecordSize : kZolmRecordSize;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return kLepImportNotFound;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    // The size must be a whole number of records: 7300 bytes are ten ZOLM records, 7301 are
    // refused. This is checked before the read, so an oversized file is not loaded.
    if (size == 0 || size % record != 0 || size > kMaxLepFileBytes) return kLepImportBadFormat;

    std::string data;
    try {
        data = base::ReadFileBytes(path, kMaxLepFileBytes);
    } catch (const base::EFOpenError&) {
        return kLepImportNotFound;
    }
    // The file may have changed between the size check and the read.
    if (data.empty() || data.size() % record != 0) return kLepImportBadFormat;

    // Planning reads only the file; the task changes from FillSheet on.
    Plan plan;
    try {
        plan = cable ? PlanVrax(data) : PlanZolm(data);
    } catch (const LepFormatError&) {
        plan.code = kLepImportBadFormat;
    }
    if (plan.code != kLepImportOk) return plan.code;
    out.SkippedRecords = plan.skipped;

    // Taken only after planning has succeeded, so a refused file does not cost a copy of the task.
    const struct_Task snapshot = task;
    try {
        FillSheet(task, plan, FileTitle(name), cable, out);
    } catch (...) {
        task = snapshot;
        throw;
    }
    return kLepImportOk;
}

std::int32_t ImportLepTaskFile(const std::string& name, bool cable, TLepImportStats* stats) {
    return ImportLepTaskFile(CurrentTask(), name, cable, stats);
}

std::int32_t ImportZolmTaskFile(const std::string& name, TLepImportStats* stats) {
    return ImportLepTaskFile(name, false, stats);
}

std::int32_t ImportVraxTaskFile(const std::string& name, TLepImportStats* stats) {
    return ImportLepTaskFile(name, true, stats);
}

std::string LegacyImportErrorMessage(std::int32_t code) { return base::Format("Legacy import error %d", {code}); }

// An exact class text, once trimmed, decides; "110 kV" is not exact and falls through to the
// search in the tower name.
double ZolmVoltageClass(std::string_view class_text, std::string_view tower_name) {
    struct VoltageText {
        std::string_view text;
        double kv;
    };
    // The ascending order matters to the second loop, where a later match replaces an earlier one:
    // a tower name holding both "35" and "110" gives 110.
    static constexpr std::array<VoltageText, 8> kClasses = {
        {{"35", 35}, {"110", 110}, {"150", 150}, {"220", 220}, {"330", 330}, {"500", 500}, {"750", 750}, {"1150", 1150}}};
    const std::string trimmed = base::Trim(class_text);
    for (const auto& c : kClasses)
        if (trimmed == c.text) return c.kv;
    // The last class named in the tower name wins: "1150" also holds "150".
    double found = 2000;
    for (const auto& c : kClasses)
        if (tower_name.find(c.text) != std::string_view::npos) found = c.kv;
    return found;
}

double VoltageClassHmin(double u) {
    // Compares for exact equality without a tolerance, and the first matching entry wins.
    for (const struct_U& c : VoltageClassesOrDefaults().Items)
        if (c.U == u) return c.Hmin;
    return -1;
}

TVraxShieldClass VraxShieldMaterialClass(double r) {
    const auto& cfg = app::Config();
    auto rho = [](double setting, double fallback) { return setting == 0 ? fallback : setting; };
    if (r >= 0.02 && r <= 0.03) return {1, rho(cfg.Al, 28.4)};
    if (r >= 0.016 && r <= 0.019) return {0, rho(cfg.Cu, 17.241)};
    if (r >= 0.16 && r <= 0.19) return {2, rho(cfg.Fe, 138)};
    if (r >= 0.2 && r <= 0.3) return {3, rho(cfg.Pb, 214)};
    return {0, 0};
}

// Splits each phase's absolute position anew into trench position and offset, keeping the phases'
// places relative to each other. With the trench at 1 and phases at -0.1, 0.1 and 0.3, the
// absolute values are 0.9, 1.1 and 1.3; the trench moves to 0.9 and the offsets become 0, 0.2 and
// 0.4.
void RebaseVraxSegment(struct_varSegment_LC& segment) {
    if (segment.Lines.empty()) return;
    auto absolute = [](const struct_varLC& row) {
        const auto& g = row.General;
        const auto& l = row.Cable.General;
        return std::array<std::array<double, 2>, 3>{{{g.PoTXbegin + l.Ax, g.PoTYbegin + l.Ay},
                                                    {g.PoTXbegin + l.Bx, g.PoTYbegin + l.By},
                                                    {g.PoTXbegin + l.Cx, g.PoTYbegin + l.Cy}}};
    };
    std::optional<std::array<double, 2>> origin;
    for (const auto& row : segment.Lines) {
        for (const auto& p : absolute(row))
            if (std::abs(p[0]) < 1e-9 && std::abs(p[1]) < 1e-9) {
                origin = p;
                break;
            }
        if (origin) break;
    }
    // With no phase at the origin the segment keeps its positions and offsets, including offsets
    // whose minimum is not 0.
    if (!origin) return;
    const double ox = (*origin)[0], oy = (*origin)[1];
    // Clears the rounding left by the subtractions, so that the smallest offset is exactly 0.
    auto snap = [](double v) { return std::abs(v) < 1e-9 ? 0.0 : v; };
    for (auto& row : segment.Lines) {
        // Computed before the row is written, because absolute reads the same trench and offset
        // fields that are replaced below.
        const auto p = absolute(row);
        const double x = std::min({p[0][0], p[1][0], p[2][0]}) - ox;
        const double y = std::min({p[0][1], p[1][1], p[2][1]}) - oy;
        auto& g = row.General;
        g.PoTXbegin = g.PoTXend = x;
        g.PoTYbegin = g.PoTYend = y;
        auto& l = row.Cable.General;
        l.Ax = snap(p[0][0] - ox - x);
        l.Ay = snap(p[0][1] - oy - y);
        l.Bx = snap(p[1][0] - ox - x);
        l.By = snap(p[1][1] - oy - y);
        l.Cx = snap(p[2][0] - ox - x);
        l.Cy = snap(p[2][1] - oy - y);
    }
}

}  // namespace korv::project
