/*
 * Builds the ordered index lists that give the matrix rows and columns their meaning. Rows are
 * sorted by idCurrent first, then the conductors inside a row, and an entry stores positions in
 * the segment instead of pointers. ListElement resolves an entry again, so the lists hold only
 * while the segment's Lines, Circuits and Neutrales keep their order and size.
 */
#include "calc/conductor_list.h"

#include <utility>

namespace korv::calc {

namespace {

// The exchange sort the lists have always used: keys equal to a later one
// keep the order this procedure leaves them in.
template <class Key>
void ExchangeSort(std::vector<std::int32_t>& items, Key key) {
    // Equal keys can change places: keys 2, 2, 1 on items 0, 1, 2 end as 2, 1, 0, because the swap
    // throws item 0 behind item 1. Replacing this by a stable sort would renumber matrix entries.
    for (std::size_t a = 0; a < items.size(); ++a)
        for (std::size_t b = a + 1; b < items.size(); ++b)
            if (key(items[b]) < key(items[a])) std::swap(items[a], items[b]);
}

}  // namespace

std::vector<std::int32_t> RowOrder(const model::struct_varSegment_LC& segment) {
    std::vector<std::int32_t> order(segment.Lines.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::int32_t>(i);
    ExchangeSort(order, [&](std::int32_t r) { return segment.Lines[r].Line.idCurrent; });
    return order;
}

TStruct_IJ BuildConductorPairs(const model::struct_varSegment_LC& segment) {
    TStruct_IJ list;
    for (std::int32_t r : RowOrder(segment)) {
        const model::struct_varLine& line = segment.Lines[r].Line;
        const std::size_t first = list.size();
        for (std::size_t c = 0; c < line.Circuits.size(); ++c)
            list.push_back({r, static_cast<std::int32_t>(c), 0});
        for (std::size_t c = 0; c < line.Neutrales.size(); ++c)
            if (line.Neutrales[c].mode == 3) list.push_back({r, static_cast<std::int32_t>(c), 1});
        // Circuits and mode 3 shield wires are ranked together by idCurrent; on a tie circuits
        // stay ahead, since they were appended first.
        auto key = [&](const struct_IJ& e) {
            return e.IsShieldWire ? line.Neutrales[e.ConductorIndex].idCurrent
                                  : line.Circuits[e.ConductorIndex].idCurrent;
        };
        // Stable insertion sort of this row's entries by conductor idCurrent.
        for (std::size_t i = first + 1; i < list.size(); ++i) {
            // The bound at first keeps entries of earlier rows in place, and the strict comparison
            // keeps equal keys in order.
            for (std::size_t k = i; k > first && key(list[k]) < key(list[k - 1]); --k)
                std::swap(list[k], list[k - 1]);
        }
    }
    return list;
}

TStruct_IJ BuildNeutralList(const model::struct_varSegment_LC& segment, std::int32_t selection) {
    TStruct_IJ list;
    for (std::int32_t r : RowOrder(segment)) {
        const model::struct_varLine& line = segment.Lines[r].Line;
        std::vector<std::int32_t> order(line.Neutrales.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::int32_t>(i);
        ExchangeSort(order, [&](std::int32_t k) { return line.Neutrales[k].idCurrent; });
        for (std::int32_t k : order) {
            const std::int32_t mode = line.Neutrales[k].mode;
            // Mode 3 wires are left out under either selection, as BuildConductorPairs already
            // lists them; taking them here too would count them twice.
            const bool take = selection == 2 ? mode == 2 : (mode == 1 || mode == 2);
            if (take) list.push_back({r, k, 0});
        }
    }
    return list;
}

const model::struct_CN& ListElement(const model::struct_varSegment_LC& segment, const struct_IJ& e) {
    const model::struct_varLine& line = segment.Lines[e.RowIndex].Line;
    return e.IsShieldWire ? line.Neutrales[e.ConductorIndex] : line.Circuits[e.ConductorIndex];
}

// Returns a reference into the segment, which lets CalcZLL store ZSelf in the conductor itself.
// Indexes are not checked here, so callers validate them first.
model::struct_CN& ListElement(model::struct_varSegment_LC& segment, const struct_IJ& e) {
    model::struct_varLine& line = segment.Lines[e.RowIndex].Line;
    return e.IsShieldWire ? line.Neutrales[e.ConductorIndex] : line.Circuits[e.ConductorIndex];
}

}  // namespace korv::calc
