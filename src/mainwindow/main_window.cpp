/*
 * Builds the GTK main window around a MainWindowCore, which holds the state that the widgets here
 * show. Key, tab and zoom events go through Forward to the core, and the core calls back through
 * the window's service methods, such as Refreshed, which leads to Render. Render copies the core's
 * state into the widgets with rendering_ set, so that the signals this causes are not taken for
 * user input. The panels and the grid's mouse handling are made in the constructor after the core,
 * so the service methods that need them test for them first. The last part registers the window
 * for opening by name.
 */
#include "mainwindow/main_window.h"

#include <algorithm>
#include <cmath>

#include "app/gtk/about_window.h"
#include "app/gtk/form_window.h"
#include "app/gtk/geometry_report.h"
#include "app/gtk/keys.h"
#include "app/gtk/settings_window.h"
#include "app/ui/language_texts.h"
#include "settings/languages.h"
#include "base/errors.h"
#include "drawing/cairo_canvas.h"
#include "export/gtk/export_window.h"
#include "forms/cable_form_window.h"
#include "forms/catalog_picks.h"
#include "forms/overhead_form_window.h"
#include "forms/reactor_form_window.h"
#include "forms/segment_header_form_window.h"
#include "forms/segment_modeling_window.h"
#include "forms/tat_row_window.h"
#include "model/current_sheet.h"
#include "mainwindow/catalog_windows.h"
#include "mainwindow/core/grid_layout.h"
#include "mainwindow/library_actions.h"
#include "mainwindow/core/main_actions.h"
#include "model/task_sheets.h"

