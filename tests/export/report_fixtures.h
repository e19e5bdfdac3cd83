#pragma once
// Tasks and calculation details for the report sheets, built in code: the
// unit tests and the workbook the Python check reads use the same ones.

#include <string>
#include <vector>

#include "calc/calc_details.h"
#include "model/task_records.h"

namespace korv::reportfix {

using namespace korv::model;
using namespace korv::calc;

inline TCalcDistanceSeries Series(TCalcMatrixBlock block, int i, int j, TCalcDistanceKind kind, double value,
                                  std::vector<std::pair<double, double>> samples = {}) {
    TCalcDistanceSeries s;
    s.Block = block;
    s.I = i;
    s.J = j;
    s.Kind = kind;
    s.Value = value;
    int n = 1;
    for (auto [d, v] : samples) s.Samples.push_back({n++, d, v});
    return s;
}

inline TCalcMatrixItem Item(TCalcMatrixBlock block, TCalcMatrixStage stage, int i, int j,
                            std::initializer_list<TCalcValueKind> kinds, double value, double distance = 0,
                            int section = 0) {
    TCalcMatrixItem m;
    m.Block = block;
    m.Stage = stage;
    m.I = i;
    m.J = j;
    m.Distance = distance;
    m.SectionNo = section;
    for (TCalcValueKind k : kinds) {
        m.ValueKinds.Add(k);
        // Each kind gets its own value so a misplaced column shows.
        switch (k) {
            case cvR0: m.R0 = value; break;
            case cvX0: m.X0 = value * 10; break;
            case cvP0: m.P0 = value * 100; break;
            case cvB0: m.B0 = value * 1000; break;
        }
    }
    return m;
}

inline TCalcObject Object(int id, int line, TCalcObjectKind kind, int number) {
    TCalcObject o;
    o.Id = id;
    o.Line = line;
    o.Kind = kind;
    o.Number = number;
    return o;
}

// An overhead segment of 2.5 km: two circuits of line 1, a shield wire of
// line 2 ("North"), and an object on a line that does not exist. Pair 1-2
// varies along the segment (cross-sections at 0, 0.5 and 1), pair 1-1 has
// no samples, pair 1-3 one sample.
inline TSegmentCalcDetails OverheadDetails() {
    TSegmentCalcDetails s;
    s.SegmentId = 0;
    s.SegmentNo = 2;
    s.Name = "Alpha";
    s.Kind = 0;
    s.LengthKm = 2.5;
    s.Frequency = 50;
    s.Steps = 4;
    s.Lines = {{1, "", {0, 0}, {10, 0.5}, 100, 1000}, {2, "North", {-3, 1}, {-3, 1}, 250, 800}};
    s.Objects = {Object(1, 1, cokCircuit, 1), Object(2, 1, cokCircuit, 2), Object(3, 2, cokShield, 1),
                 Object(4, 9, cokShieldPhase, 3)};
    s.DistanceSeries = {
        Series(cmbLL, 1, 1, cdkOwnDsr, 0.1),
        Series(cmbLL, 1, 2, cdkDsrForX0, 5, {{0, 4}, {0.5, 5}, {1, 6}}),
        Series(cmbLL, 1, 2, cdkDsrForB0, 7, {{0, 7}, {0.5, 7.5}}),
        Series(cmbLT, 1, 3, cdkRsr, 9, {{0.25, 9.1}}),
        Series(cmbLL, 1, 1, cdkRsr, 0.2),
        Series(cmbLL, 1, 2, cdkSsrForB0, 3),
        Series(cmbLL, 1, 2, cdkOwnSsr, 3.5),
        Series(cmbTT, 4, 7, cdkOwnDsr, 0.05),
    };
    s.MatrixItems = {
        Item(cmbLL, cmsSectionLocal, 1, 2, {cvR0, cvX0}, 0.3, 0.5, 2),
        Item(cmbLL, cmsSectionLocal, 1, 2, {cvR0, cvX0}, 0.31, 0, 1),
        Item(cmbLL, cmsSeriesBeforeReduction, 1, 1, {cvR0, cvX0}, 0.05),
        Item(cmbLL, cmsSeriesBeforeReduction, 1, 2, {cvR0, cvX0}, 0.02),
        Item(cmbLL, cmsPotentialBeforeReduction, 1, 1, {cvP0}, 0.125),
        Item(cmbLL, cmsPotentialBeforeReduction, 1, 2, {cvP0}, 0.033),
        Item(cmbLL, cmsFinalCircuits, 1, 1, {cvR0, cvX0, cvB0}, 0.001),
    };
    s.HasPhaseDomain = 1;
    s.PhaseLabels = {"A", "B"};
    s.PhaseZ = {{{0.1, 0.7}, {0.05, 0.3}}, {{0.05, 0.3}, {0.12, 0.71}}};
    s.PhaseY = {{{0, 0, 0, 0, 3.1}, {0, 0, 0, 0, -0.4}}, {{0, 0, 0, 0, -0.4}, {0, 0, 0, 0, 3.2}}};
    return s;
}

// A cable segment of 2 km whose line starts 0.15 m right of and 1.2 m
// below the origin; every series has one sample, the first at 0.5.
inline TSegmentCalcDetails CableDetails() {
    TSegmentCalcDetails s;
    s.SegmentNo = 3;
    s.Name = "Beta";
    s.Kind = 1;
    s.LengthKm = 2;
    s.Frequency = 60;
    s.Steps = 1;
    s.Lines = {{1, "", {0.15, -1.2}, {0.15, -1.25}, 20, 500}};
    s.Objects = {Object(1, 1, cokCores, 0), Object(2, 1, cokScreens, 0)};
    s.DistanceSeries = {
        Series(cmbLL, 1, 1, cdkDsrCoreShield, 0.02, {{0.5, 0.021}}),
        Series(cmbTT, 2, 2, cdkOwnDsr, 0.04, {{0.75, 0.041}}),
        // The first series of a pair names it: this pair stays "Mutual".
        Series(cmbLT, 1, 2, cdkOwnDsr, 0.03, {{0.5, 0.031}}),
        Series(cmbLT, 1, 2, cdkDsrCoreShield, 0.035, {{0.5, 0.036}}),
    };
    return s;
}

inline struct_CircuitResult ResultCircuit(int id, int calc_row, const std::string& bus1, const std::string& bus2) {
    struct_CircuitResult c;
    c.idCurrent = id;
    c.Calc_Row = calc_row;
    c.Bus1 = bus1;
    c.Bus2 = bus2;
    return c;
}

// Entry (i, j) of a mutual table: R = 1 + 10 i + j, X = 2 R, B = R / 2.
inline struct_mutual MutualEntry(int i, int j) {
    struct_mutual m;
    m.i = i;
    m.j = j;
    m.Z0.R = 1 + 10 * i + j;
    m.Z0.X = 2 * m.Z0.R;
    m.Z0.B = m.Z0.R / 2;
    return m;
}

inline TStruct_mutual FullTable(int n) {
    TStruct_mutual t;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) t.push_back(MutualEntry(i, j));
    return t;
}

