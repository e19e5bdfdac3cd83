#pragma once
// The enabled and visible state of the main window's task actions, worked
// out from the task and the grid's selection (UpdateActionStates), and the
// paste check whose refusal is the Paste button's hint.

#include <map>
#include <string>

#include "app/ui/action.h"
#include "app/ui/grid_view_core.h"
#include "app/ui/language_texts.h"
#include "model/task_records.h"

namespace korv::mainwindow {

// The selection the commands work on: columns taken as 2 on transformer and
// reactor sheets, which have one data column.
ui::GridRect GetStudySelection(const model::struct_Task& task, const ui::GridRect& selection);

struct PasteCheck {
    std::string message;  // empty: pasting is allowed
    int col = -1;         // the target: the top left cell of the selection
    int row = -1;
};

// The message texts come from the language tables with a Russian or an
// English default by the interface language.
PasteCheck CheckPasteTarget(const model::struct_Task& task, const ui::GridRect& selection, int grid_cols,
                            int grid_rows, const ui::LanguageTexts& texts, bool russian);

struct ActionStateInputs {
    ui::GridCoord current{2, 2};
    ui::GridRect selection{2, 2, 2, 2};
    int grid_cols = 3;
    int grid_rows = 3;
    int sheet_tab_count = 0;       // N
    bool sheet_tab_selected = false;  // T
    std::string paste_caption;     // aPaste's caption, the hint's default
};

// The values the table is written in.
struct DerivedValues {
    bool L = false;  // a line sheet
    bool C = false;  // calculated
    bool S = false;  // saved
    bool D = false;  // the sheet has data
    bool R = false;  // results exist
    bool E = false;  // the selection has data
    bool G = false;  // a segment with rows at the current column
    bool H = false;  // ... and it is a cable segment
    bool P = false;  // paste allowed
    int N = 0;       // sheet tabs
    bool T = false;  // a sheet tab selected
    int M = 0;       // largest segment column
    int col = 0;     // current column (2 on transformer and reactor sheets)
    int row = 0;
};

enum class GridPopup { popZad, popCalc };

struct ActionState {
    bool enabled = true;
    bool visible = true;
    bool operator==(const ActionState&) const = default;
};

struct ActionStates {
    DerivedValues values;
    std::map<std::string, ActionState> actions;  // every task action
    std::string paste_hint;
    std::string udpoln_caption;  // also its hint
    int udpoln_image = -1;
    bool kind_tabs_enabled = true;
    bool sheet_bar_enabled = true;
    bool fast_report_enabled = false;
    GridPopup popup = GridPopup::popZad;
};

ActionStates ComputeActionStates(const model::struct_Task& task, const ActionStateInputs& in,
                                 const ui::LanguageTexts& texts, bool russian);
// Puts the states on the actions of the list (the catalog actions are left
// as they are).
void ApplyActionStates(ui::ActionList& list, const ActionStates& states);

}  // namespace korv::mainwindow
