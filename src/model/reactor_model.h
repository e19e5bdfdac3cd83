#pragma once
// Reactor rows: the kind of a reactor, the calculation of its branch
// impedances into the row and the list of branches the forms, the drawing
// and the segment results use.

#include <string>
#include <vector>

#include "model/core_types.h"
#include "model/tat_records.h"
#include "settings/settings.h"

namespace korv::model {


struct TReactorTaskBranch {
    std::string Caption;     // fixed Russian caption
    std::string Bus1;
    std::string Bus2;
    std::string CaptionKey;  // language key of the caption
    struct_Z01 Z;
    bool HasZ1 = false;
    bool HasZ0 = false;
};
using TReactorTaskBranches = std::vector<TReactorTaskBranch>;

// Kinds 1..14; the catalog type, or 2/1 by the coupling factor when unset.
int GetReactorKind(const struct_Reac& reac);
bool IsValidReactorKind(int kind);
bool IsShuntReactorKind(int kind);    // 6..8
bool IsNeutralReactorKind(int kind);  // 9, 10
// 0 not chosen, 1 no Z0 branch, 2 Z0 = Z1, 3 from R0, X0.
int GetReactorZeroMode(const struct_varReac& row);

struct_Z MakeReactorZ(double r, double x);

// True when the row was calculated at the settings' frequency (and replaced
// by the calculated copy); false with the message, the row unchanged. The
// windows call the form without settings, which reads Config() once.
bool CalcReactorTask(struct_varReac& row, std::string& message, const app::struct_varConfig& settings);
bool CalcReactorTask(struct_varReac& row, std::string& message);
void BuildReactorBranches(TReactorTaskBranches& branches, const struct_varReac& row);

}  // namespace korv::model
