#pragma once
// The one reader of JSON text. It hands the text over value by value, in
// the order of the text, to whatever the caller builds (a record, a tree),
// so no whole-document tree is ever held: beside the text it keeps only an
// index of the text's structure and the unescaped strings. Every value is
// checked as it is read, those the caller skips included, so a text is
// accepted only when all of it is valid JSON.
//
// Faults raise EJsonReadError naming the place; syntax faults also name
// the line and column ("Invalid JSON number at line 3, column 14").

#include <simdjson.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "base/json_util.h"

namespace korv::base {

class JsonTextReader;

// One value of the text. It is read once, by exactly one of TakeNull (when
// it is null), GetBool, GetNumber, GetString, ForEachMember,
// ForEachElement or Skip; kind() may be asked any time before.
class JsonValue {
public:
    JsonKind kind();
    // True, and the value read, when it is null.
    bool TakeNull();
    bool GetBool();
    JsonNumber GetNumber();
    // Valid while the reader lives.
    std::string_view GetString();
    // f(std::string_view key, JsonValue& member) for each member in text
    // order; the place names the member while f runs.
    template <class F>
    void ForEachMember(F&& f);
    // f(JsonValue& element) for each element in order.
    template <class F>
    void ForEachElement(F&& f);
    // Reads the value and all it holds, keeping nothing. A number that
    // overflows a double is refused here too ("Non-finite number").
    void Skip();
    // EJsonReadError with the text at this value's place.
    [[noreturn]] void Fail(const std::string& text);

private:
    friend class JsonTextReader;
    explicit JsonValue(JsonTextReader& reader) : reader_(&reader), root_(true) {}
    JsonValue(JsonTextReader& reader, simdjson::ondemand::value value)
        : reader_(&reader), value_(value), root_(false) {}
    // op(document or value): the top value is read through the document.
    template <class Op>
    auto With(Op&& op);

    JsonTextReader* reader_;
    simdjson::ondemand::value value_{};
    bool root_;
};

class JsonTextReader {
public:
    // Reads text in place (a leading byte-order mark is skipped). The string
    // gains spare capacity the parser needs; it must stay unchanged while
    // the reader lives.
    explicit JsonTextReader(std::string& text);
    JsonTextReader(const JsonTextReader&) = delete;
    JsonTextReader& operator=(const JsonTextReader&) = delete;

    // Hands the top value to read, then checks that nothing follows it.
    template <class F>
    void Read(F&& read) {
        Start();
        JsonValue top(*this);
        const JsonKind kind = top.kind();
        const std::string_view token = TopToken();
        read(top);
        CheckNothingFollows(kind, token);
    }

    // Objects and arrays nested deeper than this are refused ("JSON nested
    // too deeply"): the readers recurse once per level.
    static constexpr std::size_t kMaxDepth = 1024;

private:
    friend class JsonValue;
    void Start();
    std::string_view TopToken();
    // Where the top value's token ends, when the top value is a scalar.
    bool ScalarTopEnd(std::size_t& end);
    void CheckNothingFollows(JsonKind kind, std::string_view top_token);
    void Enter();
    // what: the fault as the reading value knows it; nullptr to name it
    // from the parser's error.
    [[noreturn]] void SyntaxFault(simdjson::error_code error, const char* what = nullptr);
    [[noreturn]] void Fail(const std::string& text);

    simdjson::padded_string_view text_;
    simdjson::ondemand::parser parser_;
    simdjson::ondemand::document document_;
    bool started_ = false;
    JsonPlace place_;
};

// The value as a tree (an object's duplicate key keeps its last value).
// A number that overflows a double is refused with "Non-finite number".
nlohmann::ordered_json ReadJsonTree(JsonValue& value);

template <class Op>
auto JsonValue::With(Op&& op) {
    return root_ ? op(reader_->document_) : op(value_);
}

template <class F>
void JsonValue::ForEachMember(F&& f) {
    simdjson::ondemand::object object;
    reader_->Enter();
    if (auto e = With([](auto& v) { return v.get_object(); }).get(object)) reader_->SyntaxFault(e);
    for (auto field : object) {
        simdjson::ondemand::raw_json_string raw_key;
        if (auto e = field.key().get(raw_key)) reader_->SyntaxFault(e);
        // A key without escapes is used where it stands in the text; only
        // the rare other kind is unescaped into the parser's buffer.
        const char* end = raw_key.raw();
        while (*end != '"' && *end != '\\') ++end;
        std::string_view key(raw_key.raw(), static_cast<std::size_t>(end - raw_key.raw()));
        if (*end != '"') {
            if (auto e = field.unescaped_key().get(key)) reader_->SyntaxFault(e);
        }
        simdjson::ondemand::value member;
        if (auto e = field.value().get(member)) reader_->SyntaxFault(e);
        reader_->place_.PushKey(key);
        JsonValue value(*reader_, member);
        f(key, value);
        reader_->place_.Pop();
    }
}

template <class F>
void JsonValue::ForEachElement(F&& f) {
    simdjson::ondemand::array array;
    reader_->Enter();
    if (auto e = With([](auto& v) { return v.get_array(); }).get(array)) reader_->SyntaxFault(e);
    std::size_t index = 0;
    for (auto item : array) {
        simdjson::ondemand::value element;
        if (auto e = item.get(element)) reader_->SyntaxFault(e);
        reader_->place_.PushIndex(index++);
        JsonValue value(*reader_, element);
        f(value);
        reader_->place_.Pop();
    }
}

}  // namespace korv::base
