// The export writers on a full disk: the save fails with a message, the file
// that was there before keeps every byte, and no temporary file is left.
// The disk is "filled" with a file-size limit, which makes write() fail the
// same way.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "base/errors.h"
#include "export/fixture_workbook.h"
#include "export/okr_writer.h"
#include "export/omp_writer.h"
#include "export/result_fixtures.h"
#include "export/xlsx_writer.h"
#include "support/test_support.h"

using namespace korv;
using namespace korv::exportx;
using korv::test::ListFolder;
using korv::test::ReadFile;
using korv::test::TempDir;

namespace {

TExportWorkbook& FixtureWorkbook() {
    static TExportWorkbook wb = [] {
        TExportWorkbook w;
        korv::test::FillFixtureWorkbook(w);
        return w;
    }();
    return wb;
}

}  // namespace

TEST(ExportOnAFullDisk, TargetKeepsItsBytesAndNoTemporaryIsLeft) {
    struct Case {
        const char* what;
        const char* file;
        // Writes the file as it was before (the earlier export).
        std::function<void(const std::string&)> before;
        // The export that meets the full disk.
        std::function<void(const std::string&)> save;
    };
    const Case cases[] = {
        {"workbook", "Results.xlsx",
         [](const std::string& p) { SaveWorkbookXlsx(p, FixtureWorkbook(), 1, false); },
         [](const std::string& p) { SaveWorkbookXlsx(p, FixtureWorkbook(), 2, true); }},
        {"correction file, new", "Line.okr",
         [](const std::string& p) { ExportTELVANOkr(p, 0, test::SmallLineTask()); },
         [](const std::string& p) { ExportTELVANOkr(p, 0, test::LineTask()); }},
        {"correction file, added to", "Line.okr",
         [](const std::string& p) { ExportTELVANOkr(p, 0, test::SmallLineTask()); },
         [](const std::string& p) { ExportTELVANOkr(p, kOkrAddMode, test::LineTask()); }},
        {"transformer correction file, added to", "T.okr",
         [](const std::string& p) { ExportTatOkr(p, false, test::TatTask()); },
         [](const std::string& p) { ExportTatOkr(p, true, test::TatTask()); }},
        {"fault-location file", "Line.omp",
         [](const std::string& p) { ExportOmpFile(p, test::SmallLineTask(), "Section"); },
         [](const std::string& p) { ExportOmpFile(p, test::LineTask(), "Section"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string target = dir / c.file;
        c.before(target);
        const std::string old = ReadFile(target);
        ASSERT_FALSE(old.empty());
        {
            // Room for fewer bytes than the old file: no export fits.
            korv::test::ScopedFileSizeLimit full(old.size() / 2);
            EXPECT_THROW(c.save(target), base::EInOutError);
        }
        EXPECT_EQ(ReadFile(target), old) << "the earlier file is untouched";
        EXPECT_EQ(ListFolder(dir.path()), c.file) << "no temporary file left";
        // With room again the same export succeeds.
        c.save(target);
        EXPECT_NE(ReadFile(target), old);
        EXPECT_EQ(ListFolder(dir.path()), c.file);
    }
}

TEST(ExportOnAFullDisk, NewFileIsNotLeftHalfWritten) {
    TempDir dir;
    const std::string target = dir / "New.xlsx";
    {
        korv::test::ScopedFileSizeLimit full(512);
        EXPECT_THROW(SaveWorkbookXlsx(target, FixtureWorkbook(), 2, true), base::EInOutError);
    }
    EXPECT_EQ(ListFolder(dir.path()), "");
}

// An outside reader of the package: Info-ZIP's own archive test.
TEST(XlsxPackage, UnzipFindsNoErrorsInAWrittenWorkbook) {
    TempDir dir;
    const std::string target = dir / "Fixture.xlsx";
    SaveWorkbookXlsx(target, FixtureWorkbook(), 2, true);
    const std::string command = "unzip -t '" + target + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) output.append(buf, n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("No errors detected in compressed data of " + target), std::string::npos) << output;
    for (const char* part : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                             "xl/styles.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"})
        EXPECT_NE(output.find(std::string("testing: ") + part), std::string::npos) << part << "\n" << output;
}
