/*
 * Checks that INI text survives the way in and out of an IniDocument. Parse builds sections and
 * keys, lookups find them in any letter case, and Text gives lines that Parse must read back the
 * same. Values are kept to the byte, while keys lose the blanks around them. CanWrite and
 * WriteString have to agree on which entries are refused, and they may not refuse anything that
 * Parse can produce. LoadFile adds the opening and encoding errors, and SplitLines is tested by
 * itself.
 */
#include "app/ini_file.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "support/test_support.h"

using namespace korv::app;
using korv::test::ErrorOf;
using korv::test::TempDir;
using korv::test::WriteFile;

TEST(IniDocument, ParsesSectionsKeysAndValuesAsWritten) {
    // The text mixes both line endings and opens with a byte order mark, which must not become
    // part of the first line. The orphan line belongs to no section, so no lookup should find it.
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
    // The rows ask in other letter cases than the text uses. "dup" gives "first", because DUP is
    // the same key and the later line is ignored.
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
    // An empty value is still an entry: the key exists, and the default must not replace the empty
    // text.
    EXPECT_TRUE(doc.HasKey("messages", "EMPTY"));
    EXPECT_EQ(doc.ReadString("messages", "empty", "<none>"), "");
    // Sections are listed in order of first appearance and in that spelling. [MESSAGES] adds no
    // name of its own, and the blanks on both sides of the brackets are gone from "Text".
    EXPECT_EQ(doc.SectionNames(), (std::vector<std::string>{"Messages", "Text"}));
}

TEST(IniDocument, KeepsVeryLongLines) {
    // The value is 200003 characters long. Its different ending makes a cut visible, and the key
    // on the following line shows that reading goes on at the right place.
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
    // The first write fixes the place and spelling of a section and key, so "view/mode" changes
    // only the value of View/Mode from 2 to 3. The last write wins here, while in Parse the first
    // duplicate does.
    EXPECT_EQ(doc.Text(), "[View]\nMode=3\nName=a=b \n[Other]\nx=\n");
    IniDocument back = IniDocument::Parse(doc.Text());
    EXPECT_EQ(back.ReadString("VIEW", "NAME"), "a=b ");
    EXPECT_EQ(back.ReadString("View", "Mode"), "3");
}

// Each row would change its meaning on the way back. Key "a=b" with value "v" becomes the line
// a=b=v, which reads as key "a" with value "b=v". Key "[k" with value "]" becomes [k=], which is a
// section header. With "] \r" it still is one, since the reader drops the CR and the blank.
TEST(IniDocument, RefusesEntriesThatWouldReadBackDifferently) {
    IniDocument doc;
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // None of these can come out of Parse either.
    const Case cases[] = {
        {"S", "k", "two\nlines"}, {"S\n", "k", "v"}, {" S", "k", "v"},  {"S\r", "k", "v"}, {"S", "a=b", "v"},
        {"S", "", "v"},           {"S", " k", "v"}, {"S", "k\r", "v"}, {"S", ";k", "v"},  {"S", "[k", "]"},
        {"S", "[k", "] \r"},      {"S", "k\n", "v"},
    };
    for (const Case& c : cases) {
        // PrintToString shows line breaks and CRs as escapes, so a failing row can be recognised.
        SCOPED_TRACE(testing::PrintToString(std::string(c.section) + "/" + c.key + "=" + c.value));
        EXPECT_FALSE(IniDocument::CanWrite(c.section, c.key, c.value));
        EXPECT_THROW(doc.WriteString(c.section, c.key, c.value), korv::base::EArgumentException);
    }
    // A refused write leaves nothing behind, not even an empty section.
    EXPECT_EQ(doc.Text(), "");
}

