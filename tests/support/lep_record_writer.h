#pragma once
// Builds the fixed-size little-endian records of the sibling programs' task
// files byte by byte at their offsets (ints and reals little-endian, short
// strings as a length byte and the bytes), so that tests and benchmarks
// never lay a struct over the format they check.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

namespace korv::test {

class RecordWriter {
public:
    explicit RecordWriter(std::size_t size) : buf_(size, '\0') {}
    RecordWriter& Int(std::size_t off, std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) buf_[off + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
        return *this;
    }
    RecordWriter& Real(std::size_t off, double v) {
        auto u = std::bit_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i) buf_[off + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
        return *this;
    }
    RecordWriter& Byte(std::size_t off, std::uint8_t v) {
        buf_[off] = static_cast<char>(v);
        return *this;
    }
    RecordWriter& Text(std::size_t off, const std::string& s) {
        buf_[off] = static_cast<char>(s.size());
        buf_.replace(off + 1, s.size(), s);
        return *this;
    }
    const std::string& bytes() const { return buf_; }

private:
    std::string buf_;
};

}  // namespace korv::test
