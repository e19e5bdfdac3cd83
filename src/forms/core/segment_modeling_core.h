#pragma once
// The segment-modelling window without its widgets: the cable lines of one
// cable segment and their three phases placed in the trench cross-section,
// by values in a grid, by dragging in the cross-section chart or by the two
// automatic arrangements. The window edits a copy of the segment and hands
// it to the task only when the user saves; Cancel drops the changes
// silently and closing with changes asks first.
//
// The grid shows per line its offsets PoTx, PoTy and the absolute positions
// of the phases (offset + the stored relative value), all in mm. The GTK
// window builds its widgets from form(), paints the grid cells through
// Grid_POTDrawCell and the charts through Chart1Paint and Chart2Paint, and
// forwards every event here inside its one guard. Saving hands the edited
// segment back (saved(), result()); the caller stores it in the task.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/component.h"
#include "app/ui/dialogs.h"
#include "app/ui/grid_view_core.h"
#include "drawing/canvas.h"
#include "drawing/segment_modeling_charts.h"
#include "drawing/segment_plan_view.h"
#include "model/task_records.h"

namespace korv::forms {

// What the controller asks of its window. Every member has a harmless
// default, so a test overrides only what it watches.
class SegmentModelingView {
public:
    virtual ~SegmentModelingView() = default;
    virtual void RepaintGrid() {}
    virtual void RepaintChart1() {}
    virtual void RepaintChart2() {}
    // The cross-section keeps the pointer while a phase is dragged.
    virtual void SetChart1Capture(bool on) {}
    virtual void SetChart1HandCursor(bool hand) {}
    // The modal window closes (its close question then finds nothing to
    // ask).
    virtual void CloseForm() {}
};

// The window's layout in pixels, for the GTK window (natural sizes may
// exceed the heights).
struct SegmentModelingLayout {
    static constexpr int Width = 1240;  // client area when shown
    static constexpr int Height = 650;
    static constexpr int MinWidth = 920;
    static constexpr int MinHeight = 580;
    static constexpr int ToolsHeight = 67;        // PanelTools
    static constexpr int GridHeight = 225;        // Grid_POT, above the overview
    static constexpr int Splitter1Minimum = 200;  // grid / overview
    static constexpr int Splitter2Minimum = 330;  // cross-section / right panel
    static constexpr int ButtonWidth = 120;
    static constexpr int ButtonHeight = 24;
};

inline constexpr const char* kSegmentModelingFormName = "FSegmentModeling";

// The window's components, caption and the design states of its check
// boxes and actions, as the controller and the window checks build them.
void BuildSegmentModelingForm(ui::FormModel& form);

inline constexpr int kModelGridColumns = 9;  // line, PoTx, PoTy, Ax, Ay, Bx, By, Cx, Cy
inline constexpr int kModelGridFirstColumnWidth = 82;  // pixels
inline constexpr int kModelGridMinColumnWidth = 64;
inline constexpr int kModelGridRowHeight = 23;

struct CellNumber {
    bool ok = false;
    double value = 0;
};
// A number typed into a cell: "," or "." as the decimal separator, an empty
// text is 0; anything but digits, signs and separators is refused, and so
// is a value that is not finite.
CellNumber ParseCellNumber(std::string_view text);
// The characters a cell accepts from the keyboard (control characters
// always pass).
bool IsCellNumberChar(char32_t ch);

class SegmentModelingCore {
public:
    // task: read for the segment when shown, never changed. view: a
    // window attaching itself later may pass a default view.
    SegmentModelingCore(const model::struct_Task& task, ui::Dialogs& dialogs, ui::DesktopLauncher& launcher,
                        SegmentModelingView& view);
    SegmentModelingCore(const SegmentModelingCore&) = delete;
    SegmentModelingCore& operator=(const SegmentModelingCore&) = delete;

    // The number (column) of the segment to edit, set by the creator.
    std::int32_t SegmentNumber = 0;
    // The program's folder, where the help documents are looked for.
    std::string BaseDir;

    // ---- The window's parts ----
    ui::FormModel& form() { return form_; }
    ui::GridViewCore& grid() { return grid_; }
    ui::Action& aSave() { return *aSave_; }
    ui::Action& aCancel() { return *aCancel_; }
    ui::Action& Action1() { return *Action1_; }
    drawing::SegmentModelingCharts& charts() { return charts_; }

    // The window that shows this state; null returns to the view given at
    // construction.
    void AttachView(SegmentModelingView* view);

    // ---- Lifecycle ----
    // Loads the segment; a failure still takes the baseline and passes the
    // exception on (the window must then not open).
    void FormShow();
    // May the window close? Asks to save when there are changes.
    bool FormCloseQuery();

