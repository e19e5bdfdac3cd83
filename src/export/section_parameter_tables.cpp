/*
 * Turns one segment result into display rows for the two parameter tables of a section.
 * FillSectionParameterTables takes a matrix of lengths from PairLengths, then appends one row per
 * circuit to Rows2 and one per unordered pair to Rows1. Both kinds of row go through
 * FillParameterRow, which keeps the raw numbers in Values and their FormatDecimals text in Cells.
 * Titles and headings are assigned but rows are appended, so filling the same section twice would
 * double its rows.
 */
#include "export/section_parameter_tables.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "app/languages.h"
#include "base/numbers.h"
#include "base/text.h"
#include "model/result_tables.h"

namespace korv::exportx {

namespace {

// Entry (p, q), p <= q: the length over which circuits p and q run together.
std::vector<std::vector<double>> PairLengths(const model::struct_SegmentResult& r,
                                             const model::struct_varSegmentResult& all) {
    const std::size_t n = r.circuits.size();
    // Only the upper triangle is filled. Reading an entry with p > q gives 0.0, so callers must
    // put the smaller index first.
    std::vector<std::vector<double>> len(n, std::vector<double>(n, 0.0));
    if (r.Calc_Col == 2) {
        std::vector<bool> runs(n);
        for (const model::struct_SegmentResult& s : all.Results) {
            // Results with Calc_Col up to 2 are left out, so the total does not add to its own
            // sum. The form !(len > 0) also drops a NaN length, which len <= 0 would let through.
            if (s.Calc_Col <= 2 || s.idCurrent < 0 || !(s.len > 0)) continue;
            // Circuits are matched by Calc_Row, not by index, and a negative idCurrent means the
            // circuit is absent from that segment.
            for (std::size_t p = 0; p < n; ++p)
                runs[p] = model::FindCircuitResult(s, r.circuits[p].Calc_Row).idCurrent >= 0;
            // With 10 km shared by circuits 0 and 1 and 5 km of circuit 0 alone, the entries
            // become (0,0) = 15, (1,1) = 10 and (0,1) = 10.
            for (std::size_t p = 0; p < n; ++p)
                for (std::size_t q = p; q < n; ++q)
                    if (runs[p] && runs[q]) len[p][q] += s.len;
        }
    } else {
        const double l = r.len < 0 ? 0.0 : r.len;
        for (std::size_t p = 0; p < n; ++p)
            for (std::size_t q = p; q < n; ++q) len[p][q] = l;
    }
    return len;
}

}  // namespace

std::string MutualCircuitCaption(const model::struct_CircuitResult& circuit, std::int32_t position) {
    std::int32_t number = circuit.Calc_Row - 1;
    // Calc_Row 3 gives number 2, while Calc_Row 1 gives 0 and falls back to the position, so
    // position 0 is shown as 1.
    if (number < 1) number = position + 1;
    auto bus = [](const std::string& name) {
        std::string t = base::Trim(name);
        return t.empty() ? std::string("—") : t;
    };
    return app::LangFormat("main.mutuals_circuit", {number}) + "\n" + bus(circuit.Bus1) + "–" + bus(circuit.Bus2);
}

std::string FormatDecimals(double value, std::int32_t decimals) {
    if (decimals < 0) decimals = 0;
    // The limit is half a unit of the last decimal: with 2 decimals it is 0.005, so -0.004 becomes
    // plain zero before the pattern could give it a minus sign.
    if (std::fabs(value) < std::pow(10.0, -decimals) / 2) value = 0;
    std::string pattern = "0";
    if (decimals > 0) pattern += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return base::FormatPattern(value, pattern);
}

void FillParameterRow(TDiagramParameterRow& row, const model::struct_Z& z, double length) {
    const double r = z.R, x = z.X;
    const double modulus = std::sqrt(r * r + x * x);
    // The zero test is needed for signed zeros, because atan2(0, -0.0) is 180° and not 0. R = 3
    // and X = 4 give modulus 5 and angle 53.13.
    const double angle = (r == 0 && x == 0) ? 0.0 : std::atan2(x, r) * 180.0 / std::numbers::pi;
    row.Values = {r, x, modulus, angle, z.B, length};
    // Same order as Values, so a new or moved column must change both lists.
    static constexpr std::int32_t kDecimals[6] = {4, 4, 4, 2, 4, 3};
    for (std::size_t k = 0; k < 6; ++k) row.Cells[k + 2] = FormatDecimals(row.Values[k], kDecimals[k]);
}

void FillSectionParameterTables(TDiagramSection& section, const model::struct_SegmentResult& result,
                                const model::struct_varSegmentResult& all_results) {
    const std::size_t n = result.circuits.size();
    if (n == 0) return;
    const auto len = PairLengths(result, all_results);
    const auto& t = app::Local();
    section.Table2Title = t.sPosl1;
    section.Table1Title = t.sPosl0 + " — " + app::LangTextDef("main.mutuals", "Mutual parameters");
    const auto ni = static_cast<std::int64_t>(n);
    // Pairs include each circuit with itself: 3 circuits give 3 * 4 / 2 = 6, the number of rows
    // the last loop adds.
    section.Table1Subtitle = app::LangFormat("main.mutuals_pairs_summary", {ni, ni * (ni + 1) / 2});
    section.Table1Footnote =
        app::LangTextDef("main.mutuals_pairs_note",
                         "Highlighted rows: self parameters. Empty first-column cells belong to the circuit above.") +
        "\n" +
        app::LangTextDef("main.mutuals_pairs_legend2",
                         "B0/2: shunt susceptance at one end of the pi-equivalent circuit.") +
        "\n" +
        app::LangTextDef("export.diagram.length_note",
                         "L: circuit length for self parameters; shared section length for mutual parameters. "
                         "Per-km values are undefined at L = 0.");
    const std::string ohm = app::LangTextDef("main.mutuals_unit_ohm", "Ω");
    const std::string us = app::LangTextDef("main.mutuals_unit_us", "μS");
    const std::string km = app::LangTextDef("main.unit_km", "km");
    const std::string nodes = app::LangTextDef("main.mutuals_nodes", "Nodes");
    section.Header2 = {app::LangTextDef("main.mutuals_circuits", "Circuits") + "\n" + nodes,
                       "",
                       "R₁, " + ohm,
                       "X₁, " + ohm,
                       "|Z₁|, " + ohm,
                       "φ₁, °",
                       "B₁, " + us,
                       "L, " + km};
    for (std::size_t p = 0; p < n; ++p) {
        TDiagramParameterRow row;
        row.Emphasis = true;
        row.Cells[0] = MutualCircuitCaption(result.circuits[p], static_cast<std::int32_t>(p));
        FillParameterRow(row, result.circuits[p].Z.Z1, len[p][p]);
        section.Rows2.push_back(std::move(row));
    }
    section.Header1 = {app::LangTextDef("main.mutuals_primary", "Main circuit") + "\n" + nodes,
                       app::LangTextDef("main.mutuals_associated", "Associated circuit") + "\n" + nodes,
                       "R₀, " + ohm,
                       "X₀, " + ohm,
                       "|Z₀|, " + ohm,
                       "φ, °",
                       "B₀, " + us,
                       "L, " + km};
    // Blank circuit entries get rows like the others.
    for (std::size_t p = 0; p < n; ++p) {
        // Starting at p lists each pair once with its self row first: for 3 circuits 00, 01, 02,
        // 11, 12, 22. The blank first cells rely on this order, since they belong to the self row
        // above.
        for (std::size_t q = p; q < n; ++q) {
            TDiagramParameterRow row;
            row.Emphasis = p == q;
            if (p == q) row.Cells[0] = MutualCircuitCaption(result.circuits[p], static_cast<std::int32_t>(p));
            row.Cells[1] = MutualCircuitCaption(result.circuits[q], static_cast<std::int32_t>(q));
            const model::struct_mutual m =
                model::GetMutual(result, static_cast<std::int32_t>(p), static_cast<std::int32_t>(q));
            FillParameterRow(row, m.Z0, len[p][q]);
            section.Rows1.push_back(std::move(row));
        }
    }
}

}  // namespace korv::exportx
