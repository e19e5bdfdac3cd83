/*
 * Converts parsed JSON values to C++ types and throws EConvertError with a fixed text when the
 * type or range is wrong. Numbers first pass through JsonNumberOf, which keeps integers exact, and
 * then through fault functions that return a text instead of throwing, so that other readers can
 * report it in their own way. JsonMembers looks up members while an object is read, and
 * AppendMember adds them while one is built.
 */
#include "project/json_values.h"

#include <cmath>

#include "base/errors.h"
#include "base/text.h"

namespace korv::project {

using base::EConvertError;

bool JsonHasValue(const Json* member) { return member != nullptr && !member->is_null(); }

// Hands back the same reference, not a copy, so the result lives only as long as value does.
const Json& JsonAsObject(const Json& value) {
    if (!value.is_object()) throw EConvertError("Expected JSON object");
    return value;
}

const Json& JsonAsArray(const Json& value) {
    if (!value.is_array()) throw EConvertError("Expected JSON array");
    return value;
}

base::JsonNumber JsonNumberOf(const Json& value) {
    base::JsonNumber n;
    // Tested before is_number_integer, which is true for unsigned values too and would send those
    // above the int64 maximum through a signed read.
    if (value.is_number_unsigned()) {
        n.form = base::JsonNumber::Form::kUnsigned;
        n.u = value.get<std::uint64_t>();
    } else if (value.is_number_integer()) {
        n.form = base::JsonNumber::Form::kSigned;
        n.i = value.get<std::int64_t>();
    }
    // Filled for integers as well, since JsonFloatFault looks at nothing else.
    n.real = value.get<double>();
    return n;
}

const char* JsonFloatFault(const base::JsonNumber& number, double& out) {
    out = number.real;
    return std::isfinite(out) ? nullptr : "Non-finite number";
}

const char* JsonIntRangeFault(const base::JsonNumber& number, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    static const char* const kOutside = "Integer outside expected range";
    using Form = base::JsonNumber::Form;
    // Integers are compared exactly: a double would round values beyond 2^53.
    if (number.form == Form::kSigned) {
        if (number.i < lo || number.i > hi) return kOutside;
        out = number.i;
        return nullptr;
    }
    if (number.form == Form::kUnsigned) {
        const std::uint64_t u = number.u;
        // The signs of hi and lo are tested before the casts, because a negative bound cast to
        // unsigned becomes huge. With lo = -5 and hi = 10 only the upper bound matters, and 7
        // passes.
        if (hi < 0 || u > static_cast<std::uint64_t>(hi) || (lo > 0 && u < static_cast<std::uint64_t>(lo)))
            return kOutside;
        out = static_cast<std::int64_t>(u);
        return nullptr;
    }
    const double d = number.real;
    // Comes before the trunc test, so that NaN and infinities get their own text.
    if (!std::isfinite(d)) return "Non-finite number";
    if (std::trunc(d) != d || d < static_cast<double>(lo) || d > static_cast<double>(hi)) return kOutside;
    out = static_cast<std::int64_t>(d);
    return nullptr;
}

double JsonAsFloat(const Json& value) {
    if (!value.is_number()) throw EConvertError("Expected JSON number");
    double d = 0;
    if (const char* fault = JsonFloatFault(JsonNumberOf(value), d)) throw EConvertError(fault);
    return d;
}

std::int64_t JsonAsIntRange(const Json& value, std::int64_t lo, std::int64_t hi) {
    if (!value.is_number()) throw EConvertError("Expected JSON number");
    std::int64_t i = 0;
    if (const char* fault = JsonIntRangeFault(JsonNumberOf(value), lo, hi, i)) throw EConvertError(fault);
    return i;
}

std::string JsonAsString(const Json& value) {
    if (!value.is_string()) throw EConvertError("Expected string");
    return value.get<std::string>();
}

bool JsonAsBool(const Json& value) {
    if (!value.is_boolean()) throw EConvertError("Expected boolean");
    return value.get<bool>();
}

namespace {

// A string is matched as a name and anything else is treated as an ordinal, so a boolean or null
// ends in "Expected JSON number".
template <class Names>
int EnumFromJson(const Json& value, const Names& names, int lo, int hi) {
    if (value.is_string()) {
        int ordinal = 0;
        if (const char* fault = JsonEnumNameFault(value.get_ref<const std::string&>(), names, lo, hi, ordinal))
            throw EConvertError(fault);
        return ordinal;
    }
    return static_cast<int>(JsonAsIntRange(value, lo, hi));
}

}  // namespace

int JsonAsEnum(const Json& value, std::span<const std::string_view> names, int lo, int hi) {
    return EnumFromJson(value, names, lo, hi);
}

int JsonAsEnum(const Json& value, std::span<const char* const> names, int lo, int hi) {
    return EnumFromJson(value, names, lo, hi);
}

base::JsonKind JsonTreeValue::kind() const {
    switch (value_->type()) {
        case Json::value_t::boolean: return base::JsonKind::kBool;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return base::JsonKind::kNumber;
        case Json::value_t::string: return base::JsonKind::kString;
        case Json::value_t::object: return base::JsonKind::kObject;
        case Json::value_t::array: return base::JsonKind::kArray;
        default: return base::JsonKind::kNull;
    }
}

// Keeps a pointer into value, which must outlive this object and stay unchanged while it is used.
JsonMembers::JsonMembers(const Json& value) : object_(&JsonAsObject(value).get_ref<const Json::object_t&>()) {}

const Json* JsonMembers::Find(std::string_view key) {
    // The ordered object is a vector of key and value pairs underneath, which allows access by
    // position.
    const auto& items = static_cast<const Json::object_t::Container&>(*object_);
    const std::size_t n = items.size();
    // For keys a, b, c asked in that order, each call hits here. Asking for c first scans and sets
    // next_ to 3, so a following a scans again.
    if (next_ < n && items[next_].first == key) return &items[next_++].second;
    for (std::size_t k = 0; k < n; ++k) {
        if (items[k].first == key) {
            next_ = k + 1;
            return &items[k].second;
        }
    }
    // A miss leaves next_ alone, so an absent optional field does not spoil the fast path for the
    // field after it.
    return nullptr;
}

void AppendMember(Json& object, std::string_view key, Json value) {
    // A fresh null value becomes an object here; any other non-object content is discarded.
    if (!object.is_object()) object = Json::object();
    auto& items = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
    items.emplace_back(std::string(key), std::move(value));
}

}  // namespace korv::project
