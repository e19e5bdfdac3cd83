#pragma once
// Where a window opens and how large: the one rule every window follows so
// that it fits the screen it opens on. The window frame asks the toolkit for
// the numbers and applies the answer; the rule itself needs no display.

#include "app/ui/grid_view_core.h"

namespace korv::ui {

// Pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// No window asks for a larger minimum than this (pixels): a 1024 × 768
// screen less its panels still holds every window.
inline constexpr PixelSize kLargestMinimumSize{1024, 700};

// What a window states about its size and what the toolkit knows.
struct WindowFitRequest {
    // The size the window is designed at, inside its frame; a side of 0 or
    // less takes the content's natural size.
    PixelSize design;
    // The smallest size the window wants, inside its frame; 0 for none.
    PixelSize minimum;
    // The content's natural size (what it shows without scrolling).
    PixelSize natural;
    // The work area of the monitor the window opens on (root pixels).
    PixelRect work_area;
    // The window it is centred on; empty: centred on the work area.
    PixelRect owner;
    // What the window manager adds around the inside (title bar, borders).
    PixelSize frame;
    // The content's smallest size: the toolkit never makes the window
    // smaller.
    PixelSize smallest;
};

struct WindowFit {
    // It is never smaller than the content's smallest size, even where that
    // is larger than the work area (the content should have scrolled).
    // x, y: the frame's top-left corner in root pixels (where the window is
    // moved to); width, height: the inside of the window.
    PixelRect rect;
    // The minimum size to ask for, inside the frame.
    PixelSize minimum;
};

// The design size where it fits, else as much as the work area holds; the
// minimum held to kLargestMinimumSize and to the work area; centred on the
// owner (or the work area), then moved so that the frame lies wholly
// inside the work area (its top-left corner wins when the work area is
// smaller still).
WindowFit FitWindow(const WindowFitRequest& request);

// frame_rect (the whole window with its frame, root pixels) moved wholly
// into the work area, its top-left corner winning; for a window already on
// screen whose content changed.
PixelRect KeepInsideWorkArea(const PixelRect& frame_rect, const PixelRect& work_area);

}  // namespace korv::ui
