#pragma once
// The main window without its widgets: the action list and the states of
// its actions, the one guard every task action runs in, the refresh that
// rebuilds the window from the task, the translated captions, the
// task-kind and sheet tabs with their drag, the zoom, the keys the window
// sees first, and the settings, help, about and exit commands. The GTK
// window builds its widgets from the tables of main_actions.h, forwards
// every event here and shows what the accessors return after Refreshed().

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "app/ui/action.h"
#include "app/ui/action_guard.h"
#include "app/ui/dialogs.h"
#include "app/ui/grid_view_core.h"
#include "app/ui/language_texts.h"
#include "mainwindow/core/action_states.h"
#include "mainwindow/core/cell_editing.h"
#include "mainwindow/core/object_details.h"
#include "mainwindow/core/settings_changes.h"
#include "model/task_records.h"

namespace korv::mainwindow {

// What the window needs of the rest of the program and of its GTK shell.
// Every member has a harmless default, so a test overrides only what it
// watches.
class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;
    // Modal windows of other parts of the program.
    virtual void ShowSettingsForm() {}
    virtual void ShowAboutBox() {}
    // Asks the window to close; closing runs FormCloseQuery.
    virtual void RequestClose() {}
    // The data-entry forms of a cell (CellFormFor says which): each shows
    // its form modally on the record it reads from the task and gives back
    // the edited record, or nothing when the user closed it without saving;
    // the window stores it. A form not built yet opens nothing.
    virtual std::optional<model::struct_varSegment_LC> EditSegmentHeader(const model::struct_Task& task, int col) {
        return std::nullopt;
    }
    virtual std::optional<model::struct_varLC> EditOverheadRow(const model::struct_Task& task, int col, int row) {
        return std::nullopt;
    }
    virtual std::optional<model::struct_varLC> EditCableRow(const model::struct_Task& task, int col, int row) {
        return std::nullopt;
    }
    virtual std::optional<model::struct_varTAT> EditTATRow(const model::struct_Task& task, int col, int row) {
        return std::nullopt;
    }
    virtual std::optional<model::struct_varReac> EditReacRow(const model::struct_Task& task, int col, int row) {
        return std::nullopt;
    }
    // The segment-modelling form of a cable segment: the edited segment, or
    // nothing.
    virtual std::optional<model::struct_varSegment_LC> EditSegmentModelling(const model::struct_Task& task,
                                                                             int col) {
        return std::nullopt;
    }
    // The export window: created, filled from the task, shown modally and
    // freed, also when showing fails. Its branch-type switch changes the
    // task's results.
    virtual void ShowExportWindow(model::struct_Task& task) {}
    virtual bool BlockDragArmed() const { return false; }
    virtual void CancelBlockDrag() {}
    // The interface language.
    virtual void SwitchLanguage(const std::string& language_file) {}
    virtual bool RussianInterface() const { return true; }
    virtual std::string LanguageCode() const { return "ru"; }
    virtual std::string BaseDir() const;
    // The catalog was chosen anew: the not-prepared mark goes, the catalog
    // connection follows the settings and the voltage classes are reloaded.
    virtual void RepointCatalog() {}
    // The result side and the segment plan.
    virtual void LayoutWorkArea() {}
    virtual void BuildMutualPanel(int col) {}
    virtual void UpdateSegmentPlan(int col, int row) {}
    virtual void CheckGridResize() {}
    virtual void ApplyGeometryCaptions() {}
    virtual void ApplyResultCaptions() {}
    // The state changed; the view shows it.
    virtual void Refreshed() {}
    // The action states were worked out again (the tabs' enabled states
    // among them); the view shows them.
    virtual void ActionStatesChanged() {}
};

// The program's own language switch and catalog repointing; everything else
// stays with the GTK shell that derives from it.
class ProgramMainWindowServices : public MainWindowServices {
public:
    void SwitchLanguage(const std::string& language_file) override;
    bool RussianInterface() const override;
    std::string LanguageCode() const override;
    void RepointCatalog() override;
};

// The keys the window handles before the focused control.
enum class MainKey { F1, Enter, S, C, V, Escape, Other };