inline TStruct_mutual PackedTable(int n) {
    TStruct_mutual t;
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j) t.push_back(MutualEntry(i, j));
    return t;
}

// The total with a full 3 x 3 table; a segment with a packed table of
// three circuits of which one is no real circuit; a segment of two
// circuits of which one is no real circuit; a table of five entries for
// three circuits.
inline struct_Task MutualResultsTask() {
    struct_Task t;
    t.General.Tab_El = kTabOverhead;
    struct_SegmentResult total;
    total.idCurrent = 0;
    total.Calc_Col = 2;
    total.Task_Col = 0;
    total.name = "ALL";
    total.circuits = {ResultCircuit(0, 2, " A ", ""), ResultCircuit(1, 3, "B", "C"), ResultCircuit(2, 0, "C", "D")};
    total.mutuals = FullTable(3);
    struct_SegmentResult packed;
    packed.idCurrent = 1;
    packed.Calc_Col = 3;
    packed.Task_Col = 2;
    packed.name = "Alpha";
    packed.circuits = {ResultCircuit(0, 2, "A", "B"), ResultCircuit(-1, 3, "X", "Y"), ResultCircuit(2, 4, "C", "D")};
    packed.mutuals = PackedTable(3);
    struct_SegmentResult lonely;
    lonely.idCurrent = 2;
    lonely.Calc_Col = 4;
    lonely.Task_Col = 3;
    lonely.circuits = {ResultCircuit(0, 2, "A", "B"), ResultCircuit(-1, 3, "X", "Y")};
    lonely.mutuals = FullTable(2);
    struct_SegmentResult odd;
    odd.idCurrent = 3;
    odd.Calc_Col = 5;
    odd.Task_Col = 4;
    odd.circuits = {ResultCircuit(0, 2, "A", "B"), ResultCircuit(1, 3, "B", "C"), ResultCircuit(2, 4, "C", "D")};
    odd.mutuals = FullTable(2);
    odd.mutuals.push_back(MutualEntry(2, 2));
    t.varResults.Results = {total, packed, lonely, odd};
    return t;
}

