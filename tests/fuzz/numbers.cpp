// The number helpers: strict and lenient parsing, the formatters, and the
// message-pattern formatter with a pattern from outside (an edited
// language file reaches it).
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/numbers.h"
#include "fuzz/fuzz_support.h"

using namespace korv;

namespace {

// A finite number written for a file reads back exactly, sign of zero
// included.
void CheckRoundTrip(double v) {
    if (!std::isfinite(v)) return;
    const std::string text = base::FormatRoundTrip(v);
    double back = 0;
    KORV_FUZZ_CHECK(base::TryParseDouble(text, back), text);
    KORV_FUZZ_CHECK(back == v && std::signbit(back) == std::signbit(v), text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string s(reinterpret_cast<const char*>(data), size);

    double v = 0;
    if (base::TryParseDouble(s, v)) CheckRoundTrip(v);
    if (base::TryParseDoubleLenient(s, v)) CheckRoundTrip(v);
    std::int64_t i = 0, back = 0;
    if (base::TryParseInt(s, i)) KORV_FUZZ_CHECK(base::TryParseInt(std::to_string(i), back) && back == i, s);

    if (size >= 8) {
        double d;
        std::memcpy(&d, data, 8);
        CheckRoundTrip(d);
        const int digits = data[size - 1] % 20;
        base::FormatGeneral(d, digits + 1);
        base::FormatGeneral(d, digits + 1, ',');
        base::FormatG(d, digits + 1);
        base::FormatFixed(d, digits);
        base::FormatPattern(d, s.substr(8));
    }

    try {
        base::Format(s, {std::int64_t{-42}, 2.5, std::string("text")});
    } catch (const base::EConvertError&) {
        // a pattern that does not fit its arguments
    }
    try {
        base::Format(s, {});
    } catch (const base::EConvertError&) {
    }
    return 0;
}
