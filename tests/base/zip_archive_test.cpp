// The in-memory ZIP archive read back with libzip's reader: entry order,
// names, deflate and content.

#include "base/zip_archive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <string>
#include <vector>

namespace korv::base {
namespace {

struct Entry {
    std::string name;
    std::uint16_t method;
    std::string data;
};

// Opens the bytes with libzip's consistency checks on and returns the entries in archive order, so
// a malformed archive fails here rather than in the comparisons.
std::vector<Entry> ReadBack(const std::string& bytes) {
    zip_error_t err;
    zip_error_init(&err);
    // The 0 leaves ownership of the buffer with the caller: libzip reads it in place, so bytes
    // must stay alive until zip_close.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    std::vector<Entry> out;
    if (!za) {
        ADD_FAILURE() << zip_error_strerror(&err);
        // After a failed open the source still belongs to the caller; after a successful one
        // zip_close releases it.
        zip_source_free(src);
        return out;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
        // st.size is the uncompressed size, so one read can fetch the whole entry.
        std::string data(st.size, '\0');
        zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        out.push_back({st.name, st.comp_method, data});
    }
    zip_close(za);
    zip_error_fini(&err);
    return out;
}

TEST(ZipBuilder, EntriesInOrderDeflated) {
    ZipBuilder zip("TEST");
    const std::string big(5000, 'x');
    zip.Add("[Content_Types].xml", "<Types/>");
    zip.Add("xl/Лист.xml", big);
    zip.Add("empty", "");
    const std::vector<Entry> entries = ReadBack(zip.Finish());
    // An assertion, because the indexing below needs all three entries.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "[Content_Types].xml");
    EXPECT_EQ(entries[0].data, "<Types/>");
    EXPECT_EQ(entries[1].name, "xl/Лист.xml");
    EXPECT_EQ(entries[1].data, big);
    EXPECT_EQ(entries[1].method, ZIP_CM_DEFLATE);
    EXPECT_EQ(entries[2].data, "");
}

}  // namespace
}  // namespace korv::base
