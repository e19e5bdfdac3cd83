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
