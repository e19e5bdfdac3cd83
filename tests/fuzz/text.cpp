// The text helpers: UTF-8 checks, the Windows-1251 code page of legacy
// files, trimming (case folding has a target of its own, case_fold).
#include <algorithm>
#include <string>
#include <string_view>

#include "base/text.h"
#include "fuzz/fuzz_support.h"

using namespace korv;

namespace {

bool Blank(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view s(reinterpret_cast<const char*>(data), size);

    const std::string legacy = base::LegacyTextToUTF8(s);
    KORV_FUZZ_CHECK(base::IsValidUTF8(legacy));
    if (base::IsValidUTF8(s)) KORV_FUZZ_CHECK(legacy == s);
    KORV_FUZZ_CHECK(base::Utf8Length(legacy) <= legacy.size());

    // Every byte of the code page comes back but the undefined 0x98.
    const std::string decoded = base::CP1251ToUTF8(s);
    KORV_FUZZ_CHECK(base::IsValidUTF8(decoded));
    std::string expected(s);
    expected.erase(std::remove(expected.begin(), expected.end(), '\x98'), expected.end());
    KORV_FUZZ_CHECK(base::UTF8ToCP1251(decoded) == expected);

    const std::string trimmed = base::Trim(s);
    KORV_FUZZ_CHECK(trimmed.empty() || (!Blank(trimmed.front()) && !Blank(trimmed.back())));
    KORV_FUZZ_CHECK(base::Trim(trimmed) == trimmed);
    KORV_FUZZ_CHECK(s.find(trimmed) != std::string_view::npos);

    const std::string lower = base::AsciiLower(s), upper = base::AsciiUpper(s);
    KORV_FUZZ_CHECK(lower.size() == s.size() && upper.size() == s.size());
    KORV_FUZZ_CHECK(base::AsciiEqualIgnoreCase(lower, upper));
    KORV_FUZZ_CHECK(base::DropUtf8Bom(s).size() + (s.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0) == s.size());
    return 0;
}
