// The print preview window under Xvfb with its real widgets and scripted
// dialogs, on the double-circuit result diagram (the whole-line total and
// three spans): the page label and buttons, the lists, the page painted on
// the grey area, printing to a PDF file through the print operation's
// export action (read back by pdfinfo, pdftotext and pdftoppm), a page that
// fails to draw, and the opener the export window calls. Both languages.

#include "export/gtk/print_preview_window.h"

#include <gtest/gtest.h>

#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <utility>
#include <vector>
#include <sys/stat.h>

#include "app/gtk/gui_support.h"
#include "base/errors.h"
#include "drawing/cairo_canvas.h"
#include "export/diagram_fixtures.h"
#include "export/line_report.h"
#include "forms/form_window_support.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"

namespace korv::exportx {
namespace {

using gtk::ModalResult;

// The standard output of a command.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n = 0;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

class PrintPreviewWindowTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir.path());
        app::SetDefaultConfig(app::Config());
        app::Config().LanguageFile = Lang() == "ru" ? "Russian.ini" : "English.ini";
        app::SetInterfaceLanguage(dir.path(), app::Config().LanguageFile);
        task = diagramfix::DoubleCircuitTask();
        FillResultDiagram(diagram, task);
        ASSERT_EQ(diagram.Sections.size(), 4u);
    }
    void TearDown() override {
        window.reset();
        form.reset();
        app::SetInterfaceLanguage(dir.path(), "English.ini");
    }
    std::string Lang() const { return GetParam(); }
    void Open(int section) {
        form = std::make_unique<TFExport2PrintPreview>();
        form->SetupPrintPreview(diagram, section, task.General.Task_Name, app::Local().sSheet5, true);
        window = std::make_unique<PrintPreviewWindow>(*form, dialogs);
    }
    ModalResult Run(const std::function<void()>& script) {
        auto start = Glib::signal_timeout().connect(
            [this, script] {
                if (!window->get_mapped()) return true;
                test::WaitForFrame(*window);
                script();
                return false;
            },
            20);
        auto limit = Glib::signal_timeout().connect(
            [this] {
                ADD_FAILURE() << "the preview did not close";
                window->Close(ModalResult::None);
                return false;
            },
            60000);
        const ModalResult r = window->ShowModal(nullptr);
        start.disconnect();
        limit.disconnect();
        return r;
    }
    const PrintPreviewComponents& c() const { return form->components(); }
    gtk::FormView& view() { return window->view(); }
    std::string Label() { return view().widget(c().PageLabel).get_text(); }
    void Click(const ui::Handle<ui::ComponentKind::Button>& b) {
        view().widget(b).clicked();
        test::Pump();
    }
    void Choose(const ui::Handle<ui::ComponentKind::ComboBox>& list, int item) {
        view().widget(list).set_active(item);
        test::Pump();
    }
    std::string Shot(const std::string& name) { return test::SaveWindowShot(*window, name + "_" + Lang()); }
    // Presses Print in the shown preview and, once GTK's print dialog is on
    // screen, hands it to ready until ready says it has seen enough; then
    // cancels the dialog and closes the preview.
    void PrintAndCancelTheDialog(const std::function<bool(Gtk::Dialog&)>& ready) {
        auto answer = Glib::signal_timeout().connect(
            [&] {
                for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
                    auto* d = dynamic_cast<Gtk::Dialog*>(w);
                    if (!d || w == window.get() || !d->get_mapped() || !GTK_IS_PRINT_UNIX_DIALOG(d->gobj())) continue;
                    if (!ready(*d)) return true;
                    d->response(Gtk::RESPONSE_CANCEL);
                    return false;
                }
                return true;
            },
            50);
        Click(c().PrintButton);
        answer.disconnect();
        Click(c().CloseButton);
    }
    // Prints every page into a PDF file through the real print operation.
    std::string PrintToPdf(const std::string& name) {
        const std::string pdf = dir / (name + ".pdf");
        window->printer().export_file = pdf;
        Click(c().PrintButton);
        return pdf;
    }

    test::TempDir dir;
    ui::ScriptedDialogs dialogs;
    model::struct_Task task;
    TExportLineDiagram diagram{true};
    std::unique_ptr<TFExport2PrintPreview> form;
    std::unique_ptr<PrintPreviewWindow> window;
};

