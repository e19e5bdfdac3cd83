#pragma once
// The mutual-parameter panel beside the task grid of a calculated line
// task, without its widgets: for the segment column selected in the task
// grid, the zero-sequence parameters between all circuits of that segment
// as a matrix or as a list of circuit pairs (grid Grid2), the titles and
// notes around it, the segment's line diagram under it, the view setting
// kept in the interface-state file, the cell painter, the scrolling rules
// and the workbook export.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/dialogs.h"
#include "app/ui/grid_view_core.h"
#include "app/ui/language_texts.h"
#include "base/numbers.h"
#include "drawing/canvas.h"
#include "export/line_diagram.h"
#include "model/task_records.h"

namespace korv::mainwindow {

// ---- Texts -----------------------------------------------------------------------------------

// The mutual table holds the whole shunt susceptance B₀ of the pair, as the
// circuits' own results do; the panel shows the half at one end of the
// pi-equivalent circuit, as the line diagram under it does.
double HalfSusceptance(const model::struct_mutual& m);
// Three lines: "R + jX" (" - j" for a negative X), "|Z| ∠ φ°" and B₀/2;
// four decimals, two for the angle.
std::string FormatComplexWithAngle(const model::struct_mutual& m);
// atan2(X, R) in degrees; 0 when R and X are both exactly 0.
double MutualAngleDegrees(double r, double x);

// A pixel constant at the screen's density: c × ppi / 96, halves away from
// zero.
int ScaleMutualPixels(int c, int pixels_per_inch);

// ---- The interface-state file ---------------------------------------------------------

inline constexpr const char* kInterfaceStateFile = "korv120lxv6ui.ini";
enum MutualViewKind : std::int32_t { mvMatrix = 0, mvPairs = 1 };
// [Mutuals] View of the file: 1 for the pairs, 0 for anything else, a
// missing or unreadable file included.
std::int32_t ReadMutualViewSetting(const std::string& path);
// Writes View into the file (other entries kept); raises on failure.
void WriteMutualViewSetting(const std::string& path, std::int32_t view);

// ---- The panel ------------------------------------------------------------------------------

// Colours of Grid2's cells (0x00BBGGRR).
struct MutualGridColors {
    drawing::TColor main_text = drawing::RgbColor(20, 35, 51);
    drawing::TColor secondary_text = drawing::RgbColor(43, 82, 111);
    drawing::TColor fixed = drawing::RgbColor(232, 237, 241);
    drawing::TColor self = drawing::RgbColor(234, 242, 248);
    drawing::TColor empty = drawing::RgbColor(246, 247, 248);
    drawing::TColor normal = drawing::RgbColor(255, 255, 255);
    // The desktop's selection colours; the window puts in its theme's.
    drawing::TColor highlight = drawing::RgbColor(53, 132, 228);
    drawing::TColor highlight_text = drawing::RgbColor(255, 255, 255);
};

// What the panel needs of the program.
struct MutualPanelServices {
    ui::Dialogs& dialogs;
    ui::DesktopLauncher& launcher;
    const ui::LanguageTexts& texts;
    const drawing::TextMetrics& metrics;
    // The program's base folder: the interface-state file and Export/.
    std::string base_dir;
};

class MutualPanel {
public:
    using Pair = std::pair<std::int32_t, std::int32_t>;

    MutualPanel(const model::struct_Task& task, MutualPanelServices services);
    MutualPanel(const MutualPanel&) = delete;
    MutualPanel& operator=(const MutualPanel&) = delete;

    // ---- Lifecycle and setting ----
    // At window creation: the view from the interface-state file.
    void LoadMutualViewSetting();
    // On failure a warning with the reason; the view stays.
    void SaveMutualViewSetting();
    void SetCreated() { created_ = true; }
    void SetLoading(bool on) { loading_ = on; }
    void SetPixelsPerInch(int ppi) { ppi_ = ppi > 0 ? ppi : 96; }
    int pixels_per_inch() const { return ppi_; }
    std::string SettingPath() const;

    // ---- Filling ----
    void ApplyResultCaptions();
    // s: the task grid's column; rebuild: the diagram is made anew.
    void BuildMutualPanel(std::int32_t s, bool rebuild);
    // The radio group: index 0 matrix, 1 pairs.
    void rgMutualViewClick(int index);
    // "Export XLSX and open".
    void aXLSXExecute();

