// The transformer report's table, texts, label files and views. Expected
// views come from tests/forms/core/ref/tat_report_view.py (run it to see
// them); label files are written here byte for byte.

#include "forms/core/tat_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <sstream>

#include "app/languages.h"
#include "app/paths.h"
#include "base/errors.h"
#include "base/text.h"
#include "support/test_support.h"

namespace korv::forms {
namespace {

using test::TempDir;
using test::WriteFile;

// A quiet NaN compares false with everything, so a sign test such as im < 0 fails for it. The
// "0+jnan" case below relies on this.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Ranges of ascending indices, as the reference script prints them.
std::string Ranges(const std::vector<int>& items) {
    // Collapses runs of consecutive numbers: {1, 76, 77, 82} becomes "1 76-77 82", and an empty
    // list gives "". The items must ascend without repeats, because a repeated value would start a
    // run of its own.
    std::ostringstream out;
    for (std::size_t i = 0; i < items.size();) {
        // j moves to the last index of the run that starts at i. The bound is tested before
        // items[j + 1] is read, so the last item ends its run without reading past the end.
        std::size_t j = i;
        while (j + 1 < items.size() && items[j + 1] == items[j] + 1) ++j;
        // i is 0 in the first pass alone, so the space separates runs and none leads the string.
        if (i) out << ' ';
        out << items[i];
        // A run of one number prints without a dash, while two neighbours already print as a
        // range, such as 76-77.
        if (j > i) out << '-' << items[j];
        // Continues behind the finished run. Since j is at least i, every pass moves forward and
        // the loop ends.
        i = j + 1;
    }
    return out.str();
}

// Cell functions take the column first and the row second. The test writes to the corners of the
// table, steps just outside them, and then checks how copying, appending, limiting and resetting
// change the row count.
TEST(TATReportTable, CellKindsAndAccess) {
    TTATReport r;
    TATReportReset(r);
    // Rows are 0 to 104. This is an ASSERT because the writes to row 104 below make no sense on a
    // shorter table.
    ASSERT_EQ(TATReportRowCount(r), 105);
    // The text goes in first so that the real number written to the same cell has something to
    // clear.
    TATReportSetText(r, 3, 10, "text");
    TATReportSetReal(r, 3, 10, 2.5);
    EXPECT_EQ(TATReportCellAt(r, 3, 10).Kind, trcFloat);
    EXPECT_EQ(TATReportGetText(r, 3, 10), "");  // a number clears the text
    EXPECT_EQ(TATReportCellAt(r, 3, 10).Re, 2.5);
    // Column 12 and row 104 are the last valid indices; the pairs further down go one step past
    // them and one step below zero.
    TATReportSetComplex(r, 12, 104, 1, -2);
    EXPECT_EQ(TATReportCellAt(r, 12, 104).Kind, trcImpedance);
    EXPECT_EQ(TATReportCellAt(r, 12, 104).Im, -2);
    TATReportSetInteger(r, 0, 0, -7);
    EXPECT_EQ(TATReportCellAt(r, 0, 0).IntValue, -7);

    for (const auto& cell : {std::pair{13, 0}, std::pair{-1, 0}, std::pair{0, 105}, std::pair{0, -1}}) {
        // Plain locals, because a lambda can capture them; names from a structured binding cannot
        // be captured portably before C++20.
        const int col = cell.first, row = cell.second;
        // The message has to name the rejected column and row and the current row count, here 105.
        EXPECT_EQ(test::ErrorOf<base::ERangeError>([&] { TATReportSetText(r, col, row, "x"); }),
                  base::Format("Transformer report: no cell in column %d, row %d (105 rows)", {col, row}));
    }

    TTATReport copy;
    TATReportCopy(r, copy);
    EXPECT_EQ(copy, r);
    // Appending returns the index of the new row, not the count: 105 for the first, 106 for the
    // second, which leaves 107 rows.
    EXPECT_EQ(TATReportAppendRow(copy), 105);
    EXPECT_EQ(TATReportAppendRow(copy), 106);
    TATReportSetText(copy, 1, 106, "zero sequence");
    EXPECT_EQ(TATReportRowCount(r), 105);  // deep copy
    // Cuts the table back to 105 rows. The text in row 106 goes with its row, so the copy equals
    // the source again.
    TATReportLimitRows(copy);
    EXPECT_EQ(copy, r);
    TATReportLimitRows(copy);  // 105 rows: nothing to do
    EXPECT_EQ(TATReportRowCount(copy), 105);
    // Limiting cuts but does not pad: a table of 40 rows stays at 40.
    copy.Rows.resize(40);
    TATReportLimitRows(copy);
    EXPECT_EQ(TATReportRowCount(copy), 40);
    // Reset, unlike limiting, restores the full 105 rows from any length and leaves every cell at
    // its default value.
    TATReportReset(copy);
    EXPECT_EQ(copy, TTATReport{std::vector<TTATReportRow>(105)});
}

TEST(TATReportTable, TextsBoldAndWidths) {
    // Fills all value fields whatever the kind, so a case can hold a number that its kind must not
    // show: the text cell below has Re = 5 and still reads "Ω text".
    auto cell = [](TTATReportCellKind kind, double re, double im = 0, std::int32_t i = 0, std::string text = "") {
        TTATReportCell c;
        c.Kind = kind;
        c.Re = re;
        c.Im = im;
        c.IntValue = i;
        c.Text = std::move(text);
        return c;
    };
    // Reals print with four decimals. Both parts of an impedance print with five significant
    // digits and the sign stands before the j: 12.345678 gives 12.346, and 123456.7 switches to
    // 1.2346e+05. An impedance does not count as numeric, although it is made of numbers.
    struct Case {
        TTATReportCell cell;
        const char* text;
        bool numeric;
    } cases[] = {
        {cell(trcInteger, 0, 0, -3), "-3", true},
        {cell(trcFloat, 2.5), "2.5000", true},
        {cell(trcFloat, 1.23456), "1.2346", true},
        {cell(trcFloat, -0.00001), "-0.0000", true},  // printf keeps the sign
        {cell(trcImpedance, 1, -0.5), "1-j0.5", false},
        {cell(trcImpedance, 1, 0), "1+j0", false},
        {cell(trcImpedance, 12.345678, 0.000123456), "12.346+j0.00012346", false},
        {cell(trcImpedance, 123456.7, -2), "1.2346e+05-j2", false},
        {cell(trcImpedance, 0, kNaN), "0+jnan", false},  // a NaN counts as not negative
        {cell(trcText, 5, 0, 0, "Ω text"), "Ω text", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TATReportCellText(c.cell), c.text);
        EXPECT_EQ(TATReportCellIsNumeric(c.cell), c.numeric) << c.text;
    }

    // The samples pin the edges of the bold area: label columns 1 and 2 down to row 104, the whole
    // header row 1, and value columns in section rows such as 22, 23 and 27. Column 0, row 0 and
    // row 105 stay plain even where a neighbouring cell is bold.
    struct Bold {
        int column, row;
        bool bold;
    } bold[] = {{1, 1, true},   {2, 50, true},  {3, 1, true},   {12, 1, true},  {3, 22, true},
                {5, 23, true},  {4, 27, true},  {3, 28, false}, {0, 1, false},  {0, 22, false},
                {1, 0, false},  {3, 0, false},  {1, 105, false}, {3, 104, false}, {2, 104, true}};
    for (const Bold& b : bold) EXPECT_EQ(TATReportCellIsBold(b.column, b.row), b.bold) << b.column << "," << b.row;

    const int widths[] = {30, 330, 50, 100, 60, 60, 60, 60, 60, 60, 60, 60, 60};
    for (int c = 0; c < 13; ++c) EXPECT_EQ(TATReportColumnWidth(c), widths[c]);
    // Unlike access to a cell, asking for the width of a column outside 0 to 12 is no error; it
    // gives the 60 of a further value column.
    EXPECT_EQ(TATReportColumnWidth(-1), 60);
    EXPECT_EQ(TATReportColumnWidth(13), 60);
}

// A base folder of its own and the English built-in table.
class TATReportLabels : public ::testing::Test {
protected:
    // The base folder and interface language outlive a single test: LanguageTableOverFileAndAlone
    // ends with Russian selected. Setting both here makes the tests independent of their order.
    void SetUp() override {
        app::SetAppBaseDirForTesting(base_.path());
        app::SetInterfaceLanguage(base_.path(), "English.ini");
    }
    // The tests append file names directly to this path, so they rely on it ending in a separator.
    std::string Folder() const { return base_.path(); }
    // A lookup knowing only the given keys.
    static TTATReportTranslate Only(std::map<std::string, std::string> texts) {
        // An unknown key comes back unchanged, which the loader takes as "no text for this key". A
        // key mapped to "" returns the empty string instead, and that counts as a text. The map is
        // moved into the lambda so that it lives as long as the lookup.
        return [texts = std::move(texts)](const std::string& key) {
            auto it = texts.find(key);
            return it == texts.end() ? key : it->second;
        };
    }
    TempDir base_;
};

// One label file's content: a title line, a header line of 15 fields, and
// parameter lines whose field 0 and fields after 2 are ignored.
std::string LabelText(const std::string& eol) {
    // The position of a line decides its table row, not the number in its first field: the line
    // starting with "x" is row 2 because two lines precede it. The quoted fields cover a comma
    // inside quotes and a doubled quote, where """" stands for a single quote character.
    return "Трансформатор,Т-1" + eol +                                        // line 0
           "№,Параметр,Ед.,Значение,A,B,C,D,E,F,G,H,I,J,K" + eol +          // line 1
           "x,Мощность ВН,МВА,ignored" + eol +                                 // line 2
           "3,\"Тип, исполнение\",\"\"\"\"" + eol +                            // line 3
           "4, Схема ,  " + eol +                                              // blanks are kept
           "5" + eol;                                                          // too few fields
}

TEST_F(TATReportLabels, EncodingsLineBreaksAndQuotedFields) {
    // The same labels from UTF-8, UTF-8 with a byte-order mark and
    // Windows-1251, with LF, CR LF and CR line breaks.
    const std::string utf8 = LabelText("\n");
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"UTF-8 LF", utf8},
        {"BOM UTF-8 CRLF", "\xEF\xBB\xBF" + LabelText("\r\n")},
        {"Windows-1251 CR", base::UTF8ToCP1251(LabelText("\r"))},
        {"no final line break", utf8.substr(0, utf8.size() - 1)},
    };
    // Guards the case itself: if these bytes happened to be valid UTF-8, the Windows-1251 branch
    // would not be exercised.
    ASSERT_FALSE(base::IsValidUTF8(cases[2].bytes));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(Folder() + "TAT1_English.cvs", c.bytes);
        TTATReport r;
        // r is not reset beforehand; loading sets up the rows itself. The empty lookup returns
        // every key, so the labels checked below come from the file.
        LoadTATReportLabels(r, Folder(), "English", false, Only({}));
        // Row 0 takes its texts from the title line, column 0 included. From row 1 on, column 0
        // holds the row number instead.
        EXPECT_EQ(TATReportGetText(r, 0, 0), "Трансформатор");
        EXPECT_EQ(TATReportGetText(r, 1, 0), "Т-1");
        // Header: all 13 columns from the file (beyond 13 fields nothing),
        // then column 0 the row number and column 3 the language's "Value"
        // (here the key, as the lookup knows nothing).
        EXPECT_EQ(TATReportCellAt(r, 0, 1).Kind, trcInteger);
        EXPECT_EQ(TATReportCellAt(r, 0, 1).IntValue, 1);
        EXPECT_EQ(TATReportGetText(r, 1, 1), "Параметр");
        EXPECT_EQ(TATReportGetText(r, 2, 1), "Ед.");
        EXPECT_EQ(TATReportGetText(r, 3, 1), "tat.report.value");
        EXPECT_EQ(TATReportGetText(r, 4, 1), "A");
        // "I" is the 13th field and lands in the last column, 12. The fields J and K have no
        // column and are dropped.
        EXPECT_EQ(TATReportGetText(r, 12, 1), "I");
        EXPECT_EQ(TATReportGetText(r, 1, 2), "Мощность ВН");
        EXPECT_EQ(TATReportGetText(r, 2, 2), "МВА");
        EXPECT_EQ(TATReportGetText(r, 3, 2), "");  // field 3 of a parameter line is ignored
        // The file has "x" in this place; the row number replaces it.
        EXPECT_EQ(TATReportCellAt(r, 0, 2).IntValue, 2);
        EXPECT_EQ(TATReportGetText(r, 1, 3), "Тип, исполнение");
        EXPECT_EQ(TATReportGetText(r, 2, 3), "\"");
        EXPECT_EQ(TATReportGetText(r, 1, 4), " Схема ");
        EXPECT_EQ(TATReportGetText(r, 2, 4), "  ");
        EXPECT_EQ(TATReportGetText(r, 1, 5), "");
        EXPECT_EQ(TATReportGetText(r, 1, 6), "");
    }
}

