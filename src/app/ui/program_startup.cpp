/*
 * Connects the startup sequence to the catalog, model, settings and project code. Most methods
 * forward a single call. Task migration goes through a replaceable function pointer, which
 * SetTaskMigration changes for the whole program, so a replacement has to be set before the
 * sequence asks for it.
 */
#include "app/ui/program_startup.h"

#include "settings/languages.h"
#include "catalog/catalog_check.h"
#include "catalog/catalog_db.h"
#include "catalog/catalog_records.h"
#include "model/units.h"
#include "project/migration.h"

namespace korv::ui {
namespace {

TaskMigrationResult ProgramTaskMigration(const std::string& tasks_folder, const std::string& failed_list,
                                         const TaskMigrationProgress& progress) {
    project::TMigrationCounts c = project::MigrateLegacyTasks(
        tasks_folder, failed_list,
        [&](const std::string& message, std::int32_t position, std::int32_t total, bool is_error) {
            // The caller may pass an empty progress function, and calling an empty std::function
            // throws.
            if (progress) progress(message, position, total, is_error);
        });
    // Filled by position, so the order must follow the fields of TaskMigrationResult.
    return TaskMigrationResult{c.CreatedCount, c.SkippedCount, c.FailedCount, c.Cancelled};
}

TaskMigrationFunction g_migration = &ProgramTaskMigration;

}  // namespace

// Passing nullptr switches task migration off: HasTaskMigration then returns false.
void SetTaskMigration(TaskMigrationFunction fn) { g_migration = fn; }

std::string ProgramStartupServices::GetCatalogDatabasePath() { return catalog::GetCatalogDatabasePath(); }
int ProgramStartupServices::IsV6Catalog(const std::string& path) { return catalog::IsV6Catalog(path); }
std::string ProgramStartupServices::EnsureV6Catalog(const std::string& path) {
    return catalog::EnsureV6Catalog(path, false, {});
}
void ProgramStartupServices::LoadVoltageClasses(const std::string& path) {
    catalog::TCatalogDatabase db(path, true);
    // Fills the model's shared table in place, the same one that FillDefaultVoltageClasses serves
    // when the catalog cannot be used.
    catalog::LoadVoltageClasses(db, model::VoltageClasses());
}
void ProgramStartupServices::SetCatalogNotPrepared() { catalog::CatalogNotPrepared = true; }
void ProgramStartupServices::FillDefaultVoltageClasses() { model::FillDefaultVoltageClasses(); }
bool ProgramStartupServices::HasTaskMigration() const { return g_migration != nullptr; }
TaskMigrationResult ProgramStartupServices::MigrateLegacyTasks(const std::string& tasks_folder,
                                                               const std::string& failed_list,
                                                               const TaskMigrationProgress& progress) {
    // Calls the pointer without testing it, so HasTaskMigration must be true beforehand.
    return g_migration(tasks_folder, failed_list, progress);
}

StartupSequenceHooks ProgramStartupHooks() {
    StartupSequenceHooks h;
    // The lambdas capture nothing, so the returned hooks can be copied and kept freely.
    h.migrate_legacy_catalog = [](app::struct_varConfig& cfg) { catalog::MigrateLegacyCatalog(cfg); };
    h.set_interface_language = [](const std::string& base, const std::string& file) {
        app::SetInterfaceLanguage(base, file);
    };
    return h;
}

}  // namespace korv::ui
