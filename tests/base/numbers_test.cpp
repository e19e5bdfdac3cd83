/*
 * Pins how numbers become text and are read back: general, fixed, pattern and printf-like
 * formatting, then parsing. The tests mainly run tables of value, pattern and expected text
 * through one loop, with SCOPED_TRACE naming the failing row. The decimal separator is a point
 * unless the caller passes another, whatever the process locale, which one test changes and
 * restores. Bad patterns and mismatched arguments raise EConvertError, while the parsers report
 * failure through their bool result. The round-trip test joins both directions.
 */
#include "base/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "base/errors.h"

using namespace korv::base;

TEST(FormatGeneral, Table) {
    struct Case {
        double v;
        // Counts significant digits, not decimals: 2/3 at 5 gives 0.66667. The form is chosen
        // after rounding: 99999.5 at 5 becomes 100000, whose six integer digits no longer fit,
        // hence 1E5.
        int precision;
        const char* expected;
    };
    // Expected texts follow the classic general format: fixed while the
    // integer part fits the precision and |v| >= 1e-5, else exponent form.
    const Case cases[] = {
        {0, 15, "0"},
        {1, 15, "1"},
        {-2.5, 15, "-2.5"},
        {0.1, 15, "0.1"},
        {17.241, 15, "17.241"},
        {1.0 / 3, 15, "0.333333333333333"},
        {46.428571428571428, 15, "46.4285714285714"},
        {123456789012345.0, 15, "123456789012345"},
        {1e15, 15, "1E15"},
        {1e20, 15, "1E20"},
        {0.00001, 15, "0.00001"},
        {0.0000015, 15, "1.5E-6"},
        {-1.25e-7, 15, "-1.25E-7"},
        {2.0 / 3, 5, "0.66667"},
        {99999.5, 5, "1E5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FormatGeneral(c.v, c.precision), c.expected);
    }
    EXPECT_EQ(FormatGeneral(2.5, 15, ','), "2,5");
    EXPECT_EQ(FormatGeneral(std::numeric_limits<double>::quiet_NaN()), "NAN");
}

TEST(FormatFixedAndG, LocaleFreeAndNoNegativeZero) {
    // A comma-decimal locale must not leak into the texts.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the string the pointer
    // refers to.
    std::string saved = old ? old : "C";
    // The second locale is tried only if the first is not installed. With neither, the locale
    // stays as it was and the checks below still run.
    bool have = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");
    EXPECT_EQ(FormatFixed(3.14159, 4), "3.1416");
    // The value rounds to zero at four places, where plain printf would write "-0.0000".
    EXPECT_EQ(FormatFixed(-0.00001, 4), "0.0000");
    EXPECT_EQ(FormatFixed(-0.4, 0), "0");
    // FormatG follows C's %g, with a lower-case e and at least two exponent digits, unlike the
    // "1E20" of FormatGeneral.
    EXPECT_EQ(FormatG(0.000123456, 3), "0.000123");
    EXPECT_EQ(FormatG(1234567, 3), "1.23e+06");
    EXPECT_EQ(FormatG(2.5, 5, ','), "2,5");
    EXPECT_EQ(Format("%.6f|%.10g|%d|%s|%%", {1.5, 2.0 / 3, 42, "x"}), "1.500000|0.6666666667|42|x|%");
    std::setlocale(LC_NUMERIC, saved.c_str());
    // GTEST_SKIP returns from the test, so the locale has to be restored before it.
    if (!have) GTEST_SKIP() << "no comma-decimal locale installed";
}

TEST(FormatPattern, Table) {
    struct Case {
        // A "0" always prints a digit, a "#" only a digit that is needed: 2.5 under "0.##" stays
        // "2.5". A comma in the integer part groups by thousands, and text after the digits is
        // copied, as in "0.5 kV".
        double v;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {3.14159, "0.000", "3.142"},  {2.5, "0.##", "2.5"},       {2, "0.##", "2"},
        {0.25, "#.##", "0.25"},       {1234567.891, "#,##0.00", "1,234,567.89"},
        {-0.0001, "0.00", "0.00"},    {12345, "0.00E+00", "1.23E+04"},
        {0.5, "0.0 kV", "0.5 kV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FormatPattern(c.v, c.pattern), c.expected);
    }
    EXPECT_EQ(FormatPattern(3.14159, "0.00", ','), "3,14");
}

// Every digit pattern of the passports and diagrams. Expected texts are the
// values rounded by hand to the pattern's last place (no value sits on a
// rounding tie); "#" integer digits keep one zero before the separator, and
// a value rounding to zero has no minus sign.
TEST(FormatPattern, ReportPatterns) {
    struct Case {
        double v;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0", "0"},
        {7.6, "0", "8"},
        {-0.4, "0", "0"},
        {-12.7, "0", "-13"},
        {3.14159, "0.00", "3.14"},
        {0, "0.00", "0.00"},
        {-0.001, "0.00", "0.00"},
        {0.123456, "0.0000", "0.1235"},
        {2, "0.0000", "2.0000"},
        {-1.5, "0.0000", "-1.5000"},
        {-0.00004, "0.0000", "0.0000"},
        {2.5, "0.##", "2.5"},
        {2, "0.##", "2"},
        {1.236, "0.##", "1.24"},
        {-0.004, "0.##", "0"},
        {0.996, "0.##", "1"},
        {30.5, "0.###", "30.5"},
        {1.23456, "0.###", "1.235"},
        {0.0004, "0.###", "0"},
        {1.23456789, "0.####", "1.2346"},
        {0.00004, "0.####", "0"},
        {-2.10004, "0.####", "-2.1"},
        {0, "#.##", "0"},
        {0.5, "#.##", "0.5"},
        {-0.5, "#.##", "-0.5"},
        {-0.001, "#.##", "0"},
        {12.3456, "#.##", "12.35"},
        {0, "#.#", "0"},
        {0.5, "#.#", "0.5"},
        {0.04, "#.#", "0"},
        {-0.04, "#.#", "0"},
        {100, "#.#", "100"},
        {2.26, "#.#", "2.3"},
        {12345, "0.0E+0", "1.2E+4"},
        {0.0000123, "0.0E+0", "1.2E-5"},
        {-0.000045, "0.0E+0", "-4.5E-5"},
        {9.96e-6, "0.0E+0", "1.0E-5"},  // 9.96 rounds up to 10.0: one more place
        {0, "0.0E+0", "0.0E+0"},
    };
    for (const auto& c : cases) {
        // Several rows share a pattern, so the trace needs the value as well to single out one
        // row.
        SCOPED_TRACE(std::string(c.pattern) + " of " + std::to_string(c.v));
        EXPECT_EQ(FormatPattern(c.v, c.pattern), c.expected);
    }
    EXPECT_EQ(FormatPattern(0.5, "#.#", ','), "0,5");
}

TEST(Format, MismatchRaisesInsteadOfPrintingGarbage) {
    EXPECT_THROW(Format("%d", {"text"}), EConvertError);
    EXPECT_THROW(Format("%s", {3}), EConvertError);
    EXPECT_THROW(Format("%s %s", {"one"}), EConvertError);
    // A surplus argument is refused too, where C's printf would ignore it.
    EXPECT_THROW(Format("%s", {"one", "two"}), EConvertError);
    EXPECT_THROW(Format("%q", {1}), EConvertError);
    EXPECT_EQ(Format("%5.2f|%-4d|%04d", {3.14159, 7, 42}), " 3.14|7   |0042");
    EXPECT_EQ(Format("Сегмент «%s».", {"A"}), "Сегмент «A».");
    // One letter per placeholder in order of appearance; "%%" is literal text and adds none.
    EXPECT_EQ(FormatPlaceholderKinds("a %d b %.2f c %s %%"), std::optional<std::string>("dfs"));
    EXPECT_EQ(FormatPlaceholderKinds("bad %"), std::nullopt);
}

TEST(Format, WidthAndPrecisionPastTheirLimitsAreRefused) {
    // Digit runs far longer than an int can hold must be refused, not wrap
    // round to a small or negative number that passes the range check.
    const char* refused[] = {"%3333333232d", "%.9999999999f", "%.3333333232f", "%3333333232s",
                             "%99999999999999999999999999d", "%1001d", "%.101f", "%1001.101f"};
    for (const char* pattern : refused) {
        SCOPED_TRACE(pattern);
        // 3333333232 would wrap to -961634064 in 32 bits and slip under an upper limit of 1000, so
        // the bound has to hold while the digits are read. The last rows sit just past the limits,
        // 1000 for width and 100 for precision.
        EXPECT_THROW(Format(pattern, {7}), EConvertError);
        // This call gets no arguments, so nullopt shows that the pattern itself is refused,
        // whatever the kind of the 7 above.
        EXPECT_EQ(FormatPlaceholderKinds(pattern), std::nullopt);
    }
    // At the limits the pattern still works.
    EXPECT_EQ(Format("%1000d", {7}).size(), 1000u);
    // "0." and 100 decimals make 102 characters.
    EXPECT_EQ(Format("%.100f", {0.5}).size(), 102u);
    // Leading zeros only ask for zero padding, however many there are; the width is 5.
    EXPECT_EQ(Format("%00005d", {7}), "00007");
}

TEST(Format, SignFlagsAsPrintfWrites) {
    // Expected texts as the C standard's printf writes them: a "+" or " "
    // flag adds a sign only where the value has none, so a negative zero
    // keeps its single "-".
    struct Case {
        const char* pattern;
        double v;
        const char* expected;
    };
    const Case cases[] = {
        {"%+.2f", 1.5, "+1.50"},   {"%+.2f", -1.5, "-1.50"},   {"%+.2f", -0.0, "-0.00"},
        {"% .2f", -0.0, "-0.00"},  {"% .2f", 0.0, " 0.00"},    {"%+g", -0.0, "-0"},
        {"%+e", -0.0, "-0.000000e+00"}, {"%+08.2f", -0.0, "-0000.00"},
    };
    // Zero padding goes between sign and digits and the sign counts towards the width: "%+08.2f"
    // of -0.0 gives the eight characters "-0000.00".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Format(c.pattern, {c.v}), c.expected);
    }
}

TEST(Parse, StrictAndLenient) {
    struct Case {
        const char* text;
        // The strict parser takes only a point and no surrounding blanks. The lenient one also
        // accepts a single comma as separator and trims blanks, yet both refuse "1,2.3", "inf" and
        // the incomplete "1e".
        bool strict_ok;
        bool lenient_ok;
        double value;
    };
    const Case cases[] = {
        {"1.5", true, true, 1.5},     {"-2e3", true, true, -2000}, {"+7", true, true, 7},
        {"1,5", false, true, 1.5},    {" 1.5 ", false, true, 1.5}, {"", false, false, 0},
        {"abc", false, false, 0},     {"1.2.3", false, false, 0},  {"1,2.3", false, false, 0},
        {"inf", false, false, 0},     {"nan", false, false, 0},    {"1e", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects -99, so a parser that returns true without storing a value is caught.
        double v = -99;
        EXPECT_EQ(TryParseDouble(c.text, v), c.strict_ok);
        if (c.strict_ok) {
            EXPECT_DOUBLE_EQ(v, c.value);
        }
        v = -99;
        EXPECT_EQ(TryParseDoubleLenient(c.text, v), c.lenient_ok);
        if (c.lenient_ok) {
            EXPECT_DOUBLE_EQ(v, c.value);
        }
    }
    std::int64_t i = 0;
    EXPECT_TRUE(TryParseInt("-12", i));
    EXPECT_EQ(i, -12);
    EXPECT_FALSE(TryParseInt("1.0", i));
    // Twenty digits exceed the int64 range; the result is a failure, not a clamped number.
    EXPECT_FALSE(TryParseInt("99999999999999999999", i));
}

TEST(FormatRoundTrip, ReadsBackExactly) {
    for (double v : {0.1, 1.0 / 3, 17.241, 1e-300, 123456789.123456789}) {
        double back = 0;
        ASSERT_TRUE(TryParseDouble(FormatRoundTrip(v), back));
        // Equality is exact on purpose: a double may need 17 significant digits to come back
        // unchanged, and one digit fewer would pass a tolerance check.
        EXPECT_EQ(back, v);
    }
}

TEST(NumberAfterMarker, SiblingDesignationSuffix) {
    struct Case {
        std::string text;
        // The marker is a separate literal because a hex escape swallows all hex digits after it:
        // "\x039" would be one character. Text before the marker is ignored; a missing marker, no
        // number after it or a second marker gives 0.
        double value;
    } cases[] = {
        {"C-70", 0}, {std::string("C-70\x03") + "9,5", 9.5}, {std::string("\x03") + "12.25", 12.25},
        {std::string("x\x03") + "abc", 0}, {std::string("x\x03"), 0}, {std::string("a\x03") + "1\x03" + "2", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberAfterMarker(c.text), c.value);
    }
}
