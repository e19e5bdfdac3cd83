#pragma once
// The geometry of an overhead line: the tower cross-section with the
// suspension points of the phases and shield wires, and the sag profile of
// one span. Also what the other views share: the back buffer, the circuit
// colours and the conversion of an overhead-line row into points and span
// traces.
//
// The two views keep their state here without any toolkit; a widget only
// forwards its paint, pointer and menu events (src/drawing/gtk).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/canvas.h"
#include "model/line_records.h"

namespace korv::drawing {

enum TOverheadPointKind : std::uint8_t {
    opAttachment = 0,  // insulator-string attachment point
    opConductor = 1,   // conductor suspension point
    opShield = 2,      // shield-wire point
};

struct TOverheadPoint {
    double X = 0;  // m, from the tower axis
    double Y = 0;  // m, above ground
    std::int32_t Circuit = 0;  // from 1; shield wires carry minus their number
    TOverheadPointKind Kind = opAttachment;
    std::string Caption;  // "1A", "T1"
    TColor Color = clBlack;
};

struct TSpanTrace {
    double Y = 0;     // m, attachment height at the supports
    double Ynew = 0;  // m, conductor height at the supports
    double Sag = 0;   // m, at mid-span
    double Hmin = 0;  // m, required ground clearance
    std::int32_t Circuit = 0;  // negative for shield wires
    TColor Color = clBlack;
    std::string Caption;
};

enum TOverheadGridMode : std::uint8_t { ogCoordinates = 0, ogRays = 1, ogRegular = 2, ogNone = 3 };

// Fixed colours of the plots (0x00BBGGRR).
inline constexpr TColor kPlotInk = 0x423222;
inline constexpr TColor kPlotGrid = 0xDDD5CC;
inline constexpr TColor kPlotGuide = 0xC1B5A8;
inline constexpr TColor kPlotAccent = 0x8B7F08;
inline constexpr TColor kPlotPanel = 0xF6F3EF;
inline constexpr TColor kPlotWhite = 0xFFFFFF;

// Line styles of DrawPlotLine.
inline constexpr int kPlotSolid = 0;
inline constexpr int kPlotDashed = 1;  // 7 on, 4 off
inline constexpr int kPlotDotted = 2;  // 1.5 on, 3 off

// The colour of circuit index (from 0); negative indices count as 0, twelve
// colours repeat.
TColor CircuitColor(std::int32_t index);

// Appends a point at x, y given in mm (stored in m); nothing when either is
// not finite.
void AddOverheadPoint(std::vector<TOverheadPoint>& points, std::int32_t circuit, TOverheadPointKind kind,
                      const std::string& caption, TColor color, double x, double y);
// Appends a trace from mm values (stored in m; hmin in m as given); nothing
// when y, ynew or sag is not finite, y <= 0 or sag < 0.
void AddSpanTrace(std::vector<TSpanTrace>& traces, std::int32_t circuit, const std::string& caption, TColor color,
                  double y, double ynew, double sag, double hmin);
// The points and traces of the overhead part of a row.
void BuildOverheadGeometry(const model::struct_varLC& row, std::vector<TOverheadPoint>& points,
                           std::vector<TSpanTrace>& traces);

// The back buffer of a view: sized to the paint area, antialiasing on.
void PrepareBackBuffer(Bitmap& bitmap, int width, int height);
// Copies the buffer onto the target at (0, 0); width and height are unused.
void PaintBackBuffer(const Bitmap& bitmap, Canvas& target, int width, int height);

// Shared drawing primitives of the plots.
void ClearPlotCanvas(Canvas& canvas, int w, int h);
void DrawPlotLine(Canvas& canvas, int x1, int y1, int x2, int y2, TColor color, int style, int width);
// Dashes of on pixels every on + off pixels from (x1, y1) towards (x2, y2),
// each drawn with the canvas's pen, their ends rounded to even; nothing for
// a segment of no length.
void DrawDashes(Canvas& canvas, int x1, int y1, int x2, int y2, double on, double off);
void DrawPlotText(Canvas& canvas, int x, int y, const std::string& text, TColor color);
void DrawPointMarker(Canvas& canvas, int x, int y, TOverheadPointKind kind, TColor color);
// At most three decimals, no trailing zeros; |v| < 0.0005 is "0".
std::string FormatPlotNumber(double v);
// The unit after the comma of the "passport.hmin" text ("m"), else "m".
std::string HminUnitText();
// Adds v to the ascending list unless an entry is within 1e-7 of it.
void InsertSortedValue(std::vector<double>& list, double v);
bool IsFiniteValue(double v);

void DrawTowerPicture(Canvas& canvas, int w, int h, const std::vector<TOverheadPoint>& points,
                      TOverheadGridMode grid_mode, bool show_labels, bool equal_scale, int hover_index,
                      int selected_circuit, std::vector<Point>& screen_points);
void DrawSpanPicture(Canvas& canvas, int w, int h, const std::vector<TSpanTrace>& traces, int selected_circuit);

// What a view asks of the widget it lives in.
class TPlotHost {
public:
    virtual ~TPlotHost() = default;
    virtual void Repaint() = 0;
    virtual void SetHint(const std::string& hint) = 0;
};

// One item of the tower view's popup menu.
struct TPlotMenuItem {
    int Tag = 0;
    std::string Caption;
    bool Radio = false;
    bool Checked = false;
};

class TOverheadTowerView {
public:
    explicit TOverheadTowerView(TPlotHost& host);

    void SetPoints(const std::vector<TOverheadPoint>& points);
    void SetSelectedCircuit(std::int32_t circuit);

    // Draws the picture into the back buffer and copies it onto target.
    void Paint(Canvas& target, int width, int height);
    // The pointer moved; held is true while a mouse button or a modifier key
    // is down, and then the move is ignored.
    void MouseMove(int x, int y, bool held);
    // The items as they are when the menu opens.
    std::vector<TPlotMenuItem> PopupItems() const;
    void MenuItemClick(int tag);

    const std::vector<TOverheadPoint>& Points() const { return Points_; }
    const std::vector<Point>& ScreenPoints() const { return ScreenPoints_; }
    std::int32_t SelectedCircuit() const { return SelectedCircuit_; }
    std::int32_t HoverIndex() const { return HoverIndex_; }
    TOverheadGridMode GridMode() const { return GridMode_; }
    bool ShowLabels() const { return ShowLabels_; }
    bool EqualScale() const { return EqualScale_; }
    const Bitmap& Buffer() const { return Buffer_; }

private:
    TPlotHost& host_;
    Bitmap Buffer_;
    std::vector<TOverheadPoint> Points_;
    std::vector<Point> ScreenPoints_;
    std::int32_t SelectedCircuit_ = 0;
    std::int32_t HoverIndex_ = -1;
    TOverheadGridMode GridMode_ = ogCoordinates;
    bool ShowLabels_ = true;
    bool EqualScale_ = false;
};

class TOverheadSpanView {
public:
    explicit TOverheadSpanView(TPlotHost& host);

    void SetTraces(const std::vector<TSpanTrace>& traces);
    void SetSelectedCircuit(std::int32_t circuit);
    void Paint(Canvas& target, int width, int height);

    const std::vector<TSpanTrace>& Traces() const { return Traces_; }
    std::int32_t SelectedCircuit() const { return SelectedCircuit_; }
    const Bitmap& Buffer() const { return Buffer_; }

private:
    TPlotHost& host_;
    Bitmap Buffer_;
    std::vector<TSpanTrace> Traces_;
    std::int32_t SelectedCircuit_ = 0;
};

}  // namespace korv::drawing