    // ---- Grid ----
    const std::string& Cell(int col, int row) const;
    int GridRowCount() const { return static_cast<int>(cells_.size()); }
    // The in-place editor's text changed.
    void EditorTextChanged(const std::string& text);
    void Grid_POTSetEditText(int col, int row, const std::string& text);
    void Grid_POTSelectCell(int col, int row);
    void Grid_POTExit();
    // True when the key was consumed.
    bool Grid_POTKeyDown(ui::GridKey key, ui::GridModifiers modifiers);
    // A typed character; true when it was consumed (swallowed or used).
    bool Grid_POTKeyPress(char32_t ch);
    void Grid_POTDrawCell(drawing::Canvas& canvas, int col, int row, const drawing::Rect& rect,
                          ui::GridCellState state);
    // scroll_bar_width: the width of a vertical scroll bar, pixels.
    void Grid_POTResize(int client_width, int client_height, int scroll_bar_width);

    // The value of column c for grid row r ("%.2f"); empty outside 1..8.
    std::string CellText(int col, int row) const;
    void FillGrid();
    void UpdateGridRow(int row);
    // Ends the edit: accepted, a number within the coordinate limit is
    // stored; one beyond it is refused with a message naming the cell.
    void CommitEdit(bool accept);
    // Whether value may go into the cell: a coordinate or offset within
    // the forms' limit, in the row's own unit.
    bool CellValueWithinLimit(int col, int row, double value) const;
    // "Line 2 · PoTy": the row's and the column's captions.
    std::string CellFieldName(int col, int row) const;
    // The pending edit's text is a number the cell takes.
    bool PendingEditValid() const;

    // ---- Arrangement ----
    // 0 "ABC ABC ABC" (side by side per line), 1 "AAA BBB CCC" (grouped).
    void QxABCClick(int item);

    // ---- Charts ----
    void Chart1Paint(drawing::Canvas& canvas, int w, int h);
    void Chart1MouseDown(drawing::MouseButton button, bool shift, int x, int y);
    void Chart1MouseMove(int x, int y, bool left_held);
    void Chart1MouseUp(drawing::MouseButton button, int x, int y);
    void Chart2Paint(drawing::Canvas& canvas, int w, int h);
    void ZoomClick(drawing::ZoomButton button);
    // sender: "GridCheck", "SnapCheck" or "DimensionsCheck", whose check
    // state the view has already set.
    void DrawingOptionsClick(const std::string& sender);
    void RefreshCrossSection();
    void EndDrag();
    void UpdateDragInfo();
    void FitView();

    // ---- Change tracking, saving, closing ----
    void ModelChanged();
    std::string TakeSnapshot() const;
    void TakeBaseline();
    bool HasChanges() const;
    void UpdateSaveAction();
    bool SaveModel();
    void Action1Execute();
    void aSaveExecute();
    void btnCancelClick();

    // ---- State ----
    const model::struct_varSegment_LC& Model() const { return Model_; }
    std::int32_t SelectedRow() const { return SelectedRow_; }
    std::int32_t SelectedPhase() const { return SelectedPhase_; }
    bool Modified() const { return Modified_; }
    bool Tracking() const { return Tracking_; }
    bool Updating() const { return Updating_; }
    int EditRow() const { return EditRow_; }
    int EditCol() const { return EditCol_; }
    const std::string& EditText() const { return EditText_; }
    // Save took the changes: result() is the segment for the caller to
    // store in place of the one numbered SegmentNumber.
    bool saved() const { return saved_; }
    const model::struct_varSegment_LC& result() const { return Model_; }
    drawing::SegmentChartInputs ChartInputs() const;

private:
    int LineCount() const { return static_cast<int>(Model_.Lines.size()); }
    bool Checked(const char* name) const;

    const model::struct_Task& task_;
    ui::Dialogs& dialogs_;
    ui::DesktopLauncher& launcher_;
    SegmentModelingView& own_view_;
    SegmentModelingView* view_;
    ui::FormModel form_{kSegmentModelingFormName};
    ui::Action* aSave_ = nullptr;
    ui::Action* aCancel_ = nullptr;
    ui::Action* Action1_ = nullptr;
    ui::GridViewCore grid_;
    std::vector<std::vector<std::string>> cells_;  // [row][col]
    int client_width_ = 0;
    int client_height_ = 0;
    int scroll_bar_width_ = 0;
    drawing::SegmentModelingCharts charts_;
    int chart1_width_ = 0;
    int chart1_height_ = 0;

    std::string Baseline_;
    bool Tracking_ = false;
    model::struct_varSegment_LC Model_;
    std::int32_t SelectedRow_ = -1;
    std::int32_t SelectedPhase_ = 0;
    bool Updating_ = false;
    bool Modified_ = false;
    int EditRow_ = 0;  // 0: no pending edit
    int EditCol_ = 0;
    std::string EditText_;
    bool saved_ = false;
};

}  // namespace korv::forms
