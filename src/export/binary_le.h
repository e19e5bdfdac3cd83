#pragma once
// Little-endian fields of the binary exchange files, written and read at
// fixed offsets (never by casting structs).

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace korv::exportx {

inline void PutI16(std::string& buf, std::size_t off, std::int16_t v) {
    auto u = static_cast<std::uint16_t>(v);
    buf[off] = static_cast<char>(u & 0xFF);
    buf[off + 1] = static_cast<char>(u >> 8);
}

inline void PutI32(std::string& buf, std::size_t off, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) buf[off + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

inline void PutF32(std::string& buf, std::size_t off, float v) {
    PutI32(buf, off, static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(v)));
}

inline void PutF64(std::string& buf, std::size_t off, double v) {
    auto u = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) buf[off + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

inline std::int16_t GetI16(const std::string& buf, std::size_t off) {
    auto lo = static_cast<std::uint8_t>(buf[off]), hi = static_cast<std::uint8_t>(buf[off + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

}  // namespace korv::exportx
