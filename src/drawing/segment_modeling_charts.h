#pragma once
// The two charts of the segment-modelling window: the trench cross-section
// (every cable line at its absolute phase positions, in mm, Y upwards),
// where a phase or a whole cable is picked and dragged, and the overview of
// the lines' offsets along the segment, a staircase of each line's Step
// equal parts.
//
// The charts keep the view state (scale, centre, zoom, the drag under way)
// and their buffers; the segment, the selection and the check boxes belong
// to the window and come in with every call. A drag changes the segment it
// is given through SetSegmentModelValue; nothing here knows of widgets.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/canvas.h"
#include "model/line_records.h"

namespace korv::drawing {

// ---- What the window and the charts share --------------------------------------

struct TWorldPoint {
    double X = 0;  // mm
    double Y = 0;  // mm, upwards
    bool operator==(const TWorldPoint&) const = default;
};

// Phase 0, 1, 2 of the line at its absolute position (offset + relative
// value); any other phase gives the line's offset itself.
TWorldPoint PhasePosition(const model::struct_varLC& line, int phase);
// The mean of the three phase positions: the centre of a multi-core cable.
TWorldPoint LineCentre(const model::struct_varLC& line);
// Drawing radius of the phases, mm: the conductor radius of a multi-core
// cable, else the cable's outer radius (stored as Cable_Full_Diametr); 1
// when that is not a positive number.
double PhaseRadius(const model::struct_varLC& line);
// Core_Count 2 or 3: the three phases sit in one sheath and move together.
bool IsMultiCoreLine(const model::struct_varLC& line);
TColor LineColor(std::int32_t index);

// Colours of the charts (0x00BBGGRR).
inline constexpr TColor kChartGrid = 0xDAD0C8;      // RGB 200, 208, 218
inline constexpr TColor kChartGrey = 0x808080;
inline constexpr TColor kChartSilver = 0xC0C0C0;
inline constexpr TColor kChartSubtitle = 0x806B54;  // RGB 84, 107, 128
inline constexpr TColor kChartAccent = 0x8F8807;    // RGB 7, 136, 143
inline constexpr TColor kChartSheath = 0xF4EEE8;    // RGB 232, 238, 244

// Line styles of DrawChartLine.
inline constexpr int kChartSolid = 0;
inline constexpr int kChartDashed = 1;  // 8 on, 5 off
inline constexpr int kChartDotted = 2;  // 1.5 on, 3 off

void DrawChartLine(Canvas& canvas, int x1, int y1, int x2, int y2, TColor color, int style, int width);
void ClearChartCanvas(Canvas& canvas, int w, int h);
void PrepareChartBuffer(Bitmap& bitmap, int w, int h, bool clear);
// At most two decimals, no trailing zeros; |v| < 1e-7 is "0".
std::string FormatChartValue(double v);

// What the window holds that the charts draw and hit: the working segment,
// the selection and the check boxes.
struct TChartInputs {
    const model::struct_varSegment_LC* Model = nullptr;
    std::int32_t SelectedRow = -1;  // line index, -1 none
    std::int32_t SelectedPhase = 0;
    bool Grid = true;        // GridCheck
    bool Snap = false;       // SnapCheck: drags move by 10 mm steps
    bool Dimensions = true;  // DimensionsCheck
};

struct TPhaseHit {
    std::int32_t Line = -1;
    std::int32_t Phase = 0;
    bool operator==(const TPhaseHit&) const = default;
};

enum class TZoomButton : std::uint8_t { Minus, Plus, Fit };

// ---- The charts -------------------------------------------------------------------

class TSegmentModelingCharts {
public:
    // ---- Cross-section view ----
    // Fits the lines into a chart of that size, keeping the zoom factor.
    void FitView(const model::struct_varSegment_LC& model, int width, int height);
    // The pixel of a world point; offsets from the centre are limited to
    // ±1e6 pixels, so no zoom or coordinate can overflow the canvas.
    Point WorldToScreen(double x, double y) const;
    // The phase under the pixel, else a multi-core cable hit between its
    // phases (phase 0); nullopt when nothing is hit or outside the plot.
    std::optional<TPhaseHit> HitTest(const model::struct_varSegment_LC& model, int x, int y) const;

