#include "project/json_values.h"

#include <cmath>

#include "base/errors.h"
#include "base/text.h"

namespace korv::project {

using base::EConvertError;

bool JsonHasValue(const Json* member) { return member != nullptr && !member->is_null(); }

const Json& JsonAsObject(const Json& value) {
    if (!value.is_object()) throw EConvertError("Expected JSON object");
    return value;
}

const Json& JsonAsArray(const Json& value) {
    if (!value.is_array()) throw EConvertError("Expected JSON array");
    return value;
}

double JsonAsFloat(const Json& value) {
    if (!value.is_number()) throw EConvertError("Expected JSON number");
    double d = value.get<double>();
    if (!std::isfinite(d)) throw EConvertError("Non-finite number");
    return d;
}

std::int64_t JsonAsIntRange(const Json& value, std::int64_t lo, std::int64_t hi) {
    static const char* const kOutside = "Integer outside expected range";
    // Integers are compared exactly: a double would round values beyond 2^53.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        std::int64_t i = value.get<std::int64_t>();
        if (i < lo || i > hi) throw EConvertError(kOutside);
        return i;
    }
    if (value.is_number_unsigned()) {
        std::uint64_t u = value.get<std::uint64_t>();
        if (hi < 0 || u > static_cast<std::uint64_t>(hi) || (lo > 0 && u < static_cast<std::uint64_t>(lo)))
            throw EConvertError(kOutside);
        return static_cast<std::int64_t>(u);
    }
    double d = JsonAsFloat(value);
    if (std::trunc(d) != d || d < static_cast<double>(lo) || d > static_cast<double>(hi))
        throw EConvertError(kOutside);
    return static_cast<std::int64_t>(d);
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

template <class Names>
int EnumFromJson(const Json& value, const Names& names, int lo, int hi) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        for (std::size_t k = 0; k < names.size(); ++k) {
            if (base::AsciiEqualIgnoreCase(text, names[k])) {
                int ordinal = static_cast<int>(k);
                if (ordinal < lo || ordinal > hi) break;
                return ordinal;
            }
        }
        throw EConvertError("Invalid enumeration");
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

JsonMembers::JsonMembers(const Json& value) : object_(&JsonAsObject(value).get_ref<const Json::object_t&>()) {}

const Json* JsonMembers::Find(std::string_view key) {
    const auto& items = static_cast<const Json::object_t::Container&>(*object_);
    const std::size_t n = items.size();
    if (next_ < n && items[next_].first == key) return &items[next_++].second;
    for (std::size_t k = 0; k < n; ++k) {
        if (items[k].first == key) {
            next_ = k + 1;
            return &items[k].second;
        }
    }
    return nullptr;
}

void AppendMember(Json& object, std::string_view key, Json value) {
    if (!object.is_object()) object = Json::object();
    auto& items = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
    items.emplace_back(std::string(key), std::move(value));
}

}  // namespace korv::project
