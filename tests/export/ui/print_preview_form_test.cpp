// The print preview's state without a display: set-up (captions, lists,
// the range shown), pagination for the ranges, the page label and buttons,
// paper changes in the line and the passport view, the empty range, the
// painting of the preview area and printing through a recording printer.
// Pages are laid out with fixed metrics (every character ceil(|h| / 2)
// pixels wide).

#include "export/ui/print_preview_form.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <array>
#include <string>
#include <vector>

#include "base/errors.h"
#include "drawing/recording_canvas.h"
#include "export/diagram_fixtures.h"
#include "export/line_report.h"
#include "settings/languages.h"
#include "settings/paths.h"

using namespace korv;
using namespace korv::exportx;

namespace {

// Records what printing asks for and draws every page on a recording
// surface of an A4 landscape PDF page in points.
class RecordingPrinter : public PreviewPrinter {
public:
    // The arguments are stored before the failure switch is looked at, so a failing job still
    // counts and leaves its title and settings behind, but draws no page and adds no extents.
    void Print(const std::string& title, std::int32_t pages, const PreviewPrintSettings& settings,
               const PrintPageFn& draw_page) override {
        ++jobs;
        this->title = title;
        this->pages = pages;
        this->settings = settings;
        if (fail) throw base::Exception("The printer is out of paper");
        for (std::int32_t i = 0; i < pages; ++i) {
            // Created with null extents, the recording surface is unbounded. Ink that strays
            // outside the page is therefore kept and shows up in the extents instead of being
            // clipped away.
            cairo_surface_t* s = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
            cairo_t* cr = cairo_create(s);
            // The page size stays landscape A4 whatever paper the settings name, so the callback
            // has to scale its page to the size it is given.
            draw_page(i, cr, 841.89, 595.276);
            // The context goes first and the surface stays alive until its ink extents have been
            // read.
            cairo_destroy(cr);
            double x = 0, y = 0, w = 0, h = 0;
            cairo_recording_surface_ink_extents(s, &x, &y, &w, &h);
            extents.push_back({x, y, w, h});
            cairo_surface_destroy(s);
        }
    }
    bool HasPrinter() override { return has_printer; }
    int jobs = 0;
    bool fail = false;
    bool has_printer = true;
    std::string title;
    std::int32_t pages = 0;
    PreviewPrintSettings settings;
    // One entry per drawn page: left, top, width and height of its ink. Nothing clears the list,
    // so a second job on the same printer appends to it.
    std::vector<std::array<double, 4>> extents;
};

// Each test gets a fresh form, diagram and printer. Section 0 of the diagram is the whole line and
// sections 1 to 3 are its segments, which the expected page lists below rely on.
class PrintPreviewForm : public ::testing::Test {
protected:
    void SetUp() override {
        app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini");
        FillResultDiagram(diagram, diagramfix::DoubleCircuitTask());
        // A fatal failure here keeps the test body from running, which matters because the tests
        // index sections up to 3.
        ASSERT_EQ(diagram.Sections.size(), 4u);
        // The form gets plain pointers to the printer and, below, to the measuring canvas; both
        // belong to the fixture.
        form.printer = &printer;
        form.repaint = [this] { ++repaints; };
    }
    const PrintPreviewComponents& c() const { return form.components(); }
    // Imitates a user's choice in two steps: the list takes the new index first, then the form is
    // told, since its handler works from the list's state. An item outside the list throws from
    // at().
    void Choose(const ui::Handle<ui::ComponentKind::ComboBox>& list, int item) {
        list->UserSetItemIndex(item, list->Items().at(static_cast<std::size_t>(item)));
        form.OnInput(*list);
    }
    std::string Label() const { return c().PageLabel->Caption(); }

