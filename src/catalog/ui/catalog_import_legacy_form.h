#pragma once
// TFImportDBZOVR, the dialog that imports the sibling programs' catalog
// files, without its widgets: the component table, which boxes are checked
// and shown, what the commands do, the progress the view shows. The import
// runs on the GUI thread; between records the view's process_pending runs
// pending events, which is why everything that could start a second import
// or close the dialog is inert while busy.

#include <functional>
#include <memory>
#include <string>

#include "app/ui/component.h"
#include "app/ui/dialogs.h"
#include "app/ui/language_texts.h"

namespace korv::catalog_ui {

inline constexpr const char* kImportLegacyFormName = "FImportDBZOVR";

// Placement the dialog gives its parts for the chosen source, in pixels;
// hints for the view, which lays out by natural sizes.
struct ImportLegacyLayout {
    int arg_top = 100;
    int warning_top = 201;
    int options_height = 246;
    int client_height = 410;
};

class TFImportDBZOVR {
public:
    struct Components {
        ui::Component* AdvDirectoryEdit1 = nullptr;  // source folder
        ui::Component* lblAdvDirectoryEdit1 = nullptr;
        ui::Component* btnCatalogFolder = nullptr;
        ui::Component* pnlOptions = nullptr;         // catalogs and mode
        ui::Component* lblCatalogs = nullptr;
        ui::Component* Yes_All = nullptr;
        ui::Component* Yes_Tower = nullptr;
        ui::Component* Yes_Wire = nullptr;
        ui::Component* Yes_Insulator = nullptr;
        ui::Component* bevelMode = nullptr;
        ui::Component* ARG = nullptr;                // 0 replace, 1 add
        ui::Component* lblReplaceWarning = nullptr;
        ui::Component* pnlImportProgress = nullptr;
        ui::Component* lblImportProgress = nullptr;
        ui::Component* AdvSmoothProgressBar1 = nullptr;
        ui::Component* AdvGlowButton1 = nullptr;     // aStart
        ui::Component* AdvGlowButton2 = nullptr;     // aCancel, the dialog's cancel button
        ui::Action* Action1 = nullptr;               // help (F1)
        ui::Action* aStart = nullptr;
        ui::Action* aCancel = nullptr;
    };

    TFImportDBZOVR(ui::Dialogs& dialogs, ui::DesktopLauncher& launcher,
                   const ui::LanguageTexts& texts = ui::CurrentLanguageTexts());
    TFImportDBZOVR(const TFImportDBZOVR&) = delete;
    TFImportDBZOVR& operator=(const TFImportDBZOVR&) = delete;

    ui::FormModel& model() { return model_; }
    const Components& c() const { return c_; }

    // 0 the overhead-line program ZOLMW+, 1 the cable-line program DEVUD+;
    // other values are ignored.
    void SetLegacySource(int kind);
    int legacy_source() const { return source_; }
    // The catalog that receives the rows.
    void SetCatalogPath(const std::string& path) { catalog_path_ = path; }
    const std::string& catalog_path() const { return catalog_path_; }
    const ImportLegacyLayout& layout() const { return layout_; }

    // Handlers; the view calls them after it wrote the user's input into the
    // component.
    void DirectoryChange();
    void ARGClick();
    void Yes_AllClick();
    void Yes_TowerClick(ui::Component& sender);  // also Yes_Wire and Yes_Insulator
    void btnCatalogFolderClick();
    // false while an import runs.
    bool FormCloseQuery() const { return !busy_; }

    bool CanStartLegacyImport() const;
    bool busy() const { return busy_; }
    // The progress bar's position, 0..100.
    int progress_percent() const { return c_.AdvSmoothProgressBar1->position; }

    // The view repaints and runs pending events.
    std::function<void()> process_pending;
    // The view closes the dialog.
    std::function<void()> close;

private:
    void UpdateImportControls(const ui::Component* sender);
    void SetBusy(bool busy);
    void ShowImportProgress(int percent, const std::string& stage);
    void aStartExecute();
    void aCancelExecute();
    void Action1Execute();
    // The folder text resolved as an existing folder; empty when it is not.
    std::string SourceFolder() const;

    ui::FormModel model_;
    Components c_;
    ui::Dialogs& dialogs_;
    ui::DesktopLauncher& launcher_;
    int source_ = 0;
    std::string catalog_path_;
    ImportLegacyLayout layout_;
    bool busy_ = false;
    bool updating_ = false;
};

// The dialog's components as its table builds them, untranslated (the
// checks over every window).
std::unique_ptr<ui::FormModel> BuildImportLegacyFormComponents();

}  // namespace korv::catalog_ui
