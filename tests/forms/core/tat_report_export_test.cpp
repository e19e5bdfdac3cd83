// The transformer report's files: escaping, the worksheet and the RTF
// table against texts written out by hand from the file layouts, and the
// replacement of the target. The package itself is read back by zipfile and
// openpyxl in tests/py/test_tat_report_xlsx.py.

#include "forms/core/tat_report_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <limits>

#include "base/errors.h"
#include "base/files.h"
#include "support/test_support.h"

namespace korv::forms {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(TATReportEscape, Xml) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"R & X <Ω> \"q\" 'a'", "R &amp; X &lt;Ω&gt; \"q\" 'a'"},
        {"a\tb\nc\rd", "a\tb\nc\rd"},
        {std::string("x\x01y\x1Fz\0w", 8), "xyzw"},
        {"bad \xEF\xBF\xBE\xEF\xBF\xBF end", "bad  end"},  // U+FFFE, U+FFFF
        {"\xCE\xEC", "Ом"},                              // Windows-1251 bytes
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ReportXmlEscape(c.in), c.out) << c.in;
}

TEST(TATReportEscape, Rtf) {
    // Code units as signed 16-bit numbers: U+03A9 937, U+044F 1103, U+20AC
    // 8364, U+FFFD 65533 - 65536 = -3, U+1F600 = D83D DE00 = -10179, -8704.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Ω", "\\u937?"},
        {"{a}\\b", "\\{a\\}\\\\b"},
        {"1\t2\n3\r4", "1\\tab 2\\line 34"},
        {"я€", "\\u1103?\\u8364?"},
        {"\xEF\xBF\xBD", "\\u-3?"},
        {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},
        {std::string("~\x7F\x01 x", 5), "~\\u127? x"},
        {"\xD0\xE0", "\\u1056?\\u1072?"},  // not UTF-8: Windows-1251 "Ра"
        {"\xEF\xBF\xBE", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RtfEscape(c.in), c.out) << c.in;
}

// A report whose view shows rows 1, 2, 22, 30, 31, 32 and columns 1 and 3.
void SmallSheet(TTATReport& r, TTATReportView& v) {
    TATReportReset(r);
    TATReportSetText(r, 1, 1, "Parameter");
    TATReportSetText(r, 3, 1, "Value");
    TATReportSetText(r, 1, 2, "R & X <Ω>");
    TATReportSetReal(r, 3, 2, 0.1);
    TATReportSetText(r, 1, 22, "Section");
    TATReportSetReal(r, 3, 22, kNaN);
    TATReportSetInteger(r, 3, 30, -42);
    TATReportSetComplex(r, 3, 31, 1, -0.5);
    TATReportSetReal(r, 3, 32, -kInf);
    TATReportSetReal(r, 1, 32, 1234.5);
    BuildTATReportView(r, v, trvComplete, {});
    for (int row = 0; row < 105; ++row) v.HiddenRows[static_cast<std::size_t>(row)] = true;
    for (int row : {1, 2, 22, 30, 31, 32}) v.HiddenRows[static_cast<std::size_t>(row)] = false;
    v.HiddenColumns.fill(true);
    v.HiddenColumns[1] = v.HiddenColumns[3] = false;
}

TEST(TATReportXlsx, WorksheetXml) {
    TTATReport r;
    TTATReportView v;
    SmallSheet(r, v);
    // Styles: 5 for the header row; 1 plain, 2 real, +2 bold (labels and
    // the section row 22). Widths (330 - 5) / 7 and (100 - 5) / 7 to 15
    // digits; 0.1 to 17 significant digits.
    const std::string is = "t=\"inlineStr\"><is><t xml:space=\"preserve\">";
    const std::string expected =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetViews><sheetView "
        "workbookViewId=\"0\"><pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"
        "</sheetView></sheetViews><cols><col min=\"1\" max=\"1\" width=\"46.4285714285714\" customWidth=\"1\"/>"
        "<col min=\"2\" max=\"2\" width=\"13.5714285714286\" customWidth=\"1\"/></cols><sheetData>"
        "<row r=\"1\" ht=\"30\" customHeight=\"1\"><c r=\"A1\" s=\"5\" " + is + "Parameter</t></is></c>"
        "<c r=\"B1\" s=\"5\" " + is + "Value</t></is></c></row>"
        "<row r=\"2\"><c r=\"A2\" s=\"3\" " + is + "R &amp; X &lt;Ω&gt;</t></is></c>"
        "<c r=\"B2\" s=\"2\"><v>0.10000000000000001</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" s=\"3\" " + is + "Section</t></is></c>"
        "<c r=\"B3\" s=\"4\" " + is + "nan</t></is></c></row>"
        "<row r=\"4\"><c r=\"A4\" s=\"3\" " + is + "</t></is></c><c r=\"B4\" s=\"1\"><v>-42</v></c></row>"
        "<row r=\"5\"><c r=\"A5\" s=\"3\" " + is + "</t></is></c><c r=\"B5\" s=\"1\" " + is + "1-j0.5</t></is></c></row>"
        "<row r=\"6\"><c r=\"A6\" s=\"4\"><v>1234.5</v></c><c r=\"B6\" s=\"2\" " + is + "-inf</t></is></c></row>"
        "</sheetData></worksheet>";
    EXPECT_EQ(WriteXlsxSheetXml(r, v), expected);
}

