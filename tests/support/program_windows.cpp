#include "support/program_windows.h"

#include "forms/forms_windows.h"

namespace korv::test {

void RegisterProgramWindows(gtk::WindowRegistry& registry) {
    gtk::RegisterAppWindows(registry);
    forms::gtk::RegisterFormsWindows(registry);
}

}  // namespace korv::test