TEST_P(PrintPreviewWindowTest, ShowsThePagesAndNavigates) {
    Open(0);  // the whole line is in view: its range, four pages
    const ModalResult r = Run([this] {
        EXPECT_EQ(window->get_title(), Lang() == "ru" ? "Предварительный просмотр" : "Print preview");
        EXPECT_EQ(view().widget(c().ScopeCombo).get_active_text(), app::Local().sAllLine);
        EXPECT_EQ(view().widget(c().OrientationCombo).get_active_row_number(), 1);
        EXPECT_EQ(Label(), "1 / 4");
        EXPECT_FALSE(view().widget(c().PreviousButton).get_sensitive());
        EXPECT_TRUE(view().widget(c().NextButton).get_sensitive());
        EXPECT_TRUE(view().widget(c().PrintButton).get_sensitive());
        EXPECT_EQ(view().widget(c().NextButton).get_tooltip_text(),
                  Lang() == "ru" ? "Следующая страница" : "Next page");
        EXPECT_EQ(view().widget(c().PrintButton).get_label(), Lang() == "ru" ? "Печать…" : "Print…");
        Shot("print_preview");

        // The grey area around a white page: the page is portrait A4 fitted
        // into the area less 12 pixels, centred.
        Gtk::DrawingArea& area = window->paint();
        const int w = area.get_allocated_width(), h = area.get_allocated_height();
        ASSERT_GT(w, 200);
        ASSERT_GT(h, 200);
        int x = 0, y = 0;
        ASSERT_TRUE(area.translate_coordinates(*window, 0, 0, x, y));
        test::WaitForFrame(*window);
        auto pb = Gdk::Pixbuf::create(window->get_window(), x, y, w, h);
        ASSERT_TRUE(pb);
        auto pixel = [&](int px, int py) {
            const guint8* p = pb->get_pixels() + py * pb->get_rowstride() + px * pb->get_n_channels();
            return (p[0] << 16) | (p[1] << 8) | p[2];
        };
        EXPECT_EQ(pixel(3, 3), 0xA0A0A0) << "the button-shadow grey";
        EXPECT_EQ(pixel(w / 2, 14), 0xFFFFFF) << "the page's top margin";

        Click(c().NextButton);
        EXPECT_EQ(Label(), "2 / 4");
        EXPECT_TRUE(view().widget(c().PreviousButton).get_sensitive());
        Click(c().NextButton);
        Click(c().NextButton);
        EXPECT_EQ(Label(), "4 / 4");
        EXPECT_FALSE(view().widget(c().NextButton).get_sensitive());
        // Paper and orientation keep the page in the line view.
        Choose(c().PaperCombo, 1);
        Choose(c().OrientationCombo, 0);
        EXPECT_EQ(Label(), "4 / 4");
        ASSERT_TRUE(form->PagePicture());
        EXPECT_EQ(form->PagePicture()->Width(), 1587);
        EXPECT_EQ(form->PagePicture()->Height(), 1123);
        Shot("print_preview_a3_landscape");
        // "All sections" leaves the whole line out.
        Choose(c().ScopeCombo, 1);
        EXPECT_EQ(Label(), "1 / 3");
        Click(c().CloseButton);
    });
    EXPECT_EQ(r, ModalResult::Cancel);
    EXPECT_TRUE(dialogs.Messages().empty());
}

// pdfinfo's report of pages first..last: the page count and each size line.
struct PdfPages {
    int count = 0;
    std::vector<std::string> sizes;
};
PdfPages ReadPdfPages(const std::string& pdf, int last) {
    PdfPages p;
    const std::string info = Output("pdfinfo -f 1 -l " + std::to_string(last) + " '" + pdf + "' 2>&1");
    std::smatch m;
    if (std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))"))) p.count = std::stoi(m[1]);
    const std::regex size_line(R"(Page\s+(\d+) size:\s+([^\n]*))");
    for (auto it = std::sregex_iterator(info.begin(), info.end(), size_line); it != std::sregex_iterator(); ++it)
        p.sizes.push_back((*it)[2]);
    return p;
}

