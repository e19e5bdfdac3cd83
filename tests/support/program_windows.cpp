#include "support/program_windows.h"

namespace korv::test {

void RegisterProgramWindows(gtk::WindowRegistry& registry) { gtk::RegisterAppWindows(registry); }

}  // namespace korv::test
