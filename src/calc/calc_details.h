#pragma once
// Intermediate values of one segment's calculation, kept for the detail
// views and reports: the line inputs, the objects (conductor groups), the
// equivalent distances between them along the segment and the matrices
// before and after the elimination of the earthed wires.

#include <cstdint>
#include <string>
#include <vector>

#include "model/core_types.h"
#include "calc/conductor_list.h"
#include "model/task_records.h"

namespace korv::calc {

enum TCalcObjectKind : std::uint8_t { cokCores, cokScreens, cokCircuit, cokShield, cokShieldPhase };
enum TCalcMatrixBlock : std::uint8_t { cmbLL, cmbLT, cmbTL, cmbTT };
enum TCalcDistanceKind : std::uint8_t {
    cdkOwnDsr,
    cdkDsrForX0,
    cdkDsrForB0,
    cdkSsrForB0,
    cdkOwnSsr,
    cdkRsr,
    cdkDsrCoreShield
};
enum TCalcMatrixStage : std::uint8_t {
    cmsSectionLocal = 0,
    cmsSeriesBeforeReduction = 1,
    cmsPotentialBeforeReduction = 2,
    cmsFinalCircuits = 3
};
enum TCalcValueKind : std::uint8_t { cvR0, cvX0, cvP0, cvB0 };

// A set of TCalcValueKind, one bit per kind.
struct TCalcValueKinds {
    std::uint8_t bits = 0;
    bool Has(TCalcValueKind k) const { return (bits >> k) & 1u; }
    void Add(TCalcValueKind k) { bits = static_cast<std::uint8_t>(bits | (1u << k)); }
    bool operator==(const TCalcValueKinds&) const = default;
};

struct TCalcOffset {
    double x = 0;  // m
    double y = 0;  // m
    bool operator==(const TCalcOffset&) const = default;
};

struct TCalcLineInput {
    std::int32_t Number = 0;  // 1-based row of the segment
    std::string Name;
    TCalcOffset Start;
    TCalcOffset End;
    double Rg = 0;  // Ω·m
    double Dg = 0;  // m
    bool operator==(const TCalcLineInput&) const = default;
};

struct TCalcObject {
    std::int32_t Id = 0;    // 1-based object number
    std::int32_t Line = 0;  // 1-based index into Lines; 0 none
    TCalcObjectKind Kind = cokCircuit;
    std::int32_t Number = 0;  // 1-based circuit or shield-wire number within the row
    std::string Caption;
    std::string Note;
    bool operator==(const TCalcObject&) const = default;
};

struct TCalcDistanceSample {
    std::int32_t SectionNo = 0;  // 1-based
    double Distance = 0;         // relative position along the segment
    double Value = 0;            // m
    bool operator==(const TCalcDistanceSample&) const = default;
};

struct TCalcDistanceSeries {
    TCalcMatrixBlock Block = cmbLL;
    std::int32_t I = 0;  // 1-based object numbers
    std::int32_t J = 0;
    TCalcDistanceKind Kind = cdkOwnDsr;
    double Value = 0;  // m
    std::vector<TCalcDistanceSample> Samples;
    bool operator==(const TCalcDistanceSeries&) const = default;
};

struct TCalcMatrixItem {
    TCalcMatrixBlock Block = cmbLL;
    TCalcMatrixStage Stage = cmsSectionLocal;
    std::int32_t SectionNo = 0;
    double Distance = 0;  // relative position of the section along the segment
    std::int32_t I = 0;
    std::int32_t J = 0;
    TCalcValueKinds ValueKinds;
    double R0 = 0;  // Ω/km
    double X0 = 0;  // Ω/km
    double P0 = 0;  // potential coefficient, km/F
    double B0 = 0;  // µS/km
    bool operator==(const TCalcMatrixItem&) const = default;
};

struct TSegmentCalcDetails {
    std::int32_t SegmentId = 0;
    std::int32_t SegmentNo = 0;
    std::string Name;
    std::int32_t Kind = 0;  // 1 cable segment, anything else overhead
    double LengthKm = 0;
    double Frequency = 0;  // Hz
    std::uint8_t HasPhaseDomain = 0;
    std::vector<std::string> PhaseLabels;
    model::TMatrixZ PhaseZ;
    model::TMatrixZ PhaseY;
    std::int32_t Steps = 0;
    std::vector<TCalcLineInput> Lines;
    std::vector<TCalcObject> Objects;
    std::vector<TCalcDistanceSeries> DistanceSeries;
    std::vector<TCalcMatrixItem> MatrixItems;
    // 1 when the segment was calculated by the phase-domain method, else 0;
    // the details cache compares it with the method setting.
    std::uint8_t Method = 0;
    bool operator==(const TSegmentCalcDetails&) const = default;
};

struct TCalcDetails {
    std::vector<TSegmentCalcDetails> Segments;
    bool operator==(const TCalcDetails&) const = default;
};

// A matrix being traced: object numbers of its rows and columns.
struct TCalcMatrixTrace {
    TSegmentCalcDetails* Details = nullptr;
    std::vector<std::int32_t> RowNumbers;
    std::vector<std::int32_t> ColNumbers;
    TCalcMatrixBlock Block = cmbLL;
    bool Potential = false;  // false: impedance matrices, true: potential matrices
};

// One cell of a traced matrix; Details null means no recording.
struct CalcTraceCell {
    TSegmentCalcDetails* Details = nullptr;
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    TCalcMatrixBlock Block = cmbLL;
    bool Potential = false;
    explicit operator bool() const { return Details != nullptr; }
};

// The trace, or nullptr when there are no details.
const TCalcMatrixTrace* BeginMatrixTrace(TCalcMatrixTrace& trace, TSegmentCalcDetails* details,
                                         std::vector<std::int32_t> rows,
                                         std::vector<std::int32_t> cols, TCalcMatrixBlock block,
                                         bool potential);
CalcTraceCell TraceCell(const TCalcMatrixTrace* trace, std::size_t p, std::size_t q);
// A new series for the cell, or nullptr when the cell is absent or the kind
// belongs to the other quantity. The pointer is valid until the next series
// is added.
TCalcDistanceSeries* AddDistanceSeries(const CalcTraceCell& cell, TCalcDistanceKind kind);
void RecordDistanceValue(const CalcTraceCell& cell, TCalcDistanceKind kind, double value);

// Capture of one segment's calculation.
enum class CaptureList : std::uint8_t { ConductorList, ShieldList, CoreList, ScreenList };

struct LineCalcCapture {
    TSegmentCalcDetails* Details = nullptr;
    bool Cable = false;
    explicit operator bool() const { return Details != nullptr; }
};

// Starts the capture: records the line inputs of every row. Without details
// the capture is inactive and the other operations do nothing.
LineCalcCapture BeginLineCalcCapture(const model::struct_varSegment_LC& segment,
                                      TSegmentCalcDetails* details, bool cable = false);

// The 1-based object numbers of the list's entries; objects are created on
// first use, so the same conductor keeps its number across lists.
std::vector<std::int32_t> CaptureObjectIds(LineCalcCapture& capture,
                                           const TStruct_IJ& list,
                                           CaptureList kind);
// Object number of a cores (cokCores) or screens (cokScreens) object of a row.
std::int32_t CaptureRowObject(LineCalcCapture& capture, std::int32_t row_index,
                              TCalcObjectKind kind);

// Records the four blocks of a matrix set before the reduction: R0 and X0
// for the series stage, P0 (the potential coefficient in B) for the
// potential stage.
void CaptureMatrixBlocks(TSegmentCalcDetails* details, const model::TStruct_mutual& zll,
                         const model::TStruct_mutual& zlt, const model::TStruct_mutual& ztl,
                         const model::TStruct_mutual& ztt, const std::vector<std::int32_t>& l_ids,
                         const std::vector<std::int32_t>& t_ids, TCalcMatrixStage stage);
// Records one block (R0, X0 and B0 for the final stage).
void CalcDetails(TSegmentCalcDetails* details, const model::TStruct_mutual& m,
                 const std::vector<std::int32_t>& row_ids, const std::vector<std::int32_t>& col_ids,
                 TCalcMatrixBlock block, TCalcMatrixStage stage);
// Adds the cross-section-local series values of every pair whose distance
// varies along the segment: X0 at each sample's distance.
void ExpandSectionItems(const model::struct_varSegment_LC& segment, LineCalcCapture& capture);

}  // namespace korv::calc
