/*
 * Checks a task in two independent ways and reports the first fault as a text that names its
 * place, with an empty string meaning none. The layout checks, led by TaskLayoutFault, ask whether
 * the current tab and sheets exist and whether rows and columns fit the grid. The store checks,
 * led by TaskStoreFault, look for duplicate positions, wrong segment types, out-of-range steps,
 * units and counts, and a matrix that is not square. Neither group calls the other, so a caller
 * that needs both guarantees must run both. The bool functions wrap the layout checks and drop the
 * text.
 */
#include "project/layout.h"

#include <algorithm>
#include <set>

#include "model/units.h"

namespace korv::project {

namespace {

using namespace korv::model;

// Both ends are allowed. Indices below kFirstDataIndex are refused for sheets, though results may
// start at 0.
bool InDataRange(std::int32_t index) { return index >= kFirstDataIndex && index <= kMaxGridIndex; }

// Extends a path by one list element: "Line_Models[0]", "Segments" and 2 give
// "Line_Models[0].Segments[2]". The index is the position in the list, not a grid row or column.
std::string At(const std::string& where, const char* field, std::size_t index) {
    return where + "." + field + "[" + std::to_string(index) + "]";
}

// Gives texts such as "General.TypeSegment 2 is outside 0 to 1"; both bounds are themselves
// allowed values.
std::string Outside(const std::string& place, std::int64_t value, std::int64_t lo, std::int64_t hi) {
    return place + " " + std::to_string(value) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi);
}

template <class Segment>
std::string DuplicateRowFault(const Segment& segment, const std::string& where) {
    // The set finds repeats in any order, so Lines need not be sorted: rows 2, 5, 2 are reported
    // at the second 2. Only one segment is looked at, and different segments may use the same row
    // numbers.
    std::set<std::int32_t> rows;
    for (const auto& line : segment.Lines)
        if (!rows.insert(line.Row).second) return where + " holds two rows numbered " + std::to_string(line.Row);
    return "";
}

template <class Sheet>
std::string DuplicateColFault(const Sheet& sheet, const std::string& where) {
    // Columns must be unique across the whole sheet, unlike rows, which must be unique only within
    // a segment.
    std::set<std::int32_t> cols;
    for (const auto& segment : sheet.Segments)
        if (!cols.insert(segment.General.Col).second)
            return where + " holds two segments in column " + std::to_string(segment.General.Col);
    return "";
}

std::string BundleFault(const std::vector<struct_CN>& conductors, const std::string& where) {
    for (std::size_t k = 0; k < conductors.size(); ++k) {
        // A count of 0 is accepted; only negative values and those above kMaxBundleCount are
        // refused.
        std::int32_t n = conductors[k].Nbaundle;
        if (n < 0 || n > kMaxBundleCount) return Outside(where + "[" + std::to_string(k) + "].Nbaundle", n, 0, kMaxBundleCount);
    }
    return "";
}

// Which segment types a line sheet of a kind takes: -1 both.
std::string LineSheetsFault(const std::vector<struct_sheetLC>& sheets, const char* key, int only_type) {
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        std::string sheet_at = std::string(key) + "[" + std::to_string(s) + "]";
        if (auto f = DuplicateColFault(sheets[s], sheet_at); !f.empty()) return f;
        for (std::size_t g = 0; g < sheets[s].Segments.size(); ++g) {
            const auto& segment = sheets[s].Segments[g];
            std::string at = At(sheet_at, "Segments", g);
            // An only_type of -1 skips this test, and then any TypeSegment passes; the limit to 0
            // and 1 is kept by SegmentLayoutFault.
            if (only_type >= 0 && segment.General.TypeSegment != only_type)
                return at + (only_type == 0 ? " is a cable segment on an overhead-line sheet"
                                            : " is an overhead-line segment on a cable-line sheet");
            if (auto f = SegmentStoreFault(segment, at); !f.empty()) return f;
        }
    }
    return "";
}

