#pragma once
// The program's JSON files are nlohmann ordered_json when a whole tree is
// wanted (key order is part of every file format). Every JSON text is read
// by one strict reader (json_reader.h); these wrap it and the writer so that
// a user never sees a library's internal text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/errors.h"

namespace korv::base {

enum class JsonKind { kNull, kBool, kNumber, kString, kObject, kArray };

// A JSON number as the text wrote it. Integers that fit 64 bits keep their
// exact value; every other number is a real. `real` always holds the value
// as a double, infinite when the text overflows a double ("1e400").
struct JsonNumber {
    enum class Form { kSigned, kUnsigned, kReal };
    Form form = Form::kReal;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double real = 0;
};

// Where a reader is in a JSON text, written from the top:
// "Line_Models[0].Segments[1].length"; empty at the top value.
class JsonPlace {
public:
    // The key must stay valid while it is on the place.
    void PushKey(std::string_view key) { steps_.push_back({key, 0, false}); }
    void PushIndex(std::size_t index) { steps_.push_back({{}, index, true}); }
    void Pop() { steps_.pop_back(); }
    std::size_t Depth() const { return steps_.size(); }
    std::string Text() const;

private:
    struct Step {
        std::string_view key;
        std::size_t index;
        bool is_index;
    };
    std::vector<Step> steps_;
};

// A fault found while reading a JSON text or tree: what() is the fixed text
// ("Expected JSON number", "Invalid JSON number at line 3, column 14"),
// place() where it was found.
class EJsonReadError : public EConvertError {
public:
    EJsonReadError(const std::string& text, std::string place) : EConvertError(text), place_(std::move(place)) {}
    const std::string& place() const { return place_; }

private:
    std::string place_;
};

// The message a user sees for a file that is refused: the fixed text, the
// place when there is one, then the file: "Expected JSON number:
// Line_Models[0].Segments[1].length (Tasks/a.pdj)".
std::string FileFaultMessage(std::string_view text, std::string_view place, std::string_view file);

// Parses UTF-8 JSON text into a tree (a leading byte-order mark is dropped).
// Faults raise EJsonReadError: syntax errors name their line and column, and
// a number that overflows a double is "Non-finite number".
nlohmann::ordered_json ParseJsonText(std::string_view text);

// Indentation 2, UTF-8 kept as is, numbers locale-independent. Raises
// EConvertError naming the key path when a value is NaN or infinite, or a
// text is not valid UTF-8.
std::string DumpJsonText(const nlohmann::ordered_json& value);

}  // namespace korv::base
