// Printed pages of the line diagrams: paper boxes, the aspect fit, passport
// rows per page, the ranges, the zoom fit and the page composition on the
// recording canvas with fixed metrics (every character ceil(|h| / 2) pixels
// wide). Every expected number is worked out by hand in the comments from
// the paper sizes at 96 pixels per inch (A4 297 × 210 mm → 1123 × 794, A3
// 420 × 297 mm → 1587 × 1123, rounded to the nearest pixel).

#include "export/print_preview.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/errors.h"
#include "drawing/recording_canvas.h"
#include "export/diagram_fixtures.h"
#include "export/line_report.h"
#include "settings/languages.h"
#include "settings/paths.h"

using namespace korv;
using namespace korv::exportx;
using drawing::Rect;

namespace {

class PrintPages : public ::testing::Test {
protected:
    void SetUp() override { app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini"); }
    // The fixture line: the whole-line total (separate) first, then the
    // spans 1 to 3.
    static std::unique_ptr<TExportLineDiagram> ResultDiagram() {
        auto d = std::make_unique<TExportLineDiagram>(true);
        FillResultDiagram(*d, diagramfix::DoubleCircuitTask());
        return d;
    }
};

TEST_F(PrintPages, PaperSizesAndDrawingBoxes) {
    struct Case {
        PreviewPaper paper;
        bool portrait;
        PaperPixels size;
        Rect box;  // (44, 99, W − 44, H − 78)
        int box_w, box_h;
    } cases[] = {
        {PreviewPaper::A4, false, {1123, 794}, {44, 99, 1079, 716}, 1035, 617},
        {PreviewPaper::A4, true, {794, 1123}, {44, 99, 750, 1045}, 706, 946},
        {PreviewPaper::A3, false, {1587, 1123}, {44, 99, 1543, 1045}, 1499, 946},
        {PreviewPaper::A3, true, {1123, 1587}, {44, 99, 1079, 1509}, 1035, 1410},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(PreviewPaperName(k.paper)) + (k.portrait ? " portrait" : " landscape"));
        EXPECT_EQ(PreviewPaperSize(k.paper, k.portrait), k.size);
        const Rect box = PreviewDrawingBox(k.size);
        EXPECT_EQ(box, k.box);
        EXPECT_EQ(box.Width(), k.box_w);
        EXPECT_EQ(box.Height(), k.box_h);
    }
    EXPECT_STREQ(PreviewPaperName(PreviewPaper::A4), "A4");
    EXPECT_STREQ(PreviewPaperName(PreviewPaper::A3), "A3");
}

TEST_F(PrintPages, FitRectKeepAspect) {
    const Rect a4{44, 99, 1079, 716};  // 1035 × 617
    struct Case {
        Rect box;
        int w, h;
        Rect fit;
    } cases[] = {
        // 617 × 1400 ≥ 1035 × 300: full width, height 300 × 1035 / 1400 =
        // 221.8 → 222, top 99 + (617 − 222) div 2 = 296.
        {a4, 1400, 300, {44, 296, 1079, 518}},
        // 617 × 100 < 1035 × 400: full height, width 100 × 617 / 400 =
        // 154.25 → 154, left 44 + (1035 − 154) div 2 = 484.
        {a4, 100, 400, {484, 99, 638, 716}},
        // the box's own shape fills it.
        {a4, 1035, 617, a4},
        // a square in a 20 × 10 box: 10 × 10 at 5 + (20 − 10) div 2.
        {{5, 5, 25, 15}, 3, 3, {10, 5, 20, 15}},
        // 7 × 4 box, picture 2 × 1: 4 × 2 < 7 × 1 fails (8 ≥ 7), height
        // 1 × 7 / 2 = 3.5 → 4, top (4 − 4) div 2 = 0.
        {{0, 0, 7, 4}, 2, 1, {0, 0, 7, 4}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.w) + " x " + std::to_string(k.h));
        EXPECT_EQ(FitRectKeepAspect(k.box, k.w, k.h), k.fit);
    }
}

TEST_F(PrintPages, PassportRowsPerPage) {
    // ⌊(H − 177) × 878 / (W − 88) / 36⌋ − 1:
    // A4 landscape 617 × 878 / 1035 / 36 = 14.54 → 13; portrait 946 × 878 /
    // 706 / 36 = 32.68 → 31; A3 landscape 946 × 878 / 1499 / 36 = 15.39 →
    // 14; A3 portrait 1410 × 878 / 1035 / 36 = 33.22 → 32; a page with no
    // room left keeps one row.
    EXPECT_EQ(PassportRowsPerPage({1123, 794}), 13);
    EXPECT_EQ(PassportRowsPerPage({794, 1123}), 31);
    EXPECT_EQ(PassportRowsPerPage({1587, 1123}), 14);
    EXPECT_EQ(PassportRowsPerPage({1123, 1587}), 32);
    EXPECT_EQ(PassportRowsPerPage({88, 177}), 1);
    EXPECT_EQ(PassportRowsPerPage({10, 10}), 1);
}

