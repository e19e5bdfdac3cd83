#pragma once
// A line task of double-circuit towers with an earthed shield wire, built in
// memory: one overhead sheet of `segments` segments x `rows` rows, the rows
// of a segment 30 m apart. The calculated lines chain their segments node
// to node (A-B, B-C, ...).
// 950 x 4 is the large task (about 35 MB of JSON) the speed and memory
// checks open; a few segments make a small task that calculates.

#include <string>

#include "model/task_records.h"
#include "model/task_sheets.h"

namespace korv::test {

inline model::struct_Wire Wire(double d_mm, double r_ohm_km, const char* title) {
    model::struct_Wire w{};
    w.Title = title;
    w.d = d_mm;
    w.r50 = w.r60 = r_ohm_km;
    w.k = 0.81;
    return w;
}

inline model::struct_PhaseCoord At(double x_mm, double y_mm, int id) {
    model::struct_PhaseCoord p{};
    p.idCurrent = id;
    p.x = x_mm;
    p.y = p.yNew = y_mm;
    return p;
}

// Circuit k of the tower between nodes a and b: phases 4.2 m apart, the
// second circuit mirrored, 4 m higher.
inline model::struct_CN TowerCircuit(int k, const std::string& a, const std::string& b) {
    model::struct_CN c{};
    c.idCurrent = k;
    c.Yes = true;
    c.Name = "Цепь " + std::to_string(k + 1);
    c.Wire = Wire(21.6, 0.1182, "АС 240/32");
    c.Nbaundle = 1;
    c.Insulator.Title = "ПС70Е";
    c.CountInsulators = 8;
    const double side = k == 0 ? -1 : 1;
    c.PhaseA = At(side * 4200, 22000, 0);
    c.PhaseB = At(side * 4700, 26000, 1);
    c.PhaseC = At(side * 4200, 30000, 2);
    c.Bus1 = a;
    c.Bus2 = b;
    return c;
}

inline model::struct_CN EarthedShield() {
    model::struct_CN s{};
    s.Yes = true;
    s.mode = 2;
    s.Wire = Wire(11, 1.7, "ГТК20-0/50-11,0");
    s.Nbaundle = 1;
    s.PhaseA = At(0, 34000, 0);
    return s;
}

inline model::struct_varSegment_LC TowerSegment(int s, int rows) {
    model::struct_varSegment_LC seg{};
    seg.idCurrent = s;
    seg.General.Col = 2 + s;
    seg.General.name = "Участок " + std::to_string(s + 1);
    seg.General.length = 1.5 + (s % 7) * 0.25;
    seg.General.t = 20;
    seg.General.Step = 1;
    for (int r = 0; r < rows; ++r) {
        model::struct_varLC row{};
        row.idCurrent = r;
        row.Row = 2 + r;
        row.General.Rg = 100;
        // The earth-return depth of 100 Ω·m at 50 Hz, 1.85 / sqrt(ω·μ0 / ρ),
        // so that the depth and the resistivity agree.
        row.General.Dg = 931.0904239330102;
        // The rows of a segment stand side by side, 30 m apart, so that no
        // two conductors of a segment coincide.
        row.General.PoTXbegin = row.General.PoTXend = 30.0 * r;
        row.Line.General.Tower = "П110-2";
        // Buses numbered along the line, short enough for the five-byte
        // node names of the exchange files.
        auto bus = [&](int at, int k) { return std::to_string(1 + (at * rows + r) * 2 + k); };
        row.Line.Circuits = {TowerCircuit(0, bus(s, 0), bus(s + 1, 0)), TowerCircuit(1, bus(s, 1), bus(s + 1, 1))};
        row.Line.Neutrales = {EarthedShield()};
        seg.Lines.push_back(row);
    }
    return seg;
}

inline model::struct_Task TowerLineTask(int segments, int rows) {
    model::struct_Task task;
    model::InitializeTask(task, "", "Лист");
    auto& sheet = task.Line_Models[0];
    for (int s = 0; s < segments; ++s) sheet.Segments.push_back(TowerSegment(s, rows));
    return task;
}

}  // namespace korv::test