class MainWindowCore {
public:
    MainWindowCore(model::struct_Task& task, app::struct_varConfig& config, ui::Dialogs& dialogs,
                   ui::DesktopLauncher& launcher, const ui::LanguageTexts& texts, const drawing::TextMetrics& metrics,
                   MainWindowServices& services);
    MainWindowCore(const MainWindowCore&) = delete;
    MainWindowCore& operator=(const MainWindowCore&) = delete;

    // ---- Lifecycle ----
    // Resets a task without an overhead sheet, sets the created flag,
    // translates the captions and refreshes.
    void FormCreate();
    bool created() const { return created_; }
    bool updating() const { return updating_; }

    // ---- Actions and the guard ----
    ui::ActionList& actions() { return actions_; }
    // The action of that name; raises for an unknown one.
    ui::Action& action(const std::string& name);
    // The work of a task action; it runs inside the common guard.
    void BindTaskCommand(const std::string& name, std::function<void()> work);
    // The work of a catalog action: only its exceptions are shown.
    void BindCatalogCommand(const std::string& name, std::function<void()> work);
    // The common guard: the states brought up to date, a silent refusal
    // when the action is now disabled or hidden, the work, then the refresh
    // and the states again; an exception's message in one message box (the
    // window's guard shows it) and no refresh. Returns whether the work ran
    // to its end; run from inside another guarded handler, an exception
    // goes on to that handler's guard, so one failure shows one message.
    bool RunTaskAction(const std::string& name, const std::function<void()>& work, bool refresh = true);
    // The guard every action and every other handler of the user's input
    // runs in; the GTK window forwards its events through it.
    ui::ActionGuard& guard() { return guard_; }
    void UpdateActionStates();
    void RefreshActionStates() { UpdateActionStates(); }
    // Window activation and the popup menus.
    void StudyActionUpdate();
    const ActionStates& action_states() const { return states_; }

    // ---- Refresh and captions ----
    void RefreshMainWindow();
    void ApplyRibbonCaptions();
    void UpdateStatusLine(const std::string& text);
    // Measures the object details with the grid's current widths.
    void UpdateObjectDetails(int min_height);

    // ---- Task marks ----
    void MarkTaskChanged();
    void ReturnToInput();
    bool ConfirmSaveChanges();
    bool FormCloseQuery() { return ConfirmSaveChanges(); }

    // ---- Task files ----
    void NewTask();
    // Reads the *.pdj file into a fresh record that replaces the task only
    // when the whole file was read.
    void OpenTaskIntoWindow(const std::string& path);
    // Converts the legacy study into the *.pdj beside it (replacing an
    // existing one only when overwrite is allowed), then opens that.
    void OpenTaskFile(const std::string& path, bool overwrite);
    // Saves under the window's file name, asking for one when ask_name is
    // set or there is none; false when nothing was saved (a failed write
    // has shown its message).
    bool SaveWindowTask(bool ask_name);
    void StoreTaskFile(const std::string& path);
    void aTaskNewExecute();
    void aTaskOpenExecute();
    void aTaskSaveExecute();
    void aTaskSaveAsExecute();
    // The file dialogs' filters.
    std::vector<ui::FileFilter> OpenDialogFilters() const;
    static std::vector<ui::FileFilter> SaveDialogFilters();

    // ---- Calculate and back ----
    void CalculateTask();
    // Calculates transformer and reactor sheets for the export window; true
    // when the task has results to show.
    bool PrepareExportResults();
    void aTaskCalcExecute();
    void aTaskBackExecute();
    void aUdPolnExecute();
    void aExportExecute();

    // ---- Cell editing, structure, copy and paste ----
    // Opens the data-entry form of the cell (double click, Enter, aCellEdit).
    void EditCurrentCell(int col, int row);
    void aCellEditExecute();
    void aColEditExecute();
    void aSheetAddExecute();
    void aSheetRenameExecute();
    void aSheetCopyExecute();
    void aSheetDeleteExecute();
    void aColInsertLeftExecute();
    void aColInsertRightExecute();
    void aRowInsertUpExecute();
    void aRowInsertDownExecute();
    void aCellDeleteExecute();
    void aColDeleteExecute();
    void aRowDeleteExecute();
    void aCopyExecute();
    void aPasteExecute();
    PasteCheck CheckPasteTarget() const;

