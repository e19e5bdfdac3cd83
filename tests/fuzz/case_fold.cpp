// Case folding, which keys of INI files and names compare by.
#include <algorithm>
#include <string>
#include <string_view>

#include "base/text.h"
#include "fuzz/fuzz_support.h"

using namespace korv;

namespace {

std::size_t Count(std::string_view s, char c) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), c)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view s(reinterpret_cast<const char*>(data), size);
    const std::string legacy = base::LegacyTextToUTF8(s);
    // Folding keeps every character it does not fold, NUL included.
    const std::string folded = base::CaseFold(s);
    KORV_FUZZ_CHECK(base::IsValidUTF8(folded));
    KORV_FUZZ_CHECK(base::CaseFold(folded) == folded);
    KORV_FUZZ_CHECK(Count(folded, '\0') == Count(legacy, '\0'));
    KORV_FUZZ_CHECK(base::SameTextIgnoreCase(s, s));
    return 0;
}
