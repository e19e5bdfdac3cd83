#pragma once
// TFExport2PrintPreview, the print preview of a line diagram, without its
// widgets: the component table, the paper, orientation and range choices,
// the pagination, the page shown and its navigation, the painting of the
// preview area and the printing of every page through a printer interface.
//
// The diagram is only read: every page is drawn from a private copy of one
// section (export/print_preview.h), so the export window's layout, view
// flags and passport rows stay as they were.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/component.h"
#include "app/ui/dialogs.h"
#include "drawing/bitmap.h"
#include "drawing/canvas.h"
#include "export/line_diagram.h"
#include "export/print_preview.h"

namespace korv::exportx {

inline constexpr const char* kPrintPreviewFormName = "FExport2PrintPreview";

struct PrintPreviewComponents {
    using K = ui::ComponentKind;
    ui::Handle<K::Panel> PreviewTools, PreviewFooter, FooterSpace, PreviewPaint;
    ui::Handle<K::Label> PaperLabel, OrientationLabel, ScopeLabel, PageLabel;
    ui::Handle<K::ComboBox> PaperCombo, OrientationCombo, ScopeCombo;
    ui::Handle<K::Button> PreviousButton, NextButton, PrintButton, CloseButton;
};

// Builds the form's components. Every caption, hint and list item is set
// by SetupPrintPreview from the language tables, so the table carries none.
void BuildPrintPreviewForm(ui::FormModel& form, PrintPreviewComponents& c);

// What the printer is told before the dialog and for every page.
struct PreviewPrintSettings {
    std::string PaperName = "A4";  // "A4" or "A3"
    bool Portrait = false;
};

// Draws page index on a print context of width × height of its units.
using PrintPageFn = std::function<void(std::int32_t index, cairo_t* cr, double width, double height)>;

// The platform's printing: asks the user for a printer (a cancelled dialog
// prints nothing and is no failure), then prints pages pages of the
// settings' paper and orientation under the job title. A failure aborts the
// job and passes on. Nothing outside the job changes.
class PreviewPrinter {
public:
    virtual ~PreviewPrinter() = default;
    virtual void Print(const std::string& title, std::int32_t pages, const PreviewPrintSettings& settings,
                       const PrintPageFn& draw_page) = 0;
    // Whether a printer exists besides the virtual ones that print to a
    // file.
    virtual bool HasPrinter() { return true; }
};

// "No printer is available." in the interface language.
std::string NoPrinterText();

class TFExport2PrintPreview {
public:
    // measure: the canvas pages are laid out on (a 1 × 1 bitmap unless
    // given; tests give the recording canvas with fixed metrics).
    explicit TFExport2PrintPreview(drawing::Canvas* measure = nullptr);
    TFExport2PrintPreview(const TFExport2PrintPreview&) = delete;
    TFExport2PrintPreview& operator=(const TFExport2PrintPreview&) = delete;
    ~TFExport2PrintPreview();

    ui::FormModel& model() { return model_; }
    const PrintPreviewComponents& components() const { return c_; }

    // Fills the form and builds the first pagination. The diagram is
    // borrowed and must outlive the form; section is clamped to the
    // diagram's sections; task_path gives the title (the part after its
    // last slash or backslash).
    void SetupPrintPreview(const TExportLineDiagram& diagram, std::int32_t section, const std::string& task_path,
                           const std::string& sheet_name, bool with_mutuals);
    // Rebuilds the pages for the range, paper and orientation; shows page 0.
    void PaginatePreview();
    // Renders that page (clamped) and updates the label and buttons.
    void ShowPreviewPage(std::int32_t index);
    // One page as a new bitmap of the paper's size.
    drawing::Bitmap DrawPreviewPage(std::int32_t index);
    // One page laid out, for any canvas.
    PreviewPageContent PreparePage(std::int32_t index);
    void ApplyPrinterSettings(PreviewPrintSettings& settings) const;

    // The view's events.
    void PreviewSettingsChange(const ui::Component& sender);
    void OnInput(ui::Component& c);    // the three lists
    void OnClicked(ui::Component& c);  // the buttons
    void PreviousButtonClick();
    void NextButtonClick();
    // Prints every page of the pagination (nothing without pages). Without
    // a printer the user is told so in an error box, and the dialog still
    // offers printing to a file. A failure passes on to the action's guard,
    // which shows it.
    void PrintButtonClick();
    // Paints the preview area of client_w × client_h pixels.
    void PreviewPaintPaint(drawing::Canvas& canvas, std::int32_t client_w, std::int32_t client_h) const;

    // Set by the window.
    std::function<void()> repaint;
    std::function<void()> close;
    PreviewPrinter* printer = nullptr;
    ui::Dialogs* dialogs = nullptr;

    PaperPixels Paper() const;
    PreviewScope Scope() const;
    const PreviewPagination& pages() const { return pages_; }
    std::int32_t CurrentPage() const { return current_page_; }
    std::int32_t PageCount() const { return static_cast<std::int32_t>(pages_.size()); }
    const drawing::Bitmap* PagePicture() const { return picture_ ? &*picture_ : nullptr; }
    const std::string& FileTitle() const { return file_title_; }
    const std::string& SheetName() const { return sheet_name_; }
    std::int32_t CurrentSection() const { return current_section_; }
    std::int32_t WholeLineItem() const { return whole_line_item_; }
    // The printer's job title: file title " - " sheet name.
    std::string JobTitle() const { return file_title_ + " - " + sheet_name_; }

private:
    drawing::Canvas& Measure();

    ui::FormModel model_;
    PrintPreviewComponents c_;
    drawing::Canvas* measure_ = nullptr;
    std::unique_ptr<drawing::Bitmap> own_measure_;
    const TExportLineDiagram* diagram_ = nullptr;
    std::optional<drawing::Bitmap> picture_;
    std::string file_title_;
    std::string sheet_name_;
    PreviewPagination pages_;
    std::int32_t current_section_ = 0;
    std::int32_t whole_line_section_ = -1;
    std::int32_t whole_line_item_ = -1;
    std::int32_t current_page_ = 0;
    bool with_mutuals_ = false;
    bool updating_ = false;
};

// The part of a path after its last slash or backslash.
std::string PreviewFileTitle(const std::string& path);

}  // namespace korv::exportx
