#pragma once
// Segments the plan view, the modelling charts and the modelling window are
// drawn and tested with: a cable trench of three lines (two single-core
// lines, one three-core cable) and an overhead segment of two rows.

#include "drawing_fixtures.h"
#include "model/line_records.h"

namespace korv::test {

// A cable row at the offset (mm) with its phases relative to it.
inline model::struct_varLC CableLine(int row, double x_begin, double x_end, double y, int step, int core_count,
                                     double outer_radius, double conductor_radius, double ax, double ay, double bx,
                                     double by, double cx, double cy) {
    model::struct_varLC line;
    line.idCurrent = row - 1;
    line.Row = row;
    line.typeLC = 1;
    line.General.PoTXbegin = x_begin;
    line.General.PoTXend = x_end;
    line.General.PoTYbegin = y;
    line.General.PoTYend = y;
    line.General.Step = step;
    line.Cable.Cable.Title = core_count >= 2 ? "3x240" : "1x630";
    line.Cable.Cable.Core_Count = core_count;
    line.Cable.Cable.Cable_Full_Diametr = outer_radius;
    line.Cable.Cable.Conductor_Radius = conductor_radius;
    line.Cable.General.Ax = ax;
    line.Cable.General.Ay = ay;
    line.Cable.General.Bx = bx;
    line.Cable.General.By = by;
    line.Cable.General.Cx = cx;
    line.Cable.General.Cy = cy;
    return line;
}

// Three lines in a trench 2.4 km long (mm): line 1 flat at x 0, depth
// 1500; line 2 in trefoil, its offset running from 1200 to 2000 in four
// steps; line 3 a three-core cable at -900, depth 1000.
inline model::struct_varSegment_LC CableTrenchSegment() {
    model::struct_varSegment_LC s;
    s.idCurrent = 0;
    s.General.TypeSegment = 1;
    s.General.Col = 1;
    s.General.name = "Trench 1";
    s.General.length = 2.4;
    s.Lines.push_back(CableLine(1, 0, 0, -1500, 1, 0, 45, 15, 0, 0, 250, 0, 500, 0));
    s.Lines.push_back(CableLine(2, 1200, 2000, -1500, 4, 0, 45, 15, 0, 87, -50, 0, 50, 0));
    s.Lines.push_back(CableLine(3, -900, -900, -1000, 1, 2, 40, 9, 0, 15.6, -13.5, -7.8, 13.5, -7.8));
    return s;
}

// A single-circuit row with one shield wire (mm).
inline model::struct_varLC SingleCircuitRow() {
    model::struct_varLC row;
    row.typeLC = 0;
    model::struct_CN cn;
    cn.Yes = true;
    cn.PhaseA = Phase(-4000, 18000, 16600);
    cn.PhaseB = Phase(0, 22000, 20600);
    cn.PhaseC = Phase(4000, 18000, 16600);
    cn.Sag = 7000;
    cn.Hmin = 6;
    row.Line.Circuits.push_back(cn);
    model::struct_CN sw;
    sw.Yes = true;
    sw.mode = 1;
    sw.PhaseA = Phase(0, 26000, 26000);
    row.Line.Neutrales.push_back(sw);
    return row;
}

// Two overhead rows 12.5 km long (m): the double-circuit row at offset 0,
// the single-circuit row converging from 35 to 20.
inline model::struct_varSegment_LC OverheadSegment() {
    model::struct_varSegment_LC s;
    s.idCurrent = 0;
    s.General.TypeSegment = 0;
    s.General.Col = 1;
    s.General.name = "Corridor";
    s.General.length = 12.5;
    model::struct_varLC a = DoubleCircuitRow();
    a.Row = 1;
    s.Lines.push_back(a);
    model::struct_varLC b = SingleCircuitRow();
    b.Row = 2;
    b.General.PoTXbegin = 35;
    b.General.PoTXend = 20;
    s.Lines.push_back(b);
    return s;
}

}  // namespace korv::test
