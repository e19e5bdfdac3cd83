#include "catalog/gtk/catalog_import_db_window.h"

#include "drawing/colors.h"

namespace korv::catalog_gtk {

namespace {

using catalog_ui::TFImportDBKORV;

int ButtonNumber(ui::GridMouseButton b) {
    switch (b) {
    case ui::GridMouseButton::Left:
        return 1;
    case ui::GridMouseButton::Middle:
        return 2;
    case ui::GridMouseButton::Right:
        return 3;
    default:
        return 0;
    }
}

}  // namespace

CatalogImportDbWindow::CatalogImportDbWindow(TFImportDBKORV& form, ui::Dialogs& dialogs)
    : FormWindow(form.model(), dialogs), form_(form) {
    const TFImportDBKORV::Components& c = form_.c();
    SetDesignSize(940, 640);

    // The comparison on the program's grid, where the grid's place is: one
    // header row, the columns resizable, nothing edited.
    grid_.set_name("Grid1");
    grid_core_.SetDefaultRowHeight(24);
    grid_core_.options.range_select = false;
    grid_core_.options.col_sizing = true;
    grid_core_.SetSize(catalog_ui::kImportGridColumns, 2);
    grid_core_.SetFixed(0, 1);
    for (int i = 0; i < catalog_ui::kImportGridColumns; ++i)
        grid_core_.SetColWidth(i, catalog_ui::kImportGridWidths[static_cast<std::size_t>(i)]);
    grid_.SetGuard(&guard());
    grid_.painter = [this](drawing::Canvas& canvas, int col, int row, const drawing::Rect& r, ui::GridCellState s) {
        PaintCell(canvas, col, row, r, s);
    };
    // The form decides on the release of a button; a release that ends a
    // column resize is not a click.
    grid_core_.mouse_hook = [this](const ui::GridMouseEvent& e) { return GridMouse(e); };
    Gtk::Widget& place = view().ViewFor(c.Grid1).widget();
    place.hide();
    place.set_no_show_all(true);
    if (auto* box = dynamic_cast<Gtk::Box*>(place.get_parent())) box->pack_start(grid_, Gtk::PACK_EXPAND_WIDGET);
    grid_.set_size_request(-1, 240);
    grid_.show_all();

    view().signal_user_input().connect([this](ui::Component& comp) {
        if (&comp == form_.c().File_Out) form_.File_OutChange();
        else if (&comp == form_.c().RadioGroup1) form_.RadioGroup1Click();
    });
    view().signal_edit_button().connect([this](ui::Component& comp) {
        if (&comp == form_.c().File_Out) form_.File_OutRightButtonClick();
    });
    form_.grid_changed = [this] { FillGrid(); };
    form_.process_pending = [this] { RunPendingEvents(); };
    form_.close = [this] { Close(gtk::ModalResult::Cancel); };
    close_query = [this] { return form_.FormCloseQuery(); };
    FillGrid();
}

CatalogImportDbWindow::~CatalogImportDbWindow() {
    form_.grid_changed = nullptr;
    form_.process_pending = nullptr;
    form_.close = nullptr;
}

void CatalogImportDbWindow::RunPendingEvents() {
    ++pumps_;
    static_cast<gtk::ProgressBarView&>(view().ViewFor(form_.c().PBar2)).get().pulse();
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

void CatalogImportDbWindow::FillGrid() {
    grid_core_.SetSize(catalog_ui::kImportGridColumns, form_.GridRowCount());
    grid_core_.SetFixed(0, 1);
    grid_.Refresh();
}

bool CatalogImportDbWindow::GridMouse(const ui::GridMouseEvent& e) {
    if (e.kind != ui::GridMouseKind::Up || grid_core_.resizing()) return false;
    const ui::GridCoord cell = grid_core_.CellAt(e.x, e.y);
    form_.Grid1MouseUp(ButtonNumber(e.button), cell.col, cell.row);
    return false;
}

void CatalogImportDbWindow::PaintCell(drawing::Canvas& canvas, int col, int row, const drawing::Rect& r,
                                      ui::GridCellState state) {
    // The empty row of an empty list is no row to stand on.
    const bool current_row = !state.fixed && row == grid_core_.current().row && !form_.Differences().empty();
    canvas.brush.Style = drawing::BrushStyle::Solid;
    canvas.brush.Color = state.fixed   ? grid_.colors.fixed
                         : current_row ? drawing::RgbColor(204, 224, 247)
                                       : grid_.colors.background;
    canvas.FillRect(r);
    const std::string& text = form_.Cell(col, row);
    if (text.empty()) return;
    if (col == 0) {
        // The marks are drawn as check boxes, the header's too.
        grid_.DrawCheckLook(canvas, r, text == catalog_ui::kMarkOn, !form_.busy());
        return;
    }
    ui::DrawGridCellText(canvas, r, text, state.fixed);
}

void ImportFromCatalogDatabase(Gtk::Window* parent, const std::string& local_catalog, ui::Dialogs& dialogs,
                               ui::DesktopLauncher& launcher) {
    TFImportDBKORV form(dialogs, launcher);
    form.SetLocalCatalogPath(local_catalog);
    CatalogImportDbWindow window(form, dialogs);
    window.ShowModal(parent);
}

}  // namespace korv::catalog_gtk
