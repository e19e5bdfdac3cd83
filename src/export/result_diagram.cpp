/*
 * Converts calculated segment results into diagram sections, with texts formatted here and the
 * drawing left to others. FillLineDiagramFromResults appends one section per call, so a caller can
 * collect several segments in one diagram; CreateTaskLineDiagram uses it once on a new diagram and
 * then removes a table.
 */
#include "export/result_diagram.h"

#include <cmath>
#include <cstddef>

#include "app/languages.h"
#include "base/numbers.h"
#include "export/section_parameter_tables.h"
#include "model/result_tables.h"

namespace korv::exportx {

// The sign of X is taken before rounding, so X = -0.00001 reads "-j0.0000".
std::string FormatImpedanceText(const model::struct_Z& z) {
    return base::FormatPattern(z.R, "0.0000") + (z.X < 0 ? "-j" : "+j") +
           base::FormatPattern(std::fabs(z.X), "0.0000") + " " + app::LangTextDef("main.mutuals_unit_ohm", "Ω");
}

void FillLineDiagramFromResults(TExportLineDiagram& diagram, const model::struct_SegmentResult& result,
                                const model::struct_varSegmentResult& all_results) {
    const bool total = result.Calc_Col == 2;
    const std::string caption = total ? app::Local().sAllLine : result.name;
    const std::string subtitle =
        base::FormatPattern(result.len, "0.000") + " " + app::LangTextDef("main.unit_km", "km");
    TDiagramSection& section = AddDiagramSection(diagram, result.Task_Col, caption, subtitle, total);
    FillSectionParameterTables(section, result, all_results);
    const std::string us = app::LangTextDef("main.mutuals_unit_us", "μS");
    const auto& circuits = result.circuits;
    // Branch ids are the positions in the circuit list, blank entries
    // skipped but counted.
    for (std::size_t i = 0; i < circuits.size(); ++i) {
        const model::struct_CircuitResult& c = circuits[i];
        if (c.idCurrent < 0) continue;
        // Half of B, the share of each end in a pi circuit: B = 8 is shown as 4.0000.
        const std::string b1 = "B₁/2=" + base::FormatPattern(c.Z.Z1.B * 0.5, "0.0000") + " " + us;
        const std::string b0 = "B₀/2=" + base::FormatPattern(c.Z.Z0.B * 0.5, "0.0000") + " " + us;
        AddDiagramBranch(section, static_cast<std::int32_t>(i), c.Bus1, c.Bus2, "", "",
                         "Z₁=" + FormatImpedanceText(c.Z.Z1), "Z₀=" + FormatImpedanceText(c.Z.Z0), b1, b0);
        // Starting at i + 1 visits each pair once and never a circuit with itself. The brace is
        // added before branch j exists in the section, so it refers to j by id alone.
        for (std::size_t j = i + 1; j < circuits.size(); ++j) {
            if (circuits[j].idCurrent < 0) continue;
            const model::struct_Z z =
                model::GetMutual(result, static_cast<std::int32_t>(i), static_cast<std::int32_t>(j)).Z0;
            // A pair without coupling gets no brace.
            if (z.R != 0 || z.X != 0)
                AddDiagramMutual(section, static_cast<std::int32_t>(i), static_cast<std::int32_t>(j),
                                 FormatImpedanceText(z));
        }
    }
}

std::unique_ptr<TExportLineDiagram> CreateTaskLineDiagram(const model::struct_Task& task, std::int32_t column) {
    const model::struct_SegmentResult r = model::FindSegmentResult(task.varResults, column);
    // Tested before anything is built, so a diagram that is returned has its section and front()
    // below is valid.
    if (r.idCurrent < 0 || r.circuits.empty()) return nullptr;
    auto diagram = std::make_unique<TExportLineDiagram>(true);
    FillLineDiagramFromResults(*diagram, r, task.varResults);
    // The panel shows the positive-sequence table only.
    TDiagramSection& s = *diagram->Sections.front();
    s.Rows1.clear();
    s.Table1Footnote.clear();
    return diagram;
}

}  // namespace korv::exportx
