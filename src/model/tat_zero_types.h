#pragma once
// Records of the transformer zero-sequence network: a small nodal model of
// up to 12 branches with the input impedance seen from each terminal. The
// model is built by the transformer calculation; these are only the records,
// which the segment results carry and the results file stores.
//
// Enumerations are stored as bytes (their ordinals); EnumNames gives the
// member names in ordinal order for readers that accept names.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "model/core_types.h"

namespace korv::model {

enum TTATZeroNode : std::uint8_t {
    znGround = 0,
    znHV,
    znMV,
    znLV1,
    znLV2,
    znLV3,
    znCore,
    znSplit,
    znNeutral1,
    znNeutral2,
    znNeutral3,
    znNeutral4,
};

// The five terminals znHV .. znLV3.
using TTATZeroPort = TTATZeroNode;
inline constexpr int kTATZeroPortCount = 5;
inline constexpr int kTATZeroNodeCount = 12;
inline constexpr int kTATZeroMaxBranches = 12;
// Slot of a port in the arrays indexed by TTATZeroPort.
constexpr int PortSlot(TTATZeroPort p) { return static_cast<int>(p) - static_cast<int>(znHV); }

enum TTATZeroBranchKind : std::uint8_t { zbWinding = 0, zbDelta, zbInternal, zbGrounding };

enum TTATZeroInputStatus : std::uint8_t { ziAbsent = 0, ziBlocked, ziNoReturn, ziFinite };

enum TTATZeroModelStatus : std::uint8_t {
    zmLegacy = 0,
    zmLegacyUnassigned,
    zmApproximate,
    zmUnsupported,
};

inline constexpr std::array<const char*, 12> kTATZeroNodeNames = {
    "znGround", "znHV",    "znMV",       "znLV1",      "znLV2",      "znLV3",
    "znCore",   "znSplit", "znNeutral1", "znNeutral2", "znNeutral3", "znNeutral4"};
inline constexpr std::array<const char*, 4> kTATZeroBranchKindNames = {"zbWinding", "zbDelta",
                                                                       "zbInternal", "zbGrounding"};
inline constexpr std::array<const char*, 4> kTATZeroInputStatusNames = {"ziAbsent", "ziBlocked",
                                                                        "ziNoReturn", "ziFinite"};
inline constexpr std::array<const char*, 4> kTATZeroModelStatusNames = {
    "zmLegacy", "zmLegacyUnassigned", "zmApproximate", "zmUnsupported"};

constexpr std::span<const char* const> EnumNames(TTATZeroNode) { return kTATZeroNodeNames; }
constexpr std::span<const char* const> EnumNames(TTATZeroBranchKind) { return kTATZeroBranchKindNames; }
constexpr std::span<const char* const> EnumNames(TTATZeroInputStatus) { return kTATZeroInputStatusNames; }
constexpr std::span<const char* const> EnumNames(TTATZeroModelStatus) { return kTATZeroModelStatusNames; }

// V(FromNode) - V(ToNode) - Ratio * V(ReferenceNode) = Z * I.
struct TTATZeroBranch {
    TTATZeroBranchKind Kind = zbWinding;
    TTATZeroNode FromNode = znGround;
    TTATZeroNode ToNode = znGround;
    TTATZeroNode ReferenceNode = znGround;
    double Ratio = 0;
    struct_Z Z;
    bool operator==(const TTATZeroBranch&) const = default;
};

template <RecordOf<TTATZeroBranch> R, class V>
void VisitFields(R& r, V&& v) {
    v("Kind", r.Kind);
    v("FromNode", r.FromNode);
    v("ToNode", r.ToNode);
    v("ReferenceNode", r.ReferenceNode);
    v("Ratio", r.Ratio);
    v("Z", r.Z);
}

struct TTATZeroInput {
    TTATZeroInputStatus Status = ziAbsent;
    struct_Z Z;
    bool operator==(const TTATZeroInput&) const = default;
};

template <RecordOf<TTATZeroInput> R, class V>
void VisitFields(R& r, V&& v) {
    v("Status", r.Status);
    v("Z", r.Z);
}

struct TTATZeroModel {
    TTATZeroModelStatus Status = zmLegacy;
    double LeakageFactor = 0;
    double ImpedanceBase = 0;  // U_base^2 / S_base, Ω
    std::int32_t BranchCount = 0;
    std::array<TTATZeroBranch, kTATZeroMaxBranches> Branches{};
    std::array<TTATZeroInput, kTATZeroPortCount> Inputs{};  // by PortSlot
    bool operator==(const TTATZeroModel&) const = default;
};

template <RecordOf<TTATZeroModel> R, class V>
void VisitFields(R& r, V&& v) {
    v("Status", r.Status);
    v("LeakageFactor", r.LeakageFactor);
    v("ImpedanceBase", r.ImpedanceBase);
    v("BranchCount", r.BranchCount);
    v("Branches", r.Branches);
    v("Inputs", r.Inputs);
}

struct TTATZeroGroundBranch {
    bool Present = false;
    std::string Bus1;
    std::string Bus2;
    struct_Z Z;
    bool operator==(const TTATZeroGroundBranch&) const = default;
};

template <RecordOf<TTATZeroGroundBranch> R, class V>
void VisitFields(R& r, V&& v) {
    v("Present", r.Present);
    v("Bus1", r.Bus1);
    v("Bus2", r.Bus2);
    v("Z", r.Z);
}

struct TTATZeroNetworkResult {
    bool UsesSeparateTopology = false;
    TTATZeroModel Model;
    std::array<std::string, kTATZeroPortCount> PortBuses{};  // by PortSlot
    TTATZeroGroundBranch GroundBranch;
    std::string ErrorText;
    bool operator==(const TTATZeroNetworkResult&) const = default;
};

template <RecordOf<TTATZeroNetworkResult> R, class V>
void VisitFields(R& r, V&& v) {
    v("UsesSeparateTopology", r.UsesSeparateTopology);
    v("Model", r.Model);
    v("PortBuses", r.PortBuses);
    v("GroundBranch", r.GroundBranch);
    v("ErrorText", r.ErrorText);
}

}  // namespace korv::model