TEST_F(PrintPages, RangesPutTheWholeLineFirstAndAllSectionsWithoutIt) {
    auto d = ResultDiagram();
    ASSERT_EQ(d->Sections.size(), 4u);
    ASSERT_TRUE(d->Sections[0]->Separate) << "the whole-line total stands apart";
    const std::int32_t whole = WholeLineSection(*d);
    EXPECT_EQ(whole, 0);
    using V = std::vector<std::int32_t>;
    EXPECT_EQ(PreviewScopeSections(*d, PreviewScope::CurrentSection, 2, whole), V{2});
    EXPECT_EQ(PreviewScopeSections(*d, PreviewScope::CurrentSection, 0, whole), V{0});
    EXPECT_EQ(PreviewScopeSections(*d, PreviewScope::AllSections, 2, whole), (V{1, 2, 3}));
    EXPECT_EQ(PreviewScopeSections(*d, PreviewScope::WholeLine, 2, whole), (V{0, 1, 2, 3}));

    // Every section apart: "all sections" has no page.
    for (auto& s : d->Sections) s->Separate = true;
    EXPECT_TRUE(PreviewScopeSections(*d, PreviewScope::AllSections, 0, 0).empty());
    EXPECT_EQ(WholeLineSection(*d), 0);
    TExportLineDiagram empty(true);
    EXPECT_EQ(WholeLineSection(empty), -1);
    EXPECT_TRUE(PreviewScopeSections(empty, PreviewScope::CurrentSection, 0, -1).empty());
}

// A passport section of rows rows with sketches at the given row and span.
void AddPassportSection(TExportLineDiagram& d, int id, int rows, std::vector<std::pair<int, int>> sketches = {}) {
    TDiagramSection& s = AddDiagramSection(d, id, "Segment " + std::to_string(id), "", false);
    s.Passport.RowCount = rows;
    for (auto [row, span] : sketches) {
        TPassportSketch k;
        k.Row = row;
        k.RowSpan = span;
        s.Passport.Sketches.push_back(k);
    }
}

TEST_F(PrintPages, PassportSectionsAreCutIntoRowBlocks) {
    TExportLineDiagram d(false);
    d.PassportView = true;
    AddPassportSection(d, 1, 30);          // 13 + 13 + 4 on A4 landscape
    AddPassportSection(d, 2, 0);           // no rows, no page
    AddPassportSection(d, 3, 20, {{10, 6}});  // the sketch at rows 10..15 would be cut at 13: the block ends at 10
    const PreviewPagination a4l = PaginatePreviewSections(d, {0, 1, 2}, {1123, 794});
    using V = std::vector<std::int32_t>;
    EXPECT_EQ(a4l.PageSections, (V{0, 0, 0, 2, 2}));
    EXPECT_EQ(a4l.PageFirstRows, (V{0, 13, 26, 0, 10}));
    EXPECT_EQ(a4l.PageRowCounts, (V{13, 13, 4, 10, 10}));

    // A4 portrait holds 31 rows: each passport on one page.
    const PreviewPagination a4p = PaginatePreviewSections(d, {0, 1, 2}, {794, 1123});
    EXPECT_EQ(a4p.PageSections, (V{0, 2}));
    EXPECT_EQ(a4p.PageFirstRows, (V{0, 0}));
    EXPECT_EQ(a4p.PageRowCounts, (V{30, 20}));

    // Outside the passport view: one page per section, no row lists.
    d.PassportView = false;
    const PreviewPagination line = PaginatePreviewSections(d, {2, 0}, {1123, 794});
    EXPECT_EQ(line.PageSections, (V{2, 0}));
    EXPECT_TRUE(line.PageFirstRows.empty());
    EXPECT_TRUE(line.PageRowCounts.empty());
}

