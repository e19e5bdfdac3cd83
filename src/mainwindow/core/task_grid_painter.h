#pragma once
// The task grid's cells on the drawing layer's canvas (Grid1DrawCell): the
// row and column headers, the segment headers and row-length sums, the
// fixed headers of transformer and reactor sheets, the detail drawing of
// an overhead row's object, the laying sketch of a cable row, transformer
// and reactor rows through the drawing layer's symbols, and the frame of a
// block-drag target. Transformer rows show their sequence schemes in
// columns 3 and 4 through the drawing layer's cell detail. Everything is
// laid out from the measured object details (object_details.h), so lines
// and labels of one row stay aligned across the segment columns.

#include <functional>
#include <optional>
#include <string>

#include "app/ui/grid_view_core.h"
#include "app/ui/language_texts.h"
#include "drawing/canvas.h"
#include "mainwindow/core/object_details.h"
#include "mainwindow/core/result_cells.h"
#include "model/task_records.h"

namespace korv::mainwindow {

class MainWindowCore;

inline constexpr drawing::TColor kFixedCellColor = drawing::RgbColor(244, 243, 241);
inline constexpr drawing::TColor kSelectedCellColor = drawing::RgbColor(36, 155, 196);
inline constexpr drawing::TColor kDragTargetColor = drawing::RgbColor(0, 128, 128);
inline constexpr drawing::TColor kDetailAlertColor = drawing::RgbColor(255, 0, 0);
inline constexpr drawing::TColor kCableMarkerPen = drawing::RgbColor(20, 91, 133);
inline constexpr drawing::TColor kCableMarkerBrush = drawing::RgbColor(233, 243, 250);
inline constexpr drawing::TColor kPhaseColors[3] = {drawing::RgbColor(0, 0, 128), drawing::RgbColor(0, 128, 0),
                                                    drawing::RgbColor(255, 0, 0)};

// The language texts the cells use; taken again after a language switch.
struct TaskGridTexts {
    DetailTexts detail;
    // The winding captions passed to the transformer symbol (ssvn, sssn,
    // ssnn).
    std::string hv = "HV";
    std::string mv = "MV";
    std::string lv = "LV";
    static TaskGridTexts From(const ui::LanguageTexts& texts);
};

// What the cells are drawn from at one moment.
struct TaskGridScene {
    const model::struct_Task* task = nullptr;
    const ObjectDetailsLayout* details = nullptr;
    int zoom_percent = 100;
    int ppi = 96;
    // The scrolling columns the grid shows (for lines running on into the
    // neighbouring segment).
    VisibleColumns visible;
    // A valid block-drag target; its cells get the dashed frame.
    std::optional<ui::GridRect> drag_target;
};

// The scene of the main window as it stands (no drag target: the block
// drag sets its own).
TaskGridScene TaskGridSceneOf(const MainWindowCore& window);

// Where a result cell lies in the main window's grid as it stands: its
// rectangle, the zoom, the grid's font, fixed counts and scrolled columns,
// the screen's density and the captions of the task-kind tabs.
ResultCellPlace ResultCellPlaceOf(const MainWindowCore& window, int col, int row, const drawing::Rect& rect,
                                  bool selected);

class TaskGridPainter {
public:
    TaskGridTexts texts;

    // The result cells of a calculated line task, row 1 and the circuit
    // rows of the segment columns (DrawResultCell). Left empty, those cells
    // show their background only.
    std::function<void(drawing::Canvas& canvas, int col, int row, const drawing::Rect& rect, bool selected)>
        draw_result_cell;

    // Paints one cell: background, content, header text, drag frame.
    void Grid1DrawCell(drawing::Canvas& canvas, const TaskGridScene& scene, int col, int row,
                       const drawing::Rect& rect, ui::GridCellState state) const;
};

// ---- The cells of line sheets, one by one ------------------------------------

// What the detail drawings of one cell need besides the row object.
struct DetailCellContext {
    const model::struct_sheetLC* sheet = nullptr;
    int col = 0;
    int row = 0;
    drawing::Rect rect;
    drawing::TColor background = drawing::clWhite;
    const ObjectDetailsLayout* details = nullptr;
    VisibleColumns visible;
    int zoom_percent = 100;
    int ppi = 96;
    const DetailTexts* texts = nullptr;
};

// The layout of the cell's row, or an empty one.
const TOverheadRowLayout& RowLayoutOf(const ObjectDetailsLayout& details, int row);

// The overhead object's detail drawing: header, shield wires, circuits and
// earthing, in the bands of its row's layout.
void DrawObjectDetailCell(drawing::Canvas& canvas, const DetailCellContext& c, const model::struct_varLC& object);
// One shield wire or circuit: its texts in the band from y0 to y0 + band,
// its line a margin below.
void DrawDetailLine(drawing::Canvas& canvas, const DetailCellContext& c, const model::struct_CN& item,
                    DetailItemKind kind, int k, int y0, int band, drawing::TColor color);
// The earth mark hanging from a shield wire's line at (x, y).
void DrawEarthMark(drawing::Canvas& canvas, int x, int y, int margin);
// The laying sketch of a cable row.
void DrawGeometryCell(drawing::Canvas& canvas, const DetailCellContext& c, const model::struct_varLC& cable_row);

}  // namespace korv::mainwindow
