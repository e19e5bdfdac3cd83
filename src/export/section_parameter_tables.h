#pragma once
// The two parameter tables under every section of a line diagram: the
// positive-sequence table, one row per circuit, and the zero-sequence table,
// one row per circuit pair with the self pairs, with their titles, headings,
// note and the length each row stands for. Also the texts the calculation
// details share: the caption of a circuit and the fixed-decimals number.

#include <cstdint>
#include <string>

#include "export/line_diagram.h"
#include "model/result_records.h"

namespace korv::exportx {

// "Circuit <n>" + line feed + bus 1 + "–" + bus 2, buses trimmed and an
// empty one shown as "—". n is Calc_Row - 1, or position + 1 when that is
// below 1.
std::string MutualCircuitCaption(const model::struct_CircuitResult& circuit, std::int32_t position);

// Fills both tables of the section from one segment result; nothing at all
// for a result without circuits. For the whole-line total (Calc_Col 2) the
// length of a pair is the sum of the segment results of all_results that
// both circuits run through; otherwise it is the result's own length.
void FillSectionParameterTables(TDiagramSection& section, const model::struct_SegmentResult& result,
                                const model::struct_varSegmentResult& all_results);

// The value with n decimals; a value that would round to zero is written
// as zero, never as a negative zero.
std::string FormatDecimals(double value, std::int32_t decimals);

// Cells 2..7 and the values of one row: R, X, |Z| from R and X, the angle in
// decimal degrees of the full circle (0 when R and X are both 0), B and the
// length.
void FillParameterRow(TDiagramParameterRow& row, const model::struct_Z& z, double length);

}  // namespace korv::exportx
