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
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/errors.h"
#include "base/json_util.h"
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
template <class Value, class T>
void ReadJsonField(Value& value, T& field);

// The record as an object with every visited field, in visit order.
template <detail::VisitableRecord R>
Json RecordToJson(const R& record) {
    Json object = Json::object();
    VisitFields(record, [&](std::string_view key, const auto& field) { AppendMember(object, key, FieldToJson(field)); });
    return object;
}

namespace detail {

// Where each field of R lies in the record and how it is read, in visit
// order, built once per record type from its visitor.
template <class Value>
struct FieldSlot {
    std::string_view key;
    std::ptrdiff_t offset;
    void (*read)(Value& value, void* field);
};

template <class Value, class R>
class FieldTable {
public:
    FieldTable() {
        R probe{};
        const char* base = reinterpret_cast<const char*>(&probe);
        VisitFields(probe, [&](std::string_view key, auto& field) {
            using F = std::remove_cvref_t<decltype(field)>;
            slots_.push_back({key, reinterpret_cast<const char*>(&field) - base,
                              [](Value& value, void* p) { ReadJsonField(value, *static_cast<F*>(p)); }});
        });
    }
    // Files written by this program hold the keys in record order, so the
    // slot after the previous hit is tried first; a record of n fields then
    // costs O(n) instead of O(n^2).
    const FieldSlot<Value>* Find(std::string_view key, std::size_t& next) const {
        const std::size_t n = slots_.size();
        if (next < n && slots_[next].key == key) return &slots_[next++];
        for (std::size_t k = 0; k < n; ++k) {
            if (slots_[k].key == key) {
                next = k + 1;
                return &slots_[k];
            }
        }
        return nullptr;
    }

private:
    std::vector<FieldSlot<Value>> slots_;
};

template <class Value, class R>
const FieldTable<Value, R>& FieldTableOf() {
    static const FieldTable<Value, R> table;
    return table;
}

struct NoMemberHook {
    void operator()(std::string_view, base::JsonKind) const {}
};

}  // namespace detail

// Resets the record to empty, then fills it from an object, member by member
// in the order they come: a missing key and null leave the field empty, keys
// the record does not know are read and dropped. Value is a value of a text
// being read (base::JsonValue) or of a tree (JsonTreeValue). on_member(key,
// kind) sees every member before it is read. Raises base::EJsonReadError at
// the first fault; the record then holds what was read.
template <class Value, detail::VisitableRecord R, class OnMember = detail::NoMemberHook>
void ReadJsonRecord(Value& value, R& record, OnMember&& on_member = {}) {
    record = R{};
    if (value.kind() != base::JsonKind::kObject) value.Fail("Expected JSON object");
    const auto& table = detail::FieldTableOf<Value, R>();
    char* base = reinterpret_cast<char*>(&record);
    std::size_t next = 0;
    value.ForEachMember([&](std::string_view key, Value& member) {
        if constexpr (!std::is_same_v<std::remove_cvref_t<OnMember>, detail::NoMemberHook>)
            on_member(key, member.kind());
        const auto* slot = table.Find(key, next);
        if (slot == nullptr) {
            member.Skip();
        } else if (!member.TakeNull()) {
            slot->read(member, base + slot->offset);
        }
    });
}

// The same from a tree.
template <detail::VisitableRecord R>
void RecordFromJson(const Json& value, R& record) {
    base::JsonPlace place;
    JsonTreeValue tree(value, place);
    ReadJsonRecord(tree, record);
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

namespace detail {

template <class Value>
std::int64_t ReadJsonInt(Value& value, std::int64_t lo, std::int64_t hi) {
    if (value.kind() != base::JsonKind::kNumber) value.Fail("Expected JSON number");
    std::int64_t i = 0;
    if (const char* fault = JsonIntRangeFault(value.GetNumber(), lo, hi, i)) value.Fail(fault);
    return i;
}

template <class Value, class Names>
int ReadJsonEnum(Value& value, const Names& names) {
    const int hi = static_cast<int>(std::size(names)) - 1;
    if (value.kind() != base::JsonKind::kString) return static_cast<int>(ReadJsonInt(value, 0, hi));
    int ordinal = 0;
    if (const char* fault = JsonEnumNameFault(value.GetString(), names, 0, hi, ordinal)) value.Fail(fault);
    return ordinal;
}

}  // namespace detail

template <class Value, class T>
void ReadJsonField(Value& value, T& field) {
    using base::JsonKind;
    if constexpr (std::is_same_v<T, bool>) {
        if (value.kind() != JsonKind::kBool) value.Fail("Expected boolean");
        field = value.GetBool();
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
        field = static_cast<std::uint8_t>(detail::ReadJsonInt(value, 0, 255));
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        field = static_cast<std::int32_t>(detail::ReadJsonInt(value, INT32_MIN, INT32_MAX));
    } else if constexpr (std::is_same_v<T, double>) {
        if (value.kind() != JsonKind::kNumber) value.Fail("Expected JSON number");
        if (const char* fault = JsonFloatFault(value.GetNumber(), field)) value.Fail(fault);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.kind() != JsonKind::kString) value.Fail("Expected string");
        field.assign(value.GetString());
    } else if constexpr (std::is_enum_v<T>) {
        // The record's own name table (EnumNames found next to the type)
        // wins over one given here.
        if constexpr (requires { EnumNames(T{}); }) {
            field = static_cast<T>(detail::ReadJsonEnum(value, EnumNames(T{})));
        } else {
            field = static_cast<T>(detail::ReadJsonEnum(value, EnumJsonNames<T>::kNames));
        }
    } else if constexpr (detail::VisitableRecord<T>) {
        ReadJsonRecord(value, field);
    } else if constexpr (detail::IsStdVector<T>::value) {
        if (value.kind() != JsonKind::kArray) value.Fail("Expected JSON array");
        field.clear();
        value.ForEachElement([&](Value& element) { ReadJsonField(element, field.emplace_back()); });
    } else if constexpr (detail::IsStdArray<T>::value) {
        if (value.kind() != JsonKind::kArray) value.Fail("Expected JSON array");
        field = T{};
        std::size_t k = 0;
        value.ForEachElement([&](Value& element) {
            if (k == field.size()) element.Fail("Invalid fixed array length");
            ReadJsonField(element, field[k++]);
        });
    } else {
        static_assert(sizeof(T) == 0, "field type without a JSON form");
    }
}

}  // namespace korv::project
