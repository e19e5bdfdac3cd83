/*
 * Turns the mutual impedances and susceptances of one result segment into a grid of texts, shown
 * either as a circuit matrix or as a list of circuit pairs, and then paints and exports that grid.
 * BuildMutualPanel drives it: it remembers the selected pair, writes the captions, lets one fill
 * method size and fill the cells, and passes the gathered widths and heights to the grid. Drawing
 * and export work from these stored cells, so a changed task shows only after another build. view_
 * is the chosen view, while shown_as_pairs_ tells which view the present cells were built for.
 */
#include "mainwindow/core/mutual_panel.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <system_error>

#include "app/ui/component.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/text.h"
#include "drawing/colors.h"
#include "drawing/recording_canvas.h"
#include "export/diagram_sheets.h"
#include "export/result_diagram.h"
#include "export/section_parameter_tables.h"
#include "model/result_tables.h"
#include "settings/ini_file.h"

namespace korv::mainwindow {
namespace {

// Measuring adds this margin twice and drawing insets the text by it on both sides, so a text that
// set the column width also fits when painted.
constexpr int kMargin = 6;  // px at 96 ppi
constexpr int kDiagramZoom = 85;
constexpr const char* kSection = "Mutuals";
constexpr const char* kKey = "View";

// Accepts both separators, so a path with backslashes is also cut on Linux: "a\b/c.pdj" gives
// "c.pdj". Without a separator the whole text comes back.
std::string FileNameOnly(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Days since 30.12.1899 of today's local date (the workbook's date cell).
double TodayDayNumber() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two shifts.
    const std::chrono::year_month_day day{std::chrono::year{local.tm_year + 1900},
                                          std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                          std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    // Both sides are whole calendar days without a time zone, so the hour and daylight saving
    // can't produce a fraction. 1 January 1900 gives 2, and 1 March 1900 gives 61.
    const std::chrono::sys_days epoch = std::chrono::year{1899} / std::chrono::December / 30;
    return static_cast<double>((std::chrono::sys_days{day} - epoch).count());
}

}  // namespace

// ---- Texts ------------------------------------------------------------------------------------

double HalfSusceptance(const model::struct_mutual& m) { return m.Z0.B * 0.5; }

// atan2 keeps the quadrant that a plain atan(x / r) would lose: r = -1, x = 1 gives 135, not -45.
// The zero test also catches negative zeros, for which atan2 could return 180.
double MutualAngleDegrees(double r, double x) {
    if (r == 0 && x == 0) return 0;
    return std::atan2(x, r) * 180.0 / std::numbers::pi;
}

// The order of the three lines is relied on elsewhere: the legend numbers them, and Grid2DrawCell
// paints the third in the secondary colour. R = 3 and X = -4 give 3 - j4, then 5 ∠ -53.13°, then
// half of B.
std::string FormatComplexWithAngle(const model::struct_mutual& m) {
    const double r = m.Z0.R, x = m.Z0.X;
    // A NaN counts as not negative.
    const bool negative = x < 0;
    // The sign stands before the j, so the number after it must be the absolute value; otherwise a
    // negative X would show two minus signs.
    const std::string line1 =
        exportx::FormatDecimals(r, 4) + (negative ? " - j" : " + j") + exportx::FormatDecimals(std::fabs(x), 4);
    const std::string line2 =
        exportx::FormatDecimals(std::hypot(r, x), 4) + " ∠ " + exportx::FormatDecimals(MutualAngleDegrees(r, x), 2) + "°";
    return line1 + "\n" + line2 + "\n" + exportx::FormatDecimals(HalfSusceptance(m), 4);
}

int ScaleMutualPixels(int c, int pixels_per_inch) {
    return static_cast<int>(std::lround(static_cast<double>(c) * pixels_per_inch / 96.0));
}

// ---- The interface-state file ---------------------------------------------------------

std::int32_t ReadMutualViewSetting(const std::string& path) {
    // Reading never fails for the caller: a missing file, one that cannot be loaded and an entry
    // that is no number all end in the matrix view.
    try {
        if (!std::filesystem::is_regular_file(path)) return mvMatrix;
        const app::IniDocument ini = app::IniDocument::LoadFile(path);
        std::int64_t v = 0;
        if (!base::TryParseInt(base::Trim(ini.ReadString(kSection, kKey)), v)) return mvMatrix;
        // Any number other than 1 also means the matrix, so the result is one of the two known
        // views, which the comparisons with view_ rely on.
        return v == 1 ? mvPairs : mvMatrix;
    } catch (const std::exception&) {
        return mvMatrix;
    }
}

// Unlike reading, a failed write goes on to the caller as an exception; SaveMutualViewSetting
// turns it into a warning.
void WriteMutualViewSetting(const std::string& path, std::int32_t view) {
    // Other entries of the file stay; a file that cannot be read is
    // replaced rather than kept from the new value.
    app::IniDocument ini;
    // With the error_code overload a failed existence check counts as "no file" instead of
    // throwing.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        try {
            ini = app::IniDocument::LoadFile(path);
        } catch (const std::exception&) {
            ini = app::IniDocument();
        }
    }
    ini.WriteString(kSection, kKey, std::to_string(view));
    base::WriteFileAtomic(path, ini.Text());
}

