/*
 * Runs the editing of one segment's line and phase coordinates, drawing and reporting through a
 * view interface rather than real widgets. FormShow copies the segment into Model_; typed cells,
 * phases dragged in the chart and the phase arrangement all change that copy, and cells_ holds the
 * text the grid shows for it. Typed text stays pending in EditRow_, EditCol_ and EditText_ until
 * CommitEdit stores or drops it, so actions that depend on the model commit first. Snapshots
 * compared with Baseline_ decide whether Save is enabled and whether closing has changes to ask
 * about. Updating_ silences the grid and arrangement handlers while the code itself fills the
 * controls.
 */
#include "forms/core/segment_modeling_core.h"

#include <algorithm>
#include <cmath>

#include "forms/core/form_closing.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "app/ui/form_translation.h"
#include "app/ui/language_texts.h"
#include "app/ui/snapshots.h"
#include "base/numbers.h"
#include "base/text.h"
#include "model/current_sheet.h"
#include "model/segment_model.h"
#include "model/units.h"

namespace korv::forms {

namespace {

using ui::ComponentKind;

// The window's components; the GTK window builds its widgets from them.
// Chart1 and Chart2 are the containers the charts' drawing areas go into.
const std::vector<ui::ComponentRow> kComponents = {
    {"Action1", ComponentKind::Action, "", "Help"},
    {"aCancel", ComponentKind::Action, "", "Cancel"},
    {"aSave", ComponentKind::Action, "", "Save"},
    {"PanelTools", ComponentKind::Panel, "", "", "", "", "", ui::cfHorizontal},
    {"GridCheck", ComponentKind::CheckBox, "PanelTools", "Grid"},
    {"SnapCheck", ComponentKind::CheckBox, "PanelTools", "Snap 10 mm"},
    {"ZoomMinus", ComponentKind::Button, "PanelTools", "-"},
    {"ZoomPlus", ComponentKind::Button, "PanelTools", "+"},
    {"ZoomFit", ComponentKind::Button, "PanelTools", "Fit"},
    {"DimensionsCheck", ComponentKind::CheckBox, "PanelTools", "Distance AB / BC / AC"},
    {"QxABC", ComponentKind::RadioGroup, "PanelTools", "Phase arrangement", "", "", "ABC ABC ABC\nAAA BBB CCC"},
    {"DragInfo", ComponentKind::Label, "PanelTools", ""},
    {"PanelMain", ComponentKind::Panel, "", "", "", "", "", ui::cfHorizontal | ui::cfExpand},
    {"Chart1", ComponentKind::Panel, "PanelMain", "", "", "", "", ui::cfExpand},
    {"PanelRight", ComponentKind::Panel, "PanelMain"},
    {"Grid_POT", ComponentKind::Grid, "PanelRight"},
    {"Chart2", ComponentKind::Panel, "PanelRight", "", "", "", "", ui::cfExpand},
    {"PanelBottom", ComponentKind::Panel, "", "", "", "", "", ui::cfHorizontal},
    {"btnSave", ComponentKind::Button, "PanelBottom", "Save", "", "aSave"},
    {"btnCancel", ComponentKind::Button, "PanelBottom", "Cancel", "", "aCancel"},
};

struct HeaderText {
    const char* key;
    const char* def;
};
// The position in this table is the grid column, and CellText relies on the same order: two
// offsets, then an X and Y pair for each of the three phases.
const HeaderText kHeaders[kModelGridColumns] = {
    {"fsegmentmodeling_grid_pot_header_0", "Specification"}, {"fsegmentmodeling_grid_pot_header_1", "PoTx"},
    {"fsegmentmodeling_grid_pot_header_2", "PoTy"},          {"fsegmentmodeling_grid_pot_header_3", "Ax"},
    {"fsegmentmodeling_grid_pot_header_4", "Ay"},            {"fsegmentmodeling_grid_pot_header_5", "Bx"},
    {"fsegmentmodeling_grid_pot_header_6", "By"},            {"fsegmentmodeling_grid_pot_header_7", "Cx"},
    {"fsegmentmodeling_grid_pot_header_8", "Cy"},
};

// Red is the low byte of a TColor: DD is 221, EB is 235 and F5 is 245.
constexpr drawing::TColor kSelectedLineBackground = 0xF5EBDD;  // RGB 221, 235, 245
constexpr drawing::TColor clHighlight = drawing::kSystemColorFlag | 13;
constexpr drawing::TColor clHighlightText = drawing::kSystemColorFlag | 14;

// The grid's editor takes UTF-8 text, while a key press arrives as one code point.
std::string Utf8Of(char32_t ch) {
    std::string s;
    base::AppendUtf8(s, ch);
    return s;
}

}  // namespace

// The names looked up here must exist in kComponents, since the results are used without a check.
// FormShow sets the grid and snap boxes again, but DimensionsCheck gets its state here alone, so a
// second FormShow keeps the user's choice.
void BuildSegmentModelingForm(ui::FormModel& form) {
    form.SetCaption("Cable section modeling");
    form.Build(kComponents);
    form.actions().Find("Action1")->SetShortcut("F1");
    form.Get("DimensionsCheck").SetCheckState(1);
    form.Get("GridCheck").SetCheckState(1);
    form.Get("QxABC").SetItemIndex(0);
}

// Turns cell text into a number that does not depend on the language: "1,5" and "1.5" both give
// 1.5. Blank text is valid and means 0, so clearing a cell sets its coordinate to zero.
CellNumber ParseCellNumber(std::string_view text) {
    std::string s = base::Trim(text);
    if (s.empty()) return {true, 0};
    // Checking the characters first keeps out forms a conversion might accept, such as "1e3",
    // "inf" or "nan".
    for (char& c : s) {
        const bool number_char = (c >= '0' && c <= '9') || c == '+' || c == ',' || c == '-' || c == '.';
        if (!number_char) return {false, 0};
        // Either separator is taken; the conversion itself never depends on
        // the process locale.
        if (c == ',') c = '.';
    }
    double v = 0;
    if (!base::TryParseDouble(s, v) || !std::isfinite(v)) return {false, 0};
    return {true, v};
}

// Must accept the same printable characters as ParseCellNumber, or a key could be swallowed that
// the parser would take. Control characters below 32 pass, so that editing keys are not blocked.
bool IsCellNumberChar(char32_t ch) {
    if (ch < 32) return true;
    return (ch >= '0' && ch <= '9') || ch == '+' || ch == ',' || ch == '-' || ch == '.';
}

// The callbacks set here capture this, so the object must stay at its address while the form and
// grid can call them. The view must outlive the core, because view_ keeps a pointer to it.
SegmentModelingCore::SegmentModelingCore(const model::struct_Task& task, ui::Dialogs& dialogs,
                                         ui::DesktopLauncher& launcher, SegmentModelingView& view)
    : task_(task), dialogs_(dialogs), launcher_(launcher), own_view_(view), view_(&view) {
    BuildSegmentModelingForm(form_);
    aSave_ = form_.actions().Find("aSave");
    aCancel_ = form_.actions().Find("aCancel");
    Action1_ = form_.actions().Find("Action1");
    Action1_->OnExecute([this](ui::Action&) { Action1Execute(); });
    aCancel_->OnExecute([this](ui::Action&) { btnCancelClick(); });
    aSave_->OnExecute([this](ui::Action&) { aSaveExecute(); });

    grid_.SetDefaultRowHeight(kModelGridRowHeight);
    grid_.SetSize(kModelGridColumns, 2);
    grid_.SetFixed(1, 1);
    grid_.options.range_select = false;
    grid_.options.col_sizing = true;
    grid_.options.editing = false;
    // One header row and one blank row, the same minimum FillGrid keeps for a segment without
    // lines.
    cells_.assign(2, std::vector<std::string>(kModelGridColumns));
    // Selection is never refused; a pending text that turns out invalid is dropped by CommitEdit
    // instead of holding the user in the cell.
    grid_.select_cell = [this](int col, int row) {
        Grid_POTSelectCell(col, row);
        return true;
    };
    grid_.edit_text = [this](int col, int row) { return Cell(col, row); };
    // A double click opens the cell's editor, as F2, Enter or typing do.
    grid_.double_click = [this](int col, int row) {
        if (grid_.current() == ui::GridCoord{col, row}) grid_.BeginEdit();
    };
    // Shuts out the headers and the blank row shown when the segment has no lines, as no model
    // value stands behind them.
    grid_.can_edit = [this](int col, int row) {
        return row >= 1 && row <= LineCount() && col >= 1 && col < kModelGridColumns;
    };
    grid_.commit_edit = [this](int col, int row, const std::string& text) {
        // The view may not have told of the last keystroke.
        if (EditRow_ == 0 && text != Cell(col, row)) Grid_POTSetEditText(col, row, text);
        // True is returned even for a refused value: CommitEdit has by then shown the stored value
        // again, so the grid has nothing left to do.
        CommitEdit(true);
        return true;
    };

    ui::TranslateFormCaptions(form_, ui::CurrentLanguageTexts());
    BaseDir = app::GetAppBaseDir();
}

// A null view detaches the current one and goes back to the view given to the constructor, so
// view_ can be called without a null check.
void SegmentModelingCore::AttachView(SegmentModelingView* view) { view_ = view ? view : &own_view_; }

bool SegmentModelingCore::Checked(const char* name) const { return form_.Get(name).CheckState() == 1; }

// The result points into Model_, so it is built anew for each paint or text and not kept.
drawing::SegmentChartInputs SegmentModelingCore::ChartInputs() const {
    return {&Model_, SelectedRow_, SelectedPhase_, Checked("GridCheck"), Checked("SnapCheck"),
            Checked("DimensionsCheck")};
}

// ---- Lifecycle ------------------------------------------------------------------

void SegmentModelingCore::FormShow() {
    // Tracking is off while the state is reset and loaded, so that a half-filled model is not
    // compared with the baseline of an earlier showing.
    Tracking_ = false;
    try {
        EditRow_ = 0;
        Modified_ = false;
        saved_ = false;
        SelectedRow_ = -1;
        SelectedPhase_ = 0;
        charts_.Zoom = 1;
        form_.Get("GridCheck").SetCheckState(1);
        form_.Get("SnapCheck").SetCheckState(0);

        form_.Get("GridCheck").SetCaption(app::LangMain("fsegmentmodeling_gridcheck_caption", "Grid"));
        form_.Get("SnapCheck").SetCaption(app::LangMain("fsegmentmodeling_snapcheck_caption", "Snap 10 mm"));
        form_.Get("DimensionsCheck").SetCaption(app::LangText("passport.distance") + " AB / BC / AC");
        form_.Get("ZoomFit").SetCaption(app::LangMain("fsegmentmodeling_zoomfit_caption", "Fit"));
        form_.Get("Chart1").SetHint(app::LangMain(
            "fsegmentmodeling_drag_hint",
            "Left mouse: one phase; Shift + left mouse: three phases. Three-core cables move together."));
        aSave_->SetEnabled(false);

        // The records are plain values: the copy shares nothing with the
        // task.
        Model_ = model::GetCurrentLCSegment(task_, SegmentNumber);

        {
            // Setting the item index and the current cell must not act like a user's click;
            // QxABCClick and Grid_POTSelectCell both return at once while this flag is set.
            ui::ScopedFlag updating(Updating_);
            form_.Get("QxABC").SetItemIndex(0);
            for (int c = 0; c < kModelGridColumns; ++c) cells_[0][c] = app::LangMain(kHeaders[c].key, kHeaders[c].def);
            grid_.options.editing = LineCount() > 0;
            FillGrid();
            if (LineCount() > 0) grid_.SetCurrent(1, 1);
        }
        // The selection handler was silenced above, so the first line is selected by hand. Without
        // lines SelectedRow_ stays -1.
        if (LineCount() > 0) SelectedRow_ = 0;
        ModelChanged();

        // Rearranging needs at least two lines, and one multi-core line is enough to disable it
        // for the whole segment.
        bool arrangeable = LineCount() >= 2;
        for (const model::struct_varLC& line : Model_.Lines)
            if (drawing::IsMultiCoreLine(line)) arrangeable = false;
        form_.Get("QxABC").SetEnabled(arrangeable);
        view_->RepaintGrid();
    } catch (...) {
        // A failed load still gets a baseline, so whatever was loaded does not count as the user's
        // change.
        TakeBaseline();
        throw;
    }
    // Taken last, once the model is complete; anything loaded later would look like an edit.
    TakeBaseline();
}

// HasChanges also counts text still being typed, so closing in the middle of an edit does not lose
// it silently. The second callback turns tracking off, after which nothing counts as changed.
bool SegmentModelingCore::FormCloseQuery() {
    EndDrag();
    return MayCloseForm(HasChanges(), dialogs_, [this] { return SaveModel(); }, [this] { Tracking_ = false; },
                        form_.Caption());
}

// ---- Grid -------------------------------------------------------------------------

const std::string& SegmentModelingCore::Cell(int col, int row) const {
    // The function returns a reference, so the answer for a cell outside the grid needs an object
    // that outlives the call.
    static const std::string empty;
    if (row < 0 || row >= GridRowCount() || col < 0 || col >= kModelGridColumns) return empty;
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

// Formats the model's value, not what is being typed, which makes it the reference that pending
// text is compared with.
std::string SegmentModelingCore::CellText(int col, int row) const {
    if (col < 1 || col > 8 || row < 1 || row > LineCount()) return "";
    const model::struct_varLC& line = Model_.Lines[static_cast<std::size_t>(row - 1)];
    double v = 0;
    if (col == 1) {
        v = line.General.PoTXbegin;
    } else if (col == 2) {
        v = line.General.PoTYbegin;
    } else {
        // Columns 3 to 8 are X and Y pairs, X in the odd ones. Column 6 gives (6 - 3) / 2 = 1 and
        // is even, so it shows Y of the second phase, under "By".
        const drawing::WorldPoint p = drawing::PhasePosition(line, (col - 3) / 2);
        v = (col % 2 == 1) ? p.X : p.Y;
    }
    return base::FormatFixed(v, 2);
}

void SegmentModelingCore::FillGrid() {
    ui::ScopedFlag updating(Updating_);
    // Row 0 is the header, so three lines need four rows; an empty segment still gets two.
    const int rows = std::max(LineCount() + 1, 2);
    grid_.SetSize(kModelGridColumns, rows);
    cells_.resize(static_cast<std::size_t>(rows), std::vector<std::string>(kModelGridColumns));
    for (int r = 1; r <= LineCount(); ++r) UpdateGridRow(r);
    if (LineCount() == 0)
        for (std::string& cell : cells_[1]) cell.clear();
    // The row count decides whether room is left for a scroll bar, so the widths are worked out
    // again from the last known client size.
    Grid_POTResize(client_width_, client_height_, scroll_bar_width_);
    view_->RepaintGrid();
}

// Rewrites the whole row from the model, which also replaces uncommitted text in cells_. Rows
// without a line are ignored.
void SegmentModelingCore::UpdateGridRow(int row) {
    if (row < 1 || row > LineCount() || row >= GridRowCount()) return;
    std::vector<std::string>& cells = cells_[static_cast<std::size_t>(row)];
    auto write = [&](int col, std::string text) {
        if (cells[static_cast<std::size_t>(col)] != text) cells[static_cast<std::size_t>(col)] = std::move(text);
    };
    write(0, app::Local().sLine + " " + std::to_string(row));
    for (int c = 1; c <= 8; ++c) write(c, CellText(c, row));
}

void SegmentModelingCore::EditorTextChanged(const std::string& text) {
    grid_.SetEditorText(text);
    const ui::GridEditorState& e = grid_.editor();
    if (e.active) Grid_POTSetEditText(e.col, e.row, text);
}

// Records the text as the pending edit without touching the model. A nonzero EditRow_ is what
// marks an edit as pending, which works because row 0 is the header.
void SegmentModelingCore::Grid_POTSetEditText(int col, int row, const std::string& text) {
    if (Updating_ || row < 1 || row > LineCount() || col < 1 || col > 8) return;
    EditRow_ = row;
    EditCol_ = col;
    EditText_ = text;
    // The cell holds what is typed until the edit is committed.
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
    aSave_->SetEnabled(Modified_ || (text != CellText(col, row) && PendingEditValid()));
}

// The pending edit names its own cell, so it is still stored in the cell being left, before the
// selection moves.
void SegmentModelingCore::Grid_POTSelectCell(int col, int row) {
    if (Updating_) return;
    CommitEdit(true);
    if (row >= 1 && row <= LineCount() && col >= 1) {
        SelectedRow_ = row - 1;
        // The offset columns 1 and 2 belong to the line as a whole and leave the selected phase as
        // it was.
        if (col >= 3) SelectedPhase_ = std::min((col - 3) / 2, 2);
        view_->RepaintGrid();
        RefreshCrossSection();
        view_->RepaintChart2();
        UpdateDragInfo();
    }
}

void SegmentModelingCore::Grid_POTExit() {
    grid_.FocusLost();
    CommitEdit(true);
}

// Escape and Enter are taken here while the editor is open, because CommitEdit must settle the
// pending text as well as close the editor.
bool SegmentModelingCore::Grid_POTKeyDown(ui::GridKey key, ui::GridModifiers modifiers) {
    if (grid_.editor().active) {
        if (key == ui::GridKey::Escape) {
            CommitEdit(false);
            return true;
        }
        if (key == ui::GridKey::Enter) {
            CommitEdit(true);
            return true;
        }
    }
    return grid_.HandleKey(key, modifiers);
}

// True means the key is used up. A character no number can contain is reported as used up too,
// which keeps it out of the entry.
bool SegmentModelingCore::Grid_POTKeyPress(char32_t ch) {
    if (ch == U'\r' || ch == U'\n') {
        CommitEdit(true);
        return true;
    }
    if (ch < 32) return false;
    if (!IsCellNumberChar(ch)) return true;  // swallowed
    if (grid_.editor().active) return false;  // the entry takes it
    // Typing into a cell opens its editor with the character.
    if (!grid_.BeginEdit(Utf8Of(ch))) return false;
    const ui::GridEditorState& e = grid_.editor();
    // The opening character becomes the pending edit at once, so typing one digit and leaving the
    // cell is enough to store it.
    Grid_POTSetEditText(e.col, e.row, e.text);
    return true;
}

// Colours are chosen in rising priority: header or window, then the selected line's tint, then the
// highlight of the selected cell, which also replaces the text colour.
void SegmentModelingCore::Grid_POTDrawCell(drawing::Canvas& canvas, int col, int row, const drawing::Rect& rect,
                                           ui::GridCellState state) {
    const bool fixed = col < 1 || row < 1;
    drawing::TColor background = drawing::clWindow;
    if (fixed)
        background = drawing::clBtnFace;
    else if (row == SelectedRow_ + 1)
        background = kSelectedLineBackground;
    drawing::TColor text_color = drawing::clWindowText;
    if (col == 0 && row >= 1 && row <= LineCount()) text_color = drawing::LineColor(row - 1);
    if (state.selected && !fixed) {
        background = clHighlight;
        text_color = clHighlightText;
    }
    canvas.brush.Style = drawing::BrushStyle::Solid;
    canvas.brush.Color = background;
    canvas.FillRect(rect);

    canvas.font.Name = "Tahoma";
    canvas.font.Height = -11;
    canvas.font.Bold = fixed;
    canvas.font.Italic = false;
    canvas.font.Color = text_color;
    drawing::TextFormat format;
    format.Align = col == 0 ? drawing::TextAlign::Left
                   : row == 0 ? drawing::TextAlign::Center
                              : drawing::TextAlign::Right;
    format.VCenter = true;
    format.SingleLine = true;
    format.EndEllipsis = true;
    canvas.brush.Style = drawing::BrushStyle::Clear;
    canvas.TextRect({rect.Left + 4, rect.Top, rect.Right - 4, rect.Bottom}, Cell(col, row), format);

    if (state.focused && !fixed) {
        canvas.pen.Style = drawing::PenStyle::Dot;
        canvas.pen.Width = 1;
        canvas.pen.Color = text_color;
        // The brush is still clear from the text output, so the dotted frame does not paint over
        // the cell's text.
        canvas.Rectangle(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
        canvas.pen.Style = drawing::PenStyle::Solid;
    }
    canvas.brush.Style = drawing::BrushStyle::Solid;
}

// Shares the width left beside the first column equally among the others. With 9 columns and 800
// pixels left after the deductions, each gets 800 / 8 = 100; a narrow window stops at the minimum
// width.
void SegmentModelingCore::Grid_POTResize(int client_width, int client_height, int scroll_bar_width) {
    client_width_ = client_width;
    client_height_ = client_height;
    scroll_bar_width_ = scroll_bar_width;
    const int cols = grid_.col_count();
    // Guards the division by cols - 1 below.
    if (cols <= 1) return;
    const int line = grid_.grid_line_width();
    grid_.SetColWidth(0, kModelGridFirstColumnWidth);
    int avail = client_width - kModelGridFirstColumnWidth - (cols + 1) * line - 4;
    // The scroll bar takes its width from the columns when the rows do not fit the height.
    if (client_height < grid_.row_count() * (kModelGridRowHeight + line)) avail -= scroll_bar_width;
    const int width = std::max(avail / (cols - 1), kModelGridMinColumnWidth);
    for (int c = 1; c < cols; ++c) grid_.SetColWidth(c, width);
}

// A row without a line has nothing to check and passes. For an overhead row an offset of 2 is 2 m,
// so it is checked with the factor 1000, while its phase columns use 1.
bool SegmentModelingCore::CellValueWithinLimit(int col, int row, double value) const {
    if (row < 1 || row > LineCount()) return true;
    // The offsets of an overhead row are metres; everything else here is
    // millimetres.
    const bool overhead_offset = col <= 2 && Model_.Lines[static_cast<std::size_t>(row - 1)].typeLC == 0;
    return model::CoordinateWithinLimit(value, overhead_offset ? 1000 : 1);
}

// Joins the row label and the column header, so the limit message can name the cell; column 3 of
// the second line ends in "2 · Ax".
std::string SegmentModelingCore::CellFieldName(int col, int row) const {
    return Cell(0, row) + " · " + Cell(col, 0);
}

// Describes the pending edit, so callers check first that EditRow_ is not 0.
bool SegmentModelingCore::PendingEditValid() const {
    const CellNumber n = ParseCellNumber(EditText_);
    return n.ok && CellValueWithinLimit(EditCol_, EditRow_, n.value);
}

// Ends the pending edit, storing it when accept is set and the text is a number within the limit.
// With nothing pending it does nothing more than close the editor, so callers need not check
// first.
void SegmentModelingCore::CommitEdit(bool accept) {
    // The editor closes; what it held is the pending edit.
    if (grid_.editor().active) grid_.CancelEdit();
    if (EditRow_ == 0) return;
    const int r = EditRow_;
    // Cleared before the message can appear: a nested call, say from Grid_POTExit when the focus
    // moves, then finds nothing pending and cannot store or warn twice.
    EditRow_ = 0;
    bool stored = false;
    // Comparing text keeps precision. A stored 1.234 shows as 1.23, and leaving the cell with
    // "1.23" must not round the model to it.
    if (accept && EditText_ != CellText(EditCol_, r)) {
        const CellNumber n = ParseCellNumber(EditText_);
        if (n.ok && !CellValueWithinLimit(EditCol_, r, n.value)) {
            // Refused like a text that is no number, and said why.
            dialogs_.ShowMessage(app::LangFormat("form.coordinate_limit", {CellFieldName(EditCol_, r)}),
                                 ui::MessageKind::Warning, form_.Caption());
        } else if (n.ok) {
            // Columns 1 and 2 move the line with its phases; 3 to 8 put one
            // phase at the absolute position typed.
            model::SetSegmentModelValue(Model_, EditCol_, r, n.value);
            Modified_ = true;
            stored = true;
        }
    }
    {
        // A refused or discarded text gives way to the stored value.
        ui::ScopedFlag updating(Updating_);
        UpdateGridRow(r);
    }
    aSave_->SetEnabled(Modified_);
    // Comes after the row is rewritten, and just for a stored value, since it refits the view and
    // would otherwise undo the user's zoom for nothing.
    if (stored) ModelChanged();
}

// ---- Arrangement ----------------------------------------------------------------

void SegmentModelingCore::QxABCClick(int item) {
    // The enabled check repeats the rule FormShow worked out, so a click event that arrives anyway
    // cannot rearrange multi-core lines.
    if (Updating_ || LineCount() < 2 || !form_.Get("QxABC").enabled) return;
    CommitEdit(true);
    if (item == 1)
        model::ArrangePhasesGrouped(Model_);
    else
        model::LayPhasesSideBySide(Model_, 0);
    // An arrangement can move every line, so the whole grid is refilled rather than one row.
    FillGrid();
    ModelChanged();
    Modified_ = true;
    aSave_->SetEnabled(true);
}

// ---- Charts ---------------------------------------------------------------------

void SegmentModelingCore::Chart1Paint(drawing::Canvas& canvas, int w, int h) {
    // The size is kept because FitView is also needed outside painting, when a mouse press comes
    // before the next paint.
    chart1_width_ = w;
    chart1_height_ = h;
    charts_.PaintCrossSection(canvas, w, h, ChartInputs());
}

void SegmentModelingCore::Chart2Paint(drawing::Canvas& canvas, int w, int h) {
    charts_.PaintOverview(canvas, w, h, ChartInputs());
}

void SegmentModelingCore::FitView() { charts_.FitView(Model_, chart1_width_, chart1_height_); }

void SegmentModelingCore::RefreshCrossSection() {
    charts_.RefreshCrossSection();
    view_->RepaintChart1();
}

// Does nothing when no drag is running, so it can be called freely before closing, zooming or a
// model change.
void SegmentModelingCore::EndDrag() {
    if (!charts_.EndDrag()) return;
    view_->SetChart1Capture(false);
    view_->SetChart1HandCursor(false);
    view_->RepaintChart1();
}

void SegmentModelingCore::Chart1MouseDown(drawing::MouseButton button, bool shift, int x, int y) {
    if (button != drawing::MouseButton::Left) return;
    // Committing may move a phase and leave a fit pending. Both are settled before the hit test,
    // so that the pixel position is matched against the current model and scale.
    CommitEdit(true);
    if (charts_.FitPending) FitView();
    const std::optional<drawing::PhaseHit> hit = charts_.HitTest(Model_, x, y);
    if (!hit) return;
    SelectedRow_ = hit->Line;
    SelectedPhase_ = hit->Phase;
    charts_.BeginDrag(Model_, *hit, x, y, shift);
    view_->SetChart1Capture(true);
    {
        ui::ScopedFlag updating(Updating_);
        grid_.SetCurrent(2 * hit->Phase + 3, hit->Line + 1);
    }
    view_->RepaintGrid();
    RefreshCrossSection();
    view_->RepaintChart2();
    UpdateDragInfo();
}

void SegmentModelingCore::Chart1MouseMove(int x, int y, bool left_held) {
    if (!charts_.Dragging) {
        view_->SetChart1HandCursor(charts_.HitTest(Model_, x, y).has_value());
        return;
    }
    // The button was released without Chart1MouseUp being told, so the drag ends here instead of
    // following the bare pointer.
    if (!left_held) {
        EndDrag();
        return;
    }
    // ModelChanged is not used for a drag step: it would end the drag and request a new fit,
    // shifting the scale under the pointer.
    if (charts_.DragTo(Model_, SelectedRow_, SelectedPhase_, x, y, Checked("SnapCheck"))) {
        Modified_ = true;
        aSave_->SetEnabled(true);
        {
            ui::ScopedFlag updating(Updating_);
            UpdateGridRow(SelectedRow_ + 1);
        }
        view_->RepaintGrid();
        RefreshCrossSection();
        UpdateDragInfo();
    }
}

void SegmentModelingCore::Chart1MouseUp(drawing::MouseButton button, int x, int y) {
    if (button != drawing::MouseButton::Left || !charts_.Dragging) return;
    // Applies the release position as the last drag step. It passes true for the held button,
    // since false would end the drag before the move.
    Chart1MouseMove(x, y, true);
    EndDrag();
}

void SegmentModelingCore::ZoomClick(drawing::ZoomButton button) {
    // A drag works in pixels of the current scale, so it must not continue across a zoom.
    EndDrag();
    charts_.ZoomClick(button);
    view_->RepaintChart1();
}

void SegmentModelingCore::DrawingOptionsClick(const std::string& sender) {
    RefreshCrossSection();
    // The distance lines concern the cross section alone, so that box leaves the second chart as
    // it is.
    if (!base::SameTextIgnoreCase(sender, "DimensionsCheck")) view_->RepaintChart2();
}

void SegmentModelingCore::UpdateDragInfo() {
    // Chart1's hint is handed over as text for the label, which is why FormShow sets the hint
    // before it calls ModelChanged.
    form_.Get("DragInfo").SetCaption(drawing::SegmentModelingCharts::DragInfoText(ChartInputs(),
                                                                                   form_.Get("Chart1").HintText()));
}

// ---- Change tracking, saving, closing ---------------------------------------------

void SegmentModelingCore::ModelChanged() {
    // For changes that may alter the extent of the drawing: the drag ends first, then the next use
    // of the cross section fits the view again.
    EndDrag();
    charts_.FitPending = true;
    RefreshCrossSection();
    view_->RepaintChart2();
    UpdateDragInfo();
}

std::string SegmentModelingCore::TakeSnapshot() const {
    std::string s = ui::SegmentLCSnapshot(Model_);
    // Pending text that differs from the stored value is added, so "12" typed over "10.00" counts
    // as a change before it is committed.
    if (EditRow_ != 0 && EditText_ != CellText(EditCol_, EditRow_)) s += EditText_;
    return s;
}

// Tracking must be on before UpdateSaveAction runs, which otherwise just disables Save.
void SegmentModelingCore::TakeBaseline() {
    Baseline_ = TakeSnapshot();
    Tracking_ = true;
    aSave_->OnUpdate([this](ui::Action&) { UpdateSaveAction(); });
    UpdateSaveAction();
}

bool SegmentModelingCore::HasChanges() const { return Tracking_ && TakeSnapshot() != Baseline_; }

// Works the state out from scratch, so a value changed and then put back clears Modified_ and
// disables Save again. Invalid pending text disables Save even when other changes exist.
void SegmentModelingCore::UpdateSaveAction() {
    if (!Tracking_) {
        aSave_->SetEnabled(false);
        return;
    }
    bool changed = TakeSnapshot() != Baseline_;
    bool ok = true;
    if (EditRow_ != 0) {
        ok = PendingEditValid();
        if (!changed) changed = EditText_ != CellText(EditCol_, EditRow_);
    }
    Modified_ = changed;
    aSave_->SetEnabled(changed && ok);
}

// True means the form may close, also when nothing changed; saved_ is then not set. The task is
// not written here: saved_ marks Model_ as the result.
bool SegmentModelingCore::SaveModel() {
    // Checked before committing, because CommitEdit would drop the invalid text and the save would
    // go on without it.
    if (EditRow_ != 0 && !PendingEditValid()) {
        dialogs_.ShowMessage(app::LangText("save.invalid_fields"), ui::MessageKind::Warning, form_.Caption());
        return false;
    }
    CommitEdit(true);
    if (!HasChanges()) return true;
    saved_ = true;
    Modified_ = false;
    // With tracking off HasChanges is false, so the close that follows does not ask about changes
    // just saved.
    Tracking_ = false;
    aSave_->SetEnabled(false);
    return true;
}

void SegmentModelingCore::Action1Execute() {
    OpenFormHelp(launcher_, kSegmentModelingFormName, BaseDir);
}

void SegmentModelingCore::aSaveExecute() {
    if (SaveModel()) view_->CloseForm();
}

void SegmentModelingCore::btnCancelClick() {
    // Cancel gives up the changes without a question: FormCloseQuery then finds none to report.
    Tracking_ = false;
    view_->CloseForm();
}

}  // namespace korv::forms
