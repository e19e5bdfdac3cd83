#pragma once
// Finding, storing, ordering and numbering result records, the total
// segment "ALL" and the mutual tables. Nothing here raises: a missing
// record comes back blank with idCurrent -1, a missing index as -1.

#include <cstdint>
#include <string>
#include <vector>

#include "model/result_records.h"

namespace korv::model {

// Finding, storing and ordering.
std::int32_t IndexOfSegmentResult(const struct_varSegmentResult& results, std::int32_t calc_col);
std::int32_t IndexOfSegmentResultByTaskCol(const struct_varSegmentResult& results,
                                           std::int32_t task_col);
struct_SegmentResult FindSegmentResult(const struct_varSegmentResult& results,
                                       std::int32_t calc_col);
struct_SegmentResult FindSegmentResultByTaskCol(const struct_varSegmentResult& results,
                                                std::int32_t task_col);
// Some segment result from Calc_Col 3 on (not the whole-line total) has a
// circuit whose Bus1 or Bus2 is blank after trimming: a branch without bus
// names. Blank results and blank circuits (idCurrent < 0) are skipped.
bool AnyCircuitFlagged(const std::vector<struct_SegmentResult>& results);
// Replaces the first result with that Calc_Col (or appends), then sorts.
// The stored copy keeps its own Calc_Col; the argument only picks the slot.
void StoreSegmentResult(struct_varSegmentResult& results, std::int32_t calc_col,
                        const struct_SegmentResult& segment);
void StoreSegmentResultByTaskCol(struct_varSegmentResult& results, std::int32_t task_col,
                                 const struct_SegmentResult& segment);
// Ascending Calc_Col; then Calc_Col := position + 2, idCurrent := position.
void SortSegmentResults(struct_varSegmentResult& results);

std::int32_t IndexOfCircuitResult(const struct_SegmentResult& segment, std::int32_t calc_row);
struct_CircuitResult FindCircuitResult(const struct_SegmentResult& segment, std::int32_t calc_row);
// Sorts circuits first..last (positions, inclusive) by Calc_Row.
void SortCircuitResults(struct_SegmentResult& segment, std::int32_t first, std::int32_t last);
// idCurrent := position and Nel numbering of circuits that share a bus.
void NumberResultCircuits(struct_SegmentResult& segment);
// Closes Calc_Row numbers that no circuit uses (one per gap: {2, 5} -> {2, 4}).
void CompactCalcRows(struct_varSegmentResult& results);
// Shifts the segments to Calc_Col 3.. and inserts the total segment "ALL".
void BuildAllResultTable(struct_varSegmentResult& results);
// A transformer branch: Task_Row 2, Calc_Row = position + 2, Tip 3 when
// K of z1 is not exactly 1.
void AppendBranchResult(struct_SegmentResult& segment, const std::string& bus1,
                        const std::string& bus2, const struct_Z& z1, const struct_Z& z0);
void LinkCalcRowsByBuses(struct_varSegmentResult& results);

// Reading values.
struct_mutual GetMutual(const struct_SegmentResult& segment, std::int32_t i, std::int32_t j);
std::int32_t IndexOfMutual(const struct_SegmentResult& segment, std::int32_t i, std::int32_t j);
std::int32_t GetSegmentMaxCalcRow(const struct_SegmentResult& segment);
std::int32_t GetMaxCalcRow(const struct_varSegmentResult& results);
std::int32_t GetMaxCalcCol(const struct_varSegmentResult& results);
bool SegmentHasCircuitWithoutBuses(const struct_SegmentResult& segment);
bool AnyCircuitWithoutBuses(const struct_varSegmentResult& results);
double CircuitTotalLength(const struct_varSegmentResult& results, std::int32_t calc_row);
double SegmentLengthOrOne(const struct_SegmentResult& segment);

// Mutual tables, clearing and copying.
bool IsSquareMutualCount(std::int64_t count, std::int32_t n);
bool IsPackedMutualCount(std::int64_t count, std::int32_t n);
std::int32_t SquareMutualIndex(std::int32_t i, std::int32_t j, std::int32_t n);
// Upper triangle with the diagonal, row by row; i <= j.
std::int32_t PackedMutualIndex(std::int32_t i, std::int32_t j, std::int32_t n);
void FillMutualKeys(struct_SegmentResult& segment);
void FillAllMutualKeys(struct_varSegmentResult& results);
void ResetMutualTables(struct_varSegmentResult& results, bool packed);
void ClearSegmentResult(struct_SegmentResult& segment);
void ClearResults(struct_varSegmentResult& results);
struct_CircuitResult CopyCircuitResult(const struct_CircuitResult& source);
struct_SegmentResult CloneSegmentResult(const struct_SegmentResult& source);

}  // namespace korv::model
