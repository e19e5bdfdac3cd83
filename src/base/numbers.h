#pragma once
// The one number formatter and parser of the program. Everything here is
// independent of the process locale: files always get "." decimals, and a
// decimal comma appears only where a caller asks for it.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace korv::base {

// General format with at most `precision` significant digits: fixed notation
// while the integer part has at most `precision` digits and |v| >= 1e-5,
// otherwise "1.5E-7" / "1E20" style; trailing zeros removed. "NAN", "INF",
// "-INF" for the non-finite values.
std::string FormatGeneral(double v, int precision = 15, char decimal_sep = '.');

// printf "%.<precision>g" in the C locale.
std::string FormatG(double v, int precision, char decimal_sep = '.');

// printf "%.<decimals>f" in the C locale, except that a value that rounds
// to zero is written without a minus sign.
std::string FormatFixed(double v, int decimals, char decimal_sep = '.');

// Spreadsheet-style patterns: "0.000", "0.##", "#.##", "#,##0.00", "0.00E+00"
// and literal text around them. A "#" integer part still shows one zero
// ("#.##" gives "0" for 0 and "0.5" for 0.5), and a value that rounds to
// zero never has a minus sign.
std::string FormatPattern(double v, std::string_view pattern, char decimal_sep = '.');

// Shortest text that reads back to exactly v (for files).
std::string FormatRoundTrip(double v);

// Strict parsing: the whole text must be a number ("." decimals, optional
// sign and exponent); no spaces.
bool TryParseDouble(std::string_view s, double& out);
// As TryParseDouble, but leading and trailing spaces are ignored and "," is
// accepted as the decimal separator too.
bool TryParseDoubleLenient(std::string_view s, double& out);
bool TryParseInt(std::string_view s, std::int64_t& out);

// The number after the first character with code 3 ("." or "," as decimal
// separator, blanks around it ignored), as the sibling programs append a
// value to a designation; 0 when there is no marker or no number after it.
double NumberAfterMarker(std::string_view text);

// A printf-like formatter for message patterns ("%d", "%s", "%.6f", "%.10g",
// "%5.2f", "%%"). Conversions: d i u x X (integers), f F e E g G (reals),
// s (texts). Raises EConvertError when the pattern and the arguments do not
// match, so a bad pattern can never print garbage.
using FormatArg = std::variant<std::int64_t, double, std::string>;
struct FmtArg {
    FormatArg value;
    FmtArg(int v) : value(std::int64_t{v}) {}
    FmtArg(long v) : value(std::int64_t{v}) {}
    FmtArg(long long v) : value(std::int64_t{v}) {}
    FmtArg(unsigned v) : value(std::int64_t{v}) {}
    FmtArg(unsigned long v) : value(static_cast<std::int64_t>(v)) {}
    FmtArg(double v) : value(v) {}
    FmtArg(const char* v) : value(std::string(v)) {}
    FmtArg(std::string v) : value(std::move(v)) {}
    FmtArg(std::string_view v) : value(std::string(v)) {}
};
std::string Format(std::string_view pattern, std::initializer_list<FmtArg> args);

// The kinds of the pattern's placeholders in order: 'd' integer, 'f' real,
// 's' text; nullopt when the pattern is malformed. Lets a caller check a
// pattern taken from a language file before using it.
std::optional<std::string> FormatPlaceholderKinds(std::string_view pattern);

}  // namespace korv::base
