// The INI reader and writer: a document read from a file, written out and
// read again holds the same sections, keys and values, and every entry the
// reader accepts can be written by the writer.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/ini_file.h"
#include "base/text.h"
#include "fuzz/fuzz_support.h"

using namespace korv;

namespace {

std::vector<std::string> SectionsWithKeys(const app::IniDocument& doc) {
    std::vector<std::string> names;
    for (const std::string& section : doc.SectionNames())
        if (!doc.KeyNames(section).empty()) names.push_back(section);
    return names;
}

// The same entries; sections without keys count only when whole documents
// are compared (entries written one by one cannot make an empty section).
void CheckSame(const app::IniDocument& a, const app::IniDocument& b, bool empty_sections, const char* what) {
    if (empty_sections)
        KORV_FUZZ_CHECK(a.SectionNames() == b.SectionNames(), what);
    else
        KORV_FUZZ_CHECK(SectionsWithKeys(a) == SectionsWithKeys(b), what);
    for (const std::string& section : a.SectionNames()) {
        KORV_FUZZ_CHECK(a.KeyNames(section) == b.KeyNames(section), std::string(what) + ": " + section);
        for (const std::string& key : a.KeyNames(section))
            KORV_FUZZ_CHECK(a.ReadString(section, key) == b.ReadString(section, key),
                            std::string(what) + ": " + section + "." + key);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!base::IsValidUTF8(text)) return 0;  // LoadFile refuses such a file
    const app::IniDocument read = app::IniDocument::Parse(text);
    CheckSame(read, app::IniDocument::Parse(read.Text()), true, "Text() reads back the same");

    app::IniDocument written;
    for (const std::string& section : read.SectionNames())
        for (const std::string& key : read.KeyNames(section)) {
            try {
                written.WriteString(section, key, read.ReadString(section, key));
            } catch (const std::exception& e) {
                fuzz::Fail("the writer takes what the reader accepted", e.what());
            }
        }
    CheckSame(read, app::IniDocument::Parse(written.Text()), false, "written entries read back the same");
    return 0;
}