    // ---- Dragging ----
    // Starts dragging the hit line from the pixel (x, y); shift moves all
    // three phases (a multi-core cable always moves whole).
    void BeginDrag(const model::struct_varSegment_LC& model, const TPhaseHit& hit, int x, int y, bool shift);
    // Moves the dragged phases to follow the pointer; true when the segment
    // changed.
    bool DragTo(model::struct_varSegment_LC& model, std::int32_t selected_row, std::int32_t selected_phase, int x,
                int y, bool snap);
    // True when a drag was under way (the window releases the pointer).
    bool EndDrag();

    // ---- Zoom and refreshing ----
    // Zooms about the centre of the lines' extent (there is no panning);
    // the view is refitted at the next paint.
    void ZoomClick(TZoomButton button);
    // The frame is composed anew at the next paint.
    void RefreshCrossSection() { Dirty = true; }

    // ---- Painting ----
    // Both draw the whole chart into a back buffer and copy it onto target.
    // The cross-section keeps three layers: a background (titles, grid,
    // axes) redrawn only when its inputs change, the composed frame, and
    // the last frame, copied as it is while nothing changed.
    void PaintCrossSection(Canvas& target, int w, int h, const TChartInputs& in);
    void PaintOverview(Canvas& target, int w, int h, const TChartInputs& in);
    // The layers themselves, on any canvas of the chart's size (the view
    // must have been fitted for the first two).
    void DrawCrossSectionBackground(Canvas& canvas, int w, int h, const TChartInputs& in);
    void DrawCrossSectionLines(Canvas& canvas, int w, int h, const TChartInputs& in);
    void DrawOverview(Canvas& canvas, int w, int h, const TChartInputs& in);
    // The information line under the tool bar: the selected phase's
    // position, else hint.
    static std::string DragInfoText(const TChartInputs& in, const std::string& hint);

    // One dimension of the selected line between phases i and j, placed in
    // up to six tries beside the pair, away from the third phase first; the
    // label joins labels. False when no try fits.
    bool DrawDimension(Canvas& canvas, const model::struct_varLC& line, int i, int j, std::vector<Rect>& labels);

    // ---- View state (mm, pixels) ----
    double Scale = 0;  // pixels per mm
    double CenterX = 0;
    double CenterY = 0;
    double Zoom = 1;
    Rect PlotRect;
    bool FitPending = true;

    bool Dragging = false;
    Point DragStart;
    std::array<double, 3> DragOrigX{};
    std::array<double, 3> DragOrigY{};
    double DragScale = 0;
    std::array<double, 2> LastDelta{};
    bool MoveAll = false;

    bool Dirty = true;

    // How often the background layer was drawn (it is redrawn only when
    // its inputs change).
    int BackgroundDraws() const { return background_draws_; }
    // How often the frame was composed (a plain repaint only copies it).
    int FrameDraws() const { return frame_draws_; }
    const Bitmap* FrameBuffer() const { return FrameBuffer_.get(); }
    const Bitmap* OverviewBuffer() const { return OverviewBuffer_.get(); }

private:
    void DrawBackground(int w, int h, const TChartInputs& in);
    void ComposeFrame(int w, int h, const TChartInputs& in);

    std::unique_ptr<Bitmap> WorkBuffer_;
    std::unique_ptr<Bitmap> OverviewBuffer_;
    std::unique_ptr<Bitmap> BackgroundBuffer_;
    std::unique_ptr<Bitmap> FrameBuffer_;

    // What the cached background was drawn for.
    int BackgroundWidth_ = -1;
    int BackgroundHeight_ = -1;
    std::int32_t BackgroundRevision_ = -1;
    double BackgroundScale_ = 0;
    double BackgroundCenterX_ = 0;
    double BackgroundCenterY_ = 0;
    bool BackgroundGrid_ = false;
    std::string BackgroundTitle_;
    int background_draws_ = 0;
    int frame_draws_ = 0;
};

}  // namespace korv::drawing
