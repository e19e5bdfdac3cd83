#pragma once
// The plan and the cross-section of one line segment, drawn side by side in
// the main window: the plan shows every row's horizontal offset from the
// start of the segment to its end with a marker along the length; the
// section shows the rows at their offsets interpolated to the marker, with
// their conductors, shield wires and insulator strings (overhead rows) or
// their phase cables (cable rows). A click into the plan moves the marker to
// the start, the middle or the end and selects the nearest row.
//
// The view keeps a private copy of the segment and never changes the task.
// Offsets are metres in overhead segments and millimetres in cable
// segments, the units of the rows' own coordinates. The widgets only forward
// their paint and button events (the GTK shell lives elsewhere).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/canvas.h"
#include "drawing/overhead_drawing.h"
#include "model/line_records.h"

namespace korv::drawing {

enum TPlanPointKind : std::uint8_t {
    pkAttachment = 0,  // insulator-string attachment point
    pkConductor = 1,   // conductor suspension point
    pkShield = 2,      // shield-wire point
    pkCable = 3,       // one phase cable
    pkSheath = 4,      // the common sheath of a multi-core cable
};

// One drawable point of the section; X, Y and Size in the segment's offset
// unit (m overhead, mm cable), the row's offset at the marker included.
struct TPlanPoint {
    double X = 0;
    double Y = 0;
    double Size = 0;  // drawing radius, never negative; 0 for overhead points
    std::int32_t RouteIndex = 0;   // index of the row, from 0
    std::int32_t PhaseIndex = -1;  // 0, 1, 2 for the phases of a cable
    TPlanPointKind Kind = pkAttachment;
    std::string Caption;  // empty for a sheath
    TColor Color = clBlack;
};

// One row of the segment with its four offsets.
struct TPlanRoute {
    double XBegin = 0;
    double XEnd = 0;
    double YBegin = 0;
    double YEnd = 0;
    std::int32_t RowNumber = 0;
    bool Valid = false;  // all four offsets finite
    std::string Caption;
    TColor Color = clBlack;
};

// Everything the two pictures draw, rebuilt from the segment.
struct TSegmentPlanData {
    bool Valid = false;  // a segment is loaded
    bool IsCable = false;
    std::string Title;
    std::string UnitText;
    double Length = 0;  // km, never negative
    double MarkerFraction = 0;  // 0 start .. 1 end
    std::vector<TPlanRoute> Routes;
    std::vector<TPlanPoint> Points;
};

enum class MouseButton : std::uint8_t { Left, Right, Middle };

// Colours of the plan and section (0x00BBGGRR).
inline constexpr TColor kPlanInk = 0x423222;     // RGB 34, 50, 66
inline constexpr TColor kPlanGrid = 0xE4D9D0;    // RGB 208, 217, 228
inline constexpr TColor kPlanGuide = 0xB7A99B;   // RGB 155, 169, 183
inline constexpr TColor kPlanAccent = 0x8B7F08;  // RGB 8, 127, 139
inline constexpr TColor kPlanSheath = 0xF4EEE8;  // RGB 232, 238, 244
// Fill of the phase cables A, B, C: RGB 233, 204, 85; 90, 194, 131; 233, 104, 105.
inline constexpr TColor kPhaseColors[3] = {0x55CCE9, 0x83C25A, 0x6968E9};

// ---- Building the data -------------------------------------------------------

TSegmentPlanData BuildPlanData(const model::struct_varSegment_LC& segment, double fraction);
// Appends the point unless X, Y or Size is not finite; a negative size is
// stored as 0.
void AddPlanPoint(std::vector<TPlanPoint>& points, TPlanPoint point);

// ---- Shared helpers ------------------------------------------------------------

// At most three decimals, no trailing zeros; |v| < 5e-6 is "0".
std::string FormatPlanValue(double v);
// A step of 1, 2 or 5 times a power of ten that cuts range into about
// divisions parts.
double NiceGridStep(double range, int divisions);
// The most grid lines or ticks an axis gets, whatever its range and step.
constexpr int kMaxGridValues = 1000;
// The grid lines between lo and hi: ceil(lo / step) * step, then every step.
// The step is never finer than (hi - lo) / kMaxGridValues, values that
// floating point cannot tell apart end the list, and an empty, reversed or
// non-finite range has none.
std::vector<double> GridValues(double lo, double hi, double step);
// The grid lines of a length axis: 0, step, ... up to the length.
std::vector<double> LengthGridValues(double length, double step);

// Primitives on integer pixels.
void DrawPanelFrame(Canvas& canvas, int w, int h, const std::string& title);
void DrawPlanLine(Canvas& canvas, int x1, int y1, int x2, int y2, TColor color, int width, bool dashed);
void DrawPlanText(Canvas& canvas, int x, int y, const std::string& text, TColor color, bool centred);
void DrawPlanCircle(Canvas& canvas, int x, int y, int r, TColor fill, TColor pen_color, int pen_width);

// The labels of one section picture: each placed label's rectangle, so
// that later labels keep clear of it.
struct PlanLabels {
    Rect Frame;  // the plot area labels must stay in
    std::vector<Rect> Placed;
};
// Draws the text with its top-left corner at (x, y) and records its box.
void AddLabel(Canvas& canvas, PlanLabels& labels, const std::string& text, int x, int y, TColor color);
// Puts the caption beside the point at (px, py): up to six places are tried
// (right and left above, below, and higher above); the first that lies in
// the frame and touches no earlier label is taken. False when none fits and
// the caption is left out, or when the caption is empty.
bool PlaceLabel(Canvas& canvas, PlanLabels& labels, const std::string& caption, TColor color, int px, int py);

// ---- The view ----------------------------------------------------------------

class TSegmentPlanView {
public:
    // Either box may be missing (nullptr); a box that goes away first is
    // detached with DetachPlanBox or DetachSectionBox.
    TSegmentPlanView(PlotHost* plan_box, PlotHost* section_box);
    ~TSegmentPlanView();
    TSegmentPlanView(const TSegmentPlanView&) = delete;
    TSegmentPlanView& operator=(const TSegmentPlanView&) = delete;

