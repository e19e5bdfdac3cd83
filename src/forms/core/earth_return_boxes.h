#pragma once
// The soil resistivity Rg (Ω·m) and the earth-return depth Dg (m) of a
// segment form are one quantity in two forms: the box the user changed
// gives the other box its value, by the relation the calculation uses.

#include "app/ui/component.h"

namespace korv::forms {

// When changed (the Rg or the Dg box) holds a change of the user's and a
// value above zero, the other box gets the value that belongs to it at
// omega_mu0 (ω·μ0, Ω/km), at full precision, whatever it held. The change
// mark of changed is cleared either way. Returns whether a value was
// derived.
bool FollowEarthReturn(ui::Component& changed, ui::Component& rg, ui::Component& dg, double omega_mu0);

}  // namespace korv::forms
