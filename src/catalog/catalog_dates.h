#pragma once
// The moment of a catalog row's last save (column Date). Written as SQLite's
// own date-time text "yyyy-mm-dd hh:nn:ss.zzz" in local time, which the
// sqlite3 tool and SQLite's date functions read as they are; read back from
// that text or from a Julian day number, the other form SQLite knows, so
// that rows written by other programs compare in time with ours.

#include <string>

#include "catalog/catalog_db.h"

namespace korv::catalog {

// Julian day number (days, fraction of a day) of the local time now.
double CatalogDateTimeNow();

// "yyyy-mm-dd hh:nn:ss.zzz" of a Julian day number, to the millisecond.
// Raises EConvertError for a value outside the years 0 to 9999.
std::string CatalogDateTimeText(double julianDay);

// The Julian day number of a stored value: a number as it is, a text of the
// form above (seconds, milliseconds and the time as a whole may be left
// out; "T" may stand between date and time). NULL and anything else give 0,
// the moment before every real date.
double CatalogDateTimeValue(const TCatalogField& field);

}  // namespace korv::catalog
