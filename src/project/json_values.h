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
