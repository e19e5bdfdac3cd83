#pragma once
// The print preview window of the export window's diagrams: the widgets of
// its components, the page painted from the form's state, and printing
// through GTK's print operation (vector pages on the print context).

#include <cstdint>
#include <functional>
#include <string>

#include "app/gtk/draw_guard.h"
#include "app/gtk/form_window.h"
#include "app/gtk/window_registry.h"
#include "export/line_diagram.h"
#include "export/ui/print_preview_form.h"

namespace korv::exportx {

// Printing through Gtk::PrintOperation. The paper and orientation are
// forced on every page (request-page-setup), the page count is the
// pagination, and the operation's page setup is its own: nothing of the
// desktop's printer settings changes. A page that fails to draw cancels the
// operation; the failure is raised once the operation has returned.
class GtkPreviewPrinter : public PreviewPrinter {
public:
    explicit GtkPreviewPrinter(Gtk::Window& parent) : parent_(parent) {}

    void Print(const std::string& title, std::int32_t pages, const PreviewPrintSettings& settings,
               const PrintPageFn& draw_page) override;
    // Asks GTK's print backends for their printers; "Print to File" and
    // the other virtual printers do not count. The export action needs none.
    bool HasPrinter() override;

    // Not empty: the pages go to this PDF file through the operation's
    // export action, without the dialog (tests, pictures of printed pages).
    std::string export_file;

private:
    Gtk::Window& parent_;
};

class PrintPreviewWindow : public gtk::FormWindow {
public:
    // form must have been set up (SetupPrintPreview) and outlive the window.
    PrintPreviewWindow(TFExport2PrintPreview& form, ui::Dialogs& dialogs);
    ~PrintPreviewWindow() override;

    TFExport2PrintPreview& form() { return form_; }
    Gtk::DrawingArea& paint() { return paint_; }
    GtkPreviewPrinter& printer() { return printer_; }

private:
    bool DrawPreview(const Cairo::RefPtr<Cairo::Context>& cr);

    TFExport2PrintPreview& form_;
    Gtk::DrawingArea paint_;
    korv::gtk::DrawGuard paint_guard_;
    GtkPreviewPrinter printer_{*this};
};

// Opens the print preview of the diagram modally over owner and returns
// when it is closed. section: the section in view (clamped); task_path: the
// task file (its name heads every page); sheet_name: the export sheet's
// name; with_mutuals: the export window's mutual-coupling choice. A failure
// while filling the window passes on: the window does not open.
void ShowPrintPreview(Gtk::Window* owner, const TExportLineDiagram& diagram, std::int32_t section,
                      const std::string& task_path, const std::string& sheet_name, bool with_mutuals,
                      ui::Dialogs& dialogs);

// The print preview (of a small result diagram) for the snapshot tool and
// the window checks.
void RegisterPrintPreviewWindows(gtk::WindowRegistry& registry);

}  // namespace korv::exportx
