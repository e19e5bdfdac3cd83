// The settings file: what loads must save, and what was saved must load
// back to the same settings.
#include <exception>

#include "app/settings.h"
#include "base/errors.h"
#include "fuzz/fuzz_support.h"

using namespace korv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in = fuzz::WriteFile(app::kConfigFileName, data, size);
    app::struct_varConfig first;
    app::SetDefaultConfig(first);
    try {
        app::LoadConfigJson(in, first);
    } catch (const base::Exception& e) {
        fuzz::Refused(e.what());
        return 0;
    }
    const std::string out = fuzz::Folder() + "out.json";
    try {
        app::SaveConfigJson(out, first);
    } catch (const std::exception& e) {
        fuzz::Fail("loaded settings save", e.what());
    }
    app::struct_varConfig second;
    app::SetDefaultConfig(second);
    try {
        app::LoadConfigJson(out, second);
    } catch (const std::exception& e) {
        fuzz::Fail("saved settings load", e.what());
    }
    KORV_FUZZ_CHECK(app::ConfigJsonText(second) == app::ConfigJsonText(first));
    return 0;
}
