/*
 * Compiles the row and sheet stores for the three sheet types and holds the work that only line
 * data need. RefreshLineSegment derives a segment's marks from its rows and is called by the store
 * after changes; NormalizeEarthReturn brings a row's earth values into agreement.
 */
#include "model/sheet_store.h"

#include <cmath>

#include "model/segment_model.h"
#include "model/units.h"
#include "settings/settings.h"

namespace korv::model {

template struct RowStore<LineStoreTraits>;
template struct RowStore<TATStoreTraits>;
template struct RowStore<ReacStoreTraits>;
template struct SheetStore<LineStoreTraits>;
template struct SheetStore<TATStoreTraits>;
template struct SheetStore<ReacStoreTraits>;

bool RowRunsAlong(const struct_varLC& row) {
    const auto& g = row.General;
    // != is true for a NaN, which therefore counts as a difference.
    return g.PoTXbegin != g.PoTXend || g.PoTYbegin != g.PoTYend;
}

bool RefreshLineSegment(struct_varSegment_LC& segment) { return RefreshLineSegment(segment, app::Config()); }

bool RefreshLineSegment(struct_varSegment_LC& segment, const app::struct_varConfig& settings) {
    auto& head = segment.General;
    head.flag = false;
    std::int32_t m = 1;
    for (const auto& row : segment.Lines) {
        // One flagged row of the segment's own type is enough; flagged rows of another type do not
        // count.
        if (row.Line.General.flag && row.typeLC == head.TypeSegment) head.flag = true;
        // A segment Step above 1 wins over the setting. With head.Step 1 and settings.Step 10, one
        // row running along gives 10; without such a row the segment falls back to 1.
        if (RowRunsAlong(row)) m = head.Step > 1 ? head.Step : settings.Step;
    }
    if (m > 1)
        for (auto& row : segment.Lines)
            if (RowRunsAlong(row)) row.General.Step = m;
    head.Step = m;
    MarkCoincidentRows(segment, 1e-9);
    return head.flag;
}

struct_varLC CopyLCRow(const struct_varLC& row) { return row; }

void ClearLCRowCircuits(struct_varLC& row) {
    row.Line.Circuits.clear();
    row.Line.Neutrales.clear();
}

void ClearSegmentCircuits(struct_varSegment_LC& segment) {
    for (auto& row : segment.Lines) ClearLCRowCircuits(row);
}

void NormalizeEarthReturn(struct_varLC& row, const app::struct_varConfig& settings) {
    const double wm = settings.wm00();
    auto& g = row.General;
    // Dg takes precedence: when it is positive, the Rg passed in is overwritten.
    if (g.Dg > 0) g.Rg = ResistivityOfEarthDepth(g.Dg, wm);
    // Resistivities below 1 Ω·m are real (sea water); only a value that
    // cannot be a resistivity falls back to the default.
    if (!std::isfinite(g.Rg) || g.Rg <= 0) g.Rg = 115;
    g.Dg = EarthDepthOfResistivity(g.Rg, wm);
}

}  // namespace korv::model
