#include "catalog/ui/catalog_form_sql.h"

#include "base/errors.h"

namespace korv::catalog_ui {

using catalog::QuoteSQLIdent;

TCatalogCondition JoinConditions(const TCatalogCondition& a, const TCatalogCondition& b) {
    if (a.sql.empty()) return b;
    if (b.sql.empty()) return a;
    TCatalogCondition c{a.sql + " AND " + b.sql, a.params};
    for (const auto& p : b.params) {
        for (const auto& q : a.params)
            if (q.first == p.first) throw base::EArgumentException("Parameter " + p.first + " given twice");
        c.params.push_back(p);
    }
    return c;
}

TCatalogStatement CatalogRefreshStatement(const std::string& table, const TCatalogCondition& condition,
                                          const std::string& sortField, bool ascending) {
    TCatalogStatement s{"SELECT * FROM " + QuoteSQLIdent(table), condition.params};
    if (!condition.sql.empty()) s.sql += " WHERE " + condition.sql;
    s.sql += " ORDER BY " + QuoteSQLIdent(sortField);
    if (!ascending) s.sql += " DESC";
    s.sql += ", Tag";
    return s;
}

TCatalogStatement CatalogGroupListStatement(const std::string& table, const TCatalogCondition& base) {
    TCatalogStatement s{"SELECT DISTINCT \"Group\" FROM " + QuoteSQLIdent(table), base.params};
    if (!base.sql.empty()) s.sql += " WHERE " + base.sql;
    s.sql += " ORDER BY \"Group\"";
    return s;
}

TCatalogCondition GroupItemCondition(const TCatalogValue& value) {
    if (std::holds_alternative<std::nullptr_t>(value)) return {"\"Group\" IS NULL", {}};
    return {"\"Group\"=:group", {{"group", value}}};
}

TCatalogStatement ExtraFilterStatement(const std::string& table, const std::string& field) {
    const std::string f = QuoteSQLIdent(field);
    return {"SELECT DISTINCT " + f + " FROM " + QuoteSQLIdent(table) + " ORDER BY " + f, {}};
}

TCatalogCondition ExtraFilterItemCondition(const std::string& field, const std::string& param,
                                           const TCatalogValue& value) {
    return {QuoteSQLIdent(field) + "=:" + param, {{param, value}}};
}

TCatalogStatement VoltageListStatement(const std::string& table, const std::string& field) {
    const std::string f = QuoteSQLIdent(field);
    return {"SELECT U AS VoltageValue FROM Voltage WHERE U > 0 UNION SELECT " + f + " FROM " + QuoteSQLIdent(table) +
                " WHERE " + f + " > 0 ORDER BY VoltageValue",
            {}};
}

}  // namespace korv::catalog_ui