// ---- The panel ------------------------------------------------------------------------------

MutualPanel::MutualPanel(const model::struct_Task& task, MutualPanelServices services)
    : task_(task), services_(std::move(services)) {
    // The grid is for display only. Sizing by the user is off because each build sets the widths
    // and heights again from the measured texts.
    grid_.options.range_select = false;
    grid_.options.col_sizing = false;
    grid_.options.row_sizing = false;
    grid_.options.editing = false;
    grid_.scroll_step = kScrollIncrement;
    // The cell table and the grid are sized separately and must agree. Two by two with one fixed
    // row and column is also what FillMutualMatrix uses when there are no circuits.
    ResizeCells(2, 2);
    grid_.SetSize(2, 2);
    grid_.SetFixed(1, 1);
}

std::string MutualPanel::Text(const std::string& key, const std::string& def) const {
    return services_.texts.Lookup("TEXT", key, def);
}

std::string MutualPanel::FormatText(const std::string& key, const std::string& def,
                                    std::initializer_list<base::FmtArg> args) const {
    // An edited language text whose placeholders do not fit falls back to
    // the built-in one.
    try {
        // Only the looked-up text is covered by the fallback. A built-in default that does not fit
        // its arguments throws again from the handler, so each default must match its argument
        // list.
        return base::Format(Text(key, def), args);
    } catch (const std::exception&) {
        return base::Format(def, args);
    }
}

std::string MutualPanel::SettingPath() const {
    return (std::filesystem::path(services_.base_dir) / kInterfaceStateFile).string();
}

// Sets view_ only; the cells keep their old form until the next BuildMutualPanel.
void MutualPanel::LoadMutualViewSetting() { view_ = ReadMutualViewSetting(SettingPath()); }

// A failure is reported but not passed on, so the view just chosen stays in use although it was
// not stored.
void MutualPanel::SaveMutualViewSetting() {
    try {
        WriteMutualViewSetting(SettingPath(), view_);
    } catch (const std::exception& e) {
        services_.dialogs.ShowMessage(
            Text("main.mutuals_view_save_error", "The mutual-parameter view could not be saved.") + "\n" + e.what(),
            ui::MessageKind::Warning);
    }
}

void MutualPanel::ApplyResultCaptions() {
    // While this flag is up, rgMutualViewClick returns at once, so setting captions cannot be
    // taken for a choice by the user.
    ui::ScopedFlag busy(captions_busy_);
    xlsx_caption_ = Text("main.grid2_xlsx_open", "Export XLSX and open");
    xlsx_hint_ = Text("main.grid2_xlsx_hint", "Replace Export/Grid2.xlsx and open it.");
    view_label_ = Text("main.mutuals_view", "View");
    matrix_caption_ = Text("main.mutuals_matrix", "Matrix");
    pairs_caption_ = Text("main.mutuals_pairs", "Circuit pairs");
}

// Positions outside the table give a shared empty text, so a caller may ask for a cell the table
// does not have. The reference to a real cell lasts only until the cells are next resized.
const std::string& MutualPanel::Cell(int col, int row) const {
    static const std::string kEmpty;
    if (row < 0 || col < 0 || row >= static_cast<int>(cells_.size())) return kEmpty;
    const auto& line = cells_[static_cast<std::size_t>(row)];
    return col < static_cast<int>(line.size()) ? line[static_cast<std::size_t>(col)] : kEmpty;
}

