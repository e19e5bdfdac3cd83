#include "forms/overhead_form_window.h"

#include <memory>

#include "app/gtk/about_window.h"
#include "app/gtk/gtk_dialogs.h"
#include "app/gtk/images.h"
#include "catalog/gtk/simple_form_windows.h"
#include "catalog/gtk/tower_form_window.h"
#include "settings/settings.h"
#include "drawing/cairo_canvas.h"
#include "model/current_sheet.h"

namespace korv::forms {
namespace {

// The catalog windows the picks open, modally over the form.
CatalogFormShows ProgramCatalogShows(ui::Dialogs& dialogs) {
    CatalogFormShows shows;
    shows.tower = [&dialogs](catalog_ui::TFTower& form) {
        catalog_gtk::ShowTowerForm(form, korv::gtk::ActiveWindow(), dialogs);
    };
    shows.catalog = [&dialogs](catalog_ui::TCatalogForm& form) {
        catalog_gtk::ShowSimpleCatalogForm(form, korv::gtk::ActiveWindow(), dialogs);
    };
    return shows;
}

// The keys the grids see before their own handling.
OverheadKey KeyOf(const GdkEventKey* e, int& digit) {
    const bool ctrl = (e->state & GDK_CONTROL_MASK) != 0;
    switch (e->keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter: return OverheadKey::Enter;
    case GDK_KEY_space:
    case GDK_KEY_KP_Space: return OverheadKey::Space;
    case GDK_KEY_F4: return OverheadKey::F4;
    // Ctrl+C with a Latin or a Cyrillic layout.
    case GDK_KEY_c:
    case GDK_KEY_C:
    case GDK_KEY_Cyrillic_es:
    case GDK_KEY_Cyrillic_ES: return ctrl ? OverheadKey::CopyCell : OverheadKey::Other;
    default: break;
    }
    if (ctrl) return OverheadKey::Other;
    if (e->keyval >= GDK_KEY_0 && e->keyval <= GDK_KEY_9) {
        digit = static_cast<int>(e->keyval - GDK_KEY_0);
        return OverheadKey::Digit;
    }
    if (e->keyval >= GDK_KEY_KP_0 && e->keyval <= GDK_KEY_KP_9) {
        digit = static_cast<int>(e->keyval - GDK_KEY_KP_0);
        return OverheadKey::Digit;
    }
    return OverheadKey::Other;
}

// The box a panel lines its children up in, beside its caption.
Gtk::Box& ChildBox(Gtk::Box& panel) {
    for (Gtk::Widget* w : panel.get_children())
        if (auto* box = dynamic_cast<Gtk::Box*>(w)) return *box;
    return panel;
}

// The first row of the first segment of the current line sheet; (2, 2)
// when there is none.
std::pair<int, int> FirstCell(const model::struct_Task& task) {
    const model::struct_sheetLC* sheet = model::CurrentLineSheet(task);
    if (!sheet || sheet->Segments.empty()) return {2, 2};
    const model::struct_varSegment_LC& seg = sheet->Segments.front();
    return {seg.General.Col, seg.Lines.empty() ? 2 : seg.Lines.front().Row};
}

class OpenedOverheadForm : public korv::gtk::OpenWindow {
public:
    explicit OpenedOverheadForm(korv::gtk::WindowContext& ctx)
        : picks(ctx.dialogs, ctx.launcher, ctx.clock, ProgramCatalogShows(ctx.dialogs)) {
        const auto [col, row] = FirstCell(*ctx.task);
        editor = std::make_unique<OverheadRowEditor>(
            model::GetCurrentLCRow(*ctx.task, col, row), model::GetCurrentLCSegment(*ctx.task, col).General,
            OverheadFormServices{ctx.dialogs, ctx.launcher, ctx.clipboard, picks,
                                 drawing::PangoTextMetrics::Shared(), app::Config().wm00()});
        editor->Show();
        shown = std::make_unique<OverheadFormWindow>(*editor, ctx.dialogs);
        shown->ShowPlain();
    }
    Gtk::Window& window() override { return *shown; }

