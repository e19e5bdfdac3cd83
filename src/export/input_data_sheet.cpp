/*
 * Writes the input data of a task to a sheet, one block for each segment found: a caption row,
 * then the rows of its overhead lines and cables, then a blank framed row. The block writers place
 * their cells at the builder's ExportRow and advance it after each row, so the order of calls is
 * the order on the sheet. A blank row written without an advance is provisional, and the next
 * block goes over it.
 */
#include "export/input_data_sheet.h"

#include <cstddef>

#include "app/languages.h"
#include "base/numbers.h"
#include "model/current_sheet.h"
#include "model/sheet_store.h"

namespace korv::exportx {

namespace {

std::string Number(double v) { return base::FormatGeneral(v); }

// Empty names show as one blank, so the cell is framed like its row.
std::string OrBlank(const std::string& text) { return text.empty() ? std::string(" ") : text; }

std::string ShieldModeText(std::int32_t mode) {
    const auto& t = app::Local();
    switch (mode) {
        case 0: return t.sRT1;
        case 1: return t.sRT2;
        case 2: return t.sRT3;
        case 3: return t.sRT4;
        case 4: return t.sRT5;
        default: return " ";
    }
}

std::string BondingText(std::int32_t mode) {
    const auto& t = app::Local();
    switch (mode) {
        case 0: return t.sCableMode0;
        case 1: return t.sCableMode1;
        case 2: return t.sCableMode2;
        case 3: return t.sCableMode3;
        default: return {};
    }
}

// Fills the first count texts and leaves the rest empty: Blanks(13) sets indexes 0 to 12, which
// are columns 1 to 13. count must not exceed 16, the array's size.
std::array<std::string, 16> Blanks(std::int32_t count) {
    std::array<std::string, 16> texts{};
    for (std::int32_t c = 0; c < count; ++c) texts[static_cast<std::size_t>(c)] = "  ";
    return texts;
}

// Writes a heading, one row for each circuit and one for each shield wire, so two circuits and one
// shield take four rows. idCurrent counts from 0 and is shown from 1.
void WriteOverheadRow(TExportBuilder& b, const model::struct_varLC& row, const model::struct_Segment& segment) {
    const auto& t = app::Local();
    WriteColumnHeadingRow(b, 1, b.ExportRow,
                          {t.sLine + ":" + std::to_string(row.idCurrent + 1), t.sBus1, t.sBus2, t.sXn, t.sTower,
                           t.sWire, t.sBn, t.sbd, t.sInsulator, "№ ", "Rg, Om*m", t.sYn, t.sXk, "T °c", "Hmin", ""});
    b.Advance();
    const model::struct_GeneralLC& g = row.General;
    std::int32_t ordinal = 1;
    // Circuits are numbered by position, not by id. The values from g, the tower and the
    // temperature belong to the line or segment, so they repeat on each circuit's row.
    for (const model::struct_CN& cn : row.Line.Circuits) {
        WriteColumnHeadingRow(
            b, 2, b.ExportRow,
            {t.sCircuit + ": " + std::to_string(ordinal++), OrBlank(cn.Bus1), OrBlank(cn.Bus2), Number(g.PoTXbegin),
             row.Line.General.Tower, OrBlank(cn.Wire.Title), std::to_string(cn.Nbaundle), Number(cn.Lbaundle),
             OrBlank(cn.Insulator.Title), std::to_string(cn.CountInsulators), Number(g.Rg), Number(g.PoTYbegin),
             Number(g.PoTXend), Number(segment.t), Number(cn.Hmin), ""});
        b.Advance();
    }
    ordinal = 1;
    for (const model::struct_CN& sw : row.Line.Neutrales) {
        // The mode number shows in the merged block of columns 10 to 15; its
        // text rides along in column 14.
        WriteColumnHeadingRow(b, 4, b.ExportRow,
                              {t.sShield + ": " + std::to_string(ordinal++), OrBlank(sw.Bus1), OrBlank(sw.Bus2), " ",
                               " ", OrBlank(sw.Wire.Title), std::to_string(sw.Nbaundle), Number(sw.Lbaundle), t.sMode,
                               std::to_string(sw.mode), " ", " ", " ", ShieldModeText(sw.mode), " ", ""});
        b.Advance();
    }
}

void WriteCableRows(TExportBuilder& b, const model::struct_varLC& row) {
    const auto& t = app::Local();
    WriteCableRow(b, 1, b.ExportRow, {t.sc10, t.sBus1, t.sBus2, t.sXn, t.sc10, t.sMode, "Rg, Om*m", "T °c", t.sYn});
    b.Advance();
    const model::struct_varLine_Cable& cable = row.Cable;
    WriteCableRow(b, 4, b.ExportRow,
                  {t.sCircuit, OrBlank(cable.Bus1), OrBlank(cable.Bus2), Number(row.General.PoTXbegin),
                   cable.Cable.Title, BondingText(cable.General.Mode), Number(row.General.Rg),
                   Number(cable.General.T), Number(row.General.PoTYbegin)});
    b.Advance();
}

}  // namespace

// Spreads nine texts over 13 columns: 5 and 6 are merged, as are 7 to 10, so the sixth text goes
// to column 7 and the seventh to column 11. Here kind decides only the bold font, set for values
// below 2.
void WriteCableRow(TExportBuilder& b, std::int32_t kind, std::int32_t row, const std::array<std::string, 9>& texts) {
    TExportSheet& s = b.Sheet();
    for (std::int32_t c = 1; c <= 16; ++c) {
        s.SetCellText(c, row, "");
        if (kind < 2) s.GetOrCreateCell(c, row).FontStyle |= kFontBold;
    }
    s.MergeCells(5, row, 2, 1);
    s.MergeCells(7, row, 4, 1);
    const std::int32_t columns[] = {1, 2, 3, 4, 5, 7, 11, 12, 13};
    for (std::size_t i = 0; i < texts.size(); ++i) s.SetCellText(columns[i], row, texts[i]);
}

void BuildInputDataSheet(TExportBuilder& b, const model::struct_Task& task) {
    b.Workbook.ActiveSheetIndex = 1;
    TExportSheet& s = b.Sheet();
    s.DefaultFont.Size = 9;
    b.ExportRow = 3;
    s.RowCount += 2;
    const std::int32_t last = model::CurrentSheetMaxColumn(task);
    for (std::int32_t col = 2; col <= last; ++col) {
        const model::struct_varSegment_LC segment = model::GetCurrentLCSegment(task, col);
        // A negative id marks a column without a segment; it is skipped whole, so it leaves no gap
        // on the sheet.
        if (segment.idCurrent < 0) continue;
        // Decides only the shape of the blank rows; overhead or cable layout is chosen by each
        // row's own typeLC.
        const bool cable_segment = segment.General.TypeSegment != 0;
        // A zero or negative length counts as 1: 12.5 stays 12.5, 0 becomes 1.
        const double length = segment.General.length > 0 ? segment.General.length : 1;
        WriteSectionCaptionRow(b, b.ExportRow, 1, app::Local().sSegment, segment.General.name, length);
        b.Advance();
        const std::int32_t last_row = model::GetMaxRowNumber(segment);
        for (std::int32_t r = 2; r <= last_row; ++r) {
            const model::struct_varLC row = model::FindLineRow(segment, r);
            if (row.idCurrent >= 0) {
                if (row.typeLC == 0)
                    WriteOverheadRow(b, row, segment.General);
                else
                    WriteCableRows(b, row);
            }
            // The row below the block starts as the closing rule; a following
            // block writes over it.
            if (cable_segment)
                WriteCableRow(b, 4, b.ExportRow, {"  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  "});
            else
                WriteColumnHeadingRow(b, 2, b.ExportRow, Blanks(15));
        }
        // Here the blank row is advanced past, so the next segment's caption starts below it. It
        // is written even when the segment has no rows. The 13 columns match the last one a cable
        // row uses.
        WriteColumnHeadingRow(b, 2, b.ExportRow, Blanks(cable_segment ? 13 : 15));
        b.Advance();
    }
}

}  // namespace korv::exportx
