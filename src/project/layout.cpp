#include "project/layout.h"

#include <algorithm>
#include <set>

#include "model/units.h"

namespace korv::project {

namespace {

using namespace korv::model;

bool InDataRange(std::int32_t index) { return index >= kFirstDataIndex && index <= kMaxGridIndex; }

std::string At(const std::string& where, const char* field, std::size_t index) {
    return where + "." + field + "[" + std::to_string(index) + "]";
}

std::string Outside(const std::string& place, std::int64_t value, std::int64_t lo, std::int64_t hi) {
    return place + " " + std::to_string(value) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi);
}

template <class Segment>
std::string DuplicateRowFault(const Segment& segment, const std::string& where) {
    std::set<std::int32_t> rows;
    for (const auto& line : segment.Lines)
        if (!rows.insert(line.Row).second) return where + " holds two rows numbered " + std::to_string(line.Row);
    return "";
}

template <class Sheet>
std::string DuplicateColFault(const Sheet& sheet, const std::string& where) {
    std::set<std::int32_t> cols;
    for (const auto& segment : sheet.Segments)
        if (!cols.insert(segment.General.Col).second)
            return where + " holds two segments in column " + std::to_string(segment.General.Col);
    return "";
}

std::string BundleFault(const std::vector<struct_CN>& conductors, const std::string& where) {
    for (std::size_t k = 0; k < conductors.size(); ++k) {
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
            if (only_type >= 0 && segment.General.TypeSegment != only_type)
                return at + (only_type == 0 ? " is a cable segment on an overhead-line sheet"
                                            : " is an overhead-line segment on a cable-line sheet");
            if (auto f = SegmentStoreFault(segment, at); !f.empty()) return f;
        }
    }
    return "";
}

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
bool SingleSegmentSheetsValid(const std::vector<Sheet>& sheets) {
    for (const auto& sheet : sheets)
        for (const auto& segment : sheet.Segments) {
            if (segment.General.Col != kSingleSegmentCol) return false;
            for (const auto& line : segment.Lines)
                if (!InDataRange(line.Row)) return false;
        }
    return true;
}

template <class Sheets>
bool CurrentIndexValid(std::int32_t index, const Sheets& sheets) {
    return index >= 0 && static_cast<std::size_t>(index) < sheets.size();
}

}  // namespace

bool IsGridSizeValid(std::int32_t rows, std::int32_t columns) {
    if (rows < 0 || rows > kMaxGridIndex || columns < 0 || columns > kMaxGridIndex) return false;
    return (static_cast<std::int64_t>(rows) + kGridMargin) * (static_cast<std::int64_t>(columns) + kGridMargin) <=
           kMaxGridCells;
}

bool IsSegmentLayoutValid(const struct_varSegment_LC& segment) {
    if (!InDataRange(segment.General.Col)) return false;
    if (segment.General.TypeSegment != 0 && segment.General.TypeSegment != 1) return false;
    return std::all_of(segment.Lines.begin(), segment.Lines.end(), [](const struct_varLC& l) { return InDataRange(l.Row); });
}

bool IsLineSheetsLayoutValid(const std::vector<struct_sheetLC>& sheets) {
    for (const auto& sheet : sheets) {
        std::int32_t max_row = 0, max_col = 0;
        for (const auto& segment : sheet.Segments) {
            if (!IsSegmentLayoutValid(segment)) return false;
            max_col = std::max(max_col, segment.General.Col);
            for (const auto& line : segment.Lines) max_row = std::max(max_row, line.Row);
        }
        if (!IsGridSizeValid(max_row, max_col)) return false;
    }
    return true;
}

