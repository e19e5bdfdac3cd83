/*
 * Runs the dialog that imports catalog files from a folder, for one of two source programs.
 * SetLegacySource picks the program and with it the visible boxes, the layout and the files looked
 * for. Folder, mode and box handlers all end in UpdateImportControls, which keeps Yes_All in step
 * with the three catalog boxes and enables aStart when CanStartLegacyImport finds something to
 * import. aStartExecute checks again, asks before replacing, and runs the import with
 * ShowImportProgress as its callback. Only a successful import closes the dialog by itself.
 */
#include "catalog/ui/catalog_import_legacy_form.h"

#include <exception>
#include <memory>

#include "settings/languages.h"
#include "settings/paths.h"
#include "app/ui/form_translation.h"
#include "catalog/catalog_db.h"
#include "catalog/catalog_import_legacy.h"

namespace korv::catalog_ui {

namespace {

using K = ui::ComponentKind;

// The design texts of the form; the language tables translate them.
const std::vector<ui::ComponentRow>& FormTable() {
    // Constructor lookups go by these names. The two ARG lines are read by index: the first is the
    // replacing mode compared with imReplace, the second adds, so their order must stay.
    static const std::vector<ui::ComponentRow> rows = {
        {.name = "Action1", .kind = K::Action, .text = "Справка"},
        {.name = "aStart", .kind = K::Action, .text = "Импорт"},
        {.name = "aCancel", .kind = K::Action, .text = "Закрыть"},
        {.name = "pnlFolder", .kind = K::Panel, .flags = ui::cfHorizontal},
        {.name = "lblAdvDirectoryEdit1", .kind = K::Label, .parent = "pnlFolder", .text = "Папка с файлами справочников"},
        {.name = "AdvDirectoryEdit1", .kind = K::Edit, .parent = "pnlFolder", .flags = ui::cfExpand},
        {.name = "btnCatalogFolder", .kind = K::Button, .parent = "pnlFolder", .text = "Обзор…"},
        {.name = "pnlOptions", .kind = K::Panel},
        // The three texts come from the message tables (set after the translation).
        {.name = "lblCatalogs", .kind = K::Label, .parent = "pnlOptions"},
        {.name = "Yes_All", .kind = K::CheckBox, .parent = "pnlOptions", .text = "Все справочники"},
        {.name = "Yes_Tower", .kind = K::CheckBox, .parent = "pnlOptions", .text = "Опоры"},
        {.name = "Yes_Wire", .kind = K::CheckBox, .parent = "pnlOptions", .text = "Провода и тросы"},
        {.name = "Yes_Insulator", .kind = K::CheckBox, .parent = "pnlOptions", .text = "Изоляторы"},
        {.name = "bevelMode", .kind = K::Panel, .parent = "pnlOptions"},
        {.name = "ARG", .kind = K::RadioGroup, .parent = "pnlOptions",
         .items = "Заменить существующие данные (удалить старые записи)\nДобавить к существующим данным"},
        {.name = "lblReplaceWarning", .kind = K::Label, .parent = "pnlOptions"},
        {.name = "pnlImportProgress", .kind = K::Panel, .flags = ui::cfHidden},
        {.name = "lblImportProgress", .kind = K::Label, .parent = "pnlImportProgress"},
        {.name = "AdvSmoothProgressBar1", .kind = K::ProgressBar, .parent = "pnlImportProgress"},
        {.name = "pnlButtons", .kind = K::Panel, .flags = ui::cfHorizontal},
        {.name = "AdvGlowButton1", .kind = K::Button, .parent = "pnlButtons", .action = "aStart"},
        {.name = "AdvGlowButton2", .kind = K::Button, .parent = "pnlButtons", .action = "aCancel"},
    };
    return rows;
}

// The folder holds a file of that name in some letter case (two spellings
// count as well: the import then says which name is ambiguous).
bool HasFile(const std::string& folder, const char* name) {
    // The resolved path is not used; only the status counts.
    std::string path;
    const int status = app::ResolvePath(name, folder, app::rkFile, path);
    return status == app::rsFound || status == app::rsAmbiguous;
}

// Only state 1 is checked; any other state counts as unchecked.
bool Checked(const ui::Component* c) { return c->CheckState() == 1; }

}  // namespace

TFImportDBZOVR::TFImportDBZOVR(ui::Dialogs& dialogs, ui::DesktopLauncher& launcher, const ui::LanguageTexts& texts)
    : model_(kImportLegacyFormName), dialogs_(dialogs), launcher_(launcher) {
    model_.Build(FormTable());
    auto get = [&](const char* name) { return &model_.Get(name); };
    c_.AdvDirectoryEdit1 = get("AdvDirectoryEdit1");
    c_.lblAdvDirectoryEdit1 = get("lblAdvDirectoryEdit1");
    c_.btnCatalogFolder = get("btnCatalogFolder");
    c_.pnlOptions = get("pnlOptions");
    c_.lblCatalogs = get("lblCatalogs");
    c_.Yes_All = get("Yes_All");
    c_.Yes_Tower = get("Yes_Tower");
    c_.Yes_Wire = get("Yes_Wire");
    c_.Yes_Insulator = get("Yes_Insulator");
    c_.bevelMode = get("bevelMode");
    c_.ARG = get("ARG");
    c_.lblReplaceWarning = get("lblReplaceWarning");
    c_.pnlImportProgress = get("pnlImportProgress");
    c_.lblImportProgress = get("lblImportProgress");
    c_.AdvSmoothProgressBar1 = get("AdvSmoothProgressBar1");
    c_.AdvGlowButton1 = get("AdvGlowButton1");
    c_.AdvGlowButton2 = get("AdvGlowButton2");
    c_.Action1 = model_.actions().Find("Action1");
    c_.aStart = model_.actions().Find("aStart");
    c_.aCancel = model_.actions().Find("aCancel");

    // Comes before the captions set from LangText below and before the buttons copy their actions'
    // captions, so that neither is taken from or overwritten by the design texts.
    ui::TranslateFormCaptions(model_, texts);
    // The buttons show their actions' captions.
    for (ui::Component* button : {c_.AdvGlowButton1, c_.AdvGlowButton2}) button->SetCaption(button->action->caption());
    c_.Action1->SetShortcut("F1");
    c_.Action1->OnExecute([this](ui::Action&) { Action1Execute(); });
    c_.aStart->OnExecute([this](ui::Action&) { aStartExecute(); });
    c_.aCancel->OnExecute([this](ui::Action&) { aCancelExecute(); });

    c_.lblCatalogs->SetCaption(app::LangText("import.legacy.catalogs"));
    c_.ARG->SetCaption(app::LangText("import.legacy.mode_heading"));
    c_.lblReplaceWarning->SetCaption(app::LangText("import.legacy.replace_warning"));
    for (ui::Component* box : {c_.Yes_All, c_.Yes_Tower, c_.Yes_Wire, c_.Yes_Insulator}) box->SetCheckState(1);
    // Starts in the adding mode, so replacing existing rows takes a deliberate choice and then a
    // confirmation.
    c_.ARG->SetItemIndex(1);
    // source_ is 0 already, but the call is still needed: it sets the window caption, the visible
    // boxes and the layout.
    SetLegacySource(0);
    UpdateImportControls(nullptr);
}

void TFImportDBZOVR::SetLegacySource(int kind) {
    if (kind != 0 && kind != 1) return;
    source_ = kind;
    model_.SetCaption(app::LangFormat("import.legacy.title", {kind == 0 ? "ZOLMW+" : "DEVUD+"}));
    const bool overhead = kind == 0;
    // The mode group, the replace warning and the options panel are not in this list, since they
    // apply to both sources.
    for (ui::Component* c : {c_.lblCatalogs, c_.bevelMode, c_.Yes_All, c_.Yes_Tower, c_.Yes_Wire, c_.Yes_Insulator})
        c->SetVisible(overhead);
    // All four values are 94 pixels smaller for the cable source, for example 201 - 94 = 107: what
    // lies below the hidden boxes moves up and the dialog shrinks by the same amount.
    layout_ = overhead ? ImportLegacyLayout{100, 201, 246, 410} : ImportLegacyLayout{6, 107, 152, 316};
    // The two sources need different files, so a folder that allowed a start before may not do so
    // now.
    UpdateImportControls(nullptr);
}

// A relative text is resolved against the program's base folder. Any status but rsFound gives an
// empty string, an ambiguous folder included, while HasFile accepts an ambiguous file name.
std::string TFImportDBZOVR::SourceFolder() const {
    std::string folder;
    if (app::ResolvePath(c_.AdvDirectoryEdit1->Text(), app::GetAppBaseDir(), app::rkFolder, folder) != app::rsFound)
        return "";
    return folder;
}

// One usable catalog is enough: with Yes_Tower and Yes_Insulator checked and only the tower file
// present, the import may start. For the cable source the boxes are hidden and their states play
// no part. The folder is looked up on every call, so the answer follows the disk.
bool TFImportDBZOVR::CanStartLegacyImport() const {
    const std::string folder = SourceFolder();
    if (folder.empty()) return false;
    if (source_ == catalog::lsCableLine) return HasFile(folder, catalog::kLegacyCableFile);
    return (Checked(c_.Yes_Tower) && HasFile(folder, catalog::kLegacyTowerFile)) ||
           (Checked(c_.Yes_Wire) &&
            (HasFile(folder, catalog::kLegacyConductorFile) || HasFile(folder, catalog::kLegacyShieldWireFile))) ||
           (Checked(c_.Yes_Insulator) && HasFile(folder, catalog::kLegacyInsulatorFile));
}

// sender tells which way the check marks flow: from Yes_All down to the three boxes, or from the
// three up to Yes_All. Null or any other component means up.
void TFImportDBZOVR::UpdateImportControls(const ui::Component* sender) {
    if (updating_) return;
    // Setting check states below may lead the view back into a click handler; while the flag is
    // set such a call returns at once, so a half-updated set of boxes is not evaluated.
    ui::ScopedFlag guard(updating_);
    if (sender == c_.Yes_All) {
        for (ui::Component* box : {c_.Yes_Tower, c_.Yes_Wire, c_.Yes_Insulator})
            box->SetCheckState(Checked(c_.Yes_All) ? 1 : 0);
    } else {
        // With all boxes checked, unchecking Yes_Wire clears Yes_All and leaves the other two
        // alone; checking Yes_Wire again sets it.
        c_.Yes_All->SetCheckState(Checked(c_.Yes_Tower) && Checked(c_.Yes_Wire) && Checked(c_.Yes_Insulator) ? 1 : 0);
    }
    c_.lblReplaceWarning->SetVisible(c_.ARG->ItemIndex() == catalog::imReplace);
    // Evaluated last because it reads the box states settled above.
    c_.aStart->SetEnabled(!busy_ && CanStartLegacyImport());
}

void TFImportDBZOVR::DirectoryChange() {
    c_.AdvDirectoryEdit1->SetHint(c_.AdvDirectoryEdit1->Text());
    UpdateImportControls(nullptr);
}

void TFImportDBZOVR::ARGClick() { UpdateImportControls(c_.ARG); }

void TFImportDBZOVR::Yes_AllClick() { UpdateImportControls(c_.Yes_All); }

// The sender is never Yes_All here, so the three boxes keep their states and Yes_All is worked out
// from them.
void TFImportDBZOVR::Yes_TowerClick(ui::Component& sender) { UpdateImportControls(&sender); }

void TFImportDBZOVR::btnCatalogFolderClick() {
    if (busy_) return;
    // The chooser gets the current folder as its starting point, or an empty string when the text
    // does not resolve to one.
    const std::optional<std::string> chosen = dialogs_.ChooseFolder(c_.lblAdvDirectoryEdit1->Caption(), SourceFolder());
    if (!chosen) return;
    c_.AdvDirectoryEdit1->SetText(*chosen);
    DirectoryChange();
}

// Not symmetrical for aStart: busy disables it, but the end of busy does not enable it, because
// that depends on the folder and the boxes. A caller passing false must run UpdateImportControls
// afterwards.
void TFImportDBZOVR::SetBusy(bool busy) {
    busy_ = busy;
    for (ui::Component* c : {c_.AdvDirectoryEdit1, c_.btnCatalogFolder, c_.pnlOptions}) c->SetEnabled(!busy);
    c_.aCancel->SetEnabled(!busy);
    if (busy) c_.aStart->SetEnabled(false);
}

void TFImportDBZOVR::ShowImportProgress(int percent, const std::string& stage) {
    c_.pnlImportProgress->SetVisible(true);
    c_.lblImportProgress->SetCaption(stage + "  " + std::to_string(percent) + "%");
    c_.AdvSmoothProgressBar1->SetPosition(percent);
    // Comes last so that the repaint shows the new text and position. User events are handled here
    // too, in the middle of the import, with busy_ still set.
    if (process_pending) process_pending();
}

void TFImportDBZOVR::aStartExecute() {
    // The files are checked again because the folder may have changed on disk since aStart was
    // enabled.
    if (busy_ || !CanStartLegacyImport()) return;
    const int mode = c_.ARG->ItemIndex();
    // Asked before SetBusy, so answering anything but Yes leaves the dialog as it was.
    if (mode == catalog::imReplace &&
        dialogs_.Ask("Заменить выбранные справочники?", ui::MessageButtons::YesNo) != ui::MessageResult::Yes)
        return;
    SetBusy(true);
    bool done = false;
    try {
        // The database belongs to the try block: it goes out of scope before either message
        // appears and before the dialog closes.
        auto db = catalog::CreateCatalogDatabase(catalog_path_, false);
        catalog::ImportLegacyCatalogFiles(*db, SourceFolder(), source_, mode, Checked(c_.Yes_Tower),
                                          Checked(c_.Yes_Wire), Checked(c_.Yes_Insulator),
                                          [this](int percent, const std::string& stage) {
                                              ShowImportProgress(percent, stage);
                                          });
        done = true;
    } catch (const std::exception& e) {
        dialogs_.ShowMessage(e.what(), ui::MessageKind::Error);
    }
    // Reached after success and failure alike; done carries the outcome past the shared clean-up.
    // On failure the dialog stays open with the user's choices, so another attempt is possible.
    SetBusy(false);
    UpdateImportControls(nullptr);
    if (!done) return;
    dialogs_.ShowMessage(app::LangText("import.legacy.success"), ui::MessageKind::Information);
    if (close) close();
}

// Closing during an import would end the dialog while its callback is still being called.
void TFImportDBZOVR::aCancelExecute() {
    if (busy_) return;
    if (close) close();
}

// Without a help file for the form the command does nothing.
void TFImportDBZOVR::Action1Execute() {
    const std::string path = app::FindHelpFile(app::GetAppBaseDir(), app::GetLangCode(), kImportLegacyFormName);
    if (!path.empty()) launcher_.OpenUri(path);
}

// No window caption is set: the form takes it from SetLegacySource, not from the table.
std::unique_ptr<ui::FormModel> BuildImportLegacyFormComponents() {
    auto m = std::make_unique<ui::FormModel>(kImportLegacyFormName);
    m->Build(FormTable());
    return m;
}

}  // namespace korv::catalog_ui