namespace korv::mainwindow {
namespace {

// The sizes the panels open with (the user's splitter moves then hold).
constexpr int kRightPanelMinWidth = kMutualPanelMinWidth;
// Only the height at the moment the panel comes into view; Render applies it once per showing.
constexpr int kBottomPanelHeight = 260;
// The window's design and minimum sizes (pixels, inside the frame).
constexpr int kDesignWidth = 1552, kDesignHeight = 820;
// The lower limits handed to FitWindowToScreen in on_show.
constexpr int kMinimumWidth = 800, kMinimumHeight = 500;

// The tab of the notebook under the pointer of a button event, -1 for none.
int TabUnder(Gtk::Notebook& notebook, const GdkEventButton* e) {
    auto window = notebook.get_window();
    if (!window || !e->window) return -1;
    // The tab labels are laid out in the notebook's window; the event may
    // come in one of its own windows.
    int rx = 0, ry = 0, ox = 0, oy = 0;
    // Both points are converted to root coordinates and subtracted, which gives the pointer
    // relative to the notebook's window whichever child window got the event. A pointer at root
    // 510, 40 over a notebook window starting at 500, 30 becomes 10, 10.
    gdk_window_get_root_coords(e->window, static_cast<gint>(e->x), static_cast<gint>(e->y), &rx, &ry);
    gdk_window_get_root_coords(window->gobj(), 0, 0, &ox, &oy);
    const int x = rx - ox, y = ry - oy;
    for (int i = 0; i < notebook.get_n_pages(); ++i) {
        Gtk::Widget* label = notebook.get_tab_label(*notebook.get_nth_page(i));
        // The label of a tab that is not on screen is not mapped, and its allocation would be no
        // place to compare the pointer with.
        if (!label || !label->get_mapped()) continue;
        const Gtk::Allocation a = label->get_allocation();
        if (x >= a.get_x() && x < a.get_x() + a.get_width() && y >= a.get_y() && y < a.get_y() + a.get_height())
            return i;
    }
    return -1;
}

}  // namespace

// Works in two steps: keys with a fixed symbol are matched first, then letters by their place on
// the keyboard. A key that matches neither becomes Other, which OnKeyPress leaves to GTK.
MainKey MainKeyOf(guint keyval, guint16 hardware_keycode) {
    switch (keyval) {
    case GDK_KEY_F1: return MainKey::F1;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter: return MainKey::Enter;
    case GDK_KEY_Escape: return MainKey::Escape;
    default: break;
    }
    // Letters by the key, not by the layout's symbol, so that Ctrl+S, C and
    // V work with a Cyrillic layout too.
    switch (gtk::LatinLetterOf(keyval, hardware_keycode)) {
    case GDK_KEY_s: return MainKey::S;
    case GDK_KEY_c: return MainKey::C;
    case GDK_KEY_v: return MainKey::V;
    default: return MainKey::Other;
    }
}

// The core receives this window as its services while the window is still being built, so a call
// back may come before the panels and the mouse handling exist. The body creates the widgets
// first, then binds events and actions, and lets the core start last. The task, dialogs and
// launcher are kept by reference and must outlive the window.
MainWindow::MainWindow(model::struct_Task& task, app::struct_varConfig& config, ui::Dialogs& dialogs,
                       ui::DesktopLauncher& launcher)
    : task_(task),
      dialogs_(dialogs),
      launcher_(launcher),
      core_(task, config, dialogs, launcher, ui::CurrentLanguageTexts(), drawing::PangoTextMetrics::Shared(), *this),
      ribbon_(core_),
      grid_view_(core_.grid()) {
    set_name(kMainFormName);
    // The program's name; the ribbon's title line carries version and build.
    set_title("KORV120LXv6");
    // Design size; on show it is held to the screen (and maximised where a
    // window manager does it).
    set_default_size(kDesignWidth, kDesignHeight);
    set_position(Gtk::WIN_POS_CENTER);
    gtk::WatchWindowGeometry(*this);
    core_.guard().describe_other = &gtk::DescribeToolkitException;
    if (auto screen = Gdk::Screen::get_default()) {
        const double dpi = screen->get_resolution();
        // The resolution is negative when the screen has none set, and the core then keeps its own
        // value. Fractions are rounded: 95.6 becomes 96.
        if (dpi > 0) core_.SetPixelsPerInch(static_cast<int>(std::lround(dpi)));
    }

    BuildQuickAccess();
    ribbon_panel_.set_name("pnlRibbon");
    ribbon_panel_.pack_start(quick_access_, false, false);
    ribbon_panel_.pack_start(ribbon_, false, false);
    root_.pack_start(ribbon_panel_, false, false);

    kind_tabs_.set_name("Tab_El_TabSet");
    kind_tabs_.set_show_border(false);
    // The pages are empty boxes: the notebook serves as a tab strip only, and the one grid below
    // it shows the sheets of each kind.
    for (int k = 0; k < 5; ++k) {
        kind_pages_.push_back(std::make_unique<Gtk::Box>());
        kind_labels_.push_back(std::make_unique<Gtk::Label>(kKindTabCaptions[k]));
        kind_tabs_.append_page(*kind_pages_.back(), *kind_labels_.back());
    }
    root_.pack_start(kind_tabs_, false, false);

    grid_view_.set_name("Grid1");
    grid_view_.SetGuard(&core_.guard());
    // Lines of the data cells in the grid's line colour (15329769); the light
    // grey the form gives the grid (0xD6D6D6) is the fixed lines' colour.
    grid_view_.colors.lines = drawing::RgbColor(233, 233, 233);
    grid_view_.colors.fixed_lines = drawing::RgbColor(214, 214, 214);
    // Captures this, like the other hooks set here, so the window must stay at its address while
    // the grid view can paint.
    grid_view_.painter = [this](drawing::Canvas& c, int col, int row, const drawing::Rect& r, ui::GridCellState s) {
        PaintCell(c, col, row, r, s);
    };
    // The place is worked out anew for each cell, so zoom, scrolling and font are those of the
    // moment of painting.
    painter_.draw_result_cell = [this](drawing::Canvas& c, int col, int row, const drawing::Rect& r, bool selected) {
        DrawResultCell(c, task_, ResultCellPlaceOf(core_, col, row, r, selected), result_texts_);
    };
    grid_view_.key_released = [this] { core_.GridKeyReleased(); };
    grid_panel_.set_name("Panel9");
    grid_panel_.pack_start(grid_view_, true, true);
    BuildSheetBar();
    grid_panel_.pack_start(sheet_bar_, false, false);

    right_panel_.set_name("Panel8");
    right_panel_.set_shadow_type(Gtk::SHADOW_IN);
    right_panel_.set_size_request(kRightPanelMinWidth, -1);
    // Keeps the show_all on the root box from revealing the panel; Render alone decides whether it
    // is visible. The bottom panel is treated the same way.
    right_panel_.set_no_show_all(true);
    bottom_panel_.set_name("Panel4");
    bottom_panel_.set_shadow_type(Gtk::SHADOW_IN);
    bottom_panel_.set_size_request(-1, 80);
    bottom_panel_.set_no_show_all(true);
    panels_ = std::make_unique<ResultPanels>(
        task, MutualPanelServices{dialogs, launcher, ui::CurrentLanguageTexts(), drawing::PangoTextMetrics::Shared(), BaseDir()},
        core_.guard());
    right_panel_.add(panels_->mutual_view());
    // The content has to be shown by its own call, because show_all on the root box stops at a
    // panel marked no-show-all.
    panels_->mutual_view().show_all();
    bottom_panel_.add(panels_->geometry_view());
    panels_->geometry_view().show_all();
    // The mutual panel takes the whole height beside the grid and the
    // geometry panel under it: its table, legend and line diagram are not
    // hidden under the geometry panel.
    right_split_.set_name("Panel7");
    // The first flag gives the grid the extra space when the window grows, while the panel beside
    // or below it keeps its size. The second keeps a splitter from squeezing a child below its
    // minimum.
    bottom_split_.pack1(grid_panel_, true, false);
    bottom_split_.pack2(bottom_panel_, false, false);
    right_split_.pack1(bottom_split_, true, false);
    right_split_.pack2(right_panel_, false, false);
    root_.pack_start(right_split_, true, true);

    BuildStatusBar();
    root_.pack_start(status_bar_, false, false);
    add(root_);

    BuildMenu(pop_zad_, PopZadItems());
    BuildMenu(pop_calc_, PopCalcItems());
    BuildMenu(sheet_menu_, SheetTabMenuItems());
    // Runs after the widgets have their first values, so that setting these, for example the
    // slider's 100, reaches no handler.
    ConnectEvents();
    catalog_commands_ = std::make_unique<CatalogCommands>(dialogs_, ui::CurrentLanguageTexts(),
                                                          MainWindowCatalogHooks({this, &dialogs_, &launcher_}));
    catalog_commands_->Bind(core_);
    grid_mouse_ = std::make_unique<TaskGridMouse>(core_, task_, grid_view_, dialogs_, [this] { return RussianInterface(); });
    // Opened from the keyboard the menu has no pointer position to go by, so it hangs from the
    // lower left corner of the cell.
    grid_mouse_->keyboard_menu = [this](const Gdk::Rectangle& cell) {
        grid_menu(core_.grid_popup())
            .popup_at_rect(grid_view_.area().get_window(), cell, Gdk::GRAVITY_SOUTH_WEST, Gdk::GRAVITY_NORTH_WEST,
                           nullptr);
    };
    BindLibraryActions(core_, task_, config, dialogs_);

    // Everything is shown before the core starts, except the two panels, which wait for Render.
    root_.show_all();
    maximize();
    panels_->Created(core_.pixels_per_inch());
    // Last, because the core may call the service methods, and by now the panels, bindings and
    // mouse handling they use exist.
    core_.FormCreate();
}

void MainWindow::on_show() {
    // The size is fitted before the base class shows the window, so that it appears at its final
    // size. A window already on screen keeps the size it has.
    if (!get_mapped()) {
        int width = 0, height = 0;
        get_default_size(width, height);
        gtk::FitWindowToScreen(*this, {width, height}, {kMinimumWidth, kMinimumHeight}, false);
    }
    Gtk::Window::on_show();
}

MainWindow::~MainWindow() {
    // The grid's hooks point into this window.
    core_.grid().context_menu = nullptr;
    // Goes before the pages are removed: taking out the current page makes a notebook emit
    // switch-page, and the core should not hear of that as a tab chosen by the user.
    connections_.clear();
    // Pages leave their notebooks while their tab labels still exist.
    for (Gtk::Notebook* n : {&kind_tabs_, &sheet_tabs_})
        while (n->get_n_pages() > 0) n->remove_page(-1);
}

// Finds the button by its action's name, or gives null. Action1 is not found here, since its
// button is the separate help button on the right.
Gtk::Button* MainWindow::quick_button(const std::string& action) {
    for (auto& [name, b] : quick_buttons_)
        if (name == action) return b.get();
    return nullptr;
}

// ---- Building ----------------------------------------------------------------------

void MainWindow::BuildQuickAccess() {
    quick_access_.set_name("pnlQuickAccess");
    quick_access_.set_border_width(2);
    for (const QuickAccessItem& q : QuickAccessTable()) {
        const std::string action = q.action;
        if (action.empty() || action == "Action1") continue;  // right-aligned, below
        // The list owns the button, while the box and the binding refer to it. Moving the pointer
        // into the list below leaves the button itself in place, so these references stay valid.
        auto b = std::make_unique<Gtk::Button>();
        b->set_name(q.component);
        b->set_relief(Gtk::RELIEF_NONE);
        b->set_focus_on_click(false);
        bindings_.push_back(
            std::make_unique<gtk::ButtonBinding>(*b, core_.action(action), gtk::ButtonLook{false, true, 16}));
        quick_left_.pack_start(*b, false, false);
        quick_buttons_.emplace_back(action, std::move(b));
    }
    ribbon_help_.set_name("btnRibbonHelp");
    ribbon_help_.set_relief(Gtk::RELIEF_NONE);
    ribbon_help_.set_focus_on_click(false);
    bindings_.push_back(
        std::make_unique<gtk::ButtonBinding>(ribbon_help_, core_.action("Action1"), gtk::ButtonLook{false, true, 0}));
    ribbon_toggle_.set_name("btnRibbonToggle");
    ribbon_toggle_.set_relief(Gtk::RELIEF_NONE);
    ribbon_toggle_.set_focus_on_click(false);
    // pack_end fills from the outer edge inwards, so the toggle, packed first, stands outermost
    // and the help button to the left of it.
    quick_right_.pack_end(ribbon_toggle_, false, false);
    quick_right_.pack_end(ribbon_help_, false, false);
    title_.set_name("lblRibbonTitle");
    title_.set_ellipsize(Pango::ELLIPSIZE_END);
    quick_access_.pack_start(quick_left_, false, false);
    // As center widget the title stays in the middle of the row even when the groups on its two
    // sides differ in width, as far as the space allows.
    quick_access_.set_center_widget(title_);
    quick_access_.pack_end(quick_right_, false, false);
}

void MainWindow::BuildSheetBar() {
    sheet_bar_.set_name("pnlSheetTabs");
    // A table local to this function: it refers to the member buttons and is done with after the
    // loop.
    struct Bound {
        Gtk::Button& button;
        const char* name;
        const char* action;
    } bound[] = {{load_zolmw_, "BtnLoadZOLMW", "aZOLMWLoad"}, {load_devud_, "BtnLoadDEVUD", "aDEVUDLoad"}};
    for (auto& b : bound) {
        b.button.set_name(b.name);
        b.button.set_relief(Gtk::RELIEF_NONE);
        b.button.set_always_show_image(true);
        bindings_.push_back(std::make_unique<gtk::ButtonBinding>(b.button, core_.action(b.action)));
        sheet_bar_.pack_start(b.button, false, false);
    }
    sheet_tabs_.set_name("Tab_Sheet_TabSet");
    sheet_tabs_.set_tab_pos(Gtk::POS_BOTTOM);
    sheet_tabs_.set_scrollable(true);
    sheet_tabs_.set_show_border(false);
    sheet_bar_.pack_start(sheet_tabs_, true, true);
    add_sheet_.set_name("btnAddSheet");
    add_sheet_.set_relief(Gtk::RELIEF_NONE);
    bindings_.push_back(
        std::make_unique<gtk::ButtonBinding>(add_sheet_, core_.action("aSheetAdd"), gtk::ButtonLook{false, true, -1}));
    sheet_bar_.pack_start(add_sheet_, false, false);
}

void MainWindow::BuildStatusBar() {
    status_bar_.set_name("pnlStatus");
    status_bar_.set_border_width(2);
    status_help_.set_name("StatusHelp");
    status_help_.set_relief(Gtk::RELIEF_NONE);
    status_help_.set_focus_on_click(false);
    status_.set_name("FStatus");
    status_.set_xalign(0);
    status_.set_ellipsize(Pango::ELLIPSIZE_MIDDLE);
    status_bar_.pack_start(status_help_, false, false);
    status_bar_.pack_start(status_, true, true);
    // Managed, so the status bar that takes the box at the end also deletes it; the controls
    // inside are members of the window.
    auto* zoom = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 2));
    zoom->set_name("pnlStatusZoom");
    zoom_out_.set_name("btnZoomOut");
    zoom_out_.set_label("−");
    zoom_in_.set_name("btnZoomIn");
    zoom_in_.set_label("+");
    zoom_reset_.set_name("AdvGlowButton1");
    for (Gtk::Button* b : {&zoom_out_, &zoom_in_, &zoom_reset_}) {
        b->set_relief(Gtk::RELIEF_NONE);
        b->set_focus_on_click(false);
    }
    zoom_slider_.set_name("AdvTrackBar1");
    // The values are the start, the limits, the arrow-key step, the page step and the page size. A
    // page step moves the zoom as far as the two buttons do, and a page size of 0 lets the slider
    // reach kZoomMax.
    zoom_slider_.set_adjustment(Gtk::Adjustment::create(100, kZoomMin, kZoomMax, 1, kZoomStep, 0));
    zoom_slider_.set_draw_value(false);
    zoom_slider_.set_size_request(160, -1);
    zoom->pack_start(zoom_out_, false, false);
    zoom->pack_start(zoom_slider_, false, false);
    zoom->pack_start(zoom_in_, false, false);
    zoom->pack_start(zoom_reset_, false, false);
    status_bar_.pack_end(*zoom, false, false);
}