bool IsResultLayoutValid(const struct_varSegmentResult& results) {
    std::int32_t columns = 0, rows = 0;
    for (const auto& segment : results.Results) {
        columns = std::max(columns, segment.Calc_Col);
        for (const auto& circuit : segment.circuits) rows = std::max(rows, circuit.Calc_Row);
    }
    if (!IsGridSizeValid(rows, columns)) return false;
    for (const auto& segment : results.Results) {
        if (segment.Calc_Col < 0 || segment.Calc_Col > kMaxGridIndex) return false;
        for (const auto& circuit : segment.circuits)
            if (circuit.Calc_Row < 0 || circuit.Calc_Row > kMaxGridIndex) return false;
    }
    return true;
}

bool ValidateTaskLayout(const struct_Task& task) {
    const auto& g = task.General;
    if (g.Tab_El < kTabOverhead || g.Tab_El > kTabReac) return false;
    if (!CurrentIndexValid(g.Tab_SheetVL, task.Line_Models) || !CurrentIndexValid(g.Tab_SheetKL, task.Cable_Models) ||
        !CurrentIndexValid(g.Tab_SheetVLKL, task.Line_Cable_Models) ||
        !CurrentIndexValid(g.Tab_SheetTAT, task.TAT_Models) || !CurrentIndexValid(g.Tab_SheetReac, task.Reac_Models))
        return false;
    if (!IsLineSheetsLayoutValid(task.Line_Models) || !IsLineSheetsLayoutValid(task.Cable_Models) ||
        !IsLineSheetsLayoutValid(task.Line_Cable_Models))
        return false;
    if (!SingleSegmentSheetsValid(task.TAT_Models) || !SingleSegmentSheetsValid(task.Reac_Models)) return false;
    if (g.fCalc && !IsResultLayoutValid(task.varResults)) return false;
    return true;
}

std::string SegmentStoreFault(const struct_varSegment_LC& segment, const std::string& where) {
    const std::string prefix = where.empty() ? "" : where + ".";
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
        if (line.General.Step < 0 || line.General.Step > kMaxSegmentStep)
            return Outside(at + ".General.Step", line.General.Step, 0, kMaxSegmentStep);
        if (auto f = BundleFault(line.Line.Circuits, at + ".Line.Circuits"); !f.empty()) return f;
        if (auto f = BundleFault(line.Line.Neutrales, at + ".Line.Neutrales"); !f.empty()) return f;
    }
    return "";
}

std::string ResultsStoreFault(const struct_varSegmentResult& results, const std::string& where) {
    const std::string prefix = where.empty() ? "" : where + ".";
    for (std::size_t s = 0; s < results.Results.size(); ++s) {
        std::int32_t n = results.Results[s].TATZero.Model.BranchCount;
        if (n < 0 || n > kTATZeroMaxBranches)
            return Outside(prefix + "Results[" + std::to_string(s) + "].TATZero.Model.BranchCount", n, 0,
                           kTATZeroMaxBranches);
    }
    const auto& y0 = results.Equivalent.Y0;
    for (std::size_t r = 0; r < y0.size(); ++r)
        if (y0[r].size() != y0.size())
            return prefix + "Equivalent.Y0 is not square: " + std::to_string(y0.size()) + " rows, row " +
                   std::to_string(r) + " holds " + std::to_string(y0[r].size()) + " elements";
    return "";
}

std::string TaskStoreFault(const struct_Task& task) {
    if (auto f = LineSheetsFault(task.Line_Models, "Line_Models", 0); !f.empty()) return f;
    if (auto f = LineSheetsFault(task.Cable_Models, "Cable_Models", 1); !f.empty()) return f;
    if (auto f = LineSheetsFault(task.Line_Cable_Models, "Line_Cable_Models", -1); !f.empty()) return f;
    if (auto f = SingleSegmentSheetsFault(task.TAT_Models, "TAT_Models"); !f.empty()) return f;
    if (auto f = SingleSegmentSheetsFault(task.Reac_Models, "Reac_Models"); !f.empty()) return f;
    return ResultsStoreFault(task.varResults, "varResults");
}

}  // namespace korv::project
