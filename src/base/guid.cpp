/*
 * Draws sixteen random bytes, stamps the version and variant bits over them and prints them as
 * braced hex text.
 */
#include "base/guid.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>

#include "base/errors.h"

namespace korv::base {

std::string NewGuidText() {
    std::array<std::uint8_t, 16> b{};
    try {
        std::random_device rd;
        for (std::size_t i = 0; i < b.size(); i += 4) {
            std::uint32_t v = rd();
            for (int k = 0; k < 4; ++k) b[i + k] = static_cast<std::uint8_t>(v >> (8 * k));
        }
    } catch (const std::exception&) {
        // random_device reports a missing source by throwing, from its constructor or from a draw,
        // so both stand inside the try.
        throw EFCreateError("Cannot allocate temporary name");
    }
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    // Two braces, four hyphens, 32 hex digits and the terminating zero make 39.
    char out[39];
    std::snprintf(out, sizeof out,
                  "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return out;
}

}  // namespace korv::base
