/*
 * Hands out JSON text one value at a time on top of simdjson's on-demand parser. A read starts the
 * document, notes the top value's kind and raw token, lets the caller consume the value and then
 * checks that nothing follows. Values reach back into the reader for the document, the place and
 * the raising of faults, so they must not outlive it. Parser errors pass through SyntaxFault,
 * which picks the message and works out line and column, while faults of content carry only the
 * place. ReadJsonTree is one such consumer and builds a nlohmann tree by recursion.
 */
#include "base/json_reader.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/text.h"

namespace korv::base {

namespace {

using simdjson::error_code;

constexpr const char* kInvalidNumber = "Invalid JSON number";
constexpr const char* kInvalidString = "Invalid JSON string";
constexpr const char* kInvalidLiteral = "Invalid JSON literal";
constexpr const char* kInvalidValue = "Invalid JSON value";

// Codes without a case of their own, TAPE_ERROR and INCORRECT_TYPE among them, fall to the general
// structure text.
const char* FaultText(error_code error) {
    switch (error) {
        case simdjson::NUMBER_ERROR:
        case simdjson::NUMBER_OUT_OF_RANGE: return kInvalidNumber;
        case simdjson::STRING_ERROR: return kInvalidString;
        case simdjson::T_ATOM_ERROR:
        case simdjson::F_ATOM_ERROR:
        case simdjson::N_ATOM_ERROR: return kInvalidLiteral;
        case simdjson::UTF8_ERROR: return "Text is not valid UTF-8";
        case simdjson::UNESCAPED_CHARS: return "Control character inside a JSON string";
        case simdjson::UNCLOSED_STRING: return "Unclosed JSON string";
        case simdjson::EMPTY: return "No JSON value in the text";
        case simdjson::DEPTH_ERROR: return "JSON nested too deeply";
        case simdjson::TRAILING_CONTENT: return "Text after the JSON value";
        case simdjson::INCOMPLETE_ARRAY_OR_OBJECT: return "Unexpected end of the JSON text";
        case simdjson::CAPACITY: return "JSON text too large";
        case simdjson::MEMALLOC: return "Not enough memory to read the JSON text";
        default: return "Invalid JSON structure";
    }
}

// RFC 8259 number: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumberText(std::string_view t) {
    std::size_t i = 0;
    auto digits = [&] {
        std::size_t start = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i > start;
    };
    if (i < t.size() && t[i] == '-') ++i;
    // After a leading zero no further digit is taken, so "01" stops at index 1 and fails the
    // length test at the end.
    if (i < t.size() && t[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == t.size();
}

// Raw tokens run up to the next token and so may end in white space: "12 " followed by a newline
// becomes "12". Leading space is not looked for.
std::string_view TrimJsonSpace(std::string_view t) {
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\n' || t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}

// Where a fault found before any value was read (by the scan of the whole
// text) lies: the first bad UTF-8 sequence, the first control character
// inside a string, or the start of the string left open.
std::size_t TextFaultOffset(std::string_view text, error_code error) {
    bool in_string = false;
    std::size_t string_start = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (error == simdjson::UTF8_ERROR && c >= 0x80) {
            // A lead byte of 0xE2 gives 3, and a continuation byte met on its own gives 1. substr
            // stops at the end of the text, so a sequence cut short there is tested with the bytes
            // it has.
            const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (!IsValidUTF8(text.substr(i, length))) return i;
            i += length;
            continue;
        }
        if (in_string) {
            if (c == '\\') {
                // The byte after a backslash is stepped over so that an escaped quote does not end
                // the string. i may pass the end here, which the loop condition allows for.
                i += 2;
                continue;
            }
            if (c == '"') {
                in_string = false;
            } else if (c < 0x20 && error == simdjson::UNESCAPED_CHARS) {
                return i;
            }
        } else if (c == '"') {
            in_string = true;
            string_start = i;
        }
        ++i;
    }
    // A string still open is reported where it began. When the scan finds nothing, the end of the
    // text is the answer.
    return in_string ? string_start : text.size();
}

// The parser answers "incomplete" both for a top object or array that is
// never closed and for one followed by more text; the brackets tell which.
// Returns where the top value closes (npos when it never does).
std::size_t TopValueEnd(std::string_view text) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '{' || c == '[') {
            // Both kinds of bracket share one counter, since only the balance is wanted. For
            // "[1,{}] x" the depth runs 1, 2, 1, 0 and the result is 6, just past the last
            // bracket. Brackets inside strings are not counted.
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

std::size_t SkipJsonSpace(std::string_view text, std::size_t from) {
    while (from < text.size() && (text[from] == ' ' || text[from] == '\t' || text[from] == '\n' || text[from] == '\r'))
        ++from;
    return from;
}

std::string LineAndColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t last_newline = before.rfind('\n');
    const std::size_t column = last_newline == std::string_view::npos ? offset + 1 : offset - last_newline;
    return " at line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

JsonTextReader::JsonTextReader(std::string& text) {
    // The parser reads up to SIMDJSON_PADDING bytes past the end; they are
    // zeroed so that nothing uninitialised is read.
    const std::size_t size = text.size();
    // Growing and then shrinking the string leaves its capacity in place, which is what the view
    // below reports to the parser.
    text.append(simdjson::SIMDJSON_PADDING, '\0');
    text.resize(size);
    // A skipped mark shortens length and capacity alike: three bytes off a text of 10 leave 7,
    // starting at data() + 3. Offsets in messages therefore count from behind the mark.
    const std::size_t skip = text.size() - DropUtf8Bom(text).size();
    text_ = simdjson::padded_string_view(text.data() + skip, size - skip, text.capacity() - skip);
}

// iterate() indexes the whole text first, so bad UTF-8 or an open string comes to light here.
// started_ is set only on success, and SyntaxFault uses it to choose between scanning the text and
// asking the document for its location.
void JsonTextReader::Start() {
    if (auto e = parser_.iterate(text_).get(document_)) SyntaxFault(e);
    started_ = true;
}

void JsonTextReader::CheckNothingFollows(JsonKind kind, std::string_view top_token) {
    if (kind == JsonKind::kObject || kind == JsonKind::kArray) {
        const char* at = nullptr;
        // At the end of the document current_location() answers with an error, so success means
        // that text is left. This relies on the caller having consumed the object or array; an
        // unread one would leave the location inside the text.
        if (document_.current_location().get(at) == simdjson::SUCCESS) SyntaxFault(simdjson::TRAILING_CONTENT);
        return;
    }
    // A top scalar's token runs up to the next token, if there is one.
    const std::string_view all(text_.data(), text_.length());
    // The token points into text_, so its end can be had by subtraction. For "12 x" the token is
    // "12 " and ends at 3, short of the length 4, and the fault is placed at the "x".
    const std::size_t end = static_cast<std::size_t>(top_token.data() + top_token.size() - all.data());
    if (end < all.size()) Fail(std::string(FaultText(simdjson::TRAILING_CONTENT)) + LineAndColumn(all, end));
}

// end is written only when the answer is true; SyntaxFault counts on that to keep its fallback
// offset.
bool JsonTextReader::ScalarTopEnd(std::size_t& end) {
    std::string_view token;
    if (document_.raw_json_token().get(token) != simdjson::SUCCESS || token.empty() || token[0] == '{' ||
        token[0] == '[')
        return false;
    end = static_cast<std::size_t>(token.data() + token.size() - text_.data());
    return true;
}

// The view points into text_, which lets CheckNothingFollows turn its end into an offset.
std::string_view JsonTextReader::TopToken() {
    std::string_view token;
    if (auto e = document_.raw_json_token().get(token)) SyntaxFault(e);
    return token;
}

// Called before the object or array is opened, so the place counts its ancestors: with 1023 steps
// one more level opens, with 1024 it is refused. This bounds the recursion of Skip and
// ReadJsonTree.
void JsonTextReader::Enter() {
    // The place holds one step per open object or array.
    if (place_.Depth() >= kMaxDepth) SyntaxFault(simdjson::DEPTH_ERROR);
}

void JsonTextReader::SyntaxFault(error_code error, const char* what) {
    // Faults the parser names exactly win over what the reading value
    // expected ("Invalid JSON literal" for a "tru" it met as a boolean).
    const bool precise = error != simdjson::INCORRECT_TYPE && error != simdjson::TAPE_ERROR &&
                         error != simdjson::NUMBER_ERROR && error != simdjson::STRING_ERROR;
    // NUMBER_ERROR yields the caller's text when there is one, while UTF8_ERROR keeps its own
    // whoever asks.
    std::string text = (what != nullptr && !precise) ? what : FaultText(error);
    // An empty text has no value to point at, so its message carries no line or column.
    if (error != simdjson::EMPTY) {
        const std::string_view all(text_.data(), text_.length());
        // The end of the text is the fallback when no branch below finds a better position.
        std::size_t offset = all.size();
        const char* at = nullptr;
        if (error == simdjson::INCOMPLETE_ARRAY_OR_OBJECT) {
            const std::size_t end = TopValueEnd(all);
            if (end != std::string_view::npos) {
                text = FaultText(simdjson::TRAILING_CONTENT);
                // For "[1] 2" the top value ends at 3 and the space is skipped, so offset 4,
                // column 5, is named.
                offset = SkipJsonSpace(all, end);
            }
        } else if (!started_) {
            // Without a started document there is no location to ask for, so the text is scanned
            // again for the fault.
            offset = TextFaultOffset(all, error);
        } else if (error == simdjson::TRAILING_CONTENT && ScalarTopEnd(offset)) {
            // offset is where the top scalar's token ends
        } else if (document_.current_location().get(at) == simdjson::SUCCESS) {
            offset = static_cast<std::size_t>(at - text_.data());
        }
        text += LineAndColumn(all, offset);
    }
    // A place as deep as the limit would only bury the message.
    if (error == simdjson::DEPTH_ERROR) throw EJsonReadError(text, "");
    Fail(text);
}

// The place is turned into text at the moment of the throw. The exception owns that string, so it
// stays valid once the keys on the place are gone.
void JsonTextReader::Fail(const std::string& text) { throw EJsonReadError(text, place_.Text()); }

JsonKind JsonValue::kind() {
    simdjson::ondemand::json_type type;
    if (auto e = With([](auto& v) { return v.type(); }).get(type)) reader_->SyntaxFault(e, kInvalidValue);
    switch (type) {
        case simdjson::ondemand::json_type::null: return JsonKind::kNull;
        case simdjson::ondemand::json_type::boolean: return JsonKind::kBool;
        case simdjson::ondemand::json_type::number: return JsonKind::kNumber;
        case simdjson::ondemand::json_type::string: return JsonKind::kString;
        case simdjson::ondemand::json_type::object: return JsonKind::kObject;
        case simdjson::ondemand::json_type::array: return JsonKind::kArray;
    }
    // Takes a type outside the cases above. SyntaxFault does not return, so no value is needed
    // here.
    reader_->SyntaxFault(simdjson::TAPE_ERROR, kInvalidValue);
}

// kind() is asked first so that a value of another type stays unread and can still go to its own
// getter.
bool JsonValue::TakeNull() {
    if (kind() != JsonKind::kNull) return false;
    bool is_null = false;
    auto e = With([](auto& v) { return v.is_null(); }).get(is_null);
    // The type is told by the first character, so "nul" gets this far as a null and is refused
    // here. An answer of false without an error code is given N_ATOM_ERROR.
    if (e || !is_null) reader_->SyntaxFault(e ? e : simdjson::N_ATOM_ERROR, kInvalidLiteral);
    return true;
}

bool JsonValue::GetBool() {
    bool b = false;
    if (auto e = With([](auto& v) { return v.get_bool(); }).get(b)) reader_->SyntaxFault(e, kInvalidLiteral);
    return b;
}

std::string_view JsonValue::GetString() {
    // A string without escapes is used where it stands in the text (its
    // bytes were checked with the whole text); only the others are
    // unescaped into the parser's buffer.
    if (!root_) {
        // Looking at the raw token does not consume the value. When the shortcut returns, the
        // parser's own iteration steps over the unread string on its way to the next item.
        const std::string_view token = TrimJsonSpace(value_.raw_json_token());
        if (token.size() >= 2 && token.front() == '"' && token.back() == '"' &&
            token.find('\\') == std::string_view::npos)
            return token.substr(1, token.size() - 2);
    }
    std::string_view s;
    if (auto e = With([](auto& v) { return v.get_string(); }).get(s)) reader_->SyntaxFault(e, kInvalidString);
    return s;
}

// Tries signed, unsigned and double in that order, which relies on a failed getter leaving the
// value unread. form stays kReal unless one of the integer attempts succeeds.
JsonNumber JsonValue::GetNumber() {
    std::string_view token;
    if (root_) {
        if (auto e = reader_->document_.raw_json_token().get(token)) reader_->SyntaxFault(e, kInvalidNumber);
    } else {
        token = value_.raw_json_token();
    }
    token = TrimJsonSpace(token);
    JsonNumber n;
    // Integers are taken exactly where 64 bits hold them; a double would
    // round values beyond 2^53.
    if (token.find_first_of(".eE") == std::string_view::npos) {
        std::int64_t i = 0;
        // Signed comes first, so kUnsigned is left for values above the signed range:
        // 9223372036854775808 fails here and fits below.
        if (With([](auto& v) { return v.get_int64(); }).get(i) == simdjson::SUCCESS) {
            n.form = JsonNumber::Form::kSigned;
            n.i = i;
            n.real = static_cast<double>(i);
            return n;
        }
        std::uint64_t u = 0;
        if (With([](auto& v) { return v.get_uint64(); }).get(u) == simdjson::SUCCESS) {
            n.form = JsonNumber::Form::kUnsigned;
            n.u = u;
            n.real = static_cast<double>(u);
            return n;
        }
    }
    double d = 0;
    // Integers too large for 64 bits also arrive here and are kept as rounded doubles:
    // 18446744073709551616 becomes a real.
    auto e = With([](auto& v) { return v.get_double(); }).get(d);
    if (e == simdjson::SUCCESS) {
        n.real = d;
        return n;
    }
    // The parser refuses a well-formed number whose value overflows a
    // double; it is kept as infinite and refused by whoever reads it.
    if (e != simdjson::NUMBER_ERROR || !IsJsonNumberText(token)) reader_->SyntaxFault(e, kInvalidNumber);
    // "-1e400" becomes minus infinity, with form still kReal.
    n.real = token.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    return n;
}

// Runs the ordinary getters and drops their results, so skipped content meets the same checks as
// content that is read.
void JsonValue::Skip() {
    switch (kind()) {
        case JsonKind::kNull: TakeNull(); break;
        case JsonKind::kBool: GetBool(); break;
        case JsonKind::kNumber:
            // GetNumber lets an overflowing number through as infinite, so the refusal has to be
            // made here.
            if (!std::isfinite(GetNumber().real)) Fail("Non-finite number");
            break;
        case JsonKind::kString: GetString(); break;
        case JsonKind::kObject: ForEachMember([](std::string_view, JsonValue& member) { member.Skip(); }); break;
        case JsonKind::kArray: ForEachElement([](JsonValue& element) { element.Skip(); }); break;
    }
}

void JsonValue::Fail(const std::string& text) { reader_->Fail(text); }

nlohmann::ordered_json ReadJsonTree(JsonValue& value) {
    using Json = nlohmann::ordered_json;
    switch (value.kind()) {
        case JsonKind::kNull: value.TakeNull(); return nullptr;
        case JsonKind::kBool: return value.GetBool();
        case JsonKind::kNumber: {
            const JsonNumber n = value.GetNumber();
            if (n.form == JsonNumber::Form::kSigned) return n.i;
            if (n.form == JsonNumber::Form::kUnsigned) return n.u;
            if (!std::isfinite(n.real)) value.Fail("Non-finite number");
            return n.real;
        }
        // GetString returns a view tied to the reader, so the tree takes a copy.
        case JsonKind::kString: return std::string(value.GetString());
        case JsonKind::kObject: {
            // The members are gathered first and moved into the object once:
            // the object's own vector holds const keys, so every time it grew
            // it would copy whole subtrees.
            std::vector<std::pair<std::string, Json>> members;
            // Maps a key to its position and not to a pointer, because members may move its
            // elements when it grows.
            std::unordered_map<std::string, std::size_t> index;  // for large objects only
            constexpr std::size_t kScanned = 16;
            auto existing = [&](std::string_view key) -> Json* {
                if (members.size() <= kScanned) {
                    for (auto& m : members)
                        if (m.first == key) return &m.second;
                    return nullptr;
                }
                // The first lookup with more than 16 members fills the index from all of them;
                // from then on the callback below enters new members one by one.
                if (index.empty())
                    for (std::size_t k = 0; k < members.size(); ++k) index.emplace(members[k].first, k);
                auto it = index.find(std::string(key));
                return it == index.end() ? nullptr : &members[it->second].second;
            };
            value.ForEachMember([&](std::string_view key, JsonValue& member) {
                // The child is read before the key is looked up, so a repeated key has its value
                // consumed and checked like any other.
                Json child = ReadJsonTree(member);
                // A repeated key keeps its first position and takes the last value:
                // {"a":1,"b":2,"a":3} gives a = 3, then b = 2.
                if (Json* same = existing(key)) {
                    *same = std::move(child);
                    return;
                }
                members.emplace_back(std::string(key), std::move(child));
                if (!index.empty()) index.emplace(members.back().first, members.size() - 1);
            });
            Json object = Json::object();
            auto& items = object.get_ref<Json::object_t&>();
            items.reserve(members.size());
            // emplace_back is the vector's own and does not search for the key. That is sound only
            // because the keys in members are already distinct.
            for (auto& [key, child] : members) items.emplace_back(std::move(key), std::move(child));
            return object;
        }
        case JsonKind::kArray: {
            Json array = Json::array();
            value.ForEachElement([&](JsonValue& element) { array.push_back(ReadJsonTree(element)); });
            return array;
        }
    }
    return nullptr;
}

}  // namespace korv::base
