#include "export/passport_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "base/errors.h"
#include "calc/equipment_results.h"
#include "drawing/bitmap.h"
#include "drawing/cairo_canvas.h"
#include "drawing/drawing_test_util.h"
#include "drawing/recording_canvas.h"
#include "export/equipment_passport.h"
#include "export/passport_test.h"
#include "export/passport_sketches.h"
#include "export/passport_table.h"
#include "model/reactor_model.h"
#include "model/tat_model.h"
#include "model/tat_scheme.h"
#include "support/test_settings.h"
#include "support/test_support.h"

using namespace korv;
using namespace korv::exportx;
using drawing::CanvasCall;
using drawing::RecordingCanvas;
using drawing::Rect;

namespace {

class PassportOutput : public korv::test::PassportTest {};

constexpr drawing::TColor kFrame = 0xD0C5B6;
constexpr drawing::TColor kCellInk = 0x3E2B12;

// Four rows: a heading (row 0), a label and a long number (row 1), a
// swatch and a short number (row 2), a number far too long for its cell
// (row 3); a sketch from row 0 over three rows and one from row 2 at
// half-column 8.
TPassportPage SmallPage() {
    TPassportPage p;
    AddPassportTitle(p, "Title");
    AddPassportText(p, 0, 1, 2, "Label & more", false);
    AddPassportNumberHalf(p, 4, 1, 2, "0.0000", 12345678901.23456);
    AddPassportColorCell(p, 0, 2, 0x123456);
    AddPassportNumberHalf(p, 8, 2, 2, "0.#", 1.5);
    AddPassportNumberHalf(p, 0, 3, 2, "0.0000", 1.234567890123456e20);
    p.RowCount = 4;
    TPassportSketch a;
    a.Kind = psProfile;
    a.Row = 0;
    a.RowSpan = 3;
    a.ColSpan = 4;
    a.ProfileY = 10;
    a.ProfileYnew = 9;
    p.Sketches.push_back(a);
    TPassportSketch b = a;
    b.Row = 2;
    b.RowSpan = 2;
    b.Col = 8;
    b.ColSpan = 8;
    p.Sketches.push_back(b);
    return p;
}

std::vector<CanvasCall> Ops(const RecordingCanvas& c, const std::string& op) { return c.CallsOf(op); }

TEST_F(PassportOutput, PaintsTheCellsOfTheRowRange) {
    // Origin (10, 20), half-columns of 53 and rows of 36 pixels, rows 1 and 2:
    // the font is max(8, 53·13 div 53) = 13 pixels, the text inset
    // max(2, 53 div 25) = 2 pixels left and right and 2 at the top and bottom.
    RecordingCanvas c;
    DrawPassportPage(SmallPage(), c, 10, 20, 53, 36, Rect{0, 0, 2000, 2000}, 1, 2);
    const auto fills = Ops(c, "FillRect");
    ASSERT_GE(fills.size(), 4u);
    // The label (half-columns 0-3 of row 1) on white, then the number
    // (4-5), the swatch (row 2) in its colour, the short number.
    EXPECT_EQ(fills[0].Args, (std::vector<int>{10, 20, 222, 56}));
    EXPECT_EQ(fills[0].brush.Color, drawing::clWhite);
    EXPECT_EQ(fills[1].Args, (std::vector<int>{222, 20, 328, 56}));
    EXPECT_EQ(fills[2].Args, (std::vector<int>{10, 56, 116, 92}));
    EXPECT_EQ(fills[2].brush.Color, 0x123456u);
    EXPECT_EQ(fills[3].Args, (std::vector<int>{434, 56, 540, 92}));
    const auto frames = Ops(c, "Rectangle");
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].Args, (std::vector<int>{10, 20, 222, 56}));
    EXPECT_EQ(frames[0].pen.Color, kFrame);
    EXPECT_EQ(frames[0].pen.Width, 1);
    EXPECT_EQ(frames[0].brush.Style, drawing::BrushStyle::Clear);
    const auto texts = Ops(c, "TextRect");
    ASSERT_EQ(texts.size(), 4u);
    // A text cell: from the top left, wrapped, "&" kept as it is.
    EXPECT_EQ(texts[0].ToString(), "TextRect 12 22 220 54 \"Label & more\"");
    EXPECT_TRUE(texts[0].Format.WordWrap);
    EXPECT_FALSE(texts[0].Format.SingleLine);
    EXPECT_TRUE(texts[0].Format.EndEllipsis);
    EXPECT_EQ(texts[0].Format.Align, drawing::TextAlign::Left);
    EXPECT_EQ(texts[0].font.Height, -13);
    EXPECT_EQ(texts[0].font.Color, kCellInk);
    EXPECT_FALSE(texts[0].font.Bold);
    EXPECT_EQ(texts[0].brush.Style, drawing::BrushStyle::Clear);
    // The number: 16 characters are 112 pixels at 13 (7 each) but the inset
    // is 102 wide, so the font drops to 12 (6 each, 96 pixels).
    EXPECT_EQ(texts[1].ToString(), "TextRect 224 22 326 54 \"12345678901.2346\"");
    EXPECT_EQ(texts[1].font.Height, -12);
    EXPECT_EQ(texts[1].Format.Align, drawing::TextAlign::Right);
    EXPECT_TRUE(texts[1].Format.VCenter);
    EXPECT_TRUE(texts[1].Format.SingleLine);
    EXPECT_TRUE(texts[1].Format.EndEllipsis);
    EXPECT_EQ(texts[3].Text, "1.5");
    EXPECT_EQ(texts[3].font.Height, -13);  // fits at once
    // Only the sketch whose first row is in the range, in its rectangle:
    // half-columns 8-15, rows 2-3 → (434, 56)-(858, 128).
    EXPECT_EQ(fills.back().Args, (std::vector<int>{434, 56, 858, 128}));
    EXPECT_EQ(fills.size(), 5u);
}