    // ---- Drawing and scrolling ----
    // One cell of Grid2; grid_focused: the grid has the keyboard focus.
    void Grid2DrawCell(drawing::Canvas& canvas, int col, int row, const drawing::Rect& rect,
                       const ui::GridCellState& state, bool grid_focused) const;
    bool IsSelfCell(int col, int row) const;
    // The scroll position (of one axis) that shows [start, end) within a
    // view of that size at scroll position pos: the least move.
    static int ScrollToShow(int pos, int view_size, int start, int end);
    // The wheel: pos - increment × delta / 120.
    static int WheelScroll(int pos, int increment, double delta);
    static constexpr int kScrollIncrement = 48;

    // ---- State ----
    std::int32_t MutualView() const { return view_; }
    std::int32_t MutualSegment() const { return segment_; }
    bool MutualShownAsPairs() const { return shown_as_pairs_; }
    bool MutualCaptionsBusy() const { return captions_busy_; }
    const std::vector<Pair>& MutualPairs() const { return pairs_; }
    const exportx::TExportLineDiagram* MutualDiagram() const { return diagram_.get(); }
    ui::GridViewCore& grid() { return grid_; }
    const ui::GridViewCore& grid() const { return grid_; }
    const std::string& Cell(int col, int row) const;
    const std::vector<std::vector<std::string>>& cells() const { return cells_; }
    // Captions.
    const std::string& title() const { return title_; }
    const std::string& summary() const { return summary_; }
    const std::string& legend() const { return legend_; }
    const std::string& note() const { return note_; }
    const std::string& view_label() const { return view_label_; }
    const std::string& matrix_caption() const { return matrix_caption_; }
    const std::string& pairs_caption() const { return pairs_caption_; }
    const std::string& xlsx_caption() const { return xlsx_caption_; }
    const std::string& xlsx_hint() const { return xlsx_hint_; }
    bool legend_visible() const { return legend_visible_; }
    bool view_choice_enabled() const { return view_choice_enabled_; }
    bool xlsx_enabled() const { return diagram_ != nullptr; }
    // The grid's size with its lines (the area the scroll box shows above
    // the legend).
    int GridWidth() const;
    int GridHeight() const;
    // Grid2's font (Tahoma 8 pt) and its bold form used for measuring.
    static drawing::Font GridFont(bool bold);

    MutualGridColors colors;

private:
    // ---- Filling ----
    void FillMutualPairs(const model::struct_SegmentResult& r, Pair restore);
    void FillMutualMatrix(const model::struct_SegmentResult& r, Pair restore);
    void ResizeCells(int cols, int rows);
    void SetCell(int col, int row, std::string text);
    void MeasureMutualColumn(int col, const std::string& text);
    void UpdateMutualDiagram(std::int32_t s);
    int Px(int c) const { return ScaleMutualPixels(c, ppi_); }
    int LineHeight() const;  // text height of "0g"
    std::string Text(const std::string& key, const std::string& def) const;
    std::string FormatText(const std::string& key, const std::string& def,
                           std::initializer_list<base::FmtArg> args) const;

    const model::struct_Task& task_;
    MutualPanelServices services_;
    ui::GridViewCore grid_;
    std::vector<std::vector<std::string>> cells_;  // [row][col]
    std::vector<int> widths_;
    int row_height_ = 0;

    bool created_ = false;
    bool loading_ = false;
    int ppi_ = 96;
    std::int32_t view_ = mvMatrix;
    std::int32_t segment_ = -1;
    bool shown_as_pairs_ = false;
    bool captions_busy_ = false;
    std::vector<Pair> pairs_;
    std::unique_ptr<exportx::TExportLineDiagram> diagram_;

    std::string title_;
    std::string summary_;
    std::string legend_;
    std::string note_;
    std::string view_label_ = "View";
    std::string matrix_caption_ = "Matrix";
    std::string pairs_caption_ = "Circuit pairs";
    std::string xlsx_caption_ = "Export XLSX and open";
    std::string xlsx_hint_;
    bool legend_visible_ = false;
    bool view_choice_enabled_ = false;
};

}  // namespace korv::mainwindow
