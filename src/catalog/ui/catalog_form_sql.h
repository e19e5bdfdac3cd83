#pragma once
// The statements a catalog form reads its lists with. Table and column
// names come from the form's own column lists and are quoted; every value
// (a group, a filter item, a fixed condition's number) is a bound
// parameter, so a catalog received from someone else cannot change a
// query.

#include <string>

#include "catalog/record_set.h"

namespace korv::catalog_ui {

using catalog::TCatalogStatement;
using catalog::TCatalogValue;

// A condition of a WHERE clause with its bound values; empty text: none.
using TCatalogCondition = catalog::TCatalogStatement;

// a AND b; either may be empty. Two conditions naming one parameter raise
// EArgumentException.
TCatalogCondition JoinConditions(const TCatalogCondition& a, const TCatalogCondition& b);

// SELECT * FROM <table>[ WHERE <condition>] ORDER BY <sort field>[ DESC], Tag
TCatalogStatement CatalogRefreshStatement(const std::string& table, const TCatalogCondition& condition,
                                          const std::string& sortField, bool ascending);
// SELECT DISTINCT "Group" FROM <table>[ WHERE <base>] ORDER BY "Group"
TCatalogStatement CatalogGroupListStatement(const std::string& table, const TCatalogCondition& base);
// "Group"=:group for a value; "Group" IS NULL for a row without a group.
TCatalogCondition GroupItemCondition(const TCatalogValue& value);
// SELECT DISTINCT <field> FROM <table> ORDER BY <field>
TCatalogStatement ExtraFilterStatement(const std::string& table, const std::string& field);
// <field>=:<param> bound to value.
TCatalogCondition ExtraFilterItemCondition(const std::string& field, const std::string& param,
                                           const TCatalogValue& value);
// The voltage classes above 0 together with the table's own voltages above 0.
TCatalogStatement VoltageListStatement(const std::string& table, const std::string& field);

}  // namespace korv::catalog_ui
