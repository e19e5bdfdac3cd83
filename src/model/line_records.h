#pragma once
// Sheets, segments and rows of the three line kinds (overhead, cable,
// mixed), down to the conductor, insulator, phase-position, cable and laying
// records. Plain values; a record created empty is all zero. The field
// order is the task file's key order; see core_types.h for the visitor
// protocol.

#include <cstdint>
#include <string>
#include <vector>

#include "model/core_types.h"

namespace korv::model {

// A conductor or ground wire (copy of its catalog record).
struct struct_Wire {
    std::string Title;
    std::int32_t typewire = 0;  // 0 phase conductor, 1 ground wire
    std::int32_t mm = 0;        // unit of d: 0 mm, 1 in
    double d = 0;    // diameter, in the unit mm names
    double r50 = 0;  // Ω/km at 50 Hz
    double x50 = 0;  // Ω/km at 50 Hz; 0: not given, k is used
    double r60 = 0;  // Ω/km at 60 Hz
    double x60 = 0;  // Ω/km at 60 Hz
    double k = 0;    // "K gmd", the factor of the geometric mean radius (no unit)
    double gmd = 0;  // the catalog's GMD value, kept
    bool operator==(const struct_Wire&) const = default;
};

template <RecordOf<struct_Wire> R, class V>
void VisitFields(R& r, V&& v) {
    v("Title", r.Title);
    v("typewire", r.typewire);
    v("mm", r.mm);
    v("d", r.d);
    v("r50", r.r50);
    v("x50", r.x50);
    v("r60", r.r60);
    v("x60", r.x60);
    v("k", r.k);
    v("gmd", r.gmd);
}

// An insulator (copy of its catalog record).
struct struct_Insulator {
    std::string Title;
    std::int32_t typeinsulator = 0;  // 0 glass or porcelain, 1 polymer
    std::int32_t mm = 0;             // unit of l: 0 mm, 1 in
    double l = 0;                    // length of one insulator, in the unit mm names
    bool operator==(const struct_Insulator&) const = default;
};

template <RecordOf<struct_Insulator> R, class V>
void VisitFields(R& r, V&& v) {
    v("Title", r.Title);
    v("typeinsulator", r.typeinsulator);
    v("mm", r.mm);
    v("l", r.l);
}

// Position of one phase conductor; x, y, yNew always in millimetres.
struct struct_PhaseCoord {
    std::int32_t idCurrent = 0;  // 0 A, 1 B, 2 C
    double x = 0;         // mm, horizontal, on the tower
    double y = 0;         // mm, height of the attachment point
    double yNew = 0;      // mm, height of the conductor below its insulator string
    std::int32_t mm = 0;  // display unit: 0 mm, 1 in, 2 m, 3 ft
    bool operator==(const struct_PhaseCoord&) const = default;
};

template <RecordOf<struct_PhaseCoord> R, class V>
void VisitFields(R& r, V&& v) {
    v("idCurrent", r.idCurrent);
    v("x", r.x);
    v("y", r.y);
    v("yNew", r.yNew);
    v("mm", r.mm);
}

// Bits of struct_CN::Errorflag.
inline constexpr std::int32_t kErrPhaseAYZero = 1;
inline constexpr std::int32_t kErrPhaseBYZero = 2;
inline constexpr std::int32_t kErrPhaseCYZero = 4;
inline constexpr std::int32_t kErrWireDZero = 8;
inline constexpr std::int32_t kErrPhasesABCoincide = 16;
inline constexpr std::int32_t kErrPhasesACCoincide = 32;
inline constexpr std::int32_t kErrPhasesBCCoincide = 64;
inline constexpr std::int32_t kErrSameAOtherCircuit = 256;
inline constexpr std::int32_t kErrSameBOtherCircuit = 512;
inline constexpr std::int32_t kErrSameCOtherCircuit = 1024;
inline constexpr std::int32_t kErrCrossPhaseOtherCircuit = 2048;
// Bit 30 of struct_Line::Errorflag: the line has no circuit.
inline constexpr std::int32_t kErrLineNoCircuit = 1073741824;

// One conductor set: a circuit (three phases) or a shield wire (PhaseA).
struct struct_CN {
    std::int32_t idCurrent = 0;
    std::int32_t Row = 0;
    std::int32_t Calc_Row = 0;
    bool Yes = false;
    std::string Name;
    struct_Wire Wire;
    double Lbaundle = 0;           // mm
    std::int32_t Nbaundle = 0;
    struct_Insulator Insulator;
    std::int32_t CountInsulators = 0;
    double Hmin = 0;               // m
    double Sag = 0;                // mm
    struct_PhaseCoord PhaseA;
    struct_PhaseCoord PhaseB;
    struct_PhaseCoord PhaseC;
    struct_Z01 ZSelf;              // not saved: filled by the calculation
    std::int32_t mode = 0;         // shield wire: 0..4
    std::string Bus1;
    std::string Bus2;
    std::int32_t Par = 0;
    std::int32_t Nel = 0;
    bool flag = false;
    std::int32_t Errorflag = 0;
    bool operator==(const struct_CN&) const = default;
};

template <RecordOf<struct_CN> R, class V>
void VisitFields(R& r, V&& v) {
    v("idCurrent", r.idCurrent);
    v("Row", r.Row);
    v("Calc_Row", r.Calc_Row);
    v("Yes", r.Yes);
    v("Name", r.Name);
    v("Wire", r.Wire);
    v("Lbaundle", r.Lbaundle);
    v("Nbaundle", r.Nbaundle);
    v("Insulator", r.Insulator);
    v("CountInsulators", r.CountInsulators);
    v("Hmin", r.Hmin);
    v("Sag", r.Sag);
    v("PhaseA", r.PhaseA);
    v("PhaseB", r.PhaseB);
    v("PhaseC", r.PhaseC);
    // ZSelf has no key.
    v("mode", r.mode);
    v("Bus1", r.Bus1);
    v("Bus2", r.Bus2);
    v("Par", r.Par);
    v("Nel", r.Nel);
    v("flag", r.flag);
    v("Errorflag", r.Errorflag);
}

// Tower and line data.
struct struct_Line {
    std::string Tower;
    double UTower = 0;  // kV
    double Hmin = 0;    // m
    double Sag = 0;     // kept and saved; the calculation takes the conductors' own (mm)
    bool flag = false;  // geometry fault
    std::int32_t Errorflag = 0;
    bool operator==(const struct_Line&) const = default;
};

template <RecordOf<struct_Line> R, class V>
void VisitFields(R& r, V&& v) {
    v("Tower", r.Tower);
    v("UTower", r.UTower);
    v("Hmin", r.Hmin);
    v("Sag", r.Sag);
    v("flag", r.flag);
    v("Errorflag", r.Errorflag);
}

// The overhead-line part of a row.
struct struct_varLine {
    std::int32_t idCurrent = 0;
    std::int32_t Row = 0;
    std::int32_t RowHight = 0;
    std::int32_t Calc_Row = 0;
    struct_Line General;
    std::vector<struct_CN> Circuits;
    std::vector<struct_CN> Neutrales;
    bool operator==(const struct_varLine&) const = default;
};

template <RecordOf<struct_varLine> R, class V>
void VisitFields(R& r, V&& v) {
    v("idCurrent", r.idCurrent);
    v("Row", r.Row);
    v("RowHight", r.RowHight);
    v("Calc_Row", r.Calc_Row);
    v("General", r.General);
    v("Circuits", r.Circuits);
    v("Neutrales", r.Neutrales);
}

// Earth and route data of a row. Offsets in m (overhead) or mm (cable).
struct struct_GeneralLC {
    double Rg = 0;  // Ω·m
    double Dg = 0;  // m
    double PoTXbegin = 0;  // horizontal offset at the start of the segment
    double PoTXend = 0;    // at its end
    double PoTYbegin = 0;  // vertical offset at the start
    double PoTYend = 0;    // at the end
    std::int32_t Step = 0;
    bool flagPOT = false;
    bool operator==(const struct_GeneralLC&) const = default;
};

template <RecordOf<struct_GeneralLC> R, class V>
void VisitFields(R& r, V&& v) {
    v("Rg", r.Rg);
    v("Dg", r.Dg);
    v("PoTXbegin", r.PoTXbegin);
    v("PoTXend", r.PoTXend);
    v("PoTYbegin", r.PoTYbegin);
    v("PoTYend", r.PoTYend);
    v("Step", r.Step);
    v("flagPOT", r.flagPOT);
}

// Laying of a cable line.
struct struct_Line_Cable {
    double U = 0;                   // kV
    std::int32_t PositionABC = 0;   // 0 horizontal, 1 vertical, 2 trefoil, 3 custom
    double Ax = 0;                  // mm, centre of phase A
    double Ay = 0;                  // mm
    double Bx = 0;                  // mm, of phase B
    double By = 0;                  // mm
    double Cx = 0;                  // mm, of phase C
    double Cy = 0;                  // mm
    std::int32_t Mode = 0;          // screen earthing 0..3
    double T = 0;                   // °C
    bool operator==(const struct_Line_Cable&) const = default;
};

template <RecordOf<struct_Line_Cable> R, class V>
void VisitFields(R& r, V&& v) {
    v("U", r.U);
    v("PositionABC", r.PositionABC);
    v("Ax", r.Ax);
    v("Ay", r.Ay);
    v("Bx", r.Bx);
    v("By", r.By);
    v("Cx", r.Cx);
    v("Cy", r.Cy);
    v("Mode", r.Mode);
    v("T", r.T);
}

// A cable (copy of its catalog record).
struct struct_Cable {
    std::string Title;
    std::string Group;
    double U = 0;                    // kV, rated voltage
    double Dv = 0;                   // a catalog value kept with the duct data; no unit known
    double Cud = 0;                  // µF/km, capacitance per unit length
    double D = 0;                    // mm, centre spacing Dab of the cores of a three-core cable
    double D12 = 0;                  // from legacy studies, kept unchanged; no unit known
    double D13 = 0;                  // as D12
    double D23 = 0;                  // as D12
    std::int32_t Core_Count = 0;
    std::int32_t Core_ABC = 0;
    std::int32_t Conductor_Material = 0;
    double Conductor_F = 0;          // mm², core cross-section F1
    std::int32_t Conductor_Segment = 0;
    double Conductor_Radius = 0;     // mm, core radius R1
    double Conductor_Rpu = 0;        // Ω/km, core DC resistance at 20 °C
    std::int32_t Insulator_Material = 0;
    double Insulator_Thickness = 0;  // mm, T2
    std::int32_t Shield_Material = 0;
    double Shield_F = 0;             // mm², screen cross-section F2
    double Shield_Rpu = 0;           // Ω/km, screen resistance
    double Shield_RadiusIn = 0;      // mm, inner screen radius R2
    double Shield_RadiusOut = 0;     // mm, outer screen radius R3
    double Shield_Thickness = 0;     // mm, T1
    double Cable_Full_Diametr = 0;   // mm, the outer radius Rc, despite the name
    bool Pipe_Yes = false;
    double Pipe_DistanceToCore = 0;  // mm, duct distance L
    double Pipe_Angle = 0;           // duct angle, as the catalog holds it
    double Pipe_RadiusIn = 0;        // mm, inner duct radius R5
    double Pipe_RadiusOut = 0;       // mm, outer duct radius R6
    double Pipe_Thickness = 0;       // mm, duct wall T3
    double Pipe_I = 0;               // duct value I, as the catalog holds it
    double Pipe_Mr = 0;              // relative permeability μr of the duct (no unit)
    bool operator==(const struct_Cable&) const = default;
};

template <RecordOf<struct_Cable> R, class V>
void VisitFields(R& r, V&& v) {
    v("Title", r.Title);
    v("Group", r.Group);
    v("U", r.U);
    v("Dv", r.Dv);
    v("Cud", r.Cud);
    v("D", r.D);
    v("D12", r.D12);
    v("D13", r.D13);
    v("D23", r.D23);
    v("Core_Count", r.Core_Count);
    v("Core_ABC", r.Core_ABC);
    v("Conductor_Material", r.Conductor_Material);
    v("Conductor_F", r.Conductor_F);
    v("Conductor_Segment", r.Conductor_Segment);
    v("Conductor_Radius", r.Conductor_Radius);
    v("Conductor_Rpu", r.Conductor_Rpu);
    v("Insulator_Material", r.Insulator_Material);
    v("Insulator_Thickness", r.Insulator_Thickness);
    v("Shield_Material", r.Shield_Material);
    v("Shield_F", r.Shield_F);
    v("Shield_Rpu", r.Shield_Rpu);
    v("Shield_RadiusIn", r.Shield_RadiusIn);
    v("Shield_RadiusOut", r.Shield_RadiusOut);
    v("Shield_Thickness", r.Shield_Thickness);
    v("Cable_Full_Diametr", r.Cable_Full_Diametr);
    v("Pipe_Yes", r.Pipe_Yes);
    v("Pipe_DistanceToCore", r.Pipe_DistanceToCore);
    v("Pipe_Angle", r.Pipe_Angle);
    v("Pipe_RadiusIn", r.Pipe_RadiusIn);
    v("Pipe_RadiusOut", r.Pipe_RadiusOut);
    v("Pipe_Thickness", r.Pipe_Thickness);
    v("Pipe_I", r.Pipe_I);
    v("Pipe_Mr", r.Pipe_Mr);
}

// The cable-line part of a row. Nel precedes Par here, unlike struct_CN.
struct struct_varLine_Cable {
    std::int32_t idCurrent = 0;
    std::int32_t Row = 0;
    std::int32_t Calc_Row = 0;
    std::string Name;
    std::string Bus1;
    std::string Bus2;
    std::int32_t Nel = 0;
    std::int32_t Par = 0;
    struct_Z01 Z;  // per km, written by the cable calculation and saved
    struct_Line_Cable General;
    struct_Cable Cable;
    bool operator==(const struct_varLine_Cable&) const = default;
};

template <RecordOf<struct_varLine_Cable> R, class V>
void VisitFields(R& r, V&& v) {
    v("idCurrent", r.idCurrent);
    v("Row", r.Row);
    v("Calc_Row", r.Calc_Row);
    v("Name", r.Name);
    v("Bus1", r.Bus1);
    v("Bus2", r.Bus2);
    v("Nel", r.Nel);
    v("Par", r.Par);
    v("Z", r.Z);
    v("General", r.General);
    v("Cable", r.Cable);
}

// One row of a line segment; typeLC names the part in use.
struct struct_varLC {
    std::int32_t idCurrent = 0;
    std::int32_t Row = 0;
    std::int32_t typeLC = 0;  // 0 overhead (Line), 1 cable (Cable)
    struct_GeneralLC General;
    struct_varLine Line;
    struct_varLine_Cable Cable;
    bool operator==(const struct_varLC&) const = default;
};

template <RecordOf<struct_varLC> R, class V>
void VisitFields(R& r, V&& v) {
    v("idCurrent", r.idCurrent);
    v("Row", r.Row);
    v("typeLC", r.typeLC);
    v("General", r.General);
    v("Line", r.Line);
    v("Cable", r.Cable);
}

// Header of a line segment.
struct struct_Segment {
    std::int32_t TypeSegment = 0;  // 0 overhead, 1 cable
    std::int32_t Col = 0;
    std::int32_t ColWidth = 0;
    std::int32_t RowCount = 0;
    std::string name;
    double length = 0;             // in the unit mm names
    std::int32_t mm = 0;           // unit of length: 0 km, 1 mi
    double t = 0;                  // °C
    bool flag = false;
    bool flagPoT = false;
    std::int32_t QxABC = 0;        // 0 "ABC", 1 "Q × ABC"
    std::int32_t Step = 0;
    bool operator==(const struct_Segment&) const = default;
};

template <RecordOf<struct_Segment> R, class V>
void VisitFields(R& r, V&& v) {
    v("TypeSegment", r.TypeSegment);
    v("Col", r.Col);
    v("ColWidth", r.ColWidth);
    v("RowCount", r.RowCount);
    v("name", r.name);
    v("length", r.length);
    v("mm", r.mm);
    v("t", r.t);
    v("flag", r.flag);
    v("flagPoT", r.flagPoT);
    v("QxABC", r.QxABC);
    v("Step", r.Step);
}

// One segment (grid column) of a line sheet; also a library segment file.
struct struct_varSegment_LC {
    std::int32_t idCurrent = 0;
    struct_Segment General;
    std::vector<struct_varLC> Lines;
    bool operator==(const struct_varSegment_LC&) const = default;
};

template <RecordOf<struct_varSegment_LC> R, class V>
void VisitFields(R& r, V&& v) {
    v("idCurrent", r.idCurrent);
    v("General", r.General);
    v("Lines", r.Lines);
}

// One sheet of lines (kinds 0, 1 and 2).
struct struct_sheetLC {
    std::int32_t idcurrent = 0;
    std::int32_t Mode = 0;
    std::string title;
    std::int32_t ColCount = 0;
    std::int32_t RowCount = 0;
    std::int32_t RowHight = 0;
    std::int32_t ColWidth = 0;
    std::vector<struct_varSegment_LC> Segments;
    bool operator==(const struct_sheetLC&) const = default;
};

template <RecordOf<struct_sheetLC> R, class V>
void VisitFields(R& r, V&& v) {
    v("idcurrent", r.idcurrent);
    v("Mode", r.Mode);
    v("title", r.title);
    v("ColCount", r.ColCount);
    v("RowCount", r.RowCount);
    v("RowHight", r.RowHight);
    v("ColWidth", r.ColWidth);
    v("Segments", r.Segments);
}

}  // namespace korv::model
