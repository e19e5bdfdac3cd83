/*
 * Checks the strict readers that turn parsed JSON into typed values, mostly through tables of JSON
 * text with the expected value or error message. A value of the wrong JSON type is refused, never
 * converted: "2" in quotes is no number and 1 is no boolean. Numbers are also held to the caller's
 * bounds, and enumerations may come as ordinal or name. The last test covers member lookup, where
 * a missing key and a null both count as no value, and the order of appended members.
 */
#include "project/json_values.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "base/errors.h"
#include "base/json_util.h"
#include "support/test_support.h"

using korv::test::ErrorOf;

namespace korv::project {
namespace {

using base::EConvertError;

Json Parse(const char* text) { return base::ParseJsonText(text); }

TEST(JsonValues, IntegerGetterAcceptsWholeNumbersOnlyInsideBounds) {
    struct Case {
        const char* json;
        std::int64_t lo, hi;
        // Empty means that an error is expected, and only then is the error text compared.
        std::optional<std::int64_t> value;
        const char* error;
    };
    // The bounds are 64-bit so that values just outside 32 bits can be told apart: 2147483648 must
    // be refused, not wrapped to a negative number. The same holds for 18446744073709551615, which
    // does not even fit a signed 64-bit integer.
    const std::int64_t i32lo = -2147483648LL, i32hi = 2147483647LL;
    const Case cases[] = {
        {"2", i32lo, i32hi, 2, ""},
        {"2.0", i32lo, i32hi, 2, ""},
        {"2e0", i32lo, i32hi, 2, ""},
        {"-0.0", i32lo, i32hi, 0, ""},
        {"2.5", i32lo, i32hi, {}, "Integer outside expected range"},
        {"\"2\"", i32lo, i32hi, {}, "Expected JSON number"},
        {"true", i32lo, i32hi, {}, "Expected JSON number"},
        {"null", i32lo, i32hi, {}, "Expected JSON number"},
        {"2147483647", i32lo, i32hi, 2147483647LL, ""},
        {"-2147483648", i32lo, i32hi, -2147483648LL, ""},
        {"2147483648", i32lo, i32hi, {}, "Integer outside expected range"},
        {"-2147483649", i32lo, i32hi, {}, "Integer outside expected range"},
        {"18446744073709551615", i32lo, i32hi, {}, "Integer outside expected range"},
        {"1e300", i32lo, i32hi, {}, "Integer outside expected range"},
        // byte fields
        {"255", 0, 255, 255, ""},
        {"256", 0, 255, {}, "Integer outside expected range"},
        {"-1", 0, 255, {}, "Integer outside expected range"},
        {"255.0", 0, 255, 255, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Json v = Parse(c.json);
        if (c.value) {
            EXPECT_EQ(JsonAsIntRange(v, c.lo, c.hi), *c.value);
        } else {
            EXPECT_EQ(ErrorOf<EConvertError>([&] { JsonAsIntRange(v, c.lo, c.hi); }), c.error);
        }
    }
}

TEST(JsonValues, ScalarGettersRefuseOtherJsonTypes) {
    struct Case {
        const char* json;
        // Picks the reader in the switch below.
        int getter;  // 0 float, 1 string, 2 bool, 3 object, 4 array
        const char* error;
    };
    const Case cases[] = {
        {"\"1.5\"", 0, "Expected JSON number"}, {"false", 0, "Expected JSON number"},
        {"5", 1, "Expected string"},            {"true", 1, "Expected string"},
        {"1", 2, "Expected boolean"},           {"\"true\"", 2, "Expected boolean"},
        {"[]", 3, "Expected JSON object"},      {"null", 3, "Expected JSON object"},
        {"{}", 4, "Expected JSON array"},       {"\"\"", 4, "Expected JSON array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Json v = Parse(c.json);
        EXPECT_EQ(ErrorOf<EConvertError>([&] {
                      switch (c.getter) {
                          case 0: JsonAsFloat(v); break;
                          case 1: JsonAsString(v); break;
                          case 2: JsonAsBool(v); break;
                          case 3: JsonAsObject(v); break;
                          default: JsonAsArray(v); break;
                      }
                  }),
                  c.error);
    }
    EXPECT_EQ(JsonAsFloat(Parse("-1.25e-3")), -1.25e-3);
    // A whole number is accepted where a float is wanted; the reverse holds only without a
    // fraction, as 2.0 and 2.5 show in the integer test.
    EXPECT_EQ(JsonAsFloat(Parse("7")), 7.0);
    EXPECT_EQ(JsonAsString(Parse("\"Линия\"")), "Линия");
    EXPECT_TRUE(JsonAsBool(Parse("true")));
    // Values built in memory can hold what a parser never produces.
    EXPECT_EQ(ErrorOf<EConvertError>([] { JsonAsFloat(Json(std::numeric_limits<double>::infinity())); }), "Non-finite number");
    // NaN is reported as such and not as out of range, so the finite check comes before the
    // bounds.
    EXPECT_EQ(ErrorOf<EConvertError>([] { JsonAsIntRange(Json(std::nan("")), 0, 10); }), "Non-finite number");
}

TEST(JsonValues, EnumerationByOrdinalOrNameInAnyCase) {
    // The position in the array is the ordinal: zmApproximate is at index 2 and reads as 2.
    static constexpr std::array<std::string_view, 4> kNames = {"zmLegacy", "zmLegacyUnassigned", "zmApproximate",
                                                               "zmUnsupported"};
    struct Case {
        const char* json;
        // The bounds apply to names as well. With hi = 2 the known name zmUnsupported, ordinal 3,
        // is refused as an invalid enumeration, whereas a number out of bounds gets the integer
        // message. Digits in quotes count as a name, so "2" is refused too.
        int lo, hi;
        int value;  // -1: error expected
        const char* error;
    };
    const Case cases[] = {
        {"2", 0, 3, 2, ""},
        {"2.0", 0, 3, 2, ""},
        {"\"zmApproximate\"", 0, 3, 2, ""},
        {"\"ZMAPPROXIMATE\"", 0, 3, 2, ""},
        {"\"zmapproximate\"", 0, 3, 2, ""},
        {"4", 0, 3, -1, "Integer outside expected range"},
        {"-1", 0, 3, -1, "Integer outside expected range"},
        {"\"zmBogus\"", 0, 3, -1, "Invalid enumeration"},
        {"\"\"", 0, 3, -1, "Invalid enumeration"},
        {"\"2\"", 0, 3, -1, "Invalid enumeration"},
        {"\"zmUnsupported\"", 0, 2, -1, "Invalid enumeration"},
        {"true", 0, 3, -1, "Expected JSON number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Json v = Parse(c.json);
        // Ordinals start at 0 here, which leaves -1 free to mark the error cases.
        if (c.value >= 0) {
            EXPECT_EQ(JsonAsEnum(v, kNames, c.lo, c.hi), c.value);
        } else {
            EXPECT_EQ(ErrorOf<EConvertError>([&] { JsonAsEnum(v, kNames, c.lo, c.hi); }), c.error);
        }
    }
}

TEST(JsonValues, MembersAreFoundByExactKeyInAnyOrder) {
    Json v = Parse(R"({"b": 2, "a": 1, "idcurrent": 3, "n": null})");
    JsonMembers m(v);
    // Record order differs from the file's: the scan still finds each key.
    ASSERT_NE(m.Find("a"), nullptr);
    EXPECT_EQ(*m.Find("a"), 1);
    EXPECT_EQ(*m.Find("b"), 2);
    EXPECT_EQ(m.Find("idCurrent"), nullptr);  // keys are compared with case
    EXPECT_EQ(*m.Find("idcurrent"), 3);
    EXPECT_EQ(m.Find("missing"), nullptr);
    EXPECT_FALSE(JsonHasValue(m.Find("missing")));
    // The key n exists but holds null. Callers that test with JsonHasValue treat it like a missing
    // key.
    EXPECT_FALSE(JsonHasValue(m.Find("n")));
    EXPECT_TRUE(JsonHasValue(m.Find("a")));
    EXPECT_EQ(ErrorOf<EConvertError>([] { JsonMembers bad(Json::array()); }), "Expected JSON object");

    Json built = Json::object();
    AppendMember(built, "z", 1);
    AppendMember(built, "a", 2);
    // z comes before a: members keep the order in which they were appended and are not sorted by
    // key.
    EXPECT_EQ(built.dump(), R"({"z":1,"a":2})");
}

}  // namespace
}  // namespace korv::project
