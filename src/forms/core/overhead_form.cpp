/*
 * Edits a copy of one overhead-line row in boxes and two self-painted grids and hands the edited
 * row back. Grid edits, clicks and catalog choices change row_ at once, while typed box values are
 * read into it at saving. User changes end in MarkModified; UpdateSaveAction then compares a state
 * string with the baseline taken by Show, checks the input and switches Save. An open cell editor
 * holds text that is not yet in row_, so saving, grid clicks and the tower choice commit it first.
 * While loading_ is set, input events do not count as changes.
 */
#include "forms/core/overhead_form.h"

#include <algorithm>
#include <utility>

#include "settings/languages.h"
#include "app/ui/field_issues.h"
#include "app/ui/form_translation.h"
#include "app/ui/grid_painting.h"
#include "app/ui/language_texts.h"
#include "app/ui/record_fields.h"
#include "app/ui/snapshots.h"
#include "base/numbers.h"
#include "base/text.h"
#include "calc/conductor.h"
#include "calc/earth_matrices.h"
#include "calc/geometry_check.h"
#include "forms/core/earth_return_boxes.h"
#include "forms/core/overhead_form_tracking.h"
#include "model/current_sheet.h"
#include "model/units.h"

namespace korv::forms {
namespace {

using K = ui::ComponentKind;

constexpr drawing::TColor kHighlight = drawing::kSystemColorFlag | 13;
constexpr drawing::TColor kHighlightText = drawing::kSystemColorFlag | 14;
constexpr int kIndicatorSize = 13;  // check box and radio button, pixels
// Item of mm_VL the offsets are given in: metres.
constexpr int kOffsetUnitItem = 2;

drawing::Rect ToRect(const ui::PixelRect& r) { return {r.x, r.y, r.right(), r.bottom()}; }

// The right and bottom edges lie outside, so two rectangles sharing an edge cannot both claim a
// click: with Left 10 and Right 28, x = 27 is inside and x = 28 is not.
bool Inside(const drawing::Rect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// The cell kinds whose text must be readable as a number. Only these can make IsPendingEditValid
// fail or be dropped as half typed in CommitCell.
bool IsNumeric(OverheadCellKind k) {
    return k == OverheadCellKind::Count || k == OverheadCellKind::NonNegative || k == OverheadCellKind::Real;
}

// Draws an indicator with canvas calls alone, for a PaintCell whose looks bring no drawer for it.
// The outline is filled white first, which covers a mark left from the former state.
void DrawPlainIndicator(drawing::Canvas& canvas, const drawing::Rect& r, bool round, bool on) {
    canvas.pen = {drawing::clBlack, 1, drawing::PenStyle::Solid};
    canvas.brush = {drawing::clWhite, drawing::BrushStyle::Solid};
    if (round)
        canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
    else
        canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    if (!on) return;
    if (round) {
        // Inset by 3 on each side, the dot in a 13-pixel circle is 7 pixels wide.
        canvas.brush.Color = drawing::clBlack;
        canvas.Ellipse(r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3);
    } else {
        // In a 13-pixel box at the origin the tick runs from (3, 6) down to (5, 10) and up to (10,
        // 2).
        canvas.MoveTo(r.Left + 3, r.Top + r.Height() / 2);
        canvas.LineTo(r.Left + r.Width() / 2 - 1, r.Bottom - 3);
        canvas.LineTo(r.Right - 3, r.Top + 2);
    }
}

}  // namespace

// Used both for measuring in SetupGridColumns and for painting in PaintCell. The wrapped mode
// texts fit their lines only while both take the same font.
drawing::Font OverheadGridFont() { return drawing::Font{}; }

// Build fills the handles of c through the bind pointers, which is why the shortcut, the spacing
// and the number formats are set after it. The captions here are the texts before Show runs the
// translation over them.
void BuildOverheadForm(ui::FormModel& form, OverheadFormComponents& c) {
    form.SetCaption("Участок ВЛ");
    form.Build({
        {.name = "Action1", .kind = K::Action, .text = "Справка", .hint = "Справка по форме (F1)", .bind = &c.Action1},
        {.name = "aSave", .kind = K::Action, .text = "Сохранить", .hint = "Сохранить данные участка",
         .bind = &c.aSave},
        {.name = "aCancel", .kind = K::Action, .text = "Отмена", .hint = "Закрыть без сохранения",
         .bind = &c.aCancel},

        {.name = "pnlTop", .kind = K::Panel, .flags = ui::cfGrid, .bind = &c.pnlTop},
        {.name = "lblTitle", .kind = K::Label, .parent = "pnlTop", .text = "Опора", .at = {0, 0},
         .bind = &c.lblTitle},
        {.name = "Title", .kind = K::ButtonEdit, .parent = "pnlTop", .hint = "Выбрать опору из справочника",
         .flags = ui::cfReadOnly | ui::cfExpand, .at = {0, 1}, .size = {260, 0}, .bind = &c.Title},
        {.name = "lblRg", .kind = K::Label, .parent = "pnlTop", .text = "Rg, Ом·м", .at = {0, 2}, .bind = &c.lblRg},
        {.name = "Rg", .kind = K::NumberBox, .parent = "pnlTop", .hint = "Удельное сопротивление грунта",
         .at = {0, 3}, .size = {90, 0}, .bind = &c.Rg},
        {.name = "btnSoil", .kind = K::Button, .parent = "pnlTop", .text = "...",
         .hint = "Выбрать грунт из справочника", .at = {0, 4}, .bind = &c.btnSoil},
        {.name = "lblDg", .kind = K::Label, .parent = "pnlTop", .text = "Dg, м", .at = {0, 5}, .bind = &c.lblDg},
        {.name = "Dg", .kind = K::NumberBox, .parent = "pnlTop",
         .hint = "Эквивалентная глубина возврата тока через землю", .at = {0, 6}, .size = {90, 0}, .bind = &c.Dg},
        {.name = "ShowCoord", .kind = K::CheckBox, .parent = "pnlTop", .text = "Показать больше",
         .hint = "Показать координаты проводов и тросов", .at = {0, 7}, .bind = &c.ShowCoord},

        {.name = "GroupBox1", .kind = K::GroupBox, .text = "Смещение параллельной линии, м", .flags = ui::cfGrid,
         .bind = &c.GroupBox1},
        {.name = "lblPoTXbegin", .kind = K::Label, .parent = "GroupBox1", .text = "Начало X", .at = {0, 0},
         .bind = &c.lblPoTXbegin},
        {.name = "PoTXbegin", .kind = K::NumberBox, .parent = "GroupBox1", .at = {0, 1}, .size = {90, 0},
         .bind = &c.PoTXbegin},
        {.name = "lblPoTXend", .kind = K::Label, .parent = "GroupBox1", .text = "Конец X", .at = {0, 2},
         .bind = &c.lblPoTXend},
        {.name = "PoTXend", .kind = K::NumberBox, .parent = "GroupBox1", .at = {0, 3}, .size = {90, 0},
         .bind = &c.PoTXend},
        {.name = "lblPoTYbegin", .kind = K::Label, .parent = "GroupBox1", .text = "Начало Y", .at = {0, 4},
         .bind = &c.lblPoTYbegin},
        {.name = "PoTYbegin", .kind = K::NumberBox, .parent = "GroupBox1", .at = {0, 5}, .size = {90, 0},
         .bind = &c.PoTYbegin},
        {.name = "lblPoTYend", .kind = K::Label, .parent = "GroupBox1", .text = "Конец Y", .at = {0, 6},
         .bind = &c.lblPoTYend},
        {.name = "PoTYend", .kind = K::NumberBox, .parent = "GroupBox1", .at = {0, 7}, .size = {90, 0},
         .bind = &c.PoTYend},
        {.name = "mm_VL", .kind = K::ComboBox, .parent = "GroupBox1", .text = "m", .items = "mm\ninch\nm\nft",
         .flags = ui::cfDisabled, .at = {0, 8}, .bind = &c.mm_VL},
        {.name = "Step", .kind = K::NumberBox, .parent = "GroupBox1", .text = "1", .flags = ui::cfHidden,
         .at = {0, 9}, .bind = &c.Step},

        {.name = "pnlCircuits", .kind = K::Panel, .flags = ui::cfHorizontal | ui::cfExpand, .bind = &c.pnlCircuits},
        {.name = "AdvOfficeTabSet1", .kind = K::Panel, .parent = "pnlCircuits", .size = {24, 0},
         .bind = &c.AdvOfficeTabSet1},
        {.name = "GridCircuits", .kind = K::Panel, .parent = "pnlCircuits", .flags = ui::cfExpand,
         .size = {0, 176}, .bind = &c.GridCircuits},
        {.name = "pnlShields", .kind = K::Panel, .flags = ui::cfHorizontal | ui::cfExpand, .bind = &c.pnlShields},
        {.name = "AdvOfficeTabSet2", .kind = K::Panel, .parent = "pnlShields", .size = {24, 0},
         .bind = &c.AdvOfficeTabSet2},
        {.name = "GridNeutrales", .kind = K::Panel, .parent = "pnlShields", .flags = ui::cfExpand,
         .size = {0, 290}, .bind = &c.GridNeutrales},

        {.name = "pnlPictures", .kind = K::Panel, .flags = ui::cfHorizontal, .bind = &c.pnlPictures},
        {.name = "ChartTower", .kind = K::Panel, .parent = "pnlPictures", .size = {320, 260}, .bind = &c.ChartTower},
        {.name = "ChartSegment", .kind = K::Panel, .parent = "pnlPictures", .flags = ui::cfExpand,
         .size = {340, 260}, .bind = &c.ChartSegment},
        {.name = "Memo1", .kind = K::Memo, .parent = "pnlPictures", .flags = ui::cfReadOnly, .size = {300, 0},
         .bind = &c.Memo1},

        {.name = "pnlButtons", .kind = K::Panel, .flags = ui::cfGrid, .bind = &c.pnlButtons},
        // What keeps Save off, beside it.
        {.name = "lblIssues", .kind = K::Label, .parent = "pnlButtons", .flags = ui::cfExpand, .at = {0, 0},
         .bind = &c.lblIssues},
        {.name = "BitBtn5", .kind = K::BitBtn, .parent = "pnlButtons", .text = "Сохранить", .action = "aSave",
         .at = {0, 1}, .bind = &c.BitBtn5},
        {.name = "BitBtn6", .kind = K::BitBtn, .parent = "pnlButtons", .text = "Отмена", .action = "aCancel",
         .at = {0, 2}, .bind = &c.BitBtn6},
    });
    c.Action1->action->SetShortcut("F1");
    c.pnlButtons->SetSpacing({0, 4, 0, 0});
    c.Rg->number()->DisplayFormat = "0.00";
    c.Dg->number()->DisplayFormat = "0.00";
    // The offsets are metres, so four decimals show them down to 0.1 mm.
    for (auto* box : {&c.PoTXbegin, &c.PoTXend, &c.PoTYbegin, &c.PoTYend}) (*box)->number()->DisplayFormat = "0.0000";
}

// Sets up what stays the same for the editor's lifetime; the row's values enter the components
// only with Show. The handlers capture this, so the editor has to stay at the address where it was
// constructed.
OverheadRowEditor::OverheadRowEditor(const model::struct_varLC& row, const model::struct_Segment& header,
                                     OverheadFormServices services)
    : services_(services), model_(kOverheadFormName), row_(row), header_(header) {
    BuildOverheadForm(model_, c_);
    // SaveRow also returns true when there was nothing to save. saved_ is then still false from
    // Show, so the form closes as unsaved and RunOverheadRowForm returns no row.
    c_.aSave->action->OnExecute([this](ui::Action&) {
        if (SaveRow()) RequestClose(saved_);
    });
    c_.aCancel->action->OnExecute([this](ui::Action&) {
        // Tracking stops before the window is asked to close, so that UpdateSaveAction keeps Save
        // off from here on.
        tracker_.Pause();
        RequestClose(false);
    });
    c_.Action1->action->OnExecute([this](ui::Action&) { OpenFormHelp(services_.launcher, model_.name()); });
    SetupGrid(OverheadGrid::Circuits);
    SetupGrid(OverheadGrid::Shields);
}

// Grid row r shows element r - 1 of this list, because row 0 is the header. A reference to an
// element must not be kept across ChooseTower, which replaces the whole row and its lists.
std::vector<model::struct_CN>& OverheadRowEditor::Records(OverheadGrid g) {
    return g == OverheadGrid::Circuits ? row_.Line.Circuits : row_.Line.Neutrales;
}

const std::vector<model::struct_CN>& OverheadRowEditor::Records(OverheadGrid g) const {
    return g == OverheadGrid::Circuits ? row_.Line.Circuits : row_.Line.Neutrales;
}

// A grid with no records still has one blank row below its header, so the row count of the grid
// cannot answer this; the record count does.
bool OverheadRowEditor::grid_enabled(OverheadGrid g) const { return RecordCount(g) > 0; }

// Called once per grid, from the constructor. The callbacks ask for the records anew on each call
// instead of holding a pointer to them, so they stay right after a tower choice replaces the row.
void OverheadRowEditor::SetupGrid(OverheadGrid g) {
    ui::GridViewCore& grid = this->grid(g);
    grid.options = {.range_select = false, .col_sizing = true, .row_sizing = true, .editing = true};
    grid.SetDefaultRowHeight(kGridRowHeight);
    grid.SetSize(OverheadColumnCount(g, false), 2);
    grid.SetFixed(1, 1);
    // Refuses the header, columns of width zero and the blank row of an empty grid: with no
    // records, row 1 fails the test row <= 0.
    grid.select_cell = [this, g](int col, int row) {
        return row >= 1 && row <= RecordCount(g) && this->grid(g).ColWidth(col) > 0;
    };
    grid.selection_changed = [this, g] { GridSelected(g); };
    grid.can_edit = [this, g](int col, int row) {
        return CellEditKind(g, RecordCount(g), col, row) != OverheadCellKind::None;
    };
    grid.edit_text = [this, g](int col, int row) { return OverheadCellText(g, Records(g), col, row); };
    grid.commit_edit = [this, g](int col, int row, const std::string& text) { return CommitCell(g, col, row, text); };
    grid.after_mouse = [this, g](const ui::GridMouseEvent& e, ui::GridCoord cell) { GridMouse(g, e, cell); };
}

// ---- Showing ------------------------------------------------------------------------

void OverheadRowEditor::Show() {
    // The order of the steps matters. Tracking is paused while the components are filled, and the
    // baseline is taken last, from the values as shown; taken earlier, it would differ from the
    // filled form and an untouched row would count as changed.
    tracker_.Pause();
    saved_ = false;
    TranslateFormCaptions(model_, ui::CurrentLanguageTexts());
    // The soil button fills Rg and says so.
    c_.btnSoil->SetHint(c_.Rg->HintText());
    c_.mm_VL->SetItemIndex(kOffsetUnitItem);
    c_.ShowCoord->SetCheckState(0);
    // Runs before RowToControls because it measures radio_line_height_, from which FillGrid
    // derives the height of the shield rows.
    ShowCoordClick();
    RowToControls(true);
    c_.aSave->action->SetEnabled(false);
    CaptureBaseline();
}

// existing tells an opened row from a tower just chosen. An opened row keeps its stored Hmin and
// insulator counts; a chosen tower gets those of its voltage class. The drawings are refreshed
// after the inner block, when the loading flag has been released.
void OverheadRowEditor::RowToControls(bool existing) {
    {
        ui::ScopedFlag loading(loading_);
        default_hmin_ = kFallbackHmin;
        default_insulator_count_ = kFallbackInsulatorCount;
        const model::struct_varU& classes =
            services_.voltage_classes ? *services_.voltage_classes : model::VoltageClasses();
        for (const model::struct_U& u : classes.Items) {
            // Compares the voltages exactly. The loop does not stop at a match, so among entries
            // with the same U the last one counts; without a match the fallback values set above
            // stay.
            if (u.U != row_.Line.General.UTower) continue;
            default_hmin_ = u.Hmin;
            default_insulator_count_ = u.Nins;
        }
        c_.Title->SetText(row_.Line.General.Tower);
        ui::ShowRecordFields(model_, row_.General, {"Step"});
        // A stored step of 0 or less is shown as 1. The row itself keeps its old number until
        // BoxesTo reads the box.
        c_.Step->SetValueInt(row_.General.Step > 0 ? row_.General.Step : 1);
        if (!existing) {
            for (model::struct_CN& cn : row_.Line.Circuits) {
                cn.Hmin = default_hmin_;
                cn.CountInsulators = default_insulator_count_;
            }
            for (model::struct_CN& sw : row_.Line.Neutrales) sw.Hmin = default_hmin_;
        }
        // Shield wires hang without insulator strings.
        for (model::struct_CN& sw : row_.Line.Neutrales) {
            // These values are also forced on a row that is merely opened. Show takes the baseline
            // afterwards, so the adjustment alone does not make the form count as changed.
            sw.CountInsulators = 0;
            sw.Wire.typewire = 1;
        }
        // Has to follow the loops above, which give the circuits their Hmin and insulator counts.
        // An opened row skips it.
        if (!existing && !row_.Line.Circuits.empty()) calc::ApplyCommonMinimum(row_.Line);
        FillGrids();
    }
    RefreshDrawings();
}

// Takes the target row as a parameter because ChooseTower fills a copy with it, so that a
// cancelled choice leaves row_ untouched. A step that IsStepValue refuses is not stored and the
// target keeps the one it had.
void OverheadRowEditor::BoxesTo(model::struct_varLC& row) {
    row.Line.General.Tower = c_.Title->Text();
    ui::ReadRecordFields(model_, row.General, {"Step"});
    const double step = c_.Step->number()->GetValue();
    if (IsStepValue(step)) row.General.Step = static_cast<std::int32_t>(step);
}

void OverheadRowEditor::ControlsToRow() {
    // The open cell goes into row_ first, so that the geometry check below sees it. The check
    // leaves its result in row_.Line.General.flag and only leads to a warning: the values stay in
    // the row either way.
    CommitPendingEdit();
    BoxesTo(row_);
    calc::CheckLineGeometry(row_.Line, kGeometryTolerance);
    if (row_.Line.General.flag)
        services_.dialogs.ShowMessage(calc::FormatLineGeometryErrors(row_.Line, kGeometryTolerance),
                                      ui::MessageKind::Warning);
}

// Works from row_ and not from the boxes, so a typed box value shows here only once it has been
// read into the row. Notify comes last, when points, traces and memo are already up to date for
// the listener.
void OverheadRowEditor::RefreshDrawings() {
    drawing::BuildOverheadGeometry(row_, points_, traces_);
    FillSummaryMemo();
    Notify();
}

void OverheadRowEditor::Notify() {
    if (drawings_changed) drawings_changed();
}

// Writes the tower, then one line per circuit and one per shield wire, each group numbered from 1.
// Coordinates and insulator lengths are rounded to whole numbers: PhaseA.x = 2100.4 reads
// "Ax=2100".
void OverheadRowEditor::FillSummaryMemo() {
    const app::struct_local& t = app::Local();
    std::vector<std::string> lines{row_.Line.General.Tower};
    const auto& circuits = row_.Line.Circuits;
    for (std::size_t i = 0; i < circuits.size(); ++i) {
        const model::struct_CN& c = circuits[i];
        lines.push_back(t.sCircuit + " " + std::to_string(i + 1) + ":" + " " +
                        base::Format("Ax=%.0f Ay=%.0f", {c.PhaseA.x, c.PhaseA.y}) + " " +
                        base::Format("Bx=%.0f By=%.0f", {c.PhaseB.x, c.PhaseB.y}) + " " +
                        base::Format("Cx=%.0f Cy=%.0f", {c.PhaseC.x, c.PhaseC.y}) + " " +
                        base::Format("%s D=%.3f R=%.4f ", {c.Wire.Title, c.Wire.d, c.Wire.r50}) + " ; " +
                        base::Format("%s L=%.0f ", {c.Insulator.Title, c.Insulator.l}));
    }
    const auto& shields = row_.Line.Neutrales;
    for (std::size_t i = 0; i < shields.size(); ++i) {
        const model::struct_CN& s = shields[i];
        // A shield wire is a single conductor, and its position is read from PhaseA alone.
        lines.push_back(t.sShield + " " + std::to_string(i + 1) + ":" + " " +
                        base::Format("x=%.0f y=%.0f", {s.PhaseA.x, s.PhaseA.y}) + " " +
                        base::Format("%s D=%.3f R=%.4f X=%.4f ", {s.Wire.Title, s.Wire.d, s.Wire.r50, s.Wire.x50}));
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    c_.Memo1->SetText(text);
}

// ---- Grids --------------------------------------------------------------------------

void OverheadRowEditor::ShowCoordClick() {
    // The commit comes first because the next step changes the number of columns, and the open
    // editor may stand in one that disappears.
    CommitPendingEdit();
    SetupGridColumns();
    FillGrids();
}

void OverheadRowEditor::SetupGridColumns() {
    const bool show = c_.ShowCoord->CheckState() == 1;
    for (OverheadGrid g : {OverheadGrid::Circuits, OverheadGrid::Shields}) {
        ui::GridViewCore& grid = this->grid(g);
        const int cols = OverheadColumnCount(g, show);
        grid.BeginUpdate();
        // Keeps the present rows, but at least the header and one more, which is also what
        // FillGrid gives an empty list.
        grid.SetSize(cols, std::max(grid.row_count(), 2));
        const auto& columns = OverheadColumns(g);
        // With or without coordinates, the grid takes the first cols entries of the same list, so
        // a column meant only for the wider view has to stand at the end of it. Widths the user
        // has dragged are set back here.
        for (int col = 0; col < cols; ++col) grid.SetColWidth(col, columns[static_cast<std::size_t>(col)].width);
        grid.SetRowHeight(0, kGridHeaderHeight);
        grid.EndUpdate();
    }
    // The mode texts wrap in their column beside the radio buttons.
    const drawing::Font font = OverheadGridFont();
    // The 24 pixels leave room for the 13-pixel radio button and the 4-pixel gap PaintCell puts
    // before the text, with 7 to spare.
    const int text_width = shields_.ColWidth(kShieldMode) - 24;
    // All five mode lines get the height of the tallest wrapped text plus 4, and at least the
    // minimum. One common height lets GridMouse find the clicked mode by a plain division.
    radio_line_height_ = kMinRadioLineHeight;
    for (int mode = 0; mode <= 4; ++mode)
        radio_line_height_ =
            std::max(radio_line_height_, services_.metrics.WrappedHeight(font, ShieldModeText(mode), text_width) + 4);
}

// Fits rows and heights to the record list; three records give four rows, none gives two. No texts
// are written, because painting and editing read them from the records when they need them.
void OverheadRowEditor::FillGrid(OverheadGrid g) {
    ui::GridViewCore& grid = this->grid(g);
    const int n = RecordCount(g);
    const int rows = n > 0 ? n + 1 : 2;
    // A shield row holds the five mode lines one below the other: at a line height of 20 it is 100
    // pixels high.
    const int height = g == OverheadGrid::Circuits ? kGridRowHeight : 5 * radio_line_height_;
    grid.BeginUpdate();
    grid.SetSize(grid.col_count(), rows);
    grid.SetFixed(1, 1);
    grid.SetRowHeight(0, kGridHeaderHeight);
    for (int r = 1; r < rows; ++r) grid.SetRowHeight(r, height);
    grid.EndUpdate();
}

void OverheadRowEditor::FillGrids() {
    FillGrid(OverheadGrid::Circuits);
    FillGrid(OverheadGrid::Shields);
}

// Text that cannot be stored is dropped, because CommitCell lets the editor close in every case. A
// caller that must not lose it has to ask IsPendingEditValid first, as SaveRow does.
void OverheadRowEditor::CommitPendingEdit() {
    for (OverheadGrid g : {OverheadGrid::Circuits, OverheadGrid::Shields})
        if (grid(g).editor().active) grid(g).CommitEdit();
}

// Neither stores anything nor shows a message, so UpdateSaveAction can call it while the user is
// still typing.
bool OverheadRowEditor::IsPendingEditValid() const {
    for (OverheadGrid g : {OverheadGrid::Circuits, OverheadGrid::Shields}) {
        const ui::GridEditorState& ed = grid(g).editor();
        if (!ed.active) continue;
        const OverheadCellKind kind = CellEditKind(g, RecordCount(g), ed.col, ed.row);
        if (!IsNumeric(kind)) continue;
        // Unchanged text passes without being parsed, so merely opening a cell cannot block
        // saving, whatever the cell shows.
        if (ed.text == OverheadCellText(g, Records(g), ed.col, ed.row)) continue;
        if (!ReadCellInput(g, Records(g)[static_cast<std::size_t>(ed.row - 1)], ed.col, ed.text).ok) return false;
    }
    return true;
}

bool OverheadRowEditor::CommitCell(OverheadGrid g, int col, int row, const std::string& text) {
    // The editor closes in every case: an input that is refused shows the
    // stored value again.
    const OverheadCellKind kind = CellEditKind(g, RecordCount(g), col, row);
    if (kind == OverheadCellKind::None) return true;
    // Unchanged text is not parsed and stored again, so passing through a cell can neither alter
    // its number nor mark the row as changed.
    if (text == OverheadCellText(g, Records(g), col, row)) return true;
    // A number left half typed is dropped silently; other input that cannot be read gets the
    // message below.
    if (IsNumeric(kind) && IsPartialNumberText(text)) return true;
    model::struct_CN& record = Records(g)[static_cast<std::size_t>(row - 1)];
    const OverheadCellInput input = ReadCellInput(g, record, col, text);
    if (!input.ok) {
        services_.dialogs.ShowMessage(input.error, ui::MessageKind::Warning);
        return true;
    }
    StoreCellInput(g, record, col, input);
    const bool circuits = g == OverheadGrid::Circuits;
    // The insulator count reaches beyond its own cell through ApplyCommonMinimum, which has to run
    // before RefreshDrawings takes the geometry from row_.
    if (circuits && col == kCircuitInsulatorCount) {
        calc::ApplyCommonMinimum(row_.Line);
        FillGrids();
    }
    // Column numbers mean different things in the two grids, so each sag column is tested together
    // with its grid. Edits in other columns are stored and marked without a redraw.
    if ((circuits && (col == kCircuitInsulatorCount || col == kCircuitSag)) || (!circuits && col == kShieldSag))
        RefreshDrawings();
    MarkModified();
    return true;
}

void OverheadRowEditor::GridSelected(OverheadGrid g) {
    if (loading_) return;
    const int row = grid(g).current().row;
    if (row < 1 || row > RecordCount(g)) return;
    // One signed number tells both the grid and the record: circuit 2 gives 2, shield wire 2 gives
    // -2. ChooseTower sets it to 0, which is neither.
    selected_circuit_ = g == OverheadGrid::Circuits ? row : -row;
    Notify();
}

void OverheadRowEditor::GridMouse(OverheadGrid g, const ui::GridMouseEvent& e, ui::GridCoord cell) {
    if (e.kind != ui::GridMouseKind::Down || e.button != ui::GridMouseButton::Left) return;
    if (!cell.valid() || cell.row < 1 || cell.col < 1 || cell.row > RecordCount(g)) return;
    // Stores the open edit before the click changes a record. The cell's rectangle is taken only
    // afterwards, because a commit can fill the grids again and so reset row heights.
    CommitPendingEdit();
    // The check box has the same column number in both grids, so this one constant serves them
    // both.
    if (cell.col == kCircuitCheck) {
        ToggleCheck(g, cell.row);
        return;
    }
    const drawing::Rect rect = ToRect(grid(g).CellRect(cell.col, cell.row));
    if (g == OverheadGrid::Shields && cell.col == kShieldMode) {
        // The reverse of the line layout in PaintCell: at a line height of 20, a click 45 pixels
        // below the cell's top gives mode 2. The upper bound is needed because the user can drag a
        // row taller than its five lines.
        const int line = (e.y - rect.Top) / radio_line_height_;
        if (line >= 0 && line <= 4) SetShieldMode(cell.row, line);
        return;
    }
    // Only the button opens the catalog; a click on the text beside it does nothing further here.
    if (IsCatalogButtonColumn(g, cell.col) && Inside(CellButtonRect(rect, kCellButtonSize), e.x, e.y))
        PickCatalog(g, cell.col, cell.row);
}

// Returns whether the key was used; false leaves it to the caller. The tests by column come before
// the general Enter at the end, so Enter on a catalog column opens the catalog instead of
// committing an edit.
bool OverheadRowEditor::GridKeyDown(OverheadGrid g, OverheadKey key, int digit) {
    ui::GridViewCore& grid = this->grid(g);
    const ui::GridCoord cur = grid.current();
    if (cur.row < 1 || cur.row > RecordCount(g)) return false;
    if (key == OverheadKey::CopyCell) {
        // An open editor has text of its own, so the key is passed on instead of putting the
        // stored cell text on the clipboard.
        if (grid.editor().active) return false;
        services_.clipboard.SetText(OverheadCellText(g, Records(g), cur.col, cur.row));
        return true;
    }
    if (g == OverheadGrid::Shields && cur.col == kShieldMode) {
        if (key == OverheadKey::Digit && digit >= 0 && digit <= 4) {
            SetShieldMode(cur.row, digit);
            return true;
        }
        if (key == OverheadKey::Space) {
            // Space goes round the five modes: 3 becomes 4 and 4 becomes 0. A stored mode out of
            // range is clamped first, so 9 counts as 4 and also leads to 0.
            const int mode = std::clamp(Records(g)[static_cast<std::size_t>(cur.row - 1)].mode, 0, 4);
            SetShieldMode(cur.row, (mode + 1) % 5);
            return true;
        }
    }
    if (cur.col == kCircuitCheck && key == OverheadKey::Space) {
        ToggleCheck(g, cur.row);
        return true;
    }
    if (IsCatalogButtonColumn(g, cur.col) &&
        (key == OverheadKey::Enter || key == OverheadKey::Space || key == OverheadKey::F4)) {
        PickCatalog(g, cur.col, cur.row);
        return true;
    }
    if (key == OverheadKey::Enter) {
        CommitPendingEdit();
        return true;
    }
    return false;
}

void OverheadRowEditor::ToggleCheck(OverheadGrid g, int row) {
    model::struct_CN& r = Records(g).at(static_cast<std::size_t>(row - 1));
    if (g == OverheadGrid::Circuits) {
        r.Yes = !r.Yes;
    } else {
        // The box stands for the wire being there at all.
        const bool on = r.mode == 4;
        r.mode = on ? 2 : 4;
        r.flag = on;
    }
    FillGrid(g);
    RefreshDrawings();
    MarkModified();
}

// Sets mode and flag together, as ToggleCheck does, with flag false only for mode 4. The callers
// pass modes 0 to 4. A row outside the list makes at() throw; row 0 does too, since its index
// wraps to a huge number.
void OverheadRowEditor::SetShieldMode(int row, int mode) {
    model::struct_CN& r = row_.Line.Neutrales.at(static_cast<std::size_t>(row - 1));
    r.mode = mode;
    r.flag = mode != 4;
    FillGrid(OverheadGrid::Shields);
    RefreshDrawings();
    MarkModified();
}

void OverheadRowEditor::PickCatalog(OverheadGrid g, int col, int row) {
    auto& records = Records(g);
    const std::size_t first = static_cast<std::size_t>(row - 1);
    // Row 0 would turn first into the largest size_t; the test keeps such an index from being
    // used.
    if (row < 1 || first >= records.size()) return;
    if (g == OverheadGrid::Circuits && col == kCircuitInsulator) {
        const auto chosen = services_.picks.PickInsulator(records[first].Insulator);
        if (!chosen) return;
        // The choice goes to the clicked record and to all below it. In a list of three, picking
        // in row 2 changes rows 2 and 3 and leaves row 1 as it was.
        for (std::size_t i = first; i < records.size(); ++i) {
            records[i].Insulator = *chosen;
            // A polymer insulator is one piece.
            if (chosen->typeinsulator == 1) records[i].CountInsulators = 1;
        }
        calc::ApplyCommonMinimum(row_.Line);
        FillGrids();
    } else if (col == kCircuitWire) {
        // The wire column has the same number in both grids, so the grid decides which catalog
        // list is offered.
        const bool circuits = g == OverheadGrid::Circuits;
        auto chosen = services_.picks.PickWire(circuits ? kPhaseConductors : kShieldWires, records[first].Wire);
        if (!chosen) return;
        // Gives the picked wire the same type RowToControls sets on shield wires, so both ways
        // leave typewire at 1.
        if (!circuits) chosen->typewire = 1;
        for (std::size_t i = first; i < records.size(); ++i) records[i].Wire = *chosen;
        FillGrid(g);
    } else {
        return;
    }
    MarkModified();
    RefreshDrawings();
}

// ---- Painting -----------------------------------------------------------------------

void OverheadRowEditor::PaintCell(OverheadGrid g, drawing::Canvas& canvas, int col, int row,
                                  const drawing::Rect& rect, ui::GridCellState state,
                                  const OverheadCellLooks& looks) const {
    // Paints in layers: background, selection, then the content by kind of column, with the
    // special kinds returning early. Values are read from the records on each call, so a repaint
    // is enough to show a change.
    const auto& records = Records(g);
    const int n = static_cast<int>(records.size());
    canvas.font = OverheadGridFont();
    canvas.brush = {drawing::clWhite, drawing::BrushStyle::Solid};
    // A check box or radio button would vanish in the highlight colour: its
    // cell is framed in it instead.
    const bool indicators = row > 0 && (col == kCircuitCheck || (g == OverheadGrid::Shields && col == kShieldMode));
    if (row == 0 || col == 0) {
        canvas.brush.Color = drawing::clBtnFace;
    } else if (state.selected && !indicators) {
        canvas.brush.Color = kHighlight;
        canvas.font.Color = kHighlightText;
    }
    canvas.FillRect(rect);
    if (state.selected && indicators) {
        canvas.pen = {kHighlight, 1, drawing::PenStyle::Solid};
        canvas.brush.Style = drawing::BrushStyle::Clear;
        canvas.Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
    }
    drawing::Rect text_rect{rect.Left + 3, rect.Top, rect.Right - 3, rect.Bottom};

    if (row == 0) {
        const int icon = HeaderIconIndex(g, col);
        if (icon >= 0 && looks.icon) looks.icon(canvas, icon, (rect.Left + rect.Right) / 2, rect.Bottom - 2);
        canvas.font.Bold = true;
        canvas.brush.Style = drawing::BrushStyle::Clear;
        ui::DrawGridWrappedText(canvas, {text_rect.Left, text_rect.Top + 2, text_rect.Right, text_rect.Bottom},
                                OverheadColumnHeader(g, col), drawing::TextAlign::Center);
        return;
    }
    // The blank row of an empty list gets its background and nothing else, as there is no record
    // to read.
    if (row > n) return;
    const model::struct_CN& r = records[static_cast<std::size_t>(row - 1)];

    if (col == kCircuitCheck) {
        const bool on = g == OverheadGrid::Circuits ? r.Yes : r.mode != 4;
        // Centres the indicator: in a cell from 0 to 40 it starts at (40 - 13) / 2 = 13 and ends
        // at 26.
        const int left = rect.Left + (rect.Width() - kIndicatorSize) / 2;
        const int top = rect.Top + (rect.Height() - kIndicatorSize) / 2;
        const drawing::Rect box{left, top, left + kIndicatorSize, top + kIndicatorSize};
        if (looks.check)
            looks.check(canvas, box, on);
        else
            DrawPlainIndicator(canvas, box, false, on);
        return;
    }
    if (g == OverheadGrid::Shields && col == kShieldMode) {
        // The line height must be the one GridMouse divides by, or a click would choose another
        // mode than the one drawn there. A stored mode outside 0 to 4 leaves all five buttons off.
        const int h = radio_line_height_;
        for (int i = 0; i <= 4; ++i) {
            const int line_top = rect.Top + i * h;
            const int top = line_top + (h - kIndicatorSize) / 2;
            const drawing::Rect box{rect.Left, top, rect.Left + kIndicatorSize, top + kIndicatorSize};
            if (looks.radio)
                looks.radio(canvas, box, r.mode == i);
            else
                DrawPlainIndicator(canvas, box, true, r.mode == i);
            drawing::TextFormat f;
            f.SingleLine = false;
            f.WordWrap = true;
            canvas.brush.Style = drawing::BrushStyle::Clear;
            canvas.TextRect({box.Right + 4, line_top + 2, rect.Right, line_top + h}, ShieldModeText(i), f);
        }
        return;
    }
    if (IsCatalogButtonColumn(g, col)) {
        // The same rectangle GridMouse tests a click against, so the button works exactly where it
        // is drawn.
        const drawing::Rect button = CellButtonRect(rect, kCellButtonSize);
        if (looks.button) {
            looks.button(canvas, button, "...");
        } else {
            canvas.pen = {drawing::clBlack, 1, drawing::PenStyle::Solid};
            canvas.brush = {drawing::clBtnFace, drawing::BrushStyle::Solid};
            canvas.Rectangle(button.Left, button.Top, button.Right, button.Bottom);
            drawing::TextFormat f;
            f.Align = drawing::TextAlign::Center;
            f.VCenter = true;
            canvas.brush.Style = drawing::BrushStyle::Clear;
            canvas.TextRect(button, "...", f);
        }
        // The text ends 2 pixels before the button, and what does not fit is cut with an ellipsis.
        text_rect.Right = button.Left - 2;
    }
    drawing::TextFormat f;
    f.VCenter = true;
    f.EndEllipsis = true;
    if (col == 0) f.Align = drawing::TextAlign::Center;
    canvas.brush.Style = drawing::BrushStyle::Clear;
    canvas.TextRect(text_rect, OverheadCellText(g, records, col, row), f);
}

std::string OverheadRowEditor::SectionLabelText(OverheadGrid g) const {
    return g == OverheadGrid::Circuits ? app::LangMain("fdata_vl_advofficetabset1_caption_0", "Circuits")
                                       : app::LangMain("fdata_vl_advofficetabset2_caption_0", "Shield wires");
}

void OverheadRowEditor::SectionLabelPaint(OverheadGrid g, drawing::Canvas& canvas, int w, int h) const {
    canvas.brush = {drawing::clBtnFace, drawing::BrushStyle::Solid};
    canvas.FillRect({0, 0, w, h});
    const std::string text = SectionLabelText(g);
    canvas.font = OverheadGridFont();
    canvas.font.Orientation = 900;
    canvas.brush.Style = drawing::BrushStyle::Clear;
    // Turned upwards about its top-left corner, the text covers its height
    // to the right of x and its width above y.
    const drawing::TextSize size = canvas.TextExtent(text);
    // Centres the turned text. With w = 24, h = 176 and a text 60 wide and 14 high, it starts at x
    // = 5, y = 118 and reaches up to 58, which leaves 58 pixels above and below.
    canvas.TextOut((w - size.Height) / 2, (h + size.Width) / 2, text);
    // Puts the canvas back to upright text and a solid brush, so that later drawing on it does not
    // inherit this state.
    canvas.font.Orientation = 0;
    canvas.brush.Style = drawing::BrushStyle::Solid;
}

// ---- The user's input ---------------------------------------------------------------

void OverheadRowEditor::MarkModified() {
    // Values set while the form is being filled are not the user's and must not switch Save on.
    if (loading_) return;
    // Enabled at once; the update rule corrects it.
    c_.aSave->action->SetEnabled(true);
    UpdateSaveAction();
}

void OverheadRowEditor::OnInput(ui::Component& c) {
    if (loading_) return;
    if (&c == c_.ShowCoord.get()) {
        // Changes only what the grids show, so the row is not marked as modified.
        ShowCoordClick();
        return;
    }
    auto copy_into = [](ui::Component& from, ui::Component& to) {
        // A readable start offset is copied as a number, anything else as raw text, so the end box
        // shows the same half-typed entry. The copy goes one way: editing an end offset leaves the
        // start alone.
        double v = 0;
        if (from.number()->TryParseNumber(v))
            to.SetValue(v);
        else
            to.SetText(from.Text());
    };
    if (&c == c_.PoTXbegin.get()) copy_into(*c_.PoTXbegin, *c_.PoTXend);
    if (&c == c_.PoTYbegin.get()) copy_into(*c_.PoTYbegin, *c_.PoTYend);
    MarkModified();
}

void OverheadRowEditor::OnExit(ui::Component& c) {
    if (loading_ || (&c != c_.Rg.get() && &c != c_.Dg.get())) return;
    // Derived on leaving the box and not on each keystroke; otherwise typing 100 would first fill
    // the other box with the value belonging to 1.
    if (FollowEarthReturn(c, *c_.Rg, *c_.Dg, services_.omega_mu0)) MarkModified();
}

void OverheadRowEditor::OnEditButton(ui::Component& c) {
    if (&c == c_.Title.get()) ChooseTower();
}

void OverheadRowEditor::OnClicked(ui::Component& c) {
    if (&c == c_.btnSoil.get()) ChooseSoil();
}

void OverheadRowEditor::ChooseTower() {
    CommitPendingEdit();
    // The tower goes into the row as the boxes show it, so that nothing
    // typed there before the choice is lost.
    model::struct_varLC start = row_;
    BoxesTo(start);
    std::optional<model::struct_varLC> chosen = services_.picks.PickTower(start);
    if (!chosen) return;
    // Tested before row_ is replaced, so a tower without circuits leaves the edited row as it was.
    if (chosen->Line.Circuits.empty()) {
        services_.dialogs.ShowMessage(app::LangText("vl.no_tower_data"), ui::MessageKind::Warning);
        return;
    }
    // The whole row is replaced, not just its tower. The old selection number could point past the
    // end of the new lists, so it is cleared before the grids and drawings are filled.
    row_ = std::move(*chosen);
    selected_circuit_ = 0;
    RowToControls(false);
    MarkModified();
}

void OverheadRowEditor::ChooseSoil() {
    double rg = 0;
    // When the box holds no readable number, the catalog starts from the row's own Rg.
    if (!c_.Rg->number()->TryParseNumber(rg)) rg = row_.General.Rg;
    const std::optional<double> chosen = services_.picks.PickSoil(rg);
    if (!chosen) return;
    row_.General.Rg = *chosen;
    // FollowEarthReturn answers only to a box marked as edited, so the depth is computed directly
    // here. If either number is not above zero, Dg stays as it is.
    if (services_.omega_mu0 > 0 && row_.General.Rg > 0) {
        row_.General.Dg = calc::EarthDepth(row_.General.Rg, services_.omega_mu0);
        c_.Dg->SetValue(row_.General.Dg);
    }
    c_.Rg->SetValue(row_.General.Rg);
    MarkModified();
}

// ---- Change tracking and saving -----------------------------------------------------

std::string OverheadRowEditor::StateString(bool& valid) const {
    // Joins the box values, a snapshot of row_ and any cell text not yet committed, separated by
    // \x01. The last part makes typing in a cell count as a change before the editor closes; an
    // editor whose text equals its cell adds nothing.
    std::string s = ui::CollectInputValues(model_, kOverheadTrackedFields, valid);
    s += '\x01';
    s += ui::LCRowSnapshot(row_, false);
    for (OverheadGrid g : {OverheadGrid::Circuits, OverheadGrid::Shields}) {
        const ui::GridEditorState& ed = grid(g).editor();
        if (ed.active && ed.text != OverheadCellText(g, Records(g), ed.col, ed.row))
            s += '\x01' + std::to_string(static_cast<int>(g)) + ':' + std::to_string(ed.col) + ':' +
                 std::to_string(ed.row) + ':' + ed.text;
    }
    return s;
}

bool OverheadRowEditor::IsChanged() const {
    // Required by StateString but not looked at: unreadable input counts as a change like any
    // other, so closing still asks about it.
    bool valid = true;
    return tracker_.Changed(StateString(valid));
}

void OverheadRowEditor::CaptureBaseline() {
    bool valid = true;
    tracker_.SetBaseline(StateString(valid));
    // The update handler is attached after the baseline is set, so it has something to compare
    // with whenever it runs.
    c_.aSave->action->OnUpdate([this](ui::Action&) { UpdateSaveAction(); });
    UpdateSaveAction();
}

void OverheadRowEditor::UpdateSaveAction() {
    ui::Action& save = *c_.aSave->action;
    if (!tracker_.tracking()) {
        save.SetEnabled(false);
        return;
    }
    bool valid = true;
    const bool changed = tracker_.Changed(StateString(valid));
    double rg = 0, dg = 0, step = 0;
    // The chain stops at the first unreadable box and leaves the later numbers at 0. numbers is
    // then false, which keeps Save off in any case.
    const bool numbers = c_.Rg->number()->TryParseNumber(rg) && c_.Dg->number()->TryParseNumber(dg) &&
                         c_.Step->number()->TryParseNumber(step);
    // The check works on a separate line object, so the flag it sets does not get into row_ while
    // the user is only editing.
    model::struct_varLine line = calc::GetLineCircuits(row_.Line);
    calc::CheckLineGeometry(line, kGeometryTolerance);
    save.SetEnabled(changed && valid && numbers && IsPendingEditValid() && !base::Trim(c_.Title->Text()).empty() &&
                    rg > 0 && dg > 0 && IsStepValue(step) && !line.General.flag && FarOffsetField().empty());
    ui::FieldIssues issues;
    issues.CheckFilled(*c_.Title, *c_.lblTitle);
    issues.CheckNumber(*c_.Rg, *c_.lblRg, true);
    issues.CheckNumber(*c_.Dg, *c_.lblDg, true);
    // An offset box that is not showing is not reported, since the user could not find it to
    // correct it.
    for (const auto& [box, label] : {std::pair{&c_.PoTXbegin, &c_.lblPoTXbegin}, std::pair{&c_.PoTXend, &c_.lblPoTXend},
                                      std::pair{&c_.PoTYbegin, &c_.lblPoTYbegin}, std::pair{&c_.PoTYend, &c_.lblPoTYend}})
        if (model_.IsShowing(**box)) issues.CheckNumber(**box, **label);
    issues.Show(*c_.lblIssues);
}

std::string OverheadRowEditor::FarOffsetField() const {
    const std::pair<const ui::Component*, const ui::Component*> boxes[] = {
        {c_.PoTXbegin.get(), c_.lblPoTXbegin.get()},
        {c_.PoTXend.get(), c_.lblPoTXend.get()},
        {c_.PoTYbegin.get(), c_.lblPoTYbegin.get()},
        {c_.PoTYend.get(), c_.lblPoTYend.get()}};
    // Names the first offset beyond the limit, in the order start X, end X, start Y, end Y. Text
    // that is no number is passed over here.
    for (const auto& [box, label] : boxes) {
        double v = 0;
        // The offsets of an overhead row are metres.
        if (box->number()->TryParseNumber(v) && !model::CoordinateWithinLimit(v, 1000)) return label->Caption();
    }
    return "";
}

bool OverheadRowEditor::SaveRow() {
    const std::string far = FarOffsetField();
    const std::string invalid =
        far.empty() ? app::LangText("save.invalid_fields") : app::LangFormat("form.coordinate_limit", {far});
    // Has to come before the commit, which would put the stored value back in place of the refused
    // text and so lose what the user typed.
    if (!IsPendingEditValid()) {
        services_.dialogs.ShowMessage(invalid, ui::MessageKind::Warning);
        return false;
    }
    CommitPendingEdit();
    // A box still holding the user's change counts as left.
    for (ui::Component* box : {c_.Rg.get(), c_.Dg.get()}) FollowEarthReturn(*box, *c_.Rg, *c_.Dg, services_.omega_mu0);
    // Asked only after the commit and the earth values, as both can still change the state. An
    // unchanged form returns true with saved_ left as it was.
    if (!IsChanged()) return true;
    // The action may still carry the state from before the commit, so the rule is run afresh and
    // its outcome read back from the action.
    UpdateSaveAction();
    if (!c_.aSave->action->enabled()) {
        services_.dialogs.ShowMessage(invalid, ui::MessageKind::Warning);
        return false;
    }
    ControlsToRow();
    saved_ = true;
    tracker_.Pause();
    c_.aSave->action->SetEnabled(false);
    return true;
}

bool OverheadRowEditor::CloseQuery() {
    return MayCloseForm(IsChanged(), services_.dialogs, [this] { return SaveRow(); }, [this] { tracker_.Pause(); });
}

void OverheadRowEditor::RequestClose(bool saved) {
    if (close) close(saved);
}

std::optional<model::struct_varLC> RunOverheadRowForm(const model::struct_Task& task, int col, int row,
                                                      OverheadFormServices services,
                                                      const std::function<void(OverheadRowEditor&)>& show) {
    const model::struct_varLC current = model::GetCurrentLCRow(task, col, row);
    const model::struct_varSegment_LC segment = model::GetCurrentLCSegment(task, col);
    OverheadRowEditor editor(current, segment.General, services);
    editor.Show();
    // show has to return only when the form is closed, because saved() is read right after it. The
    // editor lives in this function, so show must not keep the reference.
    show(editor);
    if (!editor.saved()) return std::nullopt;
    return editor.result();
}

}  // namespace korv::forms
