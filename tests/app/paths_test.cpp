#include "app/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/errors.h"
#include "support/test_support.h"

using namespace korv::app;
using korv::test::MakeDirs;
using korv::test::TempDir;
using korv::test::WriteFile;

namespace {

// A tree with names in several letter cases:
//   Data/Catalog.db, Tasks/ (folder), tasks.txt (file),
//   Twin/a.TXT + Twin/A.txt (two case variants), Exact/x + Exact/X,
//   Задачи/Файл.pdj
class ResolvePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeDirs(dir_ / "Data");
        WriteFile(dir_ / "Data/Catalog.db", "");
        MakeDirs(dir_ / "Tasks");
        WriteFile(dir_ / "tasks.txt", "");
        MakeDirs(dir_ / "Twin");
        WriteFile(dir_ / "Twin/a.TXT", "");
        WriteFile(dir_ / "Twin/A.txt", "");
        MakeDirs(dir_ / "Exact");
        WriteFile(dir_ / "Exact/x", "");
        WriteFile(dir_ / "Exact/X", "");
        MakeDirs(dir_ / "Задачи");
        WriteFile(dir_ / "Задачи/Файл.pdj", "");
        SetAppBaseDirForTesting(dir_.path());
    }
    TempDir dir_;
};

}  // namespace

TEST_F(ResolvePathTest, Table) {
    struct Case {
        const char* path;
        int kind;
        int status;
        const char* resolved;  // relative to the tree; empty when not found
    };
    const Case cases[] = {
        {"Data/Catalog.db", rkFile, rsFound, "Data/Catalog.db"},
        {"data/CATALOG.DB", rkFile, rsFound, "Data/Catalog.db"},
        {"data\\catalog.db", rkFile, rsFound, "Data/Catalog.db"},
        {"./Data/../Data/catalog.db", rkFile, rsFound, "Data/Catalog.db"},
        {"DATA", rkFolder, rsFound, "Data"},
        {"Data", rkFile, rsNotFound, ""},
        {"Data", rkAny, rsFound, "Data"},
        {"tasks", rkFolder, rsFound, "Tasks"},
        {"Twin/a.txt", rkFile, rsAmbiguous, ""},
        {"Exact/x", rkFile, rsFound, "Exact/x"},
        {"Exact/X", rkFile, rsFound, "Exact/X"},
        {"задачи/файл.PDJ", rkFile, rsFound, "Задачи/Файл.pdj"},
        {"Data//Catalog.db", rkFile, rsFound, "Data/Catalog.db"},
        {"missing/file", rkFile, rsNotFound, ""},
        {"Data/Catalog.db/x", rkAny, rsNotFound, ""},
        {"", rkAny, rsInvalid, ""},
        {"C:\\x", rkAny, rsInvalid, ""},
        {"d:", rkAny, rsInvalid, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string out = "junk";
        EXPECT_EQ(ResolvePath(c.path, "", c.kind, out), c.status);
        if (c.status == rsFound)
            EXPECT_EQ(out, dir_.path() + c.resolved);
        else
            EXPECT_EQ(out, "");
    }
}

TEST_F(ResolvePathTest, AbsoluteHomeAndAppVariants) {
    std::string out;
    std::string abs = dir_.path() + "data/catalog.db";
    EXPECT_EQ(ResolvePath(abs, "/nonexistent", rkFile, out), rsFound);
    EXPECT_EQ(out, dir_.path() + "Data/Catalog.db");
    EXPECT_EQ(ResolveAppPath(abs, rkFile, out), rsInvalid);
    EXPECT_EQ(ResolveAppPath("data/catalog.db", rkFile, out), rsFound);
    EXPECT_TRUE(AppFileExists("DATA/catalog.db"));
    EXPECT_TRUE(AppDirectoryExists("TASKS"));
    EXPECT_TRUE(PathUnderBaseDir("tasks.txt"));
    EXPECT_FALSE(PathUnderBaseDir("Tasks"));

    std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", (dir_.path() + "Data").c_str(), 1);
    EXPECT_EQ(ResolvePath("~/catalog.DB", "", rkFile, out), rsFound);
    EXPECT_EQ(out, dir_.path() + "Data/Catalog.db");
    setenv("HOME", saved_home.c_str(), 1);
}

TEST_F(ResolvePathTest, PathBaseAndSeparators) {
    EXPECT_EQ(ToUnixPathSeparators("a\\b\\c"), "a/b/c");
    EXPECT_EQ(PathBase(""), dir_.path());
    EXPECT_EQ(PathBase("x/../y.json"), dir_.path() + "y.json");
    EXPECT_EQ(PathBase("/etc/passwd"), "");
    EXPECT_EQ(PathBase("C:\\x"), "");
}

TEST(ResolveImportFile, LetterCaseIgnoredTwinsAmbiguous) {
    TempDir dir;
    WriteFile(dir / "Wires.DAT", "x");
    EXPECT_EQ(ResolveImportFile(dir.path(), "wires.dat"), dir / "Wires.DAT");
    EXPECT_EQ(ResolveImportFile(dir.path(), "none.dat"), "");
    WriteFile(dir / "wires.Dat", "y");
    EXPECT_THROW(ResolveImportFile(dir.path(), "WIRES.DAT"), korv::base::EFOpenError);
}

TEST(ProgramInfo, Texts) {
    EXPECT_EQ(BuildDateText().size(), 10u);
    EXPECT_EQ(BuildDateText()[2], '.');
    EXPECT_EQ(ProgramVersionText(), "6.1.0.1");
    EXPECT_EQ(PlatformText(), "Linux \u00b7 64-bit");
    setenv("LC_ALL", "ru_KZ.UTF-8", 1);
    EXPECT_EQ(DetectLocaleCountry(), "KZ");
    EXPECT_NE(RegionalSupportEmail(), "");
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(RegionalSupportEmail(), "");
    EXPECT_NE(GetSupportEmail(), "");
    unsetenv("LC_ALL");
}