// ---- Input data ------------------------------------------------------------

inline struct_CN Conductor(const std::string& bus1, const std::string& bus2, const std::string& wire,
                           int n_bundle, double bundle_mm, const std::string& insulator, int insulators,
                           double hmin_m, int mode = 0) {
    struct_CN c;
    c.Bus1 = bus1;
    c.Bus2 = bus2;
    c.Wire.Title = wire;
    c.Nbaundle = n_bundle;
    c.Lbaundle = bundle_mm;
    c.Insulator.Title = insulator;
    c.CountInsulators = insulators;
    c.Hmin = hmin_m;
    c.mode = mode;
    return c;
}

// A mixed sheet: an overhead segment at column 2 (rows 2 and 4), nothing at
// column 3, a cable segment of length 0 at column 4.
inline struct_Task InputDataTask() {
    struct_Task t;
    t.General.Tab_El = kTabOverheadCable;
    t.General.Task_Name = "/data/tasks/mixed line.pdj";
    t.Line_Cable_Models.resize(1);
    struct_varSegment_LC ohl;
    ohl.idCurrent = 0;
    ohl.General.TypeSegment = 0;
    ohl.General.Col = 2;
    ohl.General.name = "OHL part";
    ohl.General.length = 12.5;
    ohl.General.t = 25;
    struct_varLC row2;
    row2.idCurrent = 0;
    row2.Row = 2;
    row2.typeLC = 0;
    row2.General.Rg = 100;
    row2.General.Dg = 1000;
    row2.General.PoTXbegin = 0;
    row2.General.PoTXend = 0.5;
    row2.General.PoTYbegin = 1.25;
    row2.Line.General.Tower = "P110-2";
    row2.Line.Circuits = {Conductor("A1", "B1", "AC-240/32", 1, 0, "PS-70", 8, 7),
                          Conductor("", "", "", 2, 400, "", 9, 6.5)};
    row2.Line.Neutrales = {Conductor("A1", "B1", "TK-70", 1, 0, "", 0, 0, 3), Conductor("", "", "", 0, 0, "", 0, 0, 7)};
    struct_varLC row4;
    row4.idCurrent = 1;
    row4.Row = 4;
    row4.typeLC = 0;
    row4.General.Rg = 30;
    row4.General.PoTXbegin = 40;
    row4.General.PoTXend = 40;
    row4.Line.General.Tower = "U110";
    row4.Line.Circuits = {Conductor("C1", "D1", "AC-120/19", 1, 0, "PS-70", 7, 6)};
    ohl.Lines = {row2, row4};
    struct_varSegment_LC cable;
    cable.idCurrent = 1;
    cable.General.TypeSegment = 1;
    cable.General.Col = 4;
    cable.General.name = "Cable part";
    cable.General.length = 0;
    struct_varLC c2;
    c2.idCurrent = 0;
    c2.Row = 2;
    c2.typeLC = 1;
    c2.General.Rg = 50;
    c2.General.PoTXbegin = 250;
    c2.General.PoTYbegin = -1500;
    c2.Cable.Bus1 = "B1";
    c2.Cable.Cable.Title = "APvPu2g 1x630";
    c2.Cable.General.Mode = 2;
    c2.Cable.General.T = 65;
    cable.Lines = {c2};
    t.Line_Cable_Models[0].Segments = {ohl, cable};
    return t;
}

// ---- Reactors -------------------------------------------------------------

