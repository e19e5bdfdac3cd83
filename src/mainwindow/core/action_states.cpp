/*
 * Works out which main window actions are enabled and visible, in two passes: facts about the task
 * and the selection are gathered into DerivedValues, then a table of boolean rules is written from
 * them. Only ApplyActionStates touches the actions themselves. The paste check runs inside the
 * computation, and its message, empty when pasting is allowed, serves both as the enabled flag and
 * as the hint. Data cells start at column 2 and row 2, which is where the recurring 2 comes from.
 */
#include "mainwindow/core/action_states.h"

#include <algorithm>
#include <limits>

#include "app/ui/icons.h"
#include "mainwindow/core/main_actions.h"
#include "model/copy_buffer.h"
#include "model/current_sheet.h"
#include "model/sheet_editing.h"
#include "model/sheet_store.h"

namespace korv::mainwindow {
namespace {

// Stands for "to the end of the sheet" in the counts below, so they need no real sheet size.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A range test: it holds only while the line kinds stay next to each other in the numbering of the
// tab constants.
bool IsLineKind(std::int32_t k) { return k >= model::kTabOverhead && k <= model::kTabOverheadCable; }

// Cells with data in the rectangle; an empty rectangle holds none (the
// model's count would take its bounds in either order).
std::int32_t Count(const model::struct_Task& task, std::int32_t c1, std::int32_t c2, std::int32_t r1,
                   std::int32_t r2) {
    // A selection lying wholly in the header columns, say 0 to 1, reaches this point as 2 to 1
    // once its left edge is raised, and must count as 0.
    if (c2 < c1 || r2 < r1) return 0;
    return model::CurrentSheetCellCount(task, c1, c2, r1, r2);
}

std::string ByLanguage(const ui::LanguageTexts& texts, bool russian, const char* key, const char* ru,
                       const char* en) {
    return texts.Lookup("TEXT", key, russian ? ru : en);
}

}  // namespace

ui::GridRect GetStudySelection(const model::struct_Task& task, const ui::GridRect& selection) {
    ui::GridRect r = selection;
    // Only the columns are forced; the selected rows stay as they were.
    if (!IsLineKind(task.General.Tab_El)) r.left = r.right = 2;
    return r;
}

PasteCheck CheckPasteTarget(const model::struct_Task& task, const ui::GridRect& selection, int grid_cols,
                            int grid_rows, const ui::LanguageTexts& texts, bool russian) {
    PasteCheck p;
    const ui::GridRect s = GetStudySelection(task, selection);
    // The target is filled in before the tests, so a refused check still reports the cell it was
    // made for.
    p.col = s.left;
    p.row = s.top;
    // The first refusal wins, so the order of the tests decides which message the user sees:
    // calculated task, empty buffer, no data cell, wrong line type.
    if (task.General.fCalc) {
        p.message = ByLanguage(texts, russian, "main.paste_results", "Перейдите к исходным данным.",
                               "Return to the input data.");
        return p;
    }
    if (model::CurrentSheetCopyBufferEmpty(task)) {
        p.message = ByLanguage(texts, russian, "main.paste_empty", "Сначала скопируйте данные в таблице задания.",
                               "Copy data from the study grid first.");
        return p;
    }
    // The upper bounds are exclusive: with grid_cols 3, column 2 is the only one accepted.
    if (p.col < 2 || p.col >= grid_cols || p.row < 2 || p.row >= grid_rows) {
        p.message = ByLanguage(texts, russian, "main.paste_select_cell", "Выберите ячейку данных для вставки.",
                               "Select a data cell to paste into.");
        return p;
    }
    // This kind of sheet mixes line types, so each copied cell is checked against the segment it
    // would land on. With the target at column 4 and ColOffset 2, that is the segment at column 6.
    // A column that has no segment yet gives a negative index and is no obstacle.
    if (task.General.Tab_El == model::kTabOverheadCable) {
        const model::struct_sheetLC* sheet = model::CurrentLineSheet(task);
        if (sheet) {
            for (const auto& cell : model::LineCopyBuffer().Cells) {
                const std::int32_t k = model::IndexOfSegment(*sheet, p.col + cell.ColOffset);
                if (k >= 0 && sheet->Segments[static_cast<std::size_t>(k)].General.TypeSegment != cell.RowData.typeLC) {
                    p.message = ByLanguage(texts, russian, "main.paste_segment_type",
                                           "Тип скопированной линии не совпадает с типом колонки назначения.",
                                           "The copied line type differs from the destination column type.");
                    return p;
                }
            }
        }
    }
    return p;
}

ActionStates ComputeActionStates(const model::struct_Task& task, const ActionStateInputs& in,
                                 const ui::LanguageTexts& texts, bool russian) {
    ActionStates out;
    DerivedValues& v = out.values;
    const std::int32_t K = task.General.Tab_El;
    v.L = IsLineKind(K);
    v.col = v.L ? in.current.col : 2;
    v.row = in.current.row;
    const ui::GridRect sel = GetStudySelection(task, in.selection);
    v.C = task.General.fCalc;
    v.S = task.General.TaskSaved;
    v.D = Count(task, 2, kMax, 2, kMax) > 0;
    v.R = v.C && !task.varResults.Results.empty();
    // Header columns and rows inside the selection are cut off before counting, so a selection of
    // 0 to 3 is counted as 2 to 3.
    v.E = Count(task, std::max(sel.left, 2), sel.right, std::max(sel.top, 2), sel.bottom) > 0;
    // On other sheets, in header columns, in a calculated task or where no segment is found, G and
    // H keep their false defaults.
    if (v.L && v.col >= 2 && !v.C) {
        const model::struct_sheetLC* sheet = model::CurrentLineSheet(task);
        const std::int32_t k = sheet ? model::IndexOfSegment(*sheet, v.col) : -1;
        if (k >= 0) {
            const auto& seg = sheet->Segments[static_cast<std::size_t>(k)];
            v.G = !seg.Lines.empty();
            v.H = v.G && seg.General.TypeSegment == 1;
        }
    }
    // The raw selection is passed because the check narrows it itself through GetStudySelection.
    const PasteCheck paste = CheckPasteTarget(task, in.selection, in.grid_cols, in.grid_rows, texts, russian);
    v.P = paste.message.empty();
    v.N = in.sheet_tab_count;
    v.T = in.sheet_tab_selected;
    if (v.L) {
        const model::struct_sheetLC* sheet = model::CurrentLineSheet(task);
        v.M = sheet ? model::GetMaxSegmentCol(*sheet) : -1;
    } else {
        // The two rules that read M test L first, so on these sheets the value has no effect on an
        // action.
        v.M = 5;
    }

    const bool C = v.C, L = v.L;
    const int col = v.col, row = v.row;
    // Visibility defaults to true, so only the actions that can be hidden pass a third argument.
    auto set = [&](const char* name, bool enabled, bool visible = true) { out.actions[name] = {enabled, visible}; };
    set("aTaskNew", true);
    set("aTaskOpen", true);
    set("aTaskSave", !v.S);
    set("aTaskSaveAs", true);
    set("aTaskCalc", !C && L && v.D);
    set("aTaskBack", C && L);
    set("aExport", v.R || (!L && v.D));
    set("aUdPoln", L && v.R);
    set("aCopy", !C && v.E);
    set("aPaste", v.P);
    set("aCellEdit", !C && col >= 2 && row >= 1);
    set("aColEdit", !C && L && v.H, L);
    set("aSheetAdd", !C);
    set("aSheetRename", !C && v.T);
    set("aSheetCopy", !C && v.T);
    set("aSheetDelete", !C && (v.N > 1 || v.D || (L && v.M >= 2)));
    set("aColInsertLeft", !C && L && col >= 2, L);
    set("aColInsertRight", !C && L && col >= 2, L);
    set("aRowInsertUp", !C && row >= 2);
    set("aRowInsertDown", !C && row >= 2);
    set("aCellDelete", !C && v.E);
    set("aColDelete", !C && L && col >= 2 && v.M >= col, L);
    set("aRowDelete", !C && row >= 2 && Count(task, 2, kMax, row, kMax) >= 1);
    set("aLibrarySave", !C && L && v.G, L);
    set("aLibraryRead", !C && L && col >= 2, L);
    // These two loaders are hidden, not just disabled, on other sheet kinds and while results are
    // shown.
    const bool zolmw = K == model::kTabOverhead && !C;
    const bool devud = K == model::kTabCable && !C;
    set("aZOLMWLoad", zolmw, zolmw);
    set("aDEVUDLoad", devud, devud);
    set("aConfig", true);
    set("aAbout", true);
    set("AExit", true);
    set("Action1", true);

    // When pasting is refused, the reason replaces the normal hint, so the disabled button
    // explains itself.
    out.paste_hint =
        v.P ? texts.Lookup("HINT", ActionHintKey("aPaste"), in.paste_caption) : paste.message;
    out.udpoln_caption = task.General.f_UdPoln
                             ? texts.Lookup("TEXT", "main.total_parameters", "Полные параметры")
                             : texts.Lookup("TEXT", "main.per_km_parameters", "Удельные параметры");
    out.udpoln_image = ui::IconIndexOf(task.General.f_UdPoln ? "Zpoln2" : "Zudel2");
    out.kind_tabs_enabled = !C;
    out.sheet_bar_enabled = !C;
    // Reads back an entry written above, so it has to follow the table; before it, the lookup
    // would create a default entry, which is enabled.
    out.fast_report_enabled = out.actions["aTaskCalc"].enabled;
    out.popup = C && L ? GridPopup::popCalc : GridPopup::popZad;
    return out;
}

// Names the list does not hold are skipped, so a list with only some of the actions can be used.
void ApplyActionStates(ui::ActionList& list, const ActionStates& states) {
    for (const auto& [name, s] : states.actions) {
        ui::Action* a = list.Find(name);
        if (!a) continue;
        a->SetEnabled(s.enabled);
        a->SetVisible(s.visible);
    }
    if (ui::Action* paste = list.Find("aPaste")) paste->SetHint(states.paste_hint);
    if (ui::Action* ud = list.Find("aUdPoln")) {
        ud->SetCaption(states.udpoln_caption);
        ud->SetHint(states.udpoln_caption);
        ud->SetImageIndex(states.udpoln_image);
    }
}

}  // namespace korv::mainwindow