// Drops all texts and sets the widths to zero. Minimum widths must therefore be set after this
// call, and before the first SetCell, which only widens.
void MutualPanel::ResizeCells(int cols, int rows) {
    cells_.assign(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(cols)));
    widths_.assign(static_cast<std::size_t>(cols), 0);
}

void MutualPanel::SetCell(int col, int row, std::string text) {
    // Measuring comes first because the move on the next line leaves the text unusable. Neither
    // step checks the range, so ResizeCells must already cover the position.
    MeasureMutualColumn(col, text);
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::move(text);
}

drawing::Font MutualPanel::GridFont(bool bold) {
    drawing::Font f;
    f.Name = "Tahoma";
    // A negative height means the character height without the internal leading: 8 * 96 / 72 =
    // 10.67, rounded to 11.
    f.Height = -11;  // 8 pt at 96 ppi
    f.Bold = bold;
    return f;
}

// The sample has a descender, so the height leaves room for letters that reach below the baseline.
int MutualPanel::LineHeight() const { return services_.metrics.Measure(GridFont(false), "0g").Height; }

// Measures in bold even for cells drawn in the regular font, since headers and self parameters are
// bold. Each line of a text counts alone and the widest wins: at 96 ppi a 100 px line asks for 100
// + 12 + 2 = 114 px.
void MutualPanel::MeasureMutualColumn(int col, const std::string& text) {
    const drawing::Font bold = GridFont(true);
    int& width = widths_[static_cast<std::size_t>(col)];
    for (const std::string& line : app::SplitLines(text)) {
        const int w = services_.metrics.Measure(bold, line).Width + 2 * Px(kMargin) + 2;
        width = std::max(width, w);
    }
}

// A negative or unknown segment still leaves a valid, empty grid. Pass rebuild as false when only
// the view changed: the diagram depends on the segment, not on the view.
void MutualPanel::BuildMutualPanel(std::int32_t s, bool rebuild) {
    ApplyResultCaptions();

    // The cell to select again: (first circuit, second circuit).
    Pair restore{1, 1};
    const ui::GridCoord cur = grid_.current();
    // The selection is carried over only within the same segment. It has to be read here, while
    // the grid, pairs_ and shown_as_pairs_ still describe the old cells; view_ may already hold
    // the new choice.
    if (s >= 0 && s == segment_ && cur.valid()) {
        if (!shown_as_pairs_) {
            // Only the diagonal and the upper triangle name a pair; from a header or the lower
            // triangle the selection falls back to (1, 1).
            if (cur.row > 0 && cur.row <= cur.col) restore = {cur.row, cur.col};
        } else if (cur.row > 0 && cur.row < static_cast<int>(pairs_.size())) {
            restore = pairs_[static_cast<std::size_t>(cur.row)];
        }
    }

    // From here on the flag describes the cells about to be filled, and the drawing and the export
    // follow it.
    shown_as_pairs_ = view_ == mvPairs;
    segment_ = s;
    const model::struct_SegmentResult r = model::FindSegmentResult(task_.varResults, s);
    title_.clear();
    summary_.clear();
    legend_.clear();
    note_.clear();
    // A negative idCurrent is the mark for "no result found". A segment that exists without
    // circuits still gets its title, but no summary, legend or note.
    const bool exists = r.idCurrent >= 0;
    const std::int32_t n = exists ? static_cast<std::int32_t>(r.circuits.size()) : 0;
    if (exists) {
        title_ = Text("main.mutuals", "Mutual parameters");
        if (!r.name.empty()) {
            // Both conditions are needed for the translated total caption: a segment merely named
            // "ALL" keeps its own name.
            const bool total = r.Calc_Col == 2 && r.name == "ALL";
            title_ += " — " + (total ? Text("main.total_column", "Total") : r.name);
        }
    }
    // Each circuit pairs with itself and with those after it: 4 circuits give 4 * 5 / 2 = 10. The
    // widening comes before the multiplication so that the product cannot overflow 32 bits.
    const std::int64_t pair_count = static_cast<std::int64_t>(n) * (n + 1) / 2;
    if (n > 0) {
        if (view_ == mvPairs) {
            summary_ = FormatText("main.mutuals_pairs_summary",
                                  "Circuits: %d · Pairs: %d (including self parameters)", {n, pair_count});
            legend_ = Text("main.mutuals_pairs_legend1",
                           "R₀, X₀: resistance and reactance; |Z₀|, φ: magnitude and angle.") +
                      "\n" +
                      Text("main.mutuals_pairs_legend2", "B₀/2: shunt susceptance at one end of the pi-equivalent circuit.");
            note_ = Text("main.mutuals_pairs_note",
                         "Highlighted rows: self parameters. Empty first-column cells belong to the circuit above.");
        } else {
            summary_ = FormatText("main.mutuals_summary", "Complex matrix Z₀ and B₀/2 · Circuits: %d", {n});
            legend_ = Text("main.mutuals_row1", "Line 1: R₀ + jX₀, Ω") + "\n" +
                      Text("main.mutuals_row2", "Line 2: |Z₀| ∠ φ, Ω / °") + "\n" +
                      Text("main.mutuals_row3", "Line 3: B₀/2, μS");
            note_ = Text("main.mutuals_note", "Diagonal: self parameters. Lower triangle is not repeated.");
        }
    }
    legend_visible_ = n > 0;
    view_choice_enabled_ = n > 0;

    grid_.BeginUpdate();
    // Ends the update in its destructor, so an exception while filling cannot leave the grid stuck
    // between BeginUpdate and EndUpdate.
    struct EndUpdate {
        ui::GridViewCore& g;
        ~EndUpdate() { g.EndUpdate(); }
    } end_update{grid_};
    if (view_ == mvPairs) {
        FillMutualPairs(r, restore);
    } else {
        // The matrix has no row-to-pair list; clearing it keeps rows of an earlier pairs view from
        // lingering.
        pairs_.clear();
        FillMutualMatrix(r, restore);
    }
    // Widths can be passed on only now, because every SetCell may have widened its column.
    // row_height_ was likewise set by the fill method.
    for (int c = 0; c < static_cast<int>(widths_.size()); ++c) grid_.SetColWidth(c, widths_[static_cast<std::size_t>(c)]);
    const int lh = LineHeight();
    grid_.SetRowHeight(0, std::max(2 * lh + Px(kMargin), Px(40)));
    for (int row = 1; row < grid_.row_count(); ++row) grid_.SetRowHeight(row, row_height_);
    grid_.ScrollTo(0, 0);

    if (rebuild) UpdateMutualDiagram(s);
}