TEST_P(PrintPreviewWindowTest, PrintsEveryPageToAPdfInTheChosenOrientation) {
    Open(0);
    std::string landscape, portrait;
    Run([&] {
        Choose(c().OrientationCombo, 0);
        landscape = PrintToPdf("landscape");
        Choose(c().OrientationCombo, 1);
        portrait = PrintToPdf("portrait");
        Click(c().CloseButton);
    });
    EXPECT_TRUE(dialogs.Messages().empty()) << dialogs.Messages().front();
    ASSERT_TRUE(Exists(landscape));
    ASSERT_TRUE(Exists(portrait));
    // ISO A4 is 210 × 297 mm = 595.276 × 841.89 points.
    const PdfPages l = ReadPdfPages(landscape, 4);
    EXPECT_EQ(l.count, 4);
    ASSERT_EQ(l.sizes.size(), 4u);
    for (const std::string& s : l.sizes) EXPECT_EQ(s, "841.89 x 595.276 pts (A4)");
    const PdfPages p = ReadPdfPages(portrait, 4);
    EXPECT_EQ(p.count, 4);
    ASSERT_EQ(p.sizes.size(), 4u);
    for (const std::string& s : p.sizes) EXPECT_EQ(s, "595.276 x 841.89 pts (A4)");

    // Vector pages: the header, the sections' captions and the page numbers
    // are text in the file, not pixels.
    const std::string text = Output("pdftotext -layout '" + landscape + "' - 2>&1");
    test::WriteFile(test::ArtefactDir() + "print_preview_pdf_text_" + Lang() + ".txt", text);
    EXPECT_NE(text.find("double circuit.pdj"), std::string::npos) << text;
    EXPECT_NE(text.find(app::Local().sSheet5), std::string::npos);
    EXPECT_NE(text.find("Span 2"), std::string::npos);
    // (pdftotext drops the narrow blanks around the slash.)
    std::string packed;
    for (char ch : text)
        if (ch != ' ') packed += ch;
    for (const char* n : {"1/4", "2/4", "3/4", "4/4"}) EXPECT_NE(packed.find(n), std::string::npos) << n;

    // The second page (span 1) as a picture, kept to be looked at.
    const std::string png = test::ArtefactDir() + "print_preview_pdf_page2_" + Lang();
    ASSERT_EQ(std::system(("pdftoppm -r 96 -png -singlefile -f 2 -l 2 '" + landscape + "' '" + png + "'").c_str()), 0);
    ASSERT_TRUE(Exists(png + ".png"));
    auto pb = Gdk::Pixbuf::create_from_file(png + ".png");
    // 841.89 × 595.276 points at 96 pixels per inch: 1123 × 794.
    EXPECT_EQ(pb->get_width(), 1123);
    EXPECT_EQ(pb->get_height(), 794);
}

// The rows of a picture holding pixels darker than mid-grey between x0 and
// x1: first and last, or {-1, -1}.
std::pair<int, int> InkRows(const Glib::RefPtr<Gdk::Pixbuf>& pb, int x0, int x1, int y0, int y1) {
    std::pair<int, int> rows{-1, -1};
    const int n = pb->get_n_channels(), stride = pb->get_rowstride();
    const guint8* px = pb->get_pixels();
    x0 = std::max(x0, 0);
    x1 = std::min(x1, pb->get_width() - 1);
    y0 = std::max(y0, 0);
    y1 = std::min(y1, pb->get_height() - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const guint8* q = px + y * stride + x * n;
            if (q[0] + q[1] + q[2] < 3 * 128) {
                if (rows.first < 0) rows.first = y;
                rows.second = y;
                break;
            }
        }
    return rows;
}

