/*
 * Connects four named actions to the library and import commands. Each action runs its command
 * inside the core's RunTaskAction, and the command's result decides whether the window is
 * refreshed. The commands share one environment with the task, the configuration, the dialogs and
 * a hook that marks the task as changed.
 */
#include "mainwindow/library_actions.h"

#include <functional>
#include <memory>
#include <string>

#include "mainwindow/core/library_segments.h"

namespace korv::mainwindow {

void BindLibraryActions(MainWindowCore& core, model::struct_Task& task, const app::struct_varConfig& config,
                        ui::Dialogs& dialogs) {
    // A local pointer, but each handler keeps a copy, so the environment lives on after this
    // function returns.
    auto env = std::make_shared<LibraryCommandEnv>(
        LibraryCommandEnv{task, config, dialogs, ui::CurrentLanguageTexts(), [&core] { core.MarkTaskChanged(); }});
    auto bind = [&core](const std::string& name, std::function<LibraryCommandEnd()> command) {
        // name is captured by value: the argument is a temporary string, gone by the time the
        // action runs.
        core.action(name).OnExecute([&core, name, command = std::move(command)](ui::Action&) {
            core.RunTaskAction(
                name,
                [&] {
                    if (command() != LibraryCommandEnd::Refresh) return;
                    core.RefreshMainWindow();
                    core.UpdateActionStates();
                },
                false);
        });
    };
    // The commands work on the current column; they are enabled on line
    // sheets only, where that is the segment's column.
    bind("aLibrarySave", [&core, env] { return LibrarySaveSegment(*env, core.grid().current().col); });
    bind("aLibraryRead", [&core, env] { return LibraryReadSegment(*env, core.grid().current().col); });
    bind("aZOLMWLoad", [env] { return ImportSiblingTask(*env, false); });
    bind("aDEVUDLoad", [env] { return ImportSiblingTask(*env, true); });
}

}  // namespace korv::mainwindow