// Lists the pairs row by row under one header row. With 3 circuits the order is (1,1), (1,2),
// (1,3), (2,2), (2,3), (3,3), so matrix column 3, row 2 is restored as row 5.
void MutualPanel::FillMutualPairs(const model::struct_SegmentResult& r, Pair restore) {
    const int n = static_cast<int>(r.circuits.size());
    const int count = n * (n + 1) / 2;
    // Without pairs one blank row stays below the header, so the selection of row 1 further down
    // still has a row to land on.
    const int rows = count > 0 ? count + 1 : 2;
    ResizeCells(7, rows);
    grid_.SetSize(7, rows);
    grid_.SetFixed(0, 1);
    // The header and a blank row keep (0, 0), which IsSelfCell does not take for a self parameter
    // because circuit numbers start at 1.
    pairs_.assign(static_cast<std::size_t>(rows), Pair{0, 0});
    static constexpr int kMinWidths[7] = {105, 105, 88, 88, 88, 65, 102};
    for (int c = 0; c < 7; ++c) widths_[static_cast<std::size_t>(c)] = Px(kMinWidths[c]);

    const std::string ohm = Text("main.mutuals_unit_ohm", "Ω");
    const std::string us = Text("main.mutuals_unit_us", "μS");
    const std::string nodes = Text("main.mutuals_nodes", "Nodes");
    SetCell(0, 0, Text("main.mutuals_primary", "Main circuit") + "\n" + nodes);
    SetCell(1, 0, Text("main.mutuals_associated", "Associated circuit") + "\n" + nodes);
    SetCell(2, 0, "R₀, " + ohm);
    SetCell(3, 0, "X₀, " + ohm);
    SetCell(4, 0, "|Z₀|, " + ohm);
    SetCell(5, 0, "φ, °");
    SetCell(6, 0, "B₀/2, " + us);

    int row = 1;
    for (int i = 0; i < n; ++i) {
        // Starting k at i visits each pair once. The row counter runs on across both loops and
        // ends at count + 1.
        for (int k = i; k < n; ++k, ++row) {
            const model::struct_mutual m = model::GetMutual(r, i, k);
            pairs_[static_cast<std::size_t>(row)] = {i + 1, k + 1};
            // The main circuit is named only in its first row, the self pair. Grid2DrawCell relies
            // on the empty text in the rows below to give them the empty-cell colour.
            SetCell(0, row, k == i ? exportx::MutualCircuitCaption(r.circuits[static_cast<std::size_t>(i)], i) : "");
            SetCell(1, row, exportx::MutualCircuitCaption(r.circuits[static_cast<std::size_t>(k)], k));
            const double rr = m.Z0.R, xx = m.Z0.X;
            SetCell(2, row, exportx::FormatDecimals(rr, 4));
            SetCell(3, row, exportx::FormatDecimals(xx, 4));
            SetCell(4, row, exportx::FormatDecimals(std::hypot(rr, xx), 4));
            SetCell(5, row, exportx::FormatDecimals(MutualAngleDegrees(rr, xx), 2));
            SetCell(6, row, exportx::FormatDecimals(HalfSusceptance(m), 4));
        }
    }

    // Row 1 is the default; it stays selected when the remembered pair is not among the present
    // circuits.
    grid_.SetCurrent(0, 1);
    for (int p = 1; p < rows; ++p) {
        if (pairs_[static_cast<std::size_t>(p)] == restore) {
            grid_.SetCurrent(0, p);
            break;
        }
    }
    row_height_ = std::max(2 * LineHeight() + Px(8), Px(36));
}

