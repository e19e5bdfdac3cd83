#pragma once
// The settings a test calculates with, passed to the engine as an argument
// (the program's own record, Config(), stays as the defaults made it).

#include <cstdint>

#include "settings/settings.h"

namespace korv::test {

// The defaults at frequency f (Hz) with its derived factors, and the method.
inline app::struct_varConfig SettingsAt(double f, std::uint8_t method = 0) {
    app::struct_varConfig s;
    app::SetFrequency(s, f);
    s.Method = method;
    return s;
}
inline const app::struct_varConfig kAt50Hz = SettingsAt(50);

// For the tests of code that reads the program's record itself (the entry
// points of the windows, the catalog path): the record is put back as it
// was when the guard goes away.
class ScopedConfig {
public:
    ScopedConfig() : saved_(app::Config()) {}
    ~ScopedConfig() { app::Config() = saved_; }
    ScopedConfig(const ScopedConfig&) = delete;
    ScopedConfig& operator=(const ScopedConfig&) = delete;

private:
    app::struct_varConfig saved_;
};
}  // namespace korv::test
