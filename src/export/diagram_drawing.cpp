/*
 * Paints a diagram that has already been laid out, and renders its sections to PNG pictures.
 * DrawDiagram chooses the line, task or passport view and gives its routines a Painter with the
 * canvas and colours. They share the canvas state: pen, brush and font stay as the last routine
 * left them, so the order of calls matters. For a picture, a copy of one section is laid out at 96
 * pixels per inch to measure it, laid out again at the resolution that fits, then drawn and
 * encoded. RenderDiagramPngs does this for every section, on several threads where it can.
 */
#include "export/diagram_drawing.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <exception>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "base/text.h"
#include "drawing/bitmap.h"
#include "drawing/cairo_canvas.h"
#include "drawing/rounding.h"
#include "export/passport_output.h"

namespace korv::exportx {

namespace {

using drawing::BrushStyle;
using drawing::Canvas;
using drawing::DivTrunc;
using drawing::PenStyle;
using drawing::Rect;
using drawing::TColor;
using drawing::TextAlign;

// 0x00BBGGRR.
constexpr TColor kSeparateColor = 0x935F26;     // (38, 95, 147)
constexpr TColor kZ1Color = 0x8D5D23;           // (35, 93, 141)
constexpr TColor kShuntColor = 0x008000;        // (0, 128, 0)
constexpr TColor kBraceColor = 0x6A4574;        // (116, 69, 106)
constexpr TColor kHeaderFill = 0xF1EDE8;        // (232, 237, 241)
constexpr TColor kEmphasisFill = 0xF8F2EA;      // (234, 242, 248)
constexpr TColor kEmptyFirstFill = 0xF8F7F6;    // (246, 247, 248)
constexpr TColor kTableGrid = 0xC2B9AE;         // (174, 185, 194)
constexpr TColor kTableText = 0x332314;         // (20, 35, 51)
constexpr TColor kTableSecondary = 0x6F522B;    // (43, 82, 111)
constexpr TColor kCableOutline = 0x855B14;      // (20, 91, 133)
constexpr TColor kCableFill = 0xFAF3E9;         // (233, 243, 250)
constexpr TColor kPhaseColors[3] = {0x800000, 0x008000, 0x0000FF};  // navy, green, red
// An index into the system colours, not a fixed RGB value; PrintColors does not change it.
constexpr TColor kButtonShadow = drawing::kSystemColorFlag | 16;

// What every paint routine shares: the diagram, the canvas and the colours
// of the background and the text.
struct Painter {
    const TExportLineDiagram& d;
    Canvas& c;
    TColor background;
    TColor text;

    // Turns diagram units into pixels at the scale of the layout. Small values can come out as 0,
    // so pen widths and radii use u1, which gives at least 1.
    std::int32_t u(std::int32_t n) const { return ScaleDiagramUnits(d, n); }
    std::int32_t u1(std::int32_t n) const { return std::max(1, u(n)); }