// Whatever a hand-edited file holds, what Parse gives can be written and
// reads back unchanged.
TEST(IniDocument, EverythingParseAcceptsIsWrittenBackTheSame) {
    using namespace std::string_literals;
    // The s suffix keeps the full length of each literal; without it the rows with \0 would end at
    // the NUL.
    const std::string texts[] = {
        "[Failed]\n[x=1\n"s,                       // a key that starts with "["
        "[Failed]\n/t/a.pd=V6-direct-2;5;6\r\r\n"s,  // a value that ends in CR
        "[Failed]\nk=\r\r\r\n"s,                    // a value of CRs only
        "[S]]\nk=v\n"s,                             // "]" inside a section name
        "[a\rb]\nk\rj=v\rw\n"s,                     // CR inside names and values
        "[S]\n[k]=\n[k=]x\n"s,                      // "[" keys whose lines do not end in "]"
        "[]\nk=v\n"s,                               // an empty section name
        "[S]\nk= padded \t\n"s,                     // blanks kept at both ends of a value
        "[S]\nk=a\0b\nK=dup\n"s,                     // NUL in a value; a duplicate key
        "[S]\na\0b=1\nA\0C=2\n"s,                    // keys that differ after a NUL
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        const IniDocument read = IniDocument::Parse(text);
        IniDocument copy;
        // The copy gets its sections only through WriteString, so a section without keys would be
        // lost. Each text above therefore has a key in every section it opens.
        for (const std::string& section : read.SectionNames())
            for (const std::string& key : read.KeyNames(section)) {
                EXPECT_TRUE(IniDocument::CanWrite(section, key, read.ReadString(section, key)));
                copy.WriteString(section, key, read.ReadString(section, key));
            }
        const IniDocument back = IniDocument::Parse(copy.Text());
        // Names are compared as lists, so their order and spelling must survive as well as the
        // values.
        EXPECT_EQ(back.SectionNames(), read.SectionNames());
        for (const std::string& section : read.SectionNames()) {
            EXPECT_EQ(back.KeyNames(section), read.KeyNames(section));
            for (const std::string& key : read.KeyNames(section))
                EXPECT_EQ(back.ReadString(section, key), read.ReadString(section, key)) << key;
        }
    }
    // Key comparison must run over the full length: if it stopped at the NUL, both lines would
    // define the key "a" and only one would remain.
    EXPECT_EQ(IniDocument::Parse("[S]\na\0b=1\na\0c=2\n"s).KeyNames("S").size(), 2u);
    // The two entries the writer used to refuse, read back exactly.
    const IniDocument doc = IniDocument::Parse("[Failed]\n[x=1\n/t/a.pd=v\r\r\n");
    EXPECT_EQ(doc.ReadString("Failed", "[x"), "1");
    EXPECT_EQ(doc.ReadString("Failed", "/t/a.pd"), "v\r");
    IniDocument written;
    written.WriteString("Failed", "[x", "1");
    written.WriteString("Failed", "/t/a.pd", "v\r");
    // Lines normally end in \n alone. The reader drops one CR at the end of a line, so a value
    // that ends in CR gets an extra one to lose: "v\r" is written as v\r\r\n and comes back as
    // "v\r".
    EXPECT_EQ(written.Text(), "[Failed]\n[x=1\n/t/a.pd=v\r\r\n");
}

TEST(IniDocument, LoadFileChecksTheFile) {
    TempDir dir;
    WriteFile(dir / "ok.ini", "\xEF\xBB\xBF[A]\nk=Текст\n");
    EXPECT_EQ(IniDocument::LoadFile(dir / "ok.ini").ReadString("a", "K"), "Текст");
    // \xD2 opens a two-byte UTF-8 sequence that \xE5 cannot continue, so the bytes are not valid
    // UTF-8. Loading has to fail instead of handing on damaged text.
    WriteFile(dir / "cp1251.ini", "[A]\nk=\xD2\xE5\xEA\xF1\xF2\n");
    EXPECT_THROW(IniDocument::LoadFile(dir / "cp1251.ini"), korv::base::EConvertError);
    const std::string error = ErrorOf<korv::base::EFOpenError>([&] { IniDocument::LoadFile(dir / "missing.ini"); });
    // The message must name the file, so that the user can tell which one could not be opened.
    EXPECT_NE(error.find("missing.ini"), std::string::npos) << error;
}

TEST(IniDocument, SplitLinesDropsCarriageReturns) {
    // An empty line in the middle counts, a final line break opens no further line, and empty text
    // has no lines at all.
    EXPECT_EQ(SplitLines("a\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(SplitLines("a\n"), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(SplitLines("").empty());
}
