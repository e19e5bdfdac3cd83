#pragma once
// The components of a catalog window for the checks that run over every
// window (tests/windows): the form's design as it stands once set up. The
// catalog forms look their texts up themselves with their own keys when
// they are set up, so the copy keeps only the form's caption as a text;
// which texts the windows show in each language is checked on the windows
// themselves.

#include <memory>

#include "app/ui/component.h"
#include "app/ui/dialogs.h"
#include "catalog/ui/catalog_form.h"

namespace korv::catalog_gtk {

// A copy of model's components (names, kinds, parents, flags) without
// their texts, with the caption the form was set up with.
std::unique_ptr<ui::FormModel> CopyCatalogComponents(const ui::FormModel& model, const std::string& caption);

template <class Form>
std::unique_ptr<ui::FormModel> CatalogFormComponents() {
    static ui::ScriptedDialogs dialogs;
    static ui::RecordingLauncher launcher;
    static ui::SystemClock clock;
    Form form(catalog_ui::CatalogFormServices{dialogs, launcher, clock});
    return CopyCatalogComponents(form.Form(), form.Form().Caption());
}

}  // namespace korv::catalog_gtk
