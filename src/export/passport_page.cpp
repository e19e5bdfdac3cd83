/*
 * Builds passport pages by appending cells and sketches, and cuts finished pages into blocks of
 * rows. The cell adders end in AddPassportCell, which puts the new cell last; number and colour
 * adders then complete that last cell. Rows are placed against RowCount, which plain adders leave
 * alone, so a builder must advance it past what it placed. Language lookups for labels are here
 * too.
 */
#include "export/passport_page.h"

#include <algorithm>
#include <cmath>

#include "settings/languages.h"
#include "base/numbers.h"

namespace korv::exportx {

namespace {

constexpr const char* kNoValue = "—";

}  // namespace

void ClearPassportPage(TPassportPage& page) {
    page.Cells.clear();
    page.Sketches.clear();
    page.RowCount = 0;
}

void AssignPassportPage(TPassportPage& dest, const TPassportPage& source) {
    // Without this check, clearing dest would empty the source before it is copied.
    if (&dest == &source) return;
    ClearPassportPage(dest);
    dest.RowCount = source.RowCount;
    dest.Cells = source.Cells;
    dest.Sketches = source.Sketches;
}

// RowSpan stays 1 and Format and the colour stay unset; a caller that needs them sets them on
// page.Cells.back() right after the call.
void AddPassportCell(TPassportPage& page, std::int32_t half_col, std::int32_t row, std::int32_t half_span,
                     const std::string& text, bool is_number, double value, bool header) {
    TPassportCell c;
    c.Col = half_col;
    c.Row = row;
    c.Span = half_span;
    c.Text = text;
    c.IsNumber = is_number;
    c.Value = value;
    c.Header = header;
    page.Cells.push_back(std::move(c));
}

void AddPassportTextHalf(TPassportPage& page, std::int32_t half_col, std::int32_t row, std::int32_t half_span,
                         const std::string& text, bool header) {
    AddPassportCell(page, half_col, row, half_span, text, false, 0, header);
}

void AddPassportText(TPassportPage& page, std::int32_t col, std::int32_t row, std::int32_t span,
                     const std::string& text, bool header) {
    AddPassportTextHalf(page, col * 2, row, span * 2, text, header);
}

void AddPassportNumberHalf(TPassportPage& page, std::int32_t half_col, std::int32_t row, std::int32_t half_span,
                           const std::string& pattern, double value) {
    // The dash goes in as text, so the worksheet does not receive a NaN or infinity as a number.
    if (!std::isfinite(value)) {
        AddPassportTextHalf(page, half_col, row, half_span, kNoValue, false);
        return;
    }
    AddPassportCell(page, half_col, row, half_span, base::FormatPattern(value, pattern), true, value, false);
    page.Cells.back().Format = pattern;
}

void AddPassportNumber(TPassportPage& page, std::int32_t col, std::int32_t row, std::int32_t span, double value) {
    AddPassportNumberHalf(page, col * 2, row, span * 2, "0.0000", value);
}

void AddPassportColorCell(TPassportPage& page, std::int32_t col, std::int32_t row, drawing::TColor color) {
    AddPassportCell(page, col * 2, row, 2, "", false, 0, false);
    page.Cells.back().HasColor = true;
    page.Cells.back().Color = color;
}

void AdvancePassportRow(TPassportPage& page, std::int32_t n) { page.RowCount += n; }

// Eight whole columns become 16 half-columns, the full width by which PassportPageBreak recognises
// a heading.
void AddPassportTitle(TPassportPage& page, const std::string& text) {
    AddPassportText(page, 0, page.RowCount, 8, text, true);
    ++page.RowCount;
}

void AddPassportTextRow(TPassportPage& page, const std::vector<std::string>& texts, bool header) {
    // Texts past the eighth are dropped; an empty list adds no cells but still uses up a row.
    const std::size_t n = std::min<std::size_t>(texts.size(), 8);
    for (std::size_t i = 0; i < n; ++i)
        AddPassportText(page, static_cast<std::int32_t>(i), page.RowCount, 1, texts[i], header);
    ++page.RowCount;
}

// Takes whole columns only: a sketch copied from another page is already in half-columns and would
// be doubled again. Row and RowSpan are kept as given.
void AddPassportSketch(TPassportPage& page, const TPassportSketch& sketch) {
    page.Sketches.push_back(sketch);
    page.Sketches.back().Col *= 2;
    page.Sketches.back().ColSpan *= 2;
}

std::string PassportText(const std::string& key) {
    const std::string full = "passport." + key;
    return app::LangText(full);
}

std::string FormatPassportNumber(double value) {
    if (!std::isfinite(value)) return kNoValue;
    return base::FormatPattern(value, "0.0000");
}

std::string ReactorLossText(std::int32_t basis) {
    if (basis < 0 || basis > 3) basis = 0;
    const std::string key = "reactor.loss." + std::to_string(basis);
    return app::LangText(key);
}

// Mode 4 is labelled for an earth wire, but gives the bare "4" for a cable.
std::string GroundingModeText(bool is_cable, std::int32_t mode) {
    const std::string number = std::to_string(mode);
    if (is_cable && mode >= 0 && mode <= 3) {
        const std::string key = "fdatakl_new_mode_item_" + number;
        return app::LangMain(key, number);
    }
    if (!is_cable && mode >= 0 && mode <= 4) return number + " — " + PassportText("mode." + number);
    return number;
}

std::int32_t PassportPageBreak(const TPassportPage& page, std::int32_t first_row, std::int32_t max_rows) {
    const std::int32_t f = first_row;
    std::int32_t end = std::min(page.RowCount, f + max_rows);
    // Acts only on an item that starts inside the block and runs past its end. With f = 0 and end
    // = 20, one at row 15 spanning 8 rows moves end back to 15; one at row 0 spanning 25 moves it
    // on to 25, or to the page's end if that comes first.
    const auto keep_whole = [&](std::int32_t row, std::int32_t span) {
        if (row < end && end < row + span) {
            if (row > f)
                end = row;  // it goes to the next block whole
            else
                end = std::min(page.RowCount, row + span);  // the block grows to hold it
        }
    };
    for (const TPassportSketch& s : page.Sketches) keep_whole(s.Row, s.RowSpan);
    // A cell of several rows is not cut either.
    for (const TPassportCell& c : page.Cells)
        if (c.RowSpan > 1) keep_whole(c.Row, c.RowSpan);
    // Runs after the sketches and tall cells, since they may have moved end to just below a
    // heading. The page's last block is exempt, as is a block of one row, which would be left
    // empty.
    if (end < page.RowCount && f + 1 < end) {
        for (const TPassportCell& c : page.Cells) {
            if (c.Header && c.Row == end - 1 && c.Span == kPassportHalfColumns) {
                --end;  // a heading is never left alone at the bottom of a block
                break;
            }
        }
    }
    // Callers step forward by this count, so 0 would make them loop forever.
    return std::max(end - f, 1);
}

}  // namespace korv::exportx
