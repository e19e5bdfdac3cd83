/*
 * Maintains the five sheet lists of a task together with the current index that belongs to each.
 * Small templates add, copy and delete on a list and its index; the functions for one kind bind
 * them to fixed fields, while those for the current kind pick the pair through Tab_El. The
 * current-kind functions clear TaskSaved, whereas the one-kind functions leave it alone, so a
 * caller using those directly has to look after the mark.
 */
#include "model/task_sheets.h"

#include <string>
#include <utility>

#include "base/text.h"
#include "model/result_tables.h"
#include "model/sheet_store.h"

namespace korv::model {

namespace {

// Builds a sheet with the default grid size of its type. The number in the title is the position
// plus one, not a unique id: with sheets 1, 2 and 3, deleting the first and adding another gives a
// second sheet numbered 3.
template <class Sheet>
Sheet NewSheet(std::size_t position, const std::string& name) {
    Sheet sheet{};
    sheet.idcurrent = static_cast<std::int32_t>(position);
    sheet.title = name + " " + std::to_string(position + 1);
    if constexpr (std::is_same_v<Sheet, struct_sheetLC>) {
        sheet.Mode = 0;
        sheet.ColCount = 20;
        sheet.RowCount = 20;
        sheet.RowHight = 150;
        sheet.ColWidth = 300;
    } else {
        sheet.ColCount = 5;
        sheet.RowCount = 10;
        sheet.RowHight = 300;
        sheet.ColWidth = 400;
    }
    return sheet;
}

template <class List>
void AddSheet(List& list, std::int32_t& current, const std::string& name) {
    using Sheet = typename List::value_type;
    // The size is read before the append, so it is the index the new sheet will have.
    list.push_back(NewSheet<Sheet>(list.size(), name));
    current = static_cast<std::int32_t>(list.size()) - 1;
}

template <class List>
bool InList(const List& list, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// The index comes by value, so callers may pass the current index itself although current is
// rewritten here. The copy is finished in a local before push_back, which can reallocate the list
// and invalidate references into it.
template <class List>
void CopySheetAt(List& list, std::int32_t& current, std::int32_t index, const char* suffix) {
    if (!InList(list, index)) return;
    auto copy = CopySheet(list[index]);
    copy.title += suffix;
    list.push_back(std::move(copy));
    current = static_cast<std::int32_t>(list.size()) - 1;
}

// The row clearing needs the sheet while it is still in the list, so it comes before erase.
// Deleting the only sheet lets AddSheet set current to 0, and the last line then holds it at 0.
// Otherwise current drops by one whichever sheet went: with current 2, deleting sheet 0 gives 1.
template <class List>
void DeleteSheetAt(List& list, std::int32_t& current, std::int32_t index, const std::string& default_name) {
    if (!InList(list, index)) return;
    ClearSheetRows(list[index]);
    list.erase(list.begin() + index);
    if (list.empty()) AddSheet(list, current, default_name);
    current = current - 1 < 0 ? 0 : current - 1;
}

// The sheet list and the current index of a kind, handed to f; false for an
// unknown kind.
template <class F>
bool OnKind(struct_Task& task, F&& f) {
    // Tab_El alone selects the pair, so f has to compile for each of the sheet types; callers pass
    // generic lambdas. Both arguments are references into the task, and changes made by f land
    // there directly.
    auto& g = task.General;
    switch (g.Tab_El) {
        case 0: f(task.Line_Models, g.Tab_SheetVL); return true;
        case 1: f(task.Cable_Models, g.Tab_SheetKL); return true;
        case 2: f(task.Line_Cable_Models, g.Tab_SheetVLKL); return true;
        case 3: f(task.TAT_Models, g.Tab_SheetTAT); return true;
        case 4: f(task.Reac_Models, g.Tab_SheetReac); return true;
        default: return false;
    }
}

template <class List>
void DiscardAll(List& list) {
    for (auto& sheet : list) ClearSheetRows(sheet);
    list.clear();
}

}  // namespace

// The lists are emptied before the five Add calls, which is why each new sheet gets position 0 and
// the number 1. The Add calls do not touch TaskSaved, so the mark set here survives to the end.
void InitializeTask(struct_Task& task, const std::string& task_name, const std::string& default_sheet_name) {
    auto& g = task.General;
    g.DefaultSheetName = default_sheet_name;
    g.Task_Name = task_name;
    g.TaskSaved = true;
    g.fCalc = false;
    ClearTaskContent(task);
    g.Tab_El = 0;
    g.Tab_SheetVL = 0;
    g.Tab_SheetKL = 0;
    g.Tab_SheetVLKL = 0;
    g.Tab_SheetTAT = 0;
    g.Tab_SheetReac = 0;
    g.f_UdPoln = false;
    AddVLSheet(task, g.DefaultSheetName);
    AddKLSheet(task, g.DefaultSheetName);
    AddVLKLSheet(task, g.DefaultSheetName);
    AddTATSheet(task, g.DefaultSheetName);
    AddReacSheet(task, g.DefaultSheetName);
}

// Leaves the lists empty and does not reset the current indices or fCalc. A caller that goes on
// using the task has to add sheets again, as InitializeTask does.
void ClearTaskContent(struct_Task& task) {
    DiscardAll(task.Line_Models);
    DiscardAll(task.Cable_Models);
    DiscardAll(task.Line_Cable_Models);
    DiscardAll(task.TAT_Models);
    DiscardAll(task.Reac_Models);
    ClearTaskResults(task);
}

void ClearTaskResults(struct_Task& task) { ClearResults(task.varResults); }

void AddVLSheet(struct_Task& task, const std::string& name) {
    AddSheet(task.Line_Models, task.General.Tab_SheetVL, name);
}
void AddKLSheet(struct_Task& task, const std::string& name) {
    AddSheet(task.Cable_Models, task.General.Tab_SheetKL, name);
}
void AddVLKLSheet(struct_Task& task, const std::string& name) {
    AddSheet(task.Line_Cable_Models, task.General.Tab_SheetVLKL, name);
}
void AddTATSheet(struct_Task& task, const std::string& name) {
    AddSheet(task.TAT_Models, task.General.Tab_SheetTAT, name);
}
void AddReacSheet(struct_Task& task, const std::string& name) {
    AddSheet(task.Reac_Models, task.General.Tab_SheetReac, name);
}

// The saved mark is cleared even when Tab_El is no known kind and nothing was added.
void AddSheetOfCurrentKind(struct_Task& task) {
    // Copied first: the name must not alias a field of the task being changed.
    const std::string name = task.General.DefaultSheetName;
    OnKind(task, [&](auto& list, std::int32_t& current) { AddSheet(list, current, name); });
    task.General.TaskSaved = false;
}

void CopyVLSheet(struct_Task& task, std::int32_t index) {
    CopySheetAt(task.Line_Models, task.General.Tab_SheetVL, index, "...");
}
void CopyKLSheet(struct_Task& task, std::int32_t index) {
    CopySheetAt(task.Cable_Models, task.General.Tab_SheetKL, index, "...");
}
void CopyVLKLSheet(struct_Task& task, std::int32_t index) {
    CopySheetAt(task.Line_Cable_Models, task.General.Tab_SheetVLKL, index, "...");
}
// Copies of this kind get the suffix " copy"; the other kinds get "...".
void CopyTATSheet(struct_Task& task, std::int32_t index) {
    CopySheetAt(task.TAT_Models, task.General.Tab_SheetTAT, index, " copy");
}
void CopyReacSheet(struct_Task& task, std::int32_t index) {
    CopySheetAt(task.Reac_Models, task.General.Tab_SheetReac, index, "...");
}

// Passes the current index of the kind as the source, so the copy goes to the end of the list and
// becomes current.
void CopyCurrentSheet(struct_Task& task) {
    auto& g = task.General;
    switch (g.Tab_El) {
        case 0: CopyVLSheet(task, g.Tab_SheetVL); break;
        case 1: CopyKLSheet(task, g.Tab_SheetKL); break;
        case 2: CopyVLKLSheet(task, g.Tab_SheetVLKL); break;
        case 3: CopyTATSheet(task, g.Tab_SheetTAT); break;
        case 4: CopyReacSheet(task, g.Tab_SheetReac); break;
        default: break;
    }
    g.TaskSaved = false;
}

void DeleteVLSheet(struct_Task& task, std::int32_t index) {
    DeleteSheetAt(task.Line_Models, task.General.Tab_SheetVL, index, task.General.DefaultSheetName);
}
void DeleteKLSheet(struct_Task& task, std::int32_t index) {
    DeleteSheetAt(task.Cable_Models, task.General.Tab_SheetKL, index, task.General.DefaultSheetName);
}
void DeleteVLKLSheet(struct_Task& task, std::int32_t index) {
    DeleteSheetAt(task.Line_Cable_Models, task.General.Tab_SheetVLKL, index, task.General.DefaultSheetName);
}
void DeleteTATSheet(struct_Task& task, std::int32_t index) {
    DeleteSheetAt(task.TAT_Models, task.General.Tab_SheetTAT, index, task.General.DefaultSheetName);
}
void DeleteReacSheet(struct_Task& task, std::int32_t index) {
    DeleteSheetAt(task.Reac_Models, task.General.Tab_SheetReac, index, task.General.DefaultSheetName);
}

// The index refers to the list of the current kind and need not be its current sheet. An index
// outside the list deletes nothing, yet the saved mark is still cleared.
void DeleteCurrentSheet(struct_Task& task, std::int32_t index) {
    const std::string name = task.General.DefaultSheetName;
    OnKind(task, [&](auto& list, std::int32_t& current) { DeleteSheetAt(list, current, index, name); });
    task.General.TaskSaved = false;
}

void SetCurrentSheetName(struct_Task& task, const std::string& name) {
    const std::string title = base::Trim(name).empty() ? task.General.DefaultSheetName : name;
    // The index is checked before use, so a current index outside the list changes no title.
    OnKind(task, [&](auto& list, std::int32_t& current) {
        if (InList(list, current)) list[current].title = title;
    });
    task.General.TaskSaved = false;
}

// The target is the final place of the sheet, counted after its removal. With A, B, C, moving 0 to
// 2 gives B, C, A, and moving 2 to 0 gives C, A, B. Since the target was inside the full list, it
// is at most the size after the erase, which insert accepts as the end. A rejected move leaves the
// saved mark unchanged.
void MoveSheet(struct_Task& task, std::int32_t from, std::int32_t to) {
    if (from == to || from < 0 || to < 0) return;
    OnKind(task, [&](auto& list, std::int32_t& current) {
        if (!InList(list, from) || !InList(list, to)) return;
        auto sheet = std::move(list[from]);
        list.erase(list.begin() + from);
        list.insert(list.begin() + to, std::move(sheet));
        current = to;
        task.General.TaskSaved = false;
    });
}

}  // namespace korv::model
