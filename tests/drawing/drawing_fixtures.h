#pragma once
// Rows the picture tests draw: a double-circuit overhead row, transformer
// rows of every scheme, reactor rows and cables.

#include "drawing/overhead_drawing.h"
#include "model/line_records.h"
#include "model/tat_records.h"

namespace korv::test {

inline model::struct_PhaseCoord Phase(double x, double y, double y_new) {
    model::struct_PhaseCoord p;
    p.x = x;
    p.y = y;
    p.yNew = y_new;
    return p;
}

// A 110 kV double-circuit tower (mm): circuit 1 on the left, circuit 2
// mirrored on the right, insulator strings of 1.4 m, one shield wire on top.
inline model::struct_varLC DoubleCircuitRow() {
    model::struct_varLC row;
    row.typeLC = 0;
    for (int side : {-1, 1}) {
        model::struct_CN cn;
        cn.Yes = true;
        cn.PhaseA = Phase(side * 4200, 19000, 17600);
        cn.PhaseB = Phase(side * 6200, 23000, 21600);
        cn.PhaseC = Phase(side * 4200, 27000, 25600);
        cn.Sag = 8000;
        cn.Hmin = 6;
        row.Line.Circuits.push_back(cn);
    }
    model::struct_CN sw;
    sw.Yes = true;
    sw.mode = 1;
    sw.PhaseA = Phase(0, 31000, 31000);
    sw.Sag = 6500;
    sw.Hmin = 0;
    row.Line.Neutrales.push_back(sw);
    return row;
}

}  // namespace korv::test

namespace korv::test {

// A transformer row of the scheme (type, phases, windings, LV sections),
// connections HV, MV, LV.
inline model::struct_varTAT TatRow(int type, int phases, int windings, int sections, int yd_vn = 0, int yd_sn = 1,
                                   int yd_nn = 2) {
    model::struct_varTAT row;
    row.TAT.Title = "T";
    row.TAT.T_Type = type;
    row.TAT.N_Phase = phases;
    row.TAT.N_Windings = windings;
    row.TAT.n_nn = sections;
    row.YD_VN = yd_vn;
    row.YD_SN = yd_sn;
    row.YD_NN = yd_nn;
    return row;
}

// The row giving a scheme code.
inline model::struct_varTAT TatRowOfCode(int code) {
    switch (code) {
        case 10: return TatRow(0, 3, 2, 0);
        case 11: return TatRow(0, 3, 3, 0);
        case 12: return TatRow(0, 1, 2, 0);
        case 13: return TatRow(0, 1, 3, 0);
        case 20: return TatRow(2, 3, 2, 2);
        case 21: return TatRow(2, 3, 2, 3);
        case 22: return TatRow(2, 1, 2, 2);
        case 23: return TatRow(2, 1, 2, 3);
        case 30: return TatRow(1, 3, 3, 0);
        case 31: return TatRow(1, 1, 3, 0);
        case 40: return TatRow(3, 3, 3, 2);
        case 41: return TatRow(3, 3, 3, 3);
        case 42: return TatRow(3, 1, 3, 2);
        case 43: return TatRow(3, 1, 3, 3);
        default: return TatRow(7, 3, 2, 0);
    }
}

inline model::struct_Z Z(double r, double x) {
    model::struct_Z z;
    z.R = r;
    z.X = x;
    return z;
}

// A reactor row of a kind with its buses; values only where set below.
inline model::struct_varReac ReacRow(int type) {
    model::struct_varReac row;
    row.Reac.Title = "RBA-10-1000";
    row.Reac.ReacType = static_cast<std::uint8_t>(type);
    row.Bus_VN = "101";
    row.Bus_NN = "102";
    row.Bus_NN1 = "103";
    row.Bus_NN2 = "104";
    row.Bus_Center = "100";
    row.ZeroMode = 2;
    return row;
}

// A calculated duplex reactor: common leg -j5, legs 0.015 + j15 ohm.
inline model::struct_varReac DuplexRow() {
    model::struct_varReac row = ReacRow(2);
    row.ModelCalculated = true;
    row.Z_VN.Z1 = row.Z_VN.Z0 = Z(0, -5);
    row.Z_NN1.Z1 = row.Z_NN1.Z0 = Z(0.015, 15);
    row.Z_NN2.Z1 = row.Z_NN2.Z0 = Z(0.015, 15);
    return row;
}

// A calculated shunt reactor with a neutral reactor for single-pole
// reclosing: the positive sequence through the shunt branch, the zero
// sequence through the winding and the neutral reactor.
inline model::struct_varReac NeutralReactorRow() {
    model::struct_varReac row = ReacRow(8);
    row.Reac.Title = "RODC-60000/500";
    row.Bus_VN = "501";
    row.Bus_Center = "N1";
    row.NeutralMode = 3;
    row.ModelCalculated = true;
    row.Z_VN.Z1 = Z(4.63, 1388.89);
    row.Z_NN1.Z0 = Z(4.63, 1388.89);
    row.Z_NN2.Z0 = Z(0, 600);
    return row;
}

// Cables (mm): a three-core shielded cable whose insulation fits, a
// single-core shielded one and a three-core unshielded one.
inline model::struct_Cable ThreeCoreCable() {
    model::struct_Cable c;
    c.Title = "3x240";
    c.Core_Count = 2;
    c.Cable_Full_Diametr = 40;
    c.Conductor_Radius = 9;
    c.Insulator_Thickness = 4.5;
    c.D = 27;
    c.Shield_RadiusIn = 33;
    c.Shield_RadiusOut = 35;
    c.Conductor_F = 240;
    c.Shield_F = 50;
    c.Conductor_Material = 1;
    c.Shield_Material = 0;
    c.Conductor_Segment = 0;
    return c;
}

inline model::struct_Cable SingleCoreCable() {
    model::struct_Cable c;
    c.Title = "1x800";
    c.Core_Count = 0;
    c.Cable_Full_Diametr = 50;
    c.Conductor_Radius = 17;
    c.Insulator_Thickness = 14;
    c.Shield_RadiusIn = 33;
    c.Shield_RadiusOut = 35;
    c.Conductor_F = 800;
    c.Shield_F = 95;
    c.Conductor_Material = 0;
    c.Shield_Material = 0;
    c.Conductor_Segment = 1;
    return c;
}

}  // namespace korv::test
