#pragma once
// The main window's commands and where they appear: the action table
// (name, design caption, icon), the ribbon built from it (page, group,
// item, icon, caption key), the quick-access bar and the popup menus. The
// views are built from these tables; no widget is declared elsewhere.

#include <string>
#include <vector>

#include "app/ui/action.h"

namespace korv::mainwindow {

struct MainActionRow {
    const char* name;
    const char* caption;  // design caption, replaced by the language tables
    int image;            // index into the icon set; -1 for none
    // A task action: its enabled and visible states follow the task and the
    // grid. The catalog actions are always enabled.
    bool task;
    const char* shortcut;  // shown only: the window dispatches its keys itself
};

// Task actions in the window's order, then the catalog actions.
const std::vector<MainActionRow>& MainActionTable();
// Adds every action of the table to an empty list (captions, images,
// shortcut; the image size 16).
void BuildMainActions(ui::ActionList& list);

// ---- Ribbon ------------------------------------------------------------------

inline constexpr int kTaskPage = 0;     // AdvToolBarPager11
inline constexpr int kCatalogPage = 1;  // AdvToolBarPager12
inline constexpr const char* kRibbonPageNames[2] = {"AdvToolBarPager11", "AdvToolBarPager12"};
inline constexpr const char* kRibbonPageCaptions[2] = {"Задание", "Справочники"};

struct RibbonGroup {
    int page;
    const char* name;     // the group's component
    const char* caption;  // design caption of its caption text (name + "Caption")
    bool captions_shown;  // its buttons show their captions beside the icons
};

enum class RibbonItemKind {
    Action,    // a button bound to the action `name`
    CheckBox,  // FastReport
    Edit,      // FileNameEdit1
};

struct RibbonRow {
    const char* group;
    RibbonItemKind kind;
    const char* name;  // the action or the component
    const char* icon;  // icon name; "" for none
};

const std::vector<RibbonGroup>& RibbonGroups();
// Items in group order and, inside a group, in button order.
const std::vector<RibbonRow>& RibbonTable();

// "form1_" + the name in lower case + "_caption" (section MAIN), and the
// hint key "form1_" + the name in lower case (section HINT).
std::string ActionCaptionKey(const std::string& action_name);
std::string ActionHintKey(const std::string& action_name);
// The key of a group's caption text: "form1_" + group name in lower case +
// "_caption" (the text component's name without its trailing "Caption").
std::string GroupCaptionKey(const std::string& group_name);
std::string PageCaptionKey(int page);
std::string KindTabCaptionKey(int kind);
// Design texts of the five task-kind tabs.
inline constexpr const char* kKindTabCaptions[5] = {"ВЛ", "КЛ", "ВЛ + КЛ", "Т/АТ", "Реакторы"};

// ---- Quick-access bar and menus --------------------------------------------

struct QuickAccessItem {
    const char* component;
    const char* action;  // "" for the collapse toggle
};
const std::vector<QuickAccessItem>& QuickAccessTable();

// Menu items by action name; "-" is a separator.
const std::vector<const char*>& PopZadItems();
const std::vector<const char*>& PopCalcItems();
const std::vector<const char*>& SheetTabMenuItems();

}  // namespace korv::mainwindow