// Serves the TAT and Reac sheets. It checks only for repeated columns and rows, not the steps,
// units and bundle counts that SegmentStoreFault checks on line sheets.
template <class Sheet>
std::string SingleSegmentSheetsFault(const std::vector<Sheet>& sheets, const char* key) {
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        std::string sheet_at = std::string(key) + "[" + std::to_string(s) + "]";
        if (auto f = DuplicateColFault(sheets[s], sheet_at); !f.empty()) return f;
        for (std::size_t g = 0; g < sheets[s].Segments.size(); ++g)
            if (auto f = DuplicateRowFault(sheets[s].Segments[g], At(sheet_at, "Segments", g)); !f.empty()) return f;
    }
    return "";
}

template <class Sheet>
std::string SingleSegmentSheetsLayoutFault(const std::vector<Sheet>& sheets, const char* key) {
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const std::string sheet_at = std::string(key) + "[" + std::to_string(s) + "]";
        for (std::size_t g = 0; g < sheets[s].Segments.size(); ++g) {
            const auto& segment = sheets[s].Segments[g];
            const std::string at = At(sheet_at, "Segments", g);
            // Together with the duplicate-column check in SingleSegmentSheetsFault this leaves a
            // sheet at most one segment, since a second one would have to share this column.
            if (segment.General.Col != kSingleSegmentCol)
                return at + ".General.Col " + std::to_string(segment.General.Col) + " is not " +
                       std::to_string(kSingleSegmentCol);
            // Rows are tested one by one with no cell count afterwards, unlike on line sheets,
            // because the column is fixed.
            for (std::size_t r = 0; r < segment.Lines.size(); ++r)
                if (!InDataRange(segment.Lines[r].Row))
                    return Outside(At(at, "Lines", r) + ".Row", segment.Lines[r].Row, kFirstDataIndex, kMaxGridIndex);
        }
    }
    return "";
}

std::string GridFault(const std::string& what, std::int32_t rows, std::int32_t columns) {
    return what + " spans " + std::to_string(rows) + " rows and " + std::to_string(columns) +
           " columns, more than the grid's " + std::to_string(kMaxGridCells) + " cells";
}

template <class Sheets>
std::string CurrentIndexFault(const char* field, std::int32_t index, const char* key, const Sheets& sheets) {
    // An empty list has no valid index, so even index 0 is a fault then. As TaskLayoutFault calls
    // this for all five kinds, a task needs at least one sheet of every kind.
    if (index >= 0 && static_cast<std::size_t>(index) < sheets.size()) return "";
    return std::string("General.") + field + " " + std::to_string(index) + " names no sheet: " + key + " holds " +
           std::to_string(sheets.size());
}

}  // namespace

bool IsGridSizeValid(std::int32_t rows, std::int32_t columns) {
    if (rows < 0 || rows > kMaxGridIndex || columns < 0 || columns > kMaxGridIndex) return false;
    // Widened to 64 bits before multiplying, as two factors of 50000 already give 2.5e9, more than
    // 32 bits hold. The margin is added to both sides, so it counts towards the limit even for an
    // empty grid.
    return (static_cast<std::int64_t>(rows) + kGridMargin) * (static_cast<std::int64_t>(columns) + kGridMargin) <=
           kMaxGridCells;
}

// The empty place only shortens a text that is thrown away here; the checks are the same.
bool IsSegmentLayoutValid(const struct_varSegment_LC& segment) { return SegmentLayoutFault(segment, "").empty(); }

bool IsLineSheetsLayoutValid(const std::vector<struct_sheetLC>& sheets) {
    return LineSheetsLayoutFault(sheets, "").empty();
}

bool IsResultLayoutValid(const struct_varSegmentResult& results) { return ResultLayoutFault(results, "").empty(); }

bool ValidateTaskLayout(const struct_Task& task) { return TaskLayoutFault(task).empty(); }

std::string SegmentLayoutFault(const struct_varSegment_LC& segment, const std::string& where) {
    // Without a place the paths start at the field itself, as in "General.Col", with no leading
    // dot.
    const std::string prefix = where.empty() ? "" : where + ".";
    if (!InDataRange(segment.General.Col))
        return Outside(prefix + "General.Col", segment.General.Col, kFirstDataIndex, kMaxGridIndex);
    if (segment.General.TypeSegment != 0 && segment.General.TypeSegment != 1)
        return Outside(prefix + "General.TypeSegment", segment.General.TypeSegment, 0, 1);
    for (std::size_t r = 0; r < segment.Lines.size(); ++r)
        if (!InDataRange(segment.Lines[r].Row))
            return Outside(prefix + "Lines[" + std::to_string(r) + "].Row", segment.Lines[r].Row, kFirstDataIndex,
                           kMaxGridIndex);
    return "";
}