// Fills a menu from action names, with "-" standing for a separator. Items and bindings of the
// three menus go into shared lists, which keep them alive as long as the window needs them.
void MainWindow::BuildMenu(Gtk::Menu& menu, const std::vector<const char*>& items) {
    for (const char* name : items) {
        if (std::string(name) == "-") {
            menu_items_.push_back(std::make_unique<Gtk::SeparatorMenuItem>());
            menu.append(*menu_items_.back());
            continue;
        }
        auto item = std::make_unique<Gtk::MenuItem>();
        item->set_name(name);
        // The binding takes the item by reference, which stays good when the pointer moves into
        // menu_items_ below.
        menu_bindings_.push_back(std::make_unique<gtk::MenuItemBinding>(*item, core_.action(name)));
        menu.append(*item);
        menu_items_.push_back(std::move(item));
    }
    menu.show_all();
    // The bindings hide what their actions hide, show_all or not.
    for (auto& b : menu_bindings_) b->Refresh();
    // OnPopup of the three menus: the states brought up to date first.
    connections_.emplace_back(menu.signal_show().connect([this] { core_.StudyActionUpdate(); }));
}

void MainWindow::ConnectEvents() {
    // The false connects the handler ahead of GTK's own, so the core sees a key before the focused
    // widget does.
    connections_.emplace_back(signal_key_press_event().connect(sigc::mem_fun(*this, &MainWindow::OnKeyPress), false));
    connections_.emplace_back(signal_delete_event().connect([this](GdkEventAny*) {
        // Starts as false, so the window closes only after the core has agreed. The handler
        // returns the opposite, since true stops a delete event.
        bool allowed = false;
        Forward([&] { allowed = core_.FormCloseQuery(); });
        return !allowed;
    }));
    connections_.emplace_back(signal_focus_in_event().connect([this](GdkEventFocus*) {
        Forward([this] { core_.StudyActionUpdate(); });
        return false;
    }));
    connections_.emplace_back(ribbon_toggle_.signal_clicked().connect([this] {
        Forward([this] { core_.ToggleRibbon(); });
        // The ribbon's visibility and the toggle's caption are copied from the core here.
        Render();
    }));
    connections_.emplace_back(status_help_.signal_clicked().connect([this] { Forward([this] { core_.OpenHelp(); }); }));
    connections_.emplace_back(zoom_out_.signal_clicked().connect(
        [this] { Forward([this] { core_.ZoomStepClick(-kZoomStep); }); }));
    connections_.emplace_back(
        zoom_in_.signal_clicked().connect([this] { Forward([this] { core_.ZoomStepClick(kZoomStep); }); }));
    connections_.emplace_back(zoom_reset_.signal_clicked().connect([this] { Forward([this] { core_.ZoomResetClick(); }); }));
    connections_.emplace_back(zoom_slider_.signal_value_changed().connect([this] {
        // Render moves the slider as well; without this test its value would come back to the core
        // as a new zoom request.
        if (rendering_) return;
        Forward([this] { core_.ZoomChanged(static_cast<int>(std::lround(zoom_slider_.get_value()))); });
    }));
    // The page has changed when this runs; a refused switch puts the
    // core's tab back (a notebook has no disabled tabs).
    connections_.emplace_back(kind_tabs_.signal_switch_page().connect(
        [this](Gtk::Widget*, guint page) {
            // A page set by Render already matches the core's state and must not be reported as a
            // choice.
            if (rendering_) return;
            bool accepted = true;
            Forward([&] { accepted = core_.TaskKindTabChanged(static_cast<int>(page)); });
            // Render puts the notebook back to the core's page, and the switch this causes is
            // ignored because rendering_ is set.
            if (!accepted) Render();
        },
        true));
    connections_.emplace_back(sheet_tabs_.signal_switch_page().connect(
        [this](Gtk::Widget*, guint page) {
            if (rendering_) return;
            bool accepted = true;
            Forward([&] { accepted = core_.SheetTabChanged(static_cast<int>(page)); });
            if (!accepted) Render();
        },
        true));
    connections_.emplace_back(sheet_tabs_.signal_page_reordered().connect([this](Gtk::Widget* page, guint to) {
        if (rendering_) return;
        int from = -1;
        // The signal gives only the new position. The old one is found by the page widget, as
        // sheet_pages_ still has the order from before the drag.
        for (std::size_t i = 0; i < sheet_pages_.size(); ++i)
            if (sheet_pages_[i].get() == page) from = static_cast<int>(i);
        const int n = static_cast<int>(sheet_pages_.size());
        // An unknown page or a target beyond the list would make the moves below run outside the
        // vectors.
        if (from < 0 || static_cast<int>(to) >= n) return;
        // The notebook has moved the tab already: the window's lists follow
        // it, so that a move the task takes needs no rebuilding here, inside
        // the notebook's own signal.
        auto move = [&](auto& list) {
            auto item = std::move(list[static_cast<std::size_t>(from)]);
            // The target counts positions after the removal, so it needs no correction: moving 0
            // to 2 in A, B, C leaves B, C and then gives B, C, A.
            list.erase(list.begin() + from);
            list.insert(list.begin() + static_cast<int>(to), std::move(item));
        };
        move(sheet_pages_);
        move(sheet_labels_);
        // The shown captions move too; RenderSheetTabs then finds them equal to the core's list
        // and leaves the notebook alone.
        move(shown_sheet_tabs_);
        bool moved = false;
        Forward([&] { moved = core_.MoveSheetTab(from, static_cast<int>(to)); });
        if (!moved) {
            // Refused: the tabs go back to the task's order once the
            // notebook is done with its drag.
            shown_sheet_tabs_.clear();
            // With the shown list emptied, RenderSheetTabs sees a difference and rebuilds the tabs
            // in the core's order. Returning false lets the idle handler run just once.
            restore_tabs_ = Glib::signal_idle().connect([this] {
                Render();
                return false;
            });
        }
    }));
    // The tab's menu acts on the sheet clicked, which is selected first.
    connections_.emplace_back(sheet_tabs_.signal_button_press_event().connect(
        [this](GdkEventButton* e) {
            // Other buttons and double clicks go on to the notebook, which needs them for
            // selecting and dragging tabs.
            if (e->type != GDK_BUTTON_PRESS || e->button != 3) return false;
            const int tab = TabUnder(sheet_tabs_, e);
            bool open = false;
            // tab is -1 when the click missed the tabs; the core decides whether a menu opens at
            // all.
            Forward([&] { open = core_.SheetTabContextPopup(tab, false); });
            if (open) sheet_menu_.popup_at_pointer(reinterpret_cast<GdkEvent*>(e));
            return true;
        },
        false));
    connections_.emplace_back(sheet_tabs_.signal_popup_menu().connect([this] {
        bool open = false;
        // From the keyboard no tab was clicked, hence -1, and the second argument tells the core
        // so.
        Forward([&] { open = core_.SheetTabContextPopup(-1, true); });
        if (open) sheet_menu_.popup_at_widget(&sheet_tabs_, Gdk::GRAVITY_NORTH_WEST, Gdk::GRAVITY_SOUTH_WEST, nullptr);
        return open;
    }));
    connections_.emplace_back(right_split_.signal_size_allocate().connect([this](Gtk::Allocation&) {
        // Render cannot place the panel while the split has no real size. The first allocation
        // with the panel visible therefore calls it again, and later allocations only refit the
        // panel.
        if (!right_panel_placed_ && right_panel_.get_visible()) Render();
        if (right_panel_placed_) panels_->QueueFit(right_split_, right_panel_);
    }));
    connections_.emplace_back(right_split_.property_position().signal_changed().connect([this] {
        // Until the panel is placed, changes of the position come from the layout and must not be
        // remembered as a width the user chose.
        if (right_panel_placed_ && right_panel_.get_visible()) panels_->SplitterMoved(right_split_);
    }));
    connections_.emplace_back(bottom_split_.signal_size_allocate().connect([this](Gtk::Allocation&) {
        if (!bottom_panel_placed_ && bottom_panel_.get_visible()) Render();
    }));
    core_.grid().context_menu = [this](ui::GridCoord, int, int) {
        Gtk::Menu& menu = grid_menu(core_.grid_popup());
        // Without an event of its own the menu uses the one GTK is handling at the moment.
        menu.popup_at_pointer(nullptr);
    };
}

