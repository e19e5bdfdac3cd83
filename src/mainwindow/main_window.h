#pragma once
// The main window on GTK (TForm1): the ribbon with its quick-access bar,
// the task-kind tabs, the task grid with the sheet-tab bar, the right and
// bottom panels behind their splitters and the status bar with the zoom.
// The window decides nothing: it builds its widgets from the core's
// tables, forwards every event to the core inside the core's guard and
// shows what the core holds after each refresh.

#include <gtkmm.h>

#include <memory>
#include <string>
#include <vector>

#include "app/gtk/action_binding.h"
#include "app/gtk/grid_view.h"
#include "app/gtk/window_registry.h"
#include "mainwindow/core/catalog_commands.h"
#include "mainwindow/core/main_window_core.h"
#include "mainwindow/core/task_grid_painter.h"
#include "mainwindow/result_panels.h"
#include "mainwindow/ribbon_view.h"
#include "mainwindow/task_grid_mouse.h"

namespace korv::mainwindow {

inline constexpr const char* kMainFormName = "Form1";

// The key the window sees first for a key press: letters by the key's
// place (hardware keycode), so that Ctrl+S, Ctrl+C and Ctrl+V work with a
// Cyrillic layout as well.
MainKey MainKeyOf(guint keyval, guint16 hardware_keycode);

class MainWindow : public Gtk::Window, private ProgramMainWindowServices {
public:
    // The window works on task and config (the program's current task and
    // settings), asks through dialogs and opens documents through launcher;
    // all must outlive it. It is created (FormCreate) when this returns.
    MainWindow(model::struct_Task& task, app::struct_varConfig& config, ui::Dialogs& dialogs,
               ui::DesktopLauncher& launcher);
    ~MainWindow() override;

    MainWindowCore& core() { return core_; }
    TaskGridPainter& painter() { return painter_; }

    // Widgets, for tests.
    RibbonView& ribbon() { return ribbon_; }
    gtk::GridView& grid_view() { return grid_view_; }
    TaskGridMouse& grid_mouse() { return *grid_mouse_; }
    Gtk::Notebook& kind_tabs() { return kind_tabs_; }
    Gtk::Notebook& sheet_tabs() { return sheet_tabs_; }
    Gtk::Label& title_label() { return title_; }
    Gtk::Button& help_link() { return status_help_; }
    Gtk::Label& status_label() { return status_; }
    Gtk::Scale& zoom_slider() { return zoom_slider_; }
    Gtk::Button& zoom_out_button() { return zoom_out_; }
    Gtk::Button& zoom_in_button() { return zoom_in_; }
    Gtk::Button& zoom_reset_button() { return zoom_reset_; }
    Gtk::Button& ribbon_toggle() { return ribbon_toggle_; }
    Gtk::Button& ribbon_help() { return ribbon_help_; }
    Gtk::Widget& right_panel() { return right_panel_; }
    Gtk::Widget& bottom_panel() { return bottom_panel_; }
    // The mutual-parameter and segment geometry panels inside them.
    ResultPanels& result_panels() { return *panels_; }
    Gtk::Menu& grid_menu(GridPopup popup) { return popup == GridPopup::popCalc ? pop_calc_ : pop_zad_; }
    Gtk::Menu& sheet_tab_menu() { return sheet_menu_; }
    // The quick-access button of an action ("aTaskSave", "aAbout", "AExit").
    Gtk::Button* quick_button(const std::string& action);

    // Shows the core's state in every widget.
    void Render();

protected:
    // Sized and placed to fit the screen, as every window is.
    void on_show() override;

private:
    // ---- Services the core asks of its window ----
    void ShowSettingsForm() override;
    void ShowAboutBox() override;
    // The result side and the segment plan (result_panels.h).
    void LayoutWorkArea() override;
    void BuildMutualPanel(int col) override;
    void UpdateSegmentPlan(int col, int row) override;
    void ApplyGeometryCaptions() override;
    void ApplyResultCaptions() override;
    std::optional<model::struct_varSegment_LC> EditSegmentHeader(const model::struct_Task& task, int col) override;
    std::optional<model::struct_varLC> EditOverheadRow(const model::struct_Task& task, int col, int row) override;
    void RequestClose() override;
    void Refreshed() override;
    void ActionStatesChanged() override;
    std::optional<model::struct_varLC> EditCableRow(const model::struct_Task& task, int col, int row) override;
    std::optional<model::struct_varTAT> EditTATRow(const model::struct_Task& task, int col, int row) override;
    std::optional<model::struct_varReac> EditReacRow(const model::struct_Task& task, int col, int row) override;
    std::optional<model::struct_varSegment_LC> EditSegmentModelling(const model::struct_Task& task, int col) override;
    void ShowExportWindow(model::struct_Task& task) override;
    // The task grid's block drag (task_grid_mouse.h).
    bool BlockDragArmed() const override;
    void CancelBlockDrag() override;
    void CheckGridResize() override;

