#include "app/ui/settings_form.h"

#include <optional>
#include <utility>

#include "settings/paths.h"
#include "settings/settings_fields.h"
#include "app/ui/form_translation.h"
#include "app/ui/language_texts.h"
#include "app/ui/record_fields.h"
#include "app/ui/web_api.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/text.h"
#include "catalog/catalog_check.h"

namespace korv::ui {
namespace {

using K = ComponentKind;

// Colours of the catalog status, stored as 0x00BBGGRR.
constexpr int kMaroon = 0x000080;
constexpr int kGreen = 0x008000;

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && base::SameTextIgnoreCase(s.substr(0, prefix.size()), prefix);
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void BuildSettingsForm(FormModel& form, SettingsComponents& c) {
    const TextStyle heading{.bold = true};
    form.SetCaption("Настройки");
    // The design texts are the form designer's (Russian); the language
    // tables give every one of them in both languages. Texts the form sets
    // itself (headings, the catalog group, the method) have none.
    form.Build({
        {.name = "Action1", .kind = K::Action, .text = "Action1", .hint = "Справка по настройкам (F1)",
         .bind = &c.Action1},
        {.name = "aSave", .kind = K::Action, .text = "Сохранить", .hint = "Сохранить настройки", .bind = &c.aSave},
        {.name = "aCancel", .kind = K::Action, .text = "Отмена", .hint = "Закрыть без сохранения", .bind = &c.aCancel},
        {.name = "aFolders", .kind = K::Action, .text = "Папки по умолчанию",
         .hint = "Вернуть рабочие папки и папки экспорта к значениям по умолчанию", .bind = &c.aFolders},
        {.name = "aAPI", .kind = K::Action, .text = "Проверить API", .hint = "Проверить, отвечает ли веб-сервис",
         .bind = &c.aAPI},

        {.name = "pnlMain", .kind = K::Panel, .flags = cfHorizontal | cfExpand, .bind = &c.pnlMain},
        {.name = "pnlGeneral", .kind = K::Panel, .parent = "pnlMain", .flags = cfGrid, .bind = &c.pnlGeneral},
        {.name = "lblGeneralParams", .kind = K::Label, .parent = "pnlGeneral", .at = {0, 0, 1, 2}, .style = heading,
         .bind = &c.lblGeneralParams},
        {.name = "lblLanguage", .kind = K::Label, .parent = "pnlGeneral", .text = "Язык интерфейса", .at = {1, 0},
         .bind = &c.lblLanguage},
        {.name = "Language", .kind = K::ComboBox, .parent = "pnlGeneral", .flags = cfExpand, .at = {1, 1},
         .bind = &c.Language},
        {.name = "Hz", .kind = K::RadioGroup, .parent = "pnlGeneral", .text = "Частота сети, Гц", .items = "50\n60",
         .flags = cfHorizontal, .at = {2, 0, 1, 2}, .bind = &c.Hz},
        {.name = "lblStep", .kind = K::Label, .parent = "pnlGeneral", .text = "Число разбиений по умолчанию",
         .at = {3, 0}, .bind = &c.lblStep},
        {.name = "Step", .kind = K::NumberBox, .parent = "pnlGeneral", .at = {3, 1}, .bind = &c.Step},
        {.name = "Method", .kind = K::RadioGroup, .parent = "pnlGeneral", .at = {4, 0, 1, 2}, .bind = &c.Method},
        {.name = "lblGmd", .kind = K::Label, .parent = "pnlGeneral", .at = {5, 0, 1, 2}, .style = heading,
         .bind = &c.lblGmd},
        {.name = "lblKep", .kind = K::Label, .parent = "pnlGeneral", .text = "Провода, K", .at = {6, 0},
         .bind = &c.lblKep},
        {.name = "Kep", .kind = K::NumberBox, .parent = "pnlGeneral", .at = {6, 1}, .bind = &c.Kep},
        {.name = "lblKet", .kind = K::Label, .parent = "pnlGeneral", .text = "Грозотросы, K", .at = {7, 0},
         .bind = &c.lblKet},
        {.name = "Ket", .kind = K::NumberBox, .parent = "pnlGeneral", .at = {7, 1}, .bind = &c.Ket},
        {.name = "GroupBox1", .kind = K::GroupBox, .parent = "pnlGeneral",
         .text = "Удельное сопротивление материалов, Ом·мм²/км", .flags = cfGrid, .at = {8, 0, 1, 2},
         .bind = &c.GroupBox1},
        {.name = "lblCu", .kind = K::Label, .parent = "GroupBox1", .text = "Медь", .at = {0, 0}, .bind = &c.lblCu},
        {.name = "Cu", .kind = K::NumberBox, .parent = "GroupBox1", .flags = cfExpand, .at = {0, 1}, .bind = &c.Cu},
        {.name = "lblAl", .kind = K::Label, .parent = "GroupBox1", .text = "Алюминий", .at = {1, 0}, .bind = &c.lblAl},
        {.name = "Al", .kind = K::NumberBox, .parent = "GroupBox1", .flags = cfExpand, .at = {1, 1}, .bind = &c.Al},
        {.name = "lblFe", .kind = K::Label, .parent = "GroupBox1", .text = "Сталь", .at = {2, 0}, .bind = &c.lblFe},
        {.name = "Fe", .kind = K::NumberBox, .parent = "GroupBox1", .flags = cfExpand, .at = {2, 1}, .bind = &c.Fe},
        {.name = "lblPb", .kind = K::Label, .parent = "GroupBox1", .text = "Свинец", .at = {3, 0}, .bind = &c.lblPb},
        {.name = "Pb", .kind = K::NumberBox, .parent = "GroupBox1", .flags = cfExpand, .at = {3, 1}, .bind = &c.Pb},
        {.name = "wGraph", .kind = K::CheckBox, .parent = "pnlGeneral", .text = "Показывать диаграммы результатов",
         .flags = cfHidden, .at = {9, 0, 1, 2}, .bind = &c.wGraph},
        {.name = "cSpr", .kind = K::CheckBox, .parent = "pnlGeneral",
         .text = "Синхронизировать данные задания со справочниками", .flags = cfHidden, .at = {10, 0, 1, 2},
         .bind = &c.cSpr},

        {.name = "pnlFolders", .kind = K::Panel, .parent = "pnlMain", .flags = cfGrid | cfExpand, .bind = &c.pnlFolders},
        {.name = "grpCatalog", .kind = K::GroupBox, .parent = "pnlFolders", .flags = cfGrid, .at = {0, 0, 1, 2},
         .bind = &c.grpCatalog},
        {.name = "Path_DB", .kind = K::Edit, .parent = "grpCatalog", .flags = cfReadOnly | cfExpand, .at = {0, 0},
         .bind = &c.Path_DB},
        {.name = "btnChooseCatalog", .kind = K::Button, .parent = "grpCatalog", .at = {0, 1},
         .bind = &c.btnChooseCatalog},
        {.name = "Label10", .kind = K::Label, .parent = "grpCatalog", .at = {1, 0, 1, 2}, .bind = &c.Label10},
        {.name = "lblCatalogVersion", .kind = K::Label, .parent = "grpCatalog", .at = {2, 0, 1, 2},
         .bind = &c.lblCatalogVersion},
        {.name = "lblWorkingPaths", .kind = K::Label, .parent = "pnlFolders", .at = {1, 0, 1, 2}, .style = heading,
         .bind = &c.lblWorkingPaths},
        {.name = "Label1", .kind = K::Label, .parent = "pnlFolders", .text = "Папка программы", .at = {2, 0},
         .bind = &c.folder_labels[0]},
        {.name = "Path_Local", .kind = K::Edit, .parent = "pnlFolders", .flags = cfReadOnly | cfExpand, .at = {2, 1},
         .size = {340, 0}, .bind = &c.Path_Local},
        {.name = "Label2", .kind = K::Label, .parent = "pnlFolders", .text = "Задания", .at = {3, 0},
         .bind = &c.folder_labels[1]},
        {.name = "Path_Tasks", .kind = K::ButtonEdit, .parent = "pnlFolders", .flags = cfReadOnly | cfExpand,
         .at = {3, 1}, .size = {340, 0}, .bind = &c.folders[0]},
        {.name = "Label3", .kind = K::Label, .parent = "pnlFolders", .text = "Результаты", .at = {4, 0},
         .bind = &c.folder_labels[2]},
        {.name = "Path_Results", .kind = K::ButtonEdit, .parent = "pnlFolders", .flags = cfReadOnly | cfExpand,
         .at = {4, 1}, .size = {340, 0}, .bind = &c.folders[1]},
        {.name = "Label4", .kind = K::Label, .parent = "pnlFolders", .text = "Библиотека", .at = {5, 0},
         .bind = &c.folder_labels[3]},
        {.name = "Path_Library", .kind = K::ButtonEdit, .parent = "pnlFolders", .flags = cfReadOnly | cfExpand,
         .at = {5, 1}, .size = {340, 0}, .bind = &c.folders[2]},
        {.name = "lblExportPaths", .kind = K::Label, .parent = "pnlFolders", .at = {6, 0, 1, 2}, .style = heading,
         .bind = &c.lblExportPaths},
        {.name = "Label5", .kind = K::Label, .parent = "pnlFolders", .text = "Экспорт 1 (*.okr)", .at = {7, 0},
         .bind = &c.folder_labels[4]},
        {.name = "Path_Export1", .kind = K::ButtonEdit, .parent = "pnlFolders", .flags = cfReadOnly | cfExpand,
         .at = {7, 1}, .size = {340, 0}, .bind = &c.folders[3]},
        {.name = "Label6", .kind = K::Label, .parent = "pnlFolders", .text = "Экспорт 2 (JSON)", .at = {8, 0},
         .bind = &c.folder_labels[5]},
        {.name = "Path_Export2", .kind = K::ButtonEdit, .parent = "pnlFolders", .flags = cfReadOnly | cfExpand,
         .at = {8, 1}, .size = {340, 0}, .bind = &c.folders[4]},
        {.name = "Label7", .kind = K::Label, .parent = "pnlFolders", .text = "Экспорт 3 (*.omp)", .at = {9, 0},
         .bind = &c.folder_labels[6]},
        {.name = "Path_Export3", .kind = K::ButtonEdit, .parent = "pnlFolders", .flags = cfReadOnly | cfExpand,
         .at = {9, 1}, .size = {340, 0}, .bind = &c.folders[5]},
        {.name = "Label8", .kind = K::Label, .parent = "pnlFolders", .text = "Экспорт 4", .at = {10, 0},
         .bind = &c.folder_labels[7]},
        {.name = "Path_Export4", .kind = K::ButtonEdit, .parent = "pnlFolders", .flags = cfReadOnly | cfExpand,
         .at = {10, 1}, .size = {340, 0}, .bind = &c.folders[6]},
        {.name = "Label9", .kind = K::Label, .parent = "pnlFolders", .text = "Экспорт 5", .at = {11, 0},
         .bind = &c.folder_labels[8]},
        {.name = "Path_Export5", .kind = K::ButtonEdit, .parent = "pnlFolders", .flags = cfReadOnly | cfExpand,
         .at = {11, 1}, .size = {340, 0}, .bind = &c.folders[7]},
        {.name = "Label11", .kind = K::Label, .parent = "pnlFolders", .text = "Экспорт 6", .at = {12, 0},
         .bind = &c.folder_labels[9]},
        {.name = "Path_Export6", .kind = K::ButtonEdit, .parent = "pnlFolders", .flags = cfReadOnly | cfExpand,
         .at = {12, 1}, .size = {340, 0}, .bind = &c.folders[8]},
        {.name = "btnAdvanced", .kind = K::Button, .parent = "pnlFolders", .at = {13, 0}, .bind = &c.btnAdvanced},
        {.name = "GroupBox2", .kind = K::GroupBox, .parent = "pnlFolders", .text = "Веб-сервис",
         .flags = cfGrid | cfHidden, .at = {14, 0, 1, 2}, .bind = &c.GroupBox2},
        {.name = "lblAPI_URL", .kind = K::Label, .parent = "GroupBox2", .text = "Адрес сервиса", .at = {0, 0},
         .bind = &c.lblAPI_URL},
        {.name = "API_URL", .kind = K::Edit, .parent = "GroupBox2", .flags = cfExpand, .at = {0, 1, 1, 2},
         .bind = &c.API_URL},
        {.name = "lblAPI_KEY", .kind = K::Label, .parent = "GroupBox2", .text = "Ключ доступа", .at = {1, 0},
         .bind = &c.lblAPI_KEY},
        // The key stays hidden unless the user asks to see it.
        {.name = "API_KEY", .kind = K::Edit, .parent = "GroupBox2",
         .hint = "Ключ хранится в файле настроек и не передаётся при проверке", .flags = cfMasked | cfExpand,
         .at = {1, 1}, .bind = &c.API_KEY},
        {.name = "chkShowKey", .kind = K::CheckBox, .parent = "GroupBox2", .text = "Показать", .at = {1, 2},
         .bind = &c.chkShowKey},
        {.name = "BitBtn3", .kind = K::BitBtn, .parent = "GroupBox2", .text = "Проверить API", .action = "aAPI",
         .at = {2, 1}, .bind = &c.BitBtn3},

        {.name = "pnlButtons", .kind = K::Panel, .flags = cfGrid, .bind = &c.pnlButtons},
        {.name = "BitBtn5", .kind = K::BitBtn, .parent = "pnlButtons", .text = "Action1", .action = "Action1",
         .at = {0, 0}, .bind = &c.BitBtn5},
        {.name = "BitBtn4", .kind = K::BitBtn, .parent = "pnlButtons", .text = "Папки по умолчанию",
         .action = "aFolders", .at = {0, 1}, .bind = &c.BitBtn4},
        {.name = "lblButtonsGap", .kind = K::Label, .parent = "pnlButtons", .flags = cfExpand, .at = {0, 2}},
        {.name = "BitBtn1", .kind = K::BitBtn, .parent = "pnlButtons", .text = "Сохранить", .action = "aSave",
         .at = {0, 3}, .bind = &c.BitBtn1},
        {.name = "BitBtn2", .kind = K::BitBtn, .parent = "pnlButtons", .text = "Отмена", .action = "aCancel",
         .at = {0, 4}, .bind = &c.BitBtn2},
    });
    c.Action1->action->SetShortcut("F1");
    c.pnlGeneral->SetSpacing({0, 0, 12, 0});
    c.pnlButtons->SetSpacing({0, 8, 0, 0});
}

void StoreSettings(const app::struct_varConfig& cfg) {
    const app::struct_varConfig old = app::Config();
    app::Config() = cfg;
    try {
        app::SaveConfigJson(app::PathBase(app::kConfigFileName), cfg);
    } catch (...) {
        app::Config() = old;
        throw;
    }
}

SettingsEditor::SettingsEditor(const app::struct_varConfig& current, SettingsServices services)
    : model_(kSettingsFormName), services_(std::move(services)), original_(current), copy_(current) {
    if (!services_.call_web_api)
        services_.call_web_api = [](const std::string& url, std::string& reply) { return CallWebApi(url, reply); };
    if (!services_.store) services_.store = &StoreSettings;
    BuildSettingsForm(model_, c_);
    c_.aSave->action->OnExecute([this](Action&) { Save(); });
    c_.aCancel->action->OnExecute([this](Action&) { Cancel(); });
    c_.aFolders->action->OnExecute([this](Action&) { Folders(); });
    c_.aAPI->action->OnExecute([this](Action&) { CallApi(); });
    c_.Action1->action->OnExecute([this](Action&) { Help(); });
}

std::string SettingsEditor::StateString(bool& valid) const {
    return CollectInputValues(model_, kSettingsTrackedFields, valid) + '\x01' + chosen_catalog_;
}

bool SettingsEditor::SettingsChanged() const {
    bool valid = true;
    return tracker_.Changed(StateString(valid));
}

void SettingsEditor::Show() {
    tracker_.Pause();
    TranslateFormCaptions(model_, CurrentLanguageTexts());
    copy_ = original_;
    language_at_opening_ = app::GetLanguageFileName();
    languages_ = app::LoadLanguageCatalog(app::GetAppBaseDir());
    std::vector<std::string> names;
    int selected = -1;
    for (size_t i = 0; i < languages_.size(); ++i) {
        names.push_back(languages_[i].Name);
        if (selected < 0 && base::SameTextIgnoreCase(languages_[i].FileName, language_at_opening_))
            selected = static_cast<int>(i);
    }
    for (size_t i = 0; selected < 0 && i < names.size(); ++i)
        if (names[i] == copy_.Language) selected = static_cast<int>(i);
    if (selected < 0 && !names.empty()) selected = 0;
    c_.Language->SetItems(names);
    c_.Language->SetItemIndex(selected);
    ApplySettingsCaptions();
    ShowRecordFields(model_, copy_, {"Path_DB", "Language", "LanguageFile"});
    c_.Hz->SetItemIndex(copy_.F != 50 ? 1 : 0);
    ShowFolderFields();
    c_.aAPI->action->SetEnabled(true);
    c_.aSave->action->SetEnabled(false);
    TakeSettingsBaseline();
}

void SettingsEditor::TakeSettingsBaseline() {
    bool valid = true;
    tracker_.SetBaseline(StateString(valid));
    c_.aSave->action->OnUpdate([this](Action&) { UpdateSaveAction(); });
    UpdateSaveAction();
}

void SettingsEditor::UpdateSaveAction() {
    Action& save = *c_.aSave->action;
    if (!tracker_.tracking()) {
        save.SetEnabled(false);
        return;
    }
    bool valid = true;
    const bool changed = tracker_.Changed(StateString(valid));
    const bool catalog_ok = catalog_status_ >= 0 || IsConfiguredCatalog(chosen_catalog_);
    bool positive = true;
    for (auto* box : {&c_.Cu, &c_.Al, &c_.Fe, &c_.Pb, &c_.Kep, &c_.Ket})
        if (!((*box)->number()->GetValue() > 0)) positive = false;
    const double step = c_.Step->number()->GetValue();
    const bool step_ok = step >= kStepMin && step <= kStepMax;
    save.SetEnabled(changed && valid && catalog_ok && positive && step_ok);
}

bool SettingsEditor::IsConfiguredCatalog(const std::string& path) const {
    return path == original_.Path_DB + original_.SPR;
}

void SettingsEditor::ApplySettingsCaptions() {
    c_.grpCatalog->SetCaption(app::LangText("config.catalog_section"));
    c_.btnChooseCatalog->SetCaption(app::LangText("config.catalog_choose"));
    c_.btnChooseCatalog->SetHint(app::LangText("main.catalog_title"));
    ShowCatalogStatus();
    c_.btnAdvanced->SetCaption(app::LangTextDef("config.advanced", "Advanced settings"));
    c_.lblGeneralParams->SetCaption(app::LangTextDef("config.layout.general", "General settings"));
    c_.lblGmd->SetCaption(app::LangTextDef("config.layout.gmd", "GMD factors"));
    c_.lblWorkingPaths->SetCaption(app::LangTextDef("config.layout.working", "Working folders"));
    c_.lblExportPaths->SetCaption(app::LangTextDef("config.layout.export", "Export folders"));
    c_.Method->SetCaption(app::LangTextDef("config.method.caption", "Calculation Method for Overhead Lines and Cables"));
    const int method = c_.Method->ItemIndex();
    c_.Method->SetItems({app::LangTextDef("config.method.sequence", "Symmetrical Components"),
                         app::LangTextDef("config.method.phase", "Phase-Domain (ABC)")});
    c_.Method->SetItemIndex(method);
    c_.Method->SetHint(app::LangText("config.method.sequence_hint") + "\n" + app::LangText("config.method.phase_hint"));
}

void SettingsEditor::ShowCatalogStatus() {
    c_.Path_DB->SetText(NameOf(chosen_catalog_));
    c_.Path_DB->SetHint(chosen_catalog_);
    std::string status;
    int color = -1;
    if (catalog_status_ < 0) {
        status = app::LangText("config.catalog_invalid");
        color = kMaroon;
    } else if (catalog_status_ == 0) {
        status = app::LangText("config.catalog_new");
    } else if (catalog_status_ < 6) {
        status = app::LangText("config.catalog_migrate");
    } else if (IsConfiguredCatalog(chosen_catalog_)) {
        status = app::LangText("config.catalog_connected");
        color = kGreen;
    } else {
        status = app::LangText("config.catalog_pending");
    }
    c_.Label10->SetCaption(status);
    c_.Label10->SetFontColor(color);
    c_.Label10->SetHint(status);
    c_.lblCatalogVersion->SetCaption(app::LangText("config.catalog_version") +
                                     (catalog_status_ <= 0 ? std::string(": —")
                                                           : ": V" + std::to_string(catalog_status_)));
}

void SettingsEditor::SetCatalogChoice(const std::string& path) {
    chosen_catalog_ = path;
    if (!path.empty()) {
        std::string resolved;
        if (app::ResolvePath(NameOf(path), FolderOf(path), app::rkFile, resolved) == app::rsFound)
            chosen_catalog_ = resolved;
    }
    catalog_status_ = 0;
    if (base::FileExists(chosen_catalog_)) {
        try {
            catalog_status_ = catalog::IsV6Catalog(chosen_catalog_);
        } catch (const std::exception&) {
            catalog_status_ = -1;
        }
    }
    ShowCatalogStatus();
    if (tracker_.tracking()) UpdateSaveAction();
}

void SettingsEditor::ShowFolderFields() {
    c_.Path_Local->SetText(copy_.BaseDir);
    SetCatalogChoice(copy_.Path_DB + copy_.SPR);
    const std::string* values[9] = {&copy_.Path_Tasks,   &copy_.Path_Results, &copy_.Path_Library,
                                    &copy_.Path_Export1, &copy_.Path_Export2, &copy_.Path_Export3,
                                    &copy_.Path_Export4, &copy_.Path_Export5, &copy_.Path_Export6};
    for (int i = 0; i < 9; ++i) c_.folders[i]->SetText(*values[i]);
    UpdatePathHints();
}

void SettingsEditor::UpdatePathHints() {
    for (auto& cp : model_.components()) {
        Component& c = *cp;
        if (IsEditKind(c.kind()) && StartsWithNoCase(c.name(), "Path_") && !base::SameTextIgnoreCase(c.name(), "Path_DB"))
            c.SetHint(c.Text());
    }
}

void SettingsEditor::SwitchLanguage(const std::string& file) {
    ScopedFlag busy(busy_);
    app::SetInterfaceLanguage(app::GetAppBaseDir(), file);
    if (services_.on_language_switched) services_.on_language_switched();
    TranslateFormCaptions(model_, CurrentLanguageTexts());
    ApplySettingsCaptions();
    UpdatePathHints();
}

void SettingsEditor::RestoreLanguage() {
    if (language_at_opening_.empty() || base::SameTextIgnoreCase(language_at_opening_, app::GetLanguageFileName()))
        return;
    ScopedFlag busy(busy_);
    app::SetInterfaceLanguage(app::GetAppBaseDir(), language_at_opening_);
    if (services_.on_language_switched) services_.on_language_switched();
    TranslateFormCaptions(model_, CurrentLanguageTexts());
    ApplySettingsCaptions();
}

void SettingsEditor::OnInput(Component& c) {
    if (busy_) return;
    if (&c == c_.chkShowKey.get()) {
        c_.API_KEY->SetMasked(c.CheckState() != 1);
        return;
    }
    if (&c == c_.Language.get() && tracker_.tracking() && c.ItemIndex() >= 0 &&
        c.ItemIndex() < static_cast<int>(languages_.size()))
        SwitchLanguage(languages_[c.ItemIndex()].FileName);
    if (StartsWithNoCase(c.name(), "Path_") && &c != c_.Path_DB.get()) c.SetHint(c.Text());
    // Enabled here, corrected at once by the update rule.
    c_.aSave->action->SetEnabled(true);
    UpdateSaveAction();
}

void SettingsEditor::OnEditButton(Component& c) {
    const std::string start = base::Trim(c.Text());
    const std::string folder = !start.empty() && base::DirectoryExists(start) ? start : std::string();
    std::optional<std::string> chosen = services_.dialogs.ChooseFolder(app::LangText("config.folder_dialog"), folder);
    if (!chosen) return;
    c.SetText(app::IncludeTrailingSlash(*chosen));
    OnInput(c);
}

void SettingsEditor::OnClicked(Component& c) {
    if (&c == c_.btnChooseCatalog.get()) ChooseCatalog();
    else if (&c == c_.btnAdvanced.get()) ToggleAdvanced();
}

void SettingsEditor::ChooseCatalog() {
    // A catalog that does not exist yet may be named: the save dialog,
    // without its question about replacing a file.
    FileDialogOptions o;
    o.title = app::LangText("main.catalog_title");
    o.folder = FolderOf(chosen_catalog_);
    o.file_name = NameOf(chosen_catalog_);
    o.filters = {{app::LangText("main.catalog_filter"), {"*.db"}}};
    o.confirm_overwrite = false;
    std::optional<std::string> file = services_.dialogs.SaveFile(o);
    if (!file || file->empty()) return;
    std::string path = *file;
    path = ForceFileExtension(path, "db");
    SetCatalogChoice(path);
}

void SettingsEditor::ToggleAdvanced() { c_.GroupBox2->SetVisible(!c_.GroupBox2->visible); }

void SettingsEditor::CallApi() {
    // The key is not sent and never shown: only the address goes out.
    std::string reply;
    const bool ok = services_.call_web_api(c_.API_URL->Text(), reply);
    const std::string note = app::LangFormat("config.api_reply_cut", {static_cast<int>(kApiReplyShownBytes),
                                                                      static_cast<int>(reply.size())});
    const std::string shown = ShortenForDisplay(reply, kApiReplyShownBytes, note);
    if (ok)
        services_.dialogs.ShowMessage(shown, MessageKind::Information);
    else
        services_.dialogs.ShowMessage(app::LangText("config.api_failed") + "\n" + shown, MessageKind::Warning);
}

void SettingsEditor::Help() {
    const std::string path = app::FindHelpFile(app::GetAppBaseDir(), app::GetLangCode(), model_.name());
    if (path.empty()) {
        services_.dialogs.ShowMessage(app::HelpFileMissingText(model_.name()), MessageKind::Information);
        return;
    }
    services_.launcher.OpenUri(path);
}

void SettingsEditor::Folders() {
    copy_.SPR = NameOf(chosen_catalog_);
    app::SetDefaultFolders(copy_);
    copy_.Path_DB = FolderOf(chosen_catalog_);
    ShowFolderFields();
    if (tracker_.tracking()) UpdateSaveAction();
}

void SettingsEditor::RequestClose(bool saved) {
    if (close) close(saved);
}

void SettingsEditor::Cancel() {
    RestoreLanguage();
    tracker_.Pause();
    RequestClose(false);
}

void SettingsEditor::Save() {
    if (SaveSettingsForm()) RequestClose(true);
}

bool SettingsEditor::CloseQuery() {
    if (!SettingsChanged()) {
        RestoreLanguage();
        return true;
    }
    switch (services_.dialogs.Ask(app::Local().sSaveQuestion, MessageButtons::YesNoCancel)) {
        case MessageResult::Yes:
            return SaveSettingsForm();
        case MessageResult::No:
            RestoreLanguage();
            tracker_.Pause();
            return true;
        default:
            return false;
    }
}

bool SettingsEditor::ReadNumberField(Component& box, const Component& label) {
    const std::string text = base::Trim(box.Text());
    double v = 0;
    if (!text.empty() && box.number()->TryParseNumber(v)) return true;
    services_.dialogs.ShowMessage(label.Caption() + "\n" + box.Text(), MessageKind::Warning);
    model_.RequestFocus(box);
    return false;
}

bool SettingsEditor::ReadStepField() {
    const std::string text = base::Trim(c_.Step->Text());
    bool ok = !text.empty() && text.size() <= 9;
    for (size_t i = 0; ok && i < text.size(); ++i)
        if (!(text[i] >= '0' && text[i] <= '9') && !(i == 0 && (text[i] == '-' || text[i] == '+'))) ok = false;
    if (ok && (text == "-" || text == "+")) ok = false;
    if (ok) {
        const int n = std::stoi(text);
        ok = n >= kStepMin && n <= kStepMax;
    }
    if (ok) return true;
    services_.dialogs.ShowMessage(base::Format("%s (%d–%d)", {c_.lblStep->Caption(), kStepMin, kStepMax}),
                                  MessageKind::Warning);
    model_.RequestFocus(*c_.Step);
    return false;
}

bool SettingsEditor::ReadSettingsForm(app::struct_varConfig& cfg) {
    cfg = copy_;
    const std::pair<Component*, Component*> numbers[] = {{c_.Cu.get(), c_.lblCu.get()},   {c_.Al.get(), c_.lblAl.get()},
                                                         {c_.Fe.get(), c_.lblFe.get()},   {c_.Pb.get(), c_.lblPb.get()},
                                                         {c_.Kep.get(), c_.lblKep.get()}, {c_.Ket.get(), c_.lblKet.get()}};
    for (auto& [box, label] : numbers)
        if (!ReadNumberField(*box, *label)) return false;
    if (!ReadStepField()) return false;
    // Numbers, step, method, the check boxes, the address and key, and the
    // nine folder fields as they stand.
    ReadRecordFields(model_, cfg, {"Path_DB", "Language", "LanguageFile", "SPR", "F"});
    const int lang = c_.Language->ItemIndex();
    if (lang >= 0 && lang < static_cast<int>(languages_.size())) {
        cfg.Language = languages_[lang].Name;
        cfg.LanguageFile = languages_[lang].FileName;
    }
    cfg.F = c_.Hz->ItemIndex() == 1 ? 60 : 50;
    cfg.BaseDir = c_.Path_Local->Text();
    cfg.Path_DB = FolderOf(chosen_catalog_);
    cfg.SPR = NameOf(chosen_catalog_);
    return true;
}

int SettingsEditor::AskCatalogConflict(const std::string& existing) {
    switch (services_.dialogs.Ask("V6: " + existing + "\n" + app::LangText("catalog.migration.conflict"),
                                  MessageButtons::YesNoCancel)) {
        case MessageResult::Yes: return 1;  // use the existing copy
        case MessageResult::No: return 2;   // make a new copy
        default: return 0;
    }
}

bool SettingsEditor::SaveSettingsForm() {
    if (!SettingsChanged()) return true;
    if (catalog_status_ < 0 && !IsConfiguredCatalog(chosen_catalog_)) {
        services_.dialogs.ShowMessage(app::LangText("config.catalog_invalid"), MessageKind::Warning);
        return false;
    }
    UpdateSaveAction();
    if (!c_.aSave->action->enabled()) {
        services_.dialogs.ShowMessage(app::LangText("config.invalid_positive"), MessageKind::Warning);
        return false;
    }
    app::struct_varConfig cfg;
    if (!ReadSettingsForm(cfg)) return false;
    app::DeriveFrequencyConstants(cfg);
    if (cfg.Path_DB + cfg.SPR != original_.Path_DB + original_.SPR) {
        std::string file;
        if (app::ResolvePath(cfg.SPR, cfg.Path_DB, app::rkFile, file) != app::rsFound) file = cfg.Path_DB + cfg.SPR;
        // Errors of the conversion pass to the action's guard: shown, nothing saved.
        const std::string target = catalog::EnsureV6Catalog(
            file, true, [this](const std::string& existing) { return AskCatalogConflict(existing); });
        if (target.empty()) return false;
        cfg.Path_DB = FolderOf(target);
        cfg.SPR = NameOf(target);
    }
    services_.store(cfg);
    original_ = cfg;
    copy_ = cfg;
    saved_ = true;
    SetCatalogChoice(cfg.Path_DB + cfg.SPR);
    language_at_opening_ = cfg.LanguageFile;
    tracker_.Pause();
    c_.aSave->action->SetEnabled(false);
    return true;
}

}  // namespace korv::ui