TEST_F(PrintPages, ZoomFit) {
    const PaperPixels a4l{1123, 794};  // box 1035 × 617
    auto scaled = [](int w, int h, int fixed) {
        return [=](std::int32_t zoom) { return drawing::Point{w * zoom / 100 + fixed, h * zoom / 100 + fixed}; };
    };
    struct Case {
        const char* what;
        PreviewLayoutFn layout;
        std::int32_t zoom;
    } cases[] = {
        // min(617 × 100 div 300, 1035 × 100 div 1400) = min(205, 73) = 73;
        // at 73 the picture is 1022 wide and fits.
        {"1400 x 300", scaled(1400, 300, 0), 73},
        // with 40 pixels that do not scale: 1440 × 340 at 100 gives
        // min(181, 71) = 71; at 71: 994 + 40 = 1034 fits.
        {"1400 x 300 and a fixed margin", scaled(1400, 300, 40), 71},
        // A margin the first guess does not see: the size at 100 says 73,
        // at 73 it is 1022 + 25 = 1047, at 72 1008 + 25 = 1033 fits.
        {"lowered by one", [](std::int32_t z) { return drawing::Point{z == 100 ? 1400 : 1400 * z / 100 + 25, 300}; },
         72},
        // min(617 × 100 div 50, 1035 × 100 div 100) = 1035 → at most 160.
        {"small picture", scaled(100, 50, 0), 160},
        // 1035 × 100 div 100000 = 1 → at least 10, even though it does not fit.
        {"huge picture", scaled(100000, 100, 0), 10},
        // a picture that never shrinks: lowered down to 10 and no further.
        {"fixed size", [](std::int32_t) { return drawing::Point{2000, 100}; }, 10},
        // nothing laid out: max(1, 0) → 61700 and 103500 → 160.
        {"empty", [](std::int32_t) { return drawing::Point{0, 0}; }, 160},
    };
    for (const Case& k : cases) EXPECT_EQ(FitPreviewZoom(a4l, k.layout), k.zoom) << k.what;
}

TEST_F(PrintPages, PicturePlaceStartsAt99AndIsNeverEnlarged) {
    const PaperPixels a4l{1123, 794};
    // 1400 × 300 shrinks to the box width: dw = 1035, dh = 300 × 1035 /
    // 1400 = 221.8 → 222; x = (1123 − 1035) div 2 = 44; top 99, not centred
    // in the box's height.
    EXPECT_EQ(PreviewPicturePlace(a4l, 1400, 300), (Rect{44, 99, 1079, 321}));
    // 500 × 200 fits: dw = min(1035, 500) = 500, dh = 200; x = (1123 −
    // 500) div 2 = 311.
    EXPECT_EQ(PreviewPicturePlace(a4l, 500, 200), (Rect{311, 99, 811, 299}));
    // a tall picture on portrait paper: fit 706 wide box 946 high, 300 ×
    // 2000 → fw = 300 × 946 / 2000 = 141.9 → 142, dh = 2000 × 142 / 300 =
    // 946.7 → 947; x = (794 − 142) div 2 = 326.
    EXPECT_EQ(PreviewPicturePlace({794, 1123}, 300, 2000), (Rect{326, 99, 468, 1046}));
    EXPECT_TRUE(PreviewPicturePlace(a4l, 0, 10).IsEmpty());
}

TEST_F(PrintPages, PageCompositionOnTheRecordingCanvas) {
    auto d = ResultDiagram();
    // Seven pages of the spans, so that page 3 reads "3 / 7".
    PreviewPagination pages;
    pages.PageSections = {1, 2, 3, 1, 2, 3, 1};
    drawing::FixedTextMetrics metrics;
    drawing::RecordingCanvas measure(metrics);
    const PaperPixels a4l{1123, 794};
    PreviewPageContent page = PreparePreviewPage(*d, pages, 2, a4l, true, measure);
    page.Title = "double circuit.pdj";
    page.SheetName = "Result Graphics";

    const TExportLineDiagram& copy = *page.Diagram;
    ASSERT_EQ(copy.Sections.size(), 1u);
    EXPECT_EQ(copy.Sections[0]->Caption, "Span 3");
    EXPECT_TRUE(copy.PrintColors);
    EXPECT_EQ(copy.Zoom, page.Zoom) << "the copy stays laid out at the fitted zoom";
    EXPECT_GE(page.Zoom, 10);
    EXPECT_LE(page.Zoom, 160);
    EXPECT_LE(copy.DiagramWidth, 1035);
    EXPECT_LE(copy.DiagramHeight, 617);
    EXPECT_EQ(d->Zoom, 0) << "the window's diagram is not laid out by the preview";
    EXPECT_EQ(page.PageText, "3 / 7");
    EXPECT_EQ(page.FooterText, "Span 3  ·  " + copy.Sections[0]->Subtitle);
    EXPECT_FALSE(copy.Sections[0]->Subtitle.empty());

    drawing::RecordingCanvas out(metrics);
    ComposePreviewPage(out, page);
    const auto& calls = out.calls();
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[0].ToString(), "FillRect 0 0 1123 794");
    EXPECT_EQ(calls[0].brush.Color, drawing::clWhite);

    const auto texts = out.CallsOf("TextOut");
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].ToString(), "TextOut 44 44 \"double circuit.pdj\"");
    EXPECT_TRUE(texts[0].font.Bold);
    EXPECT_EQ(texts[0].font.Height, -18);
    EXPECT_EQ(texts[1].ToString(), "TextOut 44 69 \"Result Graphics\"");
    EXPECT_FALSE(texts[1].font.Bold);
    EXPECT_EQ(texts[1].font.Height, -14);
    // The footer at H − 44 = 750; "3 / 7" is 5 characters of 7 pixels, so
    // it starts at 1123 − 44 − 35 = 1044.
    EXPECT_EQ(texts[2].Args, (std::vector<int>{44, 750}));
    EXPECT_EQ(texts[2].Text, page.FooterText);
    EXPECT_EQ(texts[3].ToString(), "TextOut 1044 750 \"3 / 7\"");
    for (const auto& t : texts) EXPECT_EQ(t.font.Color, drawing::clBlack);

    // The picture, between header and footer, unscaled at its laid-out size,
    // centred, at y = 99.
    const auto draws = out.CallsOf("Draw");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_TRUE(out.CallsOf("StretchDraw").empty());
    const int dw = copy.DiagramWidth, dh = copy.DiagramHeight;
    EXPECT_EQ(draws[0].Args, (std::vector<int>{(1123 - dw) / 2, 99, dw, dh}));
    EXPECT_EQ(page.Picture, (Rect{(1123 - dw) / 2, 99, (1123 - dw) / 2 + dw, 99 + dh}));
}

