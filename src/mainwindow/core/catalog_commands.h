#pragma once
// The catalog commands of the main window's second ribbon page: opening
// each catalog form and import form on the configured catalog, emptying a
// whole catalog after a question, and compacting the catalog file. They do
// not touch the task and run without the task guard: each only shows its
// exception's message (BindCatalogCommands binds them that way).

#include <functional>
#include <memory>
#include <string>

#include "app/ui/dialogs.h"
#include "app/ui/language_texts.h"
#include "catalog/catalog_db.h"

namespace korv::mainwindow {

class MainWindowCore;

// The catalogs a form is opened for.
enum class CatalogFormKind { Towers, Conductors, ShieldWires, Insulators, Cables, TAT, Reactors, Soils, Voltages };

// The catalogs that can be emptied, a closed list: each maps to one fixed
// table (and wire kind), never to a name from outside.
enum class ErasableCatalog { Towers, Conductors, ShieldWires, Insulators, Cables, TAT, Reactors };

// The sibling programs whose catalog files the import form reads.
enum class SiblingCatalogSource { ZOLM = 0, VRAX = 1 };

// The modal forms the commands open, given the configured catalog's path.
// A hook that is not set opens nothing and says nothing.
struct CatalogFormHooks {
    std::function<void(CatalogFormKind, const std::string& catalog_path)> catalog_form;
    std::function<void(const std::string& catalog_path)> import_database;
    std::function<void(SiblingCatalogSource, const std::string& catalog_path)> import_sibling;
};

class CatalogCommands {
public:
    // catalog_path: the configured catalog, resolved; it raises while the
    // catalog is not prepared or missing (catalog::GetCatalogDatabasePath).
    CatalogCommands(ui::Dialogs& dialogs, const ui::LanguageTexts& texts, CatalogFormHooks hooks,
                    std::function<std::string()> catalog_path = catalog::GetCatalogDatabasePath);

    // The path is taken before the form is shown; the voltage classes are
    // reloaded into the program's table after the voltage form.
    void OpenCatalogForm(CatalogFormKind kind);
    void OpenImportDatabaseForm();
    void OpenSiblingImportForm(SiblingCatalogSource source);
    // Asks "Delete ALL data?" first; anything but Yes opens no database.
    void EraseCatalogTable(ErasableCatalog which);
    // Compacts the catalog file and shows the completion text.
    void VacuumCatalogDatabase();
    // Reloads the program's voltage-class table from the catalog.
    void ReloadVoltageClasses();

    // Binds the catalog actions of the window (aDbTowers ... aDbVacuum).
    void Bind(MainWindowCore& window);

private:
    ui::Dialogs& dialogs_;
    const ui::LanguageTexts& texts_;
    CatalogFormHooks hooks_;
    std::function<std::string()> catalog_path_;
};

// The message shown when another program holds the catalog file.
inline constexpr const char* kCatalogBusyMessage =
    "The catalog database is in use by another program. Close it there and try again.";

}  // namespace korv::mainwindow
