/*
 * Collects named parts in a libzip archive that is written to a memory source instead of a file,
 * then reads that source back as one string. The calls go in the order constructor, Add for each
 * part, and a single Finish.
 */
#include "base/zip_archive.h"

#include <zip.h>

#include <cstdio>

#include "base/errors.h"

namespace korv::base {

ZipBuilder::ZipBuilder(std::string error_prefix) : prefix_(std::move(error_prefix)), error_(new zip_error_t) {
    zip_error_init(error_.get());
    source_ = zip_source_buffer_create(nullptr, 0, 0, error_.get());
    if (!source_) Fail();
    archive_ = zip_open_from_source(source_, ZIP_TRUNCATE, error_.get());
    if (!archive_) {
        // A failed open leaves the source with the caller, and a constructor that throws runs no
        // destructor, so it is released here.
        zip_source_free(source_);
        source_ = nullptr;
        Fail();
    }
    // Closing the archive drops its reference to the source. This extra one keeps the bytes
    // readable in Finish until the destructor lets go.
    zip_source_keep(source_);
}

ZipBuilder::~ZipBuilder() {
    if (archive_) zip_discard(archive_);
    if (source_) zip_source_free(source_);
    zip_error_fini(error_.get());
}

void ZipBuilder::Add(const std::string& name, std::string data) {
    // Each part is a separate heap string, so its buffer stays put when the vector grows. The
    // final 0 below tells libzip not to free it.
    parts_.push_back(std::make_unique<std::string>(std::move(data)));
    const std::string& buf = *parts_.back();
    zip_source_t* s = zip_source_buffer(archive_, buf.data(), buf.size(), 0);
    if (!s) Fail(zip_get_error(archive_));
    zip_int64_t idx = zip_file_add(archive_, name.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (idx < 0) {
        // libzip takes over the source only when the add succeeds.
        zip_source_free(s);
        Fail(zip_get_error(archive_));
    }
    if (zip_set_file_compression(archive_, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 6) != 0)
        Fail(zip_get_error(archive_));
}

std::string ZipBuilder::Finish() {
    if (zip_close(archive_) != 0) Fail(zip_get_error(archive_));
    // A successful close frees the archive, so the pointer is cleared to keep the destructor from
    // discarding it again. After a failed close it is still owned.
    archive_ = nullptr;
    if (zip_source_open(source_) != 0) Fail(zip_source_error(source_));
    zip_source_seek(source_, 0, SEEK_END);
    zip_int64_t size = zip_source_tell(source_);
    zip_source_seek(source_, 0, SEEK_SET);
    std::string out(static_cast<std::size_t>(size < 0 ? 0 : size), '\0');
    zip_int64_t got = size > 0 ? zip_source_read(source_, out.data(), static_cast<zip_uint64_t>(size)) : 0;
    zip_source_close(source_);
    if (got != size) throw EInOutError(prefix_ + ": cannot build the archive");
    return out;
}

void ZipBuilder::Fail(zip_error* e) {
    throw EInOutError(prefix_ + ": " + zip_error_strerror(e ? e : error_.get()));
}

}  // namespace korv::base
