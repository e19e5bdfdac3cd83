#pragma once
// Generic helpers over the field visitors of the records (protocol in
// core_types.h): the key list of a record and a field-by-field equality
// that follows exactly what a file stores (fields without a key, such as
// struct_CN::ZSelf, are not compared).

#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "model/task_records.h"

namespace korv::model {

template <class T>
concept VisitableRecord = requires(T& t) { VisitFields(t, [](const char*, auto&) {}); };

template <class T>
struct IsStdVector : std::false_type {};
template <class E, class A>
struct IsStdVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class E, std::size_t N>
struct IsStdArray<std::array<E, N>> : std::true_type {};

// Keys of T's own fields, in file order.
template <VisitableRecord T>
std::vector<std::string> FieldKeys() {
    std::vector<std::string> keys;
    T t{};
    VisitFields(t, [&](const char* key, auto&) { keys.emplace_back(key); });
    return keys;
}

template <class T>
bool FieldValuesEqual(const T& a, const T& b);

// a and b field by field, through the visitors, recursively.
template <VisitableRecord T>
bool RecordsEqual(const T& a, const T& b) {
    std::vector<const void*> fields_b;
    VisitFields(b, [&](const char*, const auto& f) { fields_b.push_back(&f); });
    std::size_t k = 0;
    bool equal = true;
    VisitFields(a, [&](const char*, const auto& f) {
        using F = std::remove_cvref_t<decltype(f)>;
        const F& g = *static_cast<const F*>(fields_b[k++]);
        if (equal && !FieldValuesEqual(f, g)) equal = false;
    });
    return equal;
}

template <class T>
bool FieldValuesEqual(const T& a, const T& b) {
    if constexpr (VisitableRecord<T>) {
        return RecordsEqual(a, b);
    } else if constexpr (IsStdVector<T>::value || IsStdArray<T>::value) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!FieldValuesEqual(a[i], b[i])) return false;
        return true;
    } else {
        return a == b;
    }
}

}  // namespace korv::model