    // ---- Task-kind and sheet tabs ----
    void FillSheetTabs();
    // The user picked a tab: false when the window refuses it (while the
    // task is calculated); the view then shows kind_tab_index() again.
    bool TaskKindTabChanged(int index);
    void SelectTaskKind(int index);
    bool SheetTabChanged(int index);
    void SelectSheet(int index);
    bool MoveSheetTab(int from, int to);
    // Reordering by drag: tab_under is the tab under the point, -1 for none.
    void SheetTabMouseDown(ui::GridMouseButton button, int x, int y, int tab_under);
    // True when the tab drag starts now.
    bool SheetTabMouseMove(bool left_held, int x, int y, int drag_threshold);
    void SheetTabMouseUp(ui::GridMouseButton button);
    void SheetTabMouseLeave();
    bool SheetTabDragOver(bool from_sheet_tabs, int tab_under) const;
    void SheetTabDragDrop(bool from_sheet_tabs, int tab_under);
    void SheetTabEndDrag();
    int drag_tab_index() const { return drag_index_; }
    bool drag_armed() const { return drag_armed_; }
    // The sheet-tab menu: whether it opens; a tab other than the selected
    // one is selected first (by_keyboard: the selected tab is meant).
    bool SheetTabContextPopup(int tab_under, bool by_keyboard);

    // ---- Ribbon, zoom and keys ----
    void ToggleRibbon();
    void ZoomChanged(int position);  // the slider moved
    void ZoomStepClick(int tag);     // − and + (tags −10 and 10)
    void ZoomResetClick();           // the "100%" button
    // True when the key was consumed.
    bool FormKeyDown(MainKey key, bool ctrl, bool grid_focused);
    void GridKeyReleased();

    // ---- Settings, help, about, exit ----
    void aConfigExecute();
    void Action1Execute();
    void aAboutExecute();
    void AExitExecute();
    // The click on the status bar's help link (no guard).
    void OpenHelp();
    void ApplySettingsReactions(const app::struct_varConfig& previous);
    void SetCatalogPathEdit();

    // ---- State the view shows ----
    ui::GridViewCore& grid() { return grid_; }
    const ui::GridViewCore& grid() const { return grid_; }
    const model::struct_Task& task() const { return task_; }
    const std::string& task_file_name() const { return task_file_name_; }
    void SetTaskFileName(const std::string& path) { task_file_name_ = path; }
    int zoom_percent() const { return zoom_; }
    std::string zoom_caption() const { return std::to_string(zoom_) + "%"; }
    bool ribbon_collapsed() const { return ribbon_collapsed_; }
    int ribbon_height() const { return ribbon_collapsed_ ? kQuickAccessHeight : ribbon_full_height_; }
    bool ribbon_pages_visible() const { return !ribbon_collapsed_; }
    std::string ribbon_toggle_caption() const { return ribbon_collapsed_ ? "⌄" : "⌃"; }
    int kind_tab_index() const { return kind_tab_index_; }
    const std::vector<std::string>& sheet_tabs() const { return sheet_tabs_; }
    int sheet_tab_index() const { return sheet_tab_index_; }
    bool kind_tabs_enabled() const { return states_.kind_tabs_enabled; }
    bool sheet_bar_enabled() const { return states_.sheet_bar_enabled; }
    bool fast_report_enabled() const { return states_.fast_report_enabled; }
    bool fast_report_checked() const { return fast_report_checked_; }
    void SetFastReportChecked(bool on) { fast_report_checked_ = on; }
    GridPopup grid_popup() const { return states_.popup; }
    bool geometry_panel_visible() const { return geometry_panel_visible_; }
    bool mutual_panel_visible() const { return mutual_panel_visible_; }
    const std::string& status_text() const { return status_text_; }
    const std::string& status_hint() const { return status_hint_; }
    const std::string& status_help_caption() const { return status_help_; }
    const std::string& title_text() const { return title_; }
    const std::string& page_caption(int page) const { return page_captions_[page == 1 ? 1 : 0]; }
    const std::string& kind_tab_caption(int kind) const { return kind_tab_captions_[static_cast<std::size_t>(kind)]; }
    // A ribbon group's caption by the group's name ("AdvToolBar9").
    std::string group_caption(const std::string& group) const;
    // Captions of the buttons that do not show their action's caption.
    const std::string& quick_save_caption() const { return quick_save_caption_; }
    const std::string& add_sheet_caption() const { return add_sheet_caption_; }
    const std::string& ribbon_help_caption() const { return ribbon_help_caption_; }
    const std::string& fast_report_hint() const { return fast_report_hint_; }
    const CatalogPathDisplay& catalog_path_edit() const { return catalog_path_; }
    const ObjectDetailsLayout& object_details() const { return details_; }
    // The screen's density; pixel constants of the drawings scale with it.
    void SetPixelsPerInch(int ppi) { ppi_ = ppi; }
    int pixels_per_inch() const { return ppi_; }

