/*
 * Turns a passport page into pixels or worksheet cells. Painting and the worksheet share the fill
 * rule and ink colour, but painting trims long text to its cell while the worksheet keeps the full
 * text and turns wrapping on. Sketches go straight to the canvas when painting, and through
 * RenderSketchPng as pictures on a sheet. The worksheet path first lays out blocks of rows, then
 * places cells and sketches through the same row mapping, so the two stay aligned.
 */
#include "export/passport_output.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/errors.h"
#include "drawing/bitmap.h"
#include "drawing/rounding.h"
#include "export/passport_sketches.h"

namespace korv::exportx {

using drawing::DivTrunc;
using drawing::Rect;

namespace {

constexpr drawing::TColor kHeaderFill = 0xF5EFE6;
constexpr drawing::TColor kCellFrame = 0xD0C5B6;
constexpr drawing::TColor kCellInk = 0x3E2B12;
constexpr drawing::TColor kPlainFill = 0xFFFFFF;
constexpr std::int32_t kPictureScale = 3;
constexpr std::int32_t kPicturePadY = 12;

// The comparisons are strict, so rectangles that only share an edge do not intersect.
bool Intersects(const Rect& a, const Rect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// A cell's own colour wins over the header tint.
drawing::TColor CellFill(const TPassportCell& c) {
    if (c.HasColor) return c.Color;
    return c.Header ? kHeaderFill : kPlainFill;
}

// The blocks of rows a page is cut into on a sheet and where each starts.
struct SheetBlock {
    std::int32_t First = 0;       // first page row
    std::int32_t Count = 0;       // page rows
    std::int32_t SheetStart = 0;  // sheet row of the first page row
};

// With a block of page rows 0 to 11 starting at sheet row 3, page row 5 lands on sheet row 8, and
// page row 13, past the end, on 16.
std::int32_t SheetRowOf(const std::vector<SheetBlock>& blocks, std::int32_t first_row, std::int32_t page_row) {
    if (blocks.empty()) return first_row + page_row;
    for (const SheetBlock& b : blocks)
        if (page_row >= b.First && page_row < b.First + b.Count) return b.SheetStart + page_row - b.First;
    // Rows outside every block (before the first, after the last) keep their
    // distance to the nearest block.
    const SheetBlock& b = page_row < blocks.front().First ? blocks.front() : blocks.back();
    return b.SheetStart + page_row - b.First;
}

// The text a wrapped cell of width x height pixels shows: the whole text
// when it fits, else as much of it as fills the whole lines the cell holds,
// ending in "…", so that no line is cut through.
std::string FitWrappedText(const drawing::Canvas& canvas, const std::string& text, int width, int height) {
    if (text.empty() || canvas.WrappedTextHeight(text, width) <= height) return text;
    const int line = std::max(1, canvas.TextHeight(text));
    // Height is rounded down to whole lines, but to one line at least: 50 pixels with 20-pixel
    // lines leave room for 40.
    const int room = std::max(1, height / line) * line;
    // Byte offsets where code points start, so a cut never splits one.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    // Keeps the first count code points and drops trailing spaces, so the ellipsis follows a word
    // directly. A count of 0 gives the ellipsis alone.
    auto shortened = [&](std::size_t count) {
        std::string head = text.substr(0, starts[count]);
        while (!head.empty() && head.back() == ' ') head.pop_back();
        return head + "…";
    };
    // The longest head that fits; a longer head never takes fewer lines.
    std::size_t lo = 0, hi = starts.size() - 1;
    while (lo < hi) {
        // Rounding up keeps the search moving: with lo = 3 and hi = 4, rounding down would give
        // mid = 3 and the loop could repeat forever.
        const std::size_t mid = (lo + hi + 1) / 2;
        if (canvas.WrappedTextHeight(shortened(mid), width) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    return shortened(lo);
}

}  // namespace

// Row f is drawn at top, and coordinates scale with the cell size passed in. Changes the canvas
// font, pen and brush and does not put the caller's settings back.
void DrawPassportPage(const TPassportPage& page, drawing::Canvas& canvas, int left, int top, int half_col_width,
                      int row_height, const Rect& clip, std::int32_t first_row, std::int32_t row_count) {
    const int w = half_col_width, h = row_height;
    const std::int32_t f = first_row;
    const std::int32_t n = row_count < 0 ? page.RowCount - f : row_count;
    // Text scales with the column: a half-column of 53 pixels gives height 13, one of 100 gives
    // 24, and 8 is the floor.
    const int font_height = std::max(8, DivTrunc(w * 13, 53));
    canvas.font.Name = "Segoe UI";
    canvas.font.Height = -font_height;
    canvas.font.Orientation = 0;
    canvas.font.Italic = false;
    const int margin = std::max(2, DivTrunc(w, 25));

    for (const TPassportCell& c : page.Cells) {
        // Only the first row decides: a tall cell starting above the range is left out, while one
        // starting inside it is painted at full height even past the range's end.
        if (c.Row < f || c.Row >= f + n) continue;
        const Rect r{left + c.Col * w, top + (c.Row - f) * h, left + (c.Col + c.Span) * w,
                     top + (c.Row - f + std::max(1, c.RowSpan)) * h};
        if (!Intersects(r, clip)) continue;
        canvas.brush = {CellFill(c), drawing::BrushStyle::Solid};
        canvas.FillRect(r);
        canvas.pen = {kCellFrame, 1, drawing::PenStyle::Solid};
        // The clear brush lets Rectangle draw the frame without painting over the fill.
        canvas.brush.Style = drawing::BrushStyle::Clear;
        canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);

        canvas.font.Color = kCellInk;
        // Reset for each cell, because a long number before it may have left a smaller font. It
        // must also precede FitWrappedText, which measures with the current font.
        canvas.font.Height = -font_height;
        canvas.font.Bold = c.Header;
        const Rect inner{r.Left + margin, r.Top + 2, r.Right - margin, r.Bottom - 2};
        drawing::TextFormat format;
        format.EndEllipsis = true;
        if (c.IsNumber) {
            format.Align = drawing::TextAlign::Right;
            format.VCenter = true;
            format.SingleLine = true;
            // A number is worth a smaller font before it is cut.
            int fh = font_height;
            // Stops at height 8 even if the number is still too wide; the end ellipsis then
            // applies.
            while (canvas.TextWidth(c.Text) > inner.Width() && fh > 8) {
                --fh;
                canvas.font.Height = -fh;
            }
        } else {
            format.Align = drawing::TextAlign::Left;
            format.SingleLine = false;
            format.WordWrap = true;
        }
        canvas.TextRect(inner, c.IsNumber ? c.Text : FitWrappedText(canvas, c.Text, inner.Width(), inner.Height()),
                        format);
    }
    // Sketches start from the normal font, whatever the last cell used.
    canvas.font.Height = -font_height;
    canvas.font.Bold = false;

    for (const TPassportSketch& s : page.Sketches) {
        if (s.Row < f || s.Row >= f + n) continue;
        const Rect r{left + s.Col * w, top + (s.Row - f) * h, left + (s.Col + s.ColSpan) * w,
                     top + (s.Row - f + s.RowSpan) * h};
        if (Intersects(r, clip)) DrawPassportSketch(canvas, s, r);
    }
}

std::string RenderSketchPng(const TPassportSketch& sketch, int width, int height) {
    // A sketch block too small for its padding gives a size of zero or less, and so an empty
    // picture.
    if (width <= 0 || height <= 0) return {};
    const int w = width * kPictureScale, h = height * kPictureScale;
    drawing::Bitmap bitmap(w, h);
    DrawPassportSketch(bitmap.canvas(), sketch, Rect{0, 0, w, h});
    return bitmap.EncodePng();
}

std::int32_t WritePassportToSheet(const TPassportPage& page, TExportSheet& sheet, std::int32_t first_col,
                                  std::int32_t first_row, std::int32_t rows_per_block) {
    // Thrown before the sheet is touched, so a rejected call leaves it as it was.
    if (rows_per_block != 0)
        throw base::ERangeError("WritePassportToSheet: rows per block must be 0 (the whole page in one block)");
    const std::int32_t c0 = first_col, r0 = first_row;
    for (std::int32_t c = c0; c < c0 + kPassportHalfColumns; ++c) sheet.SetColumnWidth(c, kPassportHalfColumnWidth);

    // At least 1, so an empty page is still a valid call: it makes no blocks and returns
    // first_row.
    const std::int32_t b = std::max(1, page.RowCount);
    std::vector<SheetBlock> blocks;
    // Ends because PassportPageBreak returns at least 1. A page of 12 rows written from row 3,
    // with no sketch or tall cell running past its last row, makes one block on rows 3 to 14, and
    // 15 is returned.
    for (std::int32_t first = 0, k = 0; first < page.RowCount; ++k) {
        const std::int32_t count = PassportPageBreak(page, first, b);
        blocks.push_back({first, count, r0 + k * b});
        first += count;
    }
    const std::int32_t end = blocks.empty() ? r0 : blocks.back().SheetStart + blocks.back().Count;
    for (std::int32_t r = r0; r < end; ++r) sheet.SetRowHeight(r, kPassportRowHeight);
    // The writer keeps only what lies inside the sheet's extent.
    sheet.ColCount = std::max(sheet.ColCount, c0 + kPassportHalfColumns);
    // The larger value is kept, so writing a passport does not shrink a sheet that already reaches
    // further.
    sheet.RowCount = std::max(sheet.RowCount, end);

    for (const TPassportCell& c : page.Cells) {
        const std::int32_t col = c0 + c.Col, row = SheetRowOf(blocks, r0, c.Row);
        const std::int32_t covered = std::max(c.Span, 1), rows = std::max(c.RowSpan, 1);
        if (covered > 1 || rows > 1) sheet.MergeCells(col, row, covered, rows);
        if (c.IsNumber) {
            sheet.SetCellFloat(col, row, c.Value);
            sheet.GetOrCreateCell(col, row).Text = c.Text;  // the preview shows what the page shows
        } else {
            sheet.SetCellText(col, row, c.Text);
        }
        // Formats each cell under the merge, not just the first, and gives borders to the outer
        // edges only, so the area reads as one frame. With 4 columns and 2 rows, k = 5 is column 1
        // of the lower row and gets a bottom border alone.
        for (std::int32_t k = 0; k < rows * covered; ++k) {
            const std::int32_t i = k % covered, down = k / covered;
            TExportCell& e = sheet.GetOrCreateCell(col + i, row + down);
            e.FontSize = c.Span == 1 ? 8 : 9;
            e.WrapText = true;
            e.FontColor = kCellInk;
            e.Borders = 0;
            if (down == 0) e.Borders |= kBorderTop;
            if (down == rows - 1) e.Borders |= kBorderBottom;
            if (i == 0) e.Borders |= kBorderLeft;
            if (i == covered - 1) e.Borders |= kBorderRight;
            e.FillColor = CellFill(c);
            if (!c.HasColor && c.Header) e.FontStyle = kFontBold;
            if (c.IsNumber) {
                e.HorzAlign = 1;
                e.NumberFormat = c.Format;
            } else {
                e.HorzAlign = 0;
            }
        }
    }

    for (const TPassportSketch& s : page.Sketches) {
        // Side padding grows with the block up to 49 pixels. Eight half-columns are 424 pixels:
        // 29.68 rounds to 30, plus 6 is 36, leaving a width of 352. Sixteen would give 65 and are
        // capped at 49, leaving 750.
        const std::int32_t pad_x =
            std::min(49, drawing::RoundHalfEven(s.ColSpan * kPassportHalfColumnWidth * 0.07) + 6);
        const std::int32_t width = s.ColSpan * kPassportHalfColumnWidth - 2 * pad_x;
        const std::int32_t height = s.RowSpan * kPassportRowHeight - 2 * kPicturePadY;
        // Width and height are the displayed size; the PNG itself has three times the pixels each
        // way.
        sheet.AddSheetImage(c0 + s.Col, SheetRowOf(blocks, r0, s.Row), width, height, s.Title,
                            RenderSketchPng(s, width, height), s.ColSpan, s.RowSpan, pad_x, kPicturePadY);
    }
    return end;
}

}  // namespace korv::exportx