// ---- Events ------------------------------------------------------------------------------

bool MainWindow::OnKeyPress(GdkEventKey* e) {
    const MainKey key = MainKeyOf(e->keyval, e->hardware_keycode);
    // Keys without a meaning for the core go straight back to GTK, so typing and moving about in
    // other widgets are not disturbed.
    if (key == MainKey::Other) return false;
    const bool ctrl = (e->state & GDK_CONTROL_MASK) != 0;
    const bool grid_focused = grid_view_.area().is_focus();
    // Stays false unless the core used the key, and GTK then handles it as usual.
    bool consumed = false;
    Forward([&] { consumed = core_.FormKeyDown(key, ctrl, grid_focused); });
    return consumed;
}

void MainWindow::PaintCell(drawing::Canvas& canvas, int col, int row, const drawing::Rect& rect,
                           ui::GridCellState state) {
    // Built per cell: a handful of values, and the visible range is the
    // one this paint shows.
    TaskGridScene scene = TaskGridSceneOf(core_);
    // The mouse handling is created late in the constructor, and cells painted without it simply
    // have no drag target.
    if (grid_mouse_) scene.drag_target = grid_mouse_->drag_target();
    painter_.Grid1DrawCell(canvas, scene, col, row, rect, state);
}

bool MainWindow::BlockDragArmed() const { return grid_mouse_ && grid_mouse_->armed(); }

