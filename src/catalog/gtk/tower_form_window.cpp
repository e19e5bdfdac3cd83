/*
 * Binds the tower catalog form to a window with three grids, a preview and navigation buttons. The
 * grid sources are lambdas that ask the form on each call, and user events are turned into form
 * calls, so the tower data stay in the form. The form reports back through on_changed, which leads
 * to FormChanged and from there either to closing or to ShowState, which refreshes the grids,
 * preview and list buttons. The form must therefore outlive the window, and the callback is
 * detached on destruction. OpenTowerCatalog wraps this in one modal run, while the registry holds
 * form and window together in one object.
 */
#include "catalog/gtk/tower_form_window.h"

#include <algorithm>
#include <utility>

#include "app/gtk/images.h"
#include "catalog/catalog_db.h"
#include "catalog/gtk/catalog_form_components.h"
#include "catalog/gtk/catalog_window_parts.h"

namespace korv::catalog_gtk {
namespace {

using catalog_ui::TFTower;

// The navigation buttons of the point grids and their tags.
const std::pair<const char*, int> kPointButtons[] = {
    {"btnCircuitFirst", 0}, {"btnCircuitPrior", 1}, {"btnCircuitNext", 2}, {"btnCircuitLast", 3},
    {"btnShieldFirst", 4},  {"btnShieldPrior", 5},  {"btnShieldNext", 6},  {"btnShieldLast", 7},
};

}  // namespace

// A negative circuit colour means the point belongs to no coloured circuit and is drawn black; 0
// and up go through CircuitColor. The kind is cast by number, so the form's kinds and
// TOverheadPointKind must keep the same numbering.
std::vector<drawing::TOverheadPoint> TowerPreviewPoints(const std::vector<catalog_ui::TowerPreviewPoint>& points) {
    std::vector<drawing::TOverheadPoint> out;
    for (const auto& p : points)
        drawing::AddOverheadPoint(out, p.number, static_cast<drawing::TOverheadPointKind>(p.kind), p.label,
                                  p.circuit_color >= 0 ? drawing::CircuitColor(p.circuit_color) : drawing::clBlack,
                                  p.x_mm, p.y_mm);
    return out;
}

// The grid sources are built in the initializer list and read form_, which works because form_ is
// declared before the three grids in the class. Moving it below them would hand the sources an
// unbound reference.
TowerFormWindow::TowerFormWindow(TFTower& form, ui::Dialogs& dialogs)
    : FormWindow(form.Form(), dialogs),
      form_(form),
      list_(ListSource(), guard(), "DBAdvGrid1"),
      conductors_(PointSource(false), guard(), "DBAdvGrid3"),
      shields_(PointSource(true), guard(), "DBAdvGrid2") {
    set_resizable(true);
    SetDesignSize(1400, 660);
    ShowButtonCaptions(view(), false);
    PutInPlace(view(), "DBAdvGrid1", list_.view());
    PutInPlace(view(), "DBAdvGrid3", conductors_.view());
    PutInPlace(view(), "DBAdvGrid2", shields_.view());
    preview_.SetGuard(&guard());
    PutInPlace(view(), "ChartTower", preview_);
    conductors_.view().set_size_request(445, 160);
    shields_.view().set_size_request(445, 160);
    preview_.set_size_request(380, 240);
    list_.view().set_size_request(440, -1);

    // The list on the left, the tower on the right.
    Gtk::Widget* left = view().Widget("pnlList");
    Gtk::Widget* right = view().Widget("pnlTower");
    if (left && right) {
        // A GTK widget has one parent at a time, so both panels leave the root box before the
        // paned takes them. If either panel is missing, the layout stays as the view built it.
        view().root().remove(*left);
        view().root().remove(*right);
        // The list keeps its width; the room goes to the tower.
        sides_.pack1(*left, false, false);
        sides_.pack2(*right, true, false);
        view().root().pack_start(sides_, Gtk::PACK_EXPAND_WIDGET);
        // pack_start appends, so the paned is moved to the front to stand above what remains in
        // the root box.
        view().root().reorder_child(sides_, 0);
        sides_.show();
        // The tower's data scroll when the screen is small; the list keeps
        // its own scrolling and the buttons below stay.
        SetScrollingPanel(*right);
    }
    // The index serves as both glyph number and step: 0 first, 1 prior, 2 next, 3 last. MoveList
    // and the sensitivity test in ShowState rely on this order.
    if (Gtk::Box* nav = PanelBox(view().Widget("DBNavigator1")))
        for (std::size_t i = 0; i < list_nav_.size(); ++i) {
            Gtk::Button& b = list_nav_[i];
            b.set_relief(Gtk::RELIEF_NONE);
            gtk::SetButtonGlyph(b, static_cast<int>(i));
            const int step = static_cast<int>(i);
            b.signal_clicked().connect([this, step] { view().Guarded([&] { MoveList(step); }); });
            nav->pack_start(b, Gtk::PACK_SHRINK);
            b.show();
        }
    // The remainder gives both groups the same four glyphs: btnCircuitNext has tag 2 and
    // btnShieldNext tag 6, and 6 % 4 is 2 as well.
    for (const auto& [name, tag] : kPointButtons)
        if (auto* b = dynamic_cast<Gtk::Button*>(view().Widget(name))) gtk::SetButtonGlyph(*b, tag % 4);
    if (auto* issues = dynamic_cast<Gtk::Label*>(view().Widget("lstTowerIssues"))) {
        issues->set_line_wrap(true);
        issues->set_xalign(0);
        issues->override_color(Gdk::RGBA("#800000"));
    }
    for (CatalogGrid* g : {&list_, &conductors_, &shields_}) g->view().show_all();
    preview_.show();

    view().signal_user_input().connect([this](ui::Component& c) { Input(c); });
    view().signal_clicked().connect([this](ui::Component& c) { Clicked(c); });
    ConnectHelpAndClose(
        *this, [this](const std::string& key) { return form_.HelpKey(key); },
        [this] {
            // The close box takes no focus: a value still in a point cell's
            // editor would not reach the tower otherwise.
            for (CatalogGrid* g : {&conductors_, &shields_})
                if (g->core().editor().active) g->core().CommitEdit();
            return form_.FormCloseQuery();
        },
        asking_close_, connections_);
    // Hooked up after the widgets are in place, because a change reported by the form runs
    // ShowState, which touches them. The direct call below it paints what the form already holds
    // from before the window existed.
    form_.on_changed = [this] { FormChanged(); };
    ShowState();
}

// The form lives on after the window, so a callback left in place would call into a destroyed
// object. The connections are dropped here too, while the members their handlers use still exist.
TowerFormWindow::~TowerFormWindow() {
    form_.on_changed = nullptr;
    connections_.clear();
}

// Row and column numbers go to the form unchanged, unlike in PointSource. The lambdas refer to the
// form itself, so sorting or filtering there shows at the next repaint without rebuilding the
// source. A column ColumnAt doesn't find gets width 0 and an empty title.
CatalogGridSource TowerFormWindow::ListSource() {
    CatalogGridSource s;
    TFTower& f = form_;
    auto column = [&f](int c) { return ColumnAt(f.list_columns(), c); };
    s.column_count = [&f] { return static_cast<int>(f.list_columns().size()); };
    s.width = [column](int c) { return column(c) ? column(c)->width : 0; };
    s.title = [&f, column](int c) {
        const auto* col = column(c);
        if (!col) return std::string();
        // The sort column carries the direction, as in the other catalogs.
        if (col->field == f.SortField()) return std::string(f.SortAscending() ? "\xE2\x86\x91 " : "\xE2\x86\x93 ") + col->title;
        return col->title;
    };
    s.row_count = [&f] { return f.ListRowCount(); };
    s.current_row = [&f] { return f.ListCurrentRow(); };
    s.text = [&f](int r, int c) { return f.ListCellText(r, c); };
    s.select_row = [&f](int r) { return f.ListSelectRow(r); };
    s.title_click = [&f](int c) { f.DBAdvGrid1ClickSort(c); };
    s.double_click = [&f](int r, int c) { f.DBAdvGrid1DblClickCell(r, c); };
    return s;
}

// The form's point grid keeps its titles in row 0 of cells, while CatalogGrid counts data rows
// from 0, so each row number is shifted by one on the way. With a RowCount of 4 the window shows 3
// rows; its row 0 reads cells[1], and an edit there goes to form row 1. The grid is fetched afresh
// on each call instead of being held.
CatalogGridSource TowerFormWindow::PointSource(bool shield) {
    CatalogGridSource s;
    TFTower& f = form_;
    auto grid = [&f, shield]() -> const catalog_ui::TowerPointGrid& { return f.PointGrid(shield); };
    s.column_count = [grid] { return static_cast<int>(grid().widths.size()); };
    s.width = [grid](int c) { return grid().widths.at(static_cast<std::size_t>(c)); };
    s.title = [grid](int c) { return grid().cells.empty() ? std::string() : grid().cells[0].at(static_cast<std::size_t>(c)); };
    // Without the lower bound an empty grid would report -1 rows.
    s.row_count = [grid] { return std::max(grid().RowCount() - 1, 0); };
    // A form row of 0, the title row, becomes -1 here, which is no data row.
    s.current_row = [grid] { return grid().current_row - 1; };
    s.text = [grid](int r, int c) {
        const auto& cells = grid().cells;
        const std::size_t row = static_cast<std::size_t>(r + 1);
        // A row past the end yields empty text, but the column is checked by at(), which throws
        // when a row has fewer cells than there are widths.
        return row < cells.size() ? cells[row].at(static_cast<std::size_t>(c)) : std::string();
    };
    // Just the first four columns, 0 to 3, take edits, and those only while the form marks the
    // grid editable.
    s.editable = [grid](int c) { return grid().editable && c >= 0 && c < 4; };
    s.cell_selected = [&f, shield](int r, int c) { f.TowerPointSelected(shield, r + 1, c); };
    s.set_text = [&f, shield](int r, int c, const std::string& text) { f.SetPointCell(shield, r + 1, c, text); };
    s.strip_color = [&f, shield](int r) -> std::optional<std::uint32_t> {
        // Uses the same rule as TowerPreviewPoints: a negative index gives black, others the
        // circuit's colour. The result is therefore never empty, and each row gets a strip.
        const int index = f.PointRowColor(shield, r + 1);
        return index < 0 ? drawing::clBlack : drawing::CircuitColor(index);
    };
    return s;
}

// The three filter boxes share one handler, as do the three header edits; a component with another
// name is ignored. Edits in point cells reach the form through PointSource's set_text.
void TowerFormWindow::Input(ui::Component& c) {
    const std::string& n = c.name();
    if (n == "AdvEdit1")
        form_.SearchChanged();
    else if (n == "AdvComboBox1" || n == "AdvComboBox2" || n == "AdvComboBox3")
        form_.AdvComboBox2Change();
    else if (n == "edtTowerName" || n == "edtTowerVoltage" || n == "edtTowerGroup")
        form_.TowerHeaderChange();
}

// Tags 0 to 3 move in the conductor grid and 4 to 7 in the shield-wire grid, so the tag alone
// tells the form which grid and direction are meant. Clicks on other components do nothing here.
void TowerFormWindow::Clicked(ui::Component& c) {
    for (const auto& [name, tag] : kPointButtons)
        if (c.name() == name) form_.GridNavClick(tag);
}

void TowerFormWindow::MoveList(int step) {
    const int rows = form_.ListRowCount();
    if (rows == 0) return;
    const int current = form_.ListCurrentRow();
    // Prior and next stop at the ends instead of wrapping: with 5 rows, next from row 4 gives
    // min(5, 4) = 4, and prior from row 0 stays at 0.
    const int target = step == 0 ? 0 : step == 1 ? std::max(current - 1, 0) : step == 2 ? std::min(current + 1, rows - 1)
                                                                                     : rows - 1;
    form_.ListSelectRow(target);
    // The target isn't remembered in the window; ShowState reads the current row back from the
    // form, so the display follows what the form accepted.
    ShowState();
}

void TowerFormWindow::FormChanged() {
    // Checked first, so that a closed form leads to the window following it, with no refresh of
    // grids and preview.
    if (form_.closed()) {
        FollowFormClosed(*this, form_.ModalResult(), asking_close_, closed_shown_);
        return;
    }
    ShowState();
}

// Can be called at any time after construction, since it copies state from the form to the widgets
// and changes nothing in the form.
void TowerFormWindow::ShowState() {
    list_.SetEnabled(form_.ListEnabled());
    list_.Show();
    conductors_.Show();
    shields_.Show();
    preview_.view().SetPoints(TowerPreviewPoints(form_.preview_points()));
    preview_.view().SetSelectedCircuit(form_.SelectedCircuit());
    const int rows = form_.ListRowCount();
    const int current = form_.ListCurrentRow();
    const bool browse = form_.ListEnabled() && rows > 0;
    // First and prior (0 and 1) need a row above the current one, next and last a row below. With
    // 5 rows and current row 0, the first two are grey and the others live, as 0 < 4; with a
    // single row all four are grey.
    for (std::size_t i = 0; i < list_nav_.size(); ++i)
        list_nav_[i].set_sensitive(browse && (i < 2 ? current > 0 : current < rows - 1));
}

ui::ModalResult ShowTowerForm(TFTower& form, Gtk::Window* owner, ui::Dialogs& dialogs) {
    TowerFormWindow window(form, dialogs);
    window.ShowModal(owner);
    return form.ModalResult();
}

std::optional<model::struct_varLC> OpenTowerCatalog(Gtk::Window* owner, const catalog_ui::CatalogFormServices& services,
                                                    CatalogOpenMode mode, const model::struct_varLC& row) {
    TFTower form(services);
    // Opening, mode and row all come before ShowTowerForm, because the window's constructor
    // already paints the form's state.
    form.OpenTowerCatalog(catalog::GetCatalogDatabasePath());
    if (mode == CatalogOpenMode::Select) form.SetTowerOpenMode(1);
    form.SelectedRow = row;
    // The dialog runs in the first operand and so is shown in both modes; the mode test after it
    // discards the result of browsing.
    if (ShowTowerForm(form, owner, services.dialogs) != ui::ModalResult::Ok || mode != CatalogOpenMode::Select)
        return std::nullopt;
    return form.SelectedRow;
}

namespace {

class OpenedTowerCatalog : public gtk::OpenWindow {
public:
    explicit OpenedTowerCatalog(gtk::WindowContext& ctx) : form({ctx.dialogs, ctx.launcher, ctx.clock}) {
        form.OpenTowerCatalog(catalog::GetCatalogDatabasePath());
        shown = std::make_unique<TowerFormWindow>(form, ctx.dialogs);
        shown->ShowPlain();
    }
    Gtk::Window& window() override { return *shown; }

    // Must stay above the window member: reverse destruction then removes the window first, and
    // its destructor still writes to the form.
    TFTower form;
    std::unique_ptr<TowerFormWindow> shown;
};

}  // namespace

// Registration opens neither catalog nor window; each call of open creates a new form and window
// pair owned by the returned object.
void RegisterTowerCatalogWindows(gtk::WindowRegistry& registry) {
    registry.Add({.name = "FTower",
                  .needs_catalog = true,
                  .components = [] { return CatalogFormComponents<TFTower>(); },
                  .open = [](gtk::WindowContext& ctx) -> std::unique_ptr<gtk::OpenWindow> {
                      return std::make_unique<OpenedTowerCatalog>(ctx);
                  }});
}

}  // namespace korv::catalog_gtk
