/*
 * Paints the task grid one cell at a time. Grid1DrawCell fills the background, clips to the cell,
 * then chooses the content by sheet kind and the calculated flag: the result hook, a symbol or
 * network drawing, a cable picture or the stacked lines of an overhead object. Header text and the
 * drag frame go on top. Overhead cells take their vertical positions from the row layout in the
 * scene's details, so cells of one row line up. Pen, brush and font are state shared through the
 * canvas, so each drawing step sets what it needs and may leave it changed for the next.
 */
#include "mainwindow/core/task_grid_painter.h"

#include <algorithm>
#include <cstdlib>

#include "base/text.h"
#include "drawing/equipment_symbols.h"
#include "drawing/tat_zero_diagram.h"
#include "mainwindow/core/main_window_core.h"
#include "model/current_sheet.h"
#include "model/reactor_model.h"
#include "model/sheet_store.h"

namespace korv::mainwindow {
namespace {

using drawing::Canvas;
using drawing::Rect;
using drawing::TColor;
using drawing::TextAlign;
using drawing::TextFormat;

// These sheet kinds hand their cells to the result hook once the task is calculated; the other
// kinds keep their own drawing.
bool IsLineKind(std::int32_t kind) {
    return kind == model::kTabOverhead || kind == model::kTabCable || kind == model::kTabOverheadCable;
}

// The row of that number in the segment at the column, or null.
template <class Sheet>
const auto* FindRow(const Sheet& sheet, int col, int row) {
    using RowType = std::remove_cvref_t<decltype(sheet.Segments[0].Lines[0])>;
    // Two lookups in turn, either of which can miss: the column selects the segment, then the row
    // number is searched in that segment alone. The pointer refers into the sheet, so it is good
    // only while the sheet's rows stay in place.
    const std::int32_t s = model::IndexOfSegment(sheet, col);
    // The cast gives this return the same pointer type as the last one, which the deduced return
    // type needs.
    if (s < 0) return static_cast<const RowType*>(nullptr);
    const auto& seg = sheet.Segments[static_cast<std::size_t>(s)];
    const std::int32_t r = model::IndexOfRow(seg, row);
    return r < 0 ? static_cast<const RowType*>(nullptr) : &seg.Lines[static_cast<std::size_t>(r)];
}

TextFormat Wrapped(TextAlign align) {
    TextFormat f;
    f.Align = align;
    f.SingleLine = false;
    f.WordWrap = true;
    return f;
}

TextFormat OneLine(TextAlign align) {
    TextFormat f;
    f.Align = align;
    f.VCenter = true;
    f.SingleLine = true;
    f.EndEllipsis = true;
    return f;
}

void ClearBrush(Canvas& canvas) { canvas.brush.Style = drawing::BrushStyle::Clear; }

// Replaces colour, width and style together, so nothing of an earlier wide or dashed pen reaches
// the next stroke. Despite the name, the style may be dashed or dotted.
void SolidPen(Canvas& canvas, TColor color, int width, drawing::PenStyle style = drawing::PenStyle::Solid) {
    canvas.pen = {color, width, style};
}

// A wrapped text standing on the bottom of its band, so that a short text
// sits right above the line under the band. A band of one line needs no
// measuring (the common case, and measuring is a second layout).
void BandText(Canvas& canvas, const Rect& band, const std::string& text, TextAlign align, int line_height) {
    if (text.empty() || band.Width() <= 0) return;
    Rect r = band;
    if (band.Height() > line_height) {
        const int h = canvas.WrappedTextHeight(text, band.Width());
        // For a band from 0 to 40, a text 15 high starts at 25. One 60 high would start at -20, so
        // the maximum holds it at 0 and its beginning stays in view.
        r.Top = std::max(band.Top, band.Bottom - h);
    }
    canvas.TextRect(r, text, Wrapped(align));
}

void Dot(Canvas& canvas, int x, int y, int r, TColor pen, TColor fill) {
    SolidPen(canvas, pen, 1);
    canvas.brush = {fill, drawing::BrushStyle::Solid};
    // The added 1 makes the box 2r + 1 wide and centres it on the pixel: with r = 2 it runs from x
    // - 2 to x + 3.
    canvas.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
}

void HLine(Canvas& canvas, int x1, int x2, int y) {
    canvas.MoveTo(x1, y);
    canvas.LineTo(x2, y);
}

}  // namespace

TaskGridTexts TaskGridTexts::From(const ui::LanguageTexts& texts) {
    TaskGridTexts t;
    t.detail = DetailTexts::From(texts);
    t.hv = texts.Lookup("MESSAGES", "ssvn", "sSVN");
    t.mv = texts.Lookup("MESSAGES", "sssn", "sSSN");
    t.lv = texts.Lookup("MESSAGES", "ssnn", "sSNN");
    return t;
}

// The scene borrows the task and the details by pointer, so it must not outlive the window. Zoom,
// resolution and visible columns are copied, and a scene kept across a scroll or zoom would hold
// the old values.
TaskGridScene TaskGridSceneOf(const MainWindowCore& window) {
    TaskGridScene s;
    s.task = &window.task();
    s.details = &window.object_details();
    s.zoom_percent = window.zoom_percent();
    s.ppi = window.pixels_per_inch();
    const ui::GridVisibleRange v = window.grid().VisibleRange();
    s.visible = {v.first_col, v.last_col};
    return s;
}

ResultCellPlace ResultCellPlaceOf(const MainWindowCore& window, int col, int row, const Rect& rect, bool selected) {
    const ui::GridViewCore& grid = window.grid();
    ResultCellPlace p;
    p.col = col;
    p.row = row;
    p.left = rect.Left;
    p.top = rect.Top;
    p.right = rect.Right;
    p.bottom = rect.Bottom;
    p.selected = selected;
    p.zoom_percent = window.zoom_percent();
    // The font is made at the unzoomed height; the zoom travels separately in zoom_percent.
    const drawing::Font font = GridFont(kGridFontHeight);
    p.grid_font_height = font.Height;
    p.font_name = font.Name;
    p.fixed_cols = grid.fixed_cols();
    p.fixed_rows = grid.fixed_rows();
    p.col_count = grid.col_count();
    p.left_col = grid.LeftCol();
    p.visible_col_count = grid.VisibleColCount();
    p.pixels_per_inch = window.pixels_per_inch();
    // The data cells' background the painter fills before the result cell.
    p.grid_color = drawing::clWhite;
    for (int k = 0; k < static_cast<int>(p.kind_tab_captions.size()); ++k)
        p.kind_tab_captions[static_cast<std::size_t>(k)] = window.kind_tab_caption(k);
    return p;
}

const TOverheadRowLayout& RowLayoutOf(const ObjectDetailsLayout& details, int row) {
    // Static because the function returns a reference, and a local record would be gone by the
    // time the caller read it. Rows outside the layouts share this one.
    static const TOverheadRowLayout empty;
    if (row < 0 || row >= static_cast<int>(details.DetailRowLayouts.size())) return empty;
    return details.DetailRowLayouts[static_cast<std::size_t>(row)];
}

// ---- Overhead objects ------------------------------------------------------------

void DrawEarthMark(Canvas& canvas, int x, int y, int margin) {
    // Only width and style are set here; the bars take the colour of the caller's pen. With margin
    // 6 the step f is 3: the stem ends at y + 6 and bars of half width 6, 5 and 1 lie at y + 6, y
    // + 9 and y + 12.
    const int f = std::max(margin / 2, 2);
    canvas.pen.Width = 1;
    canvas.pen.Style = drawing::PenStyle::Solid;
    canvas.MoveTo(x, y);
    canvas.LineTo(x, y + 2 * f);
    const int half[3] = {std::max(margin, 3), std::max(margin - 1, 2), 1};
    for (int i = 0; i < 3; ++i) HLine(canvas, x - half[i], x + half[i] + 1, y + (2 + i) * f);
}

void DrawDetailLine(Canvas& canvas, const DetailCellContext& c, const model::struct_CN& item, DetailItemKind kind,
                    int k, int y0, int band, TColor color) {
    const int m = c.details->DetailMargin;
    const int h = c.details->TextHeight;
    const Rect& r = c.rect;
    const int side = DetailWidthsFor(r.Width(), m).side;
    // The text band ends one margin above the line, which leaves room for the nodes.
    const int y = y0 + band + m;
    canvas.font.Color = color;
    ClearBrush(canvas);
    // A shield with mode 3 skips this branch and is drawn like a circuit, with named nodes and
    // continuation into the next cell.
    const bool ordinary_shield = kind == DetailItemKind::Shield && item.mode != 3;
    if (ordinary_shield) {
        BandText(canvas, {r.Left + m, y0, r.Right - m, y0 + band}, LineItemText(item), TextAlign::Center, h);
        const int x1 = r.Left + 2 * m;
        const int x2 = r.Right - 2 * m;
        SolidPen(canvas, color, std::max(m / 4, 1));
        HLine(canvas, x1, x2, y);
        const ShieldEarthMarks marks = EarthMarksOfShield(item.mode);
        // The marks stand a sixth of the line in from each end. For a line from 10 to 110 the
        // inset is 16, so they stand at 26 and 94.
        const int inset = (x2 - x1) / 6;
        if (marks.left) DrawEarthMark(canvas, x1 + inset, y, m);
        if (marks.right) DrawEarthMark(canvas, x2 - inset, y, m);
        return;
    }
    const std::string start = base::Trim(item.Bus1);
    const std::string end = base::Trim(item.Bus2);
    // A line that runs on reaches the cell's edge instead of stopping two margins short. On the
    // right it then also drops its end name and end node, because the neighbour draws that point
    // as its own start.
    const LineContinuation run = DetailLineContinuation(*c.sheet, c.col, c.row, kind, k, c.visible);
    const int x1 = run.from_left ? r.Left : r.Left + 2 * m;
    const int x2 = run.to_right ? r.Right - 1 : r.Right - 2 * m - 1;
    const int start_x = std::max(x1, r.Left + 2);
    BandText(canvas, {start_x, y0, start_x + side, y0 + band}, start, TextAlign::Left, h);
    // The middle text gets what the two side labels leave. In a narrow cell that width can fall to
    // zero or below, and BandText then draws nothing.
    BandText(canvas, {r.Left + 2 * m + side, y0, r.Right - 2 * m - side, y0 + band}, LineItemText(item),
             TextAlign::Center, h);
    if (!run.to_right) BandText(canvas, {x2 + 1 - side, y0, x2 + 1, y0 + band}, end, TextAlign::Right, h);
    SolidPen(canvas, color, std::max(m / 2, 2));
    HLine(canvas, x1, x2 + 1, y);
    const int dot = std::max(m - 1, 2);
    // Nodes come after the line because a node without a name is filled with the background: the
    // fill has to cover the line for it to look like an open ring.
    Dot(canvas, x1, y, dot, color, start.empty() ? c.background : color);
    if (!run.to_right) Dot(canvas, x2, y, dot, color, end.empty() ? c.background : color);
    // Dot leaves a solid brush behind, and the caller goes on to write text.
    ClearBrush(canvas);
}

void DrawObjectDetailCell(Canvas& canvas, const DetailCellContext& c, const model::struct_varLC& object) {
    const TOverheadRowLayout& L = RowLayoutOf(*c.details, c.row);
    // A row the layout does not use, or a cell of 15 pixels or less, keeps just its background.
    if (!L.Used || c.rect.Height() <= 15) return;
    const int m = c.details->DetailMargin;
    const Rect& r = c.rect;
    const TColor color = object.Line.General.flag || object.General.flagPOT ? kDetailAlertColor : drawing::clBlack;
    canvas.font = GridFont(c.details->DetailFontHeight);
    canvas.font.Color = color;
    ClearBrush(canvas);
    // Every position below is counted on from this y, so CableShift moves the whole stack down at
    // once.
    int y = r.Top + m + L.CableShift;

    canvas.TextRect({r.Left + m, y, r.Right - m, y + L.HeaderHeight}, ObjectHeaderText(object, *c.texts),
                    Wrapped(TextAlign::Center));
    y += L.HeaderHeight + m;

    // The three margins are the gap above the line, the gap below it and the gap after the note.
    // With margin 4, a line band of 14 and a note of 12, the step is 38: line at 18, note from 22
    // to 34, next shield at 38.
    const int shield_step = L.ShieldLineHeight + L.ShieldNoteHeight + 3 * m;
    const auto shields = DrawnShields(object.Line);
    for (std::size_t k = 0; k < shields.size(); ++k) {
        const int top = y + static_cast<int>(k) * shield_step;
        DrawDetailLine(canvas, c, *shields[k], DetailItemKind::Shield, static_cast<int>(k), top, L.ShieldLineHeight,
                       color);
        if (shields[k]->mode == 3) {
            const int note_top = top + L.ShieldLineHeight + 2 * m;
            canvas.font.Color = color;
            canvas.TextRect({r.Left + m, note_top, r.Right - m, note_top + L.ShieldNoteHeight},
                            ShieldPhaseNote(*c.texts, static_cast<int>(k) + 1), Wrapped(TextAlign::Center));
        }
    }
    // Advances by the row's count, not by this object's own. If the row is laid out for two
    // shields and this object has one, its circuits still start two steps down, level with those
    // of the neighbouring cells.
    y += L.ShieldCount * shield_step;

    const int circuit_step = L.CircuitLineHeight + L.CircuitNoteHeight + 3 * m;
    const auto circuits = DrawnCircuits(object.Line);
    for (std::size_t k = 0; k < circuits.size(); ++k) {
        const int top = y + static_cast<int>(k) * circuit_step;
        DrawDetailLine(canvas, c, *circuits[k], DetailItemKind::Circuit, static_cast<int>(k), top,
                       L.CircuitLineHeight, color);
        const int note_top = top + L.CircuitLineHeight + 2 * m;
        canvas.font.Color = color;
        canvas.TextRect({r.Left + m, note_top, r.Right - m, note_top + L.CircuitNoteHeight},
                        InsulatorText(*circuits[k]), Wrapped(TextAlign::Center));
    }
    y += L.CircuitCount * circuit_step;

    canvas.TextRect({r.Left + m, y, r.Right - m, y + L.GroundHeight}, GroundText(object, *c.texts),
                    Wrapped(TextAlign::Center));
}

// ---- Cable rows ------------------------------------------------------------------

namespace {

// A cable screen's earth mark at x: a dot on the lower screen line, a stem
// down to two steps above the inner bottom, three bars a step apart.
void CableEarthMark(Canvas& canvas, int x, int screen_y, int bottom, int d, int f) {
    Dot(canvas, x, screen_y, 2, drawing::clBlack, drawing::clBlack);
    SolidPen(canvas, drawing::clBlack, 1);
    const int stem_end = bottom - 2 * f;
    canvas.MoveTo(x, screen_y);
    canvas.LineTo(x, stem_end);
    // The last bar lands exactly on bottom: with bottom 100 and f = 8 the bars lie at 84, 92 and
    // 100.
    const int half[3] = {d, 2 * d / 3, 1};
    for (int i = 0; i < 3; ++i) HLine(canvas, x - half[i], x + half[i] + 1, stem_end + i * f);
}

}  // namespace

void DrawGeometryCell(Canvas& canvas, const DetailCellContext& c, const model::struct_varLC& cable_row) {
    const Rect& cell = c.rect;
    const int pad = std::max(ScaledPx(4, c.ppi), 2);
    const Rect in{cell.Left + pad, cell.Top + pad, cell.Right - pad, cell.Bottom - pad};
    const int w = in.Width();
    const int ih = in.Height();
    if (w <= 35 || ih <= 39) return;
    const int margin = DetailMetricsFor(c.zoom_percent, c.ppi, canvas.Metrics()).margin;
    // The zoomed height is capped at a tenth of the inner height so the texts fit a low cell, then
    // raised to at least 7. An inner height of 120 caps it at 12; at 50 the cap would be 5, so 7
    // is used.
    const int font_height = std::max(std::min(kGridFontHeight * c.zoom_percent / 100, ih / 10), 7);
    canvas.font = GridFont(font_height);
    canvas.font.Color = drawing::clBlack;
    const int h = canvas.TextHeight("Hg");

    const model::struct_varLine_Cable& cable = cable_row.Cable;
    const std::string start = base::Trim(cable.Bus1);
    const std::string end = base::Trim(cable.Bus2);
    // Both names get the same box, sized for the wider one but at most a quarter of the width, so
    // the two cannot meet in the middle.
    const int label_w = std::min(w / 4, 2 * margin + std::max(canvas.TextWidth(start), canvas.TextWidth(end)));
    const int xc = (in.Left + in.Right) / 2;
    // The inset is 8 percent of the width, at least 7, and at least half a label so that a name
    // centred on the node stays inside. A width of 200 gives 16, but a label 50 wide raises it to
    // 25.
    int x1 = in.Left + std::max(std::max(MulDiv(w, 8, 100), 7), (label_w + 1) / 2);
    int x2 = in.Right - (x1 - in.Left);
    const TOverheadRowLayout& L = RowLayoutOf(*c.details, c.row);
    // The layout's offset counts from the cell's top, not from the padded area, and is shared by
    // the row, which keeps the line level between cells. Without one the line sits at 41 percent
    // of the inner height.
    const int yc = L.CableLineOffset > 0 ? cell.Top + L.CableLineOffset : in.Top + MulDiv(ih, 41, 100);
    const LineContinuation run = DetailLineContinuation(*c.sheet, c.col, c.row, DetailItemKind::Circuit, 0, c.visible);
    // Done after x2 was mirrored from x1; moving x1 to the edge earlier would have shifted the
    // right end as well.
    if (run.from_left) x1 = cell.Left;
    if (run.to_right) x2 = cell.Right - 1;
    auto Y = [&](int p) { return in.Top + MulDiv(ih, p, 100); };

    // The cable line with its nodes and marker.
    SolidPen(canvas, drawing::clBlack, 1);
    HLine(canvas, x1, x2, yc);
    const int dot = std::max(margin - 1, 2);
    Dot(canvas, x1, yc, dot, drawing::clBlack, start.empty() ? c.background : drawing::clBlack);
    if (!run.to_right) Dot(canvas, x2, yc, dot, drawing::clBlack, end.empty() ? c.background : drawing::clBlack);
    const int hw = std::max(MulDiv(x2 - x1, 22, 100), 6);
    const int hh = std::max(margin + 1, 3);
    SolidPen(canvas, kCableMarkerPen, 1);
    canvas.brush = {kCableMarkerBrush, drawing::BrushStyle::Solid};
    canvas.RoundRect(xc - hw, yc - hh, xc + hw + 1, yc + hh + 1, 4 * margin, 4 * margin);
    const int stroke = std::max(hw / 4, 2);
    for (int dy : {-2, 0, 2}) HLine(canvas, xc - stroke, xc + stroke + 1, yc + dy);

    // Texts.
    ClearBrush(canvas);
    canvas.font.Color = drawing::clBlack;
    auto name_box = [&](int x) {
        // The box is centred on the node, then pushed back into the cell. In a cell from 0 to 200,
        // a label 50 wide at x = 0 moves from -25 to 0. The inner maximum keeps the upper bound
        // from falling below the lower one, which std::clamp requires.
        const int left = std::clamp(x - label_w / 2, cell.Left, std::max(cell.Left, cell.Right - label_w));
        return Rect{left, yc - hh - h - 1, left + label_w, yc - hh - 1};
    };
    canvas.TextRect(name_box(x1), start, OneLine(TextAlign::Center));
    if (!run.to_right) canvas.TextRect(name_box(x2), end, OneLine(TextAlign::Center));
    canvas.TextRect({in.Left, in.Top, in.Right, in.Top + h}, base::Trim(cable.Cable.Title), OneLine(TextAlign::Center));
    canvas.TextRect({in.Left, in.Top + h, in.Right, in.Top + 2 * h}, CableNameText(cable_row, *c.texts),
                    OneLine(TextAlign::Center));
    // The phases, and the screen with its earth marks.
    const int y14 = Y(14);
    const int y47 = Y(47);
    const int phase_w = std::max(std::min((y47 - y14) / 7, ScaledPx(2, c.ppi)), 1);
    for (int i = 1; i <= 3; ++i) {
        SolidPen(canvas, kPhaseColors[i - 1], phase_w);
        // The phases divide the space between the two screen lines into quarters: for 20 and 60
        // they lie at 30, 40 and 50.
        HLine(canvas, x1, x2 + 1, y14 + (y47 - y14) * i / 4);
    }
    const std::int32_t cores = cable.Cable.Core_Count;
    const std::int32_t mode = cable.General.Mode;
    if (cores == 0 || cores == 2 || cores == 4) {
        SolidPen(canvas, drawing::clBlack, 1, drawing::PenStyle::Dash);
        if (mode == 3) {
            // Both screen lines are broken around the points at one and two thirds, and crossed
            // dotted strokes bridge the gaps. For x1 = 0 and x2 = 170, g is 10, the cuts are at 56
            // and 113, and the pieces run 0 to 46, 66 to 103 and 123 to 171.
            const int g = std::max((x2 - x1) / 17, 3);
            const int xs[2] = {x1 + (x2 - x1) / 3, x1 + 2 * (x2 - x1) / 3};
            const int from[3] = {x1, xs[0] + g, xs[1] + g};
            const int to[3] = {xs[0] - g, xs[1] - g, x2 + 1};
            for (int y : {y14, y47})
                for (int i = 0; i < 3; ++i) HLine(canvas, from[i], to[i], y);
            SolidPen(canvas, drawing::clBlack, 1, drawing::PenStyle::Dot);
            for (int xi : xs) {
                canvas.MoveTo(xi - g, y14);
                canvas.LineTo(xi + g, y47);
                canvas.MoveTo(xi - g, y47);
                canvas.LineTo(xi + g, y14);
            }
        } else {
            HLine(canvas, x1, x2 + 1, y14);
            HLine(canvas, x1, x2 + 1, y47);
        }
        const int d = std::max(std::min(margin + 2, w / 30), 3);
        // A sixth of the space under the lower screen line: 60 pixels give steps of 10, so the
        // stem is 40 long and the bars take the remaining 20.
        const int f = std::max((in.Bottom - y47) / 6, 1);
        // Mode 1 marks the start alone, mode 2 both ends, mode 3 both ends and the middle. Other
        // modes draw the screen without marks.
        if (mode >= 1 && mode <= 3) CableEarthMark(canvas, x1, y47, in.Bottom, d, f);
        if (mode == 2 || mode == 3) CableEarthMark(canvas, x2, y47, in.Bottom, d, f);
        if (mode == 3) CableEarthMark(canvas, xc, y47, in.Bottom, d, f);
    }
    // A core count of 4 gets this solid line in addition to the screen, while 5 gets it without
    // one.
    if (cores == 4 || cores == 5) {
        SolidPen(canvas, drawing::clBlack, 1);
        HLine(canvas, x1, x2 + 1, Y(52));
    }

    const bool cpl = cable_row.General.flagPOT;
    ClearBrush(canvas);
    canvas.font.Color = drawing::clBlack;
    // When the alert text follows, the earthing text gives up one text line at the bottom so the
    // two do not overlap.
    canvas.TextRect({in.Left, Y(77) + 1, in.Right, in.Bottom - (cpl ? h : 0)}, EarthingText(cable_row.General),
                    OneLine(TextAlign::Center));
    if (cpl) {
        canvas.font.Color = kDetailAlertColor;
        canvas.TextRect({in.Left, in.Bottom - h, in.Right, in.Bottom}, c.texts->scpl, OneLine(TextAlign::Center));
    }
}

// ---- The cell ----------------------------------------------------------------------

void TaskGridPainter::Grid1DrawCell(Canvas& canvas, const TaskGridScene& scene, int col, int row, const Rect& rect,
                                    ui::GridCellState state) const {
    if (!scene.task || !scene.details) return;
    const model::struct_Task& task = *scene.task;
    const std::int32_t kind = task.General.Tab_El;

    canvas.font = GridFont(kGridFontHeight);
    canvas.pen = {};
    // Fixed takes precedence, so a fixed cell that is also selected keeps the fixed colour.
    const TColor background = state.fixed ? kFixedCellColor : state.selected ? kSelectedCellColor : drawing::clWhite;
    canvas.brush = {background, drawing::BrushStyle::Solid};
    canvas.FillRect(rect);
    // Saved before the clip is narrowed, so the restore at the end lifts it again. Otherwise each
    // cell's clip would intersect with the previous one and later cells would come out blank.
    const int saved = canvas.SaveState();
    const bool antialias = canvas.Antialias();
    canvas.IntersectClip(rect);
    canvas.font.Color = drawing::clBlack;

    const std::optional<std::string> header = TaskGridHeaderText(task, col, row);
    if (col >= kFirstDataCol && row >= 1) {
        // Results start at row 1, the drawings below only at kFirstDataRow. With no hook set, a
        // calculated line sheet shows background and headers but does not fall back to the object
        // details.
        if (IsLineKind(kind) && task.General.fCalc) {
            if (draw_result_cell) draw_result_cell(canvas, col, row, rect, state.selected);
        } else if (row >= kFirstDataRow) {
            if (kind == model::kTabTAT) {
                const model::struct_sheetTATs* sheet = model::CurrentTATSheet(task);
                // The lookup uses the first data column whatever col is, because columns 2 to 4
                // are three views of one object, not separate segments.
                if (const model::struct_varTAT* tat = sheet ? FindRow(*sheet, kFirstDataCol, row) : nullptr) {
                    if (col == 2) {
                        ClearBrush(canvas);
                        canvas.TextOut(rect.Left + 8, rect.Top + 8, TATCellTitle(*tat));
                        canvas.TextOut(rect.Left + 8, rect.Top + 25, TATCellPower(*tat));
                        drawing::DrawTatSymbol(canvas, {rect.Left, rect.Top + 45, rect.Right, rect.Bottom}, *tat,
                                               texts.hv, texts.mv, texts.lv);
                    } else if (col == 3 || col == 4) {
                        // Positive sequence, then zero sequence; screen
                        // colours, scale 1.
                        drawing::DrawTATZeroDetail(canvas, rect, *tat, col == 3 ? 1 : 2, false, 1.0);
                    }
                }
            } else if (kind == model::kTabReac) {
                const model::struct_sheetREACs* sheet = model::CurrentReacSheet(task);
                // As above, one object fills the whole row: symbol in column 2, networks in
                // columns 3 and 4.
                if (const model::struct_varReac* reac = sheet ? FindRow(*sheet, kFirstDataCol, row) : nullptr) {
                    if (col == 2) {
                        ClearBrush(canvas);
                        canvas.TextOut(rect.Left + 8, rect.Top + 8, ReacCellTitle(*reac));
                        drawing::DrawReactorSymbol(canvas, {rect.Left, rect.Top + 28, rect.Right, rect.Bottom},
                                                   model::GetReactorKind(reac->Reac), drawing::clBlack);
                    } else if (col == 3 || col == 4) {
                        drawing::DrawReactorNetwork(canvas, rect, *reac,
                                                    col == 3 ? drawing::rdsPositive : drawing::rdsZero,
                                                    drawing::clBlack, 0.0);
                    }
                }
            } else if (const model::struct_sheetLC* sheet = model::CurrentLineSheet(task)) {
                // May be negative, but FindRow makes the same lookup and returns null in that
                // case, so s is used as an index only once an object was found.
                const std::int32_t s = model::IndexOfSegment(*sheet, col);
                const model::struct_varLC* object = FindRow(*sheet, col, row);
                if (object) {
                    // The context holds pointers to the sheet, the details and the texts, and
                    // lives only for this one cell.
                    DetailCellContext c{sheet,           col,          row, rect, background, scene.details,
                                        scene.visible, scene.zoom_percent, scene.ppi, &texts.detail};
                    // The segment, not the object, decides the picture: type 1 is drawn as cable
                    // geometry, any other type as an overhead object.
                    if (sheet->Segments[static_cast<std::size_t>(s)].General.TypeSegment == 1)
                        DrawGeometryCell(canvas, c, *object);
                    else
                        DrawObjectDetailCell(canvas, c, *object);
                }
            }
        }
    }

    // Drawn after the content so that nothing in the cell covers it; font and brush are set again
    // because the drawings above change them.
    if (header) {
        canvas.font = GridFont(kGridFontHeight);
        canvas.font.Color = drawing::clBlack;
        ClearBrush(canvas);
        canvas.TextRect({rect.Left + 3, rect.Top + 2, rect.Right - 3, rect.Bottom - 2}, *header,
                        OneLine(TextAlign::Center));
    }

    if (scene.drag_target && scene.drag_target->Contains(col, row)) {
        ClearBrush(canvas);
        SolidPen(canvas, kDragTargetColor, 2, drawing::PenStyle::Dash);
        // Inset by one pixel so that the two pixel wide frame is not cut off by the cell's clip.
        canvas.Rectangle(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    }
    // The symbols switch antialiasing on; the next cell starts sharp again.
    if (canvas.Antialias() != antialias) canvas.SetAntialias(antialias);
    // Pairs with the save above; the early return for an incomplete scene comes before that save,
    // so the two stay balanced.
    canvas.RestoreState(saved);
}

}  // namespace korv::mainwindow
