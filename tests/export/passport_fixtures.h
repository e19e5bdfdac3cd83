#pragma once
// Segments, details, transformer and reactor rows the passport tests build
// pages of, and helpers that read a page back as text. Every number a test
// expects from these fixtures is worked out by hand beside the test.

#include <string>
#include <vector>

#include "calc/calc_details.h"
#include "export/passport_page.h"
#include "export/report_fixtures.h"
#include "model/task_records.h"

namespace korv::test {

using namespace korv::model;
using namespace korv::calc;
using exportx::TPassportCell;
using exportx::TPassportPage;
using exportx::TPassportSketch;
using reportfix::Series;
using reportfix::ZeroBranch;

// The cells of one page row as "half-column:span:text" in list order,
// numbers marked "#" and headings "*".
inline std::vector<std::string> RowCells(const TPassportPage& page, int row) {
    std::vector<std::string> out;
    for (const TPassportCell& c : page.Cells) {
        if (c.Row != row) continue;
        std::string s = std::to_string(c.Col) + ":" + std::to_string(c.Span) + ":";
        if (c.IsNumber) s += "#";
        if (c.Header) s += "*";
        if (c.HasColor) s += "color";
        s += c.Text;
        out.push_back(s);
    }
    return out;
}

// The first row whose first cell's text is exactly text; -1 when none.
inline int FindRow(const TPassportPage& page, const std::string& text, int from = 0) {
    for (const TPassportCell& c : page.Cells)
        if (c.Row >= from && c.Text == text) return c.Row;
    return -1;
}

// Every page row as its cells, in row order.
inline std::vector<std::vector<std::string>> PageRows(const TPassportPage& page) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < page.RowCount; ++r) rows.push_back(RowCells(page, r));
    return rows;
}

// The sketches as "kind col row colspan rowspan".
inline std::vector<std::string> SketchPlaces(const TPassportPage& page) {
    std::vector<std::string> out;
    for (const TPassportSketch& s : page.Sketches)
        out.push_back(std::to_string(static_cast<int>(s.Kind)) + " " + std::to_string(s.Col) + " " +
                      std::to_string(s.Row) + " " + std::to_string(s.ColSpan) + " " + std::to_string(s.RowSpan));
    return out;
}

inline struct_PhaseCoord At(double x_mm, double y_mm) {
    struct_PhaseCoord p;
    p.x = x_mm;
    p.y = y_mm;
    p.yNew = y_mm;
    return p;
}

// A circuit of AC 240/32 on glass strings of 8 PS70 insulators of 170 mm:
// each string is (1.5 + 8) × 170 = 1615 mm long.
inline struct_CN Circuit(int id, double side, const std::string& bus1, const std::string& bus2) {
    struct_CN c;
    c.idCurrent = id;
    c.Yes = true;
    c.Wire.Title = "AC 240/32";
    c.Wire.d = 21.6;  // mm
    c.Wire.r50 = 0.118;
    c.Wire.k = 0.81;
    c.Nbaundle = 1;
    c.Insulator.Title = "PS70";
    c.Insulator.l = 170;
    c.CountInsulators = 8;
    c.Hmin = 6;
    c.PhaseA = At(side * 4000, 20000);
    c.PhaseB = At(side * 6000, 24000);
    c.PhaseC = At(side * 4000, 28000);
    c.Bus1 = bus1;
    c.Bus2 = bus2;
    return c;
}

inline struct_CN EarthWire(int id, int mode, double x_mm, double y_mm) {
    struct_CN w;
    w.idCurrent = id;
    w.Yes = true;
    w.mode = mode;
    w.Wire.Title = "C 70";
    w.Wire.typewire = 1;
    w.Wire.d = 11;
    w.Wire.r50 = 2.5;
    w.Wire.x50 = 0.65;
    w.PhaseA = At(x_mm, y_mm);
    return w;
}