TEST_F(PassportOutput, HeadingsClipAndTooLongNumbers) {
    RecordingCanvas head;
    DrawPassportPage(SmallPage(), head, 0, 0, 53, 36, Rect{0, 0, 2000, 2000}, 0, 1);
    // Row 0: the heading on its tint, bold; the sketch starting at row 0.
    const auto fills = Ops(head, "FillRect");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].Args, (std::vector<int>{0, 0, 848, 36}));
    EXPECT_EQ(fills[0].brush.Color, 0xF5EFE6u);
    EXPECT_TRUE(Ops(head, "TextRect")[0].font.Bold);
    EXPECT_EQ(fills[1].Args, (std::vector<int>{0, 0, 212, 108}));

    // A clip of (0, 0)-(200, 200) leaves out what lies wholly right of it.
    RecordingCanvas clipped;
    DrawPassportPage(SmallPage(), clipped, 10, 20, 53, 36, Rect{0, 0, 200, 200}, 1, 2);
    const auto texts = Ops(clipped, "TextRect");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, "Label & more");
    EXPECT_EQ(texts[1].Text, "");  // the swatch
    EXPECT_EQ(Ops(clipped, "FillRect").size(), 2u);

    // To the end of the page from row 3: 26 characters never fit 102 pixels
    // (4 each at 8 pixels: 104),
    // so the font stops at 8 pixels and the text ends with an ellipsis.
    RecordingCanvas tail;
    DrawPassportPage(SmallPage(), tail, 0, 0, 53, 36, Rect{0, 0, 2000, 2000}, 3, -1);
    const auto last = Ops(tail, "TextRect");
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].Text, "123456789012345602048.0000");  // printf "%.4f" of the double
    EXPECT_EQ(last[0].font.Height, -8);
    EXPECT_TRUE(last[0].Format.EndEllipsis);
    // Smaller half-columns: font max(8, 30·13 div 53 = 7) = 8, inset 2.
    RecordingCanvas narrow;
    DrawPassportPage(SmallPage(), narrow, 0, 0, 30, 20, Rect{0, 0, 2000, 2000}, 1, 1);
    EXPECT_EQ(Ops(narrow, "TextRect")[0].font.Height, -8);
    EXPECT_EQ(Ops(narrow, "TextRect")[0].Args, (std::vector<int>{2, 2, 118, 18}));
}

// Width and height of a PNG from its IHDR chunk (big-endian at 16 and 20)
// and its colour type (byte 25: 2 is RGB).
struct PngHeader {
    std::uint32_t width = 0, height = 0;
    int color_type = -1;
};

