#pragma once
// The windows of the data-entry forms, registered for the snapshot tool
// and the checks over every window.

#include "app/gtk/window_registry.h"

namespace korv::forms::gtk {

// The transformer data form, opened on the first transformer row of the
// task's current transformer sheet.
void RegisterFormsWindows(::korv::gtk::WindowRegistry& registry);

}  // namespace korv::forms::gtk
