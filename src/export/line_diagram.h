#pragma once
// The picture model behind every diagram of the reports: a row of sections
// (one per line segment, optionally one for the whole line) laid out left
// to right. One model serves three views:
// - the line view: circuits as horizontal branches between node boxes on
//   numbered lanes; branches of neighbouring sections that meet at a node
//   of the same name continue on one lane. With ShowTables, branches carry
//   impedances and shunt symbols, mutual couplings are braces, and two
//   parameter tables stand under each section;
// - the task view: a grid of cells, one column per section and one row per
//   cell row number, each cell showing conductor tracks or a cable;
// - the passport view: each section shows its segment passport page.
//
// All layout constants are design units: pixels at 96 pixels per inch and
// zoom 100; ScaleDiagramUnits turns them into pixels for the resolution
// and zoom of the last layout. Text is measured on the canvas given to the
// layout (its TextMetrics), so layouts can be checked with fixed metrics.
// Drawing is in diagram_drawing.h.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/canvas.h"
#include "export/passport_page.h"

namespace korv::exportx {

struct TDiagramNode {
    std::int32_t X = 0;     // centre of the node box, pixels
    std::int32_t Lane = 0;  // 0 = top lane
    std::string Name;       // empty: the drawing's default label
    bool Separate = false;  // drawn in the separate colour
    bool operator==(const TDiagramNode&) const = default;
};

struct TDiagramBranch {
    std::int32_t Id = 0;  // given by the filler (circuit number); couplings refer to it
    std::string StartName;
    std::string EndName;
    std::string TextAbove;  // view without tables
    std::string TextBelow;
    std::string Z1Text;  // view with tables
    std::string Z0Text;
    std::string B1Text;  // under the shunt symbols
    std::string B0Text;
    std::int32_t Lane = 0;       // set by the layout
    std::int32_t StartNode = 0;  // index into the diagram's Nodes (layout)
    std::int32_t EndNode = 0;
    bool operator==(const TDiagramBranch&) const = default;
};

struct TDiagramMutual {
    std::int32_t BranchA = 0;  // Id of a branch
    std::int32_t BranchB = 0;
    std::string Text;  // written along the brace
    bool operator==(const TDiagramMutual&) const = default;
};

// A cell text may hold several lines separated by line feeds.
using TDiagramParameterCells = std::array<std::string, 8>;
// The lines of such a text, split at line feeds, empty parts kept.
std::vector<std::string_view> DiagramTextLines(std::string_view text);

struct TDiagramParameterRow {
    bool Emphasis = false;  // bold on a tinted fill
    TDiagramParameterCells Cells;
    // R, X, |Z|, φ, B, L: carried for the workbook; layout and drawing never
    // read them.
    std::array<double, 6> Values{};
    bool operator==(const TDiagramParameterRow&) const = default;
};

struct TTaskDiagramTrack {
    std::string StartName;
    std::string EndName;
    std::string Caption;  // above the track
    std::string Note;     // below the track
    // 0 plain, 1 earthed at one point, 2 earthed at two points, 3 a
    // connected track drawn like a lower track.
    std::int32_t Kind = 0;
    bool operator==(const TTaskDiagramTrack&) const = default;
};

struct TTaskDiagramCell {
    std::int32_t Row = 0;
    std::int32_t CableType = 0;  // 0..5
    // Screen bonding: 0 not earthed, 1 one end, 2 both ends, 3 both ends with
    // transposition.
    std::int32_t Bonding = 0;
    bool IsCable = false;
    std::string Title;
    std::string Title2;  // cable cells
    std::string Footer;
    std::vector<TTaskDiagramTrack> LowerTracks;  // circuits, or the cable's one track
    std::vector<TTaskDiagramTrack> UpperTracks;  // shield wires
    bool operator==(const TTaskDiagramCell&) const = default;
};

// One row of the task view (computed by the layout), pixels.
struct TTaskDiagramRow {
    std::int32_t Top = 0;
    std::int32_t Middle = 0;
    std::int32_t Bottom = 0;
    std::int32_t UpperCount = 0;
    std::int32_t LowerCount = 0;
    bool HasCable = false;
    bool operator==(const TTaskDiagramRow&) const = default;
};

class TDiagramSection {
public:
    std::int32_t Id = 0;  // consecutive ids are adjacent segments in the task view
    std::int32_t XLeft = 0;
    std::int32_t XRight = 0;
    std::string Caption;
    std::string Subtitle;
    std::string BandNote;  // second line of the task view's header band
    // Stands apart: a gap follows, the next section does not continue its
    // lanes, its lines and nodes use the separate colour.
    bool Separate = false;
    std::vector<TDiagramBranch> Branches;
    std::vector<TDiagramMutual> Mutuals;
    std::vector<TDiagramParameterRow> Rows1;  // drawn under table 2
    std::vector<TDiagramParameterRow> Rows2;  // drawn first
    std::string Table1Title;
    std::string Table1Subtitle;
    std::string Table1Footnote;  // word-wrapped under table 1; empty for none
    std::string Table2Title;
    TDiagramParameterCells Header1;
    TDiagramParameterCells Header2;  // cell 0 spans columns 0 and 1, cell 1 is never drawn
    std::array<std::int32_t, 8> ColumnWidths{};  // shared by both tables (measured)
    std::int32_t TableTop = 0;
    std::int32_t TableWidth = 0;   // 0: no tables
    std::int32_t TableHeight = 0;  // 0: no tables
    std::int32_t TitleRowHeight = 0;
    std::int32_t SubtitleRowHeight = 0;
    std::int32_t HeaderRowHeight = 0;
    std::int32_t DataRowHeight = 0;
    std::int32_t FootnoteHeight = 0;
    std::vector<TTaskDiagramCell> TaskCells;  // sorted by Row, at most one per row
    TPassportPage Passport;
};

class TExportLineDiagram {
public:
    explicit TExportLineDiagram(bool show_tables) : ShowTables(show_tables) {}

