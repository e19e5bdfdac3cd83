#pragma once
// The passport pages of a transformer or autotransformer row and of a
// reactor row: heading, the three equipment sketches (symbol, positive- and
// zero-sequence scheme), nameplate data, the row's calculation input and the
// branch tables of the calculated result; for transformers also the
// short-circuit test, the tap changer, phases B and C of single-phase
// units, neutral grounding, the zero-sequence inputs and the no-load
// admittances.
//
// A row that was not calculated (calc::RowNotCalculated; its result is
// then blank, with a negative idCurrent): its network sketches say so and
// its branch tables carry a status row that says the same.

#include <string>

#include "export/passport_page.h"
#include "model/result_records.h"
#include "model/tat_records.h"

namespace korv::exportx {

void BuildTATPassport(TPassportPage& page, const model::struct_varTAT& row, const model::struct_SegmentResult& result);
void BuildReactorPassport(TPassportPage& page, const model::struct_varReac& row,
                          const model::struct_SegmentResult& result);

// Shared by both passports (positions in half-columns).

// The header row and three sketches (symbol at 0, span 4; positive sequence
// at 4, span 6; zero sequence at 10, span 6), 8 rows high, or 2 per branch
// + 2 for a transformer's own zero-sequence network (then a note row).
void AddEquipmentSymbols(TPassportPage& page, const model::struct_varTAT& tat, const model::struct_varReac& reac,
                         const model::TTATZeroNetworkResult& zero, bool is_transformer, bool calculated);
// Label at 0-7, text at 8-15 ("—" when empty), next row.
void AddEquipmentTextRow(TPassportPage& page, const std::string& label, const std::string& text);
// Label at 0-7, number "0.0000" at 8-15, next row.
void AddEquipmentNumberRow(TPassportPage& page, const std::string& label, double value);
// Title row "Branches · <sequence>" and the column headers.
void AddBranchTableHeader(TPassportPage& page, const std::string& sequence);
// Name, "bus 1 → bus 2", R, X, |Z|, the angle ("—" for a zero modulus) and K
// ("—" without K).
void AddBranchRow(TPassportPage& page, const std::string& name, const std::string& bus1, const std::string& bus2,
                  const model::struct_Z& z, bool with_k);

std::string YesNoText(bool flag);
// 0 HV, 1 MV, 2 LV, else "—".
std::string SideText(std::int32_t side);
// 0 "Y₀", 1 "Y", 2 "Δ", 3 "Δ (open)", else "—".
std::string ConnectionText(std::int32_t connection);
std::string ZeroBranchKindText(model::TTATZeroBranchKind kind);

}  // namespace korv::exportx
