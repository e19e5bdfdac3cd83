#include "project/legacy_readers.h"

#include <cmath>
#include <limits>
#include <typeinfo>

#include "settings/languages.h"
#include "settings/settings.h"
#include "base/errors.h"
#include "base/text.h"
#include "calc/conductor.h"
#include "calc/earth_matrices.h"
#include "model/sheet_store.h"
#include "model/task_sheets.h"
#include "project/legacy_study.h"

namespace korv::project {

using namespace korv::model;
using catalog::OpenCatalogSQL;
using catalog::TCatalogDatabase;
using catalog::CatalogQuery;

namespace {

// ---- typed reads of the current row ------------------------------------------

double Real(const CatalogQuery& q, const char* column) { return q.FieldByName(column).AsFloat(); }

std::int32_t Int(const CatalogQuery& q, const char* column) {
    const std::int64_t v = q.FieldByName(column).AsInteger();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw base::EConvertError("Value out of range (field " + std::string(column) + ")");
    return static_cast<std::int32_t>(v);
}

std::uint8_t Byte(const CatalogQuery& q, const char* column) {
    const std::int64_t v = q.FieldByName(column).AsInteger();
    if (v < 0 || v > 255) throw base::EConvertError("Value out of range (field " + std::string(column) + ")");
    return static_cast<std::uint8_t>(v);
}

bool Bool(const CatalogQuery& q, const char* column) { return q.FieldByName(column).AsBoolean(); }

std::string Text(const CatalogQuery& q, const char* column) {
    return base::LegacyTextToUTF8(q.FieldByName(column).AsString());
}

// Trailing blanks and control characters removed (fixed-width legacy names).
std::string TrimmedText(const CatalogQuery& q, const char* column) {
    std::string s = Text(q, column);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.pop_back();
    return s;
}

// The equivalent earth-return depth of a resistivity at the settings
// frequency, the same relation the calculation uses.
double DepthOfResistivity(double rg) {
    const double wm00 = app::Config().wm00();
    if (!(rg > 0) || !std::isfinite(rg) || !(wm00 > 0)) return 0;
    return calc::EarthDepth(rg, wm00);
}

using Params = std::vector<std::pair<std::string, catalog::CatalogValue>>;

std::unique_ptr<CatalogQuery> Select(TCatalogDatabase& db, const std::string& sql, const Params& params = {}) {
    return OpenCatalogSQL(db, sql, params);
}

// ---- line and cable rows ----------------------------------------------------------

void ReadPhases(TCatalogDatabase& db, const char* table, std::int64_t cell_tag, struct_CN& item, int count) {
    auto q = Select(db, std::string("SELECT * FROM ") + table +
                            " WHERE tag_task = :t AND Position_Number = :p ORDER BY tag",
                    {{"t", cell_tag}, {"p", std::int64_t{item.idCurrent + 1}}});
    struct_PhaseCoord* phases[3] = {&item.PhaseA, &item.PhaseB, &item.PhaseC};
    for (int k = 0; k < count && !q->Eof(); ++k, q->Next()) {
        struct_PhaseCoord& p = *phases[k];
        p.idCurrent = k;
        p.x = Real(*q, "X_Coord");
        p.y = Real(*q, "Y_Coord");
        p.yNew = p.y;
        p.mm = 0;
    }
}

std::vector<struct_CN> ReadConductors(TCatalogDatabase& db, std::int64_t cell_tag, std::int32_t row_number,
                                      bool shield) {
    std::vector<struct_CN> list;
    auto q = Select(db,
                    shield ? "SELECT * FROM Line_ListNeut WHERE tag_task = :t AND Cond_Tip = 2"
                           : "SELECT * FROM Line_ListConductor WHERE tag_task = :t AND Cond_Tip = 0",
                    {{"t", cell_tag}});
    for (; !q->Eof(); q->Next()) {
        struct_CN c;
        c.idCurrent = static_cast<std::int32_t>(list.size());
        c.Row = row_number;
        c.Yes = c.flag = Bool(*q, "Cond_Yes");
        c.Name = Text(*q, "Cond_Name");
        c.Wire.Title = Text(*q, "Cond_Title");
        c.Wire.typewire = shield ? 1 : 0;
        c.Wire.d = Real(*q, "Cond_Diametr");
        c.Wire.r50 = Real(*q, "Cond_RT1_50");
        c.Wire.x50 = Real(*q, "Cond_XT1_50");
        c.Wire.r60 = Real(*q, "Cond_RT1_60");
        c.Wire.x60 = Real(*q, "Cond_XT1_60");
        c.Wire.k = Real(*q, "Cond_Kep");
        c.Wire.gmd = Real(*q, "Cond_GMD");
        c.Lbaundle = Real(*q, "Cond_L");
        c.Nbaundle = Int(*q, "Cond_N");
        if (!shield) {
            c.Insulator.Title = Text(*q, "Isol_Title");
            c.Insulator.typeinsulator = Bool(*q, "Isol_L15") ? 0 : 1;
            c.Insulator.l = Real(*q, "Isol_L");
            c.CountInsulators = Int(*q, "Isol_N");
        } else {
            c.mode = Int(*q, "Cond_Regim");
        }
        c.Hmin = Real(*q, "Cond_Hmin");
        c.Sag = Real(*q, "Cond_LProvesa");
        c.Bus1 = Text(*q, "Cond_Un");
        c.Bus2 = Text(*q, "Cond_Uk");
        c.Par = Int(*q, "Cond_Par");
        c.Nel = Int(*q, "Cond_Nel");
        ReadPhases(db, shield ? "Line_ListNeutPhase" : "Line_ListCondPhase", cell_tag, c, shield ? 1 : 3);
        list.push_back(std::move(c));
    }
    return list;
}

struct_varLC ReadOverheadRow(TCatalogDatabase& db, const CatalogQuery& cell) {
    struct_varLC row;
    row.Row = Int(cell, "Row");
    row.typeLC = 0;
    auto& g = row.General;
    g.Rg = Real(cell, "Dg");
    g.Dg = DepthOfResistivity(g.Rg);
    g.PoTXbegin = Real(cell, "POT_X1");
    g.PoTXend = Real(cell, "POT_X2");
    g.PoTYbegin = Real(cell, "POT_Y1");
    g.PoTYend = Real(cell, "POT_Y2");
    g.Step = Int(cell, "POT_Step");
    g.flagPOT = false;
    auto& line = row.Line;
    line.General.Tower = Text(cell, "Tower_Title");
    line.General.UTower = Real(cell, "Tower_U");
    line.General.Hmin = Real(cell, "HLimit");
    const std::int64_t tag = cell.FieldByName("Tag").AsInteger();
    line.Circuits = ReadConductors(db, tag, row.Row, false);
    line.Neutrales = ReadConductors(db, tag, row.Row, true);
    calc::ApplyCommonMinimum(line);
    return row;
}

struct_varLC ReadCableRow(const CatalogQuery& cell, std::int32_t position) {
    struct_varLC row;
    row.Row = Int(cell, "Row");
    row.typeLC = 1;
    auto& g = row.General;
    g.Rg = Real(cell, "Dg");
    g.Dg = DepthOfResistivity(g.Rg);
    // Cable offsets are kept in millimetres, the study holds metres.
    g.PoTXbegin = g.PoTXend = Real(cell, "POT_X1") * 1000;
    g.PoTYbegin = g.PoTYend = Real(cell, "POT_Y1") * 1000;
    g.Step = Int(cell, "POT_Step");
    g.flagPOT = false;

    auto& part = row.Cable;
    part.idCurrent = position;
    part.Row = row.Row;
    part.Name = TrimmedText(cell, "Name");
    part.Bus1 = Text(cell, "Cabel_Un");
    part.Bus2 = Text(cell, "Cabel_Uk");
    part.Nel = Int(cell, "Cabel_Nel");
    part.Par = Int(cell, "Cabel_Par");
    auto& lay = part.General;
    lay.U = Real(cell, "U");
    lay.PositionABC = Int(cell, "Pos_Zhil");
    lay.Ax = Real(cell, "Ax");
    lay.Ay = Real(cell, "Ay");
    lay.Bx = Real(cell, "Bx");
    lay.By = Real(cell, "By");
    lay.Cx = Real(cell, "Cx");
    lay.Cy = Real(cell, "Cy");
    lay.Mode = Int(cell, "Ekran_Regim");
    lay.T = Real(cell, "Trab");

    auto& c = part.Cable;
    c.Title = TrimmedText(cell, "Title");
    c.Group = Text(cell, "Group");
    c.U = Real(cell, "U");
    struct RealField {
        const char* column;
        double struct_Cable::*field;
    };
    static constexpr RealField kReals[] = {
        {"Dv", &struct_Cable::Dv},
        {"Cud", &struct_Cable::Cud},
        {"D", &struct_Cable::D},
        {"D12", &struct_Cable::D12},
        {"D13", &struct_Cable::D13},
        {"D23", &struct_Cable::D23},
        {"Conductor_F", &struct_Cable::Conductor_F},
        {"Conductor_Radius", &struct_Cable::Conductor_Radius},
        {"Conductor_Rpu", &struct_Cable::Conductor_Rpu},
        {"Insulator_Thickness", &struct_Cable::Insulator_Thickness},
        {"Shield_F", &struct_Cable::Shield_F},
        {"Shield_Rpu", &struct_Cable::Shield_Rpu},
        {"Shield_RadiusIn", &struct_Cable::Shield_RadiusIn},
        {"Shield_RadiusOut", &struct_Cable::Shield_RadiusOut},
        {"Shield_Thickness", &struct_Cable::Shield_Thickness},
        {"Cable_Full_Diametr", &struct_Cable::Cable_Full_Diametr},
        {"Pipe_DistanceToCore", &struct_Cable::Pipe_DistanceToCore},
        {"Pipe_Angle", &struct_Cable::Pipe_Angle},
        {"Pipe_RadiusIn", &struct_Cable::Pipe_RadiusIn},
        {"Pipe_RadiusOut", &struct_Cable::Pipe_RadiusOut},
        {"Pipe_Thickness", &struct_Cable::Pipe_Thickness},
        {"Pipe_I", &struct_Cable::Pipe_I},
        {"Pipe_Mr", &struct_Cable::Pipe_Mr},
    };
    for (const auto& f : kReals) c.*f.field = Real(cell, f.column);
    struct IntField {
        const char* column;
        std::int32_t struct_Cable::*field;
    };
    static constexpr IntField kInts[] = {
        {"Core_Count", &struct_Cable::Core_Count},
        {"Core_ABC", &struct_Cable::Core_ABC},
        {"Conductor_Material", &struct_Cable::Conductor_Material},
        {"Conductor_Segment", &struct_Cable::Conductor_Segment},
        {"Insulator_Material", &struct_Cable::Insulator_Material},
        {"Shield_Material", &struct_Cable::Shield_Material},
    };
    for (const auto& f : kInts) c.*f.field = Int(cell, f.column);
    c.Pipe_Yes = Bool(cell, "Pipe_Yes");
    return row;
}

// ---- line and cable sheets ------------------------------------------------------------

void ReadLineSheetsOf(TCatalogDatabase& db, std::vector<struct_sheetLC>& target, std::int32_t kind,
                      std::int32_t code, bool cable) {
    const char* sheet_table = cable ? "Cable_Sheet" : "Line_Sheet";
    const char* cell_table = cable ? "Cable_Task" : "Line_Task";
    if (target.empty()) {
        auto q = Select(db, std::string("SELECT Tag, Caption, RowCount, ColCount FROM ") + sheet_table +
                                " WHERE CAPE = :k ORDER BY Tag",
                        {{"k", std::int64_t{kind}}});
        for (; !q->Eof(); q->Next()) {
            struct_sheetLC sheet;
            sheet.idcurrent = Int(*q, "Tag");
            sheet.title = Text(*q, "Caption");
            sheet.ColCount = Int(*q, "ColCount");
            sheet.RowCount = Int(*q, "RowCount");
            sheet.RowHight = 150;
            sheet.ColWidth = 300;
            target.push_back(std::move(sheet));
        }
    }
    const bool mixed = kind == 5;
    for (struct_sheetLC& sheet : target) {
        const std::int64_t tag = sheet.idcurrent;
        {
            auto q = Select(db, std::string("SELECT * FROM ") + cell_table +
                                    " WHERE Tag_Sheet = :t AND Col > 1 AND Row = 1 AND idEl = :e ORDER BY Col",
                            {{"t", tag}, {"e", std::int64_t{code}}});
            for (; !q->Eof(); q->Next()) {
                struct_varSegment_LC seg;
                seg.idCurrent = static_cast<std::int32_t>(sheet.Segments.size());
                seg.General.TypeSegment = cable ? 1 : 0;
                seg.General.Col = Int(*q, "Col");
                seg.General.name = Text(*q, "Name");
                seg.General.length = Real(*q, "L");
                seg.General.t = Real(*q, "Trab");
                seg.General.flag = false;
                seg.General.flagPoT = false;
                seg.General.QxABC = cable ? Int(*q, "QxABC") : -1;
                sheet.Segments.push_back(std::move(seg));
            }
        }
        for (struct_varSegment_LC& seg : sheet.Segments) {
            if (cable && mixed && seg.General.TypeSegment != 1) continue;
            if (!mixed) seg.Lines.clear();
            auto q = Select(db, std::string("SELECT * FROM ") + cell_table +
                                    " WHERE Tag_Sheet = :t AND Row > 1 AND Col = :c AND idEl = :e ORDER BY Row",
                            {{"t", tag}, {"c", std::int64_t{seg.General.Col}}, {"e", std::int64_t{code}}});
            for (; !q->Eof(); q->Next()) {
                const auto position = static_cast<std::int32_t>(seg.Lines.size());
                struct_varLC row = cable ? ReadCableRow(*q, position) : ReadOverheadRow(db, *q);
                row.idCurrent = position;
                seg.Lines.push_back(std::move(row));
            }
            if (cable) SortLCRows(seg);
        }
        if (cable) SortLineSegments(sheet);
    }
}

// ---- transformer and reactor sheets -------------------------------------------------------

struct_varTAT ReadTATRow(const CatalogQuery& q) {
    struct_varTAT r;
    r.Row = Int(q, "Row");
    r.Name = TrimmedText(q, "Name");
    struct TextField {
        const char* column;
        std::string struct_varTAT::*field;
    };
    static constexpr TextField kTexts[] = {
        {"Bus_VN", &struct_varTAT::Bus_VN}, {"Bus_SN", &struct_varTAT::Bus_SN},
        {"Bus_NN1", &struct_varTAT::Bus_NN1}, {"Bus_NN2", &struct_varTAT::Bus_NN2},
        {"Bus_NN", &struct_varTAT::Bus_NN}, {"Bus_F", &struct_varTAT::Bus_F},
        {"Bus_Center", &struct_varTAT::Bus_Center}, {"NZav", &struct_varTAT::NZav},
        {"NZav_B", &struct_varTAT::NZav_B}, {"NZav_C", &struct_varTAT::NZav_C},
    };
    for (const auto& f : kTexts) r.*f.field = Text(q, f.column);
    struct ByteField {
        const char* column;
        std::uint8_t struct_varTAT::*field;
    };
    static constexpr ByteField kBytes[] = {
        {"W_Main", &struct_varTAT::W_Main}, {"RPN", &struct_varTAT::RPN}, {"V_VSN", &struct_varTAT::V_VSN},
        {"S_VSN", &struct_varTAT::S_VSN}, {"N_VSN", &struct_varTAT::N_VSN},
    };
    for (const auto& f : kBytes) r.*f.field = Byte(q, f.column);
    struct IntField {
        const char* column;
        std::int32_t struct_varTAT::*field;
    };
    static constexpr IntField kInts[] = {
        {"YD_VN", &struct_varTAT::YD_VN}, {"YD_SN", &struct_varTAT::YD_SN}, {"YD_NN", &struct_varTAT::YD_NN},
        {"Nel", &struct_varTAT::Nel},     {"RPN_i", &struct_varTAT::RPN_i},
    };
    for (const auto& f : kInts) r.*f.field = Int(q, f.column);
    struct RealField {
        const char* column;
        double struct_varTAT::*field;
    };
    static constexpr RealField kReals[] = {
        {"W_Main_U", &struct_varTAT::W_Main_U},
        {"Uk_vn_b", &struct_varTAT::Uk_vn_b},
        {"Uk_vn_c", &struct_varTAT::Uk_vn_c},
        {"Uk_sn_b", &struct_varTAT::Uk_sn_b},
        {"Uk_sn_c", &struct_varTAT::Uk_sn_c},
        {"Uk_vs_b", &struct_varTAT::Uk_vs_b},
        {"Uk_vs_c", &struct_varTAT::Uk_vs_c},
        {"Uk_vn_b_Last", &struct_varTAT::Uk_vn_b_Last},
        {"Uk_vn_c_Last", &struct_varTAT::Uk_vn_c_Last},
        {"Uk_sn_b_Last", &struct_varTAT::Uk_sn_b_Last},
        {"Uk_sn_c_Last", &struct_varTAT::Uk_sn_c_Last},
        {"Uk_vs_b_Last", &struct_varTAT::Uk_vs_b_Last},
        {"Uk_vs_c_Last", &struct_varTAT::Uk_vs_c_Last},
        {"Uk_vn_b_First", &struct_varTAT::Uk_vn_b_First},
        {"Uk_vn_c_First", &struct_varTAT::Uk_vn_c_First},
        {"Uk_sn_b_First", &struct_varTAT::Uk_sn_b_First},
        {"Uk_sn_c_First", &struct_varTAT::Uk_sn_c_First},
        {"Uk_vs_b_First", &struct_varTAT::Uk_vs_b_First},
        {"Uk_vs_c_First", &struct_varTAT::Uk_vs_c_First},
        {"Pk_vn_b", &struct_varTAT::Pk_vn_b},
        {"Pk_vn_c", &struct_varTAT::Pk_vn_c},
        {"Pk_sn_b", &struct_varTAT::Pk_sn_b},
        {"Pk_sn_c", &struct_varTAT::Pk_sn_c},
        {"Pk_vs_b", &struct_varTAT::Pk_vs_b},
        {"Pk_vs_c", &struct_varTAT::Pk_vs_c},
        {"Ixx_b", &struct_varTAT::Ixx_B},
        {"Pxx_b", &struct_varTAT::Pxx_B},
        {"Ixx_c", &struct_varTAT::Ixx_c},
        {"Pxx_c", &struct_varTAT::Pxx_c},
        {"U_V_R", &struct_varTAT::U_V_R},
        {"U_S_R", &struct_varTAT::U_S_R},
        {"U_N_R", &struct_varTAT::U_N_R},
        {"Z_reac", &struct_varTAT::Z_reac},
        {"Z_reac_calc", &struct_varTAT::Z_reac_calc},
    };
    for (const auto& f : kReals) r.*f.field = Real(q, f.column);
    r.calc_R = Bool(q, "calc_R");
    r.calc_N = Bool(q, "calc_N");
    r.calc_Z = Bool(q, "calc_Z");
    r.calc_09Z1 = Bool(q, "calc_09Z1");

    auto& t = r.TAT;
    t.Title = Text(q, "Title");
    t.T_Type2 = Text(q, "Type2");
    struct TatReal {
        const char* column;
        double struct_TAT::*field;
    };
    static constexpr TatReal kTatReals[] = {
        {"U_V", &struct_TAT::U_v},
        {"U_S", &struct_TAT::U_s},
        {"U_N", &struct_TAT::U_n},
        {"S", &struct_TAT::S},
        {"Ssn", &struct_TAT::Ssn},
        {"Snn", &struct_TAT::Snn},
        {"Ivn", &struct_TAT::Ivn},
        {"Isn", &struct_TAT::Isn},
        {"Inn", &struct_TAT::Inn},
        {"RPN_U", &struct_TAT::RPN_U},
        {"RPN_N_Plus", &struct_TAT::RPN_N_Plus},
        {"RPN_N_Minus", &struct_TAT::RPN_N_Minus},
        {"RPN_Step_Plus", &struct_TAT::RPN_Step_Plus},
        {"RPN_Step_Minus", &struct_TAT::RPN_Step_Minus},
        {"Kr", &struct_TAT::kr},
        {"Uk_VN", &struct_TAT::uk_vn},
        {"Uk_VS", &struct_TAT::uk_vs},
        {"Uk_SN", &struct_TAT::uk_sn},
        {"Uk_vn_Last", &struct_TAT::uk_vn_Last},
        {"Uk_vs_Last", &struct_TAT::uk_vs_Last},
        {"Uk_sn_Last", &struct_TAT::uk_sn_Last},
        {"Uk_vn_First", &struct_TAT::uk_vn_First},
        {"Uk_vs_First", &struct_TAT::uk_vs_First},
        {"Uk_sn_First", &struct_TAT::uk_sn_First},
        {"Pk_VN", &struct_TAT::pk_vn},
        {"Pk_VS", &struct_TAT::pk_vs},
        {"Pk_SN", &struct_TAT::pk_sn},
        {"Pxx", &struct_TAT::pxx},
        {"Ixx", &struct_TAT::ixx},
    };
    for (const auto& f : kTatReals) t.*f.field = Real(q, f.column);
    struct TatInt {
        const char* column;
        std::int32_t struct_TAT::*field;
    };
    static constexpr TatInt kTatInts[] = {
        {"Type", &struct_TAT::T_Type}, {"N_Windings", &struct_TAT::N_Windings}, {"N_Phase", &struct_TAT::N_Phase},
        {"RPN", &struct_TAT::rpn},     {"RPN_Side", &struct_TAT::RPN_Side},     {"N_nn", &struct_TAT::n_nn},
    };
    for (const auto& f : kTatInts) t.*f.field = Int(q, f.column);
    t.Y_VN = t.Y_SN = t.Y_NN = 0;

    // Studies before the tap-changer limits were stored: derived from the
    // nameplate when a tap changer is fitted (RPN 0).
    if (const auto* f = q.FindField("Urpn_min"))
        r.Urpn_min = f->AsFloat();
    else if (r.RPN == 0)
        r.Urpn_min = (1 - std::abs(t.RPN_N_Minus * t.RPN_Step_Minus) / 100) * t.RPN_U;
    if (const auto* f = q.FindField("Urpn_max"))
        r.Urpn_max = f->AsFloat();
    else if (r.RPN == 0)
        r.Urpn_max = (1 + std::abs(t.RPN_Step_Plus) * std::abs(t.RPN_N_Plus) / 100) * t.RPN_U;

    ReadLegacyResultColumns(q, "zv", r.Z_VN);
    ReadLegacyResultColumns(q, "zs", r.Z_SN);
    ReadLegacyResultColumns(q, "zn", r.Z_NN);
    ReadLegacyResultColumns(q, "zn1", r.Z_NN1);
    ReadLegacyResultColumns(q, "zn2", r.Z_NN2);
    return r;
}

struct_varReac ReadReacRow(const CatalogQuery& q) {
    struct_varReac r;
    q.FieldByName("id");  // required, though the store numbers the rows
    r.Row = Int(q, "Row");
    r.Name = Text(q, "Name");
    r.Bus_VN = Text(q, "Bus_VN");
    r.Bus_NN1 = Text(q, "Bus_NN1");
    r.Bus_NN2 = Text(q, "Bus_NN2");
    r.Bus_NN = Text(q, "Bus_NN");
    r.Bus_Center = Text(q, "Bus_Center");
    r.Reac.Tag = Int(q, "tag_reac");
    r.Reac.Title = Text(q, "Title");
    r.Reac.Un = Real(q, "Un");
    r.Reac.Xr = Real(q, "Xr");
    r.Reac.I = Real(q, "In");
    r.Reac.dp = Real(q, "dP");
    r.Reac.ksv = Real(q, "Ksv");
    ReadLegacyResultColumns(q, "zv", r.Z_VN);
    ReadLegacyResultColumns(q, "zn", r.Z_NN);
    ReadLegacyResultColumns(q, "zn1", r.Z_NN1);
    ReadLegacyResultColumns(q, "zn2", r.Z_NN2);
    return r;
}

template <class Sheet, class Segment, class ReadRow, class StoreSeg, class StoreRow>
void ReadUnitSheets(TCatalogDatabase& db, const char* sheet_table, const char* cell_table, std::vector<Sheet>& target,
                    ReadRow read_row, StoreSeg store_segment, StoreRow store_row) {
    auto sheets = Select(db, std::string("SELECT * FROM ") + sheet_table);
    for (; !sheets->Eof(); sheets->Next()) {
        Sheet sheet;
        sheet.idcurrent = Int(*sheets, "Tag");
        sheet.title = Text(*sheets, "Caption");
        sheet.ColCount = 5;
        sheet.RowCount = Int(*sheets, "RowCount");
        sheet.RowHight = 300;
        sheet.ColWidth = 400;
        Segment seg;
        seg.idCurrent = 0;
        seg.General.Col = 2;
        seg.General.ColWidth = 400;
        store_segment(sheet, 2, seg);
        auto cells = Select(db, std::string("SELECT * FROM ") + cell_table + " WHERE tag_sheet = :t ORDER BY Row, rowid",
                            {{"t", std::int64_t{sheet.idcurrent}}});
        for (; !cells->Eof(); cells->Next()) {
            auto row = read_row(*cells);
            store_row(sheet.Segments.front(), row.Row, row);
        }
        target.push_back(std::move(sheet));
    }
}

void ReadAll(TCatalogDatabase& db, struct_Task& task) {
    ReadLineSheetsOf(db, task.Line_Models, 0, 0, false);
    ReadLineSheetsOf(db, task.Line_Cable_Models, 5, 5, false);
    ReadLineSheetsOf(db, task.Cable_Models, 0, 1, true);
    ReadLineSheetsOf(db, task.Line_Cable_Models, 5, 5, true);
    ReadUnitSheets<struct_sheetTATs, struct_varSegment_TAT>(db, "TAT_Sheet", "TAT_Task", task.TAT_Models, ReadTATRow,
                                                            StoreTATSegment, StoreTATRow);
    ReadUnitSheets<struct_sheetREACs, struct_varSegment_Reac>(db, "Reac_Sheet", "Reac_Task", task.Reac_Models,
                                                              ReadReacRow, StoreReacSegment, StoreReacRow);
}

}  // namespace

void ReadLegacyResultColumns(const CatalogQuery& row, const std::string& name, struct_Z01& pair) {
    const std::string prefix = "c_" + name;
    if (!row.FindField(prefix + "_z1_r")) return;
    pair.Z1.R = row.FieldByName(prefix + "_z1_r").AsFloat();
    pair.Z1.X = row.FieldByName(prefix + "_z1_x").AsFloat();
    pair.Z1.Z = row.FieldByName(prefix + "_z1_z").AsFloat();
    pair.Z1.K = row.FieldByName(prefix + "_z1_k").AsFloat();
    pair.Z0.R = row.FieldByName(prefix + "_z0_r").AsFloat();
    pair.Z0.X = row.FieldByName(prefix + "_z0_x").AsFloat();
    pair.Z0.Z = row.FieldByName(prefix + "_z0_z").AsFloat();
    pair.Z0.K = row.FieldByName(prefix + "_z0_k").AsFloat();
}

struct_Task ImportLegacyStudyData(const std::string& path) {
    struct_Task task;
    task.General.DefaultSheetName = app::ssheetnew();
    task.General.Task_Name = path;
    try {
        TCatalogDatabase db(path, true, {.untrusted = true});
        ReadAll(db, task);
    } catch (const base::EDatabaseError& e) {
        throw ELegacyTaskFormat(e.what());
    } catch (const base::EConvertError& e) {
        throw ELegacyTaskFormat(e.what());
    } catch (const base::Exception& e) {
        // A failing statement comes wrapped with its SQL text.
        if (typeid(e) == typeid(base::Exception)) throw ELegacyTaskFormat(e.what());
        throw;
    }
    const std::string& name = task.General.DefaultSheetName;
    if (task.Line_Models.empty()) AddVLSheet(task, name);
    if (task.Cable_Models.empty()) AddKLSheet(task, name);
    if (task.Line_Cable_Models.empty()) AddVLKLSheet(task, name);
    if (task.TAT_Models.empty()) AddTATSheet(task, name);
    if (task.Reac_Models.empty()) AddReacSheet(task, name);
    return task;
}

}  // namespace korv::project
