#pragma once
// A catalog with one cable and one duplex reactor in a fresh base folder,
// and picks that read the chosen record from it as the catalog forms do.

#include <optional>
#include <string>

#include "app/paths.h"
#include "app/settings.h"
#include "catalog/catalog_check.h"
#include "catalog/catalog_db.h"
#include "catalog/catalog_records.h"
#include "forms/core/cable_form.h"
#include "forms/core/reactor_form.h"

namespace korv::test {

// Creates the default catalog of the configured settings and adds the
// records; returns its path.
inline std::string MakeFixtureCatalog() {
    const std::string path = catalog::CreateDefaultCatalog(app::Config());
    catalog::TCatalogDatabase db(path, false);
    catalog::ExecCatalogSQL(db,
                            "INSERT INTO Cable (Tag, Title, U, Core_Count, Conductor_Material, Conductor_F, "
                            "Conductor_Segment, Conductor_Radius, Conductor_Rpu, Insulator_Material, "
                            "Insulator_Thickness, Shield_Material, Shield_F, Shield_Rpu, Shield_RadiusIn, "
                            "Shield_RadiusOut, Shield_Thickness, Cable_Full_Diametr, D, Cud) VALUES (7, :title, 110, "
                            "0, 1, 240, 0, 9.1, 0.125, 0, 5, 0, 50, 0.37, 16.2, 16.6, 0.4, 20, 0, 0.3)",
                            {{"title", std::string("АПвП 1x240/50")}});
    catalog::ExecCatalogSQL(db,
                            "INSERT INTO Reactor (Tag, Title, ReacType, Un, \"In\", Xr, dP, Ksv, LossBasis) "
                            "VALUES (4, :title, 2, 10, 1600, 0.35, 10, 0.5, 1)",
                            {{"title", std::string("РБС-10-2х1600-0,35")}});
    catalog::CatalogCommit(db);
    return path;
}

// The record with the given tag, read from the catalog file on each pick.
class CatalogFilePicks : public forms::CablePicks, public forms::ReactorPicks {
public:
    CatalogFilePicks(std::string path, std::int64_t cable_tag, std::int64_t reactor_tag)
        : path_(std::move(path)), cable_tag_(cable_tag), reactor_tag_(reactor_tag) {}
    int cable_picks = 0;
    bool cancel = false;

    std::optional<model::struct_Cable> PickCable(const model::struct_Cable&) override {
        ++cable_picks;
        if (cancel) return std::nullopt;
        catalog::TCatalogDatabase db(path_, true);
        auto q = catalog::CatalogQueryByTag(db, catalog::ckCable, cable_tag_);
        model::struct_Cable cable;
        catalog::ReadCatalogCable(cable, *q);
        return cable;
    }
    std::optional<double> PickSoil(double) override { return std::nullopt; }
    std::optional<model::struct_Reac> PickReactor() override {
        if (cancel) return std::nullopt;
        catalog::TCatalogDatabase db(path_, true);
        auto q = catalog::CatalogQueryByTag(db, catalog::ckReactor, reactor_tag_);
        model::struct_Reac reac;
        catalog::ReadCatalogReac(reac, *q);
        return reac;
    }

private:
    std::string path_;
    std::int64_t cable_tag_, reactor_tag_;
};

}  // namespace korv::test