TEST_F(PrintPages, AWidePictureIsShrunkIntoTheBox) {
    // A picture laid out wider than the box even at zoom 10 is stretched
    // (shrunk) into the box width at y = 99.
    PreviewPageContent page;
    page.Paper = {1123, 794};
    page.Diagram = std::make_unique<TExportLineDiagram>(true);
    AddDiagramSection(*page.Diagram, 1, "Wide", "", false);
    page.Diagram->DiagramWidth = 2070;
    page.Diagram->DiagramHeight = 100;
    page.Picture = PreviewPicturePlace(page.Paper, 2070, 100);
    // 2070 × 100 in 1035 × 617: dw = 1035, dh = 100 × 1035 / 2070 = 50.
    EXPECT_EQ(page.Picture, (Rect{44, 99, 1079, 149}));
    drawing::FixedTextMetrics metrics;
    drawing::RecordingCanvas out(metrics);
    ComposePreviewPage(out, page);
    const auto stretched = out.CallsOf("StretchDraw");
    ASSERT_EQ(stretched.size(), 1u);
    EXPECT_EQ(stretched[0].ToString(), "StretchDraw 44 99 1079 149 2070 100");
}

TEST_F(PrintPages, PrintPlacementScalesFrom96PixelsPerInch) {
    // A4 landscape on a PDF page of 841.89 × 595.276 points: scale
    // min(841.89 / 1123, 595.276 / 794) = min(0.749679, 0.749718) =
    // 0.749679 (72 / 96 = 0.75 less the rounding of 1122.5 up to 1123);
    // left 0, top (595.276 − 794 × 0.7496794) / 2 = 0.01527.
    const PrintPagePlacement p = FitPageOnPrint(841.89, 595.276, {1123, 794});
    EXPECT_NEAR(p.Scale, 0.749679, 1e-6);
    EXPECT_NEAR(p.OffsetX, 0, 1e-9);
    EXPECT_NEAR(p.OffsetY, 0.01527, 1e-5);
    // A printer page of 4800 × 3300 device pixels (600 ppi, less margins):
    // min(4.27427, 4.15617) = 4.15617; left (4800 − 1123 × 4.15617) / 2 = 66.31.
    const PrintPagePlacement q = FitPageOnPrint(4800, 3300, {1123, 794});
    EXPECT_NEAR(q.Scale, 3300.0 / 794, 1e-9);
    EXPECT_NEAR(q.OffsetX, 66.31, 0.01);
    EXPECT_NEAR(q.OffsetY, 0, 1e-9);
}

TEST_F(PrintPages, AMissingPageIsARangeError) {
    auto d = ResultDiagram();
    PreviewPagination pages;
    pages.PageSections = {1};
    drawing::FixedTextMetrics metrics;
    drawing::RecordingCanvas measure(metrics);
    EXPECT_THROW(PreparePreviewPage(*d, pages, 1, {1123, 794}, false, measure), base::ERangeError);
    EXPECT_THROW(PreparePreviewPage(*d, pages, -1, {1123, 794}, false, measure), base::ERangeError);
}

}  // namespace