std::string LineSheetsLayoutFault(const std::vector<struct_sheetLC>& sheets, const std::string& key) {
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const std::string sheet_at = key + "[" + std::to_string(s) + "]";
        // Starting at 0 lets a sheet without segments pass as a grid of 0 by 0.
        std::int32_t max_row = 0, max_col = 0;
        for (std::size_t g = 0; g < sheets[s].Segments.size(); ++g) {
            const auto& segment = sheets[s].Segments[g];
            // Must come before the maxima are updated, so that these hold only numbers already
            // known to be in range.
            if (auto f = SegmentLayoutFault(segment, At(sheet_at, "Segments", g)); !f.empty()) return f;
            max_col = std::max(max_col, segment.General.Col);
            for (const auto& line : segment.Lines) max_row = std::max(max_row, line.Row);
        }
        // Each number can be in range and the sheet still be too large. The largest row and the
        // largest column may come from different segments, because the grid has to span both.
        if (!IsGridSizeValid(max_row, max_col)) return GridFault(sheet_at, max_row, max_col);
    }
    return "";
}

std::string ResultLayoutFault(const struct_varSegmentResult& results, const std::string& where) {
    const std::string prefix = where.empty() ? "" : where + ".";
    // Every number in range first: then the largest ones are too, and only
    // the cell count is left to check.
    std::int32_t columns = 0, rows = 0;
    for (std::size_t s = 0; s < results.Results.size(); ++s) {
        const auto& segment = results.Results[s];
        const std::string at = prefix + "Results[" + std::to_string(s) + "]";
        // Unlike the columns of a sheet, a result column may be 0; the same holds for Calc_Row
        // below.
        if (segment.Calc_Col < 0 || segment.Calc_Col > kMaxGridIndex)
            return Outside(at + ".Calc_Col", segment.Calc_Col, 0, kMaxGridIndex);
        columns = std::max(columns, segment.Calc_Col);
        for (std::size_t c = 0; c < segment.circuits.size(); ++c) {
            const std::int32_t row = segment.circuits[c].Calc_Row;
            if (row < 0 || row > kMaxGridIndex) return Outside(At(at, "circuits", c) + ".Calc_Row", row, 0, kMaxGridIndex);
            rows = std::max(rows, row);
        }
    }
    // The maxima run over all results together, so the limit applies to one grid that holds every
    // segment and circuit.
    if (!IsGridSizeValid(rows, columns)) return GridFault(where.empty() ? "the results" : where, rows, columns);
    return "";
}

std::string TaskLayoutFault(const struct_Task& task) {
    const auto& g = task.General;
    // Relies on kTabOverhead and kTabReac being the lowest and highest tab numbers; a tab added
    // outside them would be refused here.
    if (g.Tab_El < kTabOverhead || g.Tab_El > kTabReac) return Outside("General.Tab_El", g.Tab_El, kTabOverhead, kTabReac);
    if (auto f = CurrentIndexFault("Tab_SheetVL", g.Tab_SheetVL, "Line_Models", task.Line_Models); !f.empty()) return f;
    if (auto f = CurrentIndexFault("Tab_SheetKL", g.Tab_SheetKL, "Cable_Models", task.Cable_Models); !f.empty()) return f;
    if (auto f = CurrentIndexFault("Tab_SheetVLKL", g.Tab_SheetVLKL, "Line_Cable_Models", task.Line_Cable_Models);
        !f.empty())
        return f;
    if (auto f = CurrentIndexFault("Tab_SheetTAT", g.Tab_SheetTAT, "TAT_Models", task.TAT_Models); !f.empty()) return f;
    if (auto f = CurrentIndexFault("Tab_SheetReac", g.Tab_SheetReac, "Reac_Models", task.Reac_Models); !f.empty())
        return f;
    if (auto f = LineSheetsLayoutFault(task.Line_Models, "Line_Models"); !f.empty()) return f;
    if (auto f = LineSheetsLayoutFault(task.Cable_Models, "Cable_Models"); !f.empty()) return f;
    if (auto f = LineSheetsLayoutFault(task.Line_Cable_Models, "Line_Cable_Models"); !f.empty()) return f;
    if (auto f = SingleSegmentSheetsLayoutFault(task.TAT_Models, "TAT_Models"); !f.empty()) return f;
    if (auto f = SingleSegmentSheetsLayoutFault(task.Reac_Models, "Reac_Models"); !f.empty()) return f;
    // Without fCalc the results are not looked at, and their rows and columns may hold anything.
    // TaskStoreFault checks its part of the results whatever the flag says.
    if (g.fCalc) return ResultLayoutFault(task.varResults, "varResults");
    return "";
}

