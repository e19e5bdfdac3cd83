/*
 * Parses INI text into memory, answers lookups, takes changes and writes the text out again.
 * Sections and entries lie in vectors, which keep file order and spelling, while hash maps from
 * case-folded names to vector positions serve the lookups. Nothing is ever removed, so a stored
 * position stays valid. WriteString admits only what CanWrite accepts, which keeps Text and Parse
 * inverse to each other for section, key and value.
 */
#include "app/ini_file.h"

#include "base/errors.h"
#include "base/files.h"
#include "base/text.h"

namespace korv::app {

namespace {

// Language tables are a few hundred kilobytes; anything far beyond is not one.
constexpr std::uint64_t kMaxIniBytes = 64ull << 20;

}  // namespace

// A final line feed adds no empty line, but empty lines in between are kept: "a\n\nb\n" gives "a",
// "" and "b". Empty text gives no lines.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

std::string LoadUtf8Text(const std::string& path) {
    std::string bytes = base::ReadFileBytes(path, kMaxIniBytes);
    // The two sizes differ by the length of the mark, or by 0 without one, and that many bytes go
    // from the front.
    bytes.erase(0, bytes.size() - base::DropUtf8Bom(bytes).size());
    return bytes;
}

IniDocument IniDocument::Parse(std::string_view text) {
    IniDocument doc;
    // Points into sections_, which may move when it grows; it is set anew right after each
    // push_back, so it never goes stale.
    Section* current = nullptr;
    for (const std::string& raw : SplitLines(base::DropUtf8Bom(text))) {
        std::string line = base::Trim(raw);
        if (line.empty() || line[0] == ';') continue;
        // A lone "[" does not end in "]", so the line has at least two characters here and size()
        // - 2 cannot wrap. The test comes before the search for "=", so "[a=b]" is a section named
        // "a=b".
        if (line[0] == '[' && line.back() == ']') {
            std::string name = base::Trim(std::string_view(line).substr(1, line.size() - 2));
            std::string folded = base::CaseFold(name);
            auto it = doc.section_index_.find(folded);
            if (it == doc.section_index_.end()) {
                doc.section_index_.emplace(folded, doc.sections_.size());
                doc.sections_.push_back(Section{name, {}, {}});
                current = &doc.sections_.back();
            } else {
                // A repeated header continues the earlier section, which keeps its first spelling.
                current = &doc.sections_[it->second];
            }
            continue;
        }
        if (!current) continue;
        // Split from raw, not from the trimmed line, so that spaces around the value survive: "
        // Key = a " gives the key "Key" and the value " a ".
        std::size_t eq = raw.find('=');
        if (eq == std::string::npos) continue;
        std::string key = base::Trim(std::string_view(raw).substr(0, eq));
        if (key.empty()) continue;
        std::string folded = base::CaseFold(key);
        if (current->index.count(folded)) continue;
        current->index.emplace(folded, current->entries.size());
        current->entries.emplace_back(std::move(key), raw.substr(eq + 1));
    }
    return doc;
}

IniDocument IniDocument::LoadFile(const std::string& path) {
    std::string text = LoadUtf8Text(path);
    // Checked here because Parse itself does not look at the encoding.
    if (!base::IsValidUTF8(text)) throw base::EConvertError("File \"" + path + "\" is not valid UTF-8 text");
    return Parse(text);
}

// The pointer holds until a section is added.
const IniDocument::Section* IniDocument::Find(std::string_view section) const {
    auto it = section_index_.find(base::CaseFold(section));
    return it == section_index_.end() ? nullptr : &sections_[it->second];
}

bool IniDocument::HasSection(std::string_view section) const { return Find(section) != nullptr; }

// Tells a key with an empty value from a missing one, which ReadString with its default cannot.
bool IniDocument::HasKey(std::string_view section, std::string_view key) const {
    const Section* s = Find(section);
    return s && s->index.count(base::CaseFold(key)) > 0;
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key, const std::string& def) const {
    const Section* s = Find(section);
    if (!s) return def;
    auto it = s->index.find(base::CaseFold(key));
    return it == s->index.end() ? def : s->entries[it->second].second;
}

bool IniDocument::CanWrite(std::string_view section, std::string_view key, std::string_view value) {
    // Exactly what Parse can hand out, so that a document read from a file can
    // always be written again: no line feed anywhere; names as Parse trims
    // them; a key that Parse would split or take for a comment; a key line
    // that Parse would take for a section.
    auto one_line = [](std::string_view s) { return s.find('\n') == std::string_view::npos; };
    if (!one_line(section) || !one_line(key) || !one_line(value)) return false;
    if (base::Trim(section) != section) return false;
    if (key.empty() || base::Trim(key) != key || key.find('=') != std::string_view::npos || key[0] == ';') return false;
    // Key "[a" with value "b]" would be written as "[a=b]" and read back as a section, so it is
    // refused; with value "b" the line "[a=b" is still a key. Trimming matters because Parse also
    // trims before it looks for the "]".
    if (key[0] == '[') {
        const std::string line = base::Trim(std::string(key) + "=" + std::string(value));
        if (line.back() == ']') return false;
    }
    return true;
}

void IniDocument::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // Checked before any change, so a throw leaves the document untouched.
    if (!CanWrite(section, key, value))
        throw base::EArgumentException("Invalid INI entry \"" + std::string(section) + "\".\"" + std::string(key) + "\"");
    std::string folded_section = base::CaseFold(section);
    auto it = section_index_.find(folded_section);
    if (it == section_index_.end()) {
        // The size before push_back is the position the new section gets; the same holds for a new
        // key below.
        it = section_index_.emplace(folded_section, sections_.size()).first;
        sections_.push_back(Section{std::string(section), {}, {}});
    }
    Section& s = sections_[it->second];
    std::string folded_key = base::CaseFold(key);
    auto k = s.index.find(folded_key);
    if (k == s.index.end()) {
        s.index.emplace(folded_key, s.entries.size());
        s.entries.emplace_back(std::string(key), std::string(value));
    } else {
        // An existing key keeps its place and its spelling; only the value changes. Parse does the
        // opposite with duplicates and keeps the first value.
        s.entries[k->second].second = std::string(value);
    }
}

std::vector<std::string> IniDocument::SectionNames() const {
    std::vector<std::string> names;
    for (const Section& s : sections_) names.push_back(s.name);
    return names;
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    if (const Section* s = Find(section))
        for (const auto& e : s->entries) names.push_back(e.first);
    return names;
}

// Comments, blank lines and other ignored lines are not stored by Parse, so they are missing from
// the output, and repeated sections come out merged.
std::string IniDocument::Text() const {
    std::string out;
    for (const Section& s : sections_) {
        out += "[" + s.name + "]\n";
        for (const auto& e : s.entries) {
            out += e.first + "=" + e.second;
            // Parse drops one CR before the line feed: a value that ends in
            // CR gets one more, so that its own CR stays.
            if (!e.second.empty() && e.second.back() == '\r') out += '\r';
            out += '\n';
        }
    }
    return out;
}

}  // namespace korv::app
