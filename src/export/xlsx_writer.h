#pragma once
// Writes an export workbook as an Office Open XML spreadsheet (SpreadsheetML
// with DrawingML drawings for braces and pictures). The package is built in
// memory and written with the shared atomic writer, so a failed save never
// touches the target.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "export/export_workbook.h"

namespace korv::exportx {

// An ordered list of XML fragments; a fragment's position is its index in
// the file. Adding is find-or-append.
class XlsxFragmentList {
public:
    XlsxFragmentList(std::initializer_list<std::string> initial = {});
    int FindOrAppend(const std::string& fragment);
    std::size_t size() const { return items_.size(); }
    const std::vector<std::string>& items() const { return items_; }

private:
    std::vector<std::string> items_;
    std::unordered_map<std::string, int> index_;
};

// Shared style table of one save.
class TXlsxStyles {
public:
    TXlsxStyles();
    XlsxFragmentList fonts, fills, borders, number_formats, cell_formats;
    // Cell format index by the cell properties that make it: most cells of
    // a sheet look alike, so their fragments are built once.
    std::unordered_map<std::string, std::int32_t> by_properties;
};

// Sheets 0..sheet_count-1 are written in order; replacement3 (when given)
// stands in for sheet index 3, replacement_last for index 4, or for index 1
// when sheet_count is 2.
void SaveWorkbookXlsx(const std::string& file_name, const TExportWorkbook& workbook, int sheet_count,
                      bool draw_braces, const TExportSheet* replacement3 = nullptr,
                      const TExportSheet* replacement_last = nullptr);

// The package as bytes (what SaveWorkbookXlsx writes).
std::string BuildWorkbookXlsx(const TExportWorkbook& workbook, int sheet_count, bool draw_braces,
                              const TExportSheet* replacement3 = nullptr,
                              const TExportSheet* replacement_last = nullptr);

std::int32_t AddXlsxStyle(TXlsxStyles& styles, const TExportCell& cell, ExportColor fill);
std::string WriteSheetXml(const TExportSheet& sheet, TXlsxStyles& styles, bool draw_braces);
std::string WriteDrawingXml(const TExportSheet& sheet, bool draw_braces);
std::string WriteStylesXml(const TXlsxStyles& styles);

std::string XmlEscape(const std::string& text);
std::string ColumnLetters(std::int32_t column);
std::string CellRef(std::int32_t column, std::int32_t row);
std::string XlsxArgbColor(ExportColor color);
std::string XlsxFloatText(double value);
double RowHeightPoints(std::int32_t px);
double PixelsToExcelWidth(std::int32_t px);
// The valid, unique workbook name of sheet n (1-based) given the names
// already taken.
std::string XlsxSheetName(const std::string& name, int n, const std::vector<std::string>& taken);

}  // namespace korv::exportx
