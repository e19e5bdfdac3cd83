#pragma once
// An INI document held in memory: the language tables and the interface-state
// file. UTF-8 text; a leading byte-order mark is dropped; sections and keys
// are matched without regard to letter case (any alphabet); values are taken
// as they stand after the first "=" (no escapes, no quotes, any length).

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korv::app {

class IniDocument {
public:
    IniDocument() = default;
    // Parses text. Lines are split at LF (a CR before it is dropped). A line
    // that, trimmed, starts with ";" is a comment; "[name]" opens a section;
    // "key=value" adds a key (the key trimmed, the value verbatim). Lines
    // before the first section and lines without "=" are ignored. Of
    // duplicated keys within a section the first one counts.
    static IniDocument Parse(std::string_view text);
    // Reads a file whole; raises EFOpenError naming the file when it cannot
    // be read, EConvertError when it is not valid UTF-8 or too large.
    static IniDocument LoadFile(const std::string& path);

    bool HasSection(std::string_view section) const;
    bool HasKey(std::string_view section, std::string_view key) const;
    // The value, or def when the section or the key is missing.
    std::string ReadString(std::string_view section, std::string_view key, const std::string& def = {}) const;
    // Sets a value, adding the section and the key at their ends when new.
    // Raises EArgumentException for an entry Text() could not give back as
    // it is (see CanWrite).
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    // True for every entry Parse can produce, and only for those: Text()
    // then reads back the same section, key and value.
    static bool CanWrite(std::string_view section, std::string_view key, std::string_view value);

    // Section names and the keys of one section, in file order, as spelled.
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(std::string_view section) const;

    // The document as INI text ("[section]" lines, "key=value" lines, LF;
    // CR LF after a value that ends in CR).
    std::string Text() const;

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
        std::unordered_map<std::string, std::size_t> index;  // folded key -> entry
    };
    const Section* Find(std::string_view section) const;
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> section_index_;  // folded name -> section
};

// Reads a text file whole and drops a leading UTF-8 byte-order mark. Raises
// EFOpenError with the file name when it cannot be opened or read.
std::string LoadUtf8Text(const std::string& path);
// The text split into lines at LF, each without its CR.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace korv::app
