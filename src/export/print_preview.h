#pragma once
// Printed pages of a line diagram, without a window or a printer. A page is
// the paper at 96 pixels per inch: two header lines (task file and sheet),
// one section of the diagram scaled to fit the drawing box, and a footer
// (the section's title and "page / pages"). In the passport view a section
// is cut into row blocks, one per page.
//
// The same composition serves the preview (a bitmap of the page), the
// printer (vector drawing on the print context, scaled from 96 pixels per
// inch) and the tests (the recording canvas with fixed metrics).

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/canvas.h"
#include "export/line_diagram.h"

namespace korv::exportx {

enum class PreviewPaper : std::uint8_t { A4, A3 };

// Size of a page in pixels at 96 pixels per inch.
struct PaperPixels {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool operator==(const PaperPixels&) const = default;
};

// A4 1123 × 794 and A3 1587 × 1123 in landscape; portrait swaps them.
PaperPixels PreviewPaperSize(PreviewPaper paper, bool portrait);
// The paper's name for the printer: "A4" or "A3".
const char* PreviewPaperName(PreviewPaper paper);

// Page geometry in pixels: the header lines, the top of the picture, the
// footer line and the side margin.
inline constexpr std::int32_t kPreviewMargin = 44;
inline constexpr std::int32_t kPreviewSheetLineTop = 69;
inline constexpr std::int32_t kPreviewPictureTop = 99;
inline constexpr std::int32_t kPreviewFooterFromBottom = 44;
// Width and height of a page the drawing box leaves to margins, header and
// footer.
inline constexpr std::int32_t kPreviewHorizontalMargins = 88;
inline constexpr std::int32_t kPreviewVerticalMargins = 177;

// (44, 99, W − 44, H − 78).
drawing::Rect PreviewDrawingBox(PaperPixels paper);

// The largest rectangle of the shape w × h centred in box (sizes rounded
// as the diagrams round them).
drawing::Rect FitRectKeepAspect(const drawing::Rect& box, std::int32_t w, std::int32_t h);

// Passport rows one page holds before the breaks keep sketches whole:
// ⌊(H − 177) × 878 / (W − 88) / 36⌋ − 1, at least 1 (878 units is the width
// of a passport section, 36 units a passport row).
std::int32_t PassportRowsPerPage(PaperPixels paper);

// What the range list offers.
enum class PreviewScope : std::uint8_t { CurrentSection, AllSections, WholeLine };

// The sections of a range in page order: the current section alone; every
// section that does not stand apart; or the whole-line section first and
// then those.
std::vector<std::int32_t> PreviewScopeSections(const TExportLineDiagram& diagram, PreviewScope scope,
                                               std::int32_t current_section, std::int32_t whole_line_section);

// Index of the first section standing apart; -1 when none does.
std::int32_t WholeLineSection(const TExportLineDiagram& diagram);

struct PreviewPagination {
    std::vector<std::int32_t> PageSections;
    // Passport view only: the first passport row and the rows of each page.
    std::vector<std::int32_t> PageFirstRows;
    std::vector<std::int32_t> PageRowCounts;
    std::size_t size() const { return PageSections.size(); }
};

// One page per section; in the passport view the sections' passports cut
// into blocks of at most PassportRowsPerPage rows by PassportPageBreak (a
// section without passport rows gets no page).
PreviewPagination PaginatePreviewSections(const TExportLineDiagram& diagram, const std::vector<std::int32_t>& sections,
                                          PaperPixels paper);

// The zoom a page's picture is laid out at: the box over the picture's size
// at zoom 100, clamped to 10..160, then lowered while the picture laid out
// at that zoom is larger than the drawing box (never below 10). layout lays
// the picture out at a zoom and gives its width and height.
using PreviewLayoutFn = std::function<drawing::Point(std::int32_t zoom)>;
std::int32_t FitPreviewZoom(PaperPixels paper, const PreviewLayoutFn& layout);

// One page, laid out and ready to be drawn.
struct PreviewPageContent {
    PaperPixels Paper;
    std::unique_ptr<TExportLineDiagram> Diagram;  // the page's copy of its section
    std::int32_t Zoom = 100;
    std::string Title;        // first header line
    std::string SheetName;    // second header line
    std::string FooterText;   // the section's caption and subtitle
    std::string PageText;     // "3 / 7"
    drawing::Rect Picture;    // where the picture goes on the page
    std::string DefaultLabel; // for nodes without a name
};

// The page's copy of its section with the passport row block of the page,
// laid out at the fitted zoom measured on measure (with_mutuals as in the
// window). Raises ERangeError for a page that does not exist.
PreviewPageContent PreparePreviewPage(const TExportLineDiagram& diagram, const PreviewPagination& pages,
                                      std::int32_t index, PaperPixels paper, bool with_mutuals,
                                      drawing::Canvas& measure);

// Where the picture of DW × DH pixels goes: fitted into the drawing box,
// never enlarged, centred horizontally, its top at 99.
drawing::Rect PreviewPicturePlace(PaperPixels paper, std::int32_t width, std::int32_t height);

// Draws a page on canvas in page pixels: white paper, the header, the
// picture (by draw_picture into the page's picture rectangle) and the footer.
using PreviewPictureFn = std::function<void(drawing::Canvas& canvas, const PreviewPageContent& page)>;
void ComposePreviewPage(drawing::Canvas& canvas, const PreviewPageContent& page, const PreviewPictureFn& draw_picture);

// The page with the picture drawn into a bitmap of its laid-out size and
// copied (or shrunk) onto the canvas.
void ComposePreviewPage(drawing::Canvas& canvas, const PreviewPageContent& page);
// The page as a new bitmap of the paper's size.
drawing::Bitmap RenderPreviewPage(const PreviewPageContent& page);

// How a page of 96-pixel units fits a printed page of width × height units
// of the print context: one scale for both axes, centred.
struct PrintPagePlacement {
    double Scale = 1;
    double OffsetX = 0;
    double OffsetY = 0;
};
PrintPagePlacement FitPageOnPrint(double width, double height, PaperPixels paper);

// The page drawn as vectors on a print context of width × height units: the
// composition scaled to fit, the picture drawn straight from the diagram.
void PrintPreviewPage(cairo_t* cr, double width, double height, const PreviewPageContent& page);

}  // namespace korv::exportx
