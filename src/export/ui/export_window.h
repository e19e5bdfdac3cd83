#pragma once
// TFExport2, the export window, without its widgets: the component table,
// the report workbook of five sheets with its two line diagrams, filling
// them from the task, the sheet shown in the preview grid (its cells
// painted here on the drawing layer's canvas) or as a diagram with its
// sections, zoom and panning, the branch-type switch, and the file actions
// (export_actions.cpp). The GTK window builds the widgets, forwards the
// events here and shows the state after view_changed.
//
// Sheet positions are the workbook's: column 0 and row 0 are headers.
// Sizes are pixels at the window's resolution.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/component.h"
#include "app/ui/dialogs.h"
#include "app/ui/grid_view_core.h"
#include "drawing/canvas.h"
#include "export/export_workbook.h"
#include "export/line_diagram.h"
#include "model/task_records.h"
#include "settings/settings.h"

namespace korv::exportx {

inline constexpr const char* kExportFormName = "FExport2";
inline constexpr std::int32_t kNoSection = -2147483647 - 1;
// The highlight colour of the current cell's frame (a system colour).
inline constexpr drawing::TColor kHighlightColor = drawing::kSystemColorFlag | 13;

struct ExportFormComponents {
    using K = ui::ComponentKind;
    ui::Handle<K::Action> Action1, aZoomMinus, aZoomPlus, aPreview, aCancel, aXLSX, aExportLFL, aExportTELVAN,
        aLibreOffice, aJSON, aP7, aTip0, aTip5;
    ui::Handle<K::Panel> Panel2, AdvPanel5, WB, DiagramPanel, DiagramTools, TaskDiagramTools, DiagramScroll,
        SheetTabs, AdvPanel2;
    // The preview grid's place; the view puts the program's grid widget in.
    ui::Handle<K::Panel> WBGrid;
    ui::Handle<K::CheckBox> CheckBox1, chkEngineeringMatrices;
    ui::Handle<K::Button> AdvGlowButton444, AdvGlowButtonR7, btnTip0, btnTip5, AdvGlowButton3, AdvGlowButton2,
        AdvGlowButton7, AdvGlowButton9, btnZoomMinus, btnZoomPlus, btnPreview, btnCancel;
    ui::Handle<K::Label> DiagramSectionLabel, TaskDiagramViewLabel;
    ui::Handle<K::ComboBox> DiagramSections, DiagramZoom, TaskDiagramView;
};

void BuildExportForm(ui::FormModel& form, ExportFormComponents& c);

// The scroll box of the diagram: the paint box's size (at least the view),
// the view's size and the scroll position, clamped.
struct DiagramViewport {
    std::int32_t content_width = 440;
    std::int32_t content_height = 220;
    std::int32_t view_width = 0;
    std::int32_t view_height = 0;
    std::int32_t scroll_x = 0;
    std::int32_t scroll_y = 0;
    std::int32_t MaxScrollX() const;
    std::int32_t MaxScrollY() const;
    // True when the position moved.
    bool ScrollTo(std::int32_t x, std::int32_t y);
    // The part of the paint box that shows, in its coordinates.
    drawing::Rect Visible() const;
};

// What the print preview is opened with.
struct PrintPreviewRequest {
    const TExportLineDiagram* diagram = nullptr;
    std::int32_t start_section = 0;
    std::string task_name;
    std::string sheet_name;
    bool with_mutuals = false;
};

struct ExportServices {
    ui::Dialogs& dialogs;
    ui::DesktopLauncher& launcher;
    const ui::Clock& clock;
    // The program's settings record; the file actions remember their folders
    // in it and write it to the settings file at once.
    app::struct_varConfig& config;
};

// Days since 30 December 1899 of the clock's date.
double DayNumberOf(const ui::LocalDateTime& t);

class TFExport2 {
public:
    // FormCreate. The window works on task (the program's current task: the
    // branch-type switch changes its results) and measures text on measure;
    // both must outlive it.
    TFExport2(model::struct_Task& task, ExportServices services, drawing::Canvas& measure);
    TFExport2(const TFExport2&) = delete;
    TFExport2& operator=(const TFExport2&) = delete;

    ui::FormModel& model() { return model_; }
    const ExportFormComponents& components() const { return c_; }
    ui::GridViewCore& grid() { return grid_; }
    const ui::GridViewCore& grid() const { return grid_; }
    DiagramViewport& viewport() { return viewport_; }
    const model::struct_Task& task() const { return task_; }

