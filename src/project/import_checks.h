#pragma once
// Checks the importers of foreign files apply to what they build before it
// joins a task, so that every imported task can be saved and opened again.

#include <cmath>
#include <type_traits>

#include "model/record_visit.h"

namespace korv::project {

// Every real that a file stores of the record is finite: the task file has
// no way to hold NaN or an infinity.
template <class T>
bool AllFinite(const T& value) {
    if constexpr (std::is_same_v<T, double>) {
        return std::isfinite(value);
    } else if constexpr (model::VisitableRecord<T>) {
        bool ok = true;
        VisitFields(value, [&](const char*, const auto& f) {
            if (ok && !AllFinite(f)) ok = false;
        });
        return ok;
    } else if constexpr (model::IsStdVector<T>::value || model::IsStdArray<T>::value) {
        for (const auto& e : value)
            if (!AllFinite(e)) return false;
        return true;
    } else {
        return true;
    }
}

}  // namespace korv::project
