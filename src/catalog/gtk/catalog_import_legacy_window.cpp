#include "catalog/gtk/catalog_import_legacy_window.h"

namespace korv::catalog_gtk {

using catalog_ui::TFImportDBZOVR;

CatalogImportLegacyWindow::CatalogImportLegacyWindow(TFImportDBZOVR& form, ui::Dialogs& dialogs)
    : FormWindow(form.model(), dialogs), form_(form) {
    SetDesignSize(560, 0);
    set_resizable(false);
    const TFImportDBZOVR::Components& c = form_.c();
    static_cast<gtk::LabelView&>(view().ViewFor(c.lblReplaceWarning)).get().set_line_wrap(true);
    static_cast<gtk::LabelView&>(view().ViewFor(c.lblReplaceWarning)).get().set_xalign(0);
    static_cast<gtk::ProgressBarView&>(view().ViewFor(c.AdvSmoothProgressBar1)).get().set_show_text(false);

    view().signal_user_input().connect([this](ui::Component& comp) {
        const TFImportDBZOVR::Components& c = form_.c();
        if (&comp == c.AdvDirectoryEdit1) form_.DirectoryChange();
        else if (&comp == c.ARG) form_.ARGClick();
        else if (&comp == c.Yes_All) form_.Yes_AllClick();
        else if (&comp == c.Yes_Tower || &comp == c.Yes_Wire || &comp == c.Yes_Insulator) form_.Yes_TowerClick(comp);
    });
    view().signal_clicked().connect([this](ui::Component& comp) {
        if (&comp == form_.c().btnCatalogFolder) form_.btnCatalogFolderClick();
    });
    form_.process_pending = [this] { RunPendingEvents(); };
    form_.close = [this] { Close(gtk::ModalResult::Ok); };
    close_query = [this] { return form_.FormCloseQuery(); };
}

CatalogImportLegacyWindow::~CatalogImportLegacyWindow() {
    form_.process_pending = nullptr;
    form_.close = nullptr;
}

void CatalogImportLegacyWindow::RunPendingEvents() {
    ++pumps_;
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

void ImportLegacyCatalogs(Gtk::Window* parent, catalog::LegacySourceKind source, const std::string& catalog,
                          ui::Dialogs& dialogs, ui::DesktopLauncher& launcher) {
    TFImportDBZOVR form(dialogs, launcher);
    form.SetLegacySource(source);
    form.SetCatalogPath(catalog);
    CatalogImportLegacyWindow window(form, dialogs);
    window.ShowModal(parent);
}

}  // namespace korv::catalog_gtk
