/*
 * Holds the fixed tables that describe the window's commands, ribbon, quick-access bar and popup
 * menus, and builds the keys under which their translated texts are looked up. The tables are tied
 * together by plain strings: a ribbon row names a group of RibbonGroups and, for a button, an
 * action of MainActionTable, so a rename has to be made in every table that uses the name.
 * BuildMainActions turns the action rows into live actions, while the other tables are handed out
 * as data. Each table is a function-local static built on the first call, so the returned
 * references stay valid while the program runs.
 */
#include "mainwindow/core/main_actions.h"

#include "base/text.h"

namespace korv::mainwindow {

// The name is the identity of an action: the window finds it by this string to bind a handler, and
// the caption and hint keys are made from its lower-case form. The task flag decides whether the
// window attaches its state update to the action.
const std::vector<MainActionRow>& MainActionTable() {
    // Neither image nor caption is unique, so look rows up by name. Image 6 serves aTaskOpen,
    // aZOLMWLoad and aDEVUDLoad, and one caption is shared by aDbTowers and aDbEraseTowers, whose
    // translations still differ because their keys do.
    static const std::vector<MainActionRow> rows = {
        {"aTaskNew", "Новое", 7, true, ""},
        {"aTaskOpen", "Открыть", 6, true, ""},
        {"aTaskSave", "Сохранить", 5, true, "<Control>s"},
        {"aTaskSaveAs", "Как…", 14, true, ""},
        {"aTaskCalc", "Расчёт", 18, true, ""},
        {"aTaskBack", "К заданию", 17, true, ""},
        {"aExport", "Экспорт", 19, true, ""},
        {"aUdPoln", "Удельные параметры", 70, true, ""},
        {"aCopy", "Копия", 8, true, "<Control>c"},
        {"aPaste", "Вставить", 9, true, "<Control>v"},
        {"aCellEdit", "Ячейка", 12, true, ""},
        {"aColEdit", "Участок", 13, true, ""},
        {"aSheetAdd", "+", 30, true, ""},
        {"aSheetRename", "Имя", 28, true, ""},
        {"aSheetCopy", "Копия", 31, true, ""},
        {"aSheetDelete", "−", 29, true, ""},
        {"aColInsertLeft", "←", 21, true, ""},
        {"aColInsertRight", "→", 22, true, ""},
        {"aRowInsertUp", "↑", 24, true, ""},
        {"aRowInsertDown", "↓", 23, true, ""},
        {"aCellDelete", "Ячейки", 27, true, ""},
        {"aColDelete", "Столбец", 25, true, ""},
        {"aRowDelete", "Строка", 26, true, ""},
        {"aLibrarySave", "В библиотеку", 11, true, ""},
        {"aLibraryRead", "Из библиотеки", 10, true, ""},
        {"aZOLMWLoad", "ZOLMw+", 6, true, ""},
        {"aDEVUDLoad", "DEVUd+", 6, true, ""},
        {"aConfig", "Настройки", 32, true, ""},
        {"aAbout", "О программе", 16, true, ""},
        {"AExit", "Выход", 15, true, ""},
        {"Action1", "Action1", -1, true, "F1"},
        // Catalogs.
        {"aDbTowers", "Опоры", 0, false, ""},
        {"aDbConductors", "Провода", 33, false, ""},
        {"aDbShield", "Тросы", 34, false, ""},
        {"aDbInsulators", "Изоляторы", 1, false, ""},
        {"aDbCables", "Кабели", 4, false, ""},
        {"aDbTAT", "Т/АТ", 35, false, ""},
        {"aDBReactors", "Реакторы", 36, false, ""},
        {"aDbSoils", "Грунты", 2, false, ""},
        {"aDbVoltages", "Напряжения", 3, false, ""},
        {"aDbZOLMW", "ZOLMW+", 10, false, ""},
        {"aDbDEVUD", "DEVUD+", 10, false, ""},
        {"aDbKORV120", "KORV120", 44, false, ""},
        {"aDbEraseTowers", "Опоры", 37, false, ""},
        {"aDbEraseConductors", "Провода", 41, false, ""},
        {"aDbEraseShields", "Тросы", 38, false, ""},
        {"aDbEraseInsulators", "Изоляторы", 42, false, ""},
        {"aDbEraseCables", "Кабели", 43, false, ""},
        {"aDbEraseTAT", "Т/АТ", 40, false, ""},
        {"aDbEraseReactors", "Реакторы", 39, false, ""},
        {"aDbVacuum", "Сжать БД", 45, false, ""},
    };
    return rows;
}

void BuildMainActions(ui::ActionList& list) {
    list.SetImageSize(16);
    for (const auto& row : MainActionTable()) {
        ui::Action& a = list.Add(row.name);
        a.SetCaption(row.caption);
        // The table has no hint text, so the caption stands in until the window looks up the
        // separate hint key.
        a.SetHint(row.caption);
        a.SetImageIndex(row.image);
        a.SetShortcut(row.shortcut);
    }
}

// The name joins a group to its ribbon rows and also gives its caption key, so changing it affects
// both the layout and the translation.
const std::vector<RibbonGroup>& RibbonGroups() {
    static const std::vector<RibbonGroup> groups = {
        {kTaskPage, "AdvToolBar9", "Главная", false},
        {kTaskPage, "ToolBarCopy", "Копирование", false},
        {kTaskPage, "ToolBarEdit", "Редактирование", false},
        {kTaskPage, "AdvToolBar1", "Расчёт", true},
        {kTaskPage, "ToolBarInsert", "Вставка", false},
        {kTaskPage, "ToolBarDelete", "Удаление", false},
        {kTaskPage, "ToolBarSheet", "Лист", false},
        {kTaskPage, "AdvToolBar11", "Настройки", false},
        {kCatalogPage, "AdvToolBar5", "Справочники", false},
        {kCatalogPage, "AdvToolBar12", "Импорт справочников", true},
        {kCatalogPage, "AdvToolBar14", "Очистка справочников", false},
        {kCatalogPage, "AdvToolBar15", "Файл БД", false},
    };
    return groups;
}

// Check the kind before using the name: FastReport and FileNameEdit1 are components without a row
// in MainActionTable, and looking them up as actions in the window would throw. Some actions have
// no button here; aUdPoln, for example, is offered in PopCalcItems.
const std::vector<RibbonRow>& RibbonTable() {
    using K = RibbonItemKind;
    // The icon names are independent of the image numbers in MainActionTable: aTaskSave has icon
    // "save" here and image 5 there.
    static const std::vector<RibbonRow> rows = {
        {"AdvToolBar9", K::Action, "aTaskNew", "new"},
        {"AdvToolBar9", K::Action, "aTaskOpen", "open"},
        {"AdvToolBar9", K::Action, "aTaskSave", "save"},
        {"AdvToolBar9", K::Action, "aTaskSaveAs", "saveas"},
        {"ToolBarCopy", K::Action, "aCopy", "copy"},
        {"ToolBarCopy", K::Action, "aPaste", "paste"},
        {"ToolBarCopy", K::Action, "aLibrarySave", "librarysave"},
        {"ToolBarCopy", K::Action, "aLibraryRead", "libraryload"},
        {"ToolBarEdit", K::Action, "aCellEdit", "celledit"},
        {"ToolBarEdit", K::Action, "aColEdit", "segmentedit"},
        {"AdvToolBar1", K::Action, "aTaskBack", "back"},
        {"AdvToolBar1", K::Action, "aTaskCalc", "calc"},
        {"AdvToolBar1", K::CheckBox, "FastReport", ""},
        {"AdvToolBar1", K::Action, "aExport", "export"},
        {"ToolBarInsert", K::Action, "aColInsertLeft", "insertleft"},
        {"ToolBarInsert", K::Action, "aColInsertRight", "insertright"},
        {"ToolBarInsert", K::Action, "aRowInsertUp", "insertup"},
        {"ToolBarInsert", K::Action, "aRowInsertDown", "insertdown"},
        {"ToolBarDelete", K::Action, "aColDelete", "deletecol"},
        {"ToolBarDelete", K::Action, "aRowDelete", "deleterow"},
        {"ToolBarDelete", K::Action, "aCellDelete", "erasecell"},
        {"ToolBarSheet", K::Action, "aSheetRename", "renamesheet"},
        {"ToolBarSheet", K::Action, "aSheetAdd", "addsheet"},
        {"ToolBarSheet", K::Action, "aSheetCopy", "copysheet"},
        {"ToolBarSheet", K::Action, "aSheetDelete", "delsheet"},
        {"AdvToolBar11", K::Action, "aConfig", "config"},
        {"AdvToolBar5", K::Action, "aDbTowers", "tower"},
        {"AdvToolBar5", K::Action, "aDbConductors", "wire"},
        {"AdvToolBar5", K::Action, "aDbShield", "neutral"},
        {"AdvToolBar5", K::Action, "aDbInsulators", "insulator12"},
        {"AdvToolBar5", K::Action, "aDbCables", "cable"},
        {"AdvToolBar5", K::Action, "aDbTAT", "tat"},
        {"AdvToolBar5", K::Action, "aDBReactors", "reac"},
        {"AdvToolBar5", K::Action, "aDbSoils", "soil"},
        {"AdvToolBar5", K::Action, "aDbVoltages", "voltage"},
        {"AdvToolBar12", K::Action, "aDbZOLMW", "libraryload"},
        {"AdvToolBar12", K::Action, "aDbDEVUD", "libraryload"},
        {"AdvToolBar12", K::Action, "aDbKORV120", "logokorv120"},
        {"AdvToolBar14", K::Action, "aDbEraseTowers", "erasetower"},
        {"AdvToolBar14", K::Action, "aDbEraseConductors", "erasewire"},
        {"AdvToolBar14", K::Action, "aDbEraseShields", "eraseneutral"},
        {"AdvToolBar14", K::Action, "aDbEraseInsulators", "eraseinsulator"},
        {"AdvToolBar14", K::Action, "aDbEraseCables", "erasecable"},
        {"AdvToolBar14", K::Action, "aDbEraseTAT", "erasetat"},
        {"AdvToolBar14", K::Action, "aDbEraseReactors", "erasereac"},
        {"AdvToolBar15", K::Edit, "FileNameEdit1", ""},
        {"AdvToolBar15", K::Action, "aDbVacuum", "vacuum"},
    };
    return rows;
}

// For example, "aTaskSave" gives "form1_atasksave_caption", so names that differ only in letter
// case would share one text.
std::string ActionCaptionKey(const std::string& action_name) {
    return "form1_" + base::AsciiLower(action_name) + "_caption";
}

// The hint key has no suffix: "AExit" gives "form1_aexit".
std::string ActionHintKey(const std::string& action_name) { return "form1_" + base::AsciiLower(action_name); }

std::string GroupCaptionKey(const std::string& group_name) {
    return "form1_" + base::AsciiLower(group_name) + "_caption";
}

// Any page number other than kCatalogPage falls back to the task page, which keeps the index
// inside the two-element name array. Page 1 gives "form1_advtoolbarpager12_caption".
std::string PageCaptionKey(int page) { return GroupCaptionKey(kRibbonPageNames[page == kCatalogPage ? 1 : 0]); }

// Here the number follows the word caption, unlike the other keys: kind 2 gives
// "form1_tab_el_tabset_caption_2".
std::string KindTabCaptionKey(int kind) { return "form1_tab_el_tabset_caption_" + std::to_string(kind); }

// The toggle's empty action name has to be tested before any lookup by name.
const std::vector<QuickAccessItem>& QuickAccessTable() {
    static const std::vector<QuickAccessItem> items = {
        {"AdvGlowButton6", "aTaskSave"},
        {"AdvGlowButton12", "aAbout"},
        {"AdvGlowButton45", "AExit"},
        {"btnRibbonHelp", "Action1"},
        {"btnRibbonToggle", ""},
    };
    return items;
}

// The separator entries are not action names, so a menu builder must pick them out before it looks
// an item up. The order here is the order of the menu.
const std::vector<const char*>& PopZadItems() {
    static const std::vector<const char*> items = {
        "aCellEdit", "aColInsertLeft", "aColInsertRight", "aRowInsertUp", "aRowInsertDown", "-",
        "aCopy", "aPaste", "aLibrarySave", "aLibraryRead", "-",
        "aCellDelete", "aColDelete", "aRowDelete", "-", "aColEdit", "-",
        "aTaskCalc", "aZOLMWLoad", "aDEVUDLoad", "aExport",
    };
    return items;
}

// aExport is in this menu and in PopZadItems, so both lead to the same action and share its
// enabled state.
const std::vector<const char*>& PopCalcItems() {
    static const std::vector<const char*> items = {"aTaskBack", "aUdPoln", "aExport"};
    return items;
}

const std::vector<const char*>& SheetTabMenuItems() {
    static const std::vector<const char*> items = {"aSheetRename", "aSheetAdd", "aSheetCopy", "-", "aSheetDelete"};
    return items;
}

}  // namespace korv::mainwindow