// Fills the diagonal and the upper triangle only. The lower cells keep the empty texts from
// ResizeCells, which the drawing uses to tell them apart.
void MutualPanel::FillMutualMatrix(const model::struct_SegmentResult& r, Pair restore) {
    const int n = static_cast<int>(r.circuits.size());
    const int size = n > 0 ? n + 1 : 2;
    ResizeCells(size, size);
    grid_.SetSize(size, size);
    grid_.SetFixed(1, 1);
    for (int c = 0; c < size; ++c) widths_[static_cast<std::size_t>(c)] = Px(c == 0 ? 92 : 112);
    // Must hold the three lines of FormatComplexWithAngle. At 96 ppi the row has at least 3 line
    // heights + 16 px; less the 2 px insets that leaves 12 px, while the drawing's line steps need
    // 6.
    row_height_ = std::max(3 * LineHeight() + 2 * Px(kMargin) + Px(4), Px(61));

    SetCell(0, 0, Text("main.mutuals_circuits", "Circuits"));
    for (int i = 0; i < n; ++i) {
        const std::string title = exportx::MutualCircuitCaption(r.circuits[static_cast<std::size_t>(i)], i);
        SetCell(i + 1, 0, title);
        SetCell(0, i + 1, title);
        for (int k = i; k < n; ++k) SetCell(k + 1, i + 1, FormatComplexWithAngle(model::GetMutual(r, i, k)));
    }
    // The pair (i, k) is the cell of column k and row i.
    const auto [first, second] = restore;
    // The remembered pair can be (0, 0), from a blank pairs row, or name a circuit the new result
    // no longer has; both fall back to the first diagonal cell.
    if (first >= 1 && first <= n && second >= 1 && second <= n) {
        grid_.SetCurrent(second, first);
    } else {
        grid_.SetCurrent(1, 1);
    }
}

void MutualPanel::UpdateMutualDiagram(std::int32_t s) {
    // The old diagram goes first, so a task without calculated results or a negative segment ends
    // with none, and aXLSXExecute then does nothing.
    diagram_.reset();
    if (s >= 0 && task_.General.fCalc) diagram_ = exportx::CreateTaskLineDiagram(task_, s);
    if (diagram_) {
        // Layout needs text sizes but no screen, so it runs against a recording canvas that uses
        // the panel's own metrics.
        drawing::RecordingCanvas measure(services_.metrics);
        exportx::LayoutDiagram(*diagram_, measure, ppi_, kDiagramZoom, true);
    }
}

void MutualPanel::rgMutualViewClick(int index) {
    if (!created_ || captions_busy_ || loading_) return;
    // Rejects an index such as -1, which would otherwise be stored as the view.
    if (index != mvMatrix && index != mvPairs) return;
    if (index == view_) return;
    view_ = index;
    // Builds before saving, so the new view is on the grid even when the setting cannot be
    // written. Passing segment_ again lets the build keep the selected pair.
    BuildMutualPanel(segment_, false);
    SaveMutualViewSetting();
}