void MainWindow::CancelBlockDrag() {
    if (grid_mouse_) grid_mouse_->Cancel();
}

void MainWindow::CheckGridResize() {
    if (grid_mouse_) grid_mouse_->CheckResize();
}

// ---- Services --------------------------------------------------------------------------------

void MainWindow::ShowSettingsForm() {
    // A language picked in the form shows here at once (and goes back on
    // Cancel).
    gtk::ShowSettingsForm(this, dialogs_, launcher_, [this] { core_.ApplyRibbonCaptions(); });
}

void MainWindow::ShowAboutBox() { gtk::ShowAboutBox(this, dialogs_, launcher_); }

// The task is const here: the dialog's result is handed back to the caller, and an empty optional
// means there is nothing to take over. The other Edit methods follow the same pattern.
std::optional<model::struct_varSegment_LC> MainWindow::EditSegmentHeader(const model::struct_Task& task, int col) {
    return forms::EditSegmentHeader(this, task, col, dialogs_, launcher_);
}

std::optional<model::struct_varLC> MainWindow::EditOverheadRow(const model::struct_Task& task, int col, int row) {
    return forms::EditOverheadRow(this, task, col, row, dialogs_, launcher_);
}

void MainWindow::ShowExportWindow(model::struct_Task& task) {
    exportx::ShowExportWindow(this, task, dialogs_, launcher_);
}