std::string SegmentStoreFault(const struct_varSegment_LC& segment, const std::string& where) {
    const std::string prefix = where.empty() ? "" : where + ".";
    // This text needs a subject, so an empty place becomes "the segment" instead of being dropped
    // as in the prefix.
    if (auto f = DuplicateRowFault(segment, where.empty() ? "the segment" : where); !f.empty()) return f;
    if (segment.General.Step < 0 || segment.General.Step > kMaxSegmentStep)
        return Outside(prefix + "General.Step", segment.General.Step, 0, kMaxSegmentStep);
    // The length unit is read wherever the length is shown or summed; an
    // unknown one would raise there, long after the file was opened.
    if (!IsKnownSegmentUnit(segment.General.mm))
        return Outside(prefix + "General.mm", segment.General.mm, 0, 1);
    for (std::size_t r = 0; r < segment.Lines.size(); ++r) {
        const auto& line = segment.Lines[r];
        std::string at = prefix + "Lines[" + std::to_string(r) + "]";
        // Every row carries a Step of its own, held to the same limits as the segment's.
        if (line.General.Step < 0 || line.General.Step > kMaxSegmentStep)
            return Outside(at + ".General.Step", line.General.Step, 0, kMaxSegmentStep);
        // Phase conductors and neutrals are separate lists, and both must pass the bundle limit.
        if (auto f = BundleFault(line.Line.Circuits, at + ".Line.Circuits"); !f.empty()) return f;
        if (auto f = BundleFault(line.Line.Neutrales, at + ".Line.Neutrales"); !f.empty()) return f;
    }
    return "";
}

std::string ResultsStoreFault(const struct_varSegmentResult& results, const std::string& where) {
    const std::string prefix = where.empty() ? "" : where + ".";
    for (std::size_t s = 0; s < results.Results.size(); ++s) {
        // The branch count is tested for every result, including those whose TATZero may not have
        // been used.
        std::int32_t n = results.Results[s].TATZero.Model.BranchCount;
        if (n < 0 || n > kTATZeroMaxBranches)
            return Outside(prefix + "Results[" + std::to_string(s) + "].TATZero.Model.BranchCount", n, 0,
                           kTATZeroMaxBranches);
    }
    const auto& y0 = results.Equivalent.Y0;
    // Compares each row's length with the number of rows, so an empty matrix passes. Rows of 3, 3
    // and 2 elements give "3 rows, row 2 holds 2 elements", the row being counted from 0.
    for (std::size_t r = 0; r < y0.size(); ++r)
        if (y0[r].size() != y0.size())
            return prefix + "Equivalent.Y0 is not square: " + std::to_string(y0.size()) + " rows, row " +
                   std::to_string(r) + " holds " + std::to_string(y0[r].size()) + " elements";
    return "";
}

std::string TaskStoreFault(const struct_Task& task) {
    // The last argument is the one TypeSegment the list accepts: 0 for overhead sheets, 1 for
    // cable sheets, and -1 for the mixed sheets, which take both.
    if (auto f = LineSheetsFault(task.Line_Models, "Line_Models", 0); !f.empty()) return f;
    if (auto f = LineSheetsFault(task.Cable_Models, "Cable_Models", 1); !f.empty()) return f;
    if (auto f = LineSheetsFault(task.Line_Cable_Models, "Line_Cable_Models", -1); !f.empty()) return f;
    if (auto f = SingleSegmentSheetsFault(task.TAT_Models, "TAT_Models"); !f.empty()) return f;
    if (auto f = SingleSegmentSheetsFault(task.Reac_Models, "Reac_Models"); !f.empty()) return f;
    return ResultsStoreFault(task.varResults, "varResults");
}

}  // namespace korv::project
