#pragma once
// TFData_VL, the overhead-line segment form, without its widgets: the
// component table, and the editor that holds a copy of one overhead row of
// a line segment (and of its segment's header), shows it in the boxes and
// in the two grids of circuits and shield wires, follows the user's input
// with every derivation (voltage-class defaults, the earth values, the
// offsets, heights and common sag after a tower or insulator change, the
// geometry check), keeps the change-tracking baseline, and gives the edited
// row back on Save. The caller stores it; the editor changes no task.
//
// The GTK window builds its widgets from model(), puts the program's grid
// widget on grid(...), the tower and span views on points() and traces(),
// and forwards every event here; it decides nothing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/change_tracking.h"
#include "app/ui/component.h"
#include "app/ui/dialogs.h"
#include "app/ui/grid_view_core.h"
#include "drawing/canvas.h"
#include "drawing/overhead_drawing.h"
#include "forms/core/overhead_form_grids.h"
#include "forms/core/overhead_form_picks.h"
#include "model/task_records.h"
#include "model/units.h"

namespace korv::forms {

inline constexpr const char* kOverheadFormName = "FData_VL";
// The boxes of the state string.
inline constexpr const char* kOverheadTrackedFields = "Title;Rg;Dg;PoTXbegin;PoTXend;PoTYbegin;PoTYend;Step";
// Coordinates closer than this (mm) coincide.
inline constexpr double kGeometryTolerance = 1e-9;
// Used when no voltage class matches the tower's voltage.
inline constexpr double kFallbackHmin = 6.0;  // m
inline constexpr int kFallbackInsulatorCount = 7;

struct OverheadFormComponents {
    ui::Handle<ui::ComponentKind::Action> Action1, aSave, aCancel;
    ui::Handle<ui::ComponentKind::Panel> pnlTop, pnlCircuits, pnlShields, pnlPictures, pnlButtons;
    ui::Handle<ui::ComponentKind::Label> lblTitle, lblRg, lblDg, lblPoTXbegin, lblPoTXend, lblPoTYbegin,
        lblPoTYend, lblIssues;
    ui::Handle<ui::ComponentKind::ButtonEdit> Title;
    ui::Handle<ui::ComponentKind::NumberBox> Rg, Dg, PoTXbegin, PoTXend, PoTYbegin, PoTYend, Step;
    ui::Handle<ui::ComponentKind::Button> btnSoil;
    ui::Handle<ui::ComponentKind::CheckBox> ShowCoord;
    ui::Handle<ui::ComponentKind::GroupBox> GroupBox1;
    ui::Handle<ui::ComponentKind::ComboBox> mm_VL;
    // Hosts of the grids, their side labels and the two pictures.
    ui::Handle<ui::ComponentKind::Panel> GridCircuits, GridNeutrales, AdvOfficeTabSet1, AdvOfficeTabSet2,
        ChartTower, ChartSegment;
    ui::Handle<ui::ComponentKind::Memo> Memo1;
    ui::Handle<ui::ComponentKind::BitBtn> BitBtn5, BitBtn6;
};

void BuildOverheadForm(ui::FormModel& form, OverheadFormComponents& c);

// What the form uses outside itself.
struct OverheadFormServices {
    ui::Dialogs& dialogs;
    ui::DesktopLauncher& launcher;
    ui::Clipboard& clipboard;
    OverheadCatalogPicks& picks;
    // Sizes of the mode texts of the shield-wire grid.
    const drawing::TextMetrics& metrics;
    // ω·μ0 at the settings' frequency, Ω/km (the settings' wm00()).
    double omega_mu0 = 0;
    // The voltage classes; null: the program's table.
    const model::struct_varU* voltage_classes = nullptr;
};

// The keys a grid handles before its own keys.
enum class OverheadKey { Enter, Space, F4, CopyCell, Digit, Other };

// The looks of check, radio and "..." cells and of the header pictures,
// drawn by the window in the theme's style; an empty one is drawn plainly.
struct OverheadCellLooks {
    std::function<void(drawing::Canvas&, const drawing::Rect&, bool checked)> check;
    std::function<void(drawing::Canvas&, const drawing::Rect&, bool checked)> radio;
    std::function<void(drawing::Canvas&, const drawing::Rect&, const std::string& caption)> button;
    // The picture of the header pictures with its bottom edge centred on
    // (centre_x, bottom).
    std::function<void(drawing::Canvas&, int index, int centre_x, int bottom)> icon;
};

// The font of both grids and of the side labels.
drawing::Font OverheadGridFont();

class OverheadRowEditor {
public:
    // row: the row as the task holds it (a blank row for an empty cell);
    // header: its segment's header. Both are copied.
    OverheadRowEditor(const model::struct_varLC& row, const model::struct_Segment& header,
                      OverheadFormServices services);
    OverheadRowEditor(const OverheadRowEditor&) = delete;
    OverheadRowEditor& operator=(const OverheadRowEditor&) = delete;

    ui::FormModel& model() { return model_; }
    const OverheadFormComponents& components() const { return c_; }
    ui::GridViewCore& grid(OverheadGrid g) { return g == OverheadGrid::Circuits ? circuits_ : shields_; }
    const ui::GridViewCore& grid(OverheadGrid g) const {
        return g == OverheadGrid::Circuits ? circuits_ : shields_;
    }

