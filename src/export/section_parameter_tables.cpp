#include "export/section_parameter_tables.h"

#include "app/languages.h"
#include "base/text.h"

namespace korv::exportx {

std::string MutualCircuitCaption(const model::struct_CircuitResult& circuit, std::int32_t position) {
    std::int32_t number = circuit.Calc_Row - 1;
    if (number < 1) number = position + 1;
    auto bus = [](const std::string& name) {
        std::string t = base::Trim(name);
        return t.empty() ? std::string("—") : t;
    };
    return app::LangFormat("main.mutuals_circuit", {number}) + "\n" + bus(circuit.Bus1) + "–" + bus(circuit.Bus2);
}

}  // namespace korv::exportx
