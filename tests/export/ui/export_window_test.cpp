// The export window's state: filling from line, transformer and reactor
// tasks, the tabs and the sheets they show, the frames and number
// conversion, zoom, the section kept in sight, the branch-type switch and
// the cell painter on the recording canvas.

#include "export/ui/export_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "export/diagram_fixtures.h"
#include "export/report_fixtures.h"
#include "app/ui/grid_painting.h"
#include "export_window_fixture.h"

namespace korv::exportx {
namespace {

using test::ExportStateTest;

TEST_F(ExportStateTest, ALineTaskShowsFiveSheetsAndItsResultsTableWithoutTheCodeColumns) {
    TFExport2& s = Open(diagramfix::DoubleCircuitTask());
    EXPECT_EQ(s.sheet_tabs(), (std::vector<std::string>{"Results Table", "Input Data Table", "Calculation Details",
                                                         "Input Graphics", "Result Graphics"}));
    EXPECT_EQ(s.tab_index(), 0);
    EXPECT_EQ(s.Workbook.ActiveSheetIndex, 0);
    for (int col = 17; col <= 30; ++col) EXPECT_TRUE(s.Workbook.Sheets[0]->IsColumnHidden(col)) << col;
    EXPECT_FALSE(s.Workbook.Sheets[0]->IsColumnHidden(16));
    // The results table has 40 columns; the grid shows 0 to 16.
    EXPECT_EQ(s.Workbook.Sheets[0]->ColCount, 40);
    EXPECT_EQ(s.grid().col_count(), 17);
    EXPECT_EQ(s.grid().ColWidth(1), 110);
    EXPECT_TRUE(c().WBGrid->visible);
    EXPECT_FALSE(c().DiagramPanel->visible);
    EXPECT_TRUE(c().AdvPanel5->visible) << "the Type buttons on the results table";
    EXPECT_TRUE(c().aExportLFL->action->visible());
    EXPECT_TRUE(c().CheckBox1->visible);
    EXPECT_EQ(c().CheckBox1->CheckState(), 0);
    EXPECT_TRUE(c().chkEngineeringMatrices->visible);
    EXPECT_EQ(c().chkEngineeringMatrices->Caption(), "Include matrices in the report and XLSX");
    EXPECT_EQ(c().DiagramSectionLabel->Caption(), "Section");
    for (auto* a : {&c().aXLSX, &c().aJSON, &c().aExportTELVAN, &c().aExportLFL})
        EXPECT_TRUE((*a)->action->enabled()) << (*a)->name();
    EXPECT_EQ(c().DiagramZoom->Items().size(), 6u) << "50% added as a sixth item";
    EXPECT_EQ(s.CurrentZoom(), 50);

    // Sheet 1 carries the title row: file name over columns 2 to 5,
    // the date (2 January 2024 on the test clock) over 7 and 8, and the
    // rule of two blanks under both, framed at the top only.
    // (The calculation details on sheet 2 write their own.)
    {
        const TExportSheet& t = *s.Workbook.Sheets[1];
        EXPECT_EQ(t.GetCellText(1, 1), "File :");
        EXPECT_EQ(t.GetCellText(2, 1), "double circuit.pdj");
        EXPECT_EQ(t.GetCellText(6, 1), "Date:");
        EXPECT_EQ(t.GetCellText(7, 1), "02.01.2024");
        for (int col : {2, 3, 4, 5, 7, 8}) {
            ASSERT_NE(t.FindCell(col, 2), nullptr);
            EXPECT_EQ(t.FindCell(col, 2)->Borders, kBorderTop) << col;
        }
        EXPECT_EQ(t.FindCell(6, 1)->Borders, 15);
    }
    EXPECT_EQ(s.Workbook.Sheets[1]->GetColumnWidth(5), 150);
    EXPECT_EQ(s.Workbook.Sheets[1]->GetColumnWidth(7), 95) << "16 columns of 95 px, then the listed ones";

    // The diagram sheets: the task view chooser only on sheet 3.
    s.SheetTabsChange(3);
    EXPECT_TRUE(c().DiagramPanel->visible);
    EXPECT_TRUE(c().TaskDiagramTools->visible);
    EXPECT_FALSE(c().WBGrid->visible);
    EXPECT_FALSE(c().AdvPanel5->visible);
    EXPECT_FALSE(c().aExportLFL->action->visible());
    EXPECT_TRUE(s.InputDiagram.PassportView) << "the form's choice: segment passports";
    s.SheetTabsChange(4);
    EXPECT_FALSE(c().TaskDiagramTools->visible);
    ASSERT_EQ(c().DiagramSections->Items().size(), 4u);
    EXPECT_GE(c().DiagramSections->ItemIndex(), 0);
}

TEST_F(ExportStateTest, EquipmentTasksShowTwoTabsWithOnePassportPerRow) {
    struct Case {
        const char* name;
        model::struct_Task task;
        std::string sheet0;
        std::size_t passports;
    };
    // Transformers: three units and an empty row (idCurrent -1); reactors:
    // six rows, one empty.
    const Case cases[] = {
        {"transformer",
         reportfix::TatSheetTask({reportfix::TwoWindingUnit(), reportfix::SplitUnit(), reportfix::AutoUnit()}), "T-AT",
         3},
        {"reactor", reportfix::ReactorSheetTask(), "Reactors", 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TFExport2& s = Open(k.task);
        EXPECT_EQ(s.sheet_tabs(), (std::vector<std::string>{"Results Table", "Result Graphics"}));
        EXPECT_EQ(s.Workbook.Sheets[0]->Name, k.sheet0);
        EXPECT_FALSE(c().CheckBox1->visible);
        EXPECT_FALSE(c().chkEngineeringMatrices->visible);
        EXPECT_FALSE(c().AdvPanel5->visible);
        EXPECT_FALSE(c().aExportLFL->action->enabled());
        EXPECT_TRUE(c().aXLSX->action->enabled());
        EXPECT_EQ(c().DiagramSectionLabel->Caption(), "Apparatus");
        EXPECT_TRUE(s.ResultDiagram.PassportView);
        EXPECT_EQ(s.ResultDiagram.Sections.size(), k.passports);
        s.SheetTabsChange(1);
        EXPECT_EQ(s.Workbook.ActiveSheetIndex, 4) << "tab 1 shows sheet 4";
        EXPECT_TRUE(c().DiagramPanel->visible);
        EXPECT_EQ(c().DiagramSections->Items().size(), k.passports);
        s.SheetTabsChange(0);
        EXPECT_EQ(s.Workbook.ActiveSheetIndex, 0);
        EXPECT_TRUE(c().WBGrid->visible);
    }
}

TEST_F(ExportStateTest, ATaskWithoutResultsOpensWithTheFileActionsDisabled) {
    model::struct_Task t = diagramfix::DoubleCircuitTask();
    t.varResults.Results.clear();
    Open(t);
    for (auto* a : {&c().aXLSX, &c().aJSON, &c().aLibreOffice, &c().aP7, &c().aExportTELVAN, &c().aExportLFL})
        EXPECT_FALSE((*a)->action->enabled()) << (*a)->name();
}

TEST_F(ExportStateTest, ZoomStepsByFiveWithoutUpperLimitAndStopsAtFive) {
    TFExport2& s = Open(diagramfix::DoubleCircuitTask());
    s.SheetTabsChange(4);
    auto items = [&] { return c().DiagramZoom->Items(); };
    // Opening shows 50% as a sixth item; + replaces it by 55%.
    EXPECT_EQ(items().back(), "50%");
    EXPECT_TRUE(c().aZoomPlus->action->Execute());
    EXPECT_EQ(s.CurrentZoom(), 55);
    EXPECT_EQ(items().size(), 6u);
    EXPECT_EQ(items().back(), "55%");
    EXPECT_EQ(s.ResultDiagram.Zoom, 55) << "laid out again at the new zoom";
    // Choosing "100%" (a standard item) then + gives 105%.
    c().DiagramZoom->UserSetItemIndex(1, "100%");
    s.OnInput(*c().DiagramZoom);
    EXPECT_EQ(s.ResultDiagram.Zoom, 100);
    c().aZoomPlus->action->Execute();
    EXPECT_EQ(s.CurrentZoom(), 105);
    EXPECT_EQ(items().size(), 6u);
    // No upper limit.
    s.SetZoom(995);
    c().aZoomPlus->action->Execute();
    EXPECT_EQ(s.CurrentZoom(), 1000);
    // Down to 5%: from 8% a step of -5 lands on 5%; at 5% - is disabled and
    // changes nothing.
    s.SetZoom(8);
    c().aZoomMinus->action->Execute();
    EXPECT_EQ(s.CurrentZoom(), 5);
    c().aZoomMinus->action->Update();
    EXPECT_FALSE(c().aZoomMinus->action->enabled());
    EXPECT_FALSE(c().aZoomMinus->action->Execute());
    s.StepZoom(-5);
    EXPECT_EQ(s.CurrentZoom(), 5);
    EXPECT_TRUE(c().aZoomPlus->action->enabled());
    // A text that is no positive whole number counts as 100%.
    s.SetZoom(0);
    EXPECT_EQ(s.CurrentZoom(), 100);
    // Without sections the diagram actions are off.
    s.SheetTabsChange(0);
    c().aZoomPlus->action->Update();
    EXPECT_FALSE(c().aZoomPlus->action->enabled());
    EXPECT_FALSE(c().aPreview->action->enabled());
}

TEST_F(ExportStateTest, TheSectionInSightIsKeptAcrossSheetAndZoomChanges) {
    TFExport2& s = Open(diagramfix::DoubleCircuitTask());
    s.SetDiagramViewSize(300, 300);
    s.SheetTabsChange(4);
    // The whole line and the three segments.
    ASSERT_EQ(s.ResultDiagram.Sections.size(), 4u);
    // Choose the third section: the view scrolls to its left edge less the
    // margin.
    c().DiagramSections->UserSetItemIndex(2, c().DiagramSections->Items()[2]);
    s.OnInput(*c().DiagramSections);
    const TDiagramSection& third = *s.ResultDiagram.Sections[2];
    EXPECT_EQ(s.KeptSectionId, third.Id);
    EXPECT_EQ(s.viewport().scroll_x, std::max(third.XLeft - DiagramLeftMargin(s.ResultDiagram), 0));
    EXPECT_GT(s.viewport().scroll_x, 0);
    // Away to the results table and back: the same section.
    s.SheetTabsChange(0);
    s.SheetTabsChange(4);
    EXPECT_EQ(c().DiagramSections->ItemIndex(), 2);
    EXPECT_EQ(s.KeptSectionId, third.Id);
    // A zoom change lays the diagram out anew and keeps the section.
    c().aZoomPlus->action->Execute();
    EXPECT_EQ(c().DiagramSections->ItemIndex(), 2);
    const TDiagramSection& again = *s.ResultDiagram.Sections[2];
    EXPECT_EQ(s.viewport().scroll_x, std::max(again.XLeft - DiagramLeftMargin(s.ResultDiagram), 0));
    // Panning back to the start brings the first section into sight.
    s.DiagramPaintMouseDown(true, {5000, 100});
    EXPECT_TRUE(s.Panning);
    s.DiagramPaintMouseMove(true, {5000 + 100000, 100});
    EXPECT_EQ(s.viewport().scroll_x, 0) << "the scroll bars clamp";
    s.DiagramPaintMouseUp(true);
    EXPECT_FALSE(s.Panning);
    s.SheetTabsChange(0);
    s.SheetTabsChange(4);
    EXPECT_EQ(c().DiagramSections->ItemIndex(), 0);
}

TEST_F(ExportStateTest, PanningStopsWhenTheButtonIsNoLongerHeld) {
    TFExport2& s = Open(diagramfix::DoubleCircuitTask());
    s.SetDiagramViewSize(200, 100);
    s.SheetTabsChange(4);
    s.DiagramPaintMouseDown(false, {10, 10});
    EXPECT_FALSE(s.Panning) << "right button";
    s.DiagramPaintMouseDown(true, {500, 500});
    s.DiagramPaintMouseMove(true, {470, 490});
    EXPECT_EQ(s.viewport().scroll_x, 30);
    EXPECT_EQ(s.viewport().scroll_y, std::min(10, s.viewport().MaxScrollY()));
    s.DiagramPaintMouseMove(false, {400, 400});
    EXPECT_FALSE(s.Panning);
    EXPECT_EQ(s.viewport().scroll_x, 30) << "a move without the button scrolls nothing";
}

TEST_F(ExportStateTest, TheBranchTypeSwitchChangesTheTaskResultsButNotTheTotals) {
    model::struct_Task t = diagramfix::DoubleCircuitTask();
    for (auto& r : t.varResults.Results) {
        for (auto& circuit : r.circuits) circuit.Tip = 5;
        for (auto& m : r.mutuals) m.Tip = 5;
    }
    t.General.fCalc = true;
    t.General.TaskSaved = true;
    TFExport2& s = Open(t);
    const TExportSheet& sheet = *s.Workbook.Sheets[0];
    // Rows whose column 16 reads "5" show columns 8 and 13 in grey.
    auto rows_of_type = [&](const std::string& type) {
        std::vector<int> rows;
        for (int r = 1; r < sheet.RowCount; ++r)
            if (sheet.GetCellText(16, r) == type) rows.push_back(r);
        return rows;
    };
    const std::vector<int> fives = rows_of_type("5");
    ASSERT_FALSE(fives.empty());
    for (int r : fives)
        for (int col : {8, 13})
            if (const TExportCell* cell = sheet.FindCell(col, r)) EXPECT_EQ(cell->FontColor, 0x808080u) << r;
    // The colour the grid paints column 8's text in, on a row of type 5.
    auto painted_color = [&](int row) {
        drawing::RecordingCanvas canvas(metrics);
        s.WBGridDrawCell(canvas, 8, row, ui::ToCanvasRect(s.grid().CellRect(8, row)), {});
        const auto texts = canvas.CallsOf("TextRect");
        return texts.empty() ? 0xFFFFFFFFu : texts[0].font.Color;
    };
    for (int r : fives) EXPECT_EQ(painted_color(r), 0x808080u) << r;

    EXPECT_TRUE(c().aTip0->action->Execute());
    for (const auto& r : task.varResults.Results) {
        const int want = r.Calc_Col == 2 ? 5 : 0;
        for (const auto& circuit : r.circuits) EXPECT_EQ(circuit.Tip, want) << r.name;
        for (const auto& m : r.mutuals) EXPECT_EQ(m.Tip, want) << r.name;
    }
    for (int r : fives)
        for (int col : {8, 13})
            if (const TExportCell* cell = s.Workbook.Sheets[0]->FindCell(col, r))
                if (s.Workbook.Sheets[0]->GetCellText(16, r) == "0") EXPECT_EQ(cell->FontColor, 0u) << r;
    // Segment rows turn black; the whole line's rows keep type 5 and grey.
    int black = 0;
    for (int r : fives) {
        const bool segment = s.Workbook.Sheets[0]->GetCellText(16, r) == "0";
        EXPECT_EQ(painted_color(r), segment ? 0u : 0x808080u) << r;
        black += segment;
    }
    EXPECT_GT(black, 0);
    EXPECT_FALSE(task.General.TaskSaved) << "the change is not lost on exit without a question";
    EXPECT_TRUE(task.General.fCalc);
    EXPECT_TRUE(s.Workbook.Sheets[0]->IsColumnHidden(17));

    EXPECT_TRUE(c().aTip5->action->Execute());
    for (const auto& r : task.varResults.Results)
        for (const auto& circuit : r.circuits) EXPECT_EQ(circuit.Tip, 5) << r.name;
}

TEST_F(ExportStateTest, FramesFollowTheTextAndSpreadOverMergedRanges) {
    TFExport2& s = Open(reportfix::ReactorSheetTask());
    const TExportSheet& sheet = *s.Workbook.Sheets[0];
    // Row 3 of the reactor table, columns 1 to 12 (one merged caption):
    // top and bottom, the left edge in column 1 and the right one in
    // column 12.
    MergeRange caption;
    ASSERT_TRUE(sheet.FindMergeSpan(1, 3, caption));
    EXPECT_EQ(caption, (MergeRange{1, 3, 13, 4}));
    for (int col = 1; col <= 12; ++col) {
        const TExportCell* cell = sheet.FindCell(col, 3);
        if (!cell) continue;
        // The range's first cell holds the whole box; the others get its
        // sides on the range's edge.
        std::uint8_t want = kBorderTop | kBorderBottom;
        if (col == 1) want = 15;
        if (col == 12) want |= kBorderRight;
        EXPECT_EQ(cell->Borders, want) << col;
    }
    // Rows below are boxed when their column 12 holds text.
    int boxed_rows = 0;
    for (int row = 4; row < sheet.RowCount; ++row) {
        const bool boxed = !sheet.GetCellText(12, row).empty();
        boxed_rows += boxed;
        for (int col = 1; col <= 12; ++col) {
            const TExportCell* cell = sheet.FindCell(col, row);
            MergeRange m;
            if (!cell || sheet.FindMergeSpan(col, row, m)) continue;
            EXPECT_EQ(cell->Borders, boxed ? 15 : 0) << col << "," << row;
        }
    }
    EXPECT_GT(boxed_rows, 0);
}

TEST_F(ExportStateTest, MergedRangesGetTheOuterSidesOfTheirTopLeftCell) {
    TFExport2& s = Open(diagramfix::DoubleCircuitTask());
    TExportSheet& sheet = *s.Workbook.Sheets[2];
    sheet.ClearSheet();
    sheet.SetCellText(2, 3, "merged");
    sheet.MergeCells(2, 3, 3, 2);  // columns 2 to 4, rows 3 and 4
    sheet.SetCellText(4, 4, "inner");  // a cell inside keeps nothing of its own frame
    sheet.SetCellText(7, 3, "  ");
    sheet.SetCellText(8, 3, "rotated");
    sheet.SetCellRotation(8, 3, 90);
    sheet.SetCellText(9, 3, "free");
    sheet.GetOrCreateCell(9, 3).NoAutoFrame = true;
    s.StyleWorkbookCells();
    struct Expect {
        int col, row;
        std::uint8_t borders;
    };
    const Expect table[] = {
        {2, 3, 15},                                 // the content cell: all four sides
        {3, 3, kBorderTop},                         // top edge
        {4, 3, kBorderTop | kBorderRight},          // top right corner
        {2, 4, kBorderLeft | kBorderBottom},        // bottom left corner
        {3, 4, kBorderBottom},                      // bottom edge
        {4, 4, kBorderBottom | kBorderRight},       // bottom right corner, its own 15 replaced
        {7, 3, kBorderTop},                         // two blanks: the rule
        {8, 3, 0},                                  // turned text is not framed
        {9, 3, 0},                                  // left without borders
    };
    for (const Expect& e : table) {
        ASSERT_NE(sheet.FindCell(e.col, e.row), nullptr) << e.col << "," << e.row;
        EXPECT_EQ(sheet.FindCell(e.col, e.row)->Borders, e.borders) << e.col << "," << e.row;
    }
}

TEST_F(ExportStateTest, EquipmentNumbersBecomeNumberCellsInTheirColumns) {
    TFExport2& s = Open(reportfix::ReactorSheetTask());
    const TExportSheet& sheet = *s.Workbook.Sheets[0];
    int numbers = 0;
    for (const std::int64_t key : sheet.GetCellKeys()) {
        const int col = ExportKeyCol(key), row = ExportKeyRow(key);
        const TExportCell& cell = *sheet.FindCell(col, row);
        double v = 0;
        const bool in_range = row >= 5 && col >= 7 && col <= 11;
        if (cell.Kind == ckNumber && in_range) ++numbers;
        // Outside the ranges text stays text.
        if (!in_range && cell.Kind == ckText && base::TryParseDouble(cell.Text, v)) continue;
        if (in_range) EXPECT_FALSE(cell.Kind == ckText && base::TryParseDouble(cell.Text, v)) << col << "," << row;
    }
    EXPECT_GT(numbers, 0);
}

TEST_F(ExportStateTest, F1WithoutAHelpDocumentDoesNothingAndWithOneOpensIt) {
    Open(diagramfix::DoubleCircuitTask());
    c().Action1->action->Execute();
    EXPECT_TRUE(launcher.runs.empty());
    korv::test::MakeDirs(dir / "HelpV6/en");
    korv::test::WriteFile(dir / "HelpV6/en/FExport2.pdf", "%PDF-1.4\n");
    c().Action1->action->Execute();
    ASSERT_EQ(launcher.runs.size(), 1u);
    EXPECT_EQ(launcher.runs[0][1], dir / "HelpV6/en/FExport2.pdf");
}

TEST_F(ExportStateTest, TheMatricesOptionRebuildsTheDetailsAndShowsTheirSheet) {
    TFExport2& s = Open(diagramfix::DoubleCircuitTask());
    EXPECT_FALSE(s.MatricesShown);
    c().chkEngineeringMatrices->UserSetCheckState(1);
    s.OnInput(*c().chkEngineeringMatrices);
    EXPECT_TRUE(s.MatricesShown);
    EXPECT_EQ(s.tab_index(), 2);
    EXPECT_EQ(s.Workbook.ActiveSheetIndex, 2);
    c().chkEngineeringMatrices->UserSetCheckState(0);
    s.OnInput(*c().chkEngineeringMatrices);
    EXPECT_FALSE(s.MatricesShown);
    EXPECT_EQ(s.Workbook.ActiveSheetIndex, 2);
}

TEST_F(ExportStateTest, ClosingEmptiesEverySheetAndBothDiagrams) {
    TFExport2& s = Open(diagramfix::DoubleCircuitTask());
    s.SheetTabsChange(4);
    s.FormClose();
    for (const auto& sheet : s.Workbook.Sheets) EXPECT_TRUE(sheet->GetCellKeys().empty());
    EXPECT_TRUE(s.InputDiagram.Sections.empty());
    EXPECT_TRUE(s.ResultDiagram.Sections.empty());
    EXPECT_EQ(s.KeptSectionId, kNoSection);
    EXPECT_EQ(s.LastScrollX, -1);
    EXPECT_EQ(s.Workbook.ActiveSheetIndex, 0);
}

TEST_F(ExportStateTest, ALongLineIsScrolledOverWithoutAPaintBoxOfItsSize) {
    model::struct_Task t = diagramfix::DoubleCircuitTask();
    t.varResults = diagramfix::LongLineResults(500);
    TFExport2& s = Open(t);
    s.SetDiagramViewSize(1600, 900);
    s.SheetTabsChange(4);
    c().DiagramZoom->UserSetItemIndex(1, "100%");
    s.OnInput(*c().DiagramZoom);
    // Wider than any window or image surface (32 767 px).
    EXPECT_GT(s.ResultDiagram.DiagramWidth, 32767);
    EXPECT_EQ(s.viewport().content_width, s.ResultDiagram.DiagramWidth);
    s.ScrollDiagram(s.ResultDiagram.DiagramWidth, 0);
    EXPECT_EQ(s.viewport().scroll_x, s.ResultDiagram.DiagramWidth - 1600);
    // Painting hands the diagram the visible part only.
    drawing::RecordingCanvas canvas(metrics);
    const drawing::Rect visible = s.viewport().Visible();
    canvas.IntersectClip(visible);
    s.DiagramPaintPaint(canvas, visible);
    ASSERT_FALSE(canvas.calls().empty());
    for (const drawing::CanvasCall& call : canvas.CallsOf("TextOut"))
        EXPECT_GT(call.Args[0], visible.Left - 2000) << "text far left of the view is skipped";
}

}  // namespace
}  // namespace korv::exportx
