#pragma once
// The JSON form of every stored record, derived from the records' field
// visitors: each field goes under its own key in record order, and each
// reader resets its record, treats a missing key and null alike and ignores
// keys it does not know.
//
// Field types and their JSON forms:
//   std::int32_t   integer, read back in the signed 32-bit range
//   std::uint8_t   integer, read back in 0..255
//   double         number (must be finite to be written)
//   bool           true / false
//   std::string    string; text that is not valid UTF-8 is taken as the
//                  legacy code page and converted, so a file always reads back
//   enumeration    its ordinal; read from the ordinal or the member name in
//                  any ASCII case (EnumNames beside the type, else
//                  EnumJsonNames below)
//   record         object
//   std::vector<E> array of every element
//   std::array<E,N> array of all N elements; a longer JSON array is refused
//                  with "Invalid fixed array length", a shorter one fills the
//                  first slots and leaves the rest empty

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/errors.h"
#include "base/text.h"
#include "model/record_visit.h"
#include "project/json_values.h"

namespace korv::project {

// Member names of an enumeration stored in a file, ordinal k at index k.
// Specialised next to the JSON mapping of the records that use the type.
template <class E>
struct EnumJsonNames;

namespace detail {

using model::IsStdArray;
using model::IsStdVector;
using model::VisitableRecord;

}  // namespace detail

template <class T>
Json FieldToJson(const T& field);
template <class T>
void FieldFromJson(const Json& value, T& field);

// The record as an object with every visited field, in visit order.
template <detail::VisitableRecord R>
Json RecordToJson(const R& record) {
    Json object = Json::object();
    VisitFields(record, [&](std::string_view key, const auto& field) { AppendMember(object, key, FieldToJson(field)); });
    return object;
}

// Resets the record to empty, then fills it from an object. Raises
// EConvertError at the first fault; the record then holds what was read.
template <detail::VisitableRecord R>
void RecordFromJson(const Json& value, R& record) {
    record = R{};
    JsonMembers members(value);
    VisitFields(record, [&](std::string_view key, auto& field) {
        const Json* member = members.Find(key);
        if (JsonHasValue(member)) FieldFromJson(*member, field);
    });
}

template <class T>
Json FieldToJson(const T& field) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(field);
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
        return Json(static_cast<std::uint64_t>(field));
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return Json(static_cast<std::int64_t>(field));
    } else if constexpr (std::is_same_v<T, double>) {
        return Json(field);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(base::LegacyTextToUTF8(field));
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::int64_t>(field));
    } else if constexpr (detail::VisitableRecord<T>) {
        return RecordToJson(field);
    } else if constexpr (detail::IsStdVector<T>::value || detail::IsStdArray<T>::value) {
        Json array = Json::array();
        array.get_ref<Json::array_t&>().reserve(field.size());
        for (const auto& element : field) array.push_back(FieldToJson(element));
        return array;
    } else {
        static_assert(sizeof(T) == 0, "field type without a JSON form");
    }
}

template <class T>
void FieldFromJson(const Json& value, T& field) {
    if constexpr (std::is_same_v<T, bool>) {
        field = JsonAsBool(value);
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
        field = static_cast<std::uint8_t>(JsonAsIntRange(value, 0, 255));
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        field = static_cast<std::int32_t>(JsonAsIntRange(value, INT32_MIN, INT32_MAX));
    } else if constexpr (std::is_same_v<T, double>) {
        field = JsonAsFloat(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        field = JsonAsString(value);
    } else if constexpr (std::is_enum_v<T>) {
        // The record's own name table (EnumNames found next to the type)
        // wins over one given here.
        if constexpr (requires { EnumNames(T{}); }) {
            const auto names = EnumNames(T{});
            field = static_cast<T>(JsonAsEnum(value, names, 0, static_cast<int>(names.size()) - 1));
        } else {
            static constexpr auto& names = EnumJsonNames<T>::kNames;
            field = static_cast<T>(JsonAsEnum(value, names, 0, static_cast<int>(names.size()) - 1));
        }
    } else if constexpr (detail::VisitableRecord<T>) {
        RecordFromJson(value, field);
    } else if constexpr (detail::IsStdVector<T>::value) {
        const Json::array_t& items = JsonAsArray(value).template get_ref<const Json::array_t&>();
        field.clear();
        field.resize(items.size());
        for (std::size_t k = 0; k < items.size(); ++k) FieldFromJson(items[k], field[k]);
    } else if constexpr (detail::IsStdArray<T>::value) {
        const Json::array_t& items = JsonAsArray(value).template get_ref<const Json::array_t&>();
        if (items.size() > field.size()) throw base::EConvertError("Invalid fixed array length");
        field = T{};
        for (std::size_t k = 0; k < items.size(); ++k) FieldFromJson(items[k], field[k]);
    } else {
        static_assert(sizeof(T) == 0, "field type without a JSON form");
    }
}

}  // namespace korv::project
