#include "base/json_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "base/json_util.h"

namespace korv::base {
namespace {

using Json = nlohmann::ordered_json;

// The message and the place of the fault reading text raises; "" when none.
std::pair<std::string, std::string> FaultOf(const std::string& text) {
    try {
        ParseJsonText(text);
    } catch (const EJsonReadError& e) {
        return {e.what(), e.place()};
    }
    return {"", ""};
}

// Valid texts come out as the JSON library's own parser reads them: the same
// values of the same kinds (dump tells 2 from 2.0 and signed from unsigned).
TEST(JsonReader, ValidTextsReadAsTheJsonLibraryReadsThem) {
    const char* const texts[] = {
        R"({"a": 1, "b": [true, false, null], "c": {"d": "e"}})",
        R"([0, -0, 2, 2.0, -2.5e-3, 1E2, 1e+2, 0.1, 1e-400])",
        // Past 2^53 integers stay exact; past int64 they are unsigned, past
        // uint64 a real.
        R"([9007199254740993, 9223372036854775807, 9223372036854775808, 18446744073709551615,
            18446744073709551616, -9223372036854775808, -9223372036854775809])",
        R"([1.7976931348623157e308, -1.7976931348623157e308, 4.9e-324])",
        R"(["", "Линия 220 кВ", "a\"b\\c\/d\b\f\n\r\t", "\u0041\u00e9\u0416\ud83d\ude00", "\u0000"])",
        R"({"\u0052ow": 2, "key with spaces": [], "": {}})",
        R"({"a": 1, "a": 2, "b": 3})",  // the last of duplicate keys wins
        "  \t\r\n{ \"a\" :\n[ 1 ,2 ] }  \n",
        "7", "\"top\"", "true", "null", "[]", "{}",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseJsonText(text).dump(), Json::parse(text).dump());
    }
    EXPECT_EQ(ParseJsonText("\xEF\xBB\xBF{\"a\": [1]}"), ParseJsonText("{\"a\": [1]}"));
}

// Columns are counted by hand from the first character of the line (1).
TEST(JsonReader, SyntaxFaultsNameTheirLineColumnAndPlace) {
    struct Case {
        std::string text;
        const char* message;
        const char* place;
    };
    const Case cases[] = {
        {R"({"a": tru})", "Invalid JSON literal at line 1, column 7", "a"},
        {R"([true, fals])", "Invalid JSON literal at line 1, column 8", "[1]"},
        {R"({"a": 01})", "Invalid JSON number at line 1, column 7", "a"},
        {R"({"a": 1.})", "Invalid JSON number at line 1, column 7", "a"},
        {R"({"a": -})", "Invalid JSON number at line 1, column 7", "a"},
        {"{\n  \"a\": [\n    1,\n    2x\n  ]\n}", "Invalid JSON number at line 4, column 5", "a[1]"},
        {R"({"a": {"b": [0, 0, {"c": x}]}})", "Invalid JSON value at line 1, column 26", "a.b[2].c"},
        {R"({"a": 1,})", "Invalid JSON structure at line 1, column 9", ""},
        {R"([1 2])", "Invalid JSON structure at line 1, column 4", ""},
        {R"({"a" 1})", "Invalid JSON structure at line 1, column 6", ""},
        {R"({1: 2})", "Invalid JSON structure at line 1, column 2", ""},
        {R"(["a",])", "Invalid JSON value at line 1, column 6", "[1]"},
        {"{\"a\": \"x\ty\"}", "Control character inside a JSON string at line 1, column 9", ""},
        {"{\"a\": \"\xFF\"}", "Text is not valid UTF-8 at line 1, column 8", ""},
        {"{\n\"a\": \"ok\",\n\"b\": \"\xD0\x9B\xC0\"}", "Text is not valid UTF-8 at line 3, column 9", ""},
        {R"({"a": "xyz})", "Unclosed JSON string at line 1, column 7", ""},
        {R"({"a": 1)", "Unexpected end of the JSON text at line 1, column 8", ""},
        {R"({"a": [1, 2)", "Unexpected end of the JSON text at line 1, column 12", ""},
        {R"({"a": 1} x)", "Text after the JSON value at line 1, column 10", ""},
        {R"({"a": 1}})", "Text after the JSON value at line 1, column 9", ""},
        {R"([1]])", "Text after the JSON value at line 1, column 4", ""},
        {"5 x", "Text after the JSON value at line 1, column 3", ""},
        {R"("a" 1)", "Text after the JSON value at line 1, column 5", ""},
        {"", "No JSON value in the text", ""},
        {" \n\t", "No JSON value in the text", ""},
        // The 1025th bracket opens one level too many.
        {std::string(1025, '[') + std::string(1025, ']'), "JSON nested too deeply at line 1, column 1025", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(FaultOf(c.text), std::make_pair(std::string(c.message), std::string(c.place)));
    }
    EXPECT_EQ(FaultOf(std::string(1024, '[') + std::string(1024, ']')).first, "");
}

// A number that overflows a double is refused wherever it stands.
TEST(JsonReader, OverflowingNumbersAreNonFinite) {
    struct Case {
        std::string text;
        const char* place;
    };
    const Case cases[] = {
        {R"({"a": 1e400})", "a"},
        {R"([-1e400])", "[0]"},
        {R"({"a": {"b": [1, 2E999]}})", "a.b[1]"},
        {R"([1.8e308])", "[0]"},  // just above the largest double
        {"[1" + std::string(400, '0') + "]", "[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(FaultOf(c.text), std::make_pair(std::string("Non-finite number"), std::string(c.place)));
    }
}

// The reader takes a text of its caller in place and leaves its content.
TEST(JsonReader, ReadsTheCallersTextInPlace) {
    std::string text = "\xEF\xBB\xBF{\"name\": \"Линия\", \"n\": [1, 2]}";
    const std::string before = text;
    JsonTextReader reader(text);
    std::string name;
    std::size_t count = 0;
    reader.Read([&](JsonValue& top) {
        top.ForEachMember([&](std::string_view key, JsonValue& member) {
            if (key == "name") {
                name = member.GetString();
            } else {
                member.ForEachElement([&](JsonValue& element) {
                    ++count;
                    element.Skip();
                });
            }
        });
    });
    EXPECT_EQ(name, "Линия");
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(text, before);
}

TEST(JsonReader, FileFaultMessageNamesPlaceAndFile) {
    EXPECT_EQ(FileFaultMessage("Expected JSON number", "Line_Models[0].Segments[1].length", "Tasks/a.pdj"),
              "Expected JSON number: Line_Models[0].Segments[1].length (Tasks/a.pdj)");
    EXPECT_EQ(FileFaultMessage("Task General missing", "", "Tasks/a.pdj"), "Task General missing (Tasks/a.pdj)");
}

}  // namespace
}  // namespace korv::base
