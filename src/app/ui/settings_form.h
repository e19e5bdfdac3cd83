#pragma once
// TFConfig_New, the settings form, without its widgets: the component
// table, and the editor that holds a copy of the settings record, fills the
// components from it, follows the user's input (a language switch shows at
// once and is undone by Cancel), checks and converts the chosen catalog,
// and gives the edited record back through the store function on Save.

#include <functional>
#include <string>

#include "settings/languages.h"
#include "settings/settings.h"
#include "app/ui/change_tracking.h"
#include "app/ui/component.h"
#include "app/ui/dialogs.h"

namespace korv::ui {

inline constexpr const char* kSettingsFormName = "FConfig_New";
// The tracked fields of the state string.
inline constexpr const char* kSettingsTrackedFields =
    "Language;Hz;Cu;Al;Fe;Pb;Kep;Ket;Step;Method;Path_*;API_URL;API_KEY;wGraph;cSpr";
// Step's bounds.
inline constexpr int kStepMin = 1, kStepMax = 50;
// A web service's reply is shown up to this many bytes.
inline constexpr std::size_t kApiReplyShownBytes = 4000;

struct SettingsComponents {
    Handle<ComponentKind::Action> Action1, aSave, aCancel, aFolders, aAPI;
    Handle<ComponentKind::Panel> pnlMain, pnlGeneral, pnlFolders, pnlButtons;
    Handle<ComponentKind::Label> lblGeneralParams, lblLanguage, lblStep, lblGmd, lblKep, lblKet, lblCu, lblAl, lblFe, lblPb,
        lblWorkingPaths, lblExportPaths, Label10, lblCatalogVersion, lblAPI_URL, lblAPI_KEY;
    Handle<ComponentKind::ComboBox> Language;
    Handle<ComponentKind::RadioGroup> Hz, Method;
    Handle<ComponentKind::NumberBox> Step, Kep, Ket, Cu, Al, Fe, Pb;
    Handle<ComponentKind::GroupBox> GroupBox1, GroupBox2, grpCatalog;
    Handle<ComponentKind::CheckBox> wGraph, cSpr, chkShowKey;
    Handle<ComponentKind::Edit> Path_DB, Path_Local, API_URL, API_KEY;
    Handle<ComponentKind::Button> btnChooseCatalog, btnAdvanced;
    Handle<ComponentKind::BitBtn> BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5;
    // Path_Tasks, Path_Results, Path_Library, Path_Export1 .. Path_Export6
    Handle<ComponentKind::ButtonEdit> folders[9];
    Handle<ComponentKind::Label> folder_labels[10];  // Label1 (Path_Local), then one per folder edit
};

// Builds the form's components from its table into form.
void BuildSettingsForm(FormModel& form, SettingsComponents& c);

// What the form uses outside itself.
struct SettingsServices {
    Dialogs& dialogs;
    DesktopLauncher& launcher;
    // CallWebApi, unless a test puts another in its place.
    std::function<bool(const std::string& url, std::string& reply)> call_web_api;
    // Stores the saved record: Config := it and the settings file written;
    // on a failed write Config stays as it was and the error passes on.
    // Empty: StoreSettings.
    std::function<void(const app::struct_varConfig&)> store;
    // After every language switch (the main window translates itself).
    std::function<void()> on_language_switched;
};

// The program's store: Config := cfg, then SaveConfigJson to the base
// folder's settings file; Config is put back when the write fails.
void StoreSettings(const app::struct_varConfig& cfg);

class SettingsEditor {
public:
    // current: the settings to edit (the program's Config); the editor
    // works on its own copy.
    SettingsEditor(const app::struct_varConfig& current, SettingsServices services);
    SettingsEditor(const SettingsEditor&) = delete;
    SettingsEditor& operator=(const SettingsEditor&) = delete;

    FormModel& model() { return model_; }
    const SettingsComponents& components() const { return c_; }

    // FormShow: translates, fills the components from the copy, takes the
    // baseline. A failure passes on: the form then does not open.
    void Show();

    // The view's events.
    void OnInput(Component& c);       // any edit, choice or check by the user
    void OnEditButton(Component& c);  // a folder button
    void OnClicked(Component& c);     // btnChooseCatalog, btnAdvanced
    // FormCloseQuery: true lets the form close.
    bool CloseQuery();

    // The form asks its window to close (true: saved).
    std::function<void(bool saved)> close;

    // Save was done: the record that was stored.
    bool saved() const { return saved_; }
    const app::struct_varConfig& result() const { return copy_; }

    // Exposed for tests and the window.
    std::string StateString(bool& valid) const;
    bool SettingsChanged() const;
    bool SaveSettingsForm();
    void UpdateSaveAction();
    int catalog_status() const { return catalog_status_; }
    const std::string& chosen_catalog() const { return chosen_catalog_; }
    bool tracking() const { return tracker_.tracking(); }

private:
    void ApplySettingsCaptions();
    void ShowCatalogStatus();
    void ShowFolderFields();
    void UpdatePathHints();
    void SetCatalogChoice(const std::string& path);
    void TakeSettingsBaseline();
    void SwitchLanguage(const std::string& file);
    void RestoreLanguage();
    void ChooseCatalog();
    void ToggleAdvanced();
    void CallApi();
    void Help();
    void Folders();
    void Cancel();
    void Save();
    bool ReadSettingsForm(app::struct_varConfig& cfg);
    bool ReadNumberField(Component& box, const Component& label);
    bool ReadStepField();
    bool IsConfiguredCatalog(const std::string& path) const;
    int AskCatalogConflict(const std::string& existing);
    void RequestClose(bool saved);

    FormModel model_;
    SettingsComponents c_;
    SettingsServices services_;
    app::struct_varConfig original_;  // as given, then as last saved
    app::struct_varConfig copy_;
    app::TLanguageCatalog languages_;
    std::string chosen_catalog_;
    int catalog_status_ = 0;  // -1 unusable, 0 no such file yet, 1..6 its generation
    std::string language_at_opening_;
    bool busy_ = false;
    bool saved_ = false;
    ChangeTracker tracker_;
};

}  // namespace korv::ui
