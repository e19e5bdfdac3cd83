/*
 * Builds small tasks in memory from the inside out: circuits and shields go into rows, rows into a
 * segment, segments into a sheet, and the sheet into a new task. Results are added last, to a
 * finished task. The builders share no state and return values, so a test may change its copy
 * freely. The painter test relies on the fixed titles and numbers here, so changing one also
 * changes the texts it expects.
 */
#pragma once
// Small tasks for the main window tests: line sheets with named segments and
// overhead or cable rows, transformer and reactor sheets, results.

#include <string>
#include <vector>

#include "model/sheet_store.h"
#include "model/task_records.h"
#include "model/task_sheets.h"

namespace korv::mainwindow::test {

// The insulator title and count appear together in the painter test as "ПС70Е × 14".
inline model::struct_CN Circuit(const std::string& bus1, const std::string& bus2, bool yes = true) {
    model::struct_CN c{};
    c.Yes = yes;
    c.Bus1 = bus1;
    c.Bus2 = bus2;
    c.Wire.Title = "АС 240/32";
    c.Nbaundle = 1;
    c.Insulator.Title = "ПС70Е";
    c.CountInsulators = 14;
    return c;
}

// The bus names matter for mode 3, the shield used as a phase, which is drawn like a circuit with
// names at its ends.
inline model::struct_CN Shield(int mode, const std::string& bus1 = "", const std::string& bus2 = "") {
    model::struct_CN s{};
    s.mode = mode;
    s.Bus1 = bus1;
    s.Bus2 = bus2;
    s.Wire.Title = "ГТК20-0/50-11,0";
    return s;
}

// An overhead row: tower "П110-2", earth 100 Ω·m / 931.5 m, no offsets.
inline model::struct_varLC OverheadRow(int row, std::vector<model::struct_CN> circuits,
                                       std::vector<model::struct_CN> shields = {}) {
    model::struct_varLC r{};
    r.Row = row;
    r.typeLC = 0;
    r.General.Rg = 100;
    // The painter test expects this value as "Dg 931", so the half must be dropped and not rounded
    // up.
    r.General.Dg = 931.5;
    r.Line.General.Tower = "П110-2";
    r.Line.Circuits = std::move(circuits);
    r.Line.Neutrales = std::move(shields);
    return r;
}

inline model::struct_varLC CableRow(int row, const std::string& bus1, const std::string& bus2) {
    model::struct_varLC r{};
    r.Row = row;
    // Marks the row as a cable, whose data is in Cable; overhead rows use 0 and Line.
    r.typeLC = 1;
    r.General.Rg = 100;
    r.General.Dg = 931.5;
    r.Cable.Name = "КЛ";
    r.Cable.Bus1 = bus1;
    r.Cable.Bus2 = bus2;
    return r;
}

inline model::struct_varSegment_LC Segment(int col, std::vector<model::struct_varLC> rows, int type = 0,
                                           double length_km = 1, const std::string& name = "") {
    model::struct_varSegment_LC s{};
    s.General.Col = col;
    s.General.TypeSegment = type;
    s.General.length = length_km;
    // Without a name the column supplies one, so column 2 gives "S2".
    s.General.name = name.empty() ? "S" + std::to_string(col) : name;
    s.Lines = std::move(rows);
    // Sorting here lets a test pass its rows in any order.
    model::SortLCRows(s);
    return s;
}

inline model::struct_sheetLC LineSheet(std::vector<model::struct_varSegment_LC> segments, int row_height = 150,
                                       int col_width = 300) {
    model::struct_sheetLC sheet{};
    sheet.title = "Лист 1";
    sheet.RowHight = row_height;
    sheet.ColWidth = col_width;
    sheet.Segments = std::move(segments);
    model::SortSegments(sheet);
    return sheet;
}

// A new task (one empty sheet of each kind, kind 0 current, saved).
inline model::struct_Task NewTask() {
    model::struct_Task t;
    model::InitializeTask(t, "", "Лист");
    return t;
}

// A task showing the line sheet as the current sheet of the kind.
inline model::struct_Task LineTask(int kind, model::struct_sheetLC sheet) {
    model::struct_Task t = NewTask();
    t.General.Tab_El = kind;
    // A kind other than overhead or cable falls through to the mixed list, so only line kinds
    // should be passed.
    auto& list = kind == model::kTabOverhead ? t.Line_Models
                 : kind == model::kTabCable  ? t.Cable_Models
                                             : t.Line_Cable_Models;
    // Slot 0 exists because a new task has one sheet of each kind.
    list[0] = std::move(sheet);
    return t;
}

inline model::struct_Task TATTask(int rows, int row_height = 300, int col_width = 400) {
    model::struct_Task t = NewTask();
    t.General.Tab_El = model::kTabTAT;
    auto& sheet = t.TAT_Models[0];
    sheet.RowHight = row_height;
    sheet.ColWidth = col_width;
    sheet.Segments.clear();
    // With no rows the sheet stays without segments. Two rows give T1 at row 2 and T2 at row 3.
    if (rows > 0) {
        model::struct_varSegment_TAT seg{};
        seg.General.Col = 2;
        for (int r = 0; r < rows; ++r) {
            model::struct_varTAT row{};
            row.Row = 2 + r;
            row.Name = "T" + std::to_string(r + 1);
            seg.Lines.push_back(row);
        }
        sheet.Segments.push_back(seg);
    }
    return t;
}

// Results of a calculated line task: segment results at result columns
// 2 (the whole line) and 3.., each with circuits at result rows 2..
inline void AddResults(model::struct_Task& t, int columns, int circuits) {
    t.General.fCalc = true;
    for (int c = 0; c < columns; ++c) {
        model::struct_SegmentResult s{};
        s.Calc_Col = 2 + c;
        // For three columns, result columns 2, 3 and 4 point to task columns 0, 2 and 3 and are
        // named ALL, S2 and S3. Zero stands for the whole line, which has no column of its own.
        s.Task_Col = c == 0 ? 0 : 1 + c;
        s.name = c == 0 ? "ALL" : "S" + std::to_string(1 + c);
        for (int k = 0; k < circuits; ++k) {
            model::struct_CircuitResult cr{};
            cr.Calc_Row = 2 + k;
            cr.Task_Row = 2 + k;
            s.circuits.push_back(cr);
        }
        t.varResults.Results.push_back(s);
    }
}

}  // namespace korv::mainwindow::test
