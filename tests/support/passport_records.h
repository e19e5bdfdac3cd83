#pragma once
// A few cables, transformer nameplates and reactors for a catalog file:
// the passport windows' tests browse them. With the conductors, the
// insulator and the tower below, the snapshot tool and the window tests
// open every catalog window on a list that is not empty, so that its Edit
// and Copy have a row to work on.

#include <string>

#include "catalog/catalog_check.h"
#include "catalog/catalog_db.h"
#include "catalog/tower_data.h"
#include "settings/settings.h"

namespace korv::test {

// Lengths in mm, areas in mm², Ω/km; powers MVA, voltages kV, uk %, losses
// kW, currents A, Xr Ω, Lnom mH, Qnom Mvar.
inline void AddPassportRecords(const std::string& path) {
    catalog::TCatalogDatabase db(path, false);
    catalog::ExecCatalogSQL(
        db,
        "INSERT INTO Cable(Tag,\"Group\",Title,U,Core_Count,Conductor_Material,Conductor_Segment,Conductor_F,"
        "Conductor_Radius,Conductor_Rpu,Insulator_Material,Insulator_Thickness,Shield_Material,Shield_F,"
        "Shield_RadiusIn,Shield_RadiusOut,Shield_Thickness,Shield_Rpu,Cable_Full_Diametr,D,Cud,Pipe_Yes) VALUES"
        "(1,'10 kV','APvP 1x240/35',10,0,1,0,240,9.2,0.125,0,4.5,0,35,14.7,15.2,0.5,0.524,19.2,0,0,0),"
        "(2,'6 kV','AAB 3x95',6,3,1,1,95,5.5,0.32,3,2.0,NULL,NULL,NULL,NULL,NULL,NULL,22,16,0,0),"
        "(3,'20 kV','N2XSY 1x150',20,0,0,0,150,7.3,0.124,0,5.5,0,25,13.4,13.9,0.5,0.727,17.5,0,0,0)");
    catalog::ExecCatalogSQL(
        db,
        "INSERT INTO Trans(Tag,Title,Type,Type2,N_Phase,N_Windings,N_nn,S,Ssn,Snn,U_V,U_S,U_N,"
        "Uk_VS,Uk_VN,Uk_SN,Pk_VS,Pk_VN,Pk_SN,Pxx,Ixx,Y_VN,Y_SN,Y_NN,RPN,RPN_Side,RPN_U,RPN_N_Plus,RPN_N_Minus,"
        "RPN_Step_Plus,RPN_Step_Minus) VALUES"
        "(1,'ТДН-16000/110',0,'Трансформатор',3,2,0,16,0,16,115,0,11,0,10.5,0,0,85,0,18,0.7,0,1,2,0,0,115,9,9,"
        "1.78,1.78),"
        "(2,'ТДТН-40000/110',0,'Трансформатор',3,3,0,40,40,40,115,38.5,11,10.5,17.5,6.5,200,200,200,39,0.6,0,0,2,"
        "0,0,115,9,9,1.78,1.78)");
    catalog::ExecCatalogSQL(
        db,
        "INSERT INTO Reactor(Tag,Title,Un,\"In\",Xr,dP,Ksv,ReacType,LossBasis,Qnom,Lnom,UnNeutral) VALUES"
        "(1,'РБ-10-1000-0,56',10,1000,0.56,8.3,0,1,1,0,0,0),"
        "(2,'РБС-10-2x1600-0,35',10,1600,0.35,0,0.5,2,0,0,0,0),"
        "(3,'РОМ-110-33',110,0,0,0,0,6,0,33,0,0)");
    catalog::CatalogCommit(db);
}

// Two conductors and a shield wire (Ω/km, diameter and GMD mm), an
// insulator string (L mm) and a 110 kV tower with one circuit and one
// shield wire (coordinates mm, height above ground). The tower is stored
// the way its window stores it.
inline void AddWireAndTowerRecords(const std::string& path) {
    catalog::TCatalogDatabase db(path, false);
    catalog::ExecCatalogSQL(
        db,
        "INSERT INTO Conductor(\"Group\",Title,RTemp1_50,XTemp1_50,Diametr,GMD,Cond_mm,typewire) VALUES"
        "('AC','AC-70/11',0.422,0.444,11.4,4.4,0,0),('AC','AC-240/32',0.118,0.405,21.6,8.4,0,0),"
        "('TK','TK-50',3.5,0.8,9.1,3.5,0,1)");
    catalog::ExecCatalogSQL(
        db, "INSERT INTO Isolator(\"Group\",Title,L,Isol_mm,typeinsulator) VALUES('PS','PS-70E',127,0,0)");
    catalog::CatalogCommit(db);
    auto point = [](const char* phase, double x_mm, double y_mm) {
        return catalog::TTowerPoint{.Position_Number = 1, .Phase = phase, .X_Coord = x_mm, .Y_Coord = y_mm,
                                    .HasX = true, .HasY = true};
    };
    catalog::TTowerDraft tower{.Title = "P110-1",
                               .Group = "P",
                               .U = 110,
                               .Tower_mm = 0,
                               .CondPoints = {point("A", -3000, 20000), point("B", 0, 22000), point("C", 3000, 20000)},
                               .NeutPoints = {point("T", 0, 26000)}};
    catalog::SaveTower(db, tower, "", "2026-01-05 10:00:00");
}

// The default catalog of the configured settings with the records above;
// returns its path.
inline std::string MakeSnapshotCatalog() {
    const std::string path = catalog::CreateDefaultCatalog(app::Config());
    AddPassportRecords(path);
    AddWireAndTowerRecords(path);
    return path;
}

}  // namespace korv::test
