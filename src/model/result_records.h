#pragma once
// Result records of a calculation: one struct_SegmentResult per segment
// plus the total segment "ALL", one struct_CircuitResult per circuit, the
// mutual table, and the equivalent Pi-circuit of the whole line. R, X in Ω,
// B, G in µS (admittance matrices in S). Field order is the results file's
// key order; see core_types.h for the visitor protocol.
//
// Four numbers place a result: Task_Col (segment's task-grid column),
// Calc_Col (result-grid column: 2 for "ALL", 3.. for segments), Task_Row
// (the circuit's task-grid row) and Calc_Row (the circuit's result-grid row,
// also its identity along the line).

#include <cstdint>
#include <string>
#include <vector>

#include "model/core_types.h"
#include "model/tat_zero_types.h"

namespace korv::model {

struct struct_CircuitResult {
    std::int32_t idCurrent = 0;
    std::int32_t Task_Row = 0;
    std::int32_t Calc_Row = 0;
    std::string name;
    std::string Title;
    std::string Bus1;
    std::string Bus2;
    std::int32_t Par = 0;
    std::int32_t Nel = 0;
    std::int32_t Tip = 0;  // 0 line circuit; 3 transformer branch with K of Z1 not 1
    struct_Z01 Z;
    std::int32_t flag = 0;
    bool NAL = false;      // a shield wire used as a phase conductor
    bool operator==(const struct_CircuitResult&) const = default;
};

template <RecordOf<struct_CircuitResult> R, class V>
void VisitFields(R& r, V&& v) {
    v("idCurrent", r.idCurrent);
    v("Task_Row", r.Task_Row);
    v("Calc_Row", r.Calc_Row);
    v("name", r.name);
    v("Title", r.Title);
    v("Bus1", r.Bus1);
    v("Bus2", r.Bus2);
    v("Par", r.Par);
    v("Nel", r.Nel);
    v("Tip", r.Tip);
    v("Z", r.Z);
    v("flag", r.flag);
    v("NAL", r.NAL);
}

struct struct_SegmentResult {
    std::int32_t idCurrent = 0;
    std::int32_t TypeSegment = 0;
    std::int32_t Task_Col = 0;
    std::int32_t Calc_Col = 0;
    std::string name;
    std::string title;
    double len = 0;  // km
    std::vector<struct_CircuitResult> circuits;
    TStruct_mutual mutuals;  // square n*n or packed n(n+1)/2
    TTATZeroNetworkResult TATZero;
    bool operator==(const struct_SegmentResult&) const = default;
};

template <RecordOf<struct_SegmentResult> R, class V>
void VisitFields(R& r, V&& v) {
    v("idCurrent", r.idCurrent);
    v("TypeSegment", r.TypeSegment);
    v("Task_Col", r.Task_Col);
    v("Calc_Col", r.Calc_Col);
    v("name", r.name);
    v("title", r.title);
    v("len", r.len);
    v("circuits", r.circuits);
    v("mutuals", r.mutuals);
    v("TATZero", r.TATZero);
}

struct TEquivalentNode {
    std::int32_t Calc_Row = 0;
    bool IsStart = false;
    bool operator==(const TEquivalentNode&) const = default;
};

template <RecordOf<TEquivalentNode> R, class V>
void VisitFields(R& r, V&& v) {
    v("Calc_Row", r.Calc_Row);
    v("IsStart", r.IsStart);
}

// Two-port parameters; R and X of each hold the real and imaginary part.
// A and D dimensionless, B in Ω, C in S.
struct TABCD {
    struct_Z A;
    struct_Z B;
    struct_Z C;
    struct_Z D;
    bool operator==(const TABCD&) const = default;
};

template <RecordOf<TABCD> R, class V>
void VisitFields(R& r, V&& v) {
    v("A", r.A);
    v("B", r.B);
    v("C", r.C);
    v("D", r.D);
}

struct TEquivalentCircuit {
    std::int32_t Calc_Row = 0;
    bool HasZ1 = false;
    TABCD Z1_ABCD;
    bool operator==(const TEquivalentCircuit&) const = default;
};

template <RecordOf<TEquivalentCircuit> R, class V>
void VisitFields(R& r, V&& v) {
    v("Calc_Row", r.Calc_Row);
    v("HasZ1", r.HasZ1);
    v("Z1_ABCD", r.Z1_ABCD);
}

struct TEquivalentResult {
    TMatrixZ Y0;  // S; one row and column per entry of Nodes
    std::vector<TEquivalentNode> Nodes;
    std::vector<TEquivalentCircuit> Circuits;
    bool operator==(const TEquivalentResult&) const = default;
};

template <RecordOf<TEquivalentResult> R, class V>
void VisitFields(R& r, V&& v) {
    v("Y0", r.Y0);
    v("Nodes", r.Nodes);
    v("Circuits", r.Circuits);
}

// A number no results record has had before in this run of the program.
std::uint64_t NewResultsStamp();

struct struct_varSegmentResult {
    std::vector<struct_SegmentResult> Results;  // ascending Calc_Col
    TEquivalentResult Equivalent;
    // Which state of the results this is, for the calculation details kept
    // beside them: a new record, ClearResults and every file read give a new
    // one; a copy keeps it, and so does an edit of a result in place (a
    // branch type switched in the export window). Never stored in a file
    // and no part of the comparison.
    std::uint64_t stamp = NewResultsStamp();
    bool operator==(const struct_varSegmentResult& other) const {
        return Results == other.Results && Equivalent == other.Equivalent;
    }
};

template <RecordOf<struct_varSegmentResult> R, class V>
void VisitFields(R& r, V&& v) {
    v("Results", r.Results);
    v("Equivalent", r.Equivalent);
}

}  // namespace korv::model
