#pragma once
// The main window's library and sibling-task commands (aLibrarySave,
// aLibraryRead, aZOLMWLoad, aDEVUDLoad): each runs in the window's common
// guard and refreshes the window only when its command says so; files are
// chosen through the window's dialogs.

#include "app/ui/dialogs.h"
#include "mainwindow/core/main_window_core.h"
#include "model/task_records.h"
#include "settings/settings.h"

namespace korv::mainwindow {

// task, config and dialogs are the window's and must outlive its actions.
void BindLibraryActions(MainWindowCore& core, model::struct_Task& task, const app::struct_varConfig& config,
                        ui::Dialogs& dialogs);

}  // namespace korv::mainwindow
