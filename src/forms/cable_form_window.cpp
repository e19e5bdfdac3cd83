/*
 * Puts a cable row editor on screen: the window gives it widgets, paints its two drawings and
 * passes user input to it. Control runs both ways: widget signals call the editor's handlers, and
 * the editor calls back through repaint_chart, repaint_screen and close, which the window sets
 * when it is made and clears when it goes. Both ways of opening the form follow the same order:
 * make the editor, call Show on it, then build the window around it. The modal way hands back the
 * edited row after a save; the snapshot way keeps an example form open with catalog picks that
 * choose nothing.
 */
#include "forms/cable_form_window.h"

#include "settings/settings.h"
#include "drawing/bitmap.h"
#include "drawing/cairo_canvas.h"
#include "drawing/overhead_drawing.h"

namespace korv::forms {
namespace {

// Paints one drawing into a back buffer of the area's size and copies it
// onto the area in one step; nothing when the drawing draws nothing.
template <class Draw>
void PaintBuffered(Gtk::DrawingArea& area, const Cairo::RefPtr<Cairo::Context>& cr, Draw draw) {
    // The size is read on each paint, so the back buffer fits the area after a resize.
    const int w = area.get_allocated_width(), h = area.get_allocated_height();
    drawing::Bitmap buffer;
    drawing::PrepareBackBuffer(buffer, w, h);
    if (!draw(buffer.canvas(), w, h)) return;
    drawing::CairoCanvas target(cr->cobj());
    drawing::PaintBackBuffer(buffer, target, w, h);
}

}  // namespace

CableFormWindow::CableFormWindow(CableRowEditor& editor, ui::Dialogs& dialogs)
    : FormWindow(editor.model(), dialogs), editor_(editor) {
    const CableFormComponents& c = editor_.components();
    set_position(Gtk::WIN_POS_CENTER);
    SetDesignSize(845, 790);
    SetMinimumSize(825, 700);
    SetScrollingPanel(view().widget(c.pnlMain));
    // The model has only empty panels for the drawings; the drawing areas are packed into them and
    // take over the panels' minimum sizes.
    chart_.set_size_request(c.Chart1->min_size.width, c.Chart1->min_size.height);
    screen_.set_size_request(c.ScreenDiagram->min_size.width, c.ScreenDiagram->min_size.height);
    view().widget(c.Chart1).pack_start(chart_, Gtk::PACK_EXPAND_WIDGET);
    view().widget(c.ScreenDiagram).pack_start(screen_, Gtk::PACK_EXPAND_WIDGET);
    chart_.show();
    screen_.show();
    chart_.signal_draw().connect(sigc::mem_fun(*this, &CableFormWindow::DrawChart));
    screen_.signal_draw().connect(sigc::mem_fun(*this, &CableFormWindow::DrawScreen));
    // The summary keeps its lines as they are.
    view().widget(c.AdvMemo1).set_wrap_mode(Gtk::WRAP_NONE);

    view().signal_user_input().connect([this](ui::Component& comp) { editor_.OnInput(comp); });
    view().signal_edit_button().connect([this](ui::Component& comp) { editor_.OnEditButton(comp); });
    view().signal_clicked().connect([this](ui::Component& comp) { editor_.OnClicked(comp); });
    // Leaving a number box, or Enter in it, runs its exit handler.
    for (auto& cp : editor_.model().components()) {
        if (cp->kind() != ui::ComponentKind::NumberBox) continue;
        ui::Component* comp = cp.get();
        // The cast relies on the kind check above, which lets only number boxes through.
        auto& entry = static_cast<gtk::NumberBoxView&>(view().ViewFor(comp)).get();
        // comp is captured as a copied pointer, because cp is a loop reference that ends with its
        // iteration. The component belongs to the editor's model, which outlives the window.
        entry.signal_exit().connect([this, comp] { view().Guarded([this, comp] { editor_.OnExit(*comp); }); });
    }
    // These callbacks capture this and live in the editor, so the destructor must take them back.
    editor_.repaint_chart = [this] { chart_.queue_draw(); };
    editor_.repaint_screen = [this] { screen_.queue_draw(); };
    editor_.close = [this](bool saved) { Close(saved ? gtk::ModalResult::Ok : gtk::ModalResult::Cancel); };
    close_query = [this] { return editor_.CloseQuery(); };
}

// The editor outlives the window, so a callback left in it would point at a destroyed window. Once
// they are empty, the editor's own checks skip them.
CableFormWindow::~CableFormWindow() {
    editor_.close = nullptr;
    editor_.repaint_chart = nullptr;
    editor_.repaint_screen = nullptr;
}

bool CableFormWindow::DrawChart(const Cairo::RefPtr<Cairo::Context>& cr) {
    // While loading is set the boxes are only partly filled, so nothing is read from them.
    // Returning true tells GTK that the draw signal is handled.
    if (editor_.loading()) return true;
    return chart_guard_.Paint(guard(), cr, [&] {
        PaintBuffered(chart_, cr, [this](drawing::Canvas& canvas, int w, int h) {
            // The data is collected at paint time, so a queued repaint shows what the boxes hold
            // at that moment.
            return drawing::DrawCablePhaseLayout(canvas, w, h, editor_.PhaseLayoutData());
        });
    });
}

bool CableFormWindow::DrawScreen(const Cairo::RefPtr<Cairo::Context>& cr) {
    if (editor_.loading()) return true;
    return screen_guard_.Paint(guard(), cr, [&] {
        PaintBuffered(screen_, cr, [this](drawing::Canvas& canvas, int w, int h) {
            return drawing::DrawCableScreenDiagram(canvas, w, h, editor_.ScreenDiagramData());
        });
    });
}

std::optional<model::struct_varLC> EditCableRow(Gtk::Window* parent, const model::struct_varLC& row,
                                                ui::Dialogs& dialogs, ui::DesktopLauncher& launcher,
                                                CablePicks& picks) {
    // The editor is declared before the window, so it is destroyed after it and the window's
    // destructor still finds it alive.
    CableRowEditor editor(row, {dialogs, launcher, picks, app::Config().OmegaMu0});
    // Filling comes first: if it throws, no window has been built yet.
    editor.Show();
    CableFormWindow window(editor, dialogs);
    window.ShowModal(parent);
    // The editor's own flag decides, not the modal result. It stays false when Save closed the
    // form with nothing changed, so the caller then gets no row to store.
    if (!editor.saved()) return std::nullopt;
    return editor.result();
}

namespace {

// What the snapshot shows: a 110 kV single-core cable laid side by side,
// its screens earthed at both ends.
model::struct_varLC ExampleCableRow() {
    model::struct_varLC row;
    row.Row = 2;
    row.typeLC = 1;
    row.General.Rg = 100;
    row.General.Dg = 29.44;
    model::struct_varLine_Cable& cab = row.Cable;
    cab.Name = "КЛ 110 кВ";
    cab.Bus1 = "1";
    cab.Bus2 = "2";
    cab.Par = 1;
    cab.Nel = 1;
    cab.General.PositionABC = 0;
    // B at 40 and C at 80 match what CablePhaseCentres gives for position 0 and the spacing of 40
    // set below.
    cab.General.Bx = 40;
    cab.General.Cx = 80;
    cab.General.Mode = 2;
    cab.General.T = 20;
    model::struct_Cable& c = cab.Cable;
    c.Title = "АПвП 1x240/50";
    c.U = 110;
    c.Core_Count = 0;
    c.Conductor_F = 240;
    c.Conductor_Material = 1;
    c.Conductor_Rpu = 0.125;
    c.Conductor_Radius = 9.1;
    c.Shield_F = 50;
    c.Shield_Material = 0;
    c.Shield_Rpu = 0.37;
    c.Shield_RadiusIn = 16.2;
    c.Shield_RadiusOut = 16.6;
    c.Cable_Full_Diametr = 20;
    // Twice the 20 above, the same spacing PickCable fills in for touching single-core cables.
    c.D = 40;
    c.Cud = 0.3;
    return row;
}

// Choosing nothing makes the editor's pick handlers return early, so the form works without
// catalog windows.
class NoCablePicks : public CablePicks {
public:
    std::optional<model::struct_Cable> PickCable(const model::struct_Cable&) override { return std::nullopt; }
    std::optional<double> PickSoil(double) override { return std::nullopt; }
};

// Member order matters: destruction runs backwards, so the window goes first, then the editor it
// refers to, then the picks the editor was given.
class OpenedCableForm : public gtk::OpenWindow {
public:
    NoCablePicks picks;
    std::unique_ptr<CableRowEditor> editor;
    std::unique_ptr<CableFormWindow> shown;
    Gtk::Window& window() override { return *shown; }
};

}  // namespace

void RegisterCableFormWindows(gtk::WindowRegistry& registry) {
    registry.Add({.name = kCableFormName,
                  .components = korv::gtk::ComponentsOf(kCableFormName, &BuildCableForm),
                  .open = [](gtk::WindowContext& ctx) -> std::unique_ptr<gtk::OpenWindow> {
                      // The holder is made first because the editor needs a picks object that
                      // stays at one address for as long as the form is open.
                      auto w = std::make_unique<OpenedCableForm>();
                      w->editor = std::make_unique<CableRowEditor>(
                          ExampleCableRow(),
                          CableFormServices{ctx.dialogs, ctx.launcher, w->picks, app::Config().OmegaMu0});
                      w->editor->Show();
                      w->shown = std::make_unique<CableFormWindow>(*w->editor, ctx.dialogs);
                      w->shown->ShowPlain();
                      return w;
                  }});
}

}  // namespace korv::forms
