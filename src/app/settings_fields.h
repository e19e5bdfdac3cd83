#pragma once
// The field visitor of the settings record: v(name, field) for every field
// the user sets, in declaration order, named as the record names them (the
// settings file nests the resistivities under "Material"). Derived and
// run-time fields (the frequency factors, the base folder, the file name,
// Reserved) are not visited. The settings form fills its components and
// reads them back through it.

#include <string_view>
#include <type_traits>

#include "app/settings.h"

namespace korv::app {

template <class R, class V>
    requires std::is_same_v<std::remove_const_t<R>, struct_varConfig>
void VisitFields(R& r, V&& v) {
    v("MaterialF", r.MaterialF);
    v("Cu", r.Cu);
    v("Al", r.Al);
    v("Fe", r.Fe);
    v("Pb", r.Pb);
    v("Path_DB", r.Path_DB);
    v("Path_Tasks", r.Path_Tasks);
    v("Path_Library", r.Path_Library);
    v("Path_Results", r.Path_Results);
    v("Path_Export1", r.Path_Export1);
    v("Path_Export2", r.Path_Export2);
    v("Path_Export3", r.Path_Export3);
    v("Path_Export4", r.Path_Export4);
    v("Path_Export5", r.Path_Export5);
    v("Path_Export6", r.Path_Export6);
    v("Kep", r.Kep);
    v("Ket", r.Ket);
    v("SPR", r.SPR);
    v("Method", r.Method);
    v("MethodKL", r.MethodKL);
    v("F", r.F);
    v("Language", r.Language);
    v("LanguageFile", r.LanguageFile);
    v("wGraph", r.wGraph);
    v("cSpr", r.cSpr);
    v("API_URL", r.API_URL);
    v("API_KEY", r.API_KEY);
    v("Step", r.Step);
}

}  // namespace korv::app
