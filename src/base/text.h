#pragma once
// Byte-level text helpers: strict UTF-8, the Windows-1251 code page of legacy
// files, case folding that works for every alphabet, trimming.

#include <string>
#include <string_view>

namespace korv::base {

// Strict UTF-8: no truncated, malformed or overlong sequence, no surrogate,
// nothing above U+10FFFF.
bool IsValidUTF8(std::string_view bytes);

// Text unchanged when it is valid UTF-8, otherwise decoded byte by byte as
// Windows-1251 (the undefined byte 0x98 becomes U+FFFD).
std::string LegacyTextToUTF8(std::string_view bytes);

// Decodes Windows-1251 bytes unconditionally.
std::string CP1251ToUTF8(std::string_view bytes);

// Encodes UTF-8 text as Windows-1251; characters the code page cannot hold
// and invalid bytes are left out.
std::string UTF8ToCP1251(std::string_view text);

// Unicode case folding (Latin, Cyrillic, Greek and the rest), independent of
// the process locale.
std::string CaseFold(std::string_view text);
bool SameTextIgnoreCase(std::string_view a, std::string_view b);
// Unicode upper case (Cyrillic as well as Latin), independent of the
// process locale; invalid UTF-8 is read as Windows-1251 first.
std::string Utf8Upper(std::string_view text);

// ASCII-only helpers for keys, codes and file extensions.
std::string AsciiLower(std::string_view s);
std::string AsciiUpper(std::string_view s);
bool AsciiEqualIgnoreCase(std::string_view a, std::string_view b);

// Removes spaces and control characters (code <= 32) at both ends, as the
// classic Trim does.
std::string Trim(std::string_view s);

// Number of Unicode characters in valid UTF-8 text (invalid bytes count one
// each).
std::size_t Utf8Length(std::string_view s);

// Appends the UTF-8 encoding of a code point.
void AppendUtf8(std::string& out, char32_t cp);

// The text without a leading UTF-8 byte-order mark.
std::string_view DropUtf8Bom(std::string_view text);

}  // namespace korv::base
