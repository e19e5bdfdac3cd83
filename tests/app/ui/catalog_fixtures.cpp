// The catalog test fixtures (SQL on a plain SQLite connection), shared with
// the catalog tests.
#include "catalog/fixtures.cpp"
