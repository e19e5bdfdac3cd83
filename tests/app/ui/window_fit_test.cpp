// The rule a window opens by: design size where it fits, else the work
// area; minimum held to 1024 × 700 and the work area; centred, then moved
// wholly inside the work area. Expected rectangles are worked out by hand
// from the cases' numbers (written beside each case).

#include <gtest/gtest.h>

#include "app/ui/window_fit.h"

namespace korv::ui {
namespace {

TEST(WindowFit, OpensAtDesignSizeWhereItFitsElseWithinTheWorkArea) {
    const PixelRect screen1366{0, 0, 1366, 768};
    // A desktop with a 28-pixel top panel and a 40-pixel bottom panel.
    const PixelRect panels1024{0, 28, 1024, 700};
    struct Case {
        const char* name;
        WindowFitRequest request;
        PixelRect rect;
        PixelSize minimum;
    };
    const Case cases[] = {
        // (1366 − 760) / 2 = 303, (768 − 520) / 2 = 124.
        {"small window, centred on the screen", {{760, 520}, {0, 0}, {700, 400}, screen1366, {}, {}},
         {303, 124, 760, 520}, {0, 0}},
        // The transformer form's 1024 × 895 on 1366 × 768: height to 768, x (1366 − 1024) / 2 = 171.
        {"too tall: the work area's height", {{1024, 895}, {0, 0}, {1024, 895}, screen1366, {}, {}},
         {171, 0, 1024, 768}, {0, 0}},
        // 1820 × 720 on 1024 × 700 at y 28: both sides cut to the work area.
        {"too large both ways", {{1820, 720}, {0, 0}, {1820, 720}, panels1024, {}, {}}, {0, 28, 1024, 700}, {0, 0}},
        // The cable form's minimum 825 × 815 becomes 825 × 700; its 790 high
        // design is cut to 768; x (1366 − 845) / 2 = 260.
        {"minimum held to 1024 × 700", {{845, 790}, {825, 815}, {845, 790}, screen1366, {}, {}},
         {260, 0, 845, 768}, {825, 700}},
        // The reactor form's 1016 × 714 minimum on a 1024 × 700 work area.
        {"minimum held to the work area", {{1000, 693}, {1016, 714}, {1000, 693}, panels1024, {}, {}},
         {4, 28, 1016, 700}, {1016, 700}},
        // No design size: the content's natural size, (1366 − 400) / 2 = 483, (768 − 300) / 2 = 234.
        {"no design size: the natural size", {{0, 0}, {0, 0}, {400, 300}, screen1366, {}, {}},
         {483, 234, 400, 300}, {0, 0}},
        // A frame of 2 + 2 by 30 + 2: inside 1020 × 668; outer 1024 × 700 at the work area's corner.
        {"the frame counts against the work area", {{1216, 900}, {0, 0}, {1216, 900}, panels1024, {}, {4, 32}},
         {0, 28, 1020, 668}, {0, 0}},
        // Centred on an owner at (100, 50) 800 × 600: x 100 + (800 − 400) / 2 = 300, y 50 + (600 − 200) / 2 = 250.
        {"centred on its owner", {{400, 200}, {0, 0}, {400, 200}, screen1366, {100, 50, 800, 600}, {}},
         {300, 250, 400, 200}, {0, 0}},
        // An owner at the right edge: x 1000 + (600 − 500) / 2 = 1050 would end at 1550; moved to 1366 − 500 = 866.
        // y 600 + (300 − 300) / 2 = 600 would end at 900; moved to 768 − 300 = 468.
        {"owner near the edge: moved inside", {{500, 300}, {0, 0}, {500, 300}, screen1366, {1000, 600, 600, 300}, {}},
         {866, 468, 500, 300}, {0, 0}},
        // An owner partly above the work area: y 28 wins over 0 + (100 − 300) / 2 = −100.
        {"owner above the work area", {{300, 300}, {0, 0}, {300, 300}, panels1024, {0, 0, 300, 100}, {}},
         {0, 28, 300, 300}, {0, 0}},
        // Content that needs 1185 although designed at 1000: the window is as
        // wide as the content and centred by that width, (1366 − 1185) / 2 = 90.
        {"content wider than the design", {{1000, 693}, {0, 0}, {1185, 693}, screen1366, {}, {}, {1185, 600}},
         {90, 37, 1185, 693}, {0, 0}},
        // A work area on a second monitor to the right: (1366 + (1024 − 600) / 2 = 1578, (768 − 400) / 2 = 184).
        {"second monitor", {{600, 400}, {0, 0}, {600, 400}, {1366, 0, 1024, 768}, {}, {}}, {1578, 184, 600, 400},
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowFit fit = FitWindow(c.request);
        EXPECT_EQ(fit.rect, c.rect) << fit.rect.x << "," << fit.rect.y << " " << fit.rect.width << "x"
                                    << fit.rect.height;
        EXPECT_EQ(fit.minimum, c.minimum) << fit.minimum.width << "x" << fit.minimum.height;
        // Whatever the case, the frame lies inside the work area.
        const PixelRect& w = c.request.work_area;
        EXPECT_GE(fit.rect.x, w.x);
        EXPECT_GE(fit.rect.y, w.y);
        EXPECT_LE(fit.rect.x + fit.rect.width + c.request.frame.width, w.right());
        EXPECT_LE(fit.rect.y + fit.rect.height + c.request.frame.height, w.bottom());
    }
}

TEST(WindowFit, AWindowThatGrewIsMovedBackInside) {
    const PixelRect work{0, 28, 1366, 700};
    struct Case {
        const char* name;
        PixelRect frame_rect, moved;
    };
    const Case cases[] = {
        {"inside already", {100, 100, 800, 600}, {100, 100, 800, 600}},
        // Bottom at 200 + 600 = 800 > 728: y 728 − 600 = 128.
        {"grew past the bottom", {100, 200, 800, 600}, {100, 128, 800, 600}},
        // Right at 900 + 800 = 1700 > 1366: x 566.
        {"past the right edge", {900, 100, 800, 600}, {566, 100, 800, 600}},
        {"above the top panel", {-5, 0, 800, 600}, {0, 28, 800, 600}},
        // Taller than the work area: the top wins.
        {"taller than the work area", {0, 300, 800, 900}, {0, 28, 800, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeepInsideWorkArea(c.frame_rect, work), c.moved);
    }
}

}  // namespace
}  // namespace korv::ui
