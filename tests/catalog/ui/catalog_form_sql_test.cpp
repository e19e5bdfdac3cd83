#include "catalog/ui/catalog_form_sql.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "support/test_support.h"

namespace korv::catalog_ui {
namespace {

TEST(CatalogFormStatements, TextAndBoundValues) {
    const TCatalogCondition base{"typewire=:typewire", {{"typewire", std::int64_t{1}}}};
    const TCatalogCondition group = GroupItemCondition(std::string("x' OR '1'='1"));
    const TCatalogCondition filter = ExtraFilterItemCondition("Core_Count", "filter1", std::int64_t{3});
    struct Case {
        const char* name;
        TCatalogStatement got;
        TCatalogStatement want;
    };
    // The statement texts as the forms write them, spaces included; every
    // value is a parameter, whatever it holds.
    const Case cases[] = {
        {"refresh, no condition, ascending", CatalogRefreshStatement("Soil", {}, "Title", true),
         {"SELECT * FROM \"Soil\" ORDER BY \"Title\", Tag", {}}},
        {"refresh, base condition, descending", CatalogRefreshStatement("Conductor", base, "Title", false),
         {"SELECT * FROM \"Conductor\" WHERE typewire=:typewire ORDER BY \"Title\" DESC, Tag",
          {{"typewire", std::int64_t{1}}}}},
        {"refresh, base and group", CatalogRefreshStatement("Conductor", JoinConditions(base, group), "Diametr", true),
         {"SELECT * FROM \"Conductor\" WHERE typewire=:typewire AND \"Group\"=:group ORDER BY \"Diametr\", Tag",
          {{"typewire", std::int64_t{1}}, {"group", std::string("x' OR '1'='1")}}}},
        {"refresh, group and extra filter", CatalogRefreshStatement("Cable", JoinConditions(group, filter), "Title", true),
         {"SELECT * FROM \"Cable\" WHERE \"Group\"=:group AND \"Core_Count\"=:filter1 ORDER BY \"Title\", Tag",
          {{"group", std::string("x' OR '1'='1")}, {"filter1", std::int64_t{3}}}}},
        {"refresh, sort field with a quote", CatalogRefreshStatement("Soil", {}, "Ti\"tle", true),
         {"SELECT * FROM \"Soil\" ORDER BY \"Ti\"\"tle\", Tag", {}}},
        {"group list", CatalogGroupListStatement("Isolator", {}),
         {"SELECT DISTINCT \"Group\" FROM \"Isolator\" ORDER BY \"Group\"", {}}},
        {"group list with base", CatalogGroupListStatement("Conductor", base),
         {"SELECT DISTINCT \"Group\" FROM \"Conductor\" WHERE typewire=:typewire ORDER BY \"Group\"",
          {{"typewire", std::int64_t{1}}}}},
        {"group item", group, {"\"Group\"=:group", {{"group", std::string("x' OR '1'='1")}}}},
        {"group item without a group", GroupItemCondition(nullptr), {"\"Group\" IS NULL", {}}},
        {"extra filter values", ExtraFilterStatement("Cable", "Core_Count"),
         {"SELECT DISTINCT \"Core_Count\" FROM \"Cable\" ORDER BY \"Core_Count\"", {}}},
        {"extra filter item", filter, {"\"Core_Count\"=:filter1", {{"filter1", std::int64_t{3}}}}},
        {"voltage list", VoltageListStatement("Cable", "U"),
         {"SELECT U AS VoltageValue FROM Voltage WHERE U > 0 UNION SELECT \"U\" FROM \"Cable\" WHERE \"U\" > 0 "
          "ORDER BY VoltageValue",
          {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got.sql, c.want.sql);
        EXPECT_TRUE(c.got.params == c.want.params);
    }
}

TEST(CatalogFormStatements, OneParameterCannotBeBoundTwice) {
    const TCatalogCondition a{"\"Group\"=:group", {{"group", std::string("a")}}};
    EXPECT_EQ(test::ErrorOf<base::EArgumentException>([&] { JoinConditions(a, a); }), "Parameter group given twice");
    EXPECT_TRUE(JoinConditions({}, a) == a);
    EXPECT_TRUE(JoinConditions(a, {}) == a);
}

}  // namespace
}  // namespace korv::catalog_ui