    CatalogFormPicks picks;
    std::unique_ptr<OverheadRowEditor> editor;
    std::unique_ptr<OverheadFormWindow> shown;
};

}  // namespace

OverheadFormWindow::OverheadFormWindow(OverheadRowEditor& editor, ui::Dialogs& dialogs)
    : FormWindow(editor.model(), dialogs),
      editor_(editor),
      circuits_(editor.grid(OverheadGrid::Circuits)),
      shields_(editor.grid(OverheadGrid::Shields)) {
    set_resizable(true);
    const OverheadFormComponents& c = editor_.components();
    view().signal_user_input().connect([this](ui::Component& comp) { editor_.OnInput(comp); });
    view().signal_edit_button().connect([this](ui::Component& comp) { editor_.OnEditButton(comp); });
    view().signal_clicked().connect([this](ui::Component& comp) { editor_.OnClicked(comp); });
    for (const auto* box : {&c.Rg, &c.Dg}) {
        ui::Component* comp = box->get();
        connections_.emplace_back(view().widget(*box).signal_exit().connect(
            [this, comp] { view().Guarded([&] { editor_.OnExit(*comp); }); }));
    }
    SetUpGrid(OverheadGrid::Circuits, view().widget(c.AdvOfficeTabSet1), circuits_label_);
    SetUpGrid(OverheadGrid::Shields, view().widget(c.AdvOfficeTabSet2), shields_label_);
    ChildBox(view().widget(c.GridCircuits)).pack_start(circuits_, Gtk::PACK_EXPAND_WIDGET);
    ChildBox(view().widget(c.GridNeutrales)).pack_start(shields_, Gtk::PACK_EXPAND_WIDGET);
    tower_.SetGuard(&guard());
    span_.SetGuard(&guard());
    ChildBox(view().widget(c.ChartTower)).pack_start(tower_, Gtk::PACK_EXPAND_WIDGET);
    ChildBox(view().widget(c.ChartSegment)).pack_start(span_, Gtk::PACK_EXPAND_WIDGET);
    for (Gtk::Widget* w : std::initializer_list<Gtk::Widget*>{&circuits_, &shields_, &circuits_label_,
                                                              &shields_label_, &tower_, &span_})
        w->show_all();

    editor_.drawings_changed = [this] { ShowDrawings(); };
    editor_.close = [this](bool saved) { Close(saved ? korv::gtk::ModalResult::Ok : korv::gtk::ModalResult::Cancel); };
    close_query = [this] { return editor_.CloseQuery(); };
    ShowDrawings();
    // Everything above Save and Cancel scrolls when the screen is small.
    ScrollAllPanelsBut({&view().widget(c.pnlButtons)});
}

OverheadFormWindow::~OverheadFormWindow() {
    editor_.drawings_changed = nullptr;
    editor_.close = nullptr;
}

void OverheadFormWindow::SetUpGrid(OverheadGrid g, Gtk::Box& label_host, Gtk::DrawingArea& label) {
    korv::gtk::GridView& view = grid_view(g);
    view.set_name(g == OverheadGrid::Circuits ? "GridCircuits" : "GridNeutrales");
    view.SetGuard(&guard());
    OverheadCellLooks& looks = g == OverheadGrid::Circuits ? circuit_looks_ : shield_looks_;
    looks.check = [&view](drawing::Canvas& canvas, const drawing::Rect& r, bool on) {
        view.DrawCheckLook(canvas, r, on);
    };
    looks.radio = [&view](drawing::Canvas& canvas, const drawing::Rect& r, bool on) {
        view.DrawRadioLook(canvas, r, on);
    };
    looks.button = [&view](drawing::Canvas& canvas, const drawing::Rect& r, const std::string& caption) {
        view.DrawButtonLook(canvas, r, caption);
    };
    looks.icon = [this](drawing::Canvas& canvas, int index, int x, int bottom) { DrawIcon(canvas, index, x, bottom); };
    view.painter = [this, g, &looks](drawing::Canvas& canvas, int col, int row, const drawing::Rect& rect,
                                     ui::GridCellState state) {
        editor_.PaintCell(g, canvas, col, row, rect, state, looks);
    };
    connections_.emplace_back(view.area().signal_key_press_event().connect(
        [this, g](GdkEventKey* e) { return OnGridKey(g, e); }, false));

    ChildBox(label_host).pack_start(label, Gtk::PACK_EXPAND_WIDGET);
    korv::gtk::DrawGuard& label_guard = label_guards_[g == OverheadGrid::Circuits ? 0 : 1];
    connections_.emplace_back(
        label.signal_draw().connect([this, g, &label, &label_guard](const Cairo::RefPtr<Cairo::Context>& cr) {
            return label_guard.Paint(guard(), cr, [&] {
                drawing::CairoCanvas canvas(cr->cobj());
                editor_.SectionLabelPaint(g, canvas, label.get_allocated_width(), label.get_allocated_height());
            });
        }));
}

bool OverheadFormWindow::OnGridKey(OverheadGrid g, GdkEventKey* e) {
    int digit = -1;
    const OverheadKey key = KeyOf(e, digit);
    if (key == OverheadKey::Other) return false;
    bool used = false;
    view().Guarded([&] { used = editor_.GridKeyDown(g, key, digit); });
    return used;
}

void OverheadFormWindow::DrawIcon(drawing::Canvas& canvas, int index, int centre_x, int bottom) {
    auto* cairo_canvas = dynamic_cast<drawing::CairoCanvas*>(&canvas);
    const korv::gtk::ImageList& images = korv::gtk::GetVLHeaderImages();
    if (!cairo_canvas || index < 0 || index >= static_cast<int>(images.size())) return;
    const Glib::RefPtr<Gdk::Pixbuf>& picture = images[static_cast<std::size_t>(index)];
    cairo_t* cr = cairo_canvas->Context();
    cairo_save(cr);
    gdk_cairo_set_source_pixbuf(cr, picture->gobj(), centre_x - picture->get_width() / 2,
                                bottom - picture->get_height());
    cairo_paint(cr);
    cairo_restore(cr);
}

void OverheadFormWindow::ShowDrawings() {
    tower_.view().SetPoints(editor_.points());
    tower_.view().SetSelectedCircuit(editor_.selected_circuit());
    span_.view().SetTraces(editor_.traces());
    span_.view().SetSelectedCircuit(editor_.selected_circuit());
    ShowGridStates();
}

void OverheadFormWindow::ShowGridStates() {
    for (OverheadGrid g : {OverheadGrid::Circuits, OverheadGrid::Shields}) {
        grid_view(g).set_sensitive(editor_.grid_enabled(g));
        grid_view(g).Refresh();
    }
}

std::optional<model::struct_varLC> EditOverheadRow(Gtk::Window* parent, const model::struct_Task& task, int col,
                                                   int row, ui::Dialogs& dialogs, ui::DesktopLauncher& launcher,
                                                   OverheadCatalogPicks* picks) {
    ui::SystemClock clock;
    CatalogFormPicks program(dialogs, launcher, clock, ProgramCatalogShows(dialogs));
    korv::gtk::SystemClipboard clipboard;
    const OverheadFormServices services{dialogs,
                                        launcher,
                                        clipboard,
                                        picks ? *picks : program,
                                        drawing::PangoTextMetrics::Shared(),
                                        app::Config().wm00()};
    return RunOverheadRowForm(task, col, row, services, [&](OverheadRowEditor& editor) {
        OverheadFormWindow window(editor, dialogs);
        window.ShowModal(parent);
    });
}

void RegisterOverheadFormWindows(korv::gtk::WindowRegistry& registry) {
    registry.Add({.name = kOverheadFormName,
                  .needs_task = true,
                  .components = korv::gtk::ComponentsOf(kOverheadFormName, &BuildOverheadForm),
                  .open = [](korv::gtk::WindowContext& ctx) -> std::unique_ptr<korv::gtk::OpenWindow> {
                      return std::make_unique<OpenedOverheadForm>(ctx);
                  }});
}

}  // namespace korv::forms
