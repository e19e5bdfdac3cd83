#pragma once
// The statements a catalog form reads its lists with. Table and column
// names come from the form's own column lists and are quoted; every value
// (a group, a filter item, a fixed condition's number) is a bound
// parameter, so a catalog received from someone else cannot change a
// query.

#include <string>

#include "catalog/record_set.h"

namespace korv::catalog_ui {

using catalog::CatalogStatement;
using catalog::CatalogValue;

// A condition of a WHERE clause with its bound values; empty text: none.
using CatalogCondition = catalog::CatalogStatement;

// a AND b; either may be empty. Two conditions naming one parameter raise
// EArgumentException.
CatalogCondition JoinConditions(const CatalogCondition& a, const CatalogCondition& b);

// SELECT * FROM <table>[ WHERE <condition>] ORDER BY <sort field>[ DESC], Tag
CatalogStatement CatalogRefreshStatement(const std::string& table, const CatalogCondition& condition,
                                          const std::string& sortField, bool ascending);
// SELECT DISTINCT "Group" FROM <table>[ WHERE <base>] ORDER BY "Group"
CatalogStatement CatalogGroupListStatement(const std::string& table, const CatalogCondition& base);
// "Group"=:group for a value; "Group" IS NULL for a row without a group.
CatalogCondition GroupItemCondition(const CatalogValue& value);
// SELECT DISTINCT <field> FROM <table> ORDER BY <field>
CatalogStatement ExtraFilterStatement(const std::string& table, const std::string& field);
// <field>=:<param> bound to value.
CatalogCondition ExtraFilterItemCondition(const std::string& field, const std::string& param,
                                           const CatalogValue& value);
// The voltage classes above 0 together with the table's own voltages above 0.
CatalogStatement VoltageListStatement(const std::string& table, const std::string& field);

}  // namespace korv::catalog_ui
