/*
 * Runs the catalog commands by passing the configured catalog's path to modal form hooks, or by
 * opening the database directly for erasing, compacting and reloading voltage classes. Bind ties
 * action names to callbacks on this object. Each command asks catalog_path_ for the path when it
 * runs, so nothing here keeps a path between commands, and a path that cannot be resolved ends the
 * command with its exception. Closing the voltage form leads on to a reload of the voltage-class
 * table that the rest of the program shares.
 */
#include "mainwindow/core/catalog_commands.h"

#include <sqlite3.h>

#include <utility>

#include "app/ui/data_modules.h"
#include "base/errors.h"
#include "catalog/catalog_check.h"
#include "catalog/catalog_records.h"
#include "mainwindow/core/main_window_core.h"
#include "model/units.h"

namespace korv::mainwindow {

namespace {

struct EraseTarget {
    catalog::TCatalogKind kind;
    int conductor_kind;
};

// Phase conductors and shield wires share the kind ckConductor and are told apart only by
// conductor_kind, 0 against 1. Mixing up the two numbers would empty the other wire list.
EraseTarget TargetOf(ErasableCatalog which) {
    switch (which) {
        case ErasableCatalog::Towers: return {catalog::ckTower, 0};
        case ErasableCatalog::Conductors: return {catalog::ckConductor, 0};
        case ErasableCatalog::ShieldWires: return {catalog::ckConductor, 1};
        case ErasableCatalog::Insulators: return {catalog::ckIsolator, 0};
        case ErasableCatalog::Cables: return {catalog::ckCable, 0};
        case ErasableCatalog::TAT: return {catalog::ckTAT, 0};
        case ErasableCatalog::Reactors: return {catalog::ckReactor, 0};
    }
    // The switch has no default, so this is reached only by a value outside the enumerators, for
    // instance one made by a cast.
    throw base::EArgumentException("Unknown catalog to erase");
}

// An extended SQLite code keeps its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff gives 5, which is SQLITE_BUSY. Comparing the unmasked code would miss such variants.
bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

CatalogCommands::CatalogCommands(ui::Dialogs& dialogs, const ui::LanguageTexts& texts, CatalogFormHooks hooks,
                                 std::function<std::string()> catalog_path)
    : dialogs_(dialogs), texts_(texts), hooks_(std::move(hooks)), catalog_path_(std::move(catalog_path)) {}

void CatalogCommands::OpenCatalogForm(CatalogFormKind kind) {
    const std::string path = catalog_path_();
    if (hooks_.catalog_form) hooks_.catalog_form(kind, path);
    // The data-entry forms see edited voltage classes at once.
    if (kind == CatalogFormKind::Voltages) ReloadVoltageClasses();
}

// The classes are read into a local table and moved over the shared one last, so an exception
// while opening or loading leaves the previous classes in use.
void CatalogCommands::ReloadVoltageClasses() {
    auto db = catalog::CreateCatalogDatabase(catalog_path_(), true);
    model::struct_varU classes;
    catalog::LoadVoltageClasses(*db, classes);
    model::VoltageClasses() = std::move(classes);
}

void CatalogCommands::OpenImportDatabaseForm() {
    const std::string path = catalog_path_();
    if (hooks_.import_database) hooks_.import_database(path);
}

void CatalogCommands::OpenSiblingImportForm(SiblingCatalogSource source) {
    const std::string path = catalog_path_();
    if (hooks_.import_sibling) hooks_.import_sibling(source, path);
}

void CatalogCommands::EraseCatalogTable(ErasableCatalog which) {
    // Resolved before the question, so an unknown value raises without asking the user anything.
    const EraseTarget target = TargetOf(which);
    const std::string caption = texts_.Lookup("MESSAGES", "sattention", "sAttention");
    const std::string question = texts_.Lookup("MESSAGES", "sdelall", "sDelAll");
    if (dialogs_.Ask(question, ui::MessageButtons::YesNo, caption) != ui::MessageResult::Yes) return;
    auto db = catalog::CreateCatalogDatabase(catalog_path_(), false);
    catalog::ClearCatalogTable(*db, target.kind, target.conductor_kind);
}

void CatalogCommands::VacuumCatalogDatabase() {
    auto db = catalog::CreateCatalogDatabase(catalog_path_(), false);
    // VACUUM cannot run inside a transaction: the program's catalog
    // connection ends its own first (VacuumCatalog commits this one).
    if (ui::TDM2* dm = ui::DM2(); dm && dm->CatalogTransaction.Active) dm->CatalogTransaction.Active = false;
    try {
        catalog::VacuumCatalog(*db);
    } catch (const base::EDatabaseError&) {
        // SQLite reports the code of the latest call on this connection, so it is read before the
        // connection is used again or closed. Busy and locked turn into the readable message;
        // other database errors go on unchanged.
        if (IsBusy(sqlite3_extended_errcode(db->Connection()))) throw base::EDatabaseError(kCatalogBusyMessage);
        throw;
    }
    // Gives up the connection before the message box, which would otherwise hold it until the user
    // closes the box.
    db.reset();
    dialogs_.ShowMessage(texts_.Lookup("MESSAGES", "s2022_6", "s2022_6"));
}

void CatalogCommands::Bind(MainWindowCore& window) {
    const std::pair<const char*, CatalogFormKind> forms[] = {
        {"aDbTowers", CatalogFormKind::Towers},       {"aDbConductors", CatalogFormKind::Conductors},
        {"aDbShield", CatalogFormKind::ShieldWires},  {"aDbInsulators", CatalogFormKind::Insulators},
        {"aDbCables", CatalogFormKind::Cables},       {"aDbTAT", CatalogFormKind::TAT},
        {"aDBReactors", CatalogFormKind::Reactors},   {"aDbSoils", CatalogFormKind::Soils},
        {"aDbVoltages", CatalogFormKind::Voltages},
    };
    for (const auto& f : forms) {
        // Copied out of the loop so that each callback captures its own value. The callbacks also
        // keep this pointer, so this object must live as long as the window can run them.
        const CatalogFormKind kind = f.second;
        window.BindCatalogCommand(f.first, [this, kind] { OpenCatalogForm(kind); });
    }
    window.BindCatalogCommand("aDbZOLMW", [this] { OpenSiblingImportForm(SiblingCatalogSource::ZOLM); });
    window.BindCatalogCommand("aDbDEVUD", [this] { OpenSiblingImportForm(SiblingCatalogSource::VRAX); });
    window.BindCatalogCommand("aDbKORV120", [this] { OpenImportDatabaseForm(); });
    const std::pair<const char*, ErasableCatalog> erase[] = {
        {"aDbEraseTowers", ErasableCatalog::Towers},       {"aDbEraseConductors", ErasableCatalog::Conductors},
        {"aDbEraseShields", ErasableCatalog::ShieldWires}, {"aDbEraseInsulators", ErasableCatalog::Insulators},
        {"aDbEraseCables", ErasableCatalog::Cables},       {"aDbEraseTAT", ErasableCatalog::TAT},
        {"aDbEraseReactors", ErasableCatalog::Reactors},
    };
    for (const auto& e : erase) {
        const ErasableCatalog which = e.second;
        window.BindCatalogCommand(e.first, [this, which] { EraseCatalogTable(which); });
    }
    window.BindCatalogCommand("aDbVacuum", [this] { VacuumCatalogDatabase(); });
}

}  // namespace korv::mainwindow
