#pragma once
// Small calculated tasks for the exchange-file writers, built in code.

#include <string>

#include "model/task_records.h"

namespace korv::test {

inline model::struct_CircuitResult Circuit(int id, const std::string& bus1, const std::string& bus2, double r1, double x1,
                                           double r0, double x0, int tip = 1, int nel = 0) {
    model::struct_CircuitResult c;
    c.idCurrent = id;
    c.Bus1 = bus1;
    c.Bus2 = bus2;
    c.Tip = tip;
    c.Nel = nel;
    c.Z.Z1.R = r1;
    c.Z.Z1.X = x1;
    c.Z.Z1.B = 2.5;
    c.Z.Z1.K = 0.75;
    c.Z.Z0.R = r0;
    c.Z.Z0.X = x0;
    c.Z.Z0.B = 1.5;
    c.Z.Z0.K = 0.25;
    return c;
}

inline model::struct_mutual Mutual(int i, int j, const std::string& bus1, const std::string& bus2, double r, double x,
                                   int tip = 1) {
    model::struct_mutual m;
    m.i = i;
    m.j = j;
    m.Bus1 = bus1;
    m.Bus2 = bus2;
    m.Tip = tip;
    m.Z0.R = r;
    m.Z0.X = x;
    m.Z0.B = 0.5;
    return m;
}

// Circuits 12 -> 7, 7 -> ground, 7 -> 12 (parallel, reversed) and one whose
// bus text is six bytes; a 2 x 2 mutual table with a coupling of 3 + j4;
// the whole-line total (skipped by the writer).
inline model::struct_Task LineTask() {
    model::struct_Task t;
    t.General.Tab_El = model::kTabOverhead;
    model::struct_SegmentResult total;
    total.idCurrent = 0;
    total.Calc_Col = 2;
    total.len = 30;
    total.circuits = {Circuit(0, "99", "98", 1, 1, 1, 1)};
    model::struct_SegmentResult s;
    s.idCurrent = 1;
    s.Calc_Col = 3;
    s.name = "Seg1";
    s.len = 10;
    s.circuits = {Circuit(0, "12", "7", 1, 2, 3, 4, 1, 5), Circuit(1, " 7 ", "", 5, 6, 7, 8, 0, 6),
                  Circuit(2, "7", "12", 9, 10, 11, 12, 2, 7), Circuit(3, "123456", "7", 1, 1, 1, 1)};
    s.mutuals = {Mutual(0, 0, "12", "7", 1, 1), Mutual(0, 1, "12", "7", 3, 4), Mutual(1, 0, "7", "", 3, 4, 0),
                 Mutual(1, 1, "bad bus", "7", 6, 8)};
    t.varResults.Results = {total, s};
    return t;
}

// A line task with two nodes besides the ground: 21 -> 22, 22 -> ground.
inline model::struct_Task SmallLineTask() {
    model::struct_Task t;
    model::struct_SegmentResult s;
    s.idCurrent = 0;
    s.Calc_Col = 3;
    s.len = 2;
    s.circuits = {Circuit(0, "21", "22", 1, 2, 3, 4), Circuit(1, "22", "", 1, 2, 3, 4)};
    t.varResults.Results = {s};
    return t;
}

// A reactor task: two shunt branches to the ground bus "0" (the second
// written " 0 ") and a series branch 1 -> 2.
inline model::struct_Task ReactorTask() {
    model::struct_Task t;
    t.General.Tab_El = model::kTabReac;
    model::struct_SegmentResult s;
    s.idCurrent = 0;
    s.Calc_Col = 3;
    s.circuits = {Circuit(0, "1", "0", 0.5, 50, 0.5, 50, 0), Circuit(1, "2", " 0 ", 0.25, 25, 0.25, 25, 0),
                  Circuit(2, "1", "2", 0.1, 4, 0.1, 4, 0)};
    t.varResults.Results = {s};
    return t;
}

// A line task on buses that LineTask already holds (12, 7) and two new ones
// (30 and the Cyrillic ПС-1, five bytes in the file's code page), with a
// coupling on 12 -> 7 and one on 7 -> 30.
inline model::struct_Task SharedBusLineTask() {
    model::struct_Task t;
    t.General.Tab_El = model::kTabOverhead;
    model::struct_SegmentResult s;
    s.idCurrent = 0;
    s.Calc_Col = 3;
    s.len = 4;
    s.circuits = {Circuit(0, "12", "7", 1, 2, 3, 4), Circuit(1, "7", "30", 1, 2, 3, 4),
                  Circuit(2, "ПС-1", " 12", 1, 2, 3, 4)};
    s.mutuals = {Mutual(0, 0, "12", "7", 1, 1), Mutual(1, 1, "7", "30", 1, 1)};
    t.varResults.Results = {s};
    return t;
}

// A transformer whose zero sequence is one winding branch from the HV
// terminal to the ground, 10 + j40 Ω, only the HV terminal used.
inline model::struct_Task TatTask() {
    using namespace model;
    struct_Task t;
    t.General.Tab_El = kTabTAT;
    struct_SegmentResult s;
    s.idCurrent = 0;
    s.Calc_Col = 3;
    s.title = "T1";
    s.circuits = {Circuit(0, "110", "10", 1.5, 40, 0, 0, 3, 1)};
    TTATZeroNetworkResult& z = s.TATZero;
    z.UsesSeparateTopology = true;
    z.Model.Status = zmApproximate;
    z.Model.ImpedanceBase = 100;
    z.Model.BranchCount = 1;
    z.Model.Branches[0].Kind = zbWinding;
    z.Model.Branches[0].FromNode = znHV;
    z.Model.Branches[0].ToNode = znGround;
    z.Model.Branches[0].ReferenceNode = znGround;
    z.Model.Branches[0].Ratio = 0;
    z.Model.Branches[0].Z.R = 10;
    z.Model.Branches[0].Z.X = 40;
    z.Model.Inputs[PortSlot(znHV)].Status = ziFinite;
    z.PortBuses[PortSlot(znHV)] = "110";
    t.varResults.Results = {s};
    return t;
}

}  // namespace korv::test
