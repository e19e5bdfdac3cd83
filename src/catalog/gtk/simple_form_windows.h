#pragma once
// The windows of the catalogs edited straight in the grid: voltage classes,
// soils, conductors and shield wires, insulators. Each opener shows its
// catalog from the configured catalog file modally over owner, to browse
// and edit it or to choose a record, and returns the chosen record (nothing
// when browsing, or when the user chose none).

#include <gtkmm.h>

#include <memory>
#include <optional>

#include "app/gtk/window_registry.h"
#include "catalog/gtk/catalog_form_window.h"
#include "catalog/ui/simple_forms.h"
#include "model/line_records.h"
#include "model/units.h"

namespace korv::catalog_gtk {

enum class CatalogOpenMode { Browse, Select };

// The insulator catalog's own inputs: the type group and the unit list.
class IsolatorFormWindow : public CatalogFormWindow {
public:
    IsolatorFormWindow(catalog_ui::TFIsolator& form, ui::Dialogs& dialogs);

protected:
    bool OnInput(ui::Component& c) override;

private:
    catalog_ui::TFIsolator& isolator_;
};

// The conductor catalog's window: a click on the search picture puts the
// focus into the search edit while that can take it.
class CondFormWindow : public CatalogFormWindow {
public:
    CondFormWindow(catalog_ui::TFCond& form, ui::Dialogs& dialogs);

    // The box around the search picture that takes its clicks.
    Gtk::EventBox& search_picture() { return search_picture_; }

private:
    catalog_ui::TFCond& cond_;
    Gtk::EventBox search_picture_;
};

// The window of the form's kind (insulator and conductor forms get their own), shown
// modally over owner until it closes; the form's modal result says how.
ui::ModalResult ShowSimpleCatalogForm(catalog_ui::TCatalogForm& form, Gtk::Window* owner, ui::Dialogs& dialogs);
// The same window, shown without a modal loop (pictures, tests).
std::unique_ptr<CatalogFormWindow> NewSimpleCatalogWindow(catalog_ui::TCatalogForm& form, ui::Dialogs& dialogs);

std::optional<model::struct_U> OpenVoltageCatalog(Gtk::Window* owner, const catalog_ui::CatalogFormServices& services,
                                                  CatalogOpenMode mode);
// current_rg: the caller's resistivity, Ω·m.
std::optional<double> OpenSoilCatalog(Gtk::Window* owner, const catalog_ui::CatalogFormServices& services,
                                      CatalogOpenMode mode, double current_rg = 0);
// wire_kind: -1 every wire, 0 phase conductors, 1 shield wires; current: the
// caller's wire, kept in the selection until another one is chosen.
std::optional<model::struct_Wire> OpenCondCatalog(Gtk::Window* owner, const catalog_ui::CatalogFormServices& services,
                                                  CatalogOpenMode mode, int wire_kind,
                                                  const model::struct_Wire& current = {});
std::optional<model::struct_Insulator> OpenIsolatorCatalog(Gtk::Window* owner,
                                                           const catalog_ui::CatalogFormServices& services,
                                                           CatalogOpenMode mode,
                                                           const model::struct_Insulator& current = {});

// The four windows for the snapshot tool and the window checks, browsing
// the configured catalog.
void RegisterSimpleCatalogWindows(gtk::WindowRegistry& registry);

}  // namespace korv::catalog_gtk
