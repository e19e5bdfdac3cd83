/*
 * Checks UTF-8 validation, conversion to and from Windows-1251, case folding, trimming and
 * upper-casing. Inputs whose exact bytes matter are spelled as hex escapes. Validity links several
 * functions: bytes that are not valid UTF-8 are taken as Windows-1251 text, so the same call
 * serves old and new strings. The code page is compared byte by byte with iconv, so the expected
 * values do not come from the code under test.
 */
#include "base/text.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

using namespace korv::base;

TEST(IsValidUTF8, Table) {
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"ascii", "abc", true},
        {"empty", "", true},
        {"cyrillic at the end", "Провода", true},
        {"two-byte", "\xC2\xA0", true},
        {"four-byte max", "\xF4\x8F\xBF\xBF", true},
        {"truncated two-byte", "a\xD0", false},
        {"truncated three-byte", "\xE2\x82", false},
        {"lone continuation", "\x80", false},
        {"overlong two-byte", "\xC0\xAF", false},
        {"overlong three-byte", "\xE0\x80\xAF", false},
        {"overlong four-byte", "\xF0\x80\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"bad continuation", "\xD0\x41", false},
        {"cp1251 text", "\xCF\xF0\xEE\xE2\xEE\xE4\xE0", false},
    };
    // The rows sit on the edges of the encoding: F4 8F BF BF is U+10FFFF, the last code point, and
    // F4 90 80 80 the first value past it. C0 AF spells "/" in two bytes where one is enough, so
    // it counts as overlong.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidUTF8(c.bytes), c.valid);
    }
}

namespace {
// glibc's converter, an independent reference for the code page table.
std::string IconvFrom1251(const std::string& in) {
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    // A code point takes at most four bytes in UTF-8, so the buffer cannot run short. iconv lowers
    // dst_left by what it writes, and the final resize cuts the unused tail.
    std::string out(in.size() * 4 + 4, '\0');
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    char* dst = out.data();
    size_t dst_left = out.size();
    iconv(cd, &src, &src_left, &dst, &dst_left);
    iconv_close(cd);
    out.resize(out.size() - dst_left);
    return out;
}
}  // namespace

TEST(CodePage1251, MatchesTheSystemConverterForEveryDefinedByte) {
    // The counter is an int because an 8-bit one would never exceed 0xFF and the loop would not
    // end.
    for (int b = 0x01; b <= 0xFF; ++b) {
        if (b == 0x98) continue;  // undefined in the code page
        std::string one(1, static_cast<char>(b));
        SCOPED_TRACE(b);
        std::string utf8 = CP1251ToUTF8(one);
        EXPECT_EQ(utf8, IconvFrom1251(one));
        EXPECT_EQ(UTF8ToCP1251(utf8), one);
    }
}

TEST(CodePage1251, LegacyTextAndUnencodableCharacters) {
    // A lone C0 is not valid UTF-8 and is read as the Cyrillic capital; the next text is valid and
    // passes through unchanged.
    EXPECT_EQ(LegacyTextToUTF8("\xC0"), "А");
    EXPECT_EQ(LegacyTextToUTF8("Провода"), "Провода");
    // The sum sign has no place in the code page and is dropped without a substitute, which leaves
    // the two spaces around it.
    EXPECT_EQ(UTF8ToCP1251("Ток ∑ A"), "\xD2\xEE\xEA  A");
    EXPECT_EQ(UTF8ToCP1251("a\xFF" "b"), "ab");
}

TEST(CaseFold, TextAfterANulByteStillCounts) {
    using namespace std::string_literals;
    struct Case {
        std::string a, b;
        bool same;
    };
    // The s suffix keeps the full length of a literal; a plain C string would end at the first NUL
    // and hide the differences after it.
    const Case cases[] = {
        {"a\0b"s, "a\0c"s, false},          {"a\0b"s, "A\0B"s, true},
        {"\0Я"s, "\0я"s, true},            {"x\0\0Y"s, "X\0\0y"s, true},
        {"x\0"s, "x"s, false},              {"\xC6\0\xC0"s, "\xE6\0\xE0"s, true},  // Windows-1251 "Ж", "А"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.a) + " / " + testing::PrintToString(c.b));
        EXPECT_EQ(SameTextIgnoreCase(c.a, c.b), c.same);
    }
    EXPECT_EQ(CaseFold("A\0B"s), "a\0b"s);
}

// Found by fuzzing: GLib folds Cherokee U+13C3 to U+AB93 and U+AB93 back
// to U+13C3 (Unicode's CaseFolding.txt maps the small letters AB70-ABBF
// onto the capitals 13A0-13EF), so folding was not stable and the two
// letters of one pair never compared equal.
TEST(CaseFold, IsStableAndJoinsBothLettersOfACherokeePair) {
    const std::string capital = "\xE1\x8F\x83";  // U+13C3
    const std::string small = "\xEA\xAE\x93";    // U+AB93
    const std::string reproducer = capital + "$" + std::string(1, '\0');
    EXPECT_EQ(CaseFold(CaseFold(reproducer)), CaseFold(reproducer));
    EXPECT_EQ(CaseFold(capital), CaseFold(small));
    EXPECT_TRUE(SameTextIgnoreCase("x" + capital, "X" + small));
    EXPECT_EQ(CaseFold("\xD0\x81\xD0\xB6"), "\xD1\x91\xD0\xB6");  // Ёж → ёж keeps the fast path
}

TEST(CaseFold, EveryAlphabetAndTrim) {
    EXPECT_TRUE(SameTextIgnoreCase("Задачи", "ЗАДАЧИ"));
    EXPECT_TRUE(SameTextIgnoreCase("Tasks", "tASKS"));
    EXPECT_FALSE(SameTextIgnoreCase("Tasks", "Task"));
    EXPECT_EQ(Trim("  \t x y \n"), "x y");
    // Six letters, though they take twelve bytes.
    EXPECT_EQ(Utf8Length("Привет"), 6u);
}

TEST(Utf8Upper, LatinCyrillicAndLegacyBytes) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"ab-1", "AB-1"},
        {"пс Южная", "ПС ЮЖНАЯ"},
        {"ёж", "ЁЖ"},
        {"", ""},
        {"\xEF\xE0", "ПА"},  // "па" in Windows-1251
    };
    // The last row is legacy bytes on input, but its result is UTF-8.
    for (const Case& c : cases) EXPECT_EQ(Utf8Upper(c.in), c.out) << c.in;
}
