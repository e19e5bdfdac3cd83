#pragma once
// A few cables, transformer nameplates and reactors for a catalog file:
// the passport windows' tests browse them, and the snapshot tool opens the
// catalog windows on them so that their lists are not empty.

#include <string>

#include "catalog/catalog_check.h"
#include "catalog/catalog_db.h"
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

// The default catalog of the configured settings with the records above;
// returns its path.
inline std::string MakeSnapshotCatalog() {
    const std::string path = catalog::CreateDefaultCatalog(app::Config());
    AddPassportRecords(path);
    return path;
}

}  // namespace korv::test
