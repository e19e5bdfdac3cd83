#pragma once
// What a filled passport page becomes: painted on a canvas (the passport
// view of the line diagram and its printed pages), a single sketch as a PNG
// picture, and the whole page written into a worksheet of the export
// workbook with its sketches as pictures.

#include <cstdint>
#include <string>

#include "drawing/canvas.h"
#include "export/export_workbook.h"
#include "export/passport_page.h"

namespace korv::exportx {

// Paints the rows first_row .. first_row + row_count - 1 (to the end of the
// page when row_count is negative) with the page's origin at (left, top);
// cells and sketches whose rectangle misses the clip are skipped, and a
// sketch is painted only when its first row is in the range.
void DrawPassportPage(const TPassportPage& page, drawing::Canvas& canvas, int left, int top, int half_col_width,
                      int row_height, const drawing::Rect& clip, std::int32_t first_row, std::int32_t row_count);

// The sketch drawn at three times width × height, as PNG bytes (empty when
// nothing could be encoded).
std::string RenderSketchPng(const TPassportSketch& sketch, int width, int height);

// Writes the page from sheet column first_col, row first_row: 16 columns of
// 53 px, rows of 36 px, merged cells, number cells with their pattern, and
// each sketch as a picture inset in its block of cells. Returns the first
// sheet row after the passport. rows_per_block must be 0 (the whole page is
// one block); any other value raises ERangeError, since blocks starting at
// multiples of a fixed height would overlap a taller sketch.
std::int32_t WritePassportToSheet(const TPassportPage& page, TExportSheet& sheet, std::int32_t first_col,
                                  std::int32_t first_row, std::int32_t rows_per_block);

}  // namespace korv::exportx