    // Draws this segment; the row with that number is selected (none when
    // no row has it).
    void SetData(const model::struct_varSegment_LC& segment, std::int32_t row_number);
    void ClearData();
    // fraction clamped to 0..1.
    void SetMarker(bool show_grid, bool equal_scale, double fraction);
    // After a language switch: the texts are fetched again.
    void Refresh();

    // The two pictures on any canvas of that size; DrawPlan remembers the
    // plot area and offset range the clicks map through.
    void DrawPlan(Canvas& canvas, int w, int h);
    void DrawSection(Canvas& canvas, int w, int h);
    // Paint events: drawn into the back buffer, then copied onto target.
    void PaintPlan(Canvas& target, int w, int h);
    void PaintSection(Canvas& target, int w, int h);
    // A button went down on the plan at (x, y).
    void PlanMouseDown(MouseButton button, bool shift, int x, int y);

    void DetachPlanBox() { PlanBox_ = nullptr; }
    void DetachSectionBox() { SectionBox_ = nullptr; }

    // Called after a click in the plan changed the marker or the selection.
    std::function<void(TSegmentPlanView&)> OnMarkerChange;

    const model::struct_varSegment_LC& Segment() const { return Segment_; }
    const TSegmentPlanData& Data() const { return Data_; }
    std::int32_t SelectedRoute() const { return SelectedRoute_; }
    double MarkerFraction() const { return MarkerFraction_; }
    bool ShowGrid() const { return ShowGrid_; }
    bool EqualScale() const { return EqualScale_; }
    const Rect& PlotRect() const { return PlotRect_; }
    double ValueMin() const { return ValueMin_; }
    double ValueMax() const { return ValueMax_; }
    const Bitmap& PlanBuffer() const { return PlanBuffer_; }
    const Bitmap& SectionBuffer() const { return SectionBuffer_; }

private:
    void Rebuild();

    PlotHost* PlanBox_;
    PlotHost* SectionBox_;
    Bitmap PlanBuffer_;
    Bitmap SectionBuffer_;
    model::struct_varSegment_LC Segment_;
    TSegmentPlanData Data_;
    std::int32_t SelectedRoute_ = -1;
    double MarkerFraction_ = 0.5;
    bool ShowGrid_ = true;
    bool EqualScale_ = false;
    Rect PlotRect_;
    double ValueMin_ = 0;
    double ValueMax_ = 0;
};

}  // namespace korv::drawing