    void FontHeight(std::int32_t units, bool at_least_one) {
        c.font.Name = "Segoe UI";
        // A negative height asks for the height of the characters, not of the whole text cell, as
        // in the GDI convention.
        c.font.Height = -(at_least_one ? u1(units) : u(units));
        c.font.Orientation = 0;
    }
    void Line(int x1, int y1, int x2, int y2) {
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    }
    // The text's top-left corner at (x, y), no background.
    void TextTransparent(int x, int y, const std::string& s) {
        if (s.empty()) return;
        // The brush stays clear after the call; whoever fills a shape next has to set its style
        // again.
        c.brush.Style = BrushStyle::Clear;
        c.TextOut(x, y, s);
    }
    // One line vertically centred in r, cut with an ellipsis.
    void TextInRect(const std::string& s, const Rect& r, TColor color, TextAlign align) {
        if (s.empty()) return;
        c.font.Color = color;
        c.brush.Style = BrushStyle::Clear;
        drawing::TextFormat f;
        f.Align = align;
        f.VCenter = true;
        f.SingleLine = true;
        f.EndEllipsis = true;
        c.TextRect(r, s, f);
    }
};

// Tests the horizontal extent only, with touching edges counted as visible. Rows and tables check
// their vertical extent themselves.
bool Visible(const TDiagramSection& s, const Rect& clip) { return s.XRight >= clip.Left && s.XLeft <= clip.Right; }

// ---- Line view ---------------------------------------------------------------

void DrawShunt(Painter& p, int x, int y, TColor color, const TDiagramBranch& b) {
    Canvas& c = p.c;
    // Only the colour is set; the pen keeps the width DrawBranch gave it.
    c.pen.Color = color;
    c.brush = {color, BrushStyle::Solid};
    c.Ellipse(x - p.u(3), y - p.u(3), x + p.u(3), y + p.u(3));
    // Going down from the line: a lead, the two capacitor plates at 16 and 21, a second lead and
    // the earth bars at 34 and 38. The two texts stand below at 43 and 61, each centred on x.
    p.Line(x, y, x, y + p.u(16));
    p.Line(x - p.u(10), y + p.u(16), x + p.u(10), y + p.u(16));
    p.Line(x - p.u(10), y + p.u(21), x + p.u(10), y + p.u(21));
    p.Line(x, y + p.u(21), x, y + p.u(34));
    p.Line(x - p.u(7), y + p.u(34), x + p.u(7), y + p.u(34));
    p.Line(x - p.u(4), y + p.u(38), x + p.u(4), y + p.u(38));
    c.brush.Style = BrushStyle::Clear;
    c.font.Color = kShuntColor;
    p.TextTransparent(x - DivTrunc(c.TextWidth(b.B1Text), 2), y + p.u(43), b.B1Text);
    p.TextTransparent(x - DivTrunc(c.TextWidth(b.B0Text), 2), y + p.u(61), b.B0Text);
}

void DrawBranch(Painter& p, const TDiagramSection& s, const TDiagramBranch& b) {
    const auto& d = p.d;
    Canvas& c = p.c;
    // at() raises on a node number outside the list instead of reading past its end.
    const int x1 = d.Nodes.at(static_cast<std::size_t>(b.StartNode)).X;
    const int x2 = d.Nodes.at(static_cast<std::size_t>(b.EndNode)).X;
    const int y = DiagramRowTop(d, b.Lane);
    int xm = DivTrunc(x1 + x2, 2);
    const TColor color = s.Separate ? kSeparateColor : p.text;
    c.pen = {color, p.u1(2), PenStyle::Solid};
    p.Line(x1, y, x2, y);
    c.font.Color = p.text;
    c.brush.Style = BrushStyle::Clear;
    // Without tables the values are written above and below the line, and neither the impedance
    // box nor the shunts are drawn.
    if (!d.ShowTables) {
        p.TextTransparent(xm - DivTrunc(c.TextWidth(b.TextAbove), 2), y - p.u(25), b.TextAbove);
        p.TextTransparent(xm - DivTrunc(c.TextWidth(b.TextBelow), 2), y + p.u(11), b.TextBelow);
        return;
    }
    // The braces sit in the middle of the section: the impedance moves aside.
    if (d.ShowMutuals && !s.Mutuals.empty()) xm = x1 + DivTrunc(x2 - x1, 4);
    // Filled with the background, so the box hides the piece of line beneath it; it must be drawn
    // after the line.
    c.brush = {p.background, BrushStyle::Solid};
    c.Rectangle(xm - p.u(19), y - p.u(6), xm + p.u(19), y + p.u(7));
    c.brush.Style = BrushStyle::Clear;
    c.font.Color = kZ1Color;
    p.TextTransparent(x1 + p.u(29), y - p.u(25), b.Z1Text);
    c.font.Color = p.text;
    // Taking off the text's width makes it end 29 units before the right node, as the Z1 text
    // starts 29 after the left one.
    p.TextTransparent(x2 - p.u(29) - c.TextWidth(b.Z0Text), y - p.u(25), b.Z0Text);
    DrawShunt(p, x1 + p.u(70), y, color, b);
    DrawShunt(p, x2 - p.u(70), y, color, b);
}

void DrawMutualBraces(Painter& p, const TDiagramSection& s) {
    const auto& d = p.d;
    if (!d.ShowMutuals) return;
    Canvas& c = p.c;
    c.pen = {kBraceColor, p.u1(1), PenStyle::Solid};
    c.font.Color = kBraceColor;
    // Set once for all the braces: the texts in between change only the brush's style, and the
    // dots switch it back to solid.
    c.brush.Color = kBraceColor;
    const auto n = static_cast<std::int32_t>(s.Mutuals.size());
    for (std::int32_t k = 0; k < n; ++k) {
        const TDiagramMutual& m = s.Mutuals[static_cast<std::size_t>(k)];
        const std::int32_t la = BranchLane(s, m.BranchA), lb = BranchLane(s, m.BranchB);
        // A negative lane means that the branch was not found, and a brace within one lane would
        // have no height. The skipped mutual still keeps its place in the spread of x.
        if (la < 0 || lb < 0 || la == lb) continue;
        const int top = DiagramRowTop(d, std::min(la, lb));
        const int bot = DiagramRowTop(d, std::max(la, lb));
        // Spreads the braces 38 units apart around the middle of the section: 2 braces stand at
        // -19 and 19, 3 at -38, 0 and 38.
        const int x = DivTrunc(s.XLeft + s.XRight, 2) + p.u(38 * k - 19 * (n - 1));
        // Half a lane pitch below the upper lane, however far apart the lanes.
        const int mid = DivTrunc(d.LanePitch, 2) + top;
        const int dd = p.u(13);
        // A Bezier chain takes one start point and three for each curve: 19 points make 6 curves.
        // The repeated points straighten the long sides, and the tip points left at mid.
        const drawing::Point pts[19] = {
            {x + p.u(8), top},   {x, top},          {x, top + dd},      {x, top + dd},    {x, top + dd},
            {x, mid - dd},       {x, mid - dd},     {x, mid - p.u(5)},  {x - p.u(3), mid}, {x - p.u(9), mid},
            {x - p.u(3), mid},   {x, mid + p.u(5)}, {x, mid + dd},      {x, mid + dd},    {x, bot - dd},
            {x, bot - dd},       {x, bot - dd},     {x, bot},           {x + p.u(8), bot}};
        c.PolyBezier(pts);
        c.brush.Style = BrushStyle::Solid;
        c.Ellipse(x + p.u(6), top - p.u(2), x + p.u(11), top + p.u(3));
        c.Ellipse(x + p.u(6), bot - p.u(2), x + p.u(11), bot + p.u(3));
        c.brush.Style = BrushStyle::Clear;
        // Measured while the text is still horizontal, because the width is then used along the
        // vertical.
        const int tw = c.TextWidth(m.Text);
        // In tenths of a degree: the text runs upwards. Starting half its width below mid, it is
        // centred on the brace's tip.
        c.font.Orientation = 900;
        try {
            p.TextTransparent(x - p.u(25), mid + DivTrunc(tw, 2), m.Text);
        } catch (...) {
            // The canvas outlives this call, so a failure must not leave it writing vertical text.
            c.font.Orientation = 0;
            throw;
        }
        c.font.Orientation = 0;
    }
}

void DrawNode(Painter& p, const TDiagramNode& n, const std::string& default_label) {
    Canvas& c = p.c;
    const int y = DiagramRowTop(p.d, n.Lane);
    const TColor color = n.Separate ? kSeparateColor : p.text;
    c.pen = {color, p.u1(2), PenStyle::Solid};
    c.font.Color = color;
    // The filled box covers the ends of the branch lines, which run to the node's centre.
    c.brush = {p.background, BrushStyle::Solid};
    Rect r{n.X - p.u(25), y - p.u(15), n.X + p.u(25), y + p.u(15)};
    c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    c.brush.Style = BrushStyle::Clear;
    r.Left += p.u(3);
    r.Right -= p.u(3);
    // The label keeps whatever font the sections left behind.
    p.TextInRect(n.Name.empty() ? default_label : n.Name, r, color, TextAlign::Center);
}

// The tables' cursor: the row's top, the next cell's left edge and the row
// height.
struct TableCursor {
    int x = 0;
    int y = 0;
    int height = 0;
};

void DrawTableCell(Painter& p, const TDiagramSection& s, TableCursor& at, const std::string& text, std::size_t col,
                   bool emphasis, bool header, std::size_t span) {
    Canvas& c = p.c;
    int w = 0;
    // A cell over several columns adds up their widths; the bound of 8 keeps a span at the edge
    // inside the array.
    for (std::size_t k = col; k < col + span && k < 8; ++k) w += s.ColumnWidths[k];
    const Rect cell{at.x, at.y, at.x + w, at.y + at.height};
    TColor fill = drawing::clWhite;
    if (header)
        fill = kHeaderFill;
    else if (emphasis)
        fill = kEmphasisFill;
    else if (col == 0 && text.empty())
        fill = kEmptyFirstFill;
    c.brush = {fill, BrushStyle::Solid};
    c.pen = {kTableGrid, p.u1(1), PenStyle::Solid};
    // One pixel further right and down, so neighbours share their borders.
    c.Rectangle(cell.Left, cell.Top, cell.Right + 1, cell.Bottom + 1);
    c.brush.Style = BrushStyle::Clear;
    const bool bold = header || emphasis;
    c.font.Bold = bold;
    c.font.Color = kTableText;
    const auto lines = DiagramTextLines(text);
    const int lh = c.TextHeight("0g");
    // Centres the lines as a block: two lines of 14 in a row of 40 start 6 below the top. Text too
    // tall for the row starts 1 pixel below it.
    int top = cell.Top + std::max(1, DivTrunc(at.height - static_cast<int>(lines.size()) * lh, 2));
    // Headings are centred, the first two columns of a data row are flush left, the others flush
    // right.
    const TextAlign align = header ? TextAlign::Center : col <= 1 ? TextAlign::Left : TextAlign::Right;
    const int pad = std::max(2, p.u(5));
    drawing::TextFormat f;
    f.Align = align;
    f.VCenter = true;
    f.SingleLine = true;
    f.EndEllipsis = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // In the first two columns only the first line is the main text; the further ones are
        // plain and in the secondary colour.
        if (!header && col <= 1 && i > 0) {
            c.font.Bold = false;
            c.font.Color = kTableSecondary;
        }
        if (!header && col == 6) c.font.Color = kTableSecondary;
        // An empty line draws nothing but still takes up its height.
        if (!lines[i].empty()) c.TextRect(Rect{cell.Left + pad, top, cell.Right - pad, top + lh}, lines[i], f);
        top += lh;
    }
    // The cursor moves by the full width, so the cells of a row have to be drawn from left to
    // right without gaps.
    at.x += w;
}

// Rows that only touch the edge of the clip count as visible.
bool RowVisible(int y, int height, const Rect& clip) { return clip.Top <= y + height && y <= clip.Bottom; }

// A title row of a table, bold at 14; y moves below it.
void DrawTableTitle(Painter& p, const std::string& title, int left, int width, int& y, int height) {
    p.FontHeight(14, true);
    p.c.font.Bold = true;
    p.c.font.Color = p.text;
    p.c.brush.Style = BrushStyle::Clear;
    p.TextInRect(title, Rect{left, y, left + width, y + height}, p.text, TextAlign::Left);
    y += height;
}

void DrawParameterTables(Painter& p, const TDiagramSection& s, const Rect& clip) {
    if (s.TableWidth == 0) return;
    if (s.TableTop > clip.Bottom || s.TableTop + s.TableHeight < clip.Top) return;
    Canvas& c = p.c;
    // Centres the tables in the section: a width of 800 in a section from 0 to 1000 starts at 100.
    const int left = s.XLeft + DivTrunc(s.XRight - s.XLeft - s.TableWidth, 2);
    int y = s.TableTop;
    c.font.Name = "Segoe UI";
    c.font.Orientation = 0;
    // Table 2 stands first on the page, with table 1 below it. Either is left out when it has no
    // rows.
    if (!s.Rows2.empty()) {
        DrawTableTitle(p, s.Table2Title, left, s.TableWidth, y, s.TitleRowHeight);
        p.FontHeight(12, true);
        if (RowVisible(y, s.HeaderRowHeight, clip)) {
            TableCursor at{left, y, s.HeaderRowHeight};
            // The first cell takes up columns 0 and 1, so the others start at 2 and entry 1 of the
            // header is not drawn.
            DrawTableCell(p, s, at, s.Header2[0], 0, false, true, 2);
            for (std::size_t col = 2; col < 8; ++col) DrawTableCell(p, s, at, s.Header2[col], col, false, true, 1);
        }
        // y moves on for rows outside the clip too, otherwise the following ones would shift while
        // scrolling.
        y += s.HeaderRowHeight;
        for (const TDiagramParameterRow& row : s.Rows2) {
            if (RowVisible(y, s.DataRowHeight, clip)) {
                TableCursor at{left, y, s.DataRowHeight};
                DrawTableCell(p, s, at, row.Cells[0], 0, true, false, 2);
                for (std::size_t col = 2; col < 8; ++col) DrawTableCell(p, s, at, row.Cells[col], col, true, false, 1);
            }
            y += s.DataRowHeight;
        }
        y += p.u(12);
    }
    if (s.Rows1.empty()) return;  // the font of the last cell stays on the canvas
    DrawTableTitle(p, s.Table1Title, left, s.TableWidth, y, s.TitleRowHeight);
    p.FontHeight(11, true);
    c.font.Bold = false;
    p.TextInRect(s.Table1Subtitle, Rect{left, y, left + s.TableWidth, y + s.SubtitleRowHeight}, p.text,
                 TextAlign::Left);
    y += s.SubtitleRowHeight;
    p.FontHeight(12, true);
    if (RowVisible(y, s.HeaderRowHeight, clip)) {
        TableCursor at{left, y, s.HeaderRowHeight};
        for (std::size_t col = 0; col < 8; ++col) DrawTableCell(p, s, at, s.Header1[col], col, false, true, 1);
    }
    y += s.HeaderRowHeight;
    for (const TDiagramParameterRow& row : s.Rows1) {
        if (RowVisible(y, s.DataRowHeight, clip)) {
            TableCursor at{left, y, s.DataRowHeight};
            for (std::size_t col = 0; col < 8; ++col)
                DrawTableCell(p, s, at, row.Cells[col], col, row.Emphasis, false, 1);
        }
        y += s.DataRowHeight;
    }
    if (!s.Table1Footnote.empty()) {
        p.FontHeight(11, true);
        c.font.Bold = false;
        c.font.Color = p.text;
        c.brush.Style = BrushStyle::Clear;
        drawing::TextFormat f;
        f.SingleLine = false;
        f.WordWrap = true;
        c.TextRect(Rect{left, y + p.u(5), left + s.TableWidth, y + s.FootnoteHeight}, s.Table1Footnote, f);
    }
    // The line view sets its font once before the sections, so the height and plain style are
    // given back here for what is drawn next.
    p.FontHeight(14, true);
    c.font.Bold = false;
    c.brush.Style = BrushStyle::Clear;
}

void DrawLineView(Painter& p, const Rect& clip, const std::string& default_label) {
    const auto& d = p.d;
    Canvas& c = p.c;
    c.brush = {p.background, BrushStyle::Solid};
    c.FillRect(clip);
    c.brush.Style = BrushStyle::Clear;
    // Set once for all sections; captions and branch texts rely on it and change only boldness and
    // colour.
    p.FontHeight(14, false);
    for (const auto& sp : d.Sections) {
        const TDiagramSection& s = *sp;
        if (!Visible(s, clip)) continue;
        c.font.Bold = true;
        c.font.Color = p.text;
        // The separator stands also when there is no subtitle.
        p.TextTransparent(s.XLeft + p.u(23), p.u(14), s.Caption + "  ·  " + s.Subtitle);
        c.pen = {kButtonShadow, p.u1(1), PenStyle::Solid};
        p.Line(s.XLeft + p.u(23), p.u(39), s.XRight - p.u(23), p.u(39));
        c.font.Bold = false;
        for (const TDiagramBranch& b : s.Branches) DrawBranch(p, s, b);
        // After the branches, so the braces and their dots lie on top of the lines.
        DrawMutualBraces(p, s);
        if (d.ShowTables) DrawParameterTables(p, s, clip);
    }
    // Last, so that the node boxes cover the line ends.
    for (const TDiagramNode& n : d.Nodes)
        if (n.X - p.u(26) <= clip.Right && n.X + p.u(26) >= clip.Left) DrawNode(p, n, default_label);
}

// ---- Task view ---------------------------------------------------------------

struct TaskCellPlace {
    // The place of one cell. It holds references to objects of the caller and is valid only while
    // that cell is being drawn.
    const TDiagramSection& s;
    const TTaskDiagramCell& prev;  // same row of the adjacent sections; blank when none
    const TTaskDiagramCell& next;
    const TTaskDiagramRow& row;
    // xa and xb are the ends of an unjoined track, 24 units inside the section, and xm lies
    // halfway between them.
    int xa = 0;
    int xb = 0;
    int xm = 0;
};

void CellLine(Painter& p, const TaskCellPlace& at, const std::string& text, int y, std::int32_t inset) {
    // The inset narrows the text from both sides: captions at the same height as a track's end
    // names use 78, the other texts 8.
    p.TextInRect(text, Rect{at.s.XLeft + p.u(inset), y, at.s.XRight - p.u(inset), y + p.u1(15)}, p.text,
                 TextAlign::Center);
}

void DrawJunction(Painter& p, int x, int y, bool filled) {
    // For a radius of 3 the box is 7 pixels wide with x in its middle. A filled dot marks a named
    // end, a hollow one an end without a name.
    const int r = p.u1(3);
    p.c.brush = {filled ? p.text : p.background, BrushStyle::Solid};
    p.c.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
}

void DrawEarth(Painter& p, int x, int y) {
    // The pen stays at width 1 for whatever the caller draws next.
    p.c.pen.Width = 1;
    DrawJunction(p, x, y, true);
    p.Line(x, y, x, y + p.u(12));
    p.Line(x - p.u(6), y + p.u(12), x + p.u(6) + 1, y + p.u(12));
    p.Line(x - p.u(4), y + p.u(15), x + p.u(4) + 1, y + p.u(15));
    p.Line(x - p.u(2), y + p.u(18), x + p.u(2) + 1, y + p.u(18));
}

// The track of a neighbouring cell that a track k can join: its lower
// track k, or its upper track k when that is a connected one.
const TTaskDiagramTrack* NeighbourTrack(const TTaskDiagramCell& cell, std::size_t k, bool upper) {
    const auto& tracks = upper ? cell.UpperTracks : cell.LowerTracks;
    // Covers a neighbour with fewer tracks, so a track without a counterpart simply stays
    // unjoined.
    if (k >= tracks.size()) return nullptr;
    if (upper && tracks[k].Kind != 3) return nullptr;
    return &tracks[k];
}

void DrawTrack(Painter& p, const TaskCellPlace& at, const TTaskDiagramTrack& t, std::size_t k, int y, bool upper,
               const std::string& default_label) {
    Canvas& c = p.c;
    const TTaskDiagramTrack* left = NeighbourTrack(at.prev, k, upper);
    const TTaskDiagramTrack* right = NeighbourTrack(at.next, k, upper);
    // Both names must be present and equal apart from ASCII case. Nameless ends do not join,
    // although they show the same default label.
    const bool join_left = !t.StartName.empty() && left && base::AsciiEqualIgnoreCase(t.StartName, left->EndName);
    const bool join_right = !t.EndName.empty() && right && base::AsciiEqualIgnoreCase(t.EndName, right->StartName);
    // A joined end runs on to the section's edge, an unjoined one stops 24 units before it.
    const int x1 = join_left ? at.s.XLeft : at.xa;
    const int x2 = join_right ? at.s.XRight : at.xb;
    c.pen = {p.text, p.u1(2), PenStyle::Solid};
    p.Line(x1, y, x2 + 1, y);
    c.pen.Width = 1;
    // Matters for a joined start only: there the line begins at the edge, and the dot and name
    // move 3 units inwards.
    const int xd = std::max(x1, at.s.XLeft + p.u(3));
    const int lw = p.u(57);
    // The start is drawn also when it is joined, since the previous section leaves its joined
    // right end without dot and name.
    DrawJunction(p, xd, y, !t.StartName.empty());
    p.TextInRect(t.StartName.empty() ? default_label : t.StartName, Rect{xd, y - p.u(18), xd + lw, y - p.u(3)},
                 p.text, TextAlign::Left);
    // A joined right end is drawn by the next cell's track.
    if (join_right) return;
    DrawJunction(p, x2, y, !t.EndName.empty());
    p.TextInRect(t.EndName.empty() ? default_label : t.EndName, Rect{x2 - lw, y - p.u(18), x2, y - p.u(3)}, p.text,
                 TextAlign::Right);
}

void DrawScreenLines(Painter& p, int a, int b, int ya, int yb) {
    // The dashed style stays set; the caller goes back to solid.
    p.c.pen.Style = PenStyle::Dash;
    p.Line(a, ya, b, ya);
    p.Line(a, yb, b, yb);
}

void DrawCableCell(Painter& p, const TaskCellPlace& at, const TTaskDiagramCell& cell,
                   const std::string& default_label) {
    // The cable is drawn around its first lower track; without one, only the title from
    // DrawTaskCell appears.
    if (cell.LowerTracks.empty()) return;
    Canvas& c = p.c;
    const int y = at.row.Middle;
    const int xa = at.xa, xb = at.xb, xm = at.xm;
    // Takes the higher of two places: with the middle at 100, the top at 60 and one pixel per
    // unit, 75 wins over 85.
    CellLine(p, at, cell.Title2, std::min(y - p.u(25), at.row.Top + p.u(25)), 8);
    DrawTrack(p, at, cell.LowerTracks[0], 0, y, false, default_label);
    // A fifth of the length to either side of the middle, so the cable's body covers two fifths of
    // the track.
    const int d = DivTrunc(xb - xa, 5);
    c.pen.Color = kCableOutline;
    c.brush = {kCableFill, BrushStyle::Solid};
    c.RoundRect(xm - d, y - p.u(5), xm + d, y + p.u(6), p.u(6), p.u(6));
    for (int j : {-p.u(2), 0, p.u(2)}) p.Line(xm - p.u(12), y + j, xm + p.u(12), y + j);
    c.pen.Style = PenStyle::Solid;
    // The two screen lines enclose the three phases, which lie 18, 25 and 32 units below the
    // track, between 11 and 39.
    const int ya = y + p.u(11), yb = y + p.u(39);
    for (int j = 0; j < 3; ++j) {
        c.pen.Color = kPhaseColors[j];
        const int yj = ya + p.u(7 * (j + 1));
        p.Line(xa, yj, xb + 1, yj);
    }
    c.pen.Color = p.text;
    // Only these types have screens drawn, and the earthing of the screens goes with them.
    if (cell.CableType == 0 || cell.CableType == 2 || cell.CableType == 4) {
        if (cell.Bonding == 3) {
            // The screens cross at a third and at two thirds: transposition.
            const int s = DivTrunc(xb - xa, 18);
            int x = xa;
            for (int j = 1; j <= 2; ++j) {
                const int xc = xa + drawing::MulDiv(xb - xa, j, 3);
                DrawScreenLines(p, x, xc - s, ya, yb);
                c.pen.Style = PenStyle::Dot;
                p.Line(xc - s, ya, xc + s, yb);
                p.Line(xc - s, yb, xc + s, ya);
                // The next dashed piece starts where this crossing ends.
                x = xc + s;
            }
            DrawScreenLines(p, x, xb + 1, ya, yb);
        } else {
            DrawScreenLines(p, xa, xb + 1, ya, yb);
        }
        // The earth symbols use the same pen and would otherwise come out dashed.
        c.pen.Style = PenStyle::Solid;
        // Bonding 1 earths the left end, 2 both ends, 3 both ends and the middle; other values
        // draw no earth.
        if (cell.Bonding >= 1 && cell.Bonding <= 3) DrawEarth(p, xa, yb);
        if (cell.Bonding == 2 || cell.Bonding == 3) DrawEarth(p, xb, yb);
        if (cell.Bonding == 3) DrawEarth(p, xm, yb);
    }
    // One more line for types 4 and 5, 5 units below the lower screen line.
    if (cell.CableType == 4 || cell.CableType == 5) p.Line(xa, y + p.u(44), xb + 1, y + p.u(44));
    CellLine(p, at, cell.Footer, y + p.u(62), 8);
}

void DrawTaskCell(Painter& p, const TaskCellPlace& at, const TTaskDiagramCell& cell,
                  const std::string& default_label) {
    Canvas& c = p.c;
    CellLine(p, at, cell.Title, at.row.Top + p.u(5), 8);
    if (cell.IsCable) {
        DrawCableCell(p, at, cell, default_label);
        return;
    }
    for (std::size_t k = 0; k < cell.UpperTracks.size(); ++k) {
        const TTaskDiagramTrack& t = cell.UpperTracks[k];
        // The last upper track 36 units above the middle, the others 34 apart.
        const int yk = at.row.Middle - p.u(34 * (at.row.UpperCount - static_cast<int>(k) - 1) + 36);
        // Kind 3 is a connected track: it gets end names and can join its neighbours. The other
        // kinds are a plain line between xa and xb.
        if (t.Kind == 3) {
            DrawTrack(p, at, t, k, yk, true, default_label);
            CellLine(p, at, t.Caption, yk - p.u(18), 78);
            continue;
        }
        CellLine(p, at, t.Caption, yk - p.u(18), 8);
        c.pen = {p.text, 1, PenStyle::Solid};
        p.Line(at.xa, yk, at.xb + 1, yk);
        // Kind 1 has one earth near the left end, kind 2 one near each end, a sixth of the length
        // inwards; any other kind here has none.
        if (t.Kind == 1 || t.Kind == 2) DrawEarth(p, at.xa + DivTrunc(at.xb - at.xa, 6), yk);
        if (t.Kind == 2) DrawEarth(p, at.xb - DivTrunc(at.xb - at.xa, 6), yk);
    }
    // The footer's place when there are no lower tracks; otherwise each track moves it below its
    // own note, so the last one decides.
    int footer_y = at.row.Middle + p.u(7);
    for (std::size_t k = 0; k < cell.LowerTracks.size(); ++k) {
        const TTaskDiagramTrack& t = cell.LowerTracks[k];
        // The first lower track lies on the middle of the row, the next ones 34 units further down
        // each.
        const int yk = at.row.Middle + p.u(34 * static_cast<int>(k));
        DrawTrack(p, at, t, k, yk, false, default_label);
        CellLine(p, at, t.Caption, yk - p.u(18), 78);
        CellLine(p, at, t.Note, yk + p.u(5), 8);
        footer_y = yk + p.u(23);
    }
    CellLine(p, at, cell.Footer, footer_y, 8);
}

void DrawTaskView(Painter& p, const Rect& clip, const std::string& default_label) {
    const auto& d = p.d;
    Canvas& c = p.c;
    c.brush = {p.background, BrushStyle::Solid};
    c.FillRect(clip);
    // The brush is still solid from the background fill, so only its colour changes.
    c.brush.Color = drawing::clBtnFace;
    c.FillRect(Rect{clip.Left, 0, clip.Right, p.u(45)});  // the header band
    p.FontHeight(12, true);
    c.font.Bold = false;
    // Stands in for a neighbour that does not exist. It is declared outside the loop because the
    // cell places refer to it.
    const TTaskDiagramCell blank;
    for (std::size_t i = 0; i < d.Sections.size(); ++i) {
        const TDiagramSection& s = *d.Sections[i];
        if (!Visible(s, clip)) continue;
        p.TextInRect(s.Caption + " · " + s.Subtitle, Rect{s.XLeft + p.u(6), 0, s.XRight - p.u(6), p.u(26)}, p.text,
                     TextAlign::Center);
        p.TextInRect(s.BandNote, Rect{s.XLeft + p.u(6), p.u(25), s.XRight - p.u(6), p.u(43)}, p.text,
                     TextAlign::Right);
        // Only adjacent segment numbers join their tracks.
        const TDiagramSection* prev = i > 0 && d.Sections[i - 1]->Id + 1 == s.Id ? d.Sections[i - 1].get() : nullptr;
        const TDiagramSection* next =
            i + 1 < d.Sections.size() && s.Id + 1 == d.Sections[i + 1]->Id ? d.Sections[i + 1].get() : nullptr;
        for (const TTaskDiagramCell& cell : s.TaskCells) {
            // Rows are numbered from the first one laid out: with a first row of 10, row 12 has
            // index 2. The 64-bit type keeps the difference from overflowing, and cells outside
            // the laid-out rows are skipped.
            const std::int64_t index = static_cast<std::int64_t>(cell.Row) - d.FirstTaskRow;
            if (index < 0 || index >= static_cast<std::int64_t>(d.TaskRows.size())) continue;
            const TTaskDiagramRow& row = d.TaskRows[static_cast<std::size_t>(index)];
            if (row.Bottom < clip.Top || row.Top > clip.Bottom) continue;
            TTaskDiagramCell prev_cell, next_cell;
            // The neighbour is searched for the same row number, so tracks join only within one
            // row.
            if (prev) FindTaskCell(*prev, cell.Row, prev_cell);
            if (next) FindTaskCell(*next, cell.Row, next_cell);
            TaskCellPlace at{s, prev ? prev_cell : blank, next ? next_cell : blank, row};
            at.xa = s.XLeft + p.u(24);
            at.xb = s.XRight - p.u(24);
            at.xm = DivTrunc(at.xa + at.xb, 2);
            DrawTaskCell(p, at, cell, default_label);
        }
    }
}

// ---- Passport view ---------------------------------------------------------

void DrawPassportView(Painter& p, const Rect& clip) {
    const auto& d = p.d;
    p.c.brush = {p.background, BrushStyle::Solid};
    p.c.FillRect(clip);
    for (const auto& sp : d.Sections) {
        if (!Visible(*sp, clip)) continue;
        // The page receives the clip and the range of rows to show; only its left edge differs
        // between sections.
        DrawPassportPage(sp->Passport, p.c, sp->XLeft, p.u(12), p.u(53), p.u(36), clip, d.PassportFirstRow,
                         d.PassportRowLimit);
    }
}

}  // namespace

