/*
 * Turns sections of a line diagram into printable pages and draws them, either into a bitmap or
 * straight onto a print context. A range of sections is paginated first; PreparePreviewPage then
 * clones one section, lays the clone out at a fitted zoom and places its picture, and the composer
 * draws the result. A prepared page owns its diagram, so drawing needs nothing from the source.
 * Both outputs share one composer and differ in the picture callback they hand it. Page geometry
 * is in paper pixels throughout; the print path scales it by a cairo transform.
 */
#include "export/print_preview.h"

#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "base/numbers.h"
#include "drawing/cairo_canvas.h"
#include "drawing/rounding.h"
#include "export/diagram_drawing.h"

namespace korv::exportx {

namespace {

// Zoom limits of a page's picture, percent.
constexpr std::int32_t kMinPageZoom = 10;
// A small section is laid out larger only up to this limit: one of 300 × 200 at zoom 100 would fit
// the A4 landscape box at 308 and gets 160.
constexpr std::int32_t kMaxPageZoom = 160;
// Width of a passport section and height of a passport row, design units.
constexpr double kPassportSectionUnits = 12 + 16 * 53 + 18;
constexpr double kPassportRowUnits = 36;

drawing::Font PageFont(int char_height, bool bold) {
    drawing::Font f;
    f.Name = "Segoe UI";
    f.Height = -char_height;
    f.Bold = bold;
    f.Color = drawing::clBlack;
    return f;
}

}  // namespace

PaperPixels PreviewPaperSize(PreviewPaper paper, bool portrait) {
    const PaperPixels landscape = paper == PreviewPaper::A3 ? PaperPixels{1587, 1123} : PaperPixels{1123, 794};
    return portrait ? PaperPixels{landscape.Height, landscape.Width} : landscape;
}

const char* PreviewPaperName(PreviewPaper paper) { return paper == PreviewPaper::A3 ? "A3" : "A4"; }

drawing::Rect PreviewDrawingBox(PaperPixels paper) {
    return {kPreviewMargin, kPreviewPictureTop, paper.Width - kPreviewMargin,
            paper.Height - (kPreviewVerticalMargins - kPreviewPictureTop)};
}

// Cross-multiplying compares the two ratios without rounding; the tighter side fills the box and
// the other follows from it. In the A4 landscape box (44, 99, 1079, 716) a picture of 2070 × 600
// is bound by its width: it becomes 1035 × 300 and lands at (44, 257, 1079, 557). w and h must be
// positive, as one of them is the divisor; PreviewPicturePlace checks that before it calls.
drawing::Rect FitRectKeepAspect(const drawing::Rect& box, std::int32_t w, std::int32_t h) {
    const std::int32_t bw = box.Width(), bh = box.Height();
    std::int32_t fw = 0, fh = 0;
    // In 64 bits: a tall box times a wide picture passes 2^31.
    if (static_cast<std::int64_t>(bh) * w < static_cast<std::int64_t>(bw) * h) {
        fw = drawing::MulDiv(w, bh, h);
        fh = bh;
    } else {
        fh = drawing::MulDiv(h, bw, w);
        fw = bw;
    }
    const std::int32_t left = box.Left + drawing::DivTrunc(bw - fw, 2);
    const std::int32_t top = box.Top + drawing::DivTrunc(bh - fh, 2);
    return {left, top, left + fw, top + fh};
}

// A section stretched over the usable width shows height × 878 / width units of its rows. A4
// landscape: 617 × 878 / 1035 is about 523 units or 14.5 rows, floored to 14, less one gives 13;
// A4 portrait gives 31.
std::int32_t PassportRowsPerPage(PaperPixels paper) {
    const double avail = std::max(1, paper.Width - kPreviewHorizontalMargins);
    const double rows =
        std::floor((paper.Height - kPreviewVerticalMargins) * kPassportSectionUnits / avail / kPassportRowUnits);
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(rows) - 1);
}

std::int32_t WholeLineSection(const TExportLineDiagram& diagram) {
    for (std::size_t i = 0; i < diagram.Sections.size(); ++i)
        if (diagram.Sections[i]->Separate) return static_cast<std::int32_t>(i);
    return -1;
}

std::vector<std::int32_t> PreviewScopeSections(const TExportLineDiagram& diagram, PreviewScope scope,
                                               std::int32_t current_section, std::int32_t whole_line_section) {
    std::vector<std::int32_t> sections;
    if (scope == PreviewScope::CurrentSection) {
        // An index outside the diagram yields an empty list and so no pages, and
        // PreparePreviewPage then raises for whatever index it gets.
        if (current_section >= 0 && current_section < static_cast<std::int32_t>(diagram.Sections.size()))
            sections.push_back(current_section);
        return sections;
    }
    // Without a whole-line section (-1) this range equals AllSections. The loop below skips
    // sections standing apart, so the one added here is not listed twice.
    if (scope == PreviewScope::WholeLine && whole_line_section >= 0) sections.push_back(whole_line_section);
    for (std::size_t i = 0; i < diagram.Sections.size(); ++i)
        if (!diagram.Sections[i]->Separate) sections.push_back(static_cast<std::int32_t>(i));
    return sections;
}