PngHeader ReadPngHeader(const std::string& png) {
    PngHeader h;
    if (png.size() < 26 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || png.compare(12, 4, "IHDR") != 0)
        return h;
    auto be32 = [&png](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    h.width = be32(16);
    h.height = be32(20);
    h.color_type = static_cast<unsigned char>(png[25]);
    return h;
}

TEST_F(PassportOutput, SketchPicturesAreDrawnAtThreeTimesTheirSize) {
    TPassportSketch s = SmallPage().Sketches[0];
    const std::string png = RenderSketchPng(s, 100, 60);
    const PngHeader h = ReadPngHeader(png);
    EXPECT_EQ(h.width, 300u);
    EXPECT_EQ(h.height, 180u);
    EXPECT_EQ(h.color_type, 2);
    EXPECT_TRUE(RenderSketchPng(s, 0, 60).empty());
    EXPECT_TRUE(RenderSketchPng(s, 100, -1).empty());
}

TEST_F(PassportOutput, WritesThePageIntoASheet) {
    TPassportPage page = SmallPage();
    TExportSheet sheet;
    const std::int32_t next = WritePassportToSheet(page, sheet, 18, 3, 0);
    EXPECT_EQ(next, 7);  // rows 3..6
    for (int c = 18; c < 34; ++c) EXPECT_EQ(sheet.GetColumnWidth(c), 53) << c;
    EXPECT_EQ(sheet.GetColumnWidth(34), 64);  // untouched
    for (int r = 3; r < 7; ++r) EXPECT_EQ(sheet.GetRowHeight(r), 36) << r;
    EXPECT_EQ(sheet.GetRowHeight(7), 22);
    // The heading: merged over 16 columns, bold on the tint, framed.
    MergeRange m;
    ASSERT_TRUE(sheet.FindMergeSpan(18, 3, m));
    EXPECT_EQ(m, (MergeRange{18, 3, 34, 4}));
    const TExportCell* h = sheet.FindCell(18, 3);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Text, "Title");
    EXPECT_EQ(h->FontStyle, kFontBold);
    EXPECT_EQ(h->FillColor, 0xF5EFE6u);
    EXPECT_EQ(h->FontSize, 9);
    EXPECT_EQ(h->Borders, kBorderTop | kBorderBottom | kBorderLeft);
    EXPECT_EQ(sheet.FindCell(25, 3)->Borders, kBorderTop | kBorderBottom);
    EXPECT_EQ(sheet.FindCell(33, 3)->Borders, kBorderTop | kBorderBottom | kBorderRight);
    EXPECT_EQ(sheet.FindCell(33, 3)->FontStyle, kFontBold);
    // The number: a number cell with its own pattern, right-aligned.
    const TExportCell* n = sheet.FindCell(22, 4);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Kind, ckNumber);
    EXPECT_EQ(n->Value, 12345678901.23456);
    EXPECT_EQ(n->NumberFormat, "0.0000");
    EXPECT_EQ(n->Text, "12345678901.2346");
    EXPECT_EQ(n->HorzAlign, 1);
    EXPECT_EQ(n->FillColor, 0xFFFFFFu);
    EXPECT_EQ(n->FontColor, 0x3E2B12u);
    EXPECT_TRUE(n->WrapText);
    EXPECT_EQ(sheet.FindCell(23, 4)->NumberFormat, "0.0000");
    EXPECT_EQ(sheet.FindCell(26, 5)->NumberFormat, "0.#");
    // The label stays text; the swatch takes its colour.
    EXPECT_EQ(sheet.FindCell(18, 4)->Kind, ckText);
    EXPECT_EQ(sheet.FindCell(18, 4)->HorzAlign, 0);
    EXPECT_EQ(sheet.FindCell(18, 5)->FillColor, 0x123456u);
    EXPECT_EQ(sheet.FindCell(19, 5)->FillColor, 0x123456u);
    // Pictures inset in their cells: 4 half-columns give
    // pad-x = round(4·53·0.07 = 14.84) + 6 = 21, 8 give round(29.68) + 6 = 36.
    ASSERT_EQ(sheet.Images.size(), 2u);
    const TExportImage& a = sheet.Images[0];
    EXPECT_EQ(a.Col, 18);
    EXPECT_EQ(a.Row, 3);
    EXPECT_EQ(a.ColSpan, 4);
    EXPECT_EQ(a.RowSpan, 3);
    EXPECT_EQ(a.OffsetX, 21);
    EXPECT_EQ(a.OffsetY, 12);
    EXPECT_EQ(a.Width, 4 * 53 - 42);
    EXPECT_EQ(a.Height, 3 * 36 - 24);
    EXPECT_EQ(ReadPngHeader(a.Data).width, 3u * (4 * 53 - 42));
    const TExportImage& b = sheet.Images[1];
    EXPECT_EQ(b.Col, 26);
    EXPECT_EQ(b.Row, 5);
    EXPECT_EQ(b.OffsetX, 36);
    EXPECT_EQ(b.Width, 8 * 53 - 72);
    // The sheet holds the whole passport.
    EXPECT_GE(sheet.ColCount, 34);
    EXPECT_GE(sheet.RowCount, 7);
}

