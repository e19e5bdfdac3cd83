/*
 * Converts between numbers and text through std::to_chars and std::from_chars, so the process
 * locale has no say. Non-finite values are written as fixed words, and the decimal separator is
 * the caller's choice where a function takes one. The TryParse functions accept a text only when
 * the whole of it is a number and leave the output alone otherwise. Format is a checked printf
 * over typed arguments; it shares its placeholder parser with FormatPlaceholderKinds, so both
 * judge a placeholder alike.
 */
#include "base/numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "base/errors.h"
#include "base/text.h"

namespace korv::base {

namespace {

std::string NonFinite(double v) {
    if (std::isnan(v)) return "NAN";
    return v < 0 ? "-INF" : "INF";
}

void ReplaceDecimal(std::string& s, char sep) {
    if (sep == '.') return;
    for (char& c : s)
        if (c == '.') c = sep;
}

// Significant digits (no trailing zeros) and the decimal exponent of v
// rounded to `precision` digits: v = 0.d1d2d3... * 10^(exp+1).
void Digits(double v, int precision, std::string& digits, int& exp10) {
    char buf[64];
    // Scientific form has one digit before the point, so precision - 1 places give precision
    // digits in all: 1234.5 at precision 3 is "1.23e+03", with digits "123" and exponent 3.
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, precision - 1);
    std::string s(buf, r.ptr);
    auto e = s.find('e');
    // The exponent is read after rounding, so a carry is already in it: 999.9 at precision 3 is
    // "1.00e+03", which leaves the digits "1" and exponent 3.
    exp10 = std::stoi(s.substr(e + 1));
    digits.clear();
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') digits += s[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::string FormatGeneral(double v, int precision, char decimal_sep) {
    if (!std::isfinite(v)) return NonFinite(v);
    // -0.0 compares equal to 0 and is therefore written without a sign.
    if (v == 0) return "0";
    if (precision < 1) precision = 1;
    if (precision > 17) precision = 17;
    std::string digits;
    int e;
    Digits(v, precision, digits, e);
    std::string out = v < 0 ? "-" : "";
    // Exponent form starts when the integer part needs more digits than precision: at precision 6,
    // 1234567 has e = 6 and becomes 1.23457E6, while 123456 stays plain. The small end tests the
    // value itself, and 0.00001 is still written plain.
    if (e >= precision || std::fabs(v) < 1e-5) {
        out += digits[0];
        if (digits.size() > 1) {
            out += decimal_sep;
            out += digits.substr(1);
        }
        out += 'E';
        out += std::to_string(e);
        return out;
    }
    if (e < 0) {
        out += '0';
        out += decimal_sep;
        // 0.00123 has e = -3, so two zeros stand between the separator and "123".
        out.append(static_cast<std::size_t>(-e - 1), '0');
        out += digits;
    } else {
        std::size_t int_len = static_cast<std::size_t>(e) + 1;
        if (digits.size() <= int_len) {
            out += digits;
            // Puts back the trailing zeros that Digits removed: 1200 has digits "12" and int_len
            // 4.
            out.append(int_len - digits.size(), '0');
        } else {
            out += digits.substr(0, int_len);
            out += decimal_sep;
            out += digits.substr(int_len);
        }
    }
    return out;
}

std::string FormatG(double v, int precision, char decimal_sep) {
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");
    char buf[64];
    // Keeps the library's own notation, unlike FormatGeneral: 1000000 at precision 6 is "1e+06"
    // here and "1E6" there.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision < 1 ? 1 : precision);
    std::string s(buf, r.ptr);
    ReplaceDecimal(s, decimal_sep);
    return s;
}

std::string FormatFixed(double v, int decimals, char decimal_sep) {
    if (!std::isfinite(v)) return NonFinite(v);
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
    std::string s(buf, r.ptr);
    // -0.004 with two decimals comes out as "-0.00", and a sign before nothing but zeros is
    // dropped. The test looks for a point, so it must run before the separator is replaced.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    ReplaceDecimal(s, decimal_sep);
    return s;
}

std::string FormatPattern(double v, std::string_view pattern, char decimal_sep) {
    if (!std::isfinite(v)) return NonFinite(v);
    // Split into prefix literal, number mask, suffix literal.
    std::size_t b = pattern.find_first_of("0#.,");
    // Without a mask character the pattern is returned as it stands and the number does not
    // appear.
    if (b == std::string_view::npos) return std::string(pattern);
    std::size_t e = b;
    while (e < pattern.size()) {
        char c = pattern[e];
        if (c == '0' || c == '#' || c == '.' || c == ',') {
            ++e;
        } else if ((c == 'E' || c == 'e') && e + 1 < pattern.size() && (pattern[e + 1] == '+' || pattern[e + 1] == '-')) {
            // An "E" belongs to the mask only with a sign right behind it, so an "E" in a unit
            // ends the mask and stays literal.
            e += 2;
            while (e < pattern.size() && pattern[e] == '0') ++e;
        } else {
            break;
        }
    }
    // "L=0.00E+00 mm" splits into the prefix "L=", the mask "0.00E+00" and the suffix " mm".
    std::string_view prefix = pattern.substr(0, b), mask = pattern.substr(b, e - b), suffix = pattern.substr(e);
    std::size_t epos = mask.find_first_of("Ee");
    std::string_view exp_mask = epos == std::string_view::npos ? std::string_view{} : mask.substr(epos);
    std::string_view num_mask = mask.substr(0, epos);
    // One comma anywhere in the number mask turns grouping on; its position has no meaning.
    bool thousands = num_mask.find(',') != std::string_view::npos;
    std::size_t dot = num_mask.find('.');
    std::string_view int_mask = num_mask.substr(0, dot);
    std::string_view frac_mask = dot == std::string_view::npos ? std::string_view{} : num_mask.substr(dot + 1);
    int min_int = 0;
    for (char c : int_mask)
        if (c == '0') ++min_int;
    int min_frac = 0, max_frac = 0;
    for (char c : frac_mask) {
        // "0" is a required place and "#" an optional one: ".0#" gives a minimum of 1 and a
        // maximum of 2.
        if (c == '0') ++min_frac, ++max_frac;
        if (c == '#') ++max_frac;
    }
    double x = v;
    int exponent = 0;
    if (!exp_mask.empty() && x != 0) {
        // The exponent is lowered so that int_digits digits stand before the point: 12345 with
        // "00.0E+0" starts at 4, drops to 3 and leaves x = 12.345.
        exponent = static_cast<int>(std::floor(std::log10(std::fabs(x))));
        int int_digits = std::max(1, min_int);
        exponent -= int_digits - 1;
        x = x / std::pow(10.0, exponent);
        // Rounding can carry into a new digit.
        double lim = std::pow(10.0, int_digits);
        // With two decimals 9.996 would print as 10.00, so x becomes 0.9996, the exponent rises by
        // one and the text is 1.00.
        if (std::fabs(std::round(x * std::pow(10.0, max_frac)) / std::pow(10.0, max_frac)) >= lim) {
            x /= 10;
            ++exponent;
        }
    }
    // Only the magnitude is formatted; the sign waits until the rounded digits are known.
    std::string fixed = FormatFixed(std::fabs(x), max_frac);
    std::size_t p = fixed.find('.');
    std::string ip = fixed.substr(0, p);
    // Optional places then lose their trailing zeros down to min_frac: 1.5 with "0.0##" is cut
    // from "500" to "5".
    std::string fp = p == std::string::npos ? "" : fixed.substr(p + 1);
    while (static_cast<int>(fp.size()) > min_frac && !fp.empty() && fp.back() == '0') fp.pop_back();
    // "#" integer digits still keep one zero before the separator: 0.5 with
    // "#.##" is "0.5", and 0 is "0", never an empty text.
    while (static_cast<int>(ip.size()) < min_int) ip.insert(0, "0");
    if (thousands && ip.size() > 3) {
        std::string g;
        int cnt = 0;
        for (auto it = ip.rbegin(); it != ip.rend(); ++it) {
            // Groups are counted from the right, so 1234567 becomes 1,234,567. With a decimal
            // comma the groups are parted by a space, which keeps the two marks distinct.
            if (cnt && cnt % 3 == 0) g.insert(0, 1, decimal_sep == ',' ? ' ' : ',');
            g.insert(0, 1, *it);
            ++cnt;
        }
        ip = g;
    }
    std::string out(prefix);
    // Judged on the digits about to be printed, so -0.004 with "0.00" gets no minus sign. Grouping
    // marks are in the set because ip may hold them by now.
    bool zero = (ip.empty() || ip.find_first_not_of("0, ") == std::string::npos) &&
                fp.find_first_not_of('0') == std::string::npos;
    if (v < 0 && !zero) out += '-';
    out += ip;
    if (!fp.empty()) {
        out += decimal_sep;
        out += fp;
    }
    if (!exp_mask.empty()) {
        out += exp_mask[0];
        // The letter and the sign are part of exp_mask, so "E+00" asks for at least 2 exponent
        // digits. With "E-" a positive exponent is written without a sign.
        int min_exp = static_cast<int>(exp_mask.size()) - 2;
        if (exponent < 0)
            out += '-';
        else if (exp_mask[1] == '+')
            out += '+';
        std::string ed = std::to_string(std::abs(exponent));
        while (static_cast<int>(ed.size()) < min_exp) ed.insert(0, "0");
        out += ed;
    }
    out += suffix;
    return out;
}

std::string FormatRoundTrip(double v) {
    if (!std::isfinite(v)) return NonFinite(v);
    char buf[64];
    // Without a precision to_chars gives the shortest text that reads back as the same double, so
    // 0.1 stays "0.1".
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool TryParseDouble(std::string_view s, double& out) {
    if (s.empty()) return false;
    std::size_t start = 0;
    // from_chars takes no leading plus, so it is stepped over here. The test for a following minus
    // keeps "+-1" from passing as -1.
    if (s[0] == '+') {
        start = 1;
        if (s.size() > 1 && s[1] == '-') return false;
    }
    std::string_view body = s.substr(start);
    if (body.empty()) return false;
    // from_chars accepts "inf" and "nan"; those are never numbers here.
    for (char c : body)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')) return false;
    double v = 0;
    auto r = std::from_chars(body.data(), body.data() + body.size(), v);
    // ec catches a value out of range, and the pointer test catches leftovers: "1.2.3" stops at
    // the second point.
    if (r.ec != std::errc() || r.ptr != body.data() + body.size()) return false;
    out = v;
    return true;
}

bool TryParseDoubleLenient(std::string_view s, double& out) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    std::string t(s.substr(b, e - b));
    std::size_t commas = 0;
    for (char& c : t)
        if (c == ',') c = '.', ++commas;
    if (commas > 1) return false;
    // Looks at the original text, because the commas in t are already points. "1,5" reads as 1.5,
    // while "1,234.5" is refused as ambiguous.
    if (commas == 1 && std::string_view(s.substr(b, e - b)).find('.') != std::string_view::npos) return false;
    return TryParseDouble(t, out);
}

bool TryParseInt(std::string_view s, std::int64_t& out) {
    if (s.empty()) return false;
    std::size_t start = (s[0] == '+') ? 1 : 0;
    if (start == 1 && (s.size() == 1 || s[1] == '-')) return false;
    std::int64_t v = 0;
    auto r = std::from_chars(s.data() + start, s.data() + s.size(), v);
    // A value beyond 64 bits fails through ec, and "12a" fails because the pointer stops before
    // the "a".
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = v;
    return true;
}

// Returns 0 for a missing marker, an unreadable number and a non-finite one, so a caller cannot
// tell these from a written zero.
double NumberAfterMarker(std::string_view text) {
    const std::size_t marker = text.find('\x03');
    if (marker == std::string_view::npos) return 0;
    std::string rest(text.substr(marker + 1));
    // Only the first comma becomes a point; a second one makes the parse fail, and "1,2,3" yields
    // 0.
    if (auto comma = rest.find(','); comma != std::string::npos) rest[comma] = '.';
    double value = 0;
    if (!TryParseDouble(Trim(rest), value) || !std::isfinite(value)) return 0;
    return value;
}

namespace {

// Width padding counts characters, not bytes.
std::size_t Utf8LengthApprox(std::string_view s) {
    // Counts the bytes that are not UTF-8 continuation bytes, so a two-byte letter counts once.
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

constexpr int kMaxWidth = 1000;
// Also bounds the number buffer in Format: a sign, 309 integer digits, a point and 100 decimals
// come to 411 characters, within its 512.
constexpr int kMaxPrecision = 100;

struct Placeholder {
    bool left = false, plus = false, space = false, zero = false;
    // -1 means not given, which differs from 0: "%f" writes six decimals and "%.0f" none.
    int width = -1, precision = -1;
    char conv = 0;
};

// Parses the placeholder at pattern[i] == '%'; returns the index after it,
// or npos when malformed.
std::size_t ParsePlaceholder(std::string_view p, std::size_t i, Placeholder& sp) {
    ++i;
    // Leading zeros are taken as flags here, so a width begins with a digit from 1 to 9. "#" is
    // accepted and has no effect.
    while (i < p.size() && (p[i] == '-' || p[i] == '+' || p[i] == ' ' || p[i] == '0' || p[i] == '#')) {
        if (p[i] == '-') sp.left = true;
        if (p[i] == '+') sp.plus = true;
        if (p[i] == ' ') sp.space = true;
        if (p[i] == '0') sp.zero = true;
        ++i;
    }
    // A pattern may come from an edited language file: digits stop counting
    // once the number is past its limit, so no count of digits can overflow.
    auto number = [&](int limit) {
        int n = 0;
        while (i < p.size() && p[i] >= '0' && p[i] <= '9') {
            // For the limit 1000 a run of nines stops growing at 9999, which is still over the
            // limit and is refused below.
            if (n <= limit) n = n * 10 + (p[i] - '0');
            ++i;
        }
        return n;
    };
    if (i < p.size() && p[i] >= '0' && p[i] <= '9') sp.width = number(kMaxWidth);
    if (i < p.size() && p[i] == '.') {
        ++i;
        // A point without digits gives precision 0, as in printf.
        sp.precision = number(kMaxPrecision);
    }
    // Length modifiers carry no meaning here.
    while (i < p.size() && (p[i] == 'l' || p[i] == 'h' || p[i] == 'z')) ++i;
    if (i >= p.size()) return std::string_view::npos;
    if (sp.width > kMaxWidth || sp.precision > kMaxPrecision) return std::string_view::npos;
    sp.conv = p[i];
    switch (sp.conv) {
        case 'd': case 'i': case 'u': case 'x': case 'X':
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 's': case '%':
            return i + 1;
        default:
            return std::string_view::npos;
    }
}

// The default also takes in '%', so callers deal with that letter before they ask for a kind.
char KindOf(char conv) {
    switch (conv) {
        case 'd': case 'i': case 'u': case 'x': case 'X': return 'd';
        case 's': return 's';
        default: return 'f';
    }
}

std::string Pad(std::string body, const Placeholder& sp, bool numeric) {
    if (sp.width < 0 || static_cast<int>(Utf8LengthApprox(body)) >= sp.width) return body;
    std::size_t n = static_cast<std::size_t>(sp.width) - Utf8LengthApprox(body);
    // Left alignment is tested first and so overrides the zero flag.
    if (sp.left) return body + std::string(n, ' ');
    if (sp.zero && numeric) {
        // Zeros go behind the sign: "-5" at width 4 becomes "-005".
        std::size_t at = (!body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' ')) ? 1 : 0;
        return body.insert(at, std::string(n, '0'));
    }
    return std::string(n, ' ') + body;
}

}  // namespace

// Gives one letter for each argument the pattern consumes: "%d of %s, 50%%" yields "ds". No
// placeholders gives an empty string, while a malformed one gives nullopt.
std::optional<std::string> FormatPlaceholderKinds(std::string_view pattern) {
    std::string kinds;
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern[i] != '%') {
            ++i;
            continue;
        }
        Placeholder sp;
        std::size_t next = ParsePlaceholder(pattern, i, sp);
        if (next == std::string_view::npos) return std::nullopt;
        if (sp.conv != '%') kinds += KindOf(sp.conv);
        i = next;
    }
    return kinds;
}