inline struct_varReac Reactor(int id, int type, const std::string& title, bool calculated) {
    struct_varReac r;
    r.idCurrent = id;
    r.Row = id + 2;
    r.Reac.Title = title;
    r.Reac.ReacType = static_cast<std::uint8_t>(type);
    r.ModelCalculated = calculated;
    return r;
}

inline struct_CircuitResult Branch(int id, const std::string& bus1, const std::string& bus2, double r1, double x1,
                                   double r0, double x0, int tip) {
    struct_CircuitResult c;
    c.idCurrent = id;
    c.Bus1 = bus1;
    c.Bus2 = bus2;
    c.Tip = tip;
    c.Z.Z1.R = r1;
    c.Z.Z1.X = x1;
    c.Z.Z0.R = r0;
    c.Z.Z0.X = x0;
    return c;
}

inline struct_SegmentResult EquipmentResult(int id, const std::string& name, const std::string& title,
                                            std::vector<struct_CircuitResult> circuits) {
    struct_SegmentResult s;
    s.idCurrent = id;
    s.Calc_Col = id + 3;
    s.name = name;
    s.title = title;
    s.circuits = std::move(circuits);
    return s;
}

// Reactors of kinds 2 (duplex: one branch without bus 2, one without
// buses, one circuit beyond the branch list), 14 (DC smoothing), 15 (no
// such kind), 6 (shunt without an earthed neutral: no zero sequence) and 9
// (neutral reactor: zero sequence only); an empty row after the first, a
// result that describes nothing, and one result more than there are
// reactors.
inline struct_Task ReactorSheetTask() {
    struct_Task t;
    t.General.Tab_El = kTabReac;
    t.General.Task_Name = "/home/user/Tasks/reactors.pdj";
    t.Reac_Models.resize(1);
    struct_varSegment_Reac seg;
    seg.idCurrent = 0;
    seg.General.Col = 2;
    struct_varReac duplex = Reactor(0, 2, "RBSG-10-2x1600", true);
    duplex.Reac.ksv = 0.5;
    struct_varReac empty = Reactor(-1, 1, "", false);
    struct_varReac dc = Reactor(2, 14, "RSDC-500", false);
    struct_varReac unknown = Reactor(3, 15, "X-15", false);
    struct_varReac shunt = Reactor(4, 6, "RODC-60000/500", true);
    shunt.NeutralMode = 1;
    struct_varReac neutral = Reactor(5, 9, "RZDPOM-190/6", false);
    seg.Lines = {duplex, empty, dc, unknown, shunt, neutral};
    t.Reac_Models[0].Segments = {seg};
    t.varResults.Results = {
        EquipmentResult(0, "LR-1", "RBSG-10-2x1600",
                        {Branch(0, "10", "C", 0.02, 0.35, 0.021, 0.36, 0), Branch(1, "11", " ", 0.03, 0.45, 0.031, 0.46, 0),
                         Branch(2, "", " ", 0.04, 0.55, 0.041, 0.56, 5), Branch(7, "12", "13", 9, 9, 9, 9, 0)}),
        EquipmentResult(-1, "ghost", "", {}),
        EquipmentResult(2, "DC-1", "RSDC-500", {}),
        EquipmentResult(3, "X", "X-15", {}),
        EquipmentResult(4, "SR-1", "RODC-60000/500", {Branch(0, "500", "0", 1.5, 1400, 0, 0, 0)}),
        EquipmentResult(5, "NR-1", "RZDPOM-190/6", {Branch(0, "N", "0", 0, 0, 3.5, 190, 0)}),
        EquipmentResult(6, "extra", "", {Branch(0, "1", "2", 1, 1, 1, 1, 0)}),
    };
    return t;
}

// ---- Transformers -----------------------------------------------------------

inline struct_TAT Catalog(const std::string& title, int type, int windings, int phases, int sections,
                          double s_mva) {
    struct_TAT c;
    c.Title = title;
    c.T_Type = type;
    c.N_Windings = windings;
    c.N_Phase = phases;
    c.n_nn = sections;
    c.S = s_mva;
    return c;
}

inline struct_CircuitResult TatBranch(int id, const std::string& bus1, const std::string& bus2, double r1, double x1,
                                      double k, double r0, double x0, int tip) {
    struct_CircuitResult c = Branch(id, bus1, bus2, r1, x1, r0, x0, tip);
    c.Z.Z1.K = k;
    return c;
}

