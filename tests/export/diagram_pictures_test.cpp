// The pictures of the result graphics sheet of a 500-section line, drawn
// on worker threads and encoded by the program's PNG encoder, against each
// section drawn one by one on the test's thread with the shared text
// metrics: libpng decodes every sheet picture and its pixels must be those
// of the reference drawing. The reference bytes come from libpng with the
// settings the pictures were written with before; the new files may not be
// larger. The line is the benchmarks' long line: two circuits continuing
// from span to span, one coupling each.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/languages.h"
#include "drawing/bitmap.h"
#include "drawing/drawing_test_util.h"
#include "export/diagram_drawing.h"
#include "export/diagram_fixtures.h"
#include "export/diagram_sheets.h"
#include "export/result_diagram.h"
#include "settings/paths.h"

using namespace korv;
using namespace korv::exportx;

namespace {

TExportLineDiagram LongLineDiagram(int sections) {
    const model::struct_varSegmentResult results = diagramfix::LongLineResults(sections);
    TExportLineDiagram d(true);
    for (const auto& r : results.Results) FillLineDiagramFromResults(d, r, results);
    return d;
}

// One section drawn as the pictures are: alone, laid out at 96 pixels per
// inch for its size, then at the picture's resolution, in print colours.
drawing::Bitmap ReferenceDrawing(const TExportLineDiagram& d, int index, const std::string& none) {
    std::unique_ptr<TExportLineDiagram> one = CloneDiagramSection(d, index);
    drawing::Bitmap b(1, 1);
    LayoutDiagram(*one, b.canvas(), 96, 100, true);
    const std::int32_t ppi =
        DiagramPictureResolution(std::max(1, DiagramContentWidth(*one)), std::max(1, DiagramContentHeight(*one)));
    LayoutDiagram(*one, b.canvas(), ppi, 100, true);
    b.SetSize(std::max(1, DiagramContentWidth(*one)), std::max(1, DiagramContentHeight(*one)));
    DrawDiagram(*one, b.canvas(), drawing::Rect{0, 0, b.Width(), b.Height()}, none);
    return b;
}

TEST(DiagramPictures, EverySectionOfALongLineHasTheReferencePixels) {
    app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini");
    const TExportLineDiagram d = LongLineDiagram(500);
    const auto sheet = BuildDiagramSheet(d, "Result Graphics", true, true, 0, SheetTitle{"/tmp/long line.pdj", 46022});
    ASSERT_EQ(sheet->Images.size(), 500u);
    const std::string none = app::Local().sNone;
    std::int64_t bytes = 0, before = 0;
    int differing_pictures = 0, other_chunks = 0;
    for (int i = 0; i < 500; ++i) {
        const drawing::Bitmap want = ReferenceDrawing(d, i, none);
        const std::string& png = sheet->Images[static_cast<std::size_t>(i)].Data;
        const test::DecodedPng got = test::DecodePng(png);
        ASSERT_EQ(got.Error, "") << "section " << i + 1;
        ASSERT_EQ(got.Width, want.Width()) << "section " << i + 1;
        ASSERT_EQ(got.Height, want.Height()) << "section " << i + 1;
        if (got.Rgb != test::RgbOf(want)) {
            ++differing_pictures;
            ADD_FAILURE() << "section " << i + 1 << ": pixels differ";
        }
        if (got.Chunks != std::vector<std::string>{"IHDR", "IDAT", "IEND"}) ++other_chunks;
        // The old encoder is slow; every tenth section is enough for the
        // byte count.
        if (i % 10 == 0) {
            bytes += static_cast<std::int64_t>(png.size());
            before += static_cast<std::int64_t>(test::ReferencePng(want).size());
        }
    }
    EXPECT_EQ(differing_pictures, 0);
    EXPECT_EQ(other_chunks, 0);
    EXPECT_LE(bytes, before);
}

TEST(DiagramPictures, ThreadsGiveTheSameFilesAsOneByOne) {
    // Whatever the number of workers, the same pictures in the same order.
    app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini");
    const TExportLineDiagram d = LongLineDiagram(23);
    const std::vector<DiagramPicture> one = RenderDiagramPngs(d, true, "none", 1);
    ASSERT_EQ(one.size(), 23u);
    for (int workers : {2, 3, 8, 40}) {
        const std::vector<DiagramPicture> many = RenderDiagramPngs(d, true, "none", workers);
        ASSERT_EQ(many.size(), one.size());
        for (std::size_t i = 0; i < one.size(); ++i) {
            EXPECT_EQ(many[i].Png, one[i].Png) << workers << " workers, section " << i + 1;
            EXPECT_EQ(many[i].Width, one[i].Width);
            EXPECT_EQ(many[i].Height, one[i].Height);
            EXPECT_EQ(many[i].ColumnWidths, one[i].ColumnWidths);
            EXPECT_EQ(many[i].Png, RenderDiagramPng(d, static_cast<std::int32_t>(i), true, "none").Png);
        }
    }
    EXPECT_TRUE(RenderDiagramPngs(TExportLineDiagram(true), true, "none").empty());
}

}  // namespace