void MainWindow::RequestClose() { close(); }

void MainWindow::LayoutWorkArea() {
    // Before the panel is placed there is no width to refit; Render sets the first one.
    if (panels_ && right_panel_placed_) panels_->FitWorkArea(right_split_, right_panel_);
}

void MainWindow::BuildMutualPanel(int col) {
    if (panels_) panels_->BuildMutualPanel(col);
}

void MainWindow::UpdateSegmentPlan(int col, int row) {
    if (panels_) panels_->UpdateSegmentPlan(task_, core_.geometry_panel_visible(), col, row);
}

void MainWindow::ApplyGeometryCaptions() {
    if (panels_) panels_->ApplyGeometryCaptions();
}

void MainWindow::ApplyResultCaptions() {
    if (panels_) panels_->ApplyResultCaptions();
}

void MainWindow::Refreshed() { Render(); }

void MainWindow::ActionStatesChanged() {
    // While results show, the tabs look as they act: disabled.
    if (kind_tabs_.get_sensitive() != core_.kind_tabs_enabled()) kind_tabs_.set_sensitive(core_.kind_tabs_enabled());
    // The property is set only on a real change, which spares the widgets needless redraws when
    // action states are updated often.
    if (sheet_bar_.get_sensitive() != core_.sheet_bar_enabled()) sheet_bar_.set_sensitive(core_.sheet_bar_enabled());
}

