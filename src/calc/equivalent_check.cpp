// The check of the equivalent: how far one Pi section of the total
// segment's own values is from the Y0 the full assembly produced.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/numbers.h"
#include "calc/equivalent.h"
#include "model/complex_math.h"

namespace korv::calc {

using base::Exception;
using base::Format;

namespace {

// A zero reference gives 0 %, whatever the deviation: part 0.5 with whole 0 still reports 0, and
// only the absolute figures in the report show it.
double Percent(double part, double whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }

}  // namespace

void CheckEquivalent(const struct_varSegmentResult& results, std::int32_t total) {
    const auto& t = results.Results.at(static_cast<std::size_t>(total));
    const auto n = static_cast<std::int32_t>(t.circuits.size());
    if (n == 0) return;
    const auto& eq = results.Equivalent;
    const TMatrixZ& y0 = eq.Y0;
    // Each circuit contributes a start node and an end node, so 3 circuits need 6 rows.
    if (static_cast<std::int32_t>(y0.size()) != 2 * n)
        throw Exception("CheckEquivalent: Invalid Y0 size");

    // s[i] and e[i] hold the Y0 row of each end of circuit i. They are looked up by Calc_Row
    // because the node order need not follow the circuit order; -1 marks an end not found.
    std::vector<std::int32_t> s(n, -1), e(n, -1);
    for (std::int32_t i = 0; i < n; ++i) {
        for (std::int32_t p = 0; p < static_cast<std::int32_t>(eq.Nodes.size()); ++p) {
            if (eq.Nodes[p].Calc_Row != t.circuits[i].Calc_Row) continue;
            (eq.Nodes[p].IsStart ? s[i] : e[i]) = p;
        }
        if (s[i] < 0 || e[i] < 0) throw Exception(Format("Missing nodes for circuit %d", {i}));
    }

    TMatrixZ zs, ysh;
    ResizeMatrixZ(zs, n, n);
    ResizeMatrixZ(ysh, n, n);
    for (std::int32_t i = 0; i < n; ++i) {
        const auto& z0 = t.circuits[i].Z.Z0;
        zs[i][i] = MakeZ(z0.R, z0.X);
        ysh[i][i] = ShuntAdmittanceOf(z0);
    }
    for (const auto& m : t.mutuals) {
        if (m.i < 0 || m.j < 0 || m.i >= n || m.j >= n)
            throw Exception(Format("Invalid mutual indices: %d,%d", {m.i, m.j}));
        // Both triangles are written, which keeps the matrices symmetric. Values are assigned, not
        // added, so a repeated pair keeps its last entry.
        zs[m.i][m.j] = zs[m.j][m.i] = MakeZ(m.Z0.R, m.Z0.X);
        ysh[m.i][m.j] = ysh[m.j][m.i] = ShuntAdmittanceOf(m.Z0);
    }
    // The whole coupled matrix is inverted, since mutual impedance makes each circuit's current
    // depend on the other circuits' voltages. A singular matrix ends the check with the
    // inversion's own exception.
    const TMatrixZ zinv = InvertMatrixZ(zs);

    TMatrixZ yr;
    ResizeMatrixZ(yr, 2 * n, 2 * n);
    for (std::int32_t i = 0; i < n; ++i)
        for (std::int32_t j = 0; j < n; ++j) {
            // Half of the shunt sits at each end. For one circuit with X = 10 Ω and B = 200 µS,
            // the series part is -j0.1 S, the diagonal -j0.0999 S and the transfer term +j0.1 S.
            const struct_Z v = model::AddZ(zinv[i][j], ScaleRX(ysh[i][j], 0.5));
            // Indexing through s and e puts yr in Y0's node order, so the two can be subtracted
            // entry by entry.
            yr[s[i]][s[j]] = v;
            yr[e[i]][e[j]] = v;
            yr[s[i]][e[j]] = NegateZ(zinv[i][j]);
            yr[e[i]][s[j]] = NegateZ(zinv[i][j]);
        }

    // Blocks Y11, Y12, Y21, Y22: (start, start), (start, end), (end, start), (end, end).
    const std::vector<std::int32_t>* rows_of[4] = {&s, &s, &e, &e};
    const std::vector<std::int32_t>* cols_of[4] = {&s, &e, &s, &e};
    double block_pct[4] = {0, 0, 0, 0};
    double max_d = 0, max_a = 0;
    for (int b = 0; b < 4; ++b) {
        double bd = 0, ba = 0;
        for (std::int32_t i = 0; i < n; ++i)
            for (std::int32_t j = 0; j < n; ++j) {
                const std::int32_t r = (*rows_of[b])[i], c = (*cols_of[b])[j];
                bd = std::max(bd, AbsZ(model::SubZ(yr[r][c], y0[r][c])));
                ba = std::max(ba, AbsZ(y0[r][c]));
            }
        // Each block is measured against its own largest entry, so a block can show 10 % (0.001 of
        // 0.01 S) while the total, taken against 0.1 S, shows 1 %.
        block_pct[b] = Percent(bd, ba);
        max_d = std::max(max_d, bd);
        max_a = std::max(max_a, ba);
    }

    double asym = 0, asym_ref = 0;
    for (std::int32_t i = 0; i < n; ++i)
        for (std::int32_t j = 0; j < n; ++j) {
            // This compares Y0 with itself, not with yr, whose two end blocks are equal by
            // construction; a single Pi section therefore cannot reproduce any difference found
            // here.
            asym = std::max(asym, AbsZ(model::SubZ(y0[s[i]][s[j]], y0[e[i]][e[j]])));
            asym_ref = std::max({asym_ref, AbsZ(y0[e[i]][e[j]]), AbsZ(y0[s[i]][s[j]])});
        }

    const std::string report = Format(
        "Проверка эквивалентной П-схемы\r\n"
        "\r\n"
        "Общая ошибка: %.6f %%\r\n"
        "Максимальная абсолютная: %.10g См\r\n"
        "\r\n"
        "Ошибки по блокам:\r\n"
        "Y11 (начало): %.6f %%\r\n"
        "Y12 (передача): %.6f %%\r\n"
        "Y21 (обратная): %.6f %%\r\n"
        "Y22 (конец): %.6f %%\r\n"
        "\r\n"
        "Несимметрия Y11/Y22: %.6f %%\r\n"
        "Абсолютная несимметрия: %.10g См",
        {Percent(max_d, max_a), max_d, block_pct[0], block_pct[1], block_pct[2], block_pct[3],
         Percent(asym, asym_ref), asym});
    throw Exception(report);
}

}  // namespace korv::calc