// Each case puts a set of files into a folder of its own, then checks both the path found and the
// label loaded from it.
TEST_F(TATReportLabels, FileChoiceAndFallBacks) {
    struct Case {
        const char* what;
        std::vector<std::string> files;  // written with their own name as row 2's label
        std::string language;
        bool split;
        std::string chosen;  // "" = none
    } cases[] = {
        {"own language first", {"TAT1_Deutsch.cvs", "TAT1_English.cvs", "TAT1_Русский.cvs"}, "Deutsch", false,
         "TAT1_Deutsch.cvs"},
        {"then English", {"TAT1_English.cvs", "TAT1_Русский.cvs"}, "Deutsch", false, "TAT1_English.cvs"},
        {"then Russian", {"TAT1_Русский.cvs"}, "Deutsch", false, "TAT1_Русский.cvs"},
        {"the language's file name without extension", {"TAT1_Русский.cvs", "TAT1_English.cvs"}, "dir/Русский.ini",
         false, "TAT1_Русский.cvs"},
        {"split sets use set 2", {"TAT1_English.cvs", "TAT2_English.cvs"}, "English", true, "TAT2_English.cvs"},
        {"the other set is no fall-back", {"TAT1_English.cvs"}, "English", true, ""},
        {"any letter case on disk", {"tat1_english.CVS"}, "English", false, "tat1_english.CVS"},
        {"nothing", {}, "English", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        app::SetAppBaseDirForTesting(folder.path());
        // The third line feeds row 2, so the label in column 1 of that row tells which file was
        // really read.
        for (const std::string& f : c.files) WriteFile(folder / f, "t\nh\n2," + f + ",u\n");
        // The path carries the spelling found on disk: a search for the English file returns
        // "tat1_english.CVS" when that is the name in the folder.
        EXPECT_EQ(FindTATReportLabelFile(folder.path(), c.language, c.split),
                  c.chosen.empty() ? "" : folder / c.chosen);
        TTATReport r;
        LoadTATReportLabels(r, folder.path(), c.language, c.split, Only({}));
        // With no file chosen, the label is empty rather than the lookup's key.
        EXPECT_EQ(TATReportGetText(r, 1, 2), c.chosen);
        // A relative folder is taken against the base folder.
        EXPECT_EQ(FindTATReportLabelFile("", c.language, c.split), c.chosen.empty() ? "" : folder / c.chosen);
    }
}

TEST_F(TATReportLabels, LanguageTableOverFileAndAlone) {
    // Lines three and four fill rows 2 and 3, each with a label and a unit that the language table
    // may override one by one.
    WriteFile(Folder() + "TAT1_English.cvs", "t\nh\n2,File brand,File unit\n3,File type,File unit 3\n");
    TTATReport r;
    // The number before ".label" or ".unit" is the row. The lookup knows the label of row 2 but
    // not its unit, and the unit of row 3 but not its label, so both rows mix the two sources.
    LoadTATReportLabels(r, Folder(), "English", false,
                        Only({{"tat.report.1.2.label", "Table brand"}, {"tat.report.1.3.unit", ""},
                              {"tat.report.value", "Value"}}));
    EXPECT_EQ(TATReportGetText(r, 1, 2), "Table brand");
    EXPECT_EQ(TATReportGetText(r, 2, 2), "File unit");  // key returned: the file's text stays
    EXPECT_EQ(TATReportGetText(r, 1, 3), "File type");
    EXPECT_EQ(TATReportGetText(r, 2, 3), "");  // an empty text is a text
    EXPECT_EQ(TATReportGetText(r, 3, 1), "Value");

    // No label file: the built-in English table alone.
    TempDir empty;
    LoadTATReportLabels(r, empty.path(), "English", false, app::LangText);
    // Row 0 comes from a file's title line, so it stays empty here.
    EXPECT_EQ(TATReportGetText(r, 0, 0), "");
    EXPECT_EQ(TATReportGetText(r, 1, 1), "Parameter");
    EXPECT_EQ(TATReportGetText(r, 2, 1), "Unit");
    EXPECT_EQ(TATReportGetText(r, 3, 1), "Value");
    // These rows have no label in the built-in table, and the lookup key must not appear in its
    // place.
    for (int row : {22, 23, 27, 34, 92, 100, 101, 104}) EXPECT_EQ(TATReportGetText(r, 1, row), "") << row;
    // Row 26 appears for both sets: "MV-LV" for the ordinary transformer and "LV1-LV2" for the
    // split one.
    struct Label {
        bool split;
        int row;
        const char* label;
        const char* unit;
    } labels[] = {
        {false, 11, "Rated power (gross power)", "MVA"},
        {false, 15, "Voltage HV, nominal", "kV"},
        {false, 26, "Short circuit voltage MV-LV", "%"},
        {false, 54, "Number of control steps to \"+\"", "st."},
        {false, 102, "The report was:", "Name"},
        {false, 103, "the date:", ""},
        {true, 26, "Short circuit voltage LV1-LV2", "%"},
        {true, 43, "Reactive winding resistance LV2", "Ohm"},
        {true, 41, "Reactive winding resistance HV", "Ohm"},
    };
    // The same report is loaded again for each entry, so a change of set has to replace the labels
    // of the previous load.
    for (const Label& l : labels) {
        LoadTATReportLabels(r, empty.path(), "English", l.split, app::LangText);
        EXPECT_EQ(TATReportGetText(r, 1, l.row), l.label);
        EXPECT_EQ(TATReportGetText(r, 2, l.row), l.unit);
    }
    for (int row = 1; row <= 104; ++row) EXPECT_EQ(TATReportCellAt(r, 0, row).IntValue, row);

    // The folder is empty, so the language name passed to the loader finds no file. The Russian
    // texts come from the interface language selected here, through app::LangText.
    app::SetInterfaceLanguage(Folder(), "Russian.ini");
    LoadTATReportLabels(r, empty.path(), "Русский", false, app::LangText);
    EXPECT_EQ(TATReportGetText(r, 1, 1), "Параметр");
    EXPECT_EQ(TATReportGetText(r, 3, 1), "Значение");
    EXPECT_EQ(TATReportGetText(r, 2, 15), "кВ");
}

TEST_F(TATReportLabels, UnreadableFileRaises) {
    // A folder of that name is no label file; reading one that cannot be
    // opened raises the open error naming it.
    test::MakeDirs(Folder() + "TAT1_English.cvs");
    TTATReport r;
    // The search passes over a folder with a matching name, so this load succeeds without labels.
    // Loading by explicit path, as below, raises for the same name.
    LoadTATReportLabels(r, Folder(), "English", false, Only({}));
    EXPECT_EQ(TATReportGetText(r, 1, 1), "");
    // Both paths must give the open error, although on POSIX systems a folder can be opened for
    // reading and fails only when it is read.
    for (const std::string& path : {Folder() + "missing.cvs", Folder() + "TAT1_English.cvs"})
        EXPECT_EQ(test::ErrorOf<base::EFOpenError>([&] { LoadTATReportLabelFile(r, path); }), path);
}

TEST(TATReportView, FixtureRowsPerTarget) {
    // Options of the fixture rows as the transformer form gives them:
    // scheme, LV sections, split transformer, MV group, phase units, tap
    // changer choice. Rows and columns from the reference script.
    struct Case {
        const char* what;
        TTATReportOptions options;
        TTATReportMode target;
        const char* rows;
        const char* columns;
    } cases[] = {
        {"two-winding", {10, 0, false, false, false, 1}, trvShort, "1 76-77 82 87 100-104", "1-3"},
        {"two-winding", {10, 0, false, false, false, 1}, trvWord,
         "1-12 14-15 17-18 20-23 25 27 29 31-33 35-38 41 44-48 50 100-104", "1-3"},
        {"two-winding", {10, 0, false, false, false, 1}, trvExcel,
         "1-4 7 10-12 14-15 17 22-23 25 27 29 48 50 60-61 63 65 68 70 73 76-77 82 87 92-94 96 100-104", "1-3"},
        {"split LV, three sections", {21, 3, true, false, false, 0}, trvShort, "1 77 79-82 84-87 89-92 100-104",
         "1-3"},
        {"split LV, three sections", {21, 3, true, false, false, 0}, trvWord,
         "1-12 14-15 17-18 20-23 25-27 29-33 35-48 50 52-57 100-104", "1-6"},
        {"split LV, three sections", {21, 3, true, false, false, 0}, trvExcel,
         "1-4 7 10-12 14-15 17 22-23 25-27 29-30 39-40 42-43 48 50 52-58 60-61 63 65 68 70 73 76-77 80-82 85-87 "
         "92-94 97-104",
         "1-6"},
        {"autotransformer bank", {31, 0, false, true, true, 1}, trvShort, "1 76-79 82-84 87-89 100-104", "1-3"},
        {"autotransformer bank", {31, 0, false, true, true, 1}, trvWord, "1-33 35-51 100-104", "1-4 7 10"},
        {"autotransformer bank", {31, 0, false, true, true, 1}, trvExcel,
         "1-4 7 10-17 22-30 48-51 59-79 82-84 87-89 92-96 99-104", "1-4 7 10"},
        {"scheme 40", {40, 2, false, true, false, 0}, trvShort, "1 76-81 83-87 89-93 102-104", "1-3"},
        {"scheme 40", {40, 2, false, true, false, 0}, trvWord, "1-33 35-57 102-104", "1-6"},
        {"scheme 40", {40, 2, false, true, false, 0}, trvExcel,
         "1-4 7 10-17 22-30 48-81 83-87 89-93 95-98 100-104", "1-6"},
        {"scheme 41", {41, 3, false, true, true, 0}, trvShort, "1 76-94 102-104", "1-3"},
        {"scheme 41", {41, 3, false, true, true, 0}, trvWord, "1-33 35-57 102-104", "1-12"},
        {"scheme 41", {41, 3, false, true, true, 0}, trvExcel, "1-4 7 10-17 22-30 48-104", "1-12"},
    };
    // The report stays empty for all cases: which rows and columns show depends on the target, the
    // options and the row count, not on what the cells hold.
    TTATReport report;
    TATReportReset(report);
    for (const Case& c : cases) {
        TTATReportView view;
        BuildTATReportView(report, view, c.target, c.options);
        // Listing from 1 leaves out row 0, to match the reference ranges; column 0 is left out the
        // same way.
        EXPECT_EQ(Ranges(TATReportVisibleRows(view, 1)), c.rows) << c.what << " target " << int(c.target);
        EXPECT_EQ(Ranges(TATReportVisibleColumns(view, 1)), c.columns) << c.what << " target " << int(c.target);
        // The grid asks from 0: row 0 and column 0 are shown by every view.
        EXPECT_EQ(TATReportVisibleRows(view, 0).front(), 0);
        EXPECT_EQ(TATReportVisibleColumns(view, 0).front(), 0);
    }
}

TEST(TATReportView, CompleteShortReportsAndAppendedRows) {
    const TTATReportOptions two_winding{10, 0, false, false, false, 1};
    TTATReport report;
    TATReportReset(report);
    TTATReportView view;
    // The complete view ignores the options: the same two-winding options hide most rows in the
    // short view.
    BuildTATReportView(report, view, trvComplete, two_winding);
    EXPECT_EQ(Ranges(TATReportVisibleRows(view, 0)), "0-104");
    EXPECT_EQ(Ranges(TATReportVisibleColumns(view, 0)), "0-12");
    // A target outside the named modes hides nothing, just like trvComplete.
    BuildTATReportView(report, view, static_cast<TTATReportMode>(9), two_winding);
    EXPECT_EQ(Ranges(TATReportVisibleRows(view, 0)), "0-104");

    // Fewer than 105 rows: nothing hidden, whatever the target.
    report.Rows.resize(60);
    // The row sets address the full 105-row layout, so they are not applied to a table of 60 rows.
    // The columns then stay visible too.
    for (TTATReportMode t : {trvShort, trvWord, trvExcel}) {
        BuildTATReportView(report, view, t, two_winding);
        // The flags follow the table's actual length, not the standard 105.
        EXPECT_EQ(view.HiddenRows.size(), 60u);
        EXPECT_EQ(Ranges(TATReportVisibleRows(view, 0)), "0-59");
        EXPECT_EQ(Ranges(TATReportVisibleColumns(view, 0)), "0-12");
    }

    // Zero-sequence rows appended by the form: the grid hides the TELVAN
    // and signature rows and shows the new ones (reference script, 107 rows).
    TATReportReset(report);
    TATReportAppendRow(report);
    TATReportAppendRow(report);
    BuildTATReportView(report, view, trvShort, two_winding);
    // Without appended rows the same options end in 100-104; here 105-106 take their place.
    EXPECT_EQ(Ranges(TATReportVisibleRows(view, 1)), "1 76-77 82 87 105-106");
    BuildTATReportView(report, view, trvWord, two_winding);
    // The Word view has to reach the last appended row as well.
    EXPECT_EQ(TATReportVisibleRows(view, 1).back(), 106);
}

}  // namespace
}  // namespace korv::forms