std::string Format(std::string_view pattern, std::initializer_list<FmtArg> args) {
    // Builds the exception and leaves the throw to the call site.
    auto bad = [&] {
        return EConvertError("Format '" + std::string(pattern) + "' invalid or incompatible with argument");
    };
    std::string out;
    auto arg = args.begin();
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        Placeholder sp;
        std::size_t next = ParsePlaceholder(pattern, i, sp);
        if (next == std::string_view::npos) throw bad();
        i = next;
        if (sp.conv == '%') {
            out += '%';
            continue;
        }
        // Arguments are used strictly in order. Too few are caught here, too many after the loop.
        if (arg == args.end()) throw bad();
        const FormatArg& a = arg->value;
        ++arg;
        std::string body;
        char kind = KindOf(sp.conv);
        if (kind == 's') {
            if (!std::holds_alternative<std::string>(a)) throw bad();
            body = std::get<std::string>(a);
            if (sp.precision >= 0 && body.size() > static_cast<std::size_t>(sp.precision))
                body.resize(static_cast<std::size_t>(sp.precision));
            out += Pad(body, sp, false);
            continue;
        }
        if (kind == 'd') {
            if (!std::holds_alternative<std::int64_t>(a)) throw bad();
            std::int64_t v = std::get<std::int64_t>(a);
            char buf[32];
            int base = (sp.conv == 'x' || sp.conv == 'X') ? 16 : 10;
            // The value stays signed in base 16 too: -255 with "%x" is "-ff", not a two's
            // complement pattern.
            auto r = std::to_chars(buf, buf + sizeof buf, v, base);
            body.assign(buf, r.ptr);
            if (sp.conv == 'X')
                for (char& ch : body)
                    if (ch >= 'a' && ch <= 'f') ch = static_cast<char>(ch - 'a' + 'A');
            // Precision is a minimum count of digits without the sign: -5 with "%.3d" is "-005".
            if (sp.precision >= 0) {
                bool neg = !body.empty() && body[0] == '-';
                std::string digits = neg ? body.substr(1) : body;
                while (static_cast<int>(digits.size()) < sp.precision) digits.insert(0, "0");
                body = (neg ? "-" : "") + digits;
            }
            if (v >= 0 && sp.plus) body = "+" + body;
            else if (v >= 0 && sp.space) body = " " + body;
            // A given precision switches zero padding off, as in printf: 7 with "%05.3d" is "007"
            // behind two spaces.
            out += Pad(body, sp, sp.precision < 0);
            continue;
        }
        double v;
        if (std::holds_alternative<double>(a))
            v = std::get<double>(a);
        else if (std::holds_alternative<std::int64_t>(a))
            v = static_cast<double>(std::get<std::int64_t>(a));
        else
            throw bad();
        int prec = sp.precision < 0 ? 6 : sp.precision;
        if (!std::isfinite(v)) {
            body = std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");
        } else {
            char buf[512];
            std::to_chars_result r;
            if (sp.conv == 'f' || sp.conv == 'F')
                r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, prec);
            else if (sp.conv == 'e' || sp.conv == 'E')
                r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, prec);
            else
                r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, prec == 0 ? 1 : prec);
            body.assign(buf, r.ptr);
            if (sp.conv == 'E' || sp.conv == 'G')
                for (char& ch : body)
                    if (ch == 'e') ch = 'E';
        }
        // The sign test looks at the text, not the value: -0.0 is not < 0 but
        // is already written with its "-".
        bool has_sign = !body.empty() && body[0] == '-';
        if (!has_sign && sp.plus) body = "+" + body;
        else if (!has_sign && sp.space) body = " " + body;
        // "inf" and "nan" are padded with spaces even under the zero flag.
        out += Pad(body, sp, std::isfinite(v));
    }
    if (arg != args.end()) throw bad();
    return out;
}

}  // namespace korv::base
