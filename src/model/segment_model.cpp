#include "model/segment_model.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace korv::model {

double CableLayoutWidth(const struct_varLC& row) {
    const double r = row.Cable.Cable.Cable_Full_Diametr;
    return r > 0 ? 2 * r : 1;
}

void LayPhasesSideBySide(struct_varSegment_LC& segment, double gap) {
    if (!(gap >= 0)) gap = 0;
    for (auto& row : segment.Lines) {
        const double w = CableLayoutWidth(row);
        auto& g = row.Cable.General;
        g.Ax = 0;
        g.Ay = 0;
        g.Bx = w + gap;
        g.By = 0;
        g.Cx = 2 * gap + 2 * w;
        g.Cy = 0;
    }
}

void ArrangePhasesGrouped(struct_varSegment_LC& segment) {
    auto& rows = segment.Lines;
    if (rows.size() < 2) return;
    std::vector<std::size_t> order(rows.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    // Stable insertion sort by the route offset.
    for (std::size_t k = 1; k < order.size(); ++k) {
        const std::size_t cur = order[k];
        std::size_t p = k;
        while (p > 0 && rows[order[p - 1]].General.PoTXbegin > rows[cur].General.PoTXbegin) {
            order[p] = order[p - 1];
            --p;
        }
        order[p] = cur;
    }
    double max_x = 0;
    double sum = 0;
    for (const auto& row : rows) {
        max_x = std::max(max_x, row.General.PoTXbegin);
        sum += CableLayoutWidth(row);
    }
    double spacing = (std::isnan(max_x / 3) || std::isnan(sum)) ? sum : std::max(max_x / 3, sum);
    if (!(spacing >= 0)) spacing = 0;
    for (int phase = 0; phase < 3; ++phase) {
        double c = phase * spacing;
        double w_prev = 0;
        for (std::size_t k = 0; k < order.size(); ++k) {
            auto& row = rows[order[k]];
            const double w = CableLayoutWidth(row);
            if (k > 0) c += (w_prev + w) / 2;
            w_prev = w;
            const double x = c - row.General.PoTXbegin;
            auto& g = row.Cable.General;
            if (phase == 0) {
                g.Ax = x;
                g.Ay = 0;
            } else if (phase == 1) {
                g.Bx = x;
                g.By = 0;
            } else {
                g.Cx = x;
                g.Cy = 0;
            }
        }
    }
}

void SetSegmentModelValue(struct_varSegment_LC& segment, std::int32_t type,
                          std::int32_t row_number, double value) {
    if (row_number < 1 || static_cast<std::size_t>(row_number) > segment.Lines.size()) return;
    auto& row = segment.Lines[static_cast<std::size_t>(row_number - 1)];
    auto& g = row.General;
    auto& lay = row.Cable.General;
    switch (type) {
        case 1: g.PoTXbegin = value; break;
        case 2: g.PoTYbegin = value; break;
        case 3: lay.Ax = value - g.PoTXbegin; break;
        case 4: lay.Ay = value - g.PoTYbegin; break;
        case 5: lay.Bx = value - g.PoTXbegin; break;
        case 6: lay.By = value - g.PoTYbegin; break;
        case 7: lay.Cx = value - g.PoTXbegin; break;
        case 8: lay.Cy = value - g.PoTYbegin; break;
        default: break;
    }
}

void MarkCoincidentRows(struct_varSegment_LC& segment, double tolerance) {
    auto& rows = segment.Lines;
    for (auto& row : rows) row.General.flagPOT = false;
    bool any = false;
    const std::int32_t type = segment.General.TypeSegment;
    if (type == 0 || type == 1) {
        auto close = [&](double a, double b) { return std::fabs(a - b) < tolerance; };
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].typeLC != type) continue;
            for (std::size_t j = i + 1; j < rows.size(); ++j) {
                if (rows[j].typeLC != type) continue;
                const auto& a = rows[i].General;
                const auto& b = rows[j].General;
                if (close(a.PoTXbegin, b.PoTXbegin) && close(a.PoTXend, b.PoTXend) &&
                    close(a.PoTYbegin, b.PoTYbegin) && close(a.PoTYend, b.PoTYend)) {
                    rows[i].General.flagPOT = true;
                    rows[j].General.flagPOT = true;
                    any = true;
                }
            }
        }
    }
    segment.General.flagPoT = any;
}

}  // namespace korv::model
