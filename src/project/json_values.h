#pragma once
// Typed access to parsed JSON values. Every reader of the task, library and
// results files converts values through these getters, so that a wrong JSON
// type or an out-of-range number always fails with the same fixed message
// (raised as EConvertError) instead of being coerced.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/json_util.h"
#include "base/text.h"

namespace korv::project {

using Json = nlohmann::ordered_json;

// True when the looked-up member exists and is not null; a missing member
// (nullptr) and a null value are treated alike.
bool JsonHasValue(const Json* member);

// "Expected JSON object"
const Json& JsonAsObject(const Json& value);
// "Expected JSON array"
const Json& JsonAsArray(const Json& value);
// "Expected JSON number", "Non-finite number"
double JsonAsFloat(const Json& value);
// The errors of JsonAsFloat, then "Integer outside expected range" for a
// value below lo, above hi or with a fractional part (2.0 and 2e0 are 2).
std::int64_t JsonAsIntRange(const Json& value, std::int64_t lo, std::int64_t hi);
// "Expected string"; numbers and booleans are not converted.
std::string JsonAsString(const Json& value);
// "Expected boolean"; numbers are not converted.
bool JsonAsBool(const Json& value);
// An enumeration given by its ordinal (checked as JsonAsIntRange with lo, hi)
// or by a member name compared without regard to ASCII case; an unknown name
// or a name whose ordinal lies outside lo..hi raises "Invalid enumeration".
// names[k] is the name of ordinal k.
int JsonAsEnum(const Json& value, std::span<const std::string_view> names, int lo, int hi);
int JsonAsEnum(const Json& value, std::span<const char* const> names, int lo, int hi);

// The getters' rules for a number already read, shared by the getters above
// and the record readers: nullptr when the number is accepted (its value in
// out), else the fault's fixed text.
const char* JsonFloatFault(const base::JsonNumber& number, double& out);
const char* JsonIntRangeFault(const base::JsonNumber& number, std::int64_t lo, std::int64_t hi, std::int64_t& out);

// The number a JSON number value holds; the value must be a number.
base::JsonNumber JsonNumberOf(const Json& value);

// An enumeration member given by name: nullptr and its ordinal in out, or
// "Invalid enumeration".
template <class Names>
const char* JsonEnumNameFault(std::string_view text, const Names& names, int lo, int hi, int& out) {
    for (std::size_t k = 0; k < std::size(names); ++k) {
        if (base::AsciiEqualIgnoreCase(text, names[k])) {
            const int ordinal = static_cast<int>(k);
            if (ordinal < lo || ordinal > hi) break;
            out = ordinal;
            return nullptr;
        }
    }
    return "Invalid enumeration";
}

// A value of a tree, read through the same calls as a value of a text being
// read (base::JsonValue), so one record reader serves both. Faults raise
// base::EJsonReadError naming the place.
class JsonTreeValue {
public:
    JsonTreeValue(const Json& value, base::JsonPlace& place) : value_(&value), place_(&place) {}
    base::JsonKind kind() const;
    bool TakeNull() const { return value_->is_null(); }
    bool GetBool() const { return value_->get<bool>(); }
    base::JsonNumber GetNumber() const { return JsonNumberOf(*value_); }
    std::string_view GetString() const { return value_->get_ref<const std::string&>(); }
    template <class F>
    void ForEachMember(F&& f) const {
        for (const auto& [key, member] : value_->get_ref<const Json::object_t&>()) {
            place_->PushKey(key);
            JsonTreeValue value(member, *place_);
            f(std::string_view(key), value);
            place_->Pop();
        }
    }
    template <class F>
    void ForEachElement(F&& f) const {
        const auto& items = value_->get_ref<const Json::array_t&>();
        for (std::size_t k = 0; k < items.size(); ++k) {
            place_->PushIndex(k);
            JsonTreeValue value(items[k], *place_);
            f(value);
            place_->Pop();
        }
    }
    // A tree holds nothing left to check.
    void Skip() const {}
    [[noreturn]] void Fail(const std::string& text) const { throw base::EJsonReadError(text, place_->Text()); }

private:
    const Json* value_;
    base::JsonPlace* place_;
};

// Looks members up by exact key. Files written by this program hold the keys
// in record order, so the lookup tries the member after the previous hit
// first and falls back to a scan; a record of n fields then costs O(n)
// instead of O(n^2).
class JsonMembers {
public:
    // Raises "Expected JSON object" when value is not an object.
    explicit JsonMembers(const Json& value);
    // The member's value, or nullptr when there is no such key.
    const Json* Find(std::string_view key);

private:
    const Json::object_t* object_;
    std::size_t next_ = 0;
};

// Appends a member to an object under construction without the duplicate-key
// search of operator[]; the writers add every key once, in record order.
void AppendMember(Json& object, std::string_view key, Json value);

}  // namespace korv::project