// A transformer passport whose zero sequence is a network of its own, so
// that the note follows the sketches (rows 3..10; the note from row 11).
TPassportPage OwnNetworkPassport() {
    model::struct_SegmentResult result;
    result.idCurrent = 0;
    result.TATZero.UsesSeparateTopology = true;
    result.TATZero.PortBuses = {"10", "", "30", "", ""};
    result.TATZero.Model.BranchCount = 2;
    result.TATZero.Model.Branches[0] = korv::test::ZeroBranch(model::zbWinding, model::znHV, model::znNeutral1,
                                                              model::znLV1, 1, 3, 4);
    result.TATZero.Model.Branches[1] = korv::test::ZeroBranch(model::zbGrounding, model::znNeutral1,
                                                              model::znGround, model::znGround, 0, 0, 0);
    TPassportPage page;
    BuildTATPassport(page, korv::test::TatRow(0, 3, 2, 0), result);
    return page;
}

TEST_F(PassportOutput, TheZeroNoteFitsItsRowsInBothLanguages) {
    // The note takes two rows. With the fixed metrics a character is
    // ceil(h / 2) wide and a line h high. At 26-pixel half-columns (the
    // diagram at 50 %) the font is max(8, 26·13 div 53 = 6) = 8, so 4 pixels
    // a character, and the inset is 16·26 − 2·2 = 412 wide: 103 characters a
    // line. The English note has 115 characters, two lines of 8 = 16 pixels,
    // more than one 18-pixel row's inset of 14 but within two rows' 32. At
    // 53 (100 %) the font is 13 (7 a character), 844 / 7 = 120 characters a
    // line: one line of 13 in an inset of 68.
    struct Case {
        const char* language;
        int half_col, row;
    };
    const Case cases[] = {{"English.ini", 26, 18}, {"English.ini", 27, 18}, {"English.ini", 53, 36},
                          {"Russian.ini", 26, 18}, {"Russian.ini", 53, 36}};
    drawing::FixedTextMetrics metrics;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.language) + " " + std::to_string(k.half_col));
        app::Config().LanguageFile = k.language;
        app::SetInterfaceLanguage(app::GetAppBaseDir(), k.language);
        const TPassportPage page = OwnNetworkPassport();
        const std::string note = app::LangText("equipment.zero_note");
        const TPassportCell* cell = nullptr;
        for (const TPassportCell& c : page.Cells)
            if (c.Text == note) cell = &c;
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Row, 11);
        EXPECT_EQ(cell->RowSpan, 2);
        EXPECT_EQ(korv::test::RowCells(page, 12), std::vector<std::string>{}) << "the note's second row";
        EXPECT_EQ(korv::test::RowCells(page, 13).at(0).rfind("0:16:*", 0), 0u) << "the nameplate heading";
        RecordingCanvas c;
        DrawPassportPage(page, c, 0, 0, k.half_col, k.row, Rect{0, 0, 4000, 4000}, 0, -1);
        int found = 0;
        for (const CanvasCall& t : c.CallsOf("TextRect")) {
            if (t.Text != note) continue;
            ++found;
            EXPECT_EQ(t.Args[1], 11 * k.row + 2);
            EXPECT_EQ(t.Args[3], 13 * k.row - 2);
            const int width = t.Args[2] - t.Args[0], height = t.Args[3] - t.Args[1];
            EXPECT_LE(metrics.WrappedHeight(t.font, t.Text, width), height);
        }
        EXPECT_EQ(found, 1);
    }
    // The English note at 50 % would not fit one row.
    drawing::Font eight;
    eight.Height = -8;
    app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini");
    EXPECT_GT(metrics.WrappedHeight(eight, app::LangText("equipment.zero_note"), 412), 18 - 4);
}