    static constexpr int kQuickAccessHeight = 28;

private:
    // Sets the updating flag for a scope and clears it in every case.
    class UpdatingScope {
    public:
        explicit UpdatingScope(bool& flag) : flag_(flag) { flag_ = true; }
        ~UpdatingScope() { flag_ = false; }
        UpdatingScope(const UpdatingScope&) = delete;
        UpdatingScope& operator=(const UpdatingScope&) = delete;

    private:
        bool& flag_;
    };

    void ConnectGrid();
    void BindOwnCommands();
    void SetCurrentSheetIndex(int index);
    // A message of section MESSAGES with the key written with capitals as
    // its default.
    std::string Message(const std::string& key, const std::string& def) const;
    // TEXT keys whose default follows the interface language.
    std::string TextByLanguage(const char* key, const char* ru, const char* en) const;
    // Runs the edit on a copy of the task and puts the copy in its place
    // only when the edit returns normally, then marks the task changed.
    template <class F>
    void EditTaskCopy(F&& edit);
    // The current cell, its column taken as 2 on transformer and reactor
    // sheets.
    ui::GridCoord CommandCell() const;
    // A confirmation with Yes and No: true only for Yes.
    bool Confirm(const std::string& question);
    // Work that is no action of the list (the grid's double click and
    // Enter, Paste with its own steps): its exception's message is shown.
    void Guarded(const std::function<void()>& work);
    void GuardedEdit(int col, int row);

    model::struct_Task& task_;
    app::struct_varConfig& config_;
    ui::Dialogs& dialogs_;
    ui::DesktopLauncher& launcher_;
    const ui::LanguageTexts& texts_;
    const drawing::TextMetrics& metrics_;
    MainWindowServices& services_;

    ui::ActionGuard guard_;
    ui::ActionList actions_;
    ui::GridViewCore grid_;
    ActionStates states_;
    ObjectDetailsLayout details_;

    bool created_ = false;
    bool updating_ = false;
    std::string task_file_name_;
    int zoom_ = 100;
    int ppi_ = 96;
    bool ribbon_collapsed_ = false;
    int ribbon_full_height_ = 115;
    int kind_tab_index_ = 0;
    std::vector<std::string> sheet_tabs_;
    int sheet_tab_index_ = -1;
    bool fast_report_checked_ = false;
    bool geometry_panel_visible_ = true;
    bool mutual_panel_visible_ = false;
    std::string status_text_;
    std::string status_hint_;
    std::string status_help_ = "F1 — Справка";
    std::string title_;
    std::array<std::string, 2> page_captions_;
    std::array<std::string, 5> kind_tab_captions_;
    std::map<std::string, std::string> group_captions_;
    std::string quick_save_caption_ = "Сохранить";
    std::string add_sheet_caption_ = "+";
    std::string ribbon_help_caption_ = "?";
    std::string fast_report_hint_ = "Открыть экспорт после расчёта";
    CatalogPathDisplay catalog_path_;

    // Sheet-tab drag.
    int drag_index_ = -1;
    int drag_start_x_ = 0;
    int drag_start_y_ = 0;
    bool drag_armed_ = false;
};

}  // namespace korv::mainwindow
