/*
 * Drives NumberBoxCore without a widget, through user edits, program-written text and SetValue.
 * The box keeps an exact value beside the text it shows, and the tests pin down which of the two
 * GetValue answers from. They also fix the shown format and the rounding to an integer.
 */
#include "app/ui/number_box.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "base/errors.h"
#include "support/test_support.h"

namespace korv::ui {
namespace {

TEST(NumberBox, ParsesEitherSeparatorAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"3,5", true, 3.5},     {"3.5", true, 3.5},   {"  -2,25 ", true, -2.25}, {"", true, 0},
        {"   ", true, 0},       {"1e3", true, 1000},  {"1,234.5", false, 0},     {"1 234", false, 0},
        {"abc", false, 0},      {"inf", false, 0},    {"nan", false, 0},         {"1e400", false, 0},
        {"12,5x", false, 0},    {",5", true, 0.5},
    };
    // A comma-decimal locale must change nothing.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because the string setlocale returns may be overwritten by the next setlocale call.
    std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        NumberBoxCore box;
        // No accepted case yields 7, so reading 7 afterwards proves that the refused text left the
        // value alone rather than setting it to 0.
        box.SetValue(7);
        box.UserEdit(c.text);
        double v = -1;
        EXPECT_EQ(box.TryParseNumber(v), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value);
            EXPECT_DOUBLE_EQ(box.GetValue(), c.value);
        } else {
            EXPECT_DOUBLE_EQ(box.GetValue(), 7) << "the last good value stays";
        }
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberBox, DisplayFormatKeepsTheExactValueUntilTheUserEdits) {
    NumberBoxCore box;
    box.DisplayFormat = "0.00";
    box.SetValue(1.23456);
    EXPECT_EQ(box.Text(), "1.23");
    EXPECT_FALSE(box.Modified());
    EXPECT_DOUBLE_EQ(box.GetValue(), 1.23456);
    // The typed text equals the shown one, yet the edit counts: the value drops from 1.23456 to
    // 1.23.
    box.UserEdit("1.23");
    EXPECT_TRUE(box.Modified());
    EXPECT_DOUBLE_EQ(box.GetValue(), 1.23);
    // A program-written text that differs from the formatted one is read.
    box.SetValue(2.5);
    box.SetText("4,75");
    EXPECT_DOUBLE_EQ(box.GetValue(), 4.75);
}

TEST(NumberBox, SetValueShowsGeneralFormatAndIsNoUserEdit) {
    NumberBoxCore box;
    box.UserEdit("9");
    // The sum is 0.30000000000000004 as a double; rounded to 15 digits it shows as 0.3.
    box.SetValue(0.1 + 0.2);
    EXPECT_FALSE(box.Modified());
    EXPECT_EQ(box.Text(), "0.3");  // 15 significant digits
    box.SetValue(-1234567.125);
    EXPECT_EQ(box.Text(), "-1234567.125");
}

TEST(NumberBox, ValueIntRoundsHalvesToEvenAndChecksTheRange) {
    struct Case {
        double v;
        int expected;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The largest int itself is
    // still accepted.
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}, {-7.6, -8}, {2147483647, 2147483647}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.v);
        NumberBoxCore box;
        box.SetValue(c.v);
        EXPECT_EQ(box.GetValueInt(), c.expected);
    }
    // 2147483647.5 lies halfway and rounds to the even 2147483648, one above the largest int, so
    // it must throw like the plainly large values.
    for (double v : {3e9, -3e9, 2147483647.5}) {
        SCOPED_TRACE(v);
        NumberBoxCore box;
        box.SetValue(v);
        EXPECT_EQ(test::ErrorOf<base::EConvertError>([&] { box.GetValueInt(); }), "Integer out of range");
    }
}

}  // namespace
}  // namespace korv::ui
