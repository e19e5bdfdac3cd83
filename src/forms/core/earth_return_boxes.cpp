/*
 * Turns a user's edit in the Rg or Dg box into the matching value of the other, and uses up the
 * edit mark so that one edit is derived at most once.
 */
#include "forms/core/earth_return_boxes.h"

#include "model/units.h"

namespace korv::forms {

bool FollowEarthReturn(ui::Component& changed, ui::Component& rg, ui::Component& dg, double omega_mu0) {
    ui::NumberBoxCore* box = changed.number();
    if (!box || !box->Modified()) return false;
    box->SetModified(false);
    double value = 0;
    // Written as a negated comparison, the test also turns away NaN.
    if (!box->TryParseNumber(value) || !(value > 0) || !(omega_mu0 > 0)) return false;
    if (&changed == &rg)
        dg.SetValue(model::EarthDepthOfResistivity(value, omega_mu0));
    else if (&changed == &dg)
        rg.SetValue(model::ResistivityOfEarthDepth(value, omega_mu0));
    else
        return false;
    return true;
}

}  // namespace korv::forms
