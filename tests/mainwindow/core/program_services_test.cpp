/*
 * Checks RepointCatalog, which switches the program to the catalog file named by Path_DB and SPR.
 * Success shows in three shared places: the voltage class list, the CatalogNotPrepared mark and,
 * while a TDM2 exists, the database path of its ZCSprav. The fixture aims the configuration at a
 * temporary directory, and a test that needs a catalog there calls MakeCatalog before repointing.
 */
#include <gtest/gtest.h>

#include "app/settings.h"
#include "app/ui/data_modules.h"
#include "catalog/catalog_check.h"
#include "catalog/catalog_db.h"
#include "mainwindow/core/main_window_core.h"
#include "model/units.h"
#include "support/sqlite_fixture.h"
#include "support/test_support.h"

namespace korv::mainwindow {
namespace {

// The settings and voltage classes are the program's globals: each test
// puts them back.
class ProgramServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_config_ = app::Config();
        saved_classes_ = model::VoltageClasses().Items;
        saved_mark_ = catalog::CatalogNotPrepared;
        app::Config().Path_DB = dir.path();
        app::Config().SPR = "NEW.DB";
    }
    void TearDown() override {
        app::Config() = saved_config_;
        model::VoltageClasses().Items = saved_classes_;
        catalog::CatalogNotPrepared = saved_mark_;
    }
    // A catalog at Path_DB + SPR holding only the voltage classes up to
    // 10 kV (3, 6 and 10 kV).
    void MakeCatalog() {
        // The path comes from the configuration, so SetUp must have redirected it first. A failed
        // ASSERT here leaves only this helper; the calling test runs on.
        const std::string path = catalog::CreateDefaultCatalog(app::Config());
        ASSERT_FALSE(path.empty());
        korv::test::MakeDb(path, "DELETE FROM Voltage WHERE U > 10;");
        ASSERT_EQ(korv::test::Query(path, "SELECT U FROM Voltage ORDER BY Tag"), "3.0\n6.0\n10.0\n");
    }
    std::vector<double> ClassVoltages() const {
        std::vector<double> v;
        for (const auto& u : model::VoltageClasses().Items) v.push_back(u.U);
        return v;
    }

    korv::test::TempDir dir;
    ProgramMainWindowServices services;

private:
    app::struct_varConfig saved_config_;
    std::vector<model::struct_U> saved_classes_;
    bool saved_mark_ = false;
};

TEST_F(ProgramServicesTest, RepointingReadsTheNewCatalogsVoltageClasses) {
    MakeCatalog();
    // An empty list and a raised mark make sure that both expectations below can be met only by
    // the call itself.
    model::VoltageClasses().Items.clear();
    catalog::CatalogNotPrepared = true;
    services.RepointCatalog();
    EXPECT_FALSE(catalog::CatalogNotPrepared);
    EXPECT_EQ(ClassVoltages(), (std::vector<double>{3, 6, 10}));
}

TEST_F(ProgramServicesTest, RepointingGoesThroughTheCatalogModuleWhenItExists) {
    MakeCatalog();
    ui::TDM2 dm;
    dm.ZCSprav.Database = "/old/place.db";
    services.RepointCatalog();
    EXPECT_EQ(dm.ZCSprav.Database, dir / "NEW.DB");
    EXPECT_EQ(ClassVoltages(), (std::vector<double>{3, 6, 10}));
}

TEST_F(ProgramServicesTest, AMissingCatalogRaisesAndKeepsTheClassesInForce) {
    // MakeCatalog is not called, so NEW.DB does not exist. The single 35 kV entry must survive,
    // which means the old list may not be emptied before the new catalog is found.
    model::VoltageClasses().Items = {{0, 35, 6, 3, 37, 0}};
    const std::string error = korv::test::ErrorOf([&] { services.RepointCatalog(); });
    EXPECT_EQ(error, "Catalog database not found in " + dir.path());
    EXPECT_EQ(ClassVoltages(), (std::vector<double>{35}));
}

}  // namespace
}  // namespace korv::mainwindow
