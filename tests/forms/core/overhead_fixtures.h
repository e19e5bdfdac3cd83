#pragma once
// Rows and towers for the overhead-line form's tests, with numbers chosen
// so that heights and sags can be worked out by hand (coordinates in mm).

#include <optional>
#include <string>
#include <vector>

#include "catalog/tower_data.h"
#include "forms/core/overhead_form_picks.h"
#include "model/task_records.h"

namespace korv::test {

// A double-circuit 110 kV tower: circuit 1 at x = -3000 (A), -3500 (B),
// -3000 (C) and circuit 2 mirrored at +x, phases at 20, 24 and 28 m; one
// shield wire at (0, 32 m).
inline catalog::TTowerDraft DoubleCircuitTower(double kv = 110, const std::string& title = "P110-2") {
    catalog::TTowerDraft t;
    t.Tag = 7;
    t.Title = title;
    t.U = kv;
    auto point = [](int n, const char* phase, double x, double y) {
        catalog::TTowerPoint p;
        p.Position_Number = n;
        p.Phase = phase;
        p.X_Coord = x;
        p.Y_Coord = y;
        p.HasX = p.HasY = true;
        return p;
    };
    for (int n : {1, 2}) {
        const double side = n == 1 ? -1 : 1;
        t.CondPoints.push_back(point(n, "A", side * 3000, 20000));
        t.CondPoints.push_back(point(n, "B", side * 3500, 24000));
        t.CondPoints.push_back(point(n, "C", side * 3000, 28000));
    }
    t.NeutPoints.push_back(point(1, "T", 0, 32000));
    return t;
}

// The row with the tower applied as the tower catalog applies it.
inline model::struct_varLC WithTower(model::struct_varLC row, const catalog::TTowerDraft& tower) {
    catalog::ApplyTowerToRow(tower, row);
    return row;
}

// An overhead row as a task holds it: the tower above with conductors,
// a glass insulator string and earth data.
inline model::struct_varLC StoredOverheadRow(int number = 2) {
    model::struct_varLC row;
    row.idCurrent = 0;
    row.Row = number;
    row.General.Rg = 100;
    row.General.Dg = 931.090424;
    row.General.Step = 1;
    row = WithTower(row, DoubleCircuitTower());
    for (model::struct_CN& c : row.Line.Circuits) {
        c.Wire.Title = "AC 240/32";
        c.Wire.d = 21.6;
        c.Wire.r50 = 0.1182;
        c.Wire.k = 0.95;
        c.Nbaundle = 1;
        c.Insulator.Title = "PS70E";
        c.Insulator.l = 127;
        c.CountInsulators = 8;
        c.Hmin = 7;
        c.Lbaundle = 400;
        // Drop (8 + 1.5) × 127 = 1206.5 mm: the lowest conductor at
        // 18793.5 mm, 11793.5 mm above Hmin.
        for (auto* p : {&c.PhaseA, &c.PhaseB, &c.PhaseC}) p->yNew = p->y - 1206.5;
        c.Sag = 11793.5;
    }
    for (model::struct_CN& s : row.Line.Neutrales) {
        s.Wire.Title = "S 70";
        s.Wire.typewire = 1;
        s.Wire.d = 11;
        s.Wire.r50 = 2.5;
        s.Wire.x50 = 0.8;
        s.Hmin = 7;
        s.Sag = 11793.5;
    }
    return row;
}

// A task whose current sheet (of kind) holds the row in segment col.
inline model::struct_Task TaskWithRow(std::int32_t kind, int col, const std::optional<model::struct_varLC>& row) {
    model::struct_Task task;
    task.General.Tab_El = kind;
    task.General.TaskSaved = true;
    model::struct_sheetLC sheet;
    sheet.title = "Sheet 1";
    if (row) {
        model::struct_varSegment_LC seg;
        seg.idCurrent = 0;
        seg.General.Col = col;
        seg.General.name = "S1";
        seg.General.length = 12.5;
        seg.General.t = 20;
        seg.Lines.push_back(*row);
        sheet.Segments.push_back(seg);
    }
    // One sheet of every kind, as a task file holds them.
    model::struct_sheetLC empty;
    empty.title = "Sheet 1";
    task.Line_Models.push_back(kind == model::kTabOverhead ? sheet : empty);
    task.Cable_Models.push_back(kind == model::kTabCable ? sheet : empty);
    task.Line_Cable_Models.push_back(kind == model::kTabOverheadCable ? sheet : empty);
    task.TAT_Models.emplace_back();
    task.TAT_Models.back().title = "Sheet 1";
    task.Reac_Models.emplace_back();
    task.Reac_Models.back().title = "Sheet 1";
    return task;
}

// Picks that answer what the test prepared and count what was asked.
class ScriptedPicks : public forms::OverheadCatalogPicks {
public:
    std::optional<catalog::TTowerDraft> tower;
    std::optional<double> soil;
    std::optional<model::struct_Wire> wire;
    std::optional<model::struct_Insulator> insulator;
    std::vector<std::string> asked;
    int last_wire_kind = -1;

    std::optional<model::struct_varLC> PickTower(const model::struct_varLC& row) override {
        asked.push_back("tower");
        if (!tower) return std::nullopt;
        return WithTower(row, *tower);
    }
    std::optional<double> PickSoil(double) override {
        asked.push_back("soil");
        return soil;
    }
    std::optional<model::struct_Wire> PickWire(int kind, const model::struct_Wire&) override {
        asked.push_back("wire");
        last_wire_kind = kind;
        return wire;
    }
    std::optional<model::struct_Insulator> PickInsulator(const model::struct_Insulator&) override {
        asked.push_back("insulator");
        return insulator;
    }
};

}  // namespace korv::test