// ---- Showing the state -----------------------------------------------------------------------

void MainWindow::RenderSheetTabs() {
    const std::vector<std::string>& tabs = core_.sheet_tabs();
    // Rebuilds only when the captions or the number of pages differ. A rebuild inside one of the
    // notebook's own signals would remove pages it is still working with.
    if (tabs != shown_sheet_tabs_ || static_cast<int>(sheet_pages_.size()) != sheet_tabs_.get_n_pages()) {
        while (sheet_tabs_.get_n_pages() > 0) sheet_tabs_.remove_page(-1);
        // Only after the notebook has let go of the pages are the widgets destroyed.
        sheet_pages_.clear();
        sheet_labels_.clear();
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            auto page = std::make_unique<Gtk::Box>();
            auto label = std::make_unique<Gtk::Label>(tabs[i]);
            label->show();
            sheet_tabs_.append_page(*page, *label);
            // A notebook refuses to switch to a page whose child is hidden, so even the empty box
            // must be shown.
            page->show();
            sheet_pages_.push_back(std::move(page));
            sheet_labels_.push_back(std::move(label));
        }
        shown_sheet_tabs_ = tabs;
    }
    const bool calculated = task_.General.fCalc;
    // While results are shown the order of the sheets is fixed. The flag belongs to each tab, so
    // it is set again on every pass, including for tabs just rebuilt.
    for (auto& page : sheet_pages_) sheet_tabs_.set_tab_reorderable(*page, !calculated);
    const int index = core_.sheet_tab_index();
    // An index outside the pages, such as -1, leaves the current tab as it is.
    if (index >= 0 && index < sheet_tabs_.get_n_pages() && sheet_tabs_.get_current_page() != index)
        sheet_tabs_.set_current_page(index);
}

// Copies the core's state to the widgets and can be called at any time, also from a signal handler
// or from within itself. Values are written in one direction only, from the core to the widgets.
void MainWindow::Render() {
    // The previous value is put back at the end rather than false, so a nested call does not end
    // the protection of the outer one. The destructor does this on an early exit by exception too.
    const bool was = rendering_;
    rendering_ = true;
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{rendering_, was};

    title_.set_text(core_.title_text());
    ribbon_help_.set_label(core_.ribbon_help_caption());
    ribbon_toggle_.set_label(core_.ribbon_toggle_caption());
    ribbon_.set_visible(core_.ribbon_pages_visible());
    ribbon_.ShowState();
    add_sheet_.set_label(core_.add_sheet_caption());

    for (int k = 0; k < 5; ++k) kind_labels_[static_cast<std::size_t>(k)]->set_text(core_.kind_tab_caption(k));
    // Must come while rendering_ is set, because setting the page emits switch-page.
    if (kind_tabs_.get_current_page() != core_.kind_tab_index()) kind_tabs_.set_current_page(core_.kind_tab_index());
    RenderSheetTabs();

    status_help_.set_label(core_.status_help_caption());
    status_.set_text(core_.status_text());
    status_.set_tooltip_text(core_.status_hint());
    // Compared after rounding: a slider dragged to 100.4 already stands for 100 and is not pulled
    // from under the pointer.
    if (std::lround(zoom_slider_.get_value()) != core_.zoom_percent()) zoom_slider_.set_value(core_.zoom_percent());
    zoom_reset_.set_label(core_.zoom_caption());

    // The panels; their sizes when they come into view.
    const bool right = core_.mutual_panel_visible();
    right_panel_.set_visible(right);
    // Forgotten on hiding, so that the panel is fitted afresh the next time it appears.
    if (!right) right_panel_placed_ = false;
    const int work_width = right_split_.get_allocated_width();
    // A widget that has had no allocation yet reports a width of 1, too little to work out a
    // position. The size_allocate handler comes back here later.
    if (right && !right_panel_placed_ && work_width > 1) {
        panels_->FitWorkArea(right_split_, right_panel_);
        // Set after the fitting, so that the position change it causes is not reported as a move
        // of the splitter by the user.
        right_panel_placed_ = true;
    }
    const bool bottom = core_.geometry_panel_visible();
    bottom_panel_.set_visible(bottom);
    if (!bottom) bottom_panel_placed_ = false;
    const int work_height = bottom_split_.get_allocated_height();
    if (bottom && !bottom_panel_placed_ && work_height > 1) {
        // The position is the height of the upper part: 700 leaves 440 for the grid, and anything
        // below 260 gives 0 instead of a negative value.
        bottom_split_.set_position(std::max(work_height - kBottomPanelHeight, 0));
        bottom_panel_placed_ = true;
    }

    // The texts are taken again on each pass, so a language switch reaches the cells with the next
    // Render; the refresh at the end then redraws the grid with them.
    painter_.texts = TaskGridTexts::From(ui::CurrentLanguageTexts());
    result_texts_ = ResultCellTexts::From(ui::CurrentLanguageTexts(), RussianInterface());
    grid_view_.Refresh();
}