inline TTATZeroBranch ZeroBranch(TTATZeroBranchKind kind, TTATZeroNode from, TTATZeroNode to, TTATZeroNode ref,
                                 double ratio, double r, double x) {
    TTATZeroBranch b;
    b.Kind = kind;
    b.FromNode = from;
    b.ToNode = to;
    b.ReferenceNode = ref;
    b.Ratio = ratio;
    b.Z.R = r;
    b.Z.X = x;
    return b;
}

struct TatUnit {
    struct_varTAT row;
    struct_SegmentResult result;
};

// Two windings (scheme 10), a separate zero network of a winding branch, a
// delta loop and a solid neutral-to-ground branch; HV neutral in group 1,
// solidly grounded; LV in delta.
inline TatUnit TwoWindingUnit() {
    TatUnit u;
    u.row.Name = "T1";
    u.row.TAT = Catalog("TDN-16000/110", 0, 2, 3, 0, 16);
    u.row.TAT.Y_VN = 0;  // the nameplate's group agrees with the row's windings
    u.row.TAT.Y_NN = 2;
    u.row.Bus_VN = "101";
    u.row.Bus_NN = "201";
    u.row.YD_VN = 0;
    u.row.YD_NN = 2;
    u.row.NeutralFormat = 1;
    u.row.NeutralLinks.VN = 1;
    u.result = EquipmentResult(0, "T1", "TDN-16000/110", {TatBranch(0, "101", "201", 3, 4, 0.1, 6, 8, 3)});
    TTATZeroNetworkResult& z = u.result.TATZero;
    z.UsesSeparateTopology = true;
    z.Model.Status = zmApproximate;
    z.Model.BranchCount = 3;
    z.Model.Branches[0] = ZeroBranch(zbWinding, znHV, znNeutral1, znLV1, 0.1, 5, 12);
    z.Model.Branches[1] = ZeroBranch(zbDelta, znLV1, znGround, znHV, 10, 8, 15);
    z.Model.Branches[2] = ZeroBranch(zbGrounding, znNeutral1, znGround, znGround, 0, 0, 0);
    // Beyond BranchCount: never shown.
    z.Model.Branches[3] = ZeroBranch(zbInternal, znHV, znLV1, znGround, 0, 1, 1);
    z.Model.Inputs[PortSlot(znHV)] = {ziFinite, {7, 24}};
    z.Model.Inputs[PortSlot(znMV)] = {ziFinite, {1, 1}};
    z.Model.Inputs[PortSlot(znLV1)] = {ziBlocked, {}};
    z.PortBuses = {"101", "", "201", "", ""};
    return u;
}

// A transformer with the LV winding split in three sections (scheme 21),
// the zero sequence estimated from the rated power; one branch without
// bus 2; the HV neutral through a resistor, LV1 and LV2 sharing group 2
// through a reactor, LV3 in no group.
inline TatUnit SplitUnit() {
    TatUnit u;
    u.row.Name = "T2";
    u.row.TAT = Catalog("TRDN-63000/110", 2, 2, 3, 3, 63);
    u.row.Bus_VN = "1";
    u.row.Bus_F = "F";
    u.row.Bus_NN1 = "11";
    u.row.Bus_NN = "12";
    u.row.Bus_NN2 = "13";
    u.row.calc_09Z1 = true;
    u.row.YD_VN = 0;
    u.row.YD_NN = 0;
    u.row.NeutralFormat = 1;
    u.row.NeutralLinks.VN = 1;
    u.row.NeutralMode_VN = 3;
    u.row.Z_reac_VN = 20;
    u.row.NeutralLinks.NN1 = 2;
    u.row.NeutralLinks.NN2 = 2;
    u.row.NeutralLinks.NN3 = 0;
    u.row.NeutralMode_NN1 = 0;
    u.row.Z_reac_NN1 = 5;
    u.result = EquipmentResult(1, "", "TRDN-63000/110",
                               {TatBranch(0, "1", "F", 5, 12, 1, 8, 15, 0), TatBranch(1, "F", "11", 7, 24, 1, 20, 21, 0),
                                TatBranch(2, "F", "", 9, 40, 1, 12, 35, 0), TatBranch(3, "F", "13", 28, 45, 1, 11, 60, 0),
                                TatBranch(-1, "9", "9", 1, 1, 1, 1, 1, 0)});
    return u;
}