TEST_F(PassportOutput, ACellOfTwoRowsIsMergedAndFramedOverBoth) {
    TPassportPage page;
    AddPassportTextHalf(page, 0, 1, 16, "note", false);
    page.Cells.back().RowSpan = 2;
    AddPassportTitle(page, "Title");  // row 0
    page.RowCount = 3;
    TExportSheet sheet;
    EXPECT_EQ(WritePassportToSheet(page, sheet, 0, 5, 0), 8);
    MergeRange m;
    ASSERT_TRUE(sheet.FindMergeSpan(0, 6, m));
    EXPECT_EQ(m, (MergeRange{0, 6, 16, 8}));
    EXPECT_EQ(sheet.FindCell(0, 6)->Text, "note");
    EXPECT_EQ(sheet.FindCell(0, 6)->Borders, kBorderTop | kBorderLeft);
    EXPECT_EQ(sheet.FindCell(15, 7)->Borders, kBorderBottom | kBorderRight);
    EXPECT_EQ(sheet.FindCell(7, 7)->Borders, kBorderBottom);
    // Painted over both rows.
    RecordingCanvas c;
    DrawPassportPage(page, c, 0, 0, 53, 36, Rect{0, 0, 2000, 2000}, 0, -1);
    EXPECT_TRUE(std::any_of(c.calls().begin(), c.calls().end(), [](const CanvasCall& k) {
        return k.Op == "TextRect" && k.Text == "note" && k.Args == std::vector<int>{2, 38, 846, 106};
    }));
    // A block never cuts it: a block of at most 2 rows from row 0 stops
    // before it; from row 1 it holds both its rows.
    EXPECT_EQ(PassportPageBreak(page, 0, 2), 1);
    EXPECT_EQ(PassportPageBreak(page, 1, 1), 2);
}

TEST_F(PassportOutput, PadsAndRowsPerBlock) {
    // Wide pictures keep at most 49 pixels of pad: 16 half-columns would
    // give round(59.36) + 6 = 65.
    TPassportPage page;
    page.RowCount = 2;
    TPassportSketch s;
    s.Kind = psProfile;
    s.ColSpan = 16;
    s.RowSpan = 2;
    s.ProfileY = 1;
    s.Title = "Wide";
    page.Sketches.push_back(s);
    TExportSheet sheet;
    EXPECT_EQ(WritePassportToSheet(page, sheet, 1, 3, 0), 5);
    ASSERT_EQ(sheet.Images.size(), 1u);
    EXPECT_EQ(sheet.Images[0].OffsetX, 49);
    EXPECT_EQ(sheet.Images[0].Width, 16 * 53 - 98);
    EXPECT_EQ(sheet.Images[0].Name, "Wide");
    // Only the whole page in one block is written; a block height would
    // overlap a taller sketch and is refused before anything is written.
    TExportSheet other;
    EXPECT_EQ(korv::test::ErrorOf<base::ERangeError>([&] { WritePassportToSheet(page, other, 1, 3, 30); }),
              "WritePassportToSheet: rows per block must be 0 (the whole page in one block)");
    EXPECT_TRUE(other.Cells.empty());
    EXPECT_TRUE(other.ColumnWidths.empty());
    // An empty page writes its column widths and nothing else.
    TExportSheet empty;
    EXPECT_EQ(WritePassportToSheet(TPassportPage{}, empty, 1, 3, 0), 3);
    EXPECT_TRUE(empty.RowHeights.empty());
    EXPECT_EQ(empty.GetColumnWidth(16), 53);
}

// ---- Pictures of whole pages, kept as artefacts ------------------------

drawing::Bitmap PaintPage(const TPassportPage& page) {
    const int w = 16 * 53 + 20, h = page.RowCount * 36 + 20;
    drawing::Bitmap bitmap(w, h);
    DrawPassportPage(page, bitmap.canvas(), 10, 10, 53, 36, Rect{0, 0, w, h}, 0, -1);
    return bitmap;
}

// Pixels neither white nor one of the cell colours inside a sketch: the
// sketch drew something.
int InkInSketch(const drawing::Bitmap& b, const TPassportSketch& s) {
    const Rect r{10 + s.Col * 53 + 4, 10 + s.Row * 36 + 4, 10 + (s.Col + s.ColSpan) * 53 - 4,
                 10 + (s.Row + s.RowSpan) * 36 - 4};
    return r.Width() * r.Height() - korv::test::CountPixels(b, drawing::clWhite, r);
}

