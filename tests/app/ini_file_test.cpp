#include "app/ini_file.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "support/test_support.h"

using namespace korv::app;
using korv::test::ErrorOf;
using korv::test::TempDir;
using korv::test::WriteFile;

TEST(IniDocument, ParsesSectionsKeysAndValuesAsWritten) {
    const std::string text =
        "\xEF\xBB\xBF"
        "orphan=before any section\r\n"
        "[Messages]\r\n"
        "; a comment=not a key\r\n"
        "  sSaveQuestion = Save changes?\r\n"
        "ukorvs4=File \r\n"
        "pattern=a=b|*.pdj\\n%s\r\n"
        "no equals sign\r\n"
        "dup=first\r\n"
        "DUP=second\r\n"
        "empty=\r\n"
        "  [ Text ]  \n"
        "Ключ=Значение\n"
        "[MESSAGES]\n"
        "later=merged into the first section\n";
    IniDocument doc = IniDocument::Parse(text);

    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"MESSAGES", "ssavequestion", " Save changes?"},  // key trimmed, value verbatim
        {"messages", "SSAVEQUESTION", " Save changes?"},
        {"Messages", "ukorvs4", "File "},                  // trailing blank kept
        {"Messages", "pattern", "a=b|*.pdj\\n%s"},          // first "=" splits, no escapes
        {"Messages", "dup", "first"},
        {"Messages", "later", "merged into the first section"},
        {"text", "ключ", "Значение"},                       // Cyrillic key in any case
        {"TEXT", "КЛЮЧ", "Значение"},
        {"Messages", "; a comment", "<none>"},
        {"Messages", "orphan", "<none>"},
        {"Messages", "no equals sign", "<none>"},
        {"Missing", "ssavequestion", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(doc.ReadString(c.section, c.key, "<none>"), c.expected);
    }
    EXPECT_TRUE(doc.HasKey("messages", "EMPTY"));
    EXPECT_EQ(doc.ReadString("messages", "empty", "<none>"), "");
    EXPECT_EQ(doc.SectionNames(), (std::vector<std::string>{"Messages", "Text"}));
}

TEST(IniDocument, KeepsVeryLongLines) {
    std::string value(200000, 'x');
    value += "end";
    IniDocument doc = IniDocument::Parse("[TEXT]\nlong=" + value + "\nnext=1");
    EXPECT_EQ(doc.ReadString("TEXT", "long"), value);
    EXPECT_EQ(doc.ReadString("TEXT", "next"), "1");
}

TEST(IniDocument, WrittenTextReadsBackTheSame) {
    IniDocument doc;
    doc.WriteString("View", "Mode", "2");
    doc.WriteString("view", "mode", "3");  // same entry in any case
    doc.WriteString("View", "Name", "a=b ");
    doc.WriteString("Other", "x", "");
    EXPECT_EQ(doc.Text(), "[View]\nMode=3\nName=a=b \n[Other]\nx=\n");
    IniDocument back = IniDocument::Parse(doc.Text());
    EXPECT_EQ(back.ReadString("VIEW", "NAME"), "a=b ");
    EXPECT_EQ(back.ReadString("View", "Mode"), "3");
}

TEST(IniDocument, RefusesEntriesThatWouldReadBackDifferently) {
    IniDocument doc;
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"S", "k", "two\nlines"}, {"S", "k", "cr\r"}, {"S\n", "k", "v"}, {"S]", "k", "v"}, {"S", "a=b", "v"},
        {"S", "", "v"},           {"S", " k", "v"},  {"S", ";k", "v"},  {"S", "[k", "v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_THROW(doc.WriteString(c.section, c.key, c.value), korv::base::EArgumentException);
    }
    EXPECT_EQ(doc.Text(), "");
}

TEST(IniDocument, LoadFileChecksTheFile) {
    TempDir dir;
    WriteFile(dir / "ok.ini", "\xEF\xBB\xBF[A]\nk=Текст\n");
    EXPECT_EQ(IniDocument::LoadFile(dir / "ok.ini").ReadString("a", "K"), "Текст");
    WriteFile(dir / "cp1251.ini", "[A]\nk=\xD2\xE5\xEA\xF1\xF2\n");
    EXPECT_THROW(IniDocument::LoadFile(dir / "cp1251.ini"), korv::base::EConvertError);
    const std::string error = ErrorOf<korv::base::EFOpenError>([&] { IniDocument::LoadFile(dir / "missing.ini"); });
    EXPECT_NE(error.find("missing.ini"), std::string::npos) << error;
}

TEST(IniDocument, SplitLinesDropsCarriageReturns) {
    EXPECT_EQ(SplitLines("a\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(SplitLines("a\n"), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(SplitLines("").empty());
}
