/*
 * Shows a line diagram as printable pages, one at a time, and sends the same pages to a printer.
 * SetupPrintPreview takes the diagram and fills the lists, and has to run before anything can be
 * shown. The chosen scope and paper are turned into pages_, one entry of which is then prepared
 * and rendered into picture_, the bitmap that painting merely scales to the window. Printing
 * prepares its pages again through the same PreparePage, so screen and paper share content and
 * page breaks. The list boxes themselves hold the paper, orientation and scope, with meaning
 * attached to item positions, so reordering their items changes what the reading methods return.
 */
#include "export/ui/print_preview_form.h"

#include <algorithm>

#include "app/ui/form_translation.h"
#include "app/ui/language_texts.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "settings/languages.h"

namespace korv::exportx {

namespace {

using K = ui::ComponentKind;

// Margin of the page picture inside the preview area, pixels.
constexpr int kPreviewInset = 12;

}  // namespace

// Cuts at the last separator of either kind: "jobs\north/line1.x" gives "line1.x". A path without
// a separator comes back whole, and one that ends in a separator gives an empty title.
std::string PreviewFileTitle(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Rows refer to their parent by name, so a panel's name must match the parent string used by the
// three helpers. Build fills the handles in c through the bind pointers.
void BuildPrintPreviewForm(ui::FormModel& form, PrintPreviewComponents& c) {
    auto label = [](const char* name, const char* parent, ui::ComponentHandle* bind, ui::MinSize size = {}) {
        return ui::ComponentRow{.name = name, .kind = K::Label, .parent = parent, .size = size, .bind = bind};
    };
    auto list = [](const char* name, int width, ui::ComponentHandle* bind) {
        return ui::ComponentRow{.name = name, .kind = K::ComboBox, .parent = "PreviewTools", .size = {width, 0},
                                .bind = bind};
    };
    auto button = [](const char* name, ui::MinSize size, ui::ComponentHandle* bind) {
        return ui::ComponentRow{.name = name, .kind = K::Button, .parent = "PreviewFooter", .size = size, .bind = bind};
    };
    form.Build({
        {.name = "PreviewTools", .kind = K::Panel, .flags = ui::cfHorizontal, .bind = &c.PreviewTools},
        label("PaperLabel", "PreviewTools", &c.PaperLabel),
        list("PaperCombo", 65, &c.PaperCombo),
        label("OrientationLabel", "PreviewTools", &c.OrientationLabel),
        list("OrientationCombo", 135, &c.OrientationCombo),
        label("ScopeLabel", "PreviewTools", &c.ScopeLabel),
        list("ScopeCombo", 179, &c.ScopeCombo),
        {.name = "PreviewPaint", .kind = K::Panel, .flags = ui::cfExpand, .size = {200, 120}, .bind = &c.PreviewPaint},
        {.name = "PreviewFooter", .kind = K::Panel, .flags = ui::cfHorizontal, .bind = &c.PreviewFooter},
        button("PreviousButton", {36, 26}, &c.PreviousButton),
        label("PageLabel", "PreviewFooter", &c.PageLabel, {74, 15}),
        button("NextButton", {36, 26}, &c.NextButton),
        // Pushes Print and Close to the right edge.
        {.name = "FooterSpace", .kind = K::Panel, .parent = "PreviewFooter", .flags = ui::cfExpand,
         .bind = &c.FooterSpace},
        button("PrintButton", {115, 28}, &c.PrintButton),
        button("CloseButton", {115, 28}, &c.CloseButton),
    });
    // Has to follow Build, because the handles are bound only there.
    for (ui::Component* b : {c.PrintButton.get(), c.CloseButton.get()}) b->SetSpacing({3, 7, 10, 7});
}

TFExport2PrintPreview::TFExport2PrintPreview(drawing::Canvas* measure)
    : model_(kPrintPreviewFormName), measure_(measure) {
    BuildPrintPreviewForm(model_, c_);
}

TFExport2PrintPreview::~TFExport2PrintPreview() = default;

// Text measuring needs a canvas even when the caller gave none. A one-pixel bitmap is enough,
// since only its canvas is used; it is made on first need and kept for later pages. A canvas
// passed to the constructor is not owned and must outlive this object.
drawing::Canvas& TFExport2PrintPreview::Measure() {
    if (measure_) return *measure_;
    if (!own_measure_) own_measure_ = std::make_unique<drawing::Bitmap>(1, 1);
    return own_measure_->canvas();
}

// Keeps only the address of the diagram, which must therefore stay alive and in place while pages
// can still be shown or printed. The titles are copied.
void TFExport2PrintPreview::SetupPrintPreview(const TExportLineDiagram& diagram, std::int32_t section,
                                              const std::string& task_path, const std::string& sheet_name,
                                              bool with_mutuals) {
    {
        // While the flag is set, PaginatePreview and PreviewSettingsChange return at once, so
        // filling the lists cannot paginate from half-set state. The inner block ends the flag's
        // life before the final PaginatePreview call, which would otherwise do nothing.
        ui::ScopedFlag updating(updating_);
        ui::TranslateFormCaptions(model_, ui::CurrentLanguageTexts());
        diagram_ = &diagram;
        const std::int32_t sections = static_cast<std::int32_t>(diagram.Sections.size());
        // The inner max keeps the upper bound from dropping below zero when there are no sections.
        // With 5 sections a request for 9 becomes 4; with none, any request becomes 0.
        current_section_ = std::clamp(section, 0, std::max(0, sections - 1));
        whole_line_section_ = WholeLineSection(diagram);
        file_title_ = PreviewFileTitle(task_path);
        sheet_name_ = sheet_name;
        with_mutuals_ = with_mutuals;

        model_.SetCaption(app::LangMain("fexport2_apreview_caption", "Print preview"));
        c_.PaperLabel->SetCaption(app::LangMain("fexport2printpreview_paper_caption", "Paper"));
        c_.OrientationLabel->SetCaption(app::LangMain("fexport2printpreview_orientation_caption", "Orientation"));
        c_.ScopeLabel->SetCaption(app::LangMain("fexport2printpreview_scope_caption", "Print range"));
        c_.PrintButton->SetCaption(app::LangMain("fexport2printpreview_print_caption", "Print…"));
        c_.CloseButton->SetCaption(app::LangMain("fexport2printpreview_close_caption", "Close"));
        c_.PreviousButton->SetCaption("<");
        c_.PreviousButton->SetHint(app::LangMain("fexport2printpreview_previous_hint", "Previous page"));
        c_.NextButton->SetCaption(">");
        c_.NextButton->SetHint(app::LangMain("fexport2printpreview_next_hint", "Next page"));
        c_.PageLabel->SetCaption("1 / 1");

        c_.PaperCombo->SetItems({"A4", "A3"});
        c_.PaperCombo->SetItemIndex(0);
        c_.OrientationCombo->SetItems({app::LangMain("fexport2printpreview_landscape", "Landscape"),
                                       app::LangMain("fexport2printpreview_portrait", "Portrait")});
        // Item 1 is portrait; Paper and ApplyPrinterSettings both test for that position.
        c_.OrientationCombo->SetItemIndex(1);
        std::vector<std::string> scope = {app::LangMain("fexport2printpreview_current", "Current section"),
                                          app::LangMain("fexport2printpreview_all", "All sections")};
        // The whole-line entry exists only when the diagram has such a section; -1 keeps Scope
        // from matching it otherwise.
        whole_line_item_ = -1;
        if (whole_line_section_ >= 0) {
            scope.push_back(app::Local().sAllLine);
            whole_line_item_ = 2;
        }
        c_.ScopeCombo->SetItems(scope);
        // Opened on the whole-line section, the preview starts with that scope (item 2); on any
        // other section it starts with the current section (item 0).
        c_.ScopeCombo->SetItemIndex(whole_line_item_ >= 0 && current_section_ == whole_line_section_ ? whole_line_item_
                                                                                                       : 0);
    }
    PaginatePreview();
}

// Anything but item 1 in the paper list, including no selection, counts as A4.
PaperPixels TFExport2PrintPreview::Paper() const {
    return PreviewPaperSize(c_.PaperCombo->ItemIndex() == 1 ? PreviewPaper::A3 : PreviewPaper::A4,
                            c_.OrientationCombo->ItemIndex() == 1);
}

PreviewScope TFExport2PrintPreview::Scope() const {
    const int item = c_.ScopeCombo->ItemIndex();
    if (whole_line_item_ >= 0 && item == whole_line_item_) return PreviewScope::WholeLine;
    return item == 1 ? PreviewScope::AllSections : PreviewScope::CurrentSection;
}

// Rebuilds the page list and goes back to the first page, since an old page number has no meaning
// in the new list.
void TFExport2PrintPreview::PaginatePreview() {
    if (updating_ || !diagram_) return;
    pages_ = PaginatePreviewSections(
        *diagram_, PreviewScopeSections(*diagram_, Scope(), current_section_, whole_line_section_), Paper());
    ShowPreviewPage(0);
}

// Shared by the screen and the printer. Paper and options are read at the time of the call, so
// pages_ must have been paginated for the paper now selected.
PreviewPageContent TFExport2PrintPreview::PreparePage(std::int32_t index) {
    if (!diagram_) throw base::ERangeError("Print preview: no diagram");
    PreviewPageContent page = PreparePreviewPage(*diagram_, pages_, index, Paper(), with_mutuals_, Measure());
    page.Title = file_title_;
    page.SheetName = sheet_name_;
    page.DefaultLabel = app::Local().sNone;
    return page;
}

drawing::Bitmap TFExport2PrintPreview::DrawPreviewPage(std::int32_t index) {
    return RenderPreviewPage(PreparePage(index));
}

// Any index is accepted and clamped, which lets the buttons pass the current page plus or minus
// one unchecked. With 3 pages, index 5 shows page 2 as "3 / 3" and disables the next button,
// because 2 + 1 < 3 is false. With no pages the picture is dropped and all three buttons are
// disabled.
void TFExport2PrintPreview::ShowPreviewPage(std::int32_t index) {
    const std::int32_t count = PageCount();
    if (count == 0) {
        current_page_ = 0;
        picture_.reset();
        c_.PageLabel->SetCaption("0 / 0");
    } else {
        current_page_ = std::clamp(index, 0, count - 1);
        drawing::Bitmap page = DrawPreviewPage(current_page_);
        picture_ = std::move(page);
        c_.PageLabel->SetCaption(base::Format("%d / %d", {current_page_ + 1, count}));
    }
    c_.PreviousButton->SetEnabled(current_page_ > 0);
    c_.NextButton->SetEnabled(current_page_ + 1 < count);
    c_.PrintButton->SetEnabled(count > 0);
    if (repaint) repaint();
}

void TFExport2PrintPreview::ApplyPrinterSettings(PreviewPrintSettings& settings) const {
    settings.Portrait = c_.OrientationCombo->ItemIndex() == 1;
    settings.PaperName = c_.PaperCombo->ItemIndex() == 1 ? "A3" : "A4";
}

// Without the passport view, paper and orientation leave the page list as it is, so the page is
// redrawn in place and the user stays on it. A new scope changes the list and starts again from
// the first page.
void TFExport2PrintPreview::PreviewSettingsChange(const ui::Component& sender) {
    if (updating_ || !diagram_) return;
    if (diagram_->PassportView) {
        // The paper moves the page breaks.
        PaginatePreview();
    } else if (&sender == c_.PaperCombo.get() || &sender == c_.OrientationCombo.get()) {
        ShowPreviewPage(current_page_);
    } else if (&sender == c_.ScopeCombo.get()) {
        PaginatePreview();
    }
}

void TFExport2PrintPreview::OnInput(ui::Component& c) {
    if (&c == c_.PaperCombo.get() || &c == c_.OrientationCombo.get() || &c == c_.ScopeCombo.get())
        PreviewSettingsChange(c);
}

void TFExport2PrintPreview::OnClicked(ui::Component& c) {
    if (&c == c_.PreviousButton.get()) PreviousButtonClick();
    else if (&c == c_.NextButton.get()) NextButtonClick();
    else if (&c == c_.PrintButton.get()) PrintButtonClick();
    else if (&c == c_.CloseButton.get() && close) close();
}

void TFExport2PrintPreview::PreviousButtonClick() { ShowPreviewPage(current_page_ - 1); }
void TFExport2PrintPreview::NextButtonClick() { ShowPreviewPage(current_page_ + 1); }

std::string NoPrinterText() { return app::LangMain("fexport2printpreview_no_printer", "No printer is available."); }

void TFExport2PrintPreview::PrintButtonClick() {
    if (PageCount() == 0 || !printer) return;
    if (!printer->HasPrinter() && dialogs) dialogs->ShowMessage(NoPrinterText(), ui::MessageKind::Error);
    PreviewPrintSettings settings;
    ApplyPrinterSettings(settings);
    // The callback draws straight onto the printer's cairo context at the size it is given, not
    // from picture_, which exists only for the screen. It captures this, so it must not be called
    // after the window is gone.
    printer->Print(JobTitle(), PageCount(), settings, [this](std::int32_t index, cairo_t* cr, double w, double h) {
        const PreviewPageContent page = PreparePage(index);
        PrintPreviewPage(cr, w, h, page);
    });
}

// Fills the whole area first, so the margins around the page are covered too and an empty preview
// shows plain background.
void TFExport2PrintPreview::PreviewPaintPaint(drawing::Canvas& canvas, std::int32_t client_w,
                                              std::int32_t client_h) const {
    canvas.brush.Style = drawing::BrushStyle::Solid;
    canvas.brush.Color = drawing::clBtnShadow;
    canvas.FillRect({0, 0, client_w, client_h});
    if (!picture_) return;
    const drawing::Rect r{kPreviewInset, kPreviewInset, client_w - kPreviewInset, client_h - kPreviewInset};
    // The inset takes 24 pixels from each dimension: a client area of 400 by 300 leaves 376 by 276
    // for the page, while a width of 27 leaves 3 and draws no page.
    if (r.Width() > 3 && r.Height() > 3)
        canvas.StretchDraw(FitRectKeepAspect(r, picture_->Width(), picture_->Height()), *picture_);
}

}  // namespace korv::exportx
