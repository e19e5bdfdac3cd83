#pragma once
// The start-up steps on the program's own catalog, voltage-class and
// task-file code.

#include "app/ui/startup_sequence.h"
#include "app/ui/startup_work.h"

namespace korv::ui {

// The conversion of legacy task files (MigrateLegacyTasks), when the
// program has one: the start-up window calls it through this seam.
using TaskMigrationFunction = TaskMigrationResult (*)(const std::string& tasks_folder,
                                                      const std::string& failed_list,
                                                      const TaskMigrationProgress& progress);
void SetTaskMigration(TaskMigrationFunction fn);

class ProgramStartupServices : public StartupServices {
public:
    std::string GetCatalogDatabasePath() override;
    int IsV6Catalog(const std::string& path) override;
    std::string EnsureV6Catalog(const std::string& path) override;
    void LoadVoltageClasses(const std::string& path) override;
    void SetCatalogNotPrepared() override;
    void FillDefaultVoltageClasses() override;
    bool HasTaskMigration() const override;
    TaskMigrationResult MigrateLegacyTasks(const std::string& tasks_folder, const std::string& failed_list,
                                           const TaskMigrationProgress& progress) override;
};

// The settings takeover and the language switch of the program.
StartupSequenceHooks ProgramStartupHooks();

}  // namespace korv::ui