    // FormShow: translates, fills the boxes and grids from the row, draws,
    // takes the baseline. A failure passes on: the form must then not open.
    void Show();

    // ---- The view's events ----
    void OnInput(ui::Component& c);       // a box typed into, ShowCoord ticked
    void OnExit(ui::Component& c);        // Rg or Dg left, or Enter in it
    void OnEditButton(ui::Component& c);  // the tower button of Title
    void OnClicked(ui::Component& c);     // btnSoil
    // FormCloseQuery: true lets the form close.
    bool CloseQuery();
    // The form asks its window to close (true: saved).
    std::function<void(bool saved)> close;
    // The pictures' points, traces or highlighted circuit changed.
    std::function<void()> drawings_changed;

    // A key on a grid before the grid's own handling; true when consumed.
    // digit: 0 to 9 for OverheadKey::Digit.
    bool GridKeyDown(OverheadGrid g, OverheadKey key, int digit = -1);
    void PaintCell(OverheadGrid g, drawing::Canvas& canvas, int col, int row, const drawing::Rect& rect,
                   ui::GridCellState state, const OverheadCellLooks& looks) const;
    // The vertical caption beside a grid, on a box of w × h pixels.
    void SectionLabelPaint(OverheadGrid g, drawing::Canvas& canvas, int w, int h) const;
    std::string SectionLabelText(OverheadGrid g) const;

    // ---- Operations ----
    void RowToControls(bool existing);
    void ControlsToRow();
    void RefreshDrawings();
    void FillSummaryMemo();
    std::string StateString(bool& valid) const;
    bool IsChanged() const;
    void CaptureBaseline();
    void UpdateSaveAction();
    bool SaveRow();
    // Commits the open in-place editor of either grid.
    void CommitPendingEdit();
    bool IsPendingEditValid() const;
    // The caption of the first offset box whose number lies beyond the
    // forms' coordinate limit; empty when none does.
    std::string FarOffsetField() const;
    void ChooseTower();
    void ChooseSoil();
    // The "..." of a catalog column at a data row.
    void PickCatalog(OverheadGrid g, int col, int row);
    // Column 1 of a data row: a circuit's Yes, a shield wire's use.
    void ToggleCheck(OverheadGrid g, int row);
    void SetShieldMode(int row, int mode);
    void ShowCoordClick();

    // ---- State ----
    const model::struct_varLC& edited_row() const { return row_; }
    const model::struct_Segment& header() const { return header_; }
    double default_hmin() const { return default_hmin_; }
    int default_insulator_count() const { return default_insulator_count_; }
    int radio_line_height() const { return radio_line_height_; }
    bool grid_enabled(OverheadGrid g) const;
    const std::vector<drawing::TOverheadPoint>& points() const { return points_; }
    const std::vector<drawing::TSpanTrace>& traces() const { return traces_; }
    // n > 0 a circuit, n < 0 the shield wire -n, 0 none.
    int selected_circuit() const { return selected_circuit_; }
    bool tracking() const { return tracker_.tracking(); }
    bool loading() const { return loading_; }
    // Save was done: the row to store.
    bool saved() const { return saved_; }
    const model::struct_varLC& result() const { return row_; }

private:
    std::vector<model::struct_CN>& Records(OverheadGrid g);
    const std::vector<model::struct_CN>& Records(OverheadGrid g) const;
    int RecordCount(OverheadGrid g) const { return static_cast<int>(Records(g).size()); }
    void SetupGrid(OverheadGrid g);
    void SetupGridColumns();
    void FillGrid(OverheadGrid g);
    void FillGrids();
    bool CommitCell(OverheadGrid g, int col, int row, const std::string& text);
    void GridSelected(OverheadGrid g);
    void GridMouse(OverheadGrid g, const ui::GridMouseEvent& e, ui::GridCoord cell);
    void MarkModified();
    // The boxes' values into a row (the grids write into the row at once).
    void BoxesTo(model::struct_varLC& row);
    void RequestClose(bool saved);
    void Notify();

    OverheadFormServices services_;
    ui::FormModel model_;
    OverheadFormComponents c_;
    ui::GridViewCore circuits_;
    ui::GridViewCore shields_;
    model::struct_varLC row_;
    model::struct_Segment header_;
    double default_hmin_ = kFallbackHmin;
    int default_insulator_count_ = kFallbackInsulatorCount;
    int radio_line_height_ = kMinRadioLineHeight;
    std::vector<drawing::TOverheadPoint> points_;
    std::vector<drawing::TSpanTrace> traces_;
    int selected_circuit_ = 0;
    ui::ChangeTracker tracker_;
    bool loading_ = false;
    bool saved_ = false;
};

// Reads the row (col, row) of the task's current line sheet and its
// segment's header, loads the editor and runs show (the window, until it
// closes). A failure while loading passes on before show is called, so no
// window opens. The saved row, or nothing when the form closed without
// saving; the task is only read.
std::optional<model::struct_varLC> RunOverheadRowForm(const model::struct_Task& task, int col, int row,
                                                      OverheadFormServices services,
                                                      const std::function<void(OverheadRowEditor&)>& show);

}  // namespace korv::forms
