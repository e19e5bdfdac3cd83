#pragma once
// The transformer report's two files: an XLSX package of one sheet "TAT"
// with its own six parts and styles, and an RTF table on A4 landscape.
// Both show the view's rows and columns from 1 on (never the title row or
// the row-number column). Text that is not valid UTF-8 is read as
// Windows-1251 first, and characters a file cannot carry are dropped.
//
// A target that existed when the user chose it is replaced in one step; a
// new target is published without ever replacing a file that appeared
// under its name meanwhile (that fails with the system's error, and the
// other file stays as it was).

#include <string>

#include "forms/core/tat_report.h"

namespace korv::forms {

// "&", "<" and ">" as entities; tab, line feed and carriage return kept;
// other control characters and the non-characters U+FFFE and U+FFFF
// dropped.
std::string ReportXmlEscape(const std::string& text);
// UTF-16 code units: tab "\tab ", line feed "\line ", carriage return and
// other controls dropped, "\", "{", "}" escaped, units above 126 as
// "\u<signed 16-bit>?".
std::string RtfEscape(const std::string& text);

// The worksheet part, without the XML declaration.
std::string WriteXlsxSheetXml(const TTATReport& report, const TTATReportView& view);
std::string WriteXlsxStylesXml();
// The whole package as bytes.
std::string BuildTATReportXlsx(const TTATReport& report, const TTATReportView& view);
// The whole RTF document.
std::string WriteRtfTable(const std::string& title, const TTATReport& report, const TTATReportView& view);

void SaveTATReportXlsx(const std::string& path, const TTATReport& report, const TTATReportView& view,
                       bool target_existed);
void SaveTATReportRtf(const std::string& path, const std::string& title, const TTATReport& report,
                      const TTATReportView& view, bool target_existed);

}  // namespace korv::forms
