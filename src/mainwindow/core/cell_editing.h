#pragma once
// Which data-entry form a cell of the task grid opens: the segment header
// form for the two header rows of a line sheet, the overhead-line or
// cable-line form for a row of a line segment, the transformer and reactor
// forms for the one data column of their sheets.

#include "model/task_records.h"

namespace korv::mainwindow {

enum class CellForm {
    None,         // nothing happens, not even a refresh
    RefreshOnly,  // no form; the window is refreshed
    SegmentHeader,
    OverheadRow,
    CableRow,
    TATRow,
    ReacRow,
};

// The form's own name ("TFData_VL"); empty for None and RefreshOnly.
const char* CellFormName(CellForm form);

struct CellEditTarget {
    CellForm form = CellForm::None;
    int col = 0;  // the segment column the form is given (2 for TAT and reactor sheets)
    int row = 0;
    bool operator==(const CellEditTarget&) const = default;
};

// The form a cell opens, checked in this order: nothing while the task is
// calculated or for a column below 2 or a negative row; only a refresh for
// the header rows of transformer and reactor sheets; else by the task kind
// (a mixed sheet's cable segment opens the cable form, every other column
// of it, one without a segment too, the overhead form).
CellEditTarget CellFormFor(const model::struct_Task& task, int col, int row);

}  // namespace korv::mainwindow
