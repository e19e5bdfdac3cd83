/*
 * Converts between UTF-8 and Windows-1251, and folds, compares, trims and counts text, on top of
 * one strict decoder. DecodeUtf8 reads a single character, and IsValidUTF8, UTF8ToCP1251 and
 * Utf8Length step through their input with it, each with its own answer to a bad byte: reject the
 * text, drop the byte, or count it as one. CaseFold and Utf8Upper first pass their input through
 * LegacyTextToUTF8, because the GLib calls expect valid UTF-8. No state is kept between calls, and
 * one code page table serves both directions.
 */
#include "base/text.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/c_ptr.h"

namespace korv::base {

namespace {

// Code points of the bytes 0x80..0xBF of Windows-1251; 0xC0..0xFF are
// U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Only the 64 bytes from 0x80 to 0xBF need the table. Byte 0xC1 is computed as 0x0410 + 1 =
// U+0411, while 0xB9 reads entry 0x39 and gives U+2116.
char32_t Cp1251ToCodePoint(unsigned char b) {
    if (b < 0x80) return b;
    if (b >= 0xC0) return 0x0410 + (b - 0xC0);
    return kCp1251High[b - 0x80];
}

// Decodes one UTF-8 sequence starting at i; returns its length, 0 when
// invalid.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
    auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len;
    // C0 and C1 could only begin overlong forms and F5 upwards would pass U+10FFFF, so they are
    // refused as lead bytes, as is a stray continuation byte.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    // Tested before the continuation bytes are read, so a sequence cut off by the end of the text
    // is never indexed past the view.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The lead byte does not exclude every bad value: E0 80 80 decodes to 0, which is overlong,
    // and ED A0 80 to the surrogate U+D800.
    if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
    if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
    return len;
}

}  // namespace

// Expects a code point up to U+10FFFF and does not check it. U+0416 becomes D0 96: 0x416 >> 6 is
// 0x10 and the low six bits are 0x16.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsValidUTF8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        char32_t cp;
        std::size_t n = DecodeUtf8(bytes, i, cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string CP1251ToUTF8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) AppendUtf8(out, Cp1251ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

// The choice is made for the whole text: one invalid sequence makes every byte be read as
// Windows-1251, so the two encodings are never mixed in one result.
std::string LegacyTextToUTF8(std::string_view bytes) {
    if (IsValidUTF8(bytes)) return std::string(bytes);
    return CP1251ToUTF8(bytes);
}

std::string UTF8ToCP1251(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp;
        std::size_t n = DecodeUtf8(text, i, cp);
        if (n == 0) {
            // Moves on by one byte only, so that a valid character right after a broken sequence
            // is still found.
            ++i;
            continue;
        }
        i += n;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp >= 0x0410 && cp <= 0x044F) {
            out += static_cast<char>(0xC0 + (cp - 0x0410));
        } else {
            for (std::size_t k = 0; k < kCp1251High.size(); ++k) {
                // U+FFFD merely fills the entry of the undefined byte 0x98. Without the second
                // test a replacement character in the text would be written as that byte.
                if (kCp1251High[k] == cp && cp != 0xFFFD) {
                    out += static_cast<char>(0x80 + k);
                    break;
                }
            }
        }
    }
    return out;
}

namespace {

// The length is passed on, so a single character inside a longer string can be folded. GLib
// allocates the result, which CPtr releases after the copy.
std::string GlibFold(const char* text, std::size_t size) {
    const CPtr<gchar, g_free> folded(g_utf8_casefold(text, static_cast<gssize>(size)));
    return folded.get();
}

// GLib folds a character without a folding entry through its lower case,
// and for a few alphabets (Cherokee) that lands on the other letter of a
// pair whose folding entry points back: U+13C3 folds to U+AB93 and U+AB93
// to U+13C3, so the two would never compare equal. Each character is
// folded until it stops changing; a pair that keeps swapping settles on
// the smaller of the two, so both letters fold to the same text.
std::string StableFold(const std::string& valid_utf8) {
    std::string out;
    const char* p = valid_utf8.c_str();
    const char* end = p + valid_utf8.size();
    while (p < end) {
        // This macro trusts the lead byte for the length, which is why the parameter must already
        // be valid UTF-8.
        const char* next = g_utf8_next_char(p);
        std::string current = GlibFold(p, static_cast<std::size_t>(next - p));
        // The limit on rounds guarantees an end even for a chain that neither settles nor swaps
        // between two values.
        for (int i = 0; i < 4; ++i) {
            std::string again = GlibFold(current.data(), current.size());
            if (again == current) break;
            if (GlibFold(again.data(), again.size()) == current) {
                current = std::min(current, again);
                break;
            }
            current = std::move(again);
        }
        out += current;
        p = next;
    }
    return out;
}

// Folds the whole run at once and keeps that result if a second fold leaves it unchanged.
// Otherwise it starts again from the unfolded text, character by character.
std::string FoldRun(const std::string& valid_utf8) {
    std::string folded = GlibFold(valid_utf8.data(), valid_utf8.size());
    if (GlibFold(folded.data(), folded.size()) == folded) return folded;
    return StableFold(valid_utf8);
}

}  // namespace

std::string CaseFold(std::string_view text) {
    const std::string valid = LegacyTextToUTF8(text);
    // GLib stops at a NUL byte: fold the runs between them, so that what
    // follows a NUL still counts.
    std::string out;
    std::size_t start = 0;
    for (;;) {
        // An empty text is one empty run, and a NUL at the very end is followed by one more, so
        // the NUL bytes are all kept.
        const std::size_t nul = valid.find('\0', start);
        const std::size_t end = nul == std::string::npos ? valid.size() : nul;
        out += FoldRun(valid.substr(start, end - start));
        if (nul == std::string::npos) break;
        out += '\0';
        start = nul + 1;
    }
    return out;
}

// Identical bytes skip the folding. Each side is converted on its own, so a Windows-1251 text can
// equal the same word in UTF-8.
bool SameTextIgnoreCase(std::string_view a, std::string_view b) { return a == b || CaseFold(a) == CaseFold(b); }

std::string Utf8Upper(std::string_view text) {
    const std::string valid = LegacyTextToUTF8(text);
    gchar* up = g_utf8_strup(valid.data(), static_cast<gssize>(valid.size()));
    std::string out(up);
    g_free(up);
    return out;
}

// Bytes outside A to Z stay as they are, so multi-byte UTF-8 sequences pass through intact.
std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string AsciiUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool AsciiEqualIgnoreCase(std::string_view a, std::string_view b) {
    // Lowering never changes the length, so texts of different size are told apart without
    // building copies.
    return a.size() == b.size() && AsciiLower(a) == AsciiLower(b);
}

std::string Trim(std::string_view s) {
    // The loops compare unsigned values: as signed chars the bytes of Cyrillic letters would be
    // negative and be cut off as control characters. A blank text ends with b equal to e and gives
    // an empty string.
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    return std::string(s.substr(b, e - b));
}

std::size_t Utf8Length(std::string_view s) {
    std::size_t i = 0, n = 0;
    while (i < s.size()) {
        char32_t cp;
        std::size_t k = DecodeUtf8(s, i, cp);
        // A bad sequence still advances by one byte, otherwise the loop would not end.
        i += k == 0 ? 1 : k;
        ++n;
    }
    return n;
}

// The result is a view into the caller's bytes and lives no longer than they do. At most one mark
// is removed.
std::string_view DropUtf8Bom(std::string_view text) {
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
        text.remove_prefix(3);
    return text;
}

}  // namespace korv::base
