#pragma once
// Little-endian fields of the binary files this program writes and reads,
// at fixed offsets (never by casting structs). Offsets are the caller's to
// check against the buffer's size.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace korv::base {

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

inline std::int16_t GetI16(std::string_view buf, std::size_t off) {
    auto lo = static_cast<std::uint8_t>(buf[off]), hi = static_cast<std::uint8_t>(buf[off + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

inline std::int32_t GetI32(std::string_view buf, std::size_t off) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(buf[off + i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

inline double GetF64(std::string_view buf, std::size_t off) {
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(buf[off + i])) << (8 * i);
    return std::bit_cast<double>(u);
}

}  // namespace korv::base
