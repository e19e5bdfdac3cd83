#pragma once
// The catalog windows the main window's second ribbon page opens: one
// opener for each hook of CatalogFormHooks, each a switch with one case
// per window. A case whose window is not built yet opens nothing and says
// nothing. Every window is modal over the main window and works on the
// catalog file it is given (the commands have checked that it is there).

#include <gtkmm.h>

#include <string>

#include "app/ui/dialogs.h"
#include "mainwindow/core/catalog_commands.h"

namespace korv::mainwindow {

// What every catalog window is opened with; all must outlive the windows.
struct CatalogWindowContext {
    Gtk::Window* owner = nullptr;
    ui::Dialogs* dialogs = nullptr;
    ui::DesktopLauncher* launcher = nullptr;
};

// The catalog form of the kind (towers, conductors, shield wires, ...).
void OpenCatalogWindow(const CatalogWindowContext& ctx, CatalogFormKind kind, const std::string& catalog_path);

// The import form that copies catalogs from another catalog file of the
// program into this one.
void OpenImportDatabaseWindow(const CatalogWindowContext& ctx, const std::string& catalog_path);

// The import form that reads a sibling program's catalog files.
void OpenSiblingImportWindow(const CatalogWindowContext& ctx, SiblingCatalogSource source,
                             const std::string& catalog_path);

// The three hooks above for the main window's catalog commands.
CatalogFormHooks MainWindowCatalogHooks(const CatalogWindowContext& ctx);

}  // namespace korv::mainwindow