// ---- Registration ------------------------------------------------------------------------------

namespace {

// Holds the window together with a task for the case that the caller brings none.
class OpenedMainWindow : public gtk::OpenWindow {
public:
    // Declared before the window and so destroyed after it, as the window keeps a reference to the
    // task.
    model::struct_Task own_task;
    std::unique_ptr<MainWindow> shown;
    Gtk::Window& window() override { return *shown; }
};

// The window's actions as components: their captions are looked up by the
// keys of the form ("form1_" + name + "_caption"); their hints default to
// the captions.
std::unique_ptr<ui::FormModel> MainFormComponents() {
    auto form = std::make_unique<ui::FormModel>(kMainFormName);
    std::vector<ui::ComponentRow> rows;
    for (const MainActionRow& a : MainActionTable())
        rows.push_back({.name = a.name, .kind = ui::ComponentKind::Action, .text = a.caption});
    form->Build(rows);
    return form;
}

}  // namespace

void RegisterMainWindows(gtk::WindowRegistry& registry) {
    registry.Add({.name = kMainFormName,
                  .aliases = {"main"},
                  .takes_task = true,
                  .components = &MainFormComponents,
                  .open = [](gtk::WindowContext& ctx) -> std::unique_ptr<gtk::OpenWindow> {
                      auto w = std::make_unique<OpenedMainWindow>();
                      // The caller's task is used in place, so edits in the window act on it
                      // directly; it must outlive the window.
                      model::struct_Task& task = ctx.task ? *ctx.task : w->own_task;
                      w->shown = std::make_unique<MainWindow>(task, app::Config(), ctx.dialogs, ctx.launcher);
                      // As large as maximised, also where no window manager
                      // maximises it (the test display).
                      if (auto display = Gdk::Display::get_default()) {
                          auto monitor = display->get_primary_monitor();
                          // Some displays name no primary monitor; the first one is then used, and
                          // without any the design size stays.
                          if (!monitor) monitor = display->get_monitor(0);
                          if (monitor) {
                              Gdk::Rectangle area;
                              monitor->get_workarea(area);
                              // Has to precede show, since on_show reads the default size and fits
                              // it to the screen.
                              w->shown->set_default_size(area.get_width(), area.get_height());
                          }
                      }
                      w->shown->show();
                      return w;
                  }});
}

namespace {

// Created at the first call and kept until the program ends, so forms may hold on to the
// reference.
const ui::SystemClock& FormClock() {
    static const ui::SystemClock clock;
    return clock;
}

}  // namespace

std::optional<model::struct_varLC> MainWindow::EditCableRow(const model::struct_Task& task, int col, int row) {
    // The picks object is local, which is enough because the edit call returns only with its
    // result.
    forms::CatalogWindowPicks picks(this, dialogs_, launcher_, FormClock());
    return forms::EditCableRow(this, model::GetCurrentLCRow(task, col, row), dialogs_, launcher_, picks);
}

std::optional<model::struct_varTAT> MainWindow::EditTATRow(const model::struct_Task& task, int col, int row) {
    return forms::gtk::EditTatRow(
        this, model::GetCurrentTATRow(task, col, row),
        forms::TatRowServices{dialogs_, launcher_, forms::TatCatalogWindowOpener(this, dialogs_, launcher_, FormClock()),
                              nullptr});
}

std::optional<model::struct_varReac> MainWindow::EditReacRow(const model::struct_Task& task, int col, int row) {
    forms::CatalogWindowPicks picks(this, dialogs_, launcher_, FormClock());
    return forms::EditReactorRow(this, model::GetCurrentReacRow(task, col, row), dialogs_, launcher_, picks,
                                 FormClock());
}

std::optional<model::struct_varSegment_LC> MainWindow::EditSegmentModelling(const model::struct_Task& task, int col) {
    return forms::EditSegmentModelling(this, task, col, dialogs_, launcher_);
}

}  // namespace korv::mainwindow
