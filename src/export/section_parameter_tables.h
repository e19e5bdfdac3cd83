#pragma once
// Texts shared by the parameter tables of a line section and the
// calculation details: the caption of one circuit of a segment result.

#include <cstdint>
#include <string>

#include "model/result_records.h"

namespace korv::exportx {

// "Circuit <n>" + line feed + bus 1 + "–" + bus 2, buses trimmed and an
// empty one shown as "—". n is Calc_Row - 1, or position + 1 when that is
// below 1.
std::string MutualCircuitCaption(const model::struct_CircuitResult& circuit, std::int32_t position);

}  // namespace korv::exportx