// A printed page keeps the tops of its texts: page 2 of the double-circuit
// line on A4 landscape in English, rendered from the PDF at 288 dpi. The
// zero-sequence table's title, found by pdftotext's word boxes, has the ink
// height of the same text drawn unclipped with cairo at the size its printed
// width gives (its letters reach from the tops of Z, S and M to the foot of
// q and p).
TEST_P(PrintPreviewWindowTest, APrintedPageKeepsTheTopsOfItsTexts) {
    if (Lang() != "en") GTEST_SKIP() << "the title's words are looked up in English";
    Open(0);
    std::string pdf;
    Run([&] {
        Choose(c().OrientationCombo, 0);
        pdf = PrintToPdf("clipped_title");
        Click(c().CloseButton);
    });
    ASSERT_TRUE(Exists(pdf));
    test::WriteFile(test::ArtefactDir() + "print_preview_pdf_landscape_en.pdf", test::ReadFile(pdf));
    const std::string title = "Zero Sequence — Mutual parameters";
    // The words' boxes in points: <word xMin="..." yMin="..." xMax="..." yMax="...">Zero</word>.
    const std::string boxes = Output("pdftotext -bbox -f 2 -l 2 '" + pdf + "' - 2>&1");
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    struct Box {
        double x0, y0, x1, y1;
        std::string text;
    };
    std::vector<Box> words;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]),
                         (*it)[5]});
    const Box* first = nullptr;
    const Box* last = nullptr;
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i].text == "Zero" && words[i + 1].text == "Sequence" && words[i].y0 > 100) {
            first = &words[i];
            for (size_t k = i; k < words.size() && k < i + 8; ++k)
                if (words[k].text == "parameters") last = &words[k];
            break;
        }
    ASSERT_NE(first, nullptr) << boxes;
    ASSERT_NE(last, nullptr) << boxes;

    constexpr double kDpi = 288, kPx = kDpi / 72;  // pixels per point
    const std::string png = test::ArtefactDir() + "print_preview_pdf_page2_288dpi_en";
    ASSERT_EQ(std::system(("pdftoppm -r 288 -png -singlefile -f 2 -l 2 '" + pdf + "' '" + png + "'").c_str()), 0);
    auto page = Gdk::Pixbuf::create_from_file(png + ".png");
    const int left = static_cast<int>(first->x0 * kPx), right = static_cast<int>(last->x1 * kPx);
    // The line's box with room above and below for ink outside it.
    const int top = static_cast<int>(first->y0 * kPx) - 12, bottom = static_cast<int>(first->y1 * kPx) + 12;
    const auto printed = InkRows(page, left, right, top, bottom);
    ASSERT_GE(printed.first, 0);

    // The same text unclipped, at the size that gives it the printed width.
    const double width = (last->x1 - first->x0) * kPx;
    drawing::Font font;
    font.Name = "Segoe UI";
    font.Bold = true;
    font.Height = -static_cast<int>(std::lround(14 * kPx * 0.75));
    for (int round = 0; round < 3; ++round) {
        const int w = drawing::PangoTextMetrics::Shared().Measure(font, title).Width;
        font.Height = -static_cast<int>(std::lround(-font.Height * width / std::max(w, 1)));
    }
    auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_RGB24, static_cast<int>(width) + 200,
                                               -font.Height * 3);
    {
        auto cr = Cairo::Context::create(surface);
        cr->set_source_rgb(1, 1, 1);
        cr->paint();
        drawing::CairoCanvas canvas(cr->cobj());
        canvas.SetAntialias(true);
        canvas.font = font;
        canvas.font.Color = drawing::clBlack;
        canvas.brush.Style = drawing::BrushStyle::Clear;
        canvas.TextOut(20, -font.Height, title);
    }
    surface->flush();
    auto drawn = Gdk::Pixbuf::create(Cairo::RefPtr<Cairo::Surface>(surface), 0, 0, surface->get_width(),
                                     surface->get_height());
    const auto whole = InkRows(drawn, 0, drawn->get_width() - 1, 0, drawn->get_height() - 1);
    ASSERT_GE(whole.first, 0);
    const int printed_h = printed.second - printed.first + 1, whole_h = whole.second - whole.first + 1;
    // Within a pixel (at 288 dpi) of the unclipped ink: the font size is
    // whole pixels.
    EXPECT_NEAR(printed_h, whole_h, 1) << "printed ink rows " << printed.first << ".." << printed.second
                                       << ", unclipped " << whole_h << " at " << -font.Height << " px";
}