    // ---- Fields ----
    bool MatricesShown = false;
    TExportWorkbook Workbook;
    TExportLineDiagram InputDiagram{false};
    TExportLineDiagram ResultDiagram{true};
    std::int32_t KeptSectionId = kNoSection;
    std::int32_t LastScrollX = -1;
    std::int32_t StandardZoomCount = 0;
    bool Updating = false;
    bool Panning = false;
    drawing::Point PanOrigin;
    std::int32_t TatZeroInputRow = 0;
    std::int32_t TatNeutralRow = 0;
    // The window's resolution.
    std::int32_t PixelsPerInch = 96;

    // ---- Filling and showing ----
    // A builder's exception passes on: the window is then not shown.
    void FillExportForm();
    void FillEquipmentSections();
    void FormShow();
    void FormClose();
    void NameSheets();
    void UpdateMatricesOption();
    void StyleWorkbookCells();
    void ShowActiveSheet();

    // The sheet tabs: their labels and the selected one.
    const std::vector<std::string>& sheet_tabs() const { return tabs_; }
    int tab_index() const { return tab_index_; }
    bool sheet_tabs_visible() const { return tabs_visible_; }
    // A tab was selected.
    void SheetTabsChange(int tab);

    // The painter of the preview grid.
    void WBGridDrawCell(drawing::Canvas& canvas, int col, int row, const drawing::Rect& rect,
                        ui::GridCellState state);

    // ---- Diagram view ----
    // The diagram of the active sheet (null unless sheet 3 or 4 is active).
    TExportLineDiagram* ActiveDiagram();
    void RebuildDiagramView();
    void TrackVisibleSection();
    void DiagramSectionsChange();
    void DiagramZoomChange();
    void TaskDiagramViewChange();
    void DiagramActionsUpdate();
    int CurrentZoom() const;
    void SetZoom(int value);
    void StepZoom(int delta);
    // The diagram area's new size.
    void SetDiagramViewSize(int width, int height);
    // The scroll bars moved.
    void ScrollDiagram(int x, int y);
    // Pointer positions in screen coordinates.
    void DiagramPaintMouseDown(bool left, drawing::Point screen);
    void DiagramPaintMouseMove(bool left_held, drawing::Point screen);
    void DiagramPaintMouseUp(bool left);
    void StopPanning();
    // Paints the visible part: canvas coordinates are the paint box's,
    // clip the part that shows.
    void DiagramPaintPaint(drawing::Canvas& canvas, const drawing::Rect& clip);

    // ---- Actions ----
    void SetBranchType(std::int32_t from, std::int32_t to);
    // The user's input on a component (lists and check boxes).
    void OnInput(ui::Component& c);

    // ---- File actions ----
    // 100 + the index of the button chosen; closing the box counts as the
    // last button.
    int AskChoice(const std::string& text, const std::vector<std::string>& captions);
    void ExportXlsx();
    void BuildAndSaveWorkbook(const std::string& file_name, bool with_mutuals);
    void ExportTelvan();
    void ExportLfl();
    void ExportJson();

    // ---- Hooks of the view ----
    // The state changed: visibility, tabs, grid, diagram.
    std::function<void()> view_changed;
    // Close the window.
    std::function<void()> close;
    // Opens the print preview modally over the window.
    std::function<void(const PrintPreviewRequest&)> open_print_preview;
    // Runs the long part of a workbook save, which only reads the window's
    // state (the diagram pictures and the file), while the window shows it
    // is busy and takes no input; the view runs it off the GUI thread and
    // keeps painting. Its exception comes back here. Unset: run at once.
    std::function<void(const std::function<void()>& work)> run_busy;

private:
    bool IsLineTask() const;
    double Today() const;
    void PrepareLineSheets();
    void ShowChanged();
    void Help();
    void Preview();
    std::uint8_t FrameSides(const TExportSheet& sheet, int col, int row) const;
    // The chosen name with the kind's extension forced on it.
    std::optional<std::string> AskFileName(const std::string& folder, const std::string& filter,
                                           const std::string& extension);
    void RememberFolder(std::string app::struct_varConfig::*field, const std::string& file_name);
    // The save dialog, the replace question (Cancel or closed ends it), the
    // folder remembered, the writer, the saved message.
    void ExportReplacing(std::string app::struct_varConfig::*folder, const std::string& filter,
                         const std::string& extension, const std::function<void(const std::string&)>& write);

    model::struct_Task& task_;
    ExportServices services_;
    drawing::Canvas& measure_;
    ui::FormModel model_;
    ExportFormComponents c_;
    ui::GridViewCore grid_;
    DiagramViewport viewport_;
    std::vector<std::string> tabs_;
    int tab_index_ = 0;
    bool tabs_visible_ = true;
    // The save dialog offers the name last chosen in this window for the
    // same kind of file, by extension.
    std::map<std::string, std::string> last_file_names_;
};

}  // namespace korv::exportx
