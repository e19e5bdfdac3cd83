#include "app/ui/window_fit.h"

#include <algorithm>

namespace korv::ui {
namespace {

// start moved so that [start, start + length) lies in [low, high), low
// winning when it cannot.
int KeepInside(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

// The side a window opens at: its design (or the content's) where the room
// allows, else the room; never below 1.
int Side(int design, int natural, int room) {
    const int wanted = design > 0 ? design : natural;
    return std::max(1, std::min(wanted, room));
}

}  // namespace

WindowFit FitWindow(const WindowFitRequest& r) {
    const PixelRect& work = r.work_area;
    // The inside the work area holds once the frame is around it.
    const int room_w = std::max(1, work.width - r.frame.width);
    const int room_h = std::max(1, work.height - r.frame.height);
    WindowFit fit;
    fit.minimum = {std::min({r.minimum.width, kLargestMinimumSize.width, room_w}),
                   std::min({r.minimum.height, kLargestMinimumSize.height, room_h})};
    fit.minimum.width = std::max(fit.minimum.width, 0);
    fit.minimum.height = std::max(fit.minimum.height, 0);
    fit.rect.width = std::max({Side(r.design.width, r.natural.width, room_w), fit.minimum.width, r.smallest.width});
    fit.rect.height =
        std::max({Side(r.design.height, r.natural.height, room_h), fit.minimum.height, r.smallest.height});
    const int outer_w = fit.rect.width + r.frame.width, outer_h = fit.rect.height + r.frame.height;
    const PixelRect& centre_on = r.owner.Empty() ? work : r.owner;
    const int x = centre_on.x + (centre_on.width - outer_w) / 2;
    const int y = centre_on.y + (centre_on.height - outer_h) / 2;
    fit.rect.x = KeepInside(x, outer_w, work.x, work.right());
    fit.rect.y = KeepInside(y, outer_h, work.y, work.bottom());
    return fit;
}

PixelRect KeepInsideWorkArea(const PixelRect& frame_rect, const PixelRect& work) {
    PixelRect r = frame_rect;
    r.x = KeepInside(r.x, r.width, work.x, work.right());
    r.y = KeepInside(r.y, r.height, work.y, work.bottom());
    return r;
}

}  // namespace korv::ui