void MutualPanel::aXLSXExecute() {
    if (!diagram_) return;
    const std::filesystem::path base(services_.base_dir);
    const std::string path = (base / "Export" / "Grid2.xlsx").string();
    try {
        std::error_code ec;
        std::filesystem::create_directories(base / "Export", ec);
        // Throws into the handler below, so a folder that cannot be created is reported in the
        // same message as a failed save.
        if (ec) base::RaiseLastOSError(ec.value());
        exportx::MutualGridCopy copy;
        // The export gets the texts as displayed, with the grid's present sizes, rather than
        // formatting the results a second time.
        copy.Cells = cells_;
        copy.ColumnWidths.assign(grid_.col_widths().begin(), grid_.col_widths().end());
        copy.RowHeights.assign(grid_.row_heights().begin(), grid_.row_heights().end());
        copy.FixedCols = grid_.fixed_cols();
        copy.PixelsPerInch = ppi_;
        exportx::BuildMutualParameterSheet(path, copy, *diagram_, shown_as_pairs_, legend_, note_,
                                           exportx::SheetTitle{FileNameOnly(task_.General.Task_Name), TodayDayNumber()});
    } catch (const std::exception& e) {
        services_.dialogs.ShowMessage(Text("main.grid2_xlsx_save_error",
                                           "Could not save Grid2.xlsx. Close the file if it is open and try again.") +
                                          "\n" + e.what(),
                                      ui::MessageKind::Error);
        // Stops here so that a workbook left from an earlier export is not opened as if it were
        // the new one.
        return;
    }
    // Stands outside the try block because the workbook already exists at this point: a failed
    // opening is only a warning and names the path.
    if (!services_.launcher.OpenUri(path)) {
        services_.dialogs.ShowMessage(
            Text("main.grid2_xlsx_open_error", "The workbook was saved but could not be opened.") + "\n" + path,
            ui::MessageKind::Warning);
    }
}

// ---- Drawing ----------------------------------------------------------------------------------

bool MutualPanel::IsSelfCell(int col, int row) const {
    // In the pairs view the whole row counts as self, whatever the column. In the matrix it is the
    // diagonal without the corner cell.
    if (shown_as_pairs_) {
        if (row < 0 || row >= static_cast<int>(pairs_.size())) return false;
        const Pair& p = pairs_[static_cast<std::size_t>(row)];
        return p.first >= 1 && p.first == p.second;
    }
    return col == row && col > 0;
}

