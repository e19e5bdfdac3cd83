/*
 * Resolves which sheet of a task is current from the tab and sheet indices in its General part,
 * then reads and writes that sheet's segments and rows. Readers return copies, falling back to a
 * blank segment where the column has none. A row is written by fetching its segment as a copy,
 * changing the row in that copy and storing the whole segment back, which also clears TaskSaved.
 * The length sum at the end reads the segments in place instead.
 */
#include "model/current_sheet.h"

#include <algorithm>
#include <vector>

#include "app/settings.h"
#include "model/sheet_store.h"
#include "model/units.h"

namespace korv::model {

namespace {

// The pointer type follows the list's constness, so one body serves the const and the non-const
// accessors. decltype does not evaluate list[0], so an empty list is fine here.
template <class V>
auto* At(V& list, std::int32_t index) {
    using Ptr = decltype(&list[0]);
    // With three sheets, indices 0 to 2 give a pointer; -1 and 3 give nullptr.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return static_cast<Ptr>(nullptr);
    return &list[static_cast<std::size_t>(index)];
}

// T is struct_Task or const struct_Task. Every return must deduce the same pointer type, so the
// three lists have to share one element type.
template <class T>
auto* LineSheetOf(T& task) {
    const auto& g = task.General;
    switch (g.Tab_El) {
        case kTabOverhead: return At(task.Line_Models, g.Tab_SheetVL);
        case kTabCable: return At(task.Cable_Models, g.Tab_SheetKL);
        case kTabOverheadCable: return At(task.Line_Cable_Models, g.Tab_SheetVLKL);
        // A bare nullptr has no pointer type to deduce from, hence the cast; At is named only
        // inside decltype and does not run.
        default: return static_cast<decltype(At(task.Line_Models, 0))>(nullptr);
    }
}

}  // namespace

struct_sheetLC* CurrentLineSheet(struct_Task& task) { return LineSheetOf(task); }
const struct_sheetLC* CurrentLineSheet(const struct_Task& task) { return LineSheetOf(task); }
struct_sheetTATs* CurrentTATSheet(struct_Task& task) {
    return At(task.TAT_Models, task.General.Tab_SheetTAT);
}
const struct_sheetTATs* CurrentTATSheet(const struct_Task& task) {
    return At(task.TAT_Models, task.General.Tab_SheetTAT);
}
struct_sheetREACs* CurrentReacSheet(struct_Task& task) {
    return At(task.Reac_Models, task.General.Tab_SheetReac);
}
const struct_sheetREACs* CurrentReacSheet(const struct_Task& task) {
    return At(task.Reac_Models, task.General.Tab_SheetReac);
}

// The index is looked up first so that a missing column ends in the blank built below, which
// follows the sheet kind. The blank exists only in the returned value; the sheet gains no segment
// from a read.
struct_varSegment_LC GetCurrentLCSegment(const struct_Task& task, std::int32_t col) {
    if (const auto* sheet = CurrentLineSheet(task)) {
        if (LineSheetStore::IndexOfSegment(*sheet, col) >= 0) return FindLineSegment(*sheet, col);
    }
    struct_varSegment_LC blank;
    blank.idCurrent = -1;
    blank.General.Col = col;
    blank.General.t = 20.0;
    blank.General.TypeSegment = task.General.Tab_El == kTabCable ? 1 : 0;
    return blank;
}

struct_varSegment_TAT GetCurrentTATSegment(const struct_Task& task, std::int32_t col) {
    if (const auto* sheet = CurrentTATSheet(task)) {
        if (TATSheetStore::IndexOfSegment(*sheet, col) >= 0) return FindTATSegment(*sheet, col);
    }
    struct_varSegment_TAT blank;
    blank.idCurrent = 1;
    blank.General.Col = col;
    return blank;
}

struct_varSegment_Reac GetCurrentReacSegment(const struct_Task& task, std::int32_t col) {
    if (const auto* sheet = CurrentReacSheet(task)) {
        if (ReacSheetStore::IndexOfSegment(*sheet, col) >= 0) return FindReacSegment(*sheet, col);
    }
    struct_varSegment_Reac blank;
    blank.idCurrent = 1;
    blank.General.Col = col;
    return blank;
}

namespace {

template <class Sheet>
std::int32_t MaxSegmentColumn(const Sheet* sheet) {
    if (sheet == nullptr) return 0;
    // The result is the highest column number, not a count: columns 2, 5 and 3 give 5.
    std::int32_t m = -1;
    for (const auto& seg : sheet->Segments) m = std::max(m, seg.General.Col);
    return m;
}

}  // namespace

std::int32_t CurrentSheetMaxColumn(const struct_Task& task) {
    switch (task.General.Tab_El) {
        case kTabOverhead:
        case kTabCable:
        case kTabOverheadCable: return MaxSegmentColumn(CurrentLineSheet(task));
        case kTabTAT: return MaxSegmentColumn(CurrentTATSheet(task));
        case kTabReac: return MaxSegmentColumn(CurrentReacSheet(task));
        default: return 0;
    }
}

// The saved mark is cleared even when there is no current sheet and nothing is stored.
void PutCurrentLCSegment(struct_Task& task, std::int32_t col, const struct_varSegment_LC& segment) {
    if (auto* sheet = CurrentLineSheet(task)) StoreLineSegment(*sheet, col, segment);
    task.General.TaskSaved = false;
}

void PutCurrentTATSegment(struct_Task& task, std::int32_t col, const struct_varSegment_TAT& segment) {
    if (auto* sheet = CurrentTATSheet(task)) StoreTATSegment(*sheet, col, segment);
    task.General.TaskSaved = false;
}

void PutCurrentReacSegment(struct_Task& task, std::int32_t col,
                           const struct_varSegment_Reac& segment) {
    if (auto* sheet = CurrentReacSheet(task)) StoreReacSegment(*sheet, col, segment);
    task.General.TaskSaved = false;
}

// The segment decides the row's type, overriding whatever typeLC the stored row holds. In a column
// without a segment the type comes from the blank one, so a cable sheet still yields a cable row.
struct_varLC GetCurrentLCRow(const struct_Task& task, std::int32_t col, std::int32_t row_number) {
    const struct_varSegment_LC seg = GetCurrentLCSegment(task, col);
    struct_varLC row = FindLineRow(seg, row_number);
    row.typeLC = seg.General.TypeSegment;
    return row;
}

// The temporary segment lives until the return expression is finished, and the row leaves by
// value, so nothing refers to it afterwards.
struct_varTAT GetCurrentTATRow(const struct_Task& task, std::int32_t col, std::int32_t row_number) {
    return FindTATRow(GetCurrentTATSegment(task, col), row_number);
}

struct_varReac GetCurrentReacRow(const struct_Task& task, std::int32_t col, std::int32_t row_number) {
    return FindReacRow(GetCurrentReacSegment(task, col), row_number);
}

// Works on a copy of the whole segment, so its other rows and its header go back with the changed
// row. When the horizontal offsets differ, say 0 and 5, the configured Step replaces the caller's;
// when they are equal, the caller's Step is kept.
void PutCurrentLCRow(struct_Task& task, std::int32_t col, std::int32_t row_number,
                     const struct_varLC& row) {
    struct_varSegment_LC seg = GetCurrentLCSegment(task, col);
    struct_varLC copy = row;
    // != is true for a NaN, which counts as a difference.
    if (copy.General.PoTXbegin != copy.General.PoTXend) copy.General.Step = app::Config().Step;
    StoreLCRow(seg, row_number, copy);
    PutCurrentLCSegment(task, col, seg);
}

// The row is handed on as given; no field is adjusted as in the line form.
void PutCurrentTATRow(struct_Task& task, std::int32_t col, std::int32_t row_number,
                      const struct_varTAT& row) {
    struct_varSegment_TAT seg = GetCurrentTATSegment(task, col);
    StoreTATRow(seg, row_number, row);
    PutCurrentTATSegment(task, col, seg);
}

void PutCurrentReacRow(struct_Task& task, std::int32_t col, std::int32_t row_number,
                       const struct_varReac& row) {
    struct_varSegment_Reac seg = GetCurrentReacSegment(task, col);
    StoreReacRow(seg, row_number, row);
    PutCurrentReacSegment(task, col, seg);
}

double SumRowOverSegments(const struct_Task& task, std::int32_t row_number) {
    const auto* sheet = CurrentLineSheet(task);
    if (sheet == nullptr) return 0.0;
    const std::int32_t last_col = GetMaxSegmentCol(*sheet);
    const std::int32_t last_row = MaxSheetRow(*sheet);
    // Columns below 2 do not count towards the sum, so a sheet that ends before column 2 has
    // nothing to add.
    if (row_number > last_row || last_col < 2) return 0.0;
    // The segment each column shows (the first one of that column), in
    // column order, read in place: the task grid asks for every row it
    // shows, and a long sheet has hundreds of segments.
    std::vector<const struct_varSegment_LC*> by_col;
    for (const auto& seg : sheet->Segments)
        if (seg.General.Col >= 2 && seg.General.Col <= last_col) by_col.push_back(&seg);
    // The sort must be stable: among segments sharing a column, the one first in the list has to
    // stay first, because the loop below takes just that one. The pointers remain valid as the
    // sheet is not changed here.
    std::stable_sort(by_col.begin(), by_col.end(),
                     [](const auto* a, const auto* b) { return a->General.Col < b->General.Col; });
    double sum = 0.0;
    // No collected column is below 2, so -1 matches none and the first segment is always examined.
    std::int32_t shown_col = -1;
    for (const struct_varSegment_LC* seg : by_col) {
        if (seg->General.Col == shown_col) continue;
        // Set before the idCurrent test, so a first segment with a negative idCurrent still claims
        // its column and a later duplicate is not counted in its place.
        shown_col = seg->General.Col;
        if (seg->idCurrent < 0) continue;
        const std::int32_t r = IndexOfRow(*seg, row_number);
        // With the row present throughout, list order column 3 (2 km), column 2 (1.5 km), column 3
        // again (4 km) sums to 1.5 + 2 = 3.5.
        if (r >= 0 && seg->Lines[static_cast<std::size_t>(r)].idCurrent >= 0) sum += SegmentLengthKm(seg->General);
    }
    return sum;
}

}  // namespace korv::model