void DrawDiagram(const TExportLineDiagram& diagram, drawing::Canvas& canvas, const drawing::Rect& clip,
                 const std::string& default_label) {
    // Print colours are fixed black on white; otherwise the system's window colours apply.
    Painter p{diagram, canvas, diagram.PrintColors ? drawing::clWhite : drawing::clWindow,
              diagram.PrintColors ? drawing::clBlack : drawing::clWindowText};
    switch (DiagramViewOf(diagram)) {
        case DiagramView::Passport: DrawPassportView(p, clip); return;
        case DiagramView::Task: DrawTaskView(p, clip, default_label); return;
        case DiagramView::Line: DrawLineView(p, clip, default_label); return;
    }
}

// With tables shown and a separate first section, the width ends 42 units right of that section
// and takes no account of later ones.
std::int32_t DiagramContentWidth(const TExportLineDiagram& diagram) {
    // The gap after a separate first section is not pictured.
    if (diagram.ShowTables && !diagram.Sections.empty() && diagram.Sections[0]->Separate)
        return diagram.Sections[0]->XRight + ScaleDiagramUnits(diagram, 42);
    return diagram.DiagramWidth;
}

// With tables shown the height ends 8 units above them, so a picture holds the circuit without its
// tables.
std::int32_t DiagramContentHeight(const TExportLineDiagram& diagram) {
    if (diagram.ShowTables && !diagram.Sections.empty() && diagram.Sections[0]->TableTop > 0)
        return diagram.Sections[0]->TableTop - ScaleDiagramUnits(diagram, 8);
    return diagram.DiagramHeight;
}