PreviewPagination PaginatePreviewSections(const TExportLineDiagram& diagram, const std::vector<std::int32_t>& sections,
                                          PaperPixels paper) {
    PreviewPagination pages;
    if (!diagram.PassportView) {
        // The row lists stay empty here; PreparePreviewPage checks their size before it reads a
        // row block.
        pages.PageSections = sections;
        return pages;
    }
    const std::int32_t rows_per_page = PassportRowsPerPage(paper);
    for (std::int32_t s : sections) {
        const TPassportPage& passport = diagram.Sections.at(static_cast<std::size_t>(s))->Passport;
        std::int32_t r = 0;
        while (r < passport.RowCount) {
            // At least one row per page, or r would stand still and the loop would not end. The
            // three lists grow together, so one index finds a page in each.
            const std::int32_t n = std::max(1, PassportPageBreak(passport, r, rows_per_page));
            pages.PageSections.push_back(s);
            pages.PageFirstRows.push_back(r);
            pages.PageRowCounts.push_back(n);
            r += n;
        }
    }
    return pages;
}

std::int32_t FitPreviewZoom(PaperPixels paper, const PreviewLayoutFn& layout) {
    const std::int32_t box_w = paper.Width - kPreviewHorizontalMargins;
    const std::int32_t box_h = paper.Height - kPreviewVerticalMargins;
    drawing::Point size = layout(100);
    // Rounded down: a picture of 1500 × 500 in a box of 1035 × 617 gives min(123, 69) = 69. This
    // is an estimate, since a layout need not grow in proportion to the zoom; the loop below
    // corrects it by measuring again.
    std::int32_t zoom = std::min(box_h * 100 / std::max(1, size.Y), box_w * 100 / std::max(1, size.X));
    zoom = std::clamp(zoom, kMinPageZoom, kMaxPageZoom);
    size = layout(zoom);
    while (zoom > kMinPageZoom && (size.X > box_w || size.Y > box_h)) {
        --zoom;
        size = layout(zoom);
    }
    // The last call of layout was made at the zoom returned here. PreparePreviewPage depends on
    // that, because its copy must remain laid out at page.Zoom.
    return zoom;
}

drawing::Rect PreviewPicturePlace(PaperPixels paper, std::int32_t width, std::int32_t height) {
    // An empty rectangle makes the composer skip the picture, and the early return keeps a zero
    // width from becoming a divisor below.
    if (width <= 0 || height <= 0) {
        const std::int32_t x = paper.Width / 2;
        return {x, kPreviewPictureTop, x, kPreviewPictureTop};
    }
    const drawing::Rect fit = FitRectKeepAspect(PreviewDrawingBox(paper), width, height);
    // The fit may enlarge, so the width is capped at the picture's own: 600 × 400 on A4 landscape
    // fits at about 925 × 617 but stays 600 × 400 at (261, 99). The height is derived again from
    // the capped width to keep the shape.
    const std::int32_t dw = std::min(fit.Width(), width);
    const std::int32_t dh = drawing::MulDiv(height, dw, width);
    const std::int32_t x = drawing::DivTrunc(paper.Width - dw, 2);
    return {x, kPreviewPictureTop, x + dw, kPreviewPictureTop + dh};
}

PreviewPageContent PreparePreviewPage(const TExportLineDiagram& diagram, const PreviewPagination& pages,
                                      std::int32_t index, PaperPixels paper, bool with_mutuals,
                                      drawing::Canvas& measure) {
    const std::int32_t count = static_cast<std::int32_t>(pages.size());
    if (index < 0 || index >= count)
        throw base::ERangeError("Print preview: no page " + std::to_string(index + 1) + " of " +
                                std::to_string(count));
    PreviewPageContent page;
    page.Paper = paper;
    page.Diagram = CloneDiagramSection(diagram, pages.PageSections[static_cast<std::size_t>(index)]);
    TExportLineDiagram& copy = *page.Diagram;
    // The row block must be set before the zoom is fitted, because the fitting lays this copy out.
    if (copy.PassportView && static_cast<std::size_t>(index) < pages.PageFirstRows.size()) {
        copy.PassportFirstRow = pages.PageFirstRows[static_cast<std::size_t>(index)];
        copy.PassportRowLimit = pages.PageRowCounts[static_cast<std::size_t>(index)];
    }
    page.Zoom = FitPreviewZoom(paper, [&](std::int32_t zoom) {
        LayoutDiagram(copy, measure, 96, zoom, with_mutuals);
        return drawing::Point{copy.DiagramWidth, copy.DiagramHeight};
    });
    page.Picture = PreviewPicturePlace(paper, copy.DiagramWidth, copy.DiagramHeight);
    const TDiagramSection& section = *copy.Sections.front();
    page.FooterText = section.Caption;
    if (!section.Subtitle.empty()) page.FooterText += "  ·  " + section.Subtitle;
    page.PageText = base::Format("%d / %d", {index + 1, count});
    // Title, SheetName and DefaultLabel are still empty here; the composer uses whatever they hold
    // when it draws.
    return page;
}

