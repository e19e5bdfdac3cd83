/*
 * Unpacks a ZIP held in memory with libzip, so tests can look into a package without writing it to
 * disk.
 */
#pragma once
// Reads a ZIP package back into name -> bytes, in archive order.

#include <zip.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace korv::test {

inline std::vector<std::pair<std::string, std::string>> ReadZipEntries(const std::string& bytes) {
    zip_error_t err;
    zip_error_init(&err);
    // The 0 leaves bytes with the caller; libzip reads them in place until zip_close.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za) {
        // libzip owns the source only once the open has succeeded, so on failure it is freed here.
        zip_source_free(src);
        throw std::runtime_error("not a ZIP archive");
    }
    std::vector<std::pair<std::string, std::string>> out;
    zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
        zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
        std::string data(st.size, '\0');
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        out.emplace_back(st.name, data);
    }
    zip_close(za);
    return out;
}

}  // namespace korv::test
