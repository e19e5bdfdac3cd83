#pragma once
// A workbook that uses every feature of the XLSX writer: merges, a hidden
// column range, a date cell, a brace, two pictures, a print scale, page
// breaks and a Cyrillic sheet name of 40 letters. The golden parts in
// tests/data/export/fixture/ and the Python check both read it.

#include <cairo.h>

#include <string>

#include "export/export_workbook.h"

namespace korv::test {

inline std::string TinyPng(int w, int h, double r, double g, double b) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string out;
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* data, unsigned int len) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), len);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    cairo_surface_destroy(s);
    return out;
}

inline void FillFixtureWorkbook(exportx::TExportWorkbook& wb) {
    using namespace exportx;
    TExportSheet& s = *wb.Sheets[0];
    s.Name = "Параметрыпараметрыпараметрыпараметрыпара";  // 40 letters
    s.ColCount = 9;
    s.RowCount = 12;
    s.SetColumnWidth(1, 100);
    s.SetColumnWidth(2, 140);
    s.HideColumns(7, 8);
    s.SetRowHeight(1, 30);
    s.SetCellText(1, 1, "Line parameters & <results>");
    TExportCell& title = s.GetOrCreateCell(1, 1);
    title.FontStyle = kFontBold;
    title.FontSize = 12;
    s.MergeCells(1, 1, 4, 1);
    s.NumberFormat = "%.4f";
    s.SetCellFloat(1, 3, 1234.5);
    s.NumberFormat = "%.2F";
    s.SetCellFloat(2, 3, 3.14159);
    s.SetCellInt(3, 3, 42);
    s.SetCellDate(4, 3, 46022.0);  // 31.12.2025
    s.SetCellText(1, 4, "Z1, Ом/км");
    s.GetOrCreateCell(1, 4).Borders = kBorderTop | kBorderLeft | kBorderBottom | kBorderRight;
    s.SetCellFillColor(2, 4, 0x00CCFFFF);  // light yellow
    s.SetCellAlignment(2, 4, 1);
    s.SetCellText(5, 5, "Mutual");
    s.SetCellRotation(5, 5, 90);
    s.SetCellWrapText(5, 5, true);
    s.MergeCells(2, 6, 2, 2);
    s.SetCellText(2, 6, "merged block");
    s.SetCellText(3, 6, "hidden by merge");
    s.AddMutualBrace(5, 5, 8, 6);
    s.SetCellFillColor(4, 6, kBlue);
    s.SetCellText(5, 6, "");
    s.GetOrCreateCell(5, 6);
    s.SetCellFloat(8, 2, 7.5);  // in a hidden column
    s.SetCellText(9, 2, "outside ColCount");
    s.PrintScale = 150;
    s.RowBreaks = {6};
    s.ColumnBreaks = {4};
    s.AddSheetImage(1, 9, 20, 10, "Picture <1>", TinyPng(20, 10, 1, 0, 0));
    s.AddSheetImage(3, 9, 30, 15, "Picture 2", TinyPng(30, 15, 0, 0, 1), 3, 2, 2, 5);

    TExportSheet& t = *wb.Sheets[1];
    t.Name = "A/B";
    t.ColCount = 3;
    t.RowCount = 3;
    t.SetCellText(1, 1, "second");
}

}  // namespace korv::test