// Segment 2 ("Line A", 12.5 km, 20 °C, 4 subdivisions, id 7):
// row 0 (task row 2, "OHL 1"): a double-circuit tower, circuits 1 and 2
//   mirrored (so both have the same lowest heights, sag and Hmin), an earth
//   wire used as a phase (mode 3, conductor 3 of the line's list) and one
//   that is absent (mode 4);
// row 1: not used (idCurrent -1), with one earth wire that still counts in
//   the earth-wire numbering;
// row 2 (task row 4, "OHL 3"): a single circuit 2 m higher (circuit 4), an
//   earth wire earthed at one end (earth wire 4), its route moving 10 m.
inline struct_varSegment_LC OverheadSegment() {
    struct_varSegment_LC seg;
    seg.idCurrent = 7;
    seg.General.TypeSegment = 0;
    seg.General.Col = 2;
    seg.General.name = "Line A";
    seg.General.length = 12.5;
    seg.General.t = 20;
    seg.General.Step = 4;

    struct_varLC r0;
    r0.idCurrent = 0;
    r0.Row = 2;
    r0.Line.idCurrent = 0;
    r0.Line.General.Tower = "P110-2";
    r0.Line.General.UTower = 110;
    r0.General.Rg = 100;
    r0.General.Dg = 935;
    r0.Line.Circuits = {Circuit(0, -1, "A", "B"), Circuit(1, 1, "A", "C")};
    r0.Line.Neutrales = {EarthWire(2, 3, 0, 32000), EarthWire(3, 4, 0, 30000)};

    struct_varLC r1;
    r1.idCurrent = -1;
    r1.Row = 3;
    r1.Line.idCurrent = 1;
    r1.Line.Neutrales = {EarthWire(0, 1, 0, 30000)};

    struct_varLC r2;
    r2.idCurrent = 2;
    r2.Row = 4;
    r2.Line.idCurrent = 2;
    r2.Line.General.Tower = "P35";
    r2.Line.General.UTower = 35;
    r2.General.Rg = 50;
    r2.General.Dg = 660;
    r2.General.PoTXend = 10;
    struct_CN c = Circuit(0, 1, "", "");
    c.PhaseA.y += 2000;
    c.PhaseB.y += 2000;
    c.PhaseC.y += 2000;
    r2.Line.Circuits = {c};
    r2.Line.Neutrales = {EarthWire(1, 1, 0, 33000)};

    seg.Lines = {r0, r1, r2};
    return seg;
}

// Objects: 1 circuit 1, 2 circuit 2, 3 the earth wire of row 1 used as a
// phase, 4 the earth wire of row 3 (task row 4), 5 no object.
// Series: two of the LL pair 1-1 (Rsr, own Dsr) that share a table row;
// the LL pair 1-2 for X0 twice (two table rows), its first one varying
// along the segment (8.0, 8.2, 8.4); an LT pair 1-4 and its TL mirror (one
// "LT/TL" row, the mirror left out); an LT pair 1-4 for B0 without a
// mirror; a TT own Ssr; a core-to-screen distance (no overhead column) that
// does not vary; a series naming object 9, beyond the list; the own Dsr of
// the earth wire used as a phase.
inline TSegmentCalcDetails OverheadDetails() {
    TSegmentCalcDetails d;
    d.SegmentId = 7;
    d.SegmentNo = 2;
    d.Kind = 0;
    d.Frequency = 60;
    d.Steps = 0;
    d.Objects = {reportfix::Object(1, 1, cokCircuit, 1), reportfix::Object(2, 1, cokCircuit, 2),
                 reportfix::Object(3, 1, cokShieldPhase, 1), reportfix::Object(4, 3, cokShield, 1)};
    d.DistanceSeries = {
        Series(cmbLL, 1, 1, cdkRsr, 0.0123),
        Series(cmbLL, 1, 1, cdkOwnDsr, 0.5),
        Series(cmbLL, 1, 2, cdkDsrForX0, 8.2, {{0, 8.0}, {0.5, 8.2}, {1, 8.4}}),
        Series(cmbLT, 1, 4, cdkDsrForX0, 12, {{0, 12}, {1, 12}}),
        Series(cmbTL, 4, 1, cdkDsrForX0, 12, {{0, 12}, {1, 12}}),
        Series(cmbTT, 4, 4, cdkOwnSsr, 30),
        Series(cmbLL, 1, 2, cdkDsrForX0, 8.3),
        Series(cmbLT, 1, 4, cdkDsrForB0, 11),
        Series(cmbLL, 1, 2, cdkDsrCoreShield, 1, {{0, 1}, {1, 1 + 5e-10}}),
        Series(cmbLL, 9, 2, cdkRsr, 2),
        Series(cmbLL, 3, 3, cdkOwnDsr, 0.007),
    };
    return d;
}