void ComposePreviewPage(drawing::Canvas& canvas, const PreviewPageContent& page, const PreviewPictureFn& draw_picture) {
    const PaperPixels p = page.Paper;
    canvas.brush.Style = drawing::BrushStyle::Solid;
    canvas.brush.Color = drawing::clWhite;
    canvas.FillRect({0, 0, p.Width, p.Height});
    canvas.brush.Style = drawing::BrushStyle::Clear;
    canvas.font = PageFont(18, true);
    canvas.TextOut(kPreviewMargin, kPreviewMargin, page.Title);
    canvas.font = PageFont(14, false);
    canvas.TextOut(kPreviewMargin, kPreviewSheetLineTop, page.SheetName);

    if (!page.Picture.IsEmpty()) draw_picture(canvas, page);

    // Brush and font are set again because draw_picture has had the canvas and may have changed
    // both.
    canvas.brush.Style = drawing::BrushStyle::Clear;
    canvas.font = PageFont(14, false);
    const std::int32_t footer_y = p.Height - kPreviewFooterFromBottom;
    canvas.TextOut(kPreviewMargin, footer_y, page.FooterText);
    canvas.TextOut(p.Width - kPreviewMargin - canvas.TextWidth(page.PageText), footer_y, page.PageText);
}

void ComposePreviewPage(drawing::Canvas& canvas, const PreviewPageContent& page) {
    ComposePreviewPage(canvas, page, [](drawing::Canvas& c, const PreviewPageContent& pg) {
        const TExportLineDiagram& d = *pg.Diagram;
        drawing::Bitmap content(std::max(1, d.DiagramWidth), std::max(1, d.DiagramHeight));
        DrawDiagram(d, content.canvas(), {0, 0, d.DiagramWidth, d.DiagramHeight}, pg.DefaultLabel);
        // At equal size the pixels are copied one to one; stretching is kept for a picture that
        // did not fit even at the lowest zoom.
        if (pg.Picture.Width() == content.Width() && pg.Picture.Height() == content.Height())
            c.Draw(pg.Picture.Left, pg.Picture.Top, content);
        else
            c.StretchDraw(pg.Picture, content);
    });
}

drawing::Bitmap RenderPreviewPage(const PreviewPageContent& page) {
    drawing::Bitmap bitmap(page.Paper.Width, page.Paper.Height);
    ComposePreviewPage(bitmap.canvas(), page);
    return bitmap;
}

// The smaller ratio wins and the spare space is halved: paper of 1123 × 794 on 2246 × 1600 units
// gets scale 2, OffsetX 0 and OffsetY 6. Paper without a size keeps the defaults, scale 1 at the
// origin.
PrintPagePlacement FitPageOnPrint(double width, double height, PaperPixels paper) {
    PrintPagePlacement place;
    if (paper.Width <= 0 || paper.Height <= 0) return place;
    place.Scale = std::max(0.0, std::min(width / paper.Width, height / paper.Height));
    place.OffsetX = (width - paper.Width * place.Scale) / 2;
    place.OffsetY = (height - paper.Height * place.Scale) / 2;
    return place;
}

void PrintPreviewPage(cairo_t* cr, double width, double height, const PreviewPageContent& page) {
    const PrintPagePlacement place = FitPageOnPrint(width, height, page.Paper);
    // Translate comes before scale, so the offsets count in units of the print context and not in
    // page pixels.
    cairo_save(cr);
    cairo_translate(cr, place.OffsetX, place.OffsetY);
    cairo_scale(cr, place.Scale, place.Scale);
    {
        drawing::CairoCanvas canvas(cr);
        ComposePreviewPage(canvas, page, [&canvas](drawing::Canvas&, const PreviewPageContent& pg) {
            // The diagram itself, scaled into the picture's place: lines and
            // text stay vectors on the printer.
            const TExportLineDiagram& d = *pg.Diagram;
            cairo_t* c = canvas.Context();
            cairo_save(c);
            cairo_translate(c, pg.Picture.Left, pg.Picture.Top);
            cairo_scale(c, static_cast<double>(pg.Picture.Width()) / d.DiagramWidth,
                        static_cast<double>(pg.Picture.Height()) / d.DiagramHeight);
            // The clip is set in diagram units, after the scaling, so it matches the picture's
            // rectangle on the page and keeps strokes from running into header or footer.
            cairo_rectangle(c, 0, 0, d.DiagramWidth, d.DiagramHeight);
            cairo_clip(c);
            {
                drawing::CairoCanvas inner(c);
                DrawDiagram(d, inner, {0, 0, d.DiagramWidth, d.DiagramHeight}, pg.DefaultLabel);
            }
            cairo_restore(c);
        });
    }
    cairo_restore(cr);
}

}  // namespace korv::exportx
