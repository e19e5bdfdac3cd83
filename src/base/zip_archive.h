#pragma once
// A ZIP archive built in memory with libzip, every entry deflated: the
// container of the spreadsheet packages the program writes. The caller
// writes the finished bytes with the shared file writers.

#include <memory>
#include <string>
#include <vector>

struct zip;
struct zip_source;
struct zip_error;

namespace korv::base {

class ZipBuilder {
public:
    // Errors are raised as EInOutError whose message starts with
    // error_prefix + ": " ("XLSX: ...").
    explicit ZipBuilder(std::string error_prefix);
    ~ZipBuilder();
    ZipBuilder(const ZipBuilder&) = delete;
    ZipBuilder& operator=(const ZipBuilder&) = delete;

    // Entries are stored in the order added; a name added again replaces
    // the earlier entry.
    void Add(const std::string& name, std::string data);
    // The archive's bytes; the builder is spent afterwards.
    std::string Finish();

private:
    [[noreturn]] void Fail(zip_error* e = nullptr);

    std::string prefix_;
    std::unique_ptr<zip_error> error_;
    zip_source* source_ = nullptr;
    zip* archive_ = nullptr;
    // libzip reads the entries' buffers only when the archive is closed.
    std::vector<std::unique_ptr<std::string>> parts_;
};

}  // namespace korv::base