    TExportLineDiagram diagram{true};
    drawing::FixedTextMetrics metrics;
    // The declaration order matters: the canvas is built on metrics and the form on the canvas, so
    // metrics must come first and form last of the three.
    drawing::RecordingCanvas measure{metrics};
    TFExport2PrintPreview form{&measure};
    RecordingPrinter printer;
    int repaints = 0;
};

TEST_F(PrintPreviewForm, SetupFillsCaptionsAndListsInEnglish) {
    form.SetupPrintPreview(diagram, 1, "/home/user/Tasks/double circuit.pdj", "Result Graphics", true);
    EXPECT_EQ(form.model().Caption(), "Print preview");
    EXPECT_EQ(c().PaperLabel->Caption(), "Paper");
    EXPECT_EQ(c().OrientationLabel->Caption(), "Orientation");
    EXPECT_EQ(c().ScopeLabel->Caption(), "Print range");
    EXPECT_EQ(c().PrintButton->Caption(), "Print…");
    EXPECT_EQ(c().CloseButton->Caption(), "Close");
    EXPECT_EQ(c().PreviousButton->Caption(), "<");
    EXPECT_EQ(c().NextButton->Caption(), ">");
    EXPECT_EQ(c().PreviousButton->HintText(), "Previous page");
    EXPECT_EQ(c().NextButton->HintText(), "Next page");
    using S = std::vector<std::string>;
    EXPECT_EQ(c().PaperCombo->Items(), (S{"A4", "A3"}));
    EXPECT_EQ(c().PaperCombo->ItemIndex(), 0);
    EXPECT_EQ(c().OrientationCombo->Items(), (S{"Landscape", "Portrait"}));
    // The list order and the default differ: item 0 is landscape, but set-up selects item 1. Tests
    // that need landscape have to choose item 0 themselves.
    EXPECT_EQ(c().OrientationCombo->ItemIndex(), 1) << "portrait first";
    EXPECT_EQ(c().ScopeCombo->Items(), (S{"Current section", "All sections", "All Line"}));
    EXPECT_EQ(c().ScopeCombo->ItemIndex(), 0);
    EXPECT_EQ(form.WholeLineItem(), 2);
    EXPECT_EQ(form.FileTitle(), "double circuit.pdj");
    EXPECT_EQ(form.JobTitle(), "double circuit.pdj - Result Graphics");
    // PageSections holds the section index for each page, so one page of section 1 reads {1},
    // while the label counts pages from 1.
    EXPECT_EQ(form.pages().PageSections, std::vector<std::int32_t>{1});
    EXPECT_EQ(Label(), "1 / 1");
    ASSERT_TRUE(form.PagePicture());
    // A4 is 210 × 297 mm; at 96 pixels to the inch that gives 793.7 × 1122.5, rounded to 794 ×
    // 1123.
    EXPECT_EQ(form.PagePicture()->Width(), 794);
    EXPECT_EQ(form.PagePicture()->Height(), 1123);
    EXPECT_GE(repaints, 1);
}

TEST_F(PrintPreviewForm, SetupInRussianUsesTheRussianTable) {
    // The form already exists when the language changes, so the Russian texts can appear only if
    // they are looked up during set-up or later, not in the constructor.
    app::SetInterfaceLanguage(app::GetAppBaseDir(), "Russian.ini");
    form.SetupPrintPreview(diagram, 0, "x.pdj", "s", false);
    EXPECT_EQ(c().OrientationCombo->Items(), (std::vector<std::string>{"Альбомная", "Книжная"}));
    EXPECT_EQ(c().PaperLabel->Caption(), "Бумага");
    EXPECT_EQ(app::LangMain("fexport2printpreview_no_printer", ""), "Нет доступных принтеров.");
    // The interface language is shared by the whole process, so it is put back for whatever runs
    // next.
    app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini");
    EXPECT_EQ(app::LangMain("fexport2printpreview_no_printer", ""), "No printer is available.");
}

TEST_F(PrintPreviewForm, FileTitleIsThePartAfterTheLastSlash) {
    struct Case {
        const char* path;
        const char* title;
    } cases[] = {{"/home/user/Tasks/line.pdj", "line.pdj"},
                 {"C:\\Tasks\\old\\line.pdj", "line.pdj"},
                 {"D:\\mixed/dir\\name.pdj", "name.pdj"},
                 {"plain.pdj", "plain.pdj"},
                 {"", ""},
                 {"/ends/with/", ""}};
    // Both kinds of slash separate folders and the last one of either kind decides, as the mixed
    // path shows. A path ending in a slash gives an empty title.
    for (const Case& k : cases) EXPECT_EQ(PreviewFileTitle(k.path), k.title) << k.path;
}

TEST_F(PrintPreviewForm, WholeLineCurrentShowsTheWholeLineRange) {
    // With section 0 current, set-up selects the whole-line range at once; the first test passes
    // section 1 with the same last argument and gets "Current section".
    form.SetupPrintPreview(diagram, 0, "line.pdj", "Result Graphics", true);
    EXPECT_EQ(c().ScopeCombo->ItemIndex(), 2);
    EXPECT_EQ(form.Scope(), PreviewScope::WholeLine);
    EXPECT_EQ(form.pages().PageSections, (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(Label(), "1 / 4");
    // "All sections" leaves the whole line out.
    Choose(c().ScopeCombo, 1);
    // Section 0 is marked Separate, and this range skips such sections: four sections give the
    // three pages 1, 2 and 3.
    EXPECT_EQ(form.pages().PageSections, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(Label(), "1 / 3");
    // The current section is the whole line.
    Choose(c().ScopeCombo, 0);
    // Being Separate does not matter here: the current section is printed whichever it is.
    EXPECT_EQ(form.pages().PageSections, std::vector<std::int32_t>{0});
}

TEST_F(PrintPreviewForm, SectionIndexIsClampedAndNoWholeLineGivesTwoItems) {
    form.SetupPrintPreview(diagram, 99, "line.pdj", "s", false);
    // With four sections the valid indexes are 0 to 3, so 99 becomes 3 and, below, -5 becomes 0.
    EXPECT_EQ(form.CurrentSection(), 3);
    form.SetupPrintPreview(diagram, -5, "line.pdj", "s", false);
    EXPECT_EQ(form.CurrentSection(), 0);

    // Once section 0 no longer stands apart, the diagram has no whole line. The third range item
    // is then not offered, and WholeLineItem reports -1 instead of an index.
    diagram.Sections[0]->Separate = false;
    TFExport2PrintPreview plain(&measure);
    plain.SetupPrintPreview(diagram, 0, "line.pdj", "s", false);
    EXPECT_EQ(plain.components().ScopeCombo->Items().size(), 2u);
    EXPECT_EQ(plain.WholeLineItem(), -1);
    EXPECT_EQ(plain.components().ScopeCombo->ItemIndex(), 0);
}

TEST_F(PrintPreviewForm, NavigationFollowsTheLabelAndButtons) {
    form.SetupPrintPreview(diagram, 0, "line.pdj", "s", true);  // four pages
    // The first step has no action and checks the state right after set-up. The repeated steps at
    // 4 / 4 and 1 / 4 check that paging stops at the ends and does not wrap round.
    struct Step {
        const char* action;
        const char* label;
        bool previous, next;
    } steps[] = {{"", "1 / 4", false, true},       {"next", "2 / 4", true, true}, {"next", "3 / 4", true, true},
                 {"next", "4 / 4", true, false},   {"next", "4 / 4", true, false}, {"previous", "3 / 4", true, true},
                 {"previous", "2 / 4", true, true}, {"previous", "1 / 4", false, true},
                 {"previous", "1 / 4", false, true}};
    for (const Step& s : steps) {
        // The click goes straight to the form even when the button is disabled, so the handler
        // itself has to hold the page within range.
        if (std::string(s.action) == "next") form.OnClicked(*c().NextButton);
        if (std::string(s.action) == "previous") form.OnClicked(*c().PreviousButton);
        SCOPED_TRACE(std::string(s.action) + " -> " + s.label);
        EXPECT_EQ(Label(), s.label);
        EXPECT_EQ(c().PreviousButton->enabled, s.previous);
        EXPECT_EQ(c().NextButton->enabled, s.next);
        EXPECT_TRUE(c().PrintButton->enabled);
    }
}

TEST_F(PrintPreviewForm, PaperChangeKeepsThePageInTheLineView) {
    form.SetupPrintPreview(diagram, 0, "line.pdj", "s", true);
    form.NextButtonClick();
    form.NextButtonClick();
    ASSERT_EQ(form.CurrentPage(), 2);
    // In the line view a page is a section whatever the paper, so page index 2 still means the
    // same section and can be kept. Only the picture is made anew in the new size.
    Choose(c().PaperCombo, 1);  // A3 portrait
    EXPECT_EQ(form.CurrentPage(), 2);
    EXPECT_EQ(Label(), "3 / 4");
    EXPECT_EQ(form.PagePicture()->Width(), 1123);
    EXPECT_EQ(form.PagePicture()->Height(), 1587);
    Choose(c().OrientationCombo, 0);  // A3 landscape
    EXPECT_EQ(form.CurrentPage(), 2);
    EXPECT_EQ(form.PagePicture()->Width(), 1587);
    EXPECT_EQ(form.PagePicture()->Height(), 1123);
    // A range change starts again at page 1.
    Choose(c().ScopeCombo, 1);
    // Another range gives another page list, in which the old index could name a different section
    // or none: index 2 was section 2 among four pages, but would be section 3 here.
    EXPECT_EQ(form.CurrentPage(), 0);
    EXPECT_EQ(Label(), "1 / 3");
}

// A passport diagram of two sections of 30 and 20 rows (no sketches).
void MakePassportDiagram(TExportLineDiagram& d) {
    d.PassportView = true;
    for (int k = 0; k < 2; ++k) {
        TDiagramSection& s = AddDiagramSection(d, k + 1, "Segment " + std::to_string(k + 1), "", false);
        // Both row counts fit the 31 rows of a portrait page but not the 13 of a landscape one, so
        // turning the paper changes the number of pages.
        const int rows = k == 0 ? 30 : 20;
        for (int r = 0; r < rows; ++r)
            AddPassportTextRow(s.Passport, {"row " + std::to_string(r + 1), "1.0000"}, false);
    }
}

TEST_F(PrintPreviewForm, PaperChangeInThePassportViewRepaginatesFromPage1) {
    TExportLineDiagram passports(false);
    MakePassportDiagram(passports);
    ASSERT_EQ(passports.Sections[0]->Passport.RowCount, 30);
    form.SetupPrintPreview(passports, 0, "line.pdj", "Passports", false);
    Choose(c().ScopeCombo, 1);  // all sections, A4 portrait: 31 rows a page
    using V = std::vector<std::int32_t>;
    EXPECT_EQ(form.pages().PageSections, (V{0, 1}));
    EXPECT_EQ(form.pages().PageRowCounts, (V{30, 20}));
    form.NextButtonClick();
    ASSERT_EQ(form.CurrentPage(), 1);
    Choose(c().OrientationCombo, 0);  // A4 landscape: 13 rows a page
    // The rows are split section by section and a page never mixes two: 30 rows give 13 + 13 + 4
    // and 20 rows give 13 + 7. The first rows start again at 0 with section 1.
    EXPECT_EQ(form.pages().PageSections, (V{0, 0, 0, 1, 1}));
    EXPECT_EQ(form.pages().PageFirstRows, (V{0, 13, 26, 0, 13}));
    EXPECT_EQ(form.pages().PageRowCounts, (V{13, 13, 4, 13, 7}));
    // Page index 1 was the whole second segment in portrait and would now be rows 13 to 25 of the
    // first, so the old index is dropped.
    EXPECT_EQ(form.CurrentPage(), 0);
    EXPECT_EQ(Label(), "1 / 5");
    // The window's diagram keeps its own row window.
    EXPECT_EQ(passports.PassportFirstRow, 0);
    EXPECT_EQ(passports.PassportRowLimit, -1);
    // The page's copy carries the block of its page.
    const PreviewPageContent page = form.PreparePage(4);
    EXPECT_EQ(page.Diagram->PassportFirstRow, 13);
    EXPECT_EQ(page.Diagram->PassportRowLimit, 7);
    EXPECT_EQ(page.PageText, "5 / 5");
}

TEST_F(PrintPreviewForm, AnEmptyRangeShows0Of0WithTheButtonsOff) {
    // The "All sections" range leaves out sections marked Separate, so marking them all gives a
    // range without pages although the diagram is not empty.
    for (auto& s : diagram.Sections) s->Separate = true;
    form.SetupPrintPreview(diagram, 1, "line.pdj", "s", false);
    Choose(c().ScopeCombo, 1);  // all sections: every one stands apart
    EXPECT_EQ(form.PageCount(), 0);
    EXPECT_EQ(Label(), "0 / 0");
    EXPECT_FALSE(c().PreviousButton->enabled);
    EXPECT_FALSE(c().NextButton->enabled);
    EXPECT_FALSE(c().PrintButton->enabled);
    EXPECT_EQ(form.PagePicture(), nullptr);
    // The click reaches the handler despite the disabled button, so the handler must stop by
    // itself when there are no pages.
    form.OnClicked(*c().PrintButton);
    EXPECT_EQ(printer.jobs, 0) << "nothing to print";

    // The preview area is only the grey fill.
    drawing::RecordingCanvas paint(metrics);
    form.PreviewPaintPaint(paint, 600, 400);
    ASSERT_EQ(paint.calls().size(), 1u);
    EXPECT_EQ(paint.calls()[0].ToString(), "FillRect 0 0 600 400");
    EXPECT_EQ(paint.calls()[0].brush.Color, drawing::clBtnShadow);

    // A passport without rows has no page either.
    TExportLineDiagram passports(false);
    passports.PassportView = true;
    // The section is current and so in range, but passport pages come from rows, and no rows means
    // no page.
    AddDiagramSection(passports, 1, "Empty", "", false);
    TFExport2PrintPreview other(&measure);
    other.SetupPrintPreview(passports, 0, "line.pdj", "s", false);
    EXPECT_EQ(other.components().PageLabel->Caption(), "0 / 0");
}

TEST_F(PrintPreviewForm, PaintFitsThePageIntoTheAreaLess12Pixels) {
    form.SetupPrintPreview(diagram, 1, "line.pdj", "s", false);  // A4 portrait, 794 × 1123
    drawing::RecordingCanvas paint(metrics);
    form.PreviewPaintPaint(paint, 800, 600);
    // The order counts: the background is filled first and the page picture is drawn over it.
    ASSERT_EQ(paint.calls().size(), 2u);
    EXPECT_EQ(paint.calls()[0].ToString(), "FillRect 0 0 800 600");
    // r = (12, 12, 788, 588), 776 × 576; 576 × 794 < 776 × 1123: width
    // 794 × 576 / 1123 = 407.3 → 407, left 12 + (776 − 407) div 2 = 196.
    EXPECT_EQ(paint.calls()[1].ToString(), "StretchDraw 196 12 603 588 794 1123");
    // An area too small for a picture: only the fill.
    drawing::RecordingCanvas tiny(metrics);
    // Less 12 pixels on both sides, a width of 27 leaves 3, which is not enough for a picture.
    form.PreviewPaintPaint(tiny, 27, 100);
    EXPECT_EQ(tiny.calls().size(), 1u);
}

TEST_F(PrintPreviewForm, PrintSendsEveryPageWithThePaperAndOrientation) {
    form.SetupPrintPreview(diagram, 0, "/tmp/line.pdj", "Result Graphics", true);  // four pages
    Choose(c().PaperCombo, 1);
    Choose(c().OrientationCombo, 0);
    form.OnClicked(*c().PrintButton);
    EXPECT_EQ(printer.jobs, 1);
    EXPECT_EQ(printer.title, "line.pdj - Result Graphics");
    EXPECT_EQ(printer.pages, 4) << "all pages, not only the one shown";
    EXPECT_EQ(printer.settings.PaperName, "A3");
    EXPECT_FALSE(printer.settings.Portrait);
    ASSERT_EQ(printer.extents.size(), 4u);
    // The minimum sizes hold only if the ink runs from edge to edge of the page, so they check the
    // scale and the full coverage together; the maximum sizes catch a page that spills over the
    // paper.
    for (const auto& e : printer.extents) {
        // A3 landscape at the PDF page's width would be 841.89 / 1587 ×
        // 1123 = 595.75 high > 595.276, so the height limits: scale
        // 595.276 / 1123 = 0.53008, the page 1587 × 0.53008 = 841.2 wide,
        // centred. Ink extents come in whole units, rounded outward.
        EXPECT_GE(e[2], 841);
        EXPECT_GE(e[3], 595);
        EXPECT_GE(e[0], 0);
        EXPECT_GE(e[1], 0);
        EXPECT_LE(e[0] + e[2], 842);
        EXPECT_LE(e[1] + e[3], 596);
    }

    PreviewPrintSettings s;
    Choose(c().PaperCombo, 0);
    Choose(c().OrientationCombo, 1);
    // The settings are filled from the current list choices without starting a job, so this fresh
    // object must show the two choices just made.
    form.ApplyPrinterSettings(s);
    EXPECT_EQ(s.PaperName, "A4");
    EXPECT_TRUE(s.Portrait);

    printer.fail = true;
    // The printer throws before drawing, and the handler is called directly so that the exception
    // can be seen leaving it.
    EXPECT_THROW(form.PrintButtonClick(), base::Exception) << "the failure passes on to the action's guard";
    EXPECT_EQ(Label(), "1 / 4") << "the form stays as it was";
}

// Without a printer (only the dialog's Print to File) the user is told so
// in an error box, in the interface language, and the dialog still comes to
// print to a file; with one nothing is said.
TEST_F(PrintPreviewForm, WithoutAPrinterAnErrorBoxSaysSoAndTheDialogStillComes) {
    struct Case {
        const char* language;
        bool has_printer;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"English.ini", false, {"No printer is available."}},
        {"Russian.ini", false, {"Нет доступных принтеров."}},
        {"English.ini", true, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.language) + (k.has_printer ? " with a printer" : " without"));
        app::SetInterfaceLanguage(app::GetAppBaseDir(), k.language);
        ui::ScriptedDialogs dialogs;
        // The dialogs live for one pass of the loop while the form outlives it, hence the reset to
        // null at the end of the pass.
        form.dialogs = &dialogs;
        printer.has_printer = k.has_printer;
        // The printer is shared by all cases, so the count starts again to make "one job" mean
        // this case's job.
        printer.jobs = 0;
        // Set up again after the language switch, so that each case starts from a form in its own
        // language.
        form.SetupPrintPreview(diagram, 0, "line.pdj", "s", false);
        form.OnClicked(*c().PrintButton);
        // Comparing the whole list also proves that nothing is said when there is a printer: the
        // expected list is then empty, and the loop below has no calls to check.
        EXPECT_EQ(dialogs.Messages(), k.messages);
        for (const auto& call : dialogs.calls()) EXPECT_EQ(call.message_kind, ui::MessageKind::Error);
        EXPECT_EQ(printer.jobs, 1) << "the dialog comes to print to a file";
        form.dialogs = nullptr;
    }
    app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini");
}

TEST_F(PrintPreviewForm, CloseButtonCloses) {
    form.SetupPrintPreview(diagram, 0, "line.pdj", "s", false);
    int closed = 0;
    // The form does not close anything itself but calls this hook, which the owner supplies; here
    // it merely counts the calls.
    form.close = [&] { ++closed; };
    form.OnClicked(*c().CloseButton);
    EXPECT_EQ(closed, 1);
}

}  // namespace
