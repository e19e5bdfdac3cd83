/*
 * Runs the simple catalog forms in GTK windows, either for a caller that wants a record back or
 * for the window registry. An opener builds its form on the stack, presets the caller's current
 * values and hands it to RunSimpleCatalog, which sets the mode, opens the table, shows the window
 * modally and reads the selection out of the form. The window class follows from the form's
 * runtime type, so both paths get the same window. The insulator and conductor windows keep a
 * reference to their form, so the form has to outlive its window.
 */
#include "catalog/gtk/simple_form_windows.h"

#include <functional>
#include <utility>

#include "catalog/catalog_db.h"
#include "catalog/gtk/catalog_form_components.h"
#include "catalog/gtk/catalog_window_parts.h"

namespace korv::catalog_gtk {

using catalog_ui::CatalogFormServices;
using catalog_ui::TCatalogForm;

IsolatorFormWindow::IsolatorFormWindow(catalog_ui::TFIsolator& form, ui::Dialogs& dialogs)
    : CatalogFormWindow(form, dialogs), isolator_(form) {}

// Returning true tells the caller that the input is dealt with. The two inputs are matched by
// component name, so renaming one in the form sends it silently to the base class instead.
bool IsolatorFormWindow::OnInput(ui::Component& c) {
    if (c.name() == "TypeInsulator") {
        isolator_.TypeInsulatorClick();
        return true;
    }
    if (c.name() == "Isol_mm") {
        isolator_.IsolMmChange();
        return true;
    }
    return CatalogFormWindow::OnInput(c);
}

CondFormWindow::CondFormWindow(catalog_ui::TFCond& form, ui::Dialogs& dialogs)
    : CatalogFormWindow(form, dialogs), cond_(form) {
    // A picture takes no clicks of its own: it moves into a box that does,
    // where it stood.
    WrapInPlace(WidgetOf("Image1"), search_picture_);
    // GDK delivers button presses just to windows whose event mask asks for them.
    search_picture_.add_events(Gdk::BUTTON_PRESS_MASK);
    search_picture_.signal_button_press_event().connect([this](GdkEventButton* e) {
        // Reacts to a plain press of the left button. GTK reports a double click as two presses
        // plus a GDK_2BUTTON_PRESS event, and the type test keeps that extra event out; false lets
        // other handlers see it.
        if (e->button != 1 || e->type != GDK_BUTTON_PRESS) return false;
        view().Guarded([this] {
            // The search edit is looked up after Image1Click has agreed, so a refusal leaves the
            // focus where it was.
            if (cond_.Image1Click()) WidgetOf(cond_.search_edit()->name()).grab_focus();
        });
        return true;
    });
    search_picture_.show();
}

// Falls back to the plain catalog window for a form of neither special type. A new window class
// needs its own cast before that last return.
std::unique_ptr<CatalogFormWindow> NewSimpleCatalogWindow(TCatalogForm& form, ui::Dialogs& dialogs) {
    if (auto* isolator = dynamic_cast<catalog_ui::TFIsolator*>(&form))
        return std::make_unique<IsolatorFormWindow>(*isolator, dialogs);
    if (auto* cond = dynamic_cast<catalog_ui::TFCond*>(&form)) return std::make_unique<CondFormWindow>(*cond, dialogs);
    return std::make_unique<CatalogFormWindow>(form, dialogs);
}

ui::ModalResult ShowSimpleCatalogForm(TCatalogForm& form, Gtk::Window* owner, ui::Dialogs& dialogs) {
    // The window lives until this function returns, while the form belongs to the caller and can
    // still be read afterwards.
    std::unique_ptr<CatalogFormWindow> window = NewSimpleCatalogWindow(form, dialogs);
    window->ShowModal(owner);
    return form.ModalResult();
}

namespace {

// Opens form on the configured catalog in the mode, shows it and hands the
// form to take when the user chose a record.
template <class Form, class Result>
std::optional<Result> RunSimpleCatalog(Form& form, Gtk::Window* owner, const CatalogFormServices& services,
                                       CatalogOpenMode mode, const std::function<Result(Form&)>& take) {
    // The mode is set before the table is opened and before the window is built, so both already
    // find the form in selection mode.
    if (mode == CatalogOpenMode::Select) form.SetCatalogOpenMode(1);
    form.OpenCatalogTable(catalog::GetCatalogDatabasePath());
    // The window is shown by the first operand, so the order matters: with the mode tested first,
    // browsing would return without showing anything. An Ok result in browse mode still gives
    // nothing back.
    if (ShowSimpleCatalogForm(form, owner, services.dialogs) != ui::ModalResult::Ok || mode != CatalogOpenMode::Select)
        return std::nullopt;
    return take(form);
}

}  // namespace

std::optional<model::struct_U> OpenVoltageCatalog(Gtk::Window* owner, const CatalogFormServices& services,
                                                  CatalogOpenMode mode) {
    catalog_ui::TFVoltage form(services);
    return RunSimpleCatalog<catalog_ui::TFVoltage, model::struct_U>(
        form, owner, services, mode, [](catalog_ui::TFVoltage& f) { return f.SelectedVoltage; });
}

std::optional<double> OpenSoilCatalog(Gtk::Window* owner, const CatalogFormServices& services, CatalogOpenMode mode,
                                      double current_rg) {
    catalog_ui::TFSoil form(services);
    // Preset before the form is opened and shown. If Ok comes while the form still holds this
    // value, the caller gets its own resistivity back.
    form.SelectedRg = current_rg;
    return RunSimpleCatalog<catalog_ui::TFSoil, double>(form, owner, services, mode,
                                                        [](catalog_ui::TFSoil& f) { return f.SelectedRg; });
}

std::optional<model::struct_Wire> OpenCondCatalog(Gtk::Window* owner, const CatalogFormServices& services,
                                                  CatalogOpenMode mode, int wire_kind,
                                                  const model::struct_Wire& current) {
    catalog_ui::TFCond form(services);
    // Both values must be in place before RunSimpleCatalog, since that call opens the table and
    // runs the whole dialog.
    form.WireKind = wire_kind;
    form.SelectedWire = current;
    return RunSimpleCatalog<catalog_ui::TFCond, model::struct_Wire>(
        form, owner, services, mode, [](catalog_ui::TFCond& f) { return f.SelectedWire; });
}

std::optional<model::struct_Insulator> OpenIsolatorCatalog(Gtk::Window* owner, const CatalogFormServices& services,
                                                           CatalogOpenMode mode,
                                                           const model::struct_Insulator& current) {
    catalog_ui::TFIsolator form(services);
    form.SelectedInsulator = current;
    return RunSimpleCatalog<catalog_ui::TFIsolator, model::struct_Insulator>(
        form, owner, services, mode, [](catalog_ui::TFIsolator& f) { return f.SelectedInsulator; });
}

namespace {

// Keeps a form and its non-modal window alive together for as long as the registry's user holds
// the object.
template <class Form>
class OpenedSimpleCatalog : public gtk::OpenWindow {
public:
    explicit OpenedSimpleCatalog(gtk::WindowContext& ctx) : form({ctx.dialogs, ctx.launcher, ctx.clock}) {
        form.OpenCatalogTable(catalog::GetCatalogDatabasePath());
        shown = NewSimpleCatalogWindow(form, ctx.dialogs);
        shown->ShowPlain();
    }
    Gtk::Window& window() override { return *shown; }

    // Declared before the window on purpose of lifetime: members are destroyed in reverse order,
    // so the window goes while its form still exists.
    Form form;
    std::unique_ptr<CatalogFormWindow> shown;
};

// The form type is fixed by the template argument, so the lambdas capture nothing. Building the
// entry opens no catalog; that happens when open is called.
template <class Form>
gtk::WindowEntry SimpleEntry(const char* name) {
    return {.name = name,
            .needs_catalog = true,
            .components = [] { return CatalogFormComponents<Form>(); },
            .open = [](gtk::WindowContext& ctx) -> std::unique_ptr<gtk::OpenWindow> {
                return std::make_unique<OpenedSimpleCatalog<Form>>(ctx);
            }};
}

}  // namespace

void RegisterSimpleCatalogWindows(gtk::WindowRegistry& registry) {
    registry.Add(SimpleEntry<catalog_ui::TFVoltage>("FVoltage"));
    registry.Add(SimpleEntry<catalog_ui::TFSoil>("FSoil"));
    registry.Add(SimpleEntry<catalog_ui::TFCond>("FCond"));
    registry.Add(SimpleEntry<catalog_ui::TFIsolator>("FIsolator"));
}

}  // namespace korv::catalog_gtk
