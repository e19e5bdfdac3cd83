// Row dates against SQLite's own date functions (julianday, strftime), run on
// a plain connection: the reference the catalog's readers and the sqlite3
// tool share.

#include "catalog/catalog_dates.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/errors.h"
#include "support/sqlite_fixture.h"
#include "support/test_support.h"

namespace korv::catalog {
namespace {

// One value of SQLite's answer to a query on an in-memory database.
double SqliteNumber(const std::string& expr) {
    const std::string out = test::Query(":memory:", "SELECT " + expr);
    return std::strtod(out.c_str(), nullptr);
}

TCatalogField Text(const std::string& s) { return TCatalogField("Date", SQLITE_TEXT, 0, 0, s); }

TEST(CatalogDates, TextsReadAsSqliteReadsThem) {
    for (const char* text : {"2024-02-29", "2024-02-29 23:59", "1999-12-31T08:15:30.25", "0001-01-01 00:00:00",
                             "9999-12-31 23:59:59.999", "1900-03-01 00:00:00", "2023-06-15 10:20:30.123"}) {
        SCOPED_TRACE(text);
        // julianday() prints 15 significant digits: a microsecond's worth.
        EXPECT_NEAR(CatalogDateTimeValue(Text(text)), SqliteNumber(std::string("julianday('") + text + "')"), 2e-8);
    }
}

TEST(CatalogDates, WhatIsNoDateCountsAsNone) {
    for (const char* text : {"", "yesterday", "2024-13-01", "2024-01-01 ", "2024-01-01 25:00", "24-01-01",
                             "2024-01-01 10:00:00.", "01.02.2024"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CatalogDateTimeValue(Text(text)), 0);
    }
    EXPECT_EQ(CatalogDateTimeValue(TCatalogField("Date", SQLITE_NULL, 0, 0, "")), 0);
    EXPECT_EQ(CatalogDateTimeValue(TCatalogField("Date", SQLITE_BLOB, 0, 0, "2024-01-01")), 0);
    // Numbers are Julian days, SQLite's other form of a date.
    EXPECT_EQ(CatalogDateTimeValue(TCatalogField("Date", SQLITE_FLOAT, 0, 2460310.75, "")), 2460310.75);
    EXPECT_EQ(CatalogDateTimeValue(TCatalogField("Date", SQLITE_INTEGER, 2460310, 0, "2460310")), 2460310);
}

TEST(CatalogDates, TextOfAJulianDayAsStrftimeWritesIt) {
    for (double jd : {2460310.5, 2460311.0 + 1.0 / 86400, 2451544.84375, 1721059.5, 2415078.5, 2459000.123456}) {
        SCOPED_TRACE(jd);
        char number[40];
        std::snprintf(number, sizeof number, "%.17g", jd);
        std::string expected = test::Query(":memory:", std::string("SELECT strftime('%Y-%m-%d %H:%M:%f', ") + number + ")");
        expected.pop_back();  // the row's line end
        EXPECT_EQ(CatalogDateTimeText(jd), expected);
    }
    EXPECT_THROW(CatalogDateTimeText(0), base::EConvertError);
    EXPECT_THROW(CatalogDateTimeText(1e300), base::EConvertError);
}

TEST(CatalogDates, NowIsTheLocalTime) {
    EXPECT_NEAR(CatalogDateTimeNow(), SqliteNumber("julianday('now', 'localtime')"), 2.0 / 86400);
}

}  // namespace
}  // namespace korv::catalog
