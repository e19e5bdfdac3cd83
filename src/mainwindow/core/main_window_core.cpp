/*
 * Runs the main window's logic without widgets: it keeps captions, tabs, zoom and drag state in
 * fields and turns user events into changes of the task. A task command passes through
 * RunTaskAction, which recomputes the action states, drops the call if the action is disabled,
 * runs the work under the guard and, when asked, rebuilds the view from the task. FormCreate has
 * to run first, because the event handlers and state updates do nothing while created_ is false.
 * The updating_ flag marks a rebuild in progress, so that events raised by the rebuild are not
 * taken for user input.
 */
#include "mainwindow/core/main_window_core.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "settings/languages.h"
#include "settings/paths.h"
#include "app/ui/data_modules.h"
#include "base/errors.h"
#include "base/text.h"
#include "catalog/catalog_db.h"
#include "catalog/catalog_records.h"
#include "mainwindow/core/grid_layout.h"
#include "mainwindow/core/main_actions.h"
#include "model/sheet_editing.h"
#include "model/task_sheets.h"
#include "model/units.h"

namespace korv::mainwindow {

// ---- Services ------------------------------------------------------------------

std::string MainWindowServices::BaseDir() const { return app::GetAppBaseDir(); }

void ProgramMainWindowServices::SwitchLanguage(const std::string& language_file) {
    app::SetInterfaceLanguage(BaseDir(), language_file);
}

// The language is recognised by its file name alone, in any letter case: "russian.ini" counts, a
// Russian text file under another name does not.
bool ProgramMainWindowServices::RussianInterface() const {
    return base::AsciiEqualIgnoreCase(app::GetLanguageFileName(), "Russian.ini");
}

std::string ProgramMainWindowServices::LanguageCode() const { return app::GetLangCode(); }

void ProgramMainWindowServices::RepointCatalog() {
    // The flag is shared by the whole catalog namespace, so it is cleared before the new path is
    // opened and a state left by the former catalog does not carry over.
    catalog::CatalogNotPrepared = false;
    // The connection lives only for this call; what outlasts it is the table of voltage classes.
    std::unique_ptr<catalog::TCatalogDatabase> db;
    // With a data module present, the path is applied to it first, because the database is then
    // created from the module's own Database value. Without one, the catalog path is used
    // directly.
    if (ui::TDM2* dm = ui::DM2()) {
        ui::ApplyCatalogDatabasePath(*dm);
        db = ui::NewCatalogDatabase(*dm, dm->ZCSprav.Database, true);
    } else {
        db = catalog::CreateCatalogDatabase(catalog::GetCatalogDatabasePath(), true);
    }
    // Read into a scratch table first: a catalog that fails half-way leaves
    // the classes in force as they were.
    model::struct_varU classes;
    catalog::LoadVoltageClasses(*db, classes);
    model::VoltageClasses() = std::move(classes);
}

// ---- Construction ----------------------------------------------------------------

MainWindowCore::MainWindowCore(model::struct_Task& task, app::struct_varConfig& config, ui::Dialogs& dialogs,
                               ui::DesktopLauncher& launcher, const ui::LanguageTexts& texts,
                               const drawing::TextMetrics& metrics, MainWindowServices& services)
    : task_(task),
      config_(config),
      dialogs_(dialogs),
      launcher_(launcher),
      texts_(texts),
      metrics_(metrics),
      services_(services),
      guard_(dialogs, &texts) {
    // The list is given the address of guard_, and the handlers bound below capture this, so the
    // object has to stay at one address for as long as actions can run.
    actions_.SetGuard(&guard_);
    BuildMainActions(actions_);
    // One update recomputes the states of all actions together, whichever action asked for it.
    // Find is dereferenced without a test because BuildMainActions has just added every name of
    // this same table.
    for (const auto& row : MainActionTable())
        if (row.task) actions_.Find(row.name)->OnUpdate([this](ui::Action&) { UpdateActionStates(); });
    // The design captions are stored first because ApplyRibbonCaptions passes the present text as
    // the fallback of each lookup.
    for (int p = 0; p < 2; ++p) page_captions_[static_cast<std::size_t>(p)] = kRibbonPageCaptions[p];
    for (int k = 0; k < 5; ++k) kind_tab_captions_[static_cast<std::size_t>(k)] = kKindTabCaptions[k];
    for (const auto& g : RibbonGroups()) group_captions_[g.name] = g.caption;
    BindOwnCommands();
    ConnectGrid();
}

// Throws instead of returning null, so a misspelt name in the handler table already shows when the
// window core is constructed.
ui::Action& MainWindowCore::action(const std::string& name) {
    ui::Action* a = actions_.Find(name);
    if (!a) throw base::EArgumentException("No action " + name + " in the main window");
    return *a;
}

void MainWindowCore::ConnectGrid() {
    grid_.options.range_select = true;
    grid_.options.col_sizing = true;
    grid_.options.row_sizing = true;
    grid_.options.editing = false;
    // RefreshMainWindow sets the selection itself; without the updating_ test that would recompute
    // the states in the middle of a rebuild, before tabs and grid agree.
    grid_.selection_changed = [this] {
        if (created_ && !updating_) UpdateActionStates();
    };
    // The result is true in every case, so this handler never refuses a cell; it only lets the
    // segment plan and the mutual panel follow the selection.
    grid_.select_cell = [this](int col, int row) {
        if (created_ && !updating_) {
            services_.UpdateSegmentPlan(col, row);
            if (mutual_panel_visible_) services_.BuildMutualPanel(col);
        }
        return true;
    };
    // Work is done on button release only. The resize check comes before the state update, so the
    // states are computed from the grid as the drag left it.
    grid_.after_mouse = [this](const ui::GridMouseEvent& e, ui::GridCoord) {
        if (e.kind != ui::GridMouseKind::Up) return;
        if (e.button == ui::GridMouseButton::Left) services_.CheckGridResize();
        if (e.button == ui::GridMouseButton::Left || e.button == ui::GridMouseButton::Right) UpdateActionStates();
    };
    grid_.double_click = [this](int col, int row) { GuardedEdit(col, row); };
}

// Binds the commands whose handlers are members of this class. Names such as aLibrarySave have no
// entry here; BindTaskCommand and BindCatalogCommand attach outside work to an action.
void MainWindowCore::BindOwnCommands() {
    const std::pair<const char*, void (MainWindowCore::*)()> handlers[] = {
        {"aTaskNew", &MainWindowCore::aTaskNewExecute},
        {"aTaskOpen", &MainWindowCore::aTaskOpenExecute},
        {"aTaskSave", &MainWindowCore::aTaskSaveExecute},
        {"aTaskSaveAs", &MainWindowCore::aTaskSaveAsExecute},
        {"aTaskCalc", &MainWindowCore::aTaskCalcExecute},
        {"aTaskBack", &MainWindowCore::aTaskBackExecute},
        {"aExport", &MainWindowCore::aExportExecute},
        {"aUdPoln", &MainWindowCore::aUdPolnExecute},
        {"aCopy", &MainWindowCore::aCopyExecute},
        {"aPaste", &MainWindowCore::aPasteExecute},
        {"aCellEdit", &MainWindowCore::aCellEditExecute},
        {"aColEdit", &MainWindowCore::aColEditExecute},
        {"aSheetAdd", &MainWindowCore::aSheetAddExecute},
        {"aSheetRename", &MainWindowCore::aSheetRenameExecute},
        {"aSheetCopy", &MainWindowCore::aSheetCopyExecute},
        {"aSheetDelete", &MainWindowCore::aSheetDeleteExecute},
        {"aColInsertLeft", &MainWindowCore::aColInsertLeftExecute},
        {"aColInsertRight", &MainWindowCore::aColInsertRightExecute},
        {"aRowInsertUp", &MainWindowCore::aRowInsertUpExecute},
        {"aRowInsertDown", &MainWindowCore::aRowInsertDownExecute},
        {"aCellDelete", &MainWindowCore::aCellDeleteExecute},
        {"aColDelete", &MainWindowCore::aColDeleteExecute},
        {"aRowDelete", &MainWindowCore::aRowDeleteExecute},
        {"aConfig", &MainWindowCore::aConfigExecute},
        {"Action1", &MainWindowCore::Action1Execute},
        {"aAbout", &MainWindowCore::aAboutExecute},
        {"AExit", &MainWindowCore::AExitExecute},
    };
    for (const auto& entry : handlers) {
        // The member pointer is copied into a local and captured by value, because the handlers
        // array is gone once this method returns.
        void (MainWindowCore::*handler)() = entry.second;
        action(entry.first).OnExecute([this, handler](ui::Action&) { (this->*handler)(); });
    }
}

// The name is captured along with the work so that RunTaskAction can test the action's state at
// the moment of the call, not at binding time.
void MainWindowCore::BindTaskCommand(const std::string& name, std::function<void()> work) {
    action(name).OnExecute([this, name, work = std::move(work)](ui::Action&) { RunTaskAction(name, work); });
}

void MainWindowCore::BindCatalogCommand(const std::string& name, std::function<void()> work) {
    // Not the common guard of the task actions: no state update, no
    // refresh; only the message of a failure.
    action(name).OnExecute([this, work = std::move(work)](ui::Action&) { guard_.Run(work); });
}

// ---- Lifecycle ---------------------------------------------------------------------

void MainWindowCore::FormCreate() {
    mutual_panel_visible_ = false;
    zoom_ = 100;
    ribbon_full_height_ = 115;
    SetCatalogPathEdit();
    drag_index_ = -1;
    drag_armed_ = false;
    // A task without overhead sheets is set up before the first refresh, so that the refresh has a
    // sheet to show.
    if (task_.Line_Models.empty()) model::InitializeTask(task_, "", "Лист1");
    // Must precede ApplyRibbonCaptions: that call ends in a refresh, and state updates return at
    // once while created_ is false.
    created_ = true;
    ApplyRibbonCaptions();
}

// ---- The guard -----------------------------------------------------------------------

bool MainWindowCore::RunTaskAction(const std::string& name, const std::function<void()>& work, bool refresh) {
    // The result is true only when the work, and the refresh if asked for, ran to the end. It
    // stays false before FormCreate, for a disabled or hidden action, and when an exception leaves
    // the work.
    if (!created_) return false;
    bool done = false;
    guard_.Run([&] {
        // Recomputed here so that the test below sees the present task and selection rather than
        // those of the last update.
        UpdateActionStates();
        const ui::Action& a = action(name);
        // A key or a stale menu item for a disabled action does nothing.
        if (!a.enabled() || !a.visible()) return;
        work();
        // The refresh runs inside the guard too, so a failure in it is handled like one in the
        // work. The states are computed again because the work may have changed what is allowed.
        if (refresh) {
            RefreshMainWindow();
            UpdateActionStates();
        }
        done = true;
    });
    return done;
}

// Takes a snapshot of grid, tabs and paste caption, derives all states from it and the task, and
// applies them. The result is kept in states_, which the tab handlers consult later to refuse a
// switch.
void MainWindowCore::UpdateActionStates() {
    if (!created_) return;
    ActionStateInputs in;
    in.current = grid_.current();
    in.selection = grid_.selection();
    in.grid_cols = grid_.col_count();
    in.grid_rows = grid_.row_count();
    in.sheet_tab_count = static_cast<int>(sheet_tabs_.size());
    in.sheet_tab_selected = sheet_tab_index_ >= 0;
    in.paste_caption = action("aPaste").caption();
    states_ = ComputeActionStates(task_, in, texts_, services_.RussianInterface());
    ApplyActionStates(actions_, states_);
    services_.ActionStatesChanged();
}

void MainWindowCore::StudyActionUpdate() {
    if (created_ && !updating_) UpdateActionStates();
}

// ---- Refresh ---------------------------------------------------------------------------

void MainWindowCore::RefreshMainWindow() {
    // A nested call is dropped, so a refresh asked for during a rebuild does not start a second
    // one.
    if (updating_) return;
    {
        UpdatingScope scope(updating_);
        const std::int32_t kind = task_.General.Tab_El;
        kind_tab_index_ = kind;
        FillSheetTabs();
        // The zoom is derived from the column width stored in the sheet, so it follows the sheet
        // when another one is selected.
        zoom_ = ZoomFromColumnWidth(kind, model::GetCurrentSheetColWidth(task_));

        // Remembered before the grid is reshaped, since the new shape may not contain this cell.
        const ui::GridCoord keep = grid_.current();
        grid_.BeginUpdate();
        // The destructor pairs BeginUpdate with EndUpdate even when computing the shape or the
        // details throws; otherwise the grid would stay in its update state.
        struct EndUpdate {
            ui::GridViewCore& g;
            ~EndUpdate() { g.EndUpdate(); }
        } end_update{grid_};
        ApplyTaskGridShape(grid_, ComputeTaskGridShape(task_));
        // Runs after the shape is applied because it starts from the grid's new widths and
        // heights. The lower limit is 90: a stored height of 70 gives 90, while 120 stays 120.
        UpdateObjectDetails(std::max(90, model::GetCurrentSheetRowHeight(task_)));
        // The selection stays out of columns and rows 0 and 1. In a grid of 10 columns a
        // remembered column 12 becomes 9, and an invalid position becomes 2; with no column or row
        // beyond the first two, nothing is selected.
        if (grid_.col_count() > 2 && grid_.row_count() > 2) {
            const int col = std::clamp(keep.valid() ? keep.col : 2, 2, grid_.col_count() - 1);
            const int row = std::clamp(keep.valid() ? keep.row : 2, 2, grid_.row_count() - 1);
            grid_.SetSelection({col, row, col, row}, {col, row});
        }
    }
    // This is a range test, so the line kinds must keep consecutive numbers.
    const bool line = task_.General.Tab_El >= model::kTabOverhead && task_.General.Tab_El <= model::kTabOverheadCable;
    geometry_panel_visible_ = line;
    mutual_panel_visible_ = line && task_.General.fCalc;
    // Read again because the selection may have been moved into the new grid above.
    const ui::GridCoord cur = grid_.current();
    if (mutual_panel_visible_) {
        services_.LayoutWorkArea();
        services_.BuildMutualPanel(cur.col);
    }
    UpdateStatusLine(task_file_name_);
    services_.UpdateSegmentPlan(cur.col, cur.row);
    RefreshActionStates();
    services_.Refreshed();
}

void MainWindowCore::UpdateObjectDetails(int min_height) {
    // The heights are a copy that the calculation may change; they are written back row by row
    // afterwards.
    std::vector<int> heights = grid_.row_heights();
    // The namespace qualifier is needed: without it the name would mean this member function,
    // which hides the free one.
    details_ = mainwindow::UpdateObjectDetails(task_, grid_.col_widths(), heights, min_height, zoom_, ppi_,
                                               DetailTexts::From(texts_), metrics_);
    for (int r = 0; r < static_cast<int>(heights.size()); ++r)
        grid_.SetRowHeight(r, heights[static_cast<std::size_t>(r)]);
}

void MainWindowCore::UpdateStatusLine(const std::string& text) {
    status_text_ = text;
    status_hint_ = text.empty() ? texts_.Lookup("TEXT", "main.help_index", "F1 — Справка") : text;
}

void MainWindowCore::ApplyRibbonCaptions() {
    {
        UpdatingScope scope(updating_);
        for (int p = 0; p < 2; ++p) {
            // Held by reference because the present text is both the fallback and the target: a
            // key missing from the language tables leaves the text as it was.
            auto& c = page_captions_[static_cast<std::size_t>(p)];
            c = texts_.Lookup("MAIN", PageCaptionKey(p), c);
        }
        for (int k = 0; k < 5; ++k) {
            auto& c = kind_tab_captions_[static_cast<std::size_t>(k)];
            c = texts_.Lookup("MAIN", KindTabCaptionKey(k), c);
        }
        for (const auto& a : actions_.actions()) {
            // The caption has to be set before the hint, whose fallback is the caption just
            // translated.
            a->SetCaption(texts_.Lookup("MAIN", ActionCaptionKey(a->name()), a->caption()));
            a->SetHint(texts_.Lookup("HINT", ActionHintKey(a->name()), a->caption()));
        }
        for (auto& [group, caption] : group_captions_) caption = texts_.Lookup("MAIN", GroupCaptionKey(group), caption);
        quick_save_caption_.clear();
        add_sheet_caption_ = "+";
        ribbon_help_caption_ = "?";
        title_ = "KORV120LX · " + texts_.Lookup("TEXT", "main.version", "Версия") + " " + app::ProgramVersionText() +
                 " · " + texts_.Lookup("TEXT", "about.build", "Дата сборки") + " " + app::BuildDateText();
        status_help_ = texts_.Lookup("TEXT", "main.help_index", "F1 — Справка");
        services_.ApplyGeometryCaptions();
        fast_report_hint_ = texts_.Lookup("MAIN", "form1_fastreport_caption", fast_report_hint_);
        services_.ApplyResultCaptions();
    }
    // Has to stand outside the scope above, since RefreshMainWindow returns at once while
    // updating_ is set.
    RefreshMainWindow();
}

// Uses find so that asking for an unknown group gives an empty text and adds no entry to the map.
std::string MainWindowCore::group_caption(const std::string& group) const {
    auto it = group_captions_.find(group);
    return it == group_captions_.end() ? std::string() : it->second;
}

// ---- Task marks ---------------------------------------------------------------------------

void MainWindowCore::MarkTaskChanged() {
    // Results computed before an edit no longer match the input, so they are dropped together with
    // the saved mark. The view is not refreshed here; MoveSheetTab, for example, does that itself
    // afterwards.
    task_.General.TaskSaved = false;
    task_.General.fCalc = false;
    model::ClearTaskResults(task_);
}

// Drops the results but leaves the saved mark alone, so that merely looking at another sheet or
// kind does not make the task count as edited.
void MainWindowCore::ReturnToInput() {
    task_.General.fCalc = false;
    model::ClearTaskResults(task_);
    RefreshMainWindow();
}

// Tells the caller whether it may go on. Yes passes on the outcome of the save, so an unsuccessful
// save stops the caller too; No goes on without saving; any other answer stops.
bool MainWindowCore::ConfirmSaveChanges() {
    if (task_.General.TaskSaved) return true;
    const std::string question = Message("ssavequestion", "sSaveQuestion");
    switch (dialogs_.Ask(question, ui::MessageButtons::YesNoCancel)) {
    case ui::MessageResult::Yes: return SaveWindowTask(false);
    case ui::MessageResult::No: return true;
    default: return false;
    }
}

// ---- Tabs --------------------------------------------------------------------------------------

namespace {

// Calls f with the sheet list of the task's current kind and that kind's
// current index.
template <class Task, class F>
void WithKindSheets(Task& task, F&& f) {
    auto& g = task.General;
    switch (g.Tab_El) {
    case model::kTabOverhead: f(task.Line_Models, g.Tab_SheetVL); break;
    case model::kTabCable: f(task.Cable_Models, g.Tab_SheetKL); break;
    case model::kTabOverheadCable: f(task.Line_Cable_Models, g.Tab_SheetVLKL); break;
    case model::kTabTAT: f(task.TAT_Models, g.Tab_SheetTAT); break;
    case model::kTabReac: f(task.Reac_Models, g.Tab_SheetReac); break;
    // For an unknown kind f is not called, which leaves FillSheetTabs with no tabs and index -1.
    default: break;
    }
}

}  // namespace

// The index is stored without a range test; SelectSheet checks it against the tabs beforehand.
void MainWindowCore::SetCurrentSheetIndex(int index) {
    WithKindSheets(task_, [&](auto&, std::int32_t& current) { current = index; });
}

void MainWindowCore::FillSheetTabs() {
    sheet_tabs_.clear();
    int current = 0;
    WithKindSheets(std::as_const(task_), [&](const auto& list, const std::int32_t& index) {
        for (const auto& s : list) sheet_tabs_.push_back(s.title);
        current = index;
    });
    // Only the displayed index is limited, not the one in the task: with three sheets and a stored
    // 5, tab 2 is shown.
    sheet_tab_index_ = sheet_tabs_.empty() ? -1 : std::clamp(current, 0, static_cast<int>(sheet_tabs_.size()) - 1);
}

// True means the notebook may keep its new tab. That is also the answer before creation and during
// a rebuild, when the change comes from the program and nothing has to be done.
bool MainWindowCore::TaskKindTabChanged(int index) {
    if (!created_ || updating_) return true;
    // A notebook has no per-tab enabled state: the switch is refused here.
    if (!states_.kind_tabs_enabled || task_.General.fCalc) return false;
    SelectTaskKind(index);
    return true;
}

// Sets the kind without looking at fCalc; that test belongs to TaskKindTabChanged. Each kind
// remembers its own current sheet, so coming back to a kind shows the sheet left there.
void MainWindowCore::SelectTaskKind(int index) {
    if (index < model::kTabOverhead || index > model::kTabReac) return;
    task_.General.Tab_El = index;
    ReturnToInput();
}

bool MainWindowCore::SheetTabChanged(int index) {
    if (!created_ || updating_) return true;
    if (!states_.sheet_bar_enabled || task_.General.fCalc) return false;
    SelectSheet(index);
    return true;
}

void MainWindowCore::SelectSheet(int index) {
    if (task_.General.fCalc || index < 0 || index >= static_cast<int>(sheet_tabs_.size())) return;
    SetCurrentSheetIndex(index);
    ReturnToInput();
}

// The order of the sheets is part of the task, so a move counts as an edit and clears the saved
// mark. Invalid positions, a move onto itself and a calculated task change nothing and return
// false.
bool MainWindowCore::MoveSheetTab(int from, int to) {
    const int n = static_cast<int>(sheet_tabs_.size());
    if (task_.General.fCalc || from < 0 || to < 0 || from >= n || to >= n) return false;
    if (from == to) return false;
    model::MoveSheet(task_, from, to);
    MarkTaskChanged();
    RefreshMainWindow();
    return true;
}

void MainWindowCore::SheetTabMouseDown(ui::GridMouseButton button, int x, int y, int tab_under) {
    drag_armed_ = false;
    if (button != ui::GridMouseButton::Left || task_.General.fCalc) return;
    // A press beside the tabs gives -1, which leaves the drag unarmed.
    drag_index_ = tab_under >= 0 && tab_under < static_cast<int>(sheet_tabs_.size()) ? tab_under : -1;
    drag_start_x_ = x;
    drag_start_y_ = y;
    drag_armed_ = drag_index_ >= 0;
}

bool MainWindowCore::SheetTabMouseMove(bool left_held, int x, int y, int drag_threshold) {
    // Covers a button released where no mouse-up arrived: the next move without the button disarms
    // the drag.
    if (!left_held) drag_armed_ = false;
    if (!drag_armed_) return false;
    // Reaching the threshold on one axis is enough. With a threshold of 4, an offset of 3 and 3
    // does not start a drag, while 4 and 0 does.
    if (std::abs(x - drag_start_x_) < drag_threshold && std::abs(y - drag_start_y_) < drag_threshold) return false;
    // Disarmed so that one press starts one drag only; drag_index_ is kept, because the drop still
    // needs it.
    drag_armed_ = false;
    return true;
}

void MainWindowCore::SheetTabMouseUp(ui::GridMouseButton button) {
    if (button == ui::GridMouseButton::Left) drag_armed_ = false;
}

void MainWindowCore::SheetTabMouseLeave() { drag_armed_ = false; }

bool MainWindowCore::SheetTabDragOver(bool from_sheet_tabs, int tab_under) const {
    return from_sheet_tabs && !task_.General.fCalc && drag_index_ >= 0 && tab_under >= 0 &&
           tab_under < static_cast<int>(sheet_tabs_.size()) && tab_under != drag_index_;
}

// MoveSheetTab repeats the range tests, so a drop without a dragged tab, where drag_index_ is -1,
// changes nothing.
void MainWindowCore::SheetTabDragDrop(bool from_sheet_tabs, int tab_under) {
    if (from_sheet_tabs) MoveSheetTab(drag_index_, tab_under);
}

void MainWindowCore::SheetTabEndDrag() {
    drag_index_ = -1;
    drag_armed_ = false;
}

// The result says whether the menu may open. From the keyboard there is no tab under the pointer,
// so the current one is taken.
bool MainWindowCore::SheetTabContextPopup(int tab_under, bool by_keyboard) {
    const int tab = by_keyboard ? sheet_tab_index_ : tab_under;
    if (task_.General.fCalc || tab < 0 || tab >= static_cast<int>(sheet_tabs_.size())) return false;
    // The sheet commands act on the current sheet, so the clicked tab is selected before the menu
    // appears.
    if (tab != sheet_tab_index_) {
        sheet_tab_index_ = tab;
        SheetTabChanged(tab);
    }
    StudyActionUpdate();
    return true;
}

// ---- Ribbon, zoom and keys ---------------------------------------------------------------------

void MainWindowCore::ToggleRibbon() { ribbon_collapsed_ = !ribbon_collapsed_; }

void MainWindowCore::ZoomChanged(int position) {
    if (!created_ || updating_) return;
    zoom_ = std::clamp(position, kZoomMin, kZoomMax);
    // The zoom is the sheet's: it goes into the task file with it, but does
    // not count as an edit.
    const SheetZoomSizes s = SheetSizesForZoom(task_.General.Tab_El, zoom_);
    model::SetCurrentSheetRowHeight(task_, s.row_height);
    model::SetCurrentSheetColWidth(task_, s.col_width);
    // The refresh derives zoom_ anew from the column width just stored, so the value shown
    // afterwards comes from the sheet and not directly from the slider.
    RefreshMainWindow();
}

void MainWindowCore::ZoomStepClick(int tag) {
    const int position = SteppedZoom(zoom_, tag);
    // The slider reports only a real change.
    if (position != zoom_) ZoomChanged(position);
}

void MainWindowCore::ZoomResetClick() {
    // At 100 % already the handler runs directly, so the sheet gets exactly
    // the 100 % sizes again.
    ZoomChanged(100);
}

// True means the key is used up. Copy, paste and Enter require the focus in the grid, so that
// other controls keep their own handling of these keys; saving works wherever the focus is.
bool MainWindowCore::FormKeyDown(MainKey key, bool ctrl, bool grid_focused) {
    switch (key) {
    case MainKey::F1:
        action("Action1").Execute();
        return true;
    case MainKey::Enter:
        if (!grid_focused) return false;
        GuardedEdit(grid_.current().col, grid_.current().row);
        return true;
    case MainKey::S:
        if (!ctrl) return false;
        UpdateActionStates();
        action("aTaskSave").Execute();
        return true;
    case MainKey::C:
    case MainKey::V:
        if (!ctrl || !grid_focused) return false;
        UpdateActionStates();
        action(key == MainKey::C ? "aCopy" : "aPaste").Execute();
        return true;
    case MainKey::Escape:
        // Escape is taken only while a block drag is armed; otherwise it is left to the rest of
        // the window.
        if (!services_.BlockDragArmed()) return false;
        services_.CancelBlockDrag();
        return true;
    case MainKey::Other: return false;
    }
    return false;
}

void MainWindowCore::GridKeyReleased() { StudyActionUpdate(); }

// ---- Settings, help, about, exit ------------------------------------------------------------

void MainWindowCore::aConfigExecute() {
    RunTaskAction("aConfig", [this] {
        // A copy, because config_ refers to the shared settings and the comparison afterwards
        // needs the values from before the form was shown.
        const app::struct_varConfig previous = config_;
        services_.ShowSettingsForm();
        ApplySettingsReactions(previous);
    });
}

void MainWindowCore::ApplySettingsReactions(const app::struct_varConfig& previous) {
    const SettingsReactions r = ApplySettingsChanges(previous, config_);
    if (r.return_to_input) ReturnToInput();
    if (r.switch_language) {
        // The language has to be switched before the captions are applied, since their lookups
        // read the texts then in force.
        services_.SwitchLanguage(config_.LanguageFile);
        ApplyRibbonCaptions();
    }
    if (r.catalog_changed) services_.RepointCatalog();
    SetCatalogPathEdit();
}

void MainWindowCore::SetCatalogPathEdit() { catalog_path_ = CatalogPathEditText(config_); }

void MainWindowCore::OpenHelp() {
    const std::string path = app::FindHelpFile(services_.BaseDir(), services_.LanguageCode(), "Form1");
    // A missing document is silent; the document opens with the desktop's
    // viewer from an argument vector.
    if (!path.empty()) launcher_.OpenUri(path);
}

void MainWindowCore::Action1Execute() {
    // Showing help changes nothing in the task, so the refresh is turned off.
    RunTaskAction("Action1", [this] { OpenHelp(); }, false);
}

void MainWindowCore::aAboutExecute() {
    if (!created_) return;
    UpdateActionStates();
    // Uses the guard directly instead of RunTaskAction: a failure is still handled, but the
    // action's state is not tested and the window is not rebuilt.
    guard_.Run([this] { services_.ShowAboutBox(); });
    UpdateActionStates();
}

void MainWindowCore::AExitExecute() {
    if (!created_) return;
    UpdateActionStates();
    // Unlike aAboutExecute, no state update follows, so nothing here works on the window once
    // closing has been requested.
    guard_.Run([this] { services_.RequestClose(); });
}

}  // namespace korv::mainwindow