struct Picture {
    std::string name;
    TPassportPage page;
};

// A page of each kind, built in the interface language in force.
std::vector<Picture> PagesOfEachKind() {
    std::vector<Picture> pictures;

    TPassportPage overhead;
    BuildPassportTable(overhead, korv::test::OverheadSegment(), {korv::test::OverheadDetails()}, 2);
    pictures.push_back({"passport_overhead", overhead});

    TPassportPage cable;
    BuildPassportTable(cable, korv::test::CableSegment(), {korv::test::CableDetails()}, 3);
    pictures.push_back({"passport_cable", cable});

    // A calculated YNd transformer, its neutral solidly earthed.
    model::struct_varTAT tat = korv::test::TatRow(0, 3, 2, 0);
    tat.calc_R = true;
    tat.NeutralFormat = 1;
    tat.NeutralLinks.VN = 1;
    model::struct_TATCalcData data;
    model::CalcTATModel(tat, data, korv::test::kAt50Hz);
    model::struct_varSegment_TAT tats;
    tats.Lines = {tat};
    model::struct_varSegmentResult tat_results;
    calc::CalcTATSegment(tat_results, tats, korv::test::kAt50Hz);
    EXPECT_EQ(tat_results.Results.size(), 1u);
    TPassportPage transformer;
    if (!tat_results.Results.empty()) BuildTATPassport(transformer, tat, tat_results.Results[0]);
    pictures.push_back({"passport_transformer", transformer});

    model::struct_varReac reac = korv::test::ReacRow(2);
    std::string message;
    EXPECT_TRUE(model::CalcReactorTask(reac, message, korv::test::kAt50Hz)) << message;
    model::struct_varSegment_Reac reacs;
    reacs.Lines = {reac};
    model::struct_varSegmentResult reac_results;
    calc::CalcReactorSegment(reac_results, reacs);
    EXPECT_EQ(reac_results.Results.size(), 1u);
    TPassportPage reactor;
    if (!reac_results.Results.empty()) BuildReactorPassport(reactor, reac, reac_results.Results[0]);
    pictures.push_back({"passport_reactor", reactor});
    return pictures;
}

TEST_F(PassportOutput, PagesOfEveryKind) {
    const std::vector<Picture> pictures = PagesOfEachKind();
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        const drawing::Bitmap bitmap = PaintPage(p.page);
        korv::test::SaveArtefact(bitmap, p.name);
        // Every sketch put something on its white background.
        for (const TPassportSketch& s : p.page.Sketches) EXPECT_GT(InkInSketch(bitmap, s), 50) << int(s.Kind);
    }
}