    void BuildQuickAccess();
    void BuildSheetBar();
    void BuildStatusBar();
    void BuildMenu(Gtk::Menu& menu, const std::vector<const char*>& items);
    void ConnectEvents();
    void RenderSheetTabs();
    bool OnKeyPress(GdkEventKey* e);
    void Forward(const std::function<void()>& f) { core_.guard().Run(f); }
    void PaintCell(drawing::Canvas& canvas, int col, int row, const drawing::Rect& rect, ui::GridCellState state);

    model::struct_Task& task_;
    ui::Dialogs& dialogs_;
    ui::DesktopLauncher& launcher_;
    MainWindowCore core_;
    TaskGridPainter painter_;
    // Taken again at each Render, so that a language switch shows at once.
    ResultCellTexts result_texts_;

    Gtk::Box root_{Gtk::ORIENTATION_VERTICAL};
    // pnlRibbon: the quick-access bar over the ribbon pages.
    Gtk::Box ribbon_panel_{Gtk::ORIENTATION_VERTICAL};
    Gtk::Box quick_access_{Gtk::ORIENTATION_HORIZONTAL, 2};
    Gtk::Box quick_left_{Gtk::ORIENTATION_HORIZONTAL, 2};
    Gtk::Box quick_right_{Gtk::ORIENTATION_HORIZONTAL, 2};
    std::vector<std::pair<std::string, std::unique_ptr<Gtk::Button>>> quick_buttons_;
    Gtk::Label title_;
    Gtk::Button ribbon_help_;
    Gtk::Button ribbon_toggle_;
    RibbonView ribbon_;
    // The task-kind tabs: tabs only, the grid lies below them.
    Gtk::Notebook kind_tabs_;
    std::vector<std::unique_ptr<Gtk::Box>> kind_pages_;
    std::vector<std::unique_ptr<Gtk::Label>> kind_labels_;
    // The work area: bottom panel under, right panel beside the grid.
    Gtk::Paned right_split_{Gtk::ORIENTATION_HORIZONTAL};
    Gtk::Paned bottom_split_{Gtk::ORIENTATION_VERTICAL};
    Gtk::Box grid_panel_{Gtk::ORIENTATION_VERTICAL};
    gtk::GridView grid_view_;
    Gtk::Box sheet_bar_{Gtk::ORIENTATION_HORIZONTAL, 2};
    Gtk::Button load_zolmw_;
    Gtk::Button load_devud_;
    Gtk::Notebook sheet_tabs_;
    std::vector<std::unique_ptr<Gtk::Box>> sheet_pages_;
    std::vector<std::unique_ptr<Gtk::Label>> sheet_labels_;
    std::vector<std::string> shown_sheet_tabs_;
    Gtk::Button add_sheet_;
    Gtk::Frame right_panel_;
    Gtk::Frame bottom_panel_;
    std::unique_ptr<ResultPanels> panels_;
    // pnlStatus.
    Gtk::Box status_bar_{Gtk::ORIENTATION_HORIZONTAL, 4};
    Gtk::Button status_help_;
    Gtk::Label status_;
    Gtk::Button zoom_out_;
    Gtk::Scale zoom_slider_{Gtk::ORIENTATION_HORIZONTAL};
    Gtk::Button zoom_in_;
    Gtk::Button zoom_reset_;
    Gtk::Menu pop_zad_;
    Gtk::Menu pop_calc_;
    Gtk::Menu sheet_menu_;
    std::vector<std::unique_ptr<Gtk::MenuItem>> menu_items_;
    std::vector<std::unique_ptr<gtk::MenuItemBinding>> menu_bindings_;
    std::vector<std::unique_ptr<gtk::ButtonBinding>> bindings_;
    std::vector<gtk::ScopedConnection> connections_;
    gtk::ScopedConnection restore_tabs_;
    // Set while Render writes into the widgets, so that their change
    // signals are not sent back to the core.
    bool rendering_ = false;
    // The second ribbon page's commands on the catalog file.
    std::unique_ptr<CatalogCommands> catalog_commands_;
    std::unique_ptr<TaskGridMouse> grid_mouse_;
    bool right_panel_placed_ = false;
    bool bottom_panel_placed_ = false;
};

// The main window for the snapshot tool and the window tests ("Form1", also
// found as "main"), opened on the given task or a new one.
void RegisterMainWindows(gtk::WindowRegistry& registry);

}  // namespace korv::mainwindow
