/*
 * Converts between calendar dates and Julian day numbers for the Date column. Both directions pass
 * through whole milliseconds since the Julian epoch, which keeps the calendar arithmetic in
 * integers and makes rounding happen in one unit. Reading is lenient, with 0 for a value it can't
 * use, while writing raises an error for a number outside its range.
 */
#include "catalog/catalog_dates.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>

#include "base/errors.h"
#include "base/numbers.h"

namespace korv::catalog {

namespace {

constexpr std::int64_t kMsPerDay = 86400000;
// Julian day numbers of 0000-01-01 00:00 and 9999-12-31 23:59:59.999.
constexpr double kFirstJulianDay = 1721059.5;
constexpr double kLastJulianDay = 5373484.499999;

// Milliseconds since the Julian day epoch of a proleptic Gregorian date and
// time (Meeus, Astronomical Algorithms, chapter 7).
std::int64_t JulianMs(int year, int month, int day, int hour, int minute, double second) {
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year. For 2000-01-01 12:00 this gives year 1999, month 13, b =
    // -13, x1 = 2452653 and x2 = 428; the day part is 2451544.5, and the 12 hours make it
    // 2451545.0.
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    const int a = year / 100;
    const int b = 2 - a + a / 4;
    const std::int64_t x1 = 36525LL * (year + 4716) / 100;
    const std::int64_t x2 = 306001LL * (month + 1) / 10000;
    const auto days_ms = static_cast<std::int64_t>((static_cast<double>(x1 + x2 + day + b) - 1524.5) * kMsPerDay);
    return days_ms + hour * 3600000LL + minute * 60000LL + std::llround(second * 1000);
}

double DaysOf(std::int64_t ms) { return static_cast<double>(ms) / kMsPerDay; }

struct Civil {
    int year, month, day, hour, minute, second, ms;
};

Civil CivilOf(std::int64_t ms) {
    Civil c{};
    // Julian days begin at noon, so half a day is added to make the whole part change at midnight.
    // The time of day below needs the same shift. For 2451545.0, z is 2451545 and in_day is
    // 43200000, which is 12:00.
    const auto z = static_cast<int>((ms + kMsPerDay / 2) / kMsPerDay);
    int alpha = static_cast<int>((z - 1867216.25) / 36524.25);
    alpha = z + 1 + alpha - alpha / 4;
    const int b = alpha + 1524;
    const auto cc = static_cast<int>((b - 122.1) / 365.25);
    // Up to year 9999 cc is at most 14715, so the mask leaves it unchanged and the product fits an
    // int.
    const int d = (36525 * (cc & 32767)) / 100;
    const auto e = static_cast<int>((b - d) / 30.6001);
    c.day = b - d - static_cast<int>(30.6001 * e);
    c.month = e < 14 ? e - 1 : e - 13;
    c.year = c.month > 2 ? cc - 4716 : cc - 4715;
    const std::int64_t in_day = (ms + kMsPerDay / 2) % kMsPerDay;
    c.hour = static_cast<int>(in_day / 3600000);
    c.minute = static_cast<int>(in_day / 60000 % 60);
    c.second = static_cast<int>(in_day / 1000 % 60);
    c.ms = static_cast<int>(in_day % 1000);
    return c;
}

// Digits of the text from pos; advances pos. false unless exactly count
// digits stand there.
bool Digits(const std::string& s, std::size_t& pos, std::size_t count, int& out) {
    // On failure neither pos nor out is changed.
    if (pos + count > s.size()) return false;
    int v = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    pos += count;
    out = v;
    return true;
}

bool ParseDateTimeText(const std::string& s, double& julian_day) {
    std::size_t p = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, sec = 0;
    double fraction = 0;
    if (!Digits(s, p, 4, year) || p >= s.size() || s[p++] != '-' || !Digits(s, p, 2, month) || p >= s.size() ||
        s[p++] != '-' || !Digits(s, p, 2, day))
        return false;
    // A date alone leaves the time at zero, which is midnight: "2000-01-01" gives 2451544.5. Once
    // a separator follows, hours and minutes are required, so a trailing blank makes the text
    // invalid.
    if (p < s.size()) {
        if (s[p] != ' ' && s[p] != 'T') return false;
        ++p;
        if (!Digits(s, p, 2, hour) || p >= s.size() || s[p++] != ':' || !Digits(s, p, 2, minute)) return false;
        if (p < s.size() && s[p] == ':') {
            ++p;
            if (!Digits(s, p, 2, sec)) return false;
            if (p < s.size() && s[p] == '.') {
                const std::size_t start = p;
                ++p;
                while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p;
                // At least one digit must follow the point. The "0" in front turns ".25" into
                // "0.25" for the number parser.
                if (p == start + 1 || !base::TryParseDouble("0" + s.substr(start, p - start), fraction)) return false;
            }
        }
        if (p != s.size()) return false;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || sec > 59) return false;
    // The fraction is rounded to milliseconds inside JulianMs, and a carry is harmless there:
    // 59.9996 seconds become 60000 ms, the start of the next minute.
    julian_day = DaysOf(JulianMs(year, month, day, hour, minute, sec + fraction));
    return true;
}

}  // namespace

double CatalogDateTimeNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Taken from the same clock reading as the seconds, so the two belong to one moment.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return DaysOf(JulianMs(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                           local.tm_sec + static_cast<double>(ms) / 1000));
}

std::string CatalogDateTimeText(double julianDay) {
    // Checked before the conversion, since llround has no defined result for NaN or infinity, and
    // the four-digit year and the int arithmetic of CivilOf rely on this range.
    if (!std::isfinite(julianDay) || julianDay < kFirstJulianDay || julianDay > kLastJulianDay)
        throw base::EConvertError("Invalid date and time");
    // A double near 2451545 resolves about 0.04 ms, so rounding restores the exact millisecond the
    // number was made from.
    const Civil c = CivilOf(std::llround(julianDay * kMsPerDay));
    return base::Format("%04d-%02d-%02d %02d:%02d:%02d.%03d",
                        {c.year, c.month, c.day, c.hour, c.minute, c.second, c.ms});
}

double CatalogDateTimeValue(const TCatalogField& field) {
    switch (field.StorageType()) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: {
            // Finite numbers are not checked against the range that CatalogDateTimeText accepts,
            // so one taken from a foreign row may raise an error there.
            const double v = field.AsFloat();
            return std::isfinite(v) ? v : 0;
        }
        case SQLITE_TEXT: {
            double v = 0;
            return ParseDateTimeText(field.AsString(), v) ? v : 0;
        }
        default: return 0;
    }
}

}  // namespace korv::catalog