TEST_P(PrintPreviewWindowTest, PassportRowBlocksAreThePrintedPages) {
    // A passport of 30 plain rows: 13 + 13 + 4 rows on A4 landscape (13
    // rows a page), one page on A4 portrait (31).
    TExportLineDiagram passports(false);
    passports.PassportView = true;
    TDiagramSection& s = AddDiagramSection(passports, 1, "Segment 1", "", false);
    for (int r = 0; r < 30; ++r) AddPassportTextRow(s.Passport, {"row " + std::to_string(r + 1), "1.0000"}, false);
    form = std::make_unique<TFExport2PrintPreview>();
    form->SetupPrintPreview(passports, 0, "passports.pdj", "Passports", false);
    window = std::make_unique<PrintPreviewWindow>(*form, dialogs);
    std::string landscape, portrait;
    std::string label;
    Run([&] {
        Choose(c().OrientationCombo, 0);
        label = Label();
        landscape = PrintToPdf("passport_landscape");
        Choose(c().OrientationCombo, 1);
        portrait = PrintToPdf("passport_portrait");
        Click(c().CloseButton);
    });
    EXPECT_EQ(label, "1 / 3");
    const PdfPages l = ReadPdfPages(landscape, 3);
    EXPECT_EQ(l.count, 3);
    EXPECT_EQ(l.sizes, std::vector<std::string>(3, "841.89 x 595.276 pts (A4)"));
    const PdfPages p = ReadPdfPages(portrait, 1);
    EXPECT_EQ(p.count, 1);
    EXPECT_EQ(p.sizes, std::vector<std::string>(1, "595.276 x 841.89 pts (A4)"));
    // Page 2 holds rows 14 to 26.
    std::string text = Output("pdftotext -f 2 -l 2 '" + landscape + "' - 2>&1");
    EXPECT_NE(text.find("row 14"), std::string::npos) << text;
    EXPECT_NE(text.find("row 26"), std::string::npos);
    EXPECT_FALSE(std::regex_search(text, std::regex("row 13(?![0-9])"))) << "row 13 is on page 1";
    EXPECT_EQ(text.find("row 27"), std::string::npos) << "row 27 is on page 3";
    const std::string png = test::ArtefactDir() + "print_preview_pdf_passport_page2_" + Lang();
    EXPECT_EQ(std::system(("pdftoppm -r 96 -png -singlefile -f 2 -l 2 '" + landscape + "' '" + png + "'").c_str()), 0);
}

// A page that fails to draw: the print operation is cancelled, the error is
// shown in one message box once the operation has returned, no file is
// left, and the preview stays open.
class FailingPage : public PreviewPrinter {
public:
    explicit FailingPage(GtkPreviewPrinter& real) : real_(real) {}
    void Print(const std::string& title, std::int32_t pages, const PreviewPrintSettings& settings,
               const PrintPageFn& draw_page) override {
        real_.Print(title, pages, settings, [&](std::int32_t i, cairo_t* cr, double w, double h) {
            ++drawn;
            if (i == 1) throw base::Exception("The diagram could not be drawn on page 2");
            draw_page(i, cr, w, h);
        });
    }
    int drawn = 0;

private:
    GtkPreviewPrinter& real_;
};

TEST_P(PrintPreviewWindowTest, APageThatFailsToDrawAbortsWithAnErrorBox) {
    Open(0);
    FailingPage failing(window->printer());
    std::string pdf;
    bool open_after = false;
    Run([&] {
        form->printer = &failing;
        pdf = PrintToPdf("failed");
        open_after = window->get_mapped();
        Click(c().CloseButton);
    });
    EXPECT_TRUE(open_after);
    EXPECT_EQ(failing.drawn, 2) << "no page is drawn after the failure";
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_NE(dialogs.Messages()[0].find("The diagram could not be drawn on page 2"), std::string::npos);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].message_kind, ui::MessageKind::Error);
    EXPECT_FALSE(Exists(pdf)) << "no half-written file";
}

TEST_P(PrintPreviewWindowTest, ACancelledPrintDialogEndsPrintingSilently) {
    Open(1);
    std::string dialog_title;
    bool cancelled = false;
    Run([&] {
        // GTK's own print dialog, answered Cancel once it is on screen.
        PrintAndCancelTheDialog([&](Gtk::Dialog& d) {
            dialog_title = d.get_title();
            test::SaveWindowShot(d, "print_dialog_" + Lang());
            cancelled = true;
            return true;
        });
    });
    EXPECT_TRUE(cancelled) << "the print dialog was shown";
    EXPECT_FALSE(dialog_title.empty());
    // Nothing after a cancelled dialog; before it only the notice that no
    // printer exists, where none does (this machine may have one or not).
    for (const std::string& m : dialogs.Messages()) EXPECT_EQ(m, NoPrinterText()) << "a message after a cancelled dialog";
}

