#pragma once
// The conductor lists of a line segment: the conductors that stay in the
// result (L list) and the earthed shield wires to be eliminated (T list).

#include <cstdint>
#include <vector>

#include "model/task_records.h"

namespace korv::calc {

struct struct_IJ {
    std::int32_t RowIndex = 0;        // index in the segment's Lines
    std::int32_t ConductorIndex = 0;  // index in Circuits or Neutrales of the row's Line
    std::uint8_t IsShieldWire = 0;    // 1: the conductor is in Neutrales
    bool operator==(const struct_IJ&) const = default;
};
using TStruct_IJ = std::vector<struct_IJ>;

// Row indexes ordered by the idCurrent of each row's overhead part.
std::vector<std::int32_t> RowOrder(const model::struct_varSegment_LC& segment);

// L list: every circuit, and every shield wire used as a phase conductor.
TStruct_IJ BuildConductorPairs(const model::struct_varSegment_LC& segment);
// T list: selection 2 the shield wires earthed at several points, any other
// selection also those earthed at one point.
TStruct_IJ BuildNeutralList(const model::struct_varSegment_LC& segment, std::int32_t selection);

// The L or T element an entry names (a circuit or a shield wire).
const model::struct_CN& ListElement(const model::struct_varSegment_LC& segment, const struct_IJ& e);
model::struct_CN& ListElement(model::struct_varSegment_LC& segment, const struct_IJ& e);

}  // namespace korv::calc