TEST(TATReportXlsx, ColumnsAThroughL) {
    TTATReport r;
    TATReportReset(r);
    TTATReportView v;
    BuildTATReportView(r, v, trvComplete, {});
    const std::string xml = WriteXlsxSheetXml(r, v);
    // Twelve columns from 1 on: A to L; the unit and value columns and the
    // further values (60 px) keep their widths.
    EXPECT_NE(xml.find("<col min=\"2\" max=\"2\" width=\"6.42857142857143\" customWidth=\"1\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<col min=\"12\" max=\"12\" width=\"7.85714285714286\" customWidth=\"1\"/>"),
              std::string::npos);
    EXPECT_EQ(xml.find("<col min=\"13\""), std::string::npos);
    EXPECT_NE(xml.find("<c r=\"L104\" s=\"1\""), std::string::npos);
    EXPECT_EQ(xml.find("r=\"M"), std::string::npos);
    EXPECT_EQ(xml.find("<row r=\"105\""), std::string::npos);  // row 0 never reaches the file
}

TEST(TATReportRtf, SmallTableMatchesTheFixture) {
    // Columns 3 to 12 (100 + 9 × 60 = 640 px): the cell edges S × 15120 /
    // 640 fall on halves at 100, 220, 340, 460 and 580 px, rounded to the
    // even neighbour (2362, 5198, 8032, 10868, 13702).
    TTATReport r;
    TATReportReset(r);
    TATReportSetText(r, 3, 1, "Value");
    TATReportSetText(r, 3, 2, "Z = 5 Ω {x}\\");
    TATReportSetReal(r, 4, 2, 1.5);
    TATReportSetInteger(r, 5, 2, 7);
    TATReportSetComplex(r, 6, 2, 1, -0.5);
    TTATReportView v;
    BuildTATReportView(r, v, trvComplete, {});
    for (int row = 3; row < 105; ++row) v.HiddenRows[static_cast<std::size_t>(row)] = true;
    v.HiddenColumns[1] = v.HiddenColumns[2] = true;
    EXPECT_EQ(WriteRtfTable("Т-1 {test}", r, v), ReadFile(test::DataPath("forms/tat_report_small.rtf")));
}

class TATReportFiles : public ::testing::Test {
protected:
    void Save(const std::string& path, bool existed) {
        TTATReport r;
        TATReportReset(r);
        TATReportSetText(r, 1, 2, "new");
        TTATReportView v;
        BuildTATReportView(r, v, trvExcel, {10, 0, false, false, false, 1});
        if (xlsx_)
            SaveTATReportXlsx(path, r, v, existed);
        else
            SaveTATReportRtf(path, "title", r, v, existed);
    }
    bool xlsx_ = true;
    TempDir dir_;
};

TEST_F(TATReportFiles, ReplaceOrPublish) {
    for (bool xlsx : {true, false}) {
        xlsx_ = xlsx;
        const std::string name = xlsx ? "Transformers.xlsx" : "Transformers.rtf";
        const std::string path = dir_ / name;
        const std::string magic = xlsx ? "PK" : "{\\rtf1";

        // A new target: published with the umask's permissions.
        Save(path, false);
        EXPECT_EQ(ReadFile(path).substr(0, magic.size()), magic);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0666 & ~base::CurrentUmask());
        EXPECT_EQ(test::ListFolder(dir_.path()), name);

        // The target the user agreed to overwrite: replaced, its
        // permissions kept.
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        WriteFile(path, "old");
        Save(path, true);
        EXPECT_EQ(ReadFile(path).substr(0, magic.size()), magic);
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
        EXPECT_EQ(test::ListFolder(dir_.path()), name);

        // A file that appeared under the name after the user chose it is
        // never replaced.
        WriteFile(path, "another program's file");
        try {
            Save(path, false);
            ADD_FAILURE() << "no error";
        } catch (const base::EOSError& e) {
            EXPECT_EQ(e.code(), EEXIST);
        }
        EXPECT_EQ(ReadFile(path), "another program's file");
        EXPECT_EQ(test::ListFolder(dir_.path()), name);
        ::unlink(path.c_str());
    }
}

TEST_F(TATReportFiles, MissingFolderLeavesNothing) {
    const std::string path = dir_ / "no/such/Transformers.xlsx";
    for (bool existed : {true, false}) {
        EXPECT_THROW(Save(path, existed), base::EFCreateError);
        EXPECT_EQ(test::ListFolder(dir_.path()), "");
    }
}

}  // namespace
}  // namespace korv::forms
