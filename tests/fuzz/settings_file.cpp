// The settings file: what loads must save, and what was saved must load
// back to the same settings.
#include "app/settings.h"
#include "base/errors.h"
#include "fuzz/fuzz_support.h"

using namespace korv;

namespace {

app::struct_varConfig Defaults() {
    app::struct_varConfig cfg;
    app::SetDefaultConfig(cfg);
    return cfg;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    app::struct_varConfig first = Defaults();
    try {
        app::LoadConfigJson(fuzz::WriteFile(app::kConfigFileName, data, size), first);
    } catch (const base::Exception& e) {
        fuzz::Refused(e.what());
        return 0;
    }
    const app::struct_varConfig second =
        fuzz::SaveAndLoad(first, "out.json", app::SaveConfigJson, app::LoadConfigJson, Defaults());
    KORV_FUZZ_CHECK(app::ConfigJsonText(second) == app::ConfigJsonText(first));
    return 0;
}