// A cable of 110 kV, three-core screened (type 2), no capacitance given
// (Cud 0), in a steel pipe; dimensions in mm.
inline struct_Cable ThreeCoreCable() {
    struct_Cable c;
    c.Title = "3x240/35";
    c.Group = "XLPE";
    c.U = 110;
    c.Core_Count = 2;
    c.Conductor_Material = 1;
    c.Conductor_F = 240;
    c.Conductor_Radius = 9.2;
    c.Conductor_Rpu = 0.0754;
    c.Insulator_Material = 0;
    c.Insulator_Thickness = 16;
    c.Shield_Material = 0;
    c.Shield_F = 35;
    c.Shield_RadiusIn = 27;
    c.Shield_RadiusOut = 28;
    c.Shield_Thickness = 1;
    c.Shield_Rpu = 0.524;
    c.Cable_Full_Diametr = 62;
    c.D = 58;
    c.Pipe_Yes = true;
    c.Pipe_RadiusIn = 150;
    c.Pipe_RadiusOut = 160;
    c.Pipe_Thickness = 10;
    c.Pipe_I = 0;
    c.Pipe_Mr = 300;
    c.Pipe_DistanceToCore = 20;
    c.Pipe_Angle = 90;
    return c;
}

// A single-core unscreened cable (type 1) with a given capacitance.
inline struct_Cable SingleCoreCable() {
    struct_Cable c;
    c.Title = "1x95";
    c.U = 10;
    c.Core_Count = 1;
    c.Conductor_F = 95;
    c.Conductor_Radius = 5.5;
    c.Conductor_Rpu = 0.193;
    c.Insulator_Thickness = 3.4;
    c.Cable_Full_Diametr = 12.5;
    c.Cud = 0.3;
    return c;
}

// Segment 3 ("Cable B", 2 km, id 4): row 0 (task row 2, "Cable line 1") the
// three-core cable, screens earthed at both ends (mode 2); row 1 (task row
// 1, so captioned by its index: "Cable line 2") the single-core cable, its
// route 250 mm to the right.
inline struct_varSegment_LC CableSegment() {
    struct_varSegment_LC seg;
    seg.idCurrent = 4;
    seg.General.TypeSegment = 1;
    seg.General.Col = 3;
    seg.General.name = "Cable B";
    seg.General.length = 2;
    seg.General.Step = 0;

    struct_varLC r0;
    r0.idCurrent = 0;
    r0.Row = 2;
    r0.typeLC = 1;
    r0.General.Rg = 20;
    r0.General.Dg = 500;
    r0.General.PoTYbegin = r0.General.PoTYend = -1200;
    r0.Cable.Name = "KL-1";
    r0.Cable.Bus1 = "S1";
    r0.Cable.Bus2 = "S2";
    r0.Cable.Cable = ThreeCoreCable();
    r0.Cable.General.PositionABC = 2;
    r0.Cable.General.Ax = 0;
    r0.Cable.General.Ay = 0;
    r0.Cable.General.Bx = 50;
    r0.Cable.General.By = 0;
    r0.Cable.General.Cx = 25;
    r0.Cable.General.Cy = 43.3;
    r0.Cable.General.Mode = 2;
    r0.Cable.General.T = 65;

    struct_varLC r1 = r0;
    r1.idCurrent = 1;
    r1.Row = 1;
    r1.General.PoTXbegin = r1.General.PoTXend = 250;
    r1.Cable.Name = "KL-2";
    r1.Cable.Cable = SingleCoreCable();
    r1.Cable.General.Mode = 1;
    r1.Cable.General.Cx = 100;
    r1.Cable.General.Cy = 0;

    seg.Lines = {r0, r1};
    return seg;
}