// Finds the highest resolution that keeps three limits: 48 million pixels in all, 12,000 on the
// longer side, and 300 pixels per inch, which is the factor 3.125. For 8000 by 2000 they allow
// 1.73, 1.5 and 3.125, so the result is 144; for 1000 by 500 the last one decides and gives 300.
std::int32_t DiagramPictureResolution(std::int32_t width96, std::int32_t height96) {
    const double w = std::max(1, width96), h = std::max(1, height96);
    double scale = std::sqrt(48'000'000.0 / (h * w));
    scale = std::min(scale, 12'000.0 / std::max(w, h));
    scale = std::min(scale, 3.125);
    // Rounded down, so rounding does not push the picture over a limit.
    return std::max(1, static_cast<std::int32_t>(std::floor(scale * 96)));
}

namespace {

// metrics: those of the thread drawing the picture; nullptr on the GUI
// thread, whose canvases share one set.
DiagramPicture RenderSection(const TExportLineDiagram& diagram, std::int32_t section_index, bool with_mutuals,
                             const std::string& default_label, const drawing::TextMetrics* metrics) {
    // The layout writes its coordinates into the diagram, so each picture works on a copy and the
    // caller's diagram stays as it is.
    std::unique_ptr<TExportLineDiagram> copy = CloneDiagramSection(diagram, section_index);
    // A single pixel is enough, because the canvas only measures text until the final size is
    // known.
    drawing::Bitmap bitmap = metrics ? drawing::Bitmap(1, 1, *metrics) : drawing::Bitmap(1, 1);
    LayoutDiagram(*copy, bitmap.canvas(), 96, 100, with_mutuals);
    DiagramPicture out;
    // Taken before the second layout, so the widths are in pixels at 96 per inch like the
    // picture's own size.
    out.ColumnWidths = copy->Sections[0]->ColumnWidths;
    const std::int32_t ppi =
        DiagramPictureResolution(std::max(1, DiagramContentWidth(*copy)), std::max(1, DiagramContentHeight(*copy)));
    // The whole layout is repeated rather than scaled, so texts are measured at the size they are
    // drawn.
    LayoutDiagram(*copy, bitmap.canvas(), ppi, 100, with_mutuals);
    // The size can be set only now, from the second layout, and must be set before drawing.
    bitmap.SetSize(std::max(1, DiagramContentWidth(*copy)), std::max(1, DiagramContentHeight(*copy)));
    DrawDiagram(*copy, bitmap.canvas(), Rect{0, 0, bitmap.Width(), bitmap.Height()}, default_label);
    out.PixelsPerInch = ppi;
    // Converts back to 96 pixels per inch: 3125 pixels at 300 become 1000. The size tells how
    // large to show the picture, while the PNG keeps all its pixels.
    out.Width = std::max(1, drawing::RoundHalfEven(bitmap.Width() * 96.0 / ppi));
    out.Height = std::max(1, drawing::RoundHalfEven(bitmap.Height() * 96.0 / ppi));
    out.Png = bitmap.EncodePng();
    return out;
}

}  // namespace

DiagramPicture RenderDiagramPng(const TExportLineDiagram& diagram, std::int32_t section_index, bool with_mutuals,
                                 const std::string& default_label) {
    // Without metrics of its own the bitmap uses the shared ones, so this belongs on the GUI
    // thread.
    return RenderSection(diagram, section_index, with_mutuals, default_label, nullptr);
}

std::vector<DiagramPicture> RenderDiagramPngs(const TExportLineDiagram& diagram, bool with_mutuals,
                                              const std::string& default_label, std::int32_t workers) {
    const auto n = static_cast<std::int32_t>(diagram.Sections.size());
    std::vector<DiagramPicture> out(static_cast<std::size_t>(n));
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(n));
    // char and not bool: a vector of bool packs its elements into common bytes, which threads
    // could not write side by side.
    std::vector<char> done(static_cast<std::size_t>(n), 0);
    // hardware_concurrency may return 0 when the number is unknown; that counts as one core.
    const auto cores = static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    // More threads than sections would have nothing to do: 4 workers on 8 cores with 2 sections
    // give 2. With 1 or less everything is drawn by the loop at the end.
    const std::int32_t count = std::min({workers, cores, n});
    if (count > 1) {
        // Sections are handed out in order, so when one fails every section
        // before it has been drawn or has failed too: the first failure in
        // section order is the one reported, as when drawing one by one.
        std::atomic<std::int32_t> next{0};
        std::atomic<bool> failed{false};
        auto work = [&] {
            try {
                // Pango gives every thread its own default font map; a
                // context made here measures and draws with this thread's.
                const drawing::PangoTextMetrics metrics;
                for (;;) {
                    // Each number is handed out once, so every thread writes only to its own
                    // elements of the three vectors and no lock is needed.
                    const std::int32_t i = next.fetch_add(1);
                    if (i >= n || failed.load()) return;
                    const auto k = static_cast<std::size_t>(i);
                    try {
                        out[k] = RenderSection(diagram, i, with_mutuals, default_label, &metrics);
                    } catch (...) {
                        // An exception that left the thread's function would end the program, so
                        // it is kept and raised again by the calling thread.
                        errors[k] = std::current_exception();
                        failed.store(true);
                    }
                    done[k] = 1;
                }
            } catch (...) {
                // This worker could not start; what it leaves is drawn below.
            }
        };
        std::vector<std::thread> threads;
        try {
            for (std::int32_t t = 0; t < count; ++t) threads.emplace_back(work);
        } catch (const std::system_error&) {
            // Fewer threads than asked for; the others share the work.
        }
        // Joining makes the results visible here, and it must come before the block ends, since
        // the threads use its local variables.
        for (std::thread& t : threads) t.join();
    }
    // What no worker drew is drawn here, with metrics of this thread's own:
    // the shared ones belong to the GUI thread, and this may be another.
    std::unique_ptr<drawing::PangoTextMetrics> own;
    // Goes in section order: a section left undrawn before a failed one is drawn first, then the
    // stored failure is raised.
    for (std::int32_t i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (errors[k]) std::rethrow_exception(errors[k]);
        if (done[k]) continue;
        // Made on first need, so nothing is spent on it when the workers have drawn everything.
        if (!own) own = std::make_unique<drawing::PangoTextMetrics>();
        out[k] = RenderSection(diagram, i, with_mutuals, default_label, own.get());
    }
    return out;
}

}  // namespace korv::exportx
