#pragma once
// The complex value, the impedance pair, the mutual-coupling entry and the
// two matrix shapes every calculation works on.
//
// Field visitors
// --------------
// Every record that is stored in a file has a free function
//     template <class R, class V> void VisitFields(R& r, V&& v)
// (R is the record type, const or not) that calls v(key, field) once per
// field, in the record's file order, with the exact file key. The field
// argument is one of:
//   - a scalar: std::int32_t (int), std::uint8_t (byte), double (real),
//     bool, std::string (UTF-8 text), or an enumeration whose underlying
//     type is std::uint8_t (written as its ordinal; see EnumNames);
//   - a nested record, which has VisitFields of its own;
//   - std::vector<E> of records (a dynamic array of objects);
//   - std::array<E, N> of records or texts (a fixed array, written in full);
//   - std::vector<std::vector<struct_Z>> (TMatrixZ: an array of rows).
// Fields that are not stored (struct_CN::ZSelf) are not visited. Equality
// for tests (RecordsEqual in record_visit.h), copying checks and the JSON
// mapping all come from these visitors.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace korv::model {

// R is T or const T: lets one visitor body serve reading and writing.
template <class R, class T>
concept RecordOf = std::is_same_v<std::remove_const_t<R>, T>;

// The complex value: R + jX with its derived modulus Z and angle L (degrees
// and minutes as d + m/100), plus the shunt parts B and G and a carried
// coefficient K. The units are those of the field that holds it: R, X, Z in
// Ω or Ω/km, B, G in µS or µS/km in the results, S in the admittance
// matrices (see each record).
struct struct_Z {
    double R = 0;
    double X = 0;
    double Z = 0;
    double L = 0;
    double B = 0;
    double G = 0;
    double K = 0;
    bool operator==(const struct_Z&) const = default;
};

template <RecordOf<struct_Z> R, class V>
void VisitFields(R& r, V&& v) {
    v("R", r.R);
    v("X", r.X);
    v("Z", r.Z);
    v("L", r.L);
    v("B", r.B);
    v("G", r.G);
    v("K", r.K);
}

// Positive- and zero-sequence pair.
struct struct_Z01 {
    struct_Z Z1;
    struct_Z Z0;
    bool operator==(const struct_Z01&) const = default;
};

template <RecordOf<struct_Z01> R, class V>
void VisitFields(R& r, V&& v) {
    v("Z1", r.Z1);
    v("Z0", r.Z0);
}

// One entry of a flat table: the coupling of item i with item j.
struct struct_mutual {
    std::int32_t i = 0;
    std::int32_t j = 0;
    struct_Z Z0;
    std::string Bus1;
    std::string Bus2;
    std::int32_t Tip = 0;
    std::int32_t Par = 0;
    bool operator==(const struct_mutual&) const = default;
};

template <RecordOf<struct_mutual> R, class V>
void VisitFields(R& r, V&& v) {
    v("i", r.i);
    v("j", r.j);
    v("Z0", r.Z0);
    v("Bus1", r.Bus1);
    v("Bus2", r.Bus2);
    v("Tip", r.Tip);
    v("Par", r.Par);
}

// Flat table stored row by row: entry (p, q) of an r x c table is element
// p * c + q.
using TStruct_mutual = std::vector<struct_mutual>;

// Square matrix: entry (p, q) is row p, element q.
using TMatrixZ = std::vector<std::vector<struct_Z>>;

}  // namespace korv::model
