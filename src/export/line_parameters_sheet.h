#pragma once
// The results table of a line task (sheet 0 of the export workbook): for
// every segment result a caption, headings, one positive-sequence row per
// circuit and one zero-sequence row per circuit pair, totals and per
// kilometre, with hidden columns of codes and raw values. The row writers
// are shared with the input data sheet.

#include <array>
#include <cstdint>
#include <string>

#include "export/export_workbook.h"
#include "model/task_records.h"

namespace korv::exportx {

// Fill of the per-kilometre block (red 255, green 255, blue 0).
inline constexpr ExportColor kYellow = 0x0000FFFF;

// The state the sheet builders share: the workbook and the row cursor that
// the next row writer fills.
struct ExportBuilder {
    TExportWorkbook& Workbook;
    std::int32_t ExportRow = 0;
    TExportSheet& Sheet() { return Workbook.GetActiveSheet(); }
    // Moves the cursor one row down and grows the sheet with it.
    void Advance() {
        ++ExportRow;
        ++Sheet().RowCount;
    }
};

// Prepares sheet 0 of a line task (nothing for kinds 3 and 4): columns,
// widths and the title row. today is the day number of the date shown.
void SetupExportSheetColumns(ExportBuilder& b, const model::struct_Task& task, double today);
// Fills sheet 0 below the title row from the task's results.
void BuildLineParametersSheet(ExportBuilder& b, const model::struct_Task& task);

// Writes the task's results as a results file; the writer's errors pass to
// the caller.
void ExportResultsJson(const std::string& file_name, const model::struct_Task& task);

void WriteSectionCaptionRow(ExportBuilder& b, std::int32_t row, std::int32_t col, const std::string& caption,
                            const std::string& name, double length);
void WriteColumnHeadingRow(ExportBuilder& b, std::int32_t kind, std::int32_t row,
                           const std::array<std::string, 16>& texts);
void WriteBlockCaptionRow(ExportBuilder& b, std::int32_t row, const std::string& left, const std::string& right);
// numbers: R, X, Z, angle, B totals, then the same per kilometre.
void WriteLineParameterRow(ExportBuilder& b, std::int32_t row, const std::array<std::string, 3>& texts,
                           const std::array<double, 10>& numbers, double element, double length, double branch_type);

}  // namespace korv::exportx