    std::vector<std::unique_ptr<TDiagramSection>> Sections;  // left to right
    std::vector<TDiagramNode> Nodes;                         // rebuilt by every line layout
    bool ShowTables = false;
    bool ShowMutuals = false;  // set by the line layout
    bool PrintColors = false;  // white background and black text
    std::int32_t PixelsPerInch = 0;
    std::int32_t Zoom = 0;
    std::int32_t LanePitch = 0;
    std::int32_t DiagramWidth = 0;
    std::int32_t DiagramHeight = 0;
    bool TaskView = false;      // only while ShowTables is off
    bool PassportView = false;  // takes precedence over everything else
    std::int32_t PassportFirstRow = 0;
    std::int32_t PassportRowLimit = -1;  // -1: all
    std::int32_t FirstTaskRow = 0;
    std::vector<TTaskDiagramRow> TaskRows;  // FirstTaskRow .. the largest Row
};

// Empties sections and nodes, the task rows and the laid-out size; the
// view flags and the rest stay.
void ClearDiagram(TExportLineDiagram& diagram);
TDiagramSection& AddDiagramSection(TExportLineDiagram& diagram, std::int32_t id, const std::string& caption,
                                   const std::string& subtitle, bool separate);
// Start and end names and the text above are trimmed.
void AddDiagramBranch(TDiagramSection& section, std::int32_t id, const std::string& start_name,
                      const std::string& end_name, const std::string& text_above, const std::string& text_below,
                      const std::string& z1_text, const std::string& z0_text, const std::string& b1_text,
                      const std::string& b0_text);
void AddDiagramMutual(TDiagramSection& section, std::int32_t id_a, std::int32_t id_b, const std::string& text);
std::int32_t AddDiagramNode(TExportLineDiagram& diagram, std::int32_t x, std::int32_t lane, const std::string& name,
                            bool separate);
// The lane of the first branch with that id; -1 when there is none.
std::int32_t BranchLane(const TDiagramSection& section, std::int32_t id);
// Binary search of the sorted task cells; on a miss the cell is blank.
bool FindTaskCell(const TDiagramSection& section, std::int32_t row, TTaskDiagramCell& cell);

// MulDiv(units, PixelsPerInch × Zoom, 9600).
std::int32_t ScaleDiagramUnits(const TExportLineDiagram& diagram, std::int32_t units);
// The y of a lane's line: lane × LanePitch + 97 units.
std::int32_t DiagramRowTop(const TExportLineDiagram& diagram, std::int32_t lane);
// 12 units in the passport view, 8 in the task view, 42 in the line view.
std::int32_t DiagramLeftMargin(const TExportLineDiagram& diagram);
// The section scrolled to at scrollX: the last one before the first section
// (from the second on) whose left edge lies right of scrollX plus the
// margin; -1 without sections.
std::int32_t DiagramSectionAt(const TExportLineDiagram& diagram, std::int32_t scroll_x);

// The view LayoutDiagram and DrawDiagram use.
enum class TDiagramView : std::uint8_t { Passport, Task, Line };
TDiagramView DiagramViewOf(const TExportLineDiagram& diagram);

// Lays the diagram out for the canvas's resolution and zoom: sets
// PixelsPerInch and Zoom first, then positions every section, node, lane,
// table and task row. The canvas is only measured with; it is left with the
// diagram font set.
void LayoutDiagram(TExportLineDiagram& diagram, drawing::Canvas& canvas, std::int32_t pixels_per_inch,
                   std::int32_t zoom, bool with_mutuals);

// A new diagram holding a copy of one section, in print colours, with the
// source's view flags and passport row window; lay it out before use.
std::unique_ptr<TExportLineDiagram> CloneDiagramSection(const TExportLineDiagram& diagram, std::int32_t index);

}  // namespace korv::exportx
