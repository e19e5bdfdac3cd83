#pragma once
// The passport page: a one-page report of a line segment, a cable segment,
// a transformer or a reactor as a grid of text, number and colour cells with
// sketches placed on it. The builders (line and cable passports, equipment
// passports) decide what goes where; the page only keeps the cells and
// sketches, offers the adders they share and cuts the page into printable
// blocks of rows. Painting, sketch pictures and the worksheet are in
// passport_output.h, the sketches in passport_sketches.h.
//
// The grid has 16 half-columns and as many rows as the builders use, every
// row the same height. Builders mostly think in 8 whole columns: the
// "whole-column" adders double the column and the span.

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/colors.h"
#include "model/line_records.h"
#include "model/tat_records.h"
#include "model/tat_zero_types.h"

namespace korv::exportx {

inline constexpr std::int32_t kPassportHalfColumns = 16;
// Grid metrics of the workbook export, pixels.
inline constexpr std::int32_t kPassportHalfColumnWidth = 53;
inline constexpr std::int32_t kPassportRowHeight = 36;

struct TPassportCell {
    std::int32_t Col = 0;   // first half-column, 0..15
    std::int32_t Row = 0;
    std::int32_t Span = 0;  // width in half-columns
    // Height in rows: a long note wraps to more lines than one row holds.
    std::int32_t RowSpan = 1;
    std::string Text;       // for a number: the formatted value
    std::string Format;     // number pattern of a number cell; empty for text
    double Value = 0;       // the number of a number cell; 0 for text
    bool IsNumber = false;  // right-aligned, a number in the workbook
    bool Header = false;    // bold on a tinted background
    bool HasColor = false;  // a colour swatch
    drawing::TColor Color = 0;
    bool operator==(const TPassportCell&) const = default;
};

enum TPassportSketchKind : std::uint8_t {
    psTower = 0,
    psCable,
    psPlanX,
    psPlanY,
    psProfile,
    psCableLayout,
    psEquipment,
};

// A conductor or earth wire of a tower sketch, a cable of a layout sketch.
struct TPassportPoint {
    double X = 0;     // horizontal position
    double Y = 0;     // insulator attachment height
    double Ynew = 0;  // conductor height
    std::string Label;
    drawing::TColor Color = 0;
    bool IsEarthWire = false;
    bool operator==(const TPassportPoint&) const = default;
};

// Horizontal offsets of a conductor at the start (1) and the end (2) of the
// segment.
struct TPassportRoute {
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    std::string Caption;
    drawing::TColor Color = 0;
    bool operator==(const TPassportRoute&) const = default;
};

// One sketch with the data of every kind; each kind reads its own fields.
struct TPassportSketch {
    TPassportSketchKind Kind = psTower;
    std::int32_t Col = 0;  // first half-column once on a page
    std::int32_t Row = 0;
    std::int32_t ColSpan = 0;
    std::int32_t RowSpan = 0;
    std::string Title;     // drawn at the top; the picture's name in the workbook
    std::string UnitText;  // unit appended to the axis captions
    std::string EndLabel;  // far end of a plan axis; "L" when empty
    std::vector<TPassportPoint> Points;
    std::vector<TPassportRoute> Routes;
    model::struct_Cable Cable;
    double ProfileY = 0;     // insulator string attachment height
    double ProfileYnew = 0;  // conductor suspension height
    double ProfileSag = 0;
    double CableDiameter = 0;  // drawn diameter of a layout cable
    bool IsTransformer = false;
    bool Calculated = false;
    std::int32_t Mode = 0;  // equipment: 0 symbol, 1 positive-, 2 zero-sequence network
    model::struct_varTAT TAT;
    model::struct_varReac Reac;
    model::TTATZeroNetworkResult TATZero;
    bool operator==(const TPassportSketch&) const = default;
};

class TPassportPage {
public:
    std::int32_t RowCount = 0;  // the row cursor; after building, the page's rows
    std::vector<TPassportCell> Cells;
    std::vector<TPassportSketch> Sketches;
};

void ClearPassportPage(TPassportPage& page);
// The destination becomes a copy of the source, cells and sketches in order.
void AssignPassportPage(TPassportPage& dest, const TPassportPage& source);

// Adders. "Half" ones take half-columns, the others whole columns. Only
// AdvancePassportRow, AddPassportTitle and AddPassportTextRow move RowCount.
void AddPassportCell(TPassportPage& page, std::int32_t half_col, std::int32_t row, std::int32_t half_span,
                     const std::string& text, bool is_number, double value, bool header);
void AddPassportTextHalf(TPassportPage& page, std::int32_t half_col, std::int32_t row, std::int32_t half_span,
                         const std::string& text, bool header);
void AddPassportText(TPassportPage& page, std::int32_t col, std::int32_t row, std::int32_t span,
                     const std::string& text, bool header);
// A value that is not finite becomes the text cell "—".
void AddPassportNumberHalf(TPassportPage& page, std::int32_t half_col, std::int32_t row, std::int32_t half_span,
                           const std::string& pattern, double value);
// Pattern "0.0000".
void AddPassportNumber(TPassportPage& page, std::int32_t col, std::int32_t row, std::int32_t span, double value);
void AddPassportColorCell(TPassportPage& page, std::int32_t col, std::int32_t row, drawing::TColor color);
void AdvancePassportRow(TPassportPage& page, std::int32_t n);
// A full-width heading in row RowCount, then the next row.
void AddPassportTitle(TPassportPage& page, const std::string& text);
// One cell per text in columns 0..7 of row RowCount (at most eight), then
// the next row.
void AddPassportTextRow(TPassportPage& page, const std::vector<std::string>& texts, bool header);
// Appends a copy with Col and ColSpan doubled (builders give whole columns).
void AddPassportSketch(TPassportPage& page, const TPassportSketch& sketch);

// Text helpers of the builders (the reactor type text is ReactorTypeText of
// branch_sheets.h, shared with the reactor branch sheet).
// The TEXT entry of "passport." followed by the key.
std::string PassportText(const std::string& key);
// "0.0000"; "—" for a value that is not finite.
std::string FormatPassportNumber(double value);
// The loss basis 0..3; any other number is taken as 0.
std::string ReactorLossText(std::int32_t basis);
// Screen bonding of a cable (0..3) or earthing of an earth wire (0..4) with
// its number; the bare number for any other mode.
std::string GroundingModeText(bool is_cable, std::int32_t mode);

// Rows of the block that starts at first_row, at most max_rows long unless a
// sketch would be cut: a sketch starting inside the block moves to the next
// one, a sketch starting at the block's first row stretches it. A
// full-width heading left alone at the bottom moves on too. At least 1.
std::int32_t PassportPageBreak(const TPassportPage& page, std::int32_t first_row, std::int32_t max_rows);

}  // namespace korv::exportx