// The printers GTK's print dialog lists: its printer list's printer
// objects, name and whether virtual.
std::vector<std::pair<std::string, bool>> ListedPrinters(Gtk::Widget& root) {
    std::vector<std::pair<std::string, bool>> out;
    std::vector<Gtk::Widget*> todo{&root};
    while (!todo.empty()) {
        Gtk::Widget* w = todo.back();
        todo.pop_back();
        if (auto* tree = dynamic_cast<Gtk::TreeView*>(w); tree && tree->get_model()) {
            GtkTreeModel* model = tree->get_model()->gobj();
            const int columns = gtk_tree_model_get_n_columns(model);
            GtkTreeIter it;
            for (bool ok = gtk_tree_model_get_iter_first(model, &it); ok; ok = gtk_tree_model_iter_next(model, &it))
                for (int col = 0; col < columns; ++col) {
                    if (!g_type_is_a(gtk_tree_model_get_column_type(model, col), G_TYPE_OBJECT)) continue;
                    GObject* object = nullptr;
                    gtk_tree_model_get(model, &it, col, &object, -1);
                    if (!object) continue;
                    if (GTK_IS_PRINTER(object))
                        out.emplace_back(gtk_printer_get_name(GTK_PRINTER(object)),
                                         gtk_printer_is_virtual(GTK_PRINTER(object)));
                    g_object_unref(object);
                }
        }
        if (auto* box = dynamic_cast<Gtk::Container*>(w))
            for (Gtk::Widget* child : box->get_children()) todo.push_back(child);
    }
    return out;
}

// GTK with no print backend but the file one: Print says in an error box
// that no printer is available, then GTK's dialog comes with Print to File.
TEST_P(PrintPreviewWindowTest, WithOnlyTheFileBackendNoPrinterIsSaidAndPrintToFileStays) {
    auto settings = Gtk::Settings::get_default();
    const Glib::ustring backends = settings->property_gtk_print_backends().get_value();
    settings->property_gtk_print_backends() = "file";
    Open(0);
    std::vector<std::pair<std::string, bool>> listed;  // name, virtual
    bool dialog_shown = false;
    std::vector<std::string> messages_before_dialog;
    Run([&] {
        int ticks = 0;
        PrintAndCancelTheDialog([&](Gtk::Dialog& d) {
            // The printer list fills while the dialog is up.
            listed = ListedPrinters(d);
            if (listed.empty() && ++ticks < 100) return false;
            messages_before_dialog = dialogs.Messages();
            test::SaveWindowShot(d, "print_dialog_file_only_" + Lang());
            dialog_shown = true;
            return true;
        });
    });
    settings->property_gtk_print_backends() = backends;
    const std::string expected = Lang() == "ru" ? "Нет доступных принтеров." : "No printer is available.";
    ASSERT_EQ(dialogs.Messages(), std::vector<std::string>{expected});
    EXPECT_EQ(dialogs.calls()[0].message_kind, ui::MessageKind::Error);
    EXPECT_EQ(messages_before_dialog, std::vector<std::string>{expected}) << "the box comes before the dialog";
    EXPECT_TRUE(dialog_shown) << "GTK's print dialog still comes";
    // The file backend's printer, the only one, is there to be chosen.
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_TRUE(listed[0].second) << listed[0].first;
    EXPECT_FALSE(listed[0].first.empty());
}

TEST_P(PrintPreviewWindowTest, TheOpenerShowsThePreviewModallyUntilClosed) {
    const std::string title = Lang() == "ru" ? "Предварительный просмотр" : "Print preview";
    std::string label;
    const bool ran = test::RunWhenShown<PrintPreviewWindow>(
        title,
        [&](PrintPreviewWindow& w) {
            label = w.view().widget(w.form().components().PageLabel).get_text();
            w.view().widget(w.form().components().CloseButton).clicked();
        },
        [&] { ShowPrintPreview(nullptr, diagram, 2, "C:\\Tasks\\line.pdj", "Sheet", true, dialogs); });
    EXPECT_TRUE(ran);
    EXPECT_EQ(label, "1 / 1") << "the current section alone";
    EXPECT_EQ(diagram.Zoom, 0) << "the caller's diagram is not laid out";
}

TEST_P(PrintPreviewWindowTest, TheSnapshotToolPicturesThePreview) {
    const std::string out = test::ArtefactDir() + "snapshot_FExport2PrintPreview_" + Lang() + ".png";
    std::remove(out.c_str());
    const std::string cmd = std::string(KORV_BUILD_DIR) + "/tests/tools/window_snapshot FExport2PrintPreview --lang " +
                            Lang() + " '" + out + "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto pb = Gdk::Pixbuf::create_from_file(out);
    EXPECT_GE(pb->get_width(), 730);
    EXPECT_GE(pb->get_height(), 360);
}

INSTANTIATE_TEST_SUITE_P(Languages, PrintPreviewWindowTest, testing::Values("en", "ru"));

}  // namespace
}  // namespace korv::exportx
