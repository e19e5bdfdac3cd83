/*
 * Shows a print preview form in a GTK window and prints its pages through a GTK print operation.
 * The window lends the form its repaint and close callbacks, its printer and the dialogs, passes
 * input and clicks to it, and lets it paint whenever GTK asks for a redraw. The form therefore has
 * to be set up before the window is built and has to outlive it. Printing blocks until the
 * operation has returned, and failures reach the caller as exceptions.
 */
#include "export/gtk/print_preview_window.h"

#include <cstdio>
#include <exception>
#include <memory>

#include <gtkmm/printer.h>

#include "base/errors.h"
#include "drawing/cairo_canvas.h"
#include "export/result_diagram.h"
#include "settings/languages.h"

namespace korv::exportx {

namespace {

Gtk::PageOrientation OrientationOf(const PreviewPrintSettings& s) {
    return s.Portrait ? Gtk::PAGE_ORIENTATION_PORTRAIT : Gtk::PAGE_ORIENTATION_LANDSCAPE;
}

Gtk::PaperSize PaperOf(const PreviewPrintSettings& s) {
    return Gtk::PaperSize(s.PaperName == "A3" ? GTK_PAPER_NAME_A3 : GTK_PAPER_NAME_A4);
}

void ForceSettings(const Glib::RefPtr<Gtk::PageSetup>& setup, const PreviewPrintSettings& s) {
    setup->set_paper_size(PaperOf(s));
    setup->set_orientation(OrientationOf(s));
}

}  // namespace

void GtkPreviewPrinter::Print(const std::string& title, std::int32_t pages, const PreviewPrintSettings& settings,
                              const PrintPageFn& draw_page) {
    // GTK needs a page count above zero, so an empty document ends here with neither a dialog nor
    // an error.
    if (pages <= 0) return;
    // The page setup belongs to this operation alone, so the orientation
    // the next job starts from is never changed.
    Glib::RefPtr<Gtk::PrintOperation> op = Gtk::PrintOperation::create();
    Glib::RefPtr<Gtk::PageSetup> setup = Gtk::PageSetup::create();
    ForceSettings(setup, settings);
    op->set_default_page_setup(setup);
    op->set_job_name(title);
    // No begin-print handler sets the count later, so it has to be known before run(). Pages are
    // numbered from 0: a count of 3 gives page numbers 0, 1 and 2.
    op->set_n_pages(pages);
    op->set_embed_page_setup(false);

    // The dialog may switch printers and with them the page setup: the
    // preview's paper and orientation hold for every page.
    op->signal_request_page_setup().connect(
        [settings](const Glib::RefPtr<Gtk::PrintContext>&, int, const Glib::RefPtr<Gtk::PageSetup>& page_setup) {
            ForceSettings(page_setup, settings);
        });

    // An exception must not leave a signal handler of the operation: it is
    // kept, the operation cancelled, and raised after run() returns.
    std::exception_ptr failure;
    // A plain pointer, because a RefPtr copied into the operation's own handler would make the
    // operation hold itself and it would not be freed.
    Gtk::PrintOperation* raw = op.operator->();
    op->signal_draw_page().connect([&, raw](const Glib::RefPtr<Gtk::PrintContext>& context, int page_nr) {
        // A page GTK still asks for after the cancel is skipped, so the first failure is the one
        // that is kept.
        if (failure) return;
        try {
            // The full page is not requested, so the width and height cover the area within the
            // margins.
            draw_page(page_nr, context->get_cairo_context()->cobj(), context->get_width(), context->get_height());
        } catch (...) {
            failure = std::current_exception();
            raw->cancel();
        }
    });

    Gtk::PrintOperationResult result = Gtk::PRINT_OPERATION_RESULT_CANCEL;
    try {
        if (!export_file.empty()) {
            op->set_export_filename(export_file);
            result = op->run(Gtk::PRINT_OPERATION_ACTION_EXPORT, parent_);
        } else {
            result = op->run(Gtk::PRINT_OPERATION_ACTION_PRINT_DIALOG, parent_);
        }
    } catch (const Glib::Error& e) {
        // The operation's own error: where no printer exists that is what
        // it means, whatever the backend calls it.
        if (!export_file.empty()) std::remove(export_file.c_str());
        // With an export file HasPrinter returns true, so a failed export reports GTK's own
        // message rather than a missing printer.
        if (!HasPrinter()) throw base::Exception(NoPrinterText());
        throw base::Exception(e.what());
    }
    if (failure) {
        // A half-written export file is not left behind.
        if (!export_file.empty()) std::remove(export_file.c_str());
        std::rethrow_exception(failure);
    }
    (void)result;  // a cancelled dialog ends printing silently
}

bool GtkPreviewPrinter::HasPrinter() {
    // The export action writes its file without any printer.
    if (!export_file.empty()) return true;
    bool found = false;
    // The final true makes GTK wait until the enumeration is over, which lets the lambda write to
    // a local by reference and the result be read right after.
    Gtk::enumerate_printers(
        [&found](const Glib::RefPtr<Gtk::Printer>& printer) {
            // Plain assignment is enough: a virtual printer leaves false and the search goes on,
            // the first real one leaves true and ends it.
            found = !printer->is_virtual();
            return found;  // true stops the enumeration
        },
        true);
    return found;
}

PrintPreviewWindow::PrintPreviewWindow(TFExport2PrintPreview& form, ui::Dialogs& dialogs)
    : FormWindow(form.model(), dialogs), form_(form) {
    const PrintPreviewComponents& c = form_.components();
    SetDesignSize(980, 680);
    SetMinimumSize(730, 360);
    set_position(Gtk::WIN_POS_CENTER_ON_PARENT);

    paint_.set_size_request(c.PreviewPaint->min_size.width, c.PreviewPaint->min_size.height);
    // The area takes the place of the panel's (empty) child box.
    Gtk::Box& panel = view().widget(c.PreviewPaint);
    // get_children returns a separate list, so removing a child does not disturb the loop.
    for (Gtk::Widget* child : panel.get_children())
        if (dynamic_cast<Gtk::Box*>(child)) panel.remove(*child);
    panel.pack_start(paint_, Gtk::PACK_EXPAND_WIDGET);
    paint_.signal_draw().connect(sigc::mem_fun(*this, &PrintPreviewWindow::DrawPreview));
    paint_.show();

    Gtk::Label& page_label = view().widget(c.PageLabel);
    page_label.set_size_request(74, -1);
    page_label.set_xalign(0.5);
    page_label.set_justify(Gtk::JUSTIFY_CENTER);
    for (auto* bar : {&c.PreviewTools, &c.PreviewFooter}) {
        Gtk::Box& box = view().widget(*bar);
        box.set_border_width(6);
        box.set_spacing(8);
    }

    view().signal_user_input().connect([this](ui::Component& comp) { form_.OnInput(comp); });
    view().signal_clicked().connect([this](ui::Component& comp) { form_.OnClicked(comp); });
    form_.repaint = [this] { paint_.queue_draw(); };
    form_.close = [this] { Close(gtk::ModalResult::Cancel); };
    form_.printer = &printer_;
    form_.dialogs = &dialogs;
}

// The form outlives the window, while its callbacks capture the window and its printer is a member
// of it; clearing them leaves no dangling pointers behind.
PrintPreviewWindow::~PrintPreviewWindow() {
    form_.repaint = nullptr;
    form_.close = nullptr;
    form_.printer = nullptr;
    form_.dialogs = nullptr;
}

bool PrintPreviewWindow::DrawPreview(const Cairo::RefPtr<Cairo::Context>& cr) {
    return paint_guard_.Paint(guard(), cr, [&] {
        drawing::CairoCanvas canvas(cr->cobj());
        form_.PreviewPaintPaint(canvas, paint_.get_allocated_width(), paint_.get_allocated_height());
    });
}

void ShowPrintPreview(Gtk::Window* owner, const TExportLineDiagram& diagram, std::int32_t section,
                      const std::string& task_path, const std::string& sheet_name, bool with_mutuals,
                      ui::Dialogs& dialogs) {
    // Declared before the window so that it is destroyed after it, since the window's destructor
    // still writes to the form.
    TFExport2PrintPreview form;
    form.SetupPrintPreview(diagram, section, task_path, sheet_name, with_mutuals);
    PrintPreviewWindow window(form, dialogs);
    window.ShowModal(owner);
}

namespace {

// What the snapshot shows: a calculated double-circuit line of two spans
// and its whole-line total, made-up impedances per kilometre.
model::struct_SegmentResult ExampleResult(int id, int calc_col, const std::string& name, double km,
                                          const std::string& from, const std::string& to) {
    // Scales per-kilometre values by the length: for 10 km, 0.12 and 0.42 give R = 1.2 and X =
    // 4.2. The spans of 10 and 12.5 km thus add up to the 22.5 km total, R = 1.2 + 1.5 = 2.7.
    auto z = [km](double r, double x, double b) {
        model::struct_Z v;
        v.R = r * km;
        v.X = x * km;
        v.B = b * km;
        return v;
    };
    model::struct_SegmentResult r;
    r.idCurrent = id;
    r.Task_Col = calc_col - 1;
    r.Calc_Col = calc_col;
    r.name = name;
    r.len = km;
    for (int k = 0; k < 2; ++k) {
        model::struct_CircuitResult c;
        c.idCurrent = k;
        c.Calc_Row = 2 + k;
        c.Task_Row = 2;
        c.Bus1 = from + std::to_string(k + 1);
        c.Bus2 = to + std::to_string(k + 1);
        c.Z.Z1 = z(0.12, 0.42, 2.7);
        c.Z.Z0 = z(0.30, 1.25, 1.8);
        r.circuits.push_back(c);
    }
    // Two circuits give three pairs with i <= j: 0-0, 0-1 and 1-1. The equal-index pairs repeat
    // the circuit's own Z0.
    r.mutuals.resize(3);
    r.mutuals[0].i = 0, r.mutuals[0].j = 0, r.mutuals[0].Z0 = z(0.30, 1.25, 1.8);
    r.mutuals[1].i = 0, r.mutuals[1].j = 1, r.mutuals[1].Z0 = z(0.18, 0.60, 0);
    r.mutuals[2].i = 1, r.mutuals[2].j = 1, r.mutuals[2].Z0 = z(0.30, 1.25, 1.8);
    return r;
}

// Members are destroyed in reverse order of declaration: the window first, then the form it refers
// to, then the diagram.
class OpenedPrintPreview : public gtk::OpenWindow {
public:
    TExportLineDiagram diagram{true};
    std::unique_ptr<TFExport2PrintPreview> form;
    std::unique_ptr<PrintPreviewWindow> shown;
    Gtk::Window& window() override { return *shown; }
};

}  // namespace

void RegisterPrintPreviewWindows(gtk::WindowRegistry& registry) {
    registry.Add({.name = kPrintPreviewFormName,
                  .components = gtk::ComponentsOf(kPrintPreviewFormName, &BuildPrintPreviewForm),
                  .open = [](gtk::WindowContext& ctx) -> std::unique_ptr<gtk::OpenWindow> {
                      // Built when the entry is opened, not at registration, and handed to the
                      // caller, who then owns the window and its data.
                      auto w = std::make_unique<OpenedPrintPreview>();
                      model::struct_varSegmentResult results;
                      results.Results = {ExampleResult(0, 2, "ALL", 22.5, "A", "C"),
                                         ExampleResult(1, 3, "Span 1", 10, "A", "B"),
                                         ExampleResult(2, 4, "Span 2", 12.5, "B", "C")};
                      for (const model::struct_SegmentResult& r : results.Results)
                          FillLineDiagramFromResults(w->diagram, r, results);
                      w->form = std::make_unique<TFExport2PrintPreview>();
                      w->form->SetupPrintPreview(w->diagram, 1, "/home/user/Tasks/double circuit.pdj",
                                                 app::Local().sSheet5, true);
                      w->shown = std::make_unique<PrintPreviewWindow>(*w->form, ctx.dialogs);
                      w->shown->ShowPlain();
                      return w;
                  }});
}

}  // namespace korv::exportx
