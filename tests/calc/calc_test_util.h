#pragma once
// Builders of segments, rows and conductors for the engine tests.

#include <cmath>
#include <string>

#include "model/result_records.h"
#include "model/task_records.h"
#include "support/test_settings.h"

namespace korv::calctest {

using namespace korv::model;

using test::kAt50Hz;
using test::SettingsAt;

inline double Rel(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

inline struct_Wire MakeWire(int typewire, double d_mm, double r, double k) {
    struct_Wire w;
    w.typewire = typewire;
    w.mm = 0;
    w.d = d_mm;
    w.r50 = r;
    w.r60 = r;
    w.k = k;
    return w;
}

inline struct_PhaseCoord Point(double x_mm, double y_mm, int id = 0) {
    struct_PhaseCoord p;
    p.idCurrent = id;
    p.x = x_mm;
    p.y = y_mm;
    p.yNew = y_mm;
    return p;
}

// A three-phase circuit without insulators (yNew = y) and without sag.
inline struct_CN MakeCircuit(const struct_Wire& w, double ax, double ay, double bx, double by,
                             double cx, double cy) {
    struct_CN c;
    c.Yes = true;
    c.Wire = w;
    c.Nbaundle = 1;
    c.PhaseA = Point(ax, ay, 0);
    c.PhaseB = Point(bx, by, 1);
    c.PhaseC = Point(cx, cy, 2);
    return c;
}

inline struct_CN MakeShield(const struct_Wire& w, double x, double y, int mode) {
    struct_CN s;
    s.Wire = w;
    s.Nbaundle = 1;
    s.PhaseA = Point(x, y, 0);
    s.mode = mode;
    s.Yes = mode != 4;
    return s;
}

inline struct_varLC MakeOverheadRow(double rg) {
    struct_varLC row;
    row.Row = 2;
    row.typeLC = 0;
    row.General.Rg = rg;
    row.General.Dg = 0;
    return row;
}

inline struct_varSegment_LC MakeSegment(int type) {
    struct_varSegment_LC seg;
    seg.General.TypeSegment = type;
    seg.General.Col = 2;
    seg.General.name = "S1";
    seg.General.length = 1;
    seg.General.t = 20;
    seg.General.Step = 1;
    return seg;
}

// A result with one blank circuit per circuit of the segment, as the driver
// prepares it (overhead: circuits then shield wires used as phases, per row;
// cable: one per row).
inline struct_SegmentResult BlankResult(const struct_varSegment_LC& seg) {
    struct_SegmentResult r;
    std::size_t n = 0;
    for (const struct_varLC& row : seg.Lines) {
        if (seg.General.TypeSegment == 1) {
            ++n;
            continue;
        }
        n += row.Line.Circuits.size();
        for (const struct_CN& s : row.Line.Neutrales)
            if (s.mode == 3) ++n;
    }
    r.circuits.resize(n);
    return r;
}

}  // namespace korv::calctest