// Cores and screens of row 1; the core-to-screen distance and a mutual LT
// pair with its mirror.
inline TSegmentCalcDetails CableDetails() {
    TSegmentCalcDetails d;
    d.SegmentId = 4;
    d.SegmentNo = 3;
    d.Kind = 1;
    d.Frequency = 50;
    d.Steps = 3;
    d.Objects = {reportfix::Object(1, 1, cokCores, 0), reportfix::Object(2, 1, cokScreens, 0),
                 reportfix::Object(3, 2, cokCores, 0)};
    d.DistanceSeries = {
        Series(cmbLL, 1, 1, cdkDsrCoreShield, 0.0275),
        Series(cmbLT, 3, 2, cdkOwnDsr, 0.25, {{0, 0.25}, {1, 0.25}}),
        Series(cmbTL, 2, 3, cdkOwnDsr, 0.25, {{0, 0.25}, {1, 0.25}}),
    };
    return d;
}

// ---- Equipment ---------------------------------------------------------

inline struct_varTAT TatRow(int type, int phases, int windings, int sections) {
    struct_varTAT row;
    row.idCurrent = 0;
    row.Name = "T1";
    row.TAT.Title = " TDN-16000/110 ";
    row.TAT.T_Type = type;
    row.TAT.N_Phase = phases;
    row.TAT.N_Windings = windings;
    row.TAT.n_nn = sections;
    row.TAT.U_v = 115;
    row.TAT.U_s = 38.5;
    row.TAT.U_n = 11;
    row.TAT.S = 16;
    row.TAT.Ssn = 16;
    row.TAT.Snn = 16;
    row.TAT.Ivn = 80.3;
    row.TAT.Isn = 240;
    row.TAT.Inn = 840;
    row.TAT.uk_vn = 10.5;
    row.TAT.uk_vn_First = 10.2;
    row.TAT.uk_vn_Last = 10.9;
    row.TAT.pk_vn = 85;
    row.TAT.pxx = 18;
    row.TAT.ixx = 0.7;
    row.TAT.rpn = 0;
    row.TAT.RPN_U = 115;
    row.TAT.RPN_N_Plus = 9;
    row.TAT.RPN_N_Minus = 9;
    row.TAT.RPN_Step_Plus = 1.78;
    row.TAT.RPN_Step_Minus = 1.78;
    row.TAT.Y_VN = 0;
    row.TAT.Y_SN = 1;
    row.TAT.Y_NN = 2;
    row.Bus_VN = "10";
    row.Bus_SN = "20";
    row.Bus_NN = "30";
    row.Bus_NN1 = "31";
    row.Bus_NN2 = "32";
    row.Bus_Center = "40";
    row.YD_VN = 0;
    row.YD_SN = 1;
    row.YD_NN = 2;
    row.Nel = 5;
    row.U_V_R = 115;
    row.U_S_R = 38.5;
    row.U_N_R = 11;
    row.RPN = 1;
    return row;
}

// R = 3, X = 4: modulus 5 and the angle atan(4/3) = 53.1301° = 53°07′ →
// "53.07" (worked out by hand).
inline struct_CircuitResult Branch(int id, const std::string& bus1, const std::string& bus2) {
    struct_CircuitResult c;
    c.idCurrent = id;
    c.Bus1 = bus1;
    c.Bus2 = bus2;
    c.Z.Z1 = {3, 4, 5, 53.07, 1.25, 0.75, 1.0455};
    c.Z.Z0 = {6, 8, 10, 53.07, 0, 0, 1.0455};
    return c;
}

// A reactor row of catalog type t.
inline struct_varReac ReacRow(int type) {
    struct_varReac r;
    r.idCurrent = 0;
    r.Name = "LR1";
    r.Reac.Title = "RBA-10-1000";
    r.Reac.ReacType = static_cast<std::uint8_t>(type);
    r.Reac.Un = 10;
    r.Reac.I = 1000;
    r.Reac.Xr = 0.35;
    r.Reac.dp = 7.5;
    r.Reac.ksv = type == 2 ? 0.5 : 0;
    r.Reac.LossBasis = 1;
    r.Bus_VN = "1";
    r.Bus_NN = "2";
    r.Bus_NN1 = "3";
    r.Bus_NN2 = "4";
    r.Bus_Center = "5";
    return r;
}

}  // namespace korv::test