// A wrapped text that does not fit its cell shows the whole lines the cell
// holds, the last ending in "…", at the diagram's 50 % (half-columns of 26
// and 27 pixels, rows of 18) and at 100 %, on every kind of page in both
// languages, measured by the fixed metrics (a character ceil(h / 2) wide, a
// line h high) and by the desktop's fonts. With these the 50 % pages cut
// the texts named (the font is 8 pixels, a row's inset 14 high: one line).
TEST_F(PassportOutput, AWrappedTextThatDoesNotFitEndsInAnEllipsisOnItsLastWholeLine) {
    struct Zoom {
        int half_col, row;
    };
    struct Language {
        const char* file;
        std::vector<std::string> cut_at_half;  // keys of texts the 50 % page must shorten
    };
    const Language languages[] = {
        {"English.ini", {"tat.report.1.36.label", "detail.steps", "passport.wire.note"}},
        {"Russian.ini", {"equipment.symbol", "passport.wire.note"}},
    };
    const Zoom zooms[] = {{26, 18}, {27, 18}, {53, 36}};
    const drawing::FixedTextMetrics fixed;
    const std::string ellipsis = "…";
    for (const drawing::TextMetrics* measure : {static_cast<const drawing::TextMetrics*>(&fixed),
                                                static_cast<const drawing::TextMetrics*>(
                                                    &drawing::PangoTextMetrics::Shared())}) {
        const drawing::TextMetrics& metrics = *measure;
        const bool desktop = measure != &fixed;
        for (const Language& lang : languages) {
            app::Config().LanguageFile = lang.file;
            app::SetInterfaceLanguage(app::GetAppBaseDir(), lang.file);
            const std::vector<Picture> pages = PagesOfEachKind();
            for (const Zoom& z : zooms) {
                std::map<std::string, std::string> drawn_of;  // cell text -> what was drawn
                for (const Picture& p : pages) {
                    SCOPED_TRACE(std::string(lang.file) + " " + p.name + " " + std::to_string(z.half_col));
                    std::vector<std::string> texts;
                    for (const TPassportCell& c : p.page.Cells)
                        if (!c.IsNumber && !c.Text.empty()) texts.push_back(c.Text);
                    RecordingCanvas canvas(metrics);
                    DrawPassportPage(p.page, canvas, 0, 0, z.half_col, z.row, Rect{0, 0, 100000, 100000}, 0, -1);
                    for (const CanvasCall& t : canvas.CallsOf("TextRect")) {
                        if (t.Format.SingleLine || t.Text.empty()) continue;
                        const int width = t.Args[2] - t.Args[0], height = t.Args[3] - t.Args[1];
                        const int line = metrics.Measure(t.font, t.Text).Height;
                        // Whole lines only: within the inset, or one line where
                        // the inset is lower than a line.
                        EXPECT_LE(metrics.WrappedHeight(t.font, t.Text, width), std::max(height, line)) << t.Text;
                        if (std::find(texts.begin(), texts.end(), t.Text) != texts.end()) {
                            drawn_of[t.Text] = t.Text;
                            continue;
                        }
                        // A shortened text: the head of a cell's text that does
                        // not fit, then "…", and one character more would not fit.
                        ASSERT_GE(t.Text.size(), ellipsis.size()) << t.Text;
                        ASSERT_EQ(t.Text.substr(t.Text.size() - ellipsis.size()), ellipsis) << t.Text;
                        const std::string head = t.Text.substr(0, t.Text.size() - ellipsis.size());
                        const std::string* whole = nullptr;
                        for (const std::string& text : texts)
                            if (text.rfind(head, 0) == 0 && metrics.WrappedHeight(t.font, text, width) > height)
                                whole = &text;
                        ASSERT_NE(whole, nullptr) << t.Text;
                        drawn_of[*whole] = t.Text;
                        std::size_t next = head.size();
                        while (next < whole->size() && (*whole)[next] == ' ') ++next;
                        do ++next;
                        while (next < whole->size() && (static_cast<unsigned char>((*whole)[next]) & 0xC0) == 0x80);
                        if (next <= whole->size()) {
                            const std::string longer = whole->substr(0, next) + ellipsis;
                            EXPECT_GT(metrics.WrappedHeight(t.font, longer, width), std::max(height / line, 1) * line)
                                << longer;
                        }
                    }
                }
                if (!desktop || z.half_col > 27) continue;
                for (const std::string& key : lang.cut_at_half) {
                    SCOPED_TRACE(std::string(lang.file) + " " + key + " " + std::to_string(z.half_col));
                    const std::string text = app::LangText(key);
                    ASSERT_TRUE(drawn_of.count(text)) << text;
                    const std::string& drawn = drawn_of[text];
                    EXPECT_NE(drawn, text);
                    EXPECT_EQ(drawn.substr(drawn.size() - ellipsis.size()), ellipsis);
                }
            }
        }
    }
    app::Config().LanguageFile = "English.ini";
    app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini");
}

// A page of each kind at 50 % with the desktop's fonts,
// in both languages, kept to be looked at.
TEST_F(PassportOutput, HalfSizePagesInBothLanguages) {
    for (const char* file : {"English.ini", "Russian.ini"}) {
        app::Config().LanguageFile = file;
        app::SetInterfaceLanguage(app::GetAppBaseDir(), file);
        for (const Picture& p : PagesOfEachKind()) {
            const int w = 16 * 26 + 20, h = p.page.RowCount * 18 + 20;
            drawing::Bitmap bitmap(w, h);
            DrawPassportPage(p.page, bitmap.canvas(), 10, 10, 26, 18, Rect{0, 0, w, h}, 0, -1);
            korv::test::SaveArtefact(bitmap, p.name + "_50_" + std::string(file).substr(0, 2));
        }
    }
    app::Config().LanguageFile = "English.ini";
    app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini");
}

}  // namespace
