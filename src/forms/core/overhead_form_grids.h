#pragma once
// The two grids of the overhead-line form without a display: the circuits
// and the shield wires of the edited row, one data row per record under a
// header row, the row number in column 0. Column tables, cell texts, edit
// kinds, the reading of a typed text with its checks, header texts and
// icons, the five shield-wire modes and the "..." buttons of the catalog
// columns.

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/canvas.h"
#include "model/line_records.h"

namespace korv::forms {

enum class OverheadGrid { Circuits, Shields };

// Columns of the circuit grid.
inline constexpr int kCircuitCheck = 1, kCircuitWire = 2, kCircuitBundleCount = 3, kCircuitBundleSpacing = 4,
                     kCircuitInsulator = 5, kCircuitInsulatorCount = 6, kCircuitBus1 = 7, kCircuitBus2 = 8,
                     kCircuitBranch = 9, kCircuitName = 10, kCircuitGmd = 11, kCircuitHmin = 12, kCircuitSag = 13,
                     kCircuitFirstCoordinate = 14;
// Columns of the shield-wire grid.
inline constexpr int kShieldCheck = 1, kShieldWire = 2, kShieldBundleCount = 3, kShieldBundleSpacing = 4,
                     kShieldMode = 5, kShieldBus1 = 6, kShieldBus2 = 7, kShieldBranch = 8, kShieldGmd = 9,
                     kShieldHmin = 10, kShieldSag = 11, kShieldFirstCoordinate = 12;

// Column counts without and with the coordinate columns.
inline constexpr int kCircuitColumns = 14, kCircuitColumnsWithCoordinates = 23;
inline constexpr int kShieldColumns = 12, kShieldColumnsWithCoordinates = 14;

// Pixels.
inline constexpr int kGridHeaderHeight = 60;
inline constexpr int kGridRowHeight = 24;
inline constexpr int kCellButtonSize = 19;
inline constexpr int kMinRadioLineHeight = 21;

// What a cell's in-place editor takes.
enum class OverheadCellKind {
    None = 0,         // not editable
    Count = 1,        // an integer, at least 0
    NonNegative = 2,  // a real, at least 0
    Real = 3,         // a real of any sign
    UpperText = 4,    // text, stored upper-cased
    Text = 5,         // text, stored as typed
};

struct OverheadColumn {
    const char* header;  // the built-in text
    int width;           // pixels
};
// Every column of the grid, coordinate columns included.
const std::vector<OverheadColumn>& OverheadColumns(OverheadGrid grid);
int OverheadColumnCount(OverheadGrid grid, bool show_coordinates);

// The header text: section MAIN, key "fdata_vl_gridcircuits_column_" + col
// (the shield grid "fdata_vl_gridneutrales_..."), then the key with
// "_header_" in place of "_column_", then the built-in text.
std::string OverheadColumnHeader(OverheadGrid grid, int col);
// The picture of the overhead-line header pictures a header cell shows;
// -1 for none.
int HeaderIconIndex(OverheadGrid grid, int col);
// The columns whose cells carry a "..." button that opens a catalog.
bool IsCatalogButtonColumn(OverheadGrid grid, int col);
// The button of such a cell: size pixels square, its right edge 2 pixels
// inside the cell's, centred vertically.
drawing::Rect CellButtonRect(const drawing::Rect& cell, int size);

// The text of a shield-wire mode 0 to 4 (message keys srt1 to srt5).
std::string ShieldModeText(int mode);

// The text a cell shows: empty for the header row, for rows beyond the
// records and for the check-box and mode columns.
std::string OverheadCellText(OverheadGrid grid, const std::vector<model::struct_CN>& records, int col, int row);
// None for the header row, column 0 and rows beyond the records.
OverheadCellKind CellEditKind(OverheadGrid grid, int record_count, int col, int row);

// A text typed into a cell, read as its column takes it. ok false: error
// holds the message a commit shows (the fixed texts of an invalid number,
// the header with its range, or the insulator-count rule).
struct OverheadCellInput {
    bool ok = false;
    std::int32_t integer = 0;  // Count cells
    double number = 0;         // NonNegative and Real cells
    std::string text;          // text cells, upper-cased for UpperText
    std::string error;
};
// record: the cell's circuit or shield wire (its insulator decides the
// insulator-count rule).
OverheadCellInput ReadCellInput(OverheadGrid grid, const model::struct_CN& record, int col, const std::string& text);
// A numeric cell left with nothing that could be a number yet ("", "-",
// ".", ",", "-.", "-,"): a commit restores the stored value.
bool IsPartialNumberText(const std::string& text);
// Stores a read input into the record's field of that column.
void StoreCellInput(OverheadGrid grid, model::struct_CN& record, int col, const OverheadCellInput& input);

}  // namespace korv::forms
