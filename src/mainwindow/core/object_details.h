#pragma once
// What the task grid shows of the input data, without drawing it: the
// header texts, the texts of an overhead object's detail drawing and of a
// cable's laying sketch, the measuring that gives every row with overhead
// objects its layout and height, and the rules by which a circuit's line
// runs on into the neighbouring segment's cell.
//
// Pixel arithmetic is integer as the grid draws it: MulDiv rounds half away
// from zero, a constant "scaled" is MulDiv(c, pixels per inch, 96), every
// other division truncates.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/language_texts.h"
#include "drawing/canvas.h"
#include "model/task_records.h"

namespace korv::mainwindow {

// The grid's font height in pixels at 100 % (Tahoma, height -11).
inline constexpr int kGridFontHeight = 11;
// The grid's face at a character height in pixels: what the details are
// measured and drawn in.
drawing::Font GridFont(int font_height);
// The first data column and row of the task grid.
inline constexpr int kFirstDataCol = 2;
inline constexpr int kFirstDataRow = 2;

int MulDiv(int a, int b, int c);
int ScaledPx(int px, int ppi);

// The message texts the detail drawings use.
struct DetailTexts {
    std::string sxn = "X start:";
    std::string syn = "Y start:";
    std::string sxk = "X end:";
    std::string sstep = "Step:";
    std::string sincompleta = "Incomplete data";
    std::string scpl = "CPL";
    std::string skopn = "PoT start:=";
    std::string shield_phase = "Shield wire %d used as a phase";
    // From the language tables (section MESSAGES, key "detail.object.shield_phase").
    static DetailTexts From(const ui::LanguageTexts& texts);
};

// ---- Header cells ----------------------------------------------------------

// The text of a header cell (row 0 or 1, column 0 or 1) and of the segment
// headers of row 1; nullopt for cells without one. Row 1 of a calculated
// line task is the result side's.
std::optional<std::string> TaskGridHeaderText(const model::struct_Task& task, int col, int row);

// Row 1 of transformer and reactor sheets, the same in every language.
inline constexpr const char* kTATColumnTitle = "Т/АТ";
inline constexpr const char* kReacColumnTitle = "Реакторы";
inline constexpr const char* kPositiveSequenceTitle = "Прямая последовательность";
inline constexpr const char* kZeroSequenceTitle = "Нулевая последовательность";

// Column 2 of a transformer row: Name + " " + Title, and "S=%.2f MVA".
std::string TATCellTitle(const model::struct_varTAT& row);
std::string TATCellPower(const model::struct_varTAT& row);
std::string ReacCellTitle(const model::struct_varReac& row);

// ---- Texts of an overhead object ---------------------------------------------

std::string ObjectHeaderText(const model::struct_varLC& row, const DetailTexts& t);
std::string LineItemText(const model::struct_CN& item);
std::string InsulatorText(const model::struct_CN& item);
std::string GroundText(const model::struct_varLC& row, const DetailTexts& t);
// The note under a shield wire used as a phase; position counts from 1.
std::string ShieldPhaseNote(const DetailTexts& t, int position);

// The shield wires that are drawn (mode 0 to 3) and the circuits that are
// (Yes), in their order.
std::vector<const model::struct_CN*> DrawnShields(const model::struct_varLine& line);
std::vector<const model::struct_CN*> DrawnCircuits(const model::struct_varLine& line);

// ---- Texts of a cable's laying sketch ----------------------------------------

// "Rg " + Rg + " · Dg " + Dg, both truncated to integers.
std::string EarthingText(const model::struct_GeneralLC& general);
// Trimmed Name (+ " № " + Nel), " · ", the position text.
std::string CableNameText(const model::struct_varLC& row, const DetailTexts& t);

// ---- Row layout ----------------------------------------------------------------

struct TOverheadRowLayout {
    bool Used = false;      // the row holds an overhead object
    bool HasCable = false;  // the row holds a cable row
    std::int32_t HeaderHeight = 0;
    std::int32_t GroundHeight = 0;
    std::int32_t ShieldCount = 0;
    std::int32_t CircuitCount = 0;
    std::int32_t ShieldLineHeight = 0;
    std::int32_t ShieldNoteHeight = 0;
    std::int32_t CircuitLineHeight = 0;
    std::int32_t CircuitNoteHeight = 0;
    std::int32_t CableShift = 0;
    std::int32_t CableLineOffset = 0;
    std::int32_t TotalHeight = 0;
    bool operator==(const TOverheadRowLayout&) const = default;
};

// Font height F, margin m and the text height h of "Hg" at a zoom.
struct DetailMetrics {
    int font_height = 0;
    int margin = 0;
    int text_height = 0;
};
DetailMetrics DetailMetricsFor(int zoom_percent, int ppi, const drawing::TextMetrics& metrics);

// Inner, side and middle widths of a detail cell of width w.
struct DetailWidths {
    int inner = 0;
    int side = 0;
    int middle = 0;
};
DetailWidths DetailWidthsFor(int column_width, int margin);

// Raises the layout's maxima by one overhead object in a column of that
// width (MeasureDetailCell).
void MeasureDetailCell(const model::struct_varLC& row, int column_width, const DetailMetrics& dm,
                       const DetailTexts& t, const drawing::TextMetrics& metrics, TOverheadRowLayout& layout);
// The heights of a row whose objects are measured (steps 1 to 3 of the
// refresh of the details): TotalHeight, the cable offsets and the row
// height to give the grid.
int FinishRowLayout(TOverheadRowLayout& layout, int min_height, const DetailMetrics& dm);

struct ObjectDetailsLayout {
    std::vector<TOverheadRowLayout> DetailRowLayouts;  // one per grid row
    std::vector<int> DetailColumnWidths;               // the widths at measuring time
    int DetailFontHeight = 0;
    int DetailMargin = 0;
    int TextHeight = 0;  // of "Hg" in the detail font
};

// UpdateObjectDetails: measures every overhead object of the current sheet
// that lies in the grid's data range and sets the height of each row that
// holds one in row_heights (one entry per grid row). Only uncalculated
// overhead and overhead-plus-cable sheets have details; for the others the
// layouts come back empty, so that no stale offset moves a cable sketch.
ObjectDetailsLayout UpdateObjectDetails(const model::struct_Task& task, const std::vector<int>& col_widths,
                                        std::vector<int>& row_heights, int min_height, int zoom_percent, int ppi,
                                        const DetailTexts& t, const drawing::TextMetrics& metrics);

// ---- Continuity ------------------------------------------------------------------

// The scrolling columns the grid shows at least partly.
struct VisibleColumns {
    int first = kFirstDataCol;
    int last = -1;
};

// A line's start and end node names, trimmed.
struct NodeNames {
    std::string start;
    std::string end;
};

enum class DetailItemKind { Circuit, Shield };

// The k-th drawn item of the kind in the row object at (col, row) of the
// sheet; a cable row answers only for the first circuit, with its own
// names. nullopt when there is none.
std::optional<NodeNames> DetailItemNodes(const model::struct_sheetLC& sheet, int col, int row, DetailItemKind kind,
                                         int k);

struct LineContinuation {
    bool from_left = false;
    bool to_right = false;
    bool operator==(const LineContinuation&) const = default;
};

// Whether the line of that item runs on from the left neighbour column
// (whose item ends where this one starts) and into the right one (which
// starts where this one ends). A neighbour counts only when it is a
// segment column the grid shows; unnamed nodes never join. A cable's
// sketch is asked with kind Circuit and k 0.
LineContinuation DetailLineContinuation(const model::struct_sheetLC& sheet, int col, int row, DetailItemKind kind,
                                        int k, const VisibleColumns& visible);

// Earth marks of an ordinary shield wire: mode 1 at the left end, mode 2 at
// both ends, none otherwise.
struct ShieldEarthMarks {
    bool left = false;
    bool right = false;
    bool operator==(const ShieldEarthMarks&) const = default;
};
ShieldEarthMarks EarthMarksOfShield(std::int32_t mode);

}  // namespace korv::mainwindow
