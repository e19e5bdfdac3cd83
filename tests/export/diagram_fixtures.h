#pragma once
// A calculated double-circuit line of three overhead segments, built in
// code, for the diagram tests, the diagram workbook the Python check reads
// and the diagram benchmark. The results are made up per kilometre and
// multiplied out by hand here, not calculated.

#include <cstdint>
#include <string>
#include <vector>

#include "export/passport_fixtures.h"
#include "model/task_records.h"

namespace korv::diagramfix {

using namespace korv::model;

// Per kilometre: Z1 = 0.12 + j0.42 Ω, Z0 = 0.30 + j1.25 Ω, the coupling of
// the two circuits Z0m = 0.18 + j0.60 Ω, B1 = 2.7 μS, B0 = 1.8 μS.
inline struct_Z PerKm(double r, double x, double b, double km) {
    struct_Z z;
    z.R = r * km;
    z.X = x * km;
    z.B = b * km;
    return z;
}

inline struct_CircuitResult LineCircuit(int id, int calc_row, const std::string& bus1, const std::string& bus2,
                                        double km) {
    struct_CircuitResult c;
    c.idCurrent = id;
    c.Calc_Row = calc_row;
    c.Task_Row = 2;
    c.Bus1 = bus1;
    c.Bus2 = bus2;
    c.Z.Z1 = PerKm(0.12, 0.42, 2.7, km);
    c.Z.Z0 = PerKm(0.30, 1.25, 1.8, km);
    return c;
}

// The packed 2 × 2 table: (0, 0), (0, 1), (1, 1).
inline TStruct_mutual PairTable(double km) {
    TStruct_mutual t(3);
    t[0].i = 0, t[0].j = 0, t[0].Z0 = PerKm(0.30, 1.25, 1.8, km);
    t[1].i = 0, t[1].j = 1, t[1].Z0 = PerKm(0.18, 0.60, 0, km);
    t[2].i = 1, t[2].j = 1, t[2].Z0 = PerKm(0.30, 1.25, 1.8, km);
    return t;
}

inline struct_SegmentResult LineResult(int id, int task_col, int calc_col, const std::string& name, double km,
                                       const std::string& from, const std::string& to) {
    struct_SegmentResult r;
    r.idCurrent = id;
    r.Task_Col = task_col;
    r.Calc_Col = calc_col;
    r.name = name;
    r.len = km;
    r.circuits = {LineCircuit(0, 2, from + "1", to + "1", km), LineCircuit(1, 3, from + "2", to + "2", km)};
    r.mutuals = PairTable(km);
    return r;
}

// Segments "Span 1" (10 km, A → B), "Span 2" (12.5 km, B → C) and "Span 3"
// (7.5 km, C → D) at task columns 2, 3 and 4; circuit 1 runs A1 → B1 →
// C1 → D1, circuit 2 A2 → ... → D2; the whole-line total of 30 km first.
inline struct_varSegmentResult DoubleCircuitResults() {
    struct_varSegmentResult res;
    res.Results = {LineResult(0, 0, 2, "ALL", 30, "A", "D"), LineResult(1, 2, 3, "Span 1", 10, "A", "B"),
                   LineResult(2, 3, 4, "Span 2", 12.5, "B", "C"), LineResult(3, 4, 5, "Span 3", 7.5, "C", "D")};
    return res;
}

// One overhead segment of one double-circuit row (the passport fixtures'
// tower) with an earth wire earthed at one end.
inline struct_varSegment_LC DoubleCircuitSegment(int id, int col, const std::string& name, double km,
                                                 const std::string& from, const std::string& to) {
    struct_varSegment_LC seg;
    seg.idCurrent = id;
    seg.General.TypeSegment = 0;
    seg.General.Col = col;
    seg.General.name = name;
    seg.General.length = km;
    seg.General.t = 20;
    struct_varLC row;
    row.idCurrent = 0;
    row.Row = 2;
    row.General.Rg = 100;
    row.General.Dg = 935;
    row.Line.General.Tower = "P110-2";
    row.Line.General.UTower = 110;
    row.Line.Circuits = {test::Circuit(0, -1, from + "1", to + "1"), test::Circuit(1, 1, from + "2", to + "2")};
    row.Line.Neutrales = {test::EarthWire(2, 1, 0, 32000)};
    seg.Lines = {row};
    return seg;
}

inline struct_Task DoubleCircuitTask() {
    struct_Task t;
    t.General.Tab_El = kTabOverhead;
    t.General.Task_Name = "/home/user/Tasks/double circuit.pdj";
    t.Line_Models.resize(1);
    t.Line_Models[0].Segments = {DoubleCircuitSegment(0, 2, "Span 1", 10, "A", "B"),
                                 DoubleCircuitSegment(1, 3, "Span 2", 12.5, "B", "C"),
                                 DoubleCircuitSegment(2, 4, "Span 3", 7.5, "C", "D")};
    t.varResults = DoubleCircuitResults();
    return t;
}

// n segment results of lengths 0.5 km, 0.537 km, ... (97 different ones,
// so that the values differ from section to section), both circuits
// continuing from segment to segment (N1 → N2 → ..., M1 → M2 → ...),
// without a total.
inline struct_varSegmentResult LongLineResults(int n) {
    struct_varSegmentResult res;
    for (int k = 0; k < n; ++k) {
        const double km = 0.5 + (k % 97) * 0.037;
        struct_SegmentResult r = LineResult(k, k + 2, k + 3, "Span " + std::to_string(k + 1), km, "", "");
        r.circuits[0].Bus1 = "N" + std::to_string(k + 1);
        r.circuits[0].Bus2 = "N" + std::to_string(k + 2);
        r.circuits[1].Bus1 = "M" + std::to_string(k + 1);
        r.circuits[1].Bus2 = "M" + std::to_string(k + 2);
        res.Results.push_back(r);
    }
    return res;
}

}  // namespace korv::diagramfix