// An autotransformer (scheme 30) whose zero sequence is one ground
// equivalent; HV and MV share neutral group 1, solidly grounded; the LV
// terminal has no bus in the network.
inline TatUnit AutoUnit() {
    TatUnit u;
    u.row.Name = "AT1";
    u.row.TAT = Catalog("ATDCTN-125000/220/110", 1, 3, 3, 0, 125);
    u.row.TAT.Y_VN = 0;  // the nameplate's group agrees with the row's windings
    u.row.TAT.Y_SN = 1;
    u.row.TAT.Y_NN = 2;
    u.row.Bus_VN = "220";
    u.row.Bus_SN = "110";
    u.row.Bus_NN = "10";
    u.row.YD_VN = 0;
    u.row.YD_SN = 1;  // ignored: the common winding takes the HV data
    u.row.YD_NN = 2;
    u.row.NeutralFormat = 1;
    u.row.NeutralLinks.VN = 1;
    u.row.NeutralLinks.SN = 3;
    u.result = EquipmentResult(2, "AT-1", "ATDCTN-125000/220/110",
                               {TatBranch(0, "220", "110", 33, 56, 2, 0, 0, 3), TatBranch(1, "110", "10", 13, 84, 11, 0, 0, 3)});
    TTATZeroNetworkResult& z = u.result.TATZero;
    z.UsesSeparateTopology = true;
    z.Model.Status = zmApproximate;
    z.GroundBranch = {true, "220", "0", {36, 77}};
    z.Model.Inputs[PortSlot(znHV)] = {ziFinite, {39, 80}};
    z.Model.Inputs[PortSlot(znMV)] = {ziNoReturn, {}};
    z.Model.Inputs[PortSlot(znLV1)] = {ziAbsent, {}};
    z.PortBuses = {"220", "110", "", "", ""};
    return u;
}

// A separate zero network that could not be built: the grounded winding has
// no bus; one neutral reactance for the whole unit.
inline TatUnit FailedNetworkUnit() {
    TatUnit u;
    u.row.Name = "T4";
    u.row.TAT = Catalog("TM-1000/10", 0, 2, 3, 0, 1);
    u.row.Bus_VN = "31";
    u.row.Bus_NN = "32";
    u.row.NeutralFormat = 0;
    u.row.Z_reac = 7.5;
    u.result = EquipmentResult(3, "T4", "TM-1000/10", {TatBranch(0, "31", "32", 48, 55, 0.04, 0, 0, 3)});
    TTATZeroNetworkResult& z = u.result.TATZero;
    z.UsesSeparateTopology = true;
    z.Model.Status = zmLegacy;
    z.ErrorText = "TAT: Missing bus number for the grounded winding";
    z.PortBuses = {"31", "", "32", "", ""};
    return u;
}

// The units on one sheet in order, with an empty row after the first; a
// last result has no row.
inline struct_Task TatSheetTask(const std::vector<TatUnit>& units) {
    struct_Task t;
    t.General.Tab_El = kTabTAT;
    t.General.Task_Name = "/home/user/Tasks/substation.pdj";
    t.TAT_Models.resize(1);
    struct_varSegment_TAT seg;
    seg.idCurrent = 0;
    seg.General.Col = 2;
    for (std::size_t k = 0; k < units.size(); ++k) {
        struct_varTAT row = units[k].row;
        row.idCurrent = static_cast<std::int32_t>(k);
        row.Row = static_cast<std::int32_t>(k) + 2;
        seg.Lines.push_back(row);
        struct_SegmentResult res = units[k].result;
        res.idCurrent = static_cast<std::int32_t>(k);
        res.Calc_Col = static_cast<std::int32_t>(k) + 3;
        t.varResults.Results.push_back(res);
        if (k == 0) {
            struct_varTAT empty;
            empty.idCurrent = -1;
            seg.Lines.push_back(empty);
        }
    }
    t.varResults.Results.push_back(EquipmentResult(99, "spare", "none", {TatBranch(0, "1", "2", 1, 1, 1, 1, 1, 0)}));
    t.TAT_Models[0].Segments = {seg};
    return t;
}

}  // namespace korv::reportfix