void MutualPanel::Grid2DrawCell(drawing::Canvas& canvas, int col, int row, const drawing::Rect& rect,
                                const ui::GridCellState& state, bool grid_focused) const {
    if (!created_) return;
    canvas.font = GridFont(false);
    const bool pairs = shown_as_pairs_;
    const bool self = IsSelfCell(col, row);
    const bool fixed = state.fixed;
    const std::string& text = Cell(col, row);
    const bool pair_row = pairs && row >= 1 && row < static_cast<int>(pairs_.size());
    // The pairs view selects whole rows.
    const bool selected = !fixed && (pairs ? row == grid_.current().row : state.selected);

    drawing::TColor background = colors.normal;
    drawing::TColor main_text = colors.main_text;
    drawing::TColor secondary_text = colors.secondary_text;
    // The order decides: fixed beats selected, selected beats self, self beats empty. A selected
    // blank matrix cell keeps its empty colour, while a pair row is highlighted through its blank
    // first cell too.
    if (fixed) {
        background = colors.fixed;
    } else if (selected && (!text.empty() || pair_row)) {
        background = colors.highlight;
        main_text = secondary_text = colors.highlight_text;
    } else if (self && !text.empty()) {
        background = colors.self;
    } else if ((!pairs && row > col) || (pairs && col == 0 && text.empty())) {
        background = colors.empty;
    }
    const bool bold = fixed || self;

    canvas.brush = {background, drawing::BrushStyle::Solid};
    canvas.FillRect(rect);
    const int margin = Px(kMargin);
    const drawing::Rect area{rect.Left + margin, rect.Top + 2, rect.Right - margin, rect.Bottom - 2};
    // The background is already painted, so text is drawn with a clear brush and does not fill
    // behind itself.
    canvas.brush.Style = drawing::BrushStyle::Clear;
    const int lh = LineHeight();

    if (fixed || (pairs && (col == 0 || col == 1))) {
        const std::vector<std::string> lines = app::SplitLines(text);
        const int step = lh + 1;
        const int block = step * static_cast<int>(lines.size());
        // Centres the block of lines, but never starts less than 2 px below the area's top, so a
        // block that is too tall loses its end and not its beginning.
        int top = area.Top + std::max(2, (area.Height() - block) / 2);
        const bool fixed_matrix_cell = fixed && !pairs && !(col == 0 && row == 0);
        for (std::size_t i = 0; i < lines.size(); ++i, top += step) {
            drawing::Font f = GridFont(bold);
            f.Color = main_text;
            // Lines after the first are subdued in matrix captions and in the circuit cells of the
            // pairs view. The matrix corner and the pairs header keep every line bold and in the
            // main colour.
            if (i > 0 && (fixed_matrix_cell || (pairs && !fixed))) {
                f.Bold = false;
                f.Color = secondary_text;
            }
            canvas.font = f;
            drawing::TextFormat format;
            format.Align = fixed ? drawing::TextAlign::Center : drawing::TextAlign::Left;
            format.EndEllipsis = true;
            canvas.TextRect({area.Left, top, area.Right, std::min(top + step, area.Bottom)}, lines[i], format);
        }
    } else if (pairs) {
        drawing::Font f = GridFont(bold);
        // Column 6 holds B₀/2, which is also the subdued third line of a matrix cell. On a
        // selected row both colours are the highlight text, so the difference vanishes.
        f.Color = col == 6 ? secondary_text : main_text;
        canvas.font = f;
        drawing::TextFormat format;
        format.Align = drawing::TextAlign::Right;
        format.VCenter = true;
        canvas.TextRect(area, text, format);
    } else {
        const std::vector<std::string> lines = app::SplitLines(text);
        const int step = lh + 2;
        const int block = step * static_cast<int>(lines.size());
        int top = area.Top + std::max(0, (area.Height() - block) / 2);
        for (std::size_t i = 0; i < lines.size(); ++i, top += step) {
            drawing::Font f = GridFont(bold);
            f.Color = i == 2 ? secondary_text : main_text;
            canvas.font = f;
            drawing::TextFormat format;
            format.EndEllipsis = true;
            canvas.TextRect({area.Left, top, area.Right, std::min(top + step, area.Bottom)}, lines[i], format);
        }
    }

    // Drawn last, or the background fill would cover it. The clear brush leaves the text inside
    // the frame visible.
    if (state.focused && grid_focused) {
        canvas.pen = {colors.main_text, 1, drawing::PenStyle::Dot};
        canvas.brush.Style = drawing::BrushStyle::Clear;
        canvas.Rectangle(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    }
}

// Moves no further than needed. With pos 100 and a view of 200, an item at 50 to 80 gives 50, one
// at 280 to 340 gives 140, and one at 150 to 180 leaves 100.
int MutualPanel::ScrollToShow(int pos, int view_size, int start, int end) {
    // start and end in the scrolled content's coordinates.
    if (start < pos) return start;
    if (end > pos + view_size) return end - view_size;
    return pos;
}

// One wheel notch is 120, and a positive delta scrolls back. With an increment of 40, pos 100
// becomes 60 for 120 and 120 for -60. The result is not limited: pos 10 with a full notch gives
// -30.
int MutualPanel::WheelScroll(int pos, int increment, double delta) {
    return pos - static_cast<int>(std::lround(increment * delta / 120.0));
}

// Counts the scaled margin once and every column with its grid line: at 96 ppi, columns of 92 and
// 112 px with 1 px lines give 6 + 93 + 113 = 212.
int MutualPanel::GridWidth() const {
    int w = Px(kMargin);
    for (int c = 0; c < grid_.col_count(); ++c) w += grid_.ColWidth(c) + grid_.grid_line_width();
    return w;
}

// Includes the header row, whose height differs from the others, so it cannot be worked out as row
// count times row_height_.
int MutualPanel::GridHeight() const {
    int h = Px(kMargin);
    for (int r = 0; r < grid_.row_count(); ++r) h += grid_.RowHeight(r) + grid_.grid_line_width();
    return h;
}

}  // namespace korv::mainwindow
