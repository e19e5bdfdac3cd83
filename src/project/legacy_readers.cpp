/*
 * Turns a legacy study database into a struct_Task by walking its tables from sheets to segments
 * to rows to conductors and phases. ImportLegacyStudyData opens the file and runs ReadAll, which
 * fills five sheet lists; cells are read through TLegacyRow, whose typed reads refuse a bad value
 * with its table, rowid and column. SheetCells keeps line and cable cells within the grid.
 * Overhead data of mixed sheets has to be read before cable data, because the second pass adds to
 * the sheets of the first. Empty lists get a default sheet only after reading, and conversion or
 * database failures leave as ELegacyTaskFormat.
 */
#include "project/legacy_readers.h"

#include <cmath>
#include <limits>
#include <set>
#include <typeinfo>

#include "app/languages.h"
#include "app/settings.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "calc/conductor.h"
#include "calc/earth_matrices.h"
#include "model/sheet_store.h"
#include "model/task_sheets.h"
#include "project/import_checks.h"
#include "project/layout.h"
#include "project/legacy_study.h"

namespace korv::project {

using namespace korv::model;
using catalog::OpenCatalogSQL;
using catalog::TCatalogDatabase;
using catalog::TCatalogQuery;

// ---- typed reads of the current row ------------------------------------------

std::string TLegacyRow::Place(const std::string& column) const {
    // Gives for example "Line_Task rowid 12, column Dg". The rowid is present only when the query
    // selected it under kLegacyRowIdColumn, which is why SelectAll and the hand-written sheet
    // query both alias it; an empty column names the whole row.
    std::string place = table_;
    if (const auto* id = query_.FindField(kLegacyRowIdColumn)) place += " rowid " + id->AsString();
    if (!column.empty()) place += ", column " + column;
    return place;
}

// Ends the import: the EConvertError passes through the readers and ImportLegacyStudyData turns it
// into ELegacyTaskFormat with the same text. Callers rely on it not returning, since they go on to
// use the value they have just checked.
void TLegacyRow::Refuse(const std::string& column, const std::string& reason) const {
    throw base::EConvertError("Invalid legacy study: " + Place(column) + ": " + reason);
}

template <class Read>
auto TLegacyRow::Converted(const std::string& column, const char* expected, Read read) const {
    // The lookup stays outside the try, so only a failed conversion is reworded as "'abc' is not a
    // number"; whatever Field throws for the column itself leaves unchanged.
    const auto& f = Field(column);
    try {
        return read(f);
    } catch (const base::EConvertError&) {
        Refuse(column, "'" + f.AsString() + "' is not " + expected);
    }
}

double TLegacyRow::Real(const std::string& column) const {
    const double v = Converted(column, "a number", [](const catalog::TCatalogField& f) { return f.AsFloat(); });
    // A field can convert to a double and still be infinite or not a number, and such a value
    // would spread through the products derived later.
    if (!std::isfinite(v)) Refuse(column, base::FormatGeneral(v) + " is not a finite number");
    return v;
}

std::int64_t TLegacyRow::Int64(const std::string& column) const {
    return Converted(column, "an integer", [](const catalog::TCatalogField& f) { return f.AsInteger(); });
}

std::int32_t TLegacyRow::Int(const std::string& column) const {
    return IntIn(column, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

// The value is read in 64 bits and compared before it is narrowed. Narrowed first, 4294967298
// would become 2 and pass as a valid row or column. Both bounds are allowed values.
std::int32_t TLegacyRow::IntIn(const std::string& column, std::int32_t lo, std::int32_t hi) const {
    const std::int64_t v = Int64(column);
    if (v < lo || v > hi)
        Refuse(column, std::to_string(v) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<std::int32_t>(v);
}

std::uint8_t TLegacyRow::Byte(const std::string& column) const { return static_cast<std::uint8_t>(IntIn(column, 0, 255)); }

bool TLegacyRow::Bool(const std::string& column) const {
    return Converted(column, "a yes or no", [](const catalog::TCatalogField& f) { return f.AsBoolean(); });
}

std::string TLegacyRow::Text(const std::string& column) const {
    return base::LegacyTextToUTF8(Field(column).AsString());
}

namespace {

// Every query of a legacy table names its rows by rowid in messages.
std::string SelectAll(const std::string& table) {
    return std::string("SELECT rowid AS ") + kLegacyRowIdColumn + ", * FROM " + table;
}

// Trailing blanks and control characters removed (fixed-width legacy names).
std::string TrimmedText(const TLegacyRow& row, const char* column) {
    // The unsigned cast matters: the text is already UTF-8, and where char is signed, bytes from
    // 128 up count as negative and would be stripped from the end of a non-Latin name. Leading
    // blanks stay, and a name made only of blanks becomes empty.
    std::string s = row.Text(column);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.pop_back();
    return s;
}

// The equivalent earth-return depth of a resistivity at the settings
// frequency, the same relation the calculation uses.
double DepthOfResistivity(double rg) {
    // The depth depends on the frequency set in the program at the time of import, not on anything
    // in the study.
    const double wm00 = app::Config().wm00();
    // Written as !(x > 0) so that a NaN is caught as well as zero and negatives. Such input gives
    // depth 0 and EarthDepth is not called.
    if (!(rg > 0) || !std::isfinite(rg) || !(wm00 > 0)) return 0;
    return calc::EarthDepth(rg, wm00);
}

using Params = std::vector<std::pair<std::string, catalog::TCatalogValue>>;

std::unique_ptr<TCatalogQuery> Select(TCatalogDatabase& db, const std::string& sql, const Params& params = {}) {
    return OpenCatalogSQL(db, sql, params);
}

// ---- line and cable rows ----------------------------------------------------------

void ReadPhases(TCatalogDatabase& db, const char* table, std::int64_t cell_tag, struct_CN& item, int count) {
    // Position_Number counts a cell's conductors from 1 while idCurrent counts from 0, so the
    // conductor with idCurrent 2 takes the rows of position 3. The caller must have set idCurrent
    // before this call. Rows ordered by tag become phases A, B and C.
    auto q = Select(db, SelectAll(table) + " WHERE tag_task = :t AND Position_Number = :p ORDER BY tag",
                    {{"t", cell_tag}, {"p", std::int64_t{item.idCurrent + 1}}});
    struct_PhaseCoord* phases[3] = {&item.PhaseA, &item.PhaseB, &item.PhaseC};
    // count must not exceed 3, the size of phases. With fewer rows than count the remaining phases
    // keep the defaults of struct_PhaseCoord, and rows beyond count are ignored.
    for (int k = 0; k < count && !q->Eof(); ++k, q->Next()) {
        const TLegacyRow row(*q, table);
        struct_PhaseCoord& p = *phases[k];
        p.idCurrent = k;
        p.x = row.Real("X_Coord");
        p.y = row.Real("Y_Coord");
        p.yNew = p.y;
        p.mm = 0;
    }
}

std::vector<struct_CN> ReadConductors(TCatalogDatabase& db, std::int64_t cell_tag, std::int32_t row_number,
                                      bool shield) {
    std::vector<struct_CN> list;
    // Phase conductors and shield wires lie in two tables read through the same Cond_ columns, and
    // Cond_Tip has to agree as well: 0 for conductors, 2 for shields. Only the insulator columns
    // and Cond_Regim are read for one of the two.
    const char* table = shield ? "Line_ListNeut" : "Line_ListConductor";
    auto q = Select(db, SelectAll(table) + (shield ? " WHERE tag_task = :t AND Cond_Tip = 2"
                                                   : " WHERE tag_task = :t AND Cond_Tip = 0"),
                    {{"t", cell_tag}});
    for (; !q->Eof(); q->Next()) {
        const TLegacyRow row(*q, table);
        struct_CN c;
        c.idCurrent = static_cast<std::int32_t>(list.size());
        c.Row = row_number;
        c.Yes = c.flag = row.Bool("Cond_Yes");
        c.Name = row.Text("Cond_Name");
        c.Wire.Title = row.Text("Cond_Title");
        c.Wire.typewire = shield ? 1 : 0;
        c.Wire.d = row.Real("Cond_Diametr");
        c.Wire.r50 = row.Real("Cond_RT1_50");
        c.Wire.x50 = row.Real("Cond_XT1_50");
        c.Wire.r60 = row.Real("Cond_RT1_60");
        c.Wire.x60 = row.Real("Cond_XT1_60");
        c.Wire.k = row.Real("Cond_Kep");
        c.Wire.gmd = row.Real("Cond_GMD");
        c.Lbaundle = row.Real("Cond_L");
        c.Nbaundle = row.IntIn("Cond_N", 0, kMaxBundleCount);
        if (!shield) {
            c.Insulator.Title = row.Text("Isol_Title");
            c.Insulator.typeinsulator = row.Bool("Isol_L15") ? 0 : 1;
            c.Insulator.l = row.Real("Isol_L");
            c.CountInsulators = row.Int("Isol_N");
        } else {
            c.mode = row.Int("Cond_Regim");
        }
        c.Hmin = row.Real("Cond_Hmin");
        c.Sag = row.Real("Cond_LProvesa");
        c.Bus1 = row.Text("Cond_Un");
        c.Bus2 = row.Text("Cond_Uk");
        c.Par = row.Int("Cond_Par");
        c.Nel = row.Int("Cond_Nel");
        // A shield wire has one position, so only PhaseA is filled and B and C keep their
        // defaults; a circuit fills up to three.
        ReadPhases(db, shield ? "Line_ListNeutPhase" : "Line_ListCondPhase", cell_tag, c, shield ? 1 : 3);
        list.push_back(std::move(c));
    }
    return list;
}

struct_varLC ReadOverheadRow(TCatalogDatabase& db, const TLegacyRow& cell) {
    struct_varLC row;
    row.Row = cell.Int("Row");
    row.typeLC = 0;
    auto& g = row.General;
    // The study's column called Dg holds the earth resistivity, which goes to Rg; the depth in Dg
    // is derived from it. Copying the column by its name would put a resistivity where a depth is
    // expected.
    g.Rg = cell.Real("Dg");
    g.Dg = DepthOfResistivity(g.Rg);
    g.PoTXbegin = cell.Real("POT_X1");
    g.PoTXend = cell.Real("POT_X2");
    g.PoTYbegin = cell.Real("POT_Y1");
    g.PoTYend = cell.Real("POT_Y2");
    g.Step = cell.IntIn("POT_Step", 0, kMaxSegmentStep);
    g.flagPOT = false;
    auto& line = row.Line;
    line.General.Tower = cell.Text("Tower_Title");
    line.General.UTower = cell.Real("Tower_U");
    line.General.Hmin = cell.Real("HLimit");
    const std::int64_t tag = cell.Int64("Tag");
    line.Circuits = ReadConductors(db, tag, row.Row, false);
    line.Neutrales = ReadConductors(db, tag, row.Row, true);
    calc::ApplyCommonMinimum(line);
    return row;
}

// Cable offsets are kept in millimetres, the study holds metres.
double Millimetres(const TLegacyRow& cell, const char* column) {
    const double metres = cell.Real(column);
    // A finite length can still overflow on conversion: 1e306 m times 1000 exceeds the largest
    // double and becomes infinite, which is refused with the value in metres as the study has it.
    // An ordinary 0.35 m gives 350.
    const double mm = metres * 1000;
    if (!std::isfinite(mm)) cell.Refuse(column, base::FormatGeneral(metres) + " m is more than the task holds in mm");
    return mm;
}

struct_varLC ReadCableRow(const TLegacyRow& cell, std::int32_t position) {
    struct_varLC row;
    row.Row = cell.Int("Row");
    row.typeLC = 1;
    auto& g = row.General;
    g.Rg = cell.Real("Dg");
    g.Dg = DepthOfResistivity(g.Rg);
    // A cable row has a single point for both ends of the range, so only the X1 and Y1 columns are
    // read. They pass through Millimetres, unlike the overhead row, which keeps its POT values as
    // read.
    g.PoTXbegin = g.PoTXend = Millimetres(cell, "POT_X1");
    g.PoTYbegin = g.PoTYend = Millimetres(cell, "POT_Y1");
    g.Step = cell.IntIn("POT_Step", 0, kMaxSegmentStep);
    g.flagPOT = false;

    auto& part = row.Cable;
    part.idCurrent = position;
    part.Row = row.Row;
    part.Name = TrimmedText(cell, "Name");
    part.Bus1 = cell.Text("Cabel_Un");
    part.Bus2 = cell.Text("Cabel_Uk");
    part.Nel = cell.Int("Cabel_Nel");
    part.Par = cell.Int("Cabel_Par");
    auto& lay = part.General;
    lay.U = cell.Real("U");
    lay.PositionABC = cell.Int("Pos_Zhil");
    lay.Ax = cell.Real("Ax");
    lay.Ay = cell.Real("Ay");
    lay.Bx = cell.Real("Bx");
    lay.By = cell.Real("By");
    lay.Cx = cell.Real("Cx");
    lay.Cy = cell.Real("Cy");
    lay.Mode = cell.Int("Ekran_Regim");
    lay.T = cell.Real("Trab");

    auto& c = part.Cable;
    c.Title = TrimmedText(cell, "Title");
    c.Group = cell.Text("Group");
    c.U = cell.Real("U");
    // The tables pair a column with a pointer to the member it fills, so a new field needs one
    // more entry and no new code. The table's type chooses the check: Real refuses non-finite
    // values, Int refuses what does not fit 32 bits.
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
    for (const auto& f : kReals) c.*f.field = cell.Real(f.column);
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
    for (const auto& f : kInts) c.*f.field = cell.Int(f.column);
    c.Pipe_Yes = cell.Bool("Pipe_Yes");
    return row;
}

// ---- line and cable sheets ------------------------------------------------------------

// The cells taken into one sheet: each segment column once, each row once
// per segment, and all of them inside the grid of the main window.
class SheetCells {
public:
    // A mixed sheet arrives at the cable pass with its overhead segments, so their columns and
    // rows are counted first; without that a cable segment could be put into an occupied column.
    // The 0 passed for the other dimension leaves its maximum as it is.
    explicit SheetCells(const struct_sheetLC& sheet) : sheet_("sheet \"" + sheet.title + "\"") {
        for (const auto& seg : sheet.Segments) Extend(seg.General.Col, 0), cols_.insert(seg.General.Col);
        for (const auto& seg : sheet.Segments)
            for (const auto& line : seg.Lines) Extend(0, line.Row);
    }

    std::int32_t TakeHeader(const TLegacyRow& cell) {
        const std::int32_t col = cell.IntIn("Col", kFirstDataIndex, kMaxGridIndex);
        if (!cols_.insert(col).second)
            cell.Refuse("Col", "a second segment in column " + std::to_string(col) + " of " + sheet_);
        Fit(cell, "Col", 0, col);
        return col;
    }

    // Rows come in ascending order per segment.
    std::int32_t TakeRow(const TLegacyRow& cell, std::int32_t col, std::int32_t previous) {
        const std::int32_t row = cell.IntIn("Row", kFirstDataIndex, kMaxGridIndex);
        // previous starts at 0, below the first allowed row 2, so the first cell cannot match.
        // Comparing with just the previous row finds a duplicate only because the query sorts by
        // Row.
        if (row == previous)
            cell.Refuse("Row", "a second cell in row " + std::to_string(row) + " of column " + std::to_string(col) +
                                   " of " + sheet_);
        Fit(cell, "Row", row, col);
        return row;
    }

private:
    void Extend(std::int32_t col, std::int32_t row) {
        max_col_ = std::max(max_col_, col);
        max_row_ = std::max(max_row_, row);
    }
    void Fit(const TLegacyRow& cell, const char* column, std::int32_t row, std::int32_t col) {
        // Checks the sheet as it would be with this cell added, and records the new maxima only
        // after it passes. With rows up to 100000, column 39 fits, as 100010 x 49 is 4900490,
        // while column 40 gives 100010 x 50 = 5000500 and is refused.
        const std::int32_t rows = std::max(max_row_, row), cols = std::max(max_col_, col);
        if (!IsGridSizeValid(rows, cols))
            cell.Refuse(column, "rows up to " + std::to_string(rows) + " in columns up to " + std::to_string(cols) +
                                    " are more than the grid holds");
        Extend(col, row);
    }
    std::string sheet_;
    std::set<std::int32_t> cols_;
    std::int32_t max_row_ = 0;
    std::int32_t max_col_ = 0;
};

// What the readers turn a row into must be storable as a whole, derived
// values (sags, offsets in millimetres, tap limits) included.
template <class Row>
void RefuseNonFinite(const TLegacyRow& source, const Row& row) {
    // The reads check single values, but a product of two finite ones can overflow. The empty
    // column makes the message name the row alone, as the result cannot be tied to one column.
    if (!AllFinite(row)) source.Refuse("", "its values give a number that is not finite");
}

void ReadLineSheetsOf(TCatalogDatabase& db, std::vector<struct_sheetLC>& target, std::int32_t kind,
                      std::int32_t code, bool cable) {
    // kind selects sheets by CAPE and code selects cells by idEl, while cable chooses the pair of
    // tables and the row reader. Sheets are matched to cells through Tag, kept in idcurrent.
    const char* sheet_table = cable ? "Cable_Sheet" : "Line_Sheet";
    const char* cell_table = cable ? "Cable_Task" : "Line_Task";
    // The second pass over the mixed sheets finds target filled and adds to it. If the first pass
    // found no sheets in Line_Sheet, the list is still empty and is taken from Cable_Sheet
    // instead.
    if (target.empty()) {
        auto q = Select(db, std::string("SELECT rowid AS ") + kLegacyRowIdColumn + ", Tag, Caption, RowCount, ColCount FROM " +
                                sheet_table + " WHERE CAPE = :k ORDER BY Tag",
                        {{"k", std::int64_t{kind}}});
        for (; !q->Eof(); q->Next()) {
            const TLegacyRow row(*q, sheet_table);
            struct_sheetLC sheet;
            sheet.idcurrent = row.Int("Tag");
            sheet.title = row.Text("Caption");
            sheet.ColCount = row.Int("ColCount");
            sheet.RowCount = row.Int("RowCount");
            sheet.RowHight = 150;
            sheet.ColWidth = 300;
            target.push_back(std::move(sheet));
        }
    }
    const bool mixed = kind == 5;
    for (struct_sheetLC& sheet : target) {
        const std::int64_t tag = sheet.idcurrent;
        SheetCells cells(sheet);
        {
            // Row 1 of a column is the segment's header cell and the rows from 2 on are its
            // contents. The headers are read first, so that the columns are known before the cells
            // are fetched by column; a cell whose column has no header is not read.
            auto q = Select(db, SelectAll(cell_table) +
                                    " WHERE Tag_Sheet = :t AND Col > 1 AND Row = 1 AND idEl = :e ORDER BY Col",
                            {{"t", tag}, {"e", std::int64_t{code}}});
            for (; !q->Eof(); q->Next()) {
                const TLegacyRow row(*q, cell_table);
                struct_varSegment_LC seg;
                seg.idCurrent = static_cast<std::int32_t>(sheet.Segments.size());
                seg.General.TypeSegment = cable ? 1 : 0;
                seg.General.Col = cells.TakeHeader(row);
                seg.General.name = row.Text("Name");
                seg.General.length = row.Real("L");
                seg.General.t = row.Real("Trab");
                seg.General.flag = false;
                seg.General.flagPoT = false;
                seg.General.QxABC = cable ? row.Int("QxABC") : -1;
                sheet.Segments.push_back(std::move(seg));
            }
        }
        for (struct_varSegment_LC& seg : sheet.Segments) {
            // In a mixed sheet the overhead segments were completed by the earlier pass. Without
            // this skip, cable cells would be looked up in their columns too and appended as cable
            // rows to overhead segments.
            if (cable && mixed && seg.General.TypeSegment != 1) continue;
            if (!mixed) seg.Lines.clear();
            auto q = Select(db, SelectAll(cell_table) +
                                    " WHERE Tag_Sheet = :t AND Row > 1 AND Col = :c AND idEl = :e ORDER BY Row",
                            {{"t", tag}, {"c", std::int64_t{seg.General.Col}}, {"e", std::int64_t{code}}});
            std::int32_t previous = 0;
            for (; !q->Eof(); q->Next()) {
                const TLegacyRow cell(*q, cell_table);
                previous = cells.TakeRow(cell, seg.General.Col, previous);
                const auto position = static_cast<std::int32_t>(seg.Lines.size());
                struct_varLC row = cable ? ReadCableRow(cell, position) : ReadOverheadRow(db, cell);
                row.idCurrent = position;
                RefuseNonFinite(cell, row);
                seg.Lines.push_back(std::move(row));
            }
            if (cable) SortLCRows(seg);
        }
        // Cable segments are appended behind the overhead ones, so a mixed sheet with overhead
        // columns 2 and 4 and a cable in column 3 stands as 2, 4, 3 until this call.
        if (cable) SortLineSegments(sheet);
    }
}

// ---- transformer and reactor sheets -------------------------------------------------------

struct_varTAT ReadTATRow(const TLegacyRow& q) {
    struct_varTAT r;
    r.Row = q.IntIn("Row", kFirstDataIndex, kMaxGridIndex);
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
    for (const auto& f : kTexts) r.*f.field = q.Text(f.column);
    struct ByteField {
        const char* column;
        std::uint8_t struct_varTAT::*field;
    };
    static constexpr ByteField kBytes[] = {
        {"W_Main", &struct_varTAT::W_Main}, {"RPN", &struct_varTAT::RPN}, {"V_VSN", &struct_varTAT::V_VSN},
        {"S_VSN", &struct_varTAT::S_VSN}, {"N_VSN", &struct_varTAT::N_VSN},
    };
    for (const auto& f : kBytes) r.*f.field = q.Byte(f.column);
    struct IntField {
        const char* column;
        std::int32_t struct_varTAT::*field;
    };
    static constexpr IntField kInts[] = {
        {"YD_VN", &struct_varTAT::YD_VN}, {"YD_SN", &struct_varTAT::YD_SN}, {"YD_NN", &struct_varTAT::YD_NN},
        {"Nel", &struct_varTAT::Nel},     {"RPN_i", &struct_varTAT::RPN_i},
    };
    for (const auto& f : kInts) r.*f.field = q.Int(f.column);
    struct RealField {
        const char* column;
        double struct_varTAT::*field;
    };
    // Pairs are matched by hand, not by spelling: column Ixx_b fills Ixx_B while Ixx_c fills
    // Ixx_c. In the nameplate table below, U_V fills U_v and Uk_VN fills uk_vn.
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
    for (const auto& f : kReals) r.*f.field = q.Real(f.column);
    r.calc_R = q.Bool("calc_R");
    r.calc_N = q.Bool("calc_N");
    r.calc_Z = q.Bool("calc_Z");
    r.calc_09Z1 = q.Bool("calc_09Z1");

    auto& t = r.TAT;
    t.Title = q.Text("Title");
    t.T_Type2 = q.Text("Type2");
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
    for (const auto& f : kTatReals) t.*f.field = q.Real(f.column);
    struct TatInt {
        const char* column;
        std::int32_t struct_TAT::*field;
    };
    static constexpr TatInt kTatInts[] = {
        {"Type", &struct_TAT::T_Type}, {"N_Windings", &struct_TAT::N_Windings}, {"N_Phase", &struct_TAT::N_Phase},
        {"RPN", &struct_TAT::rpn},     {"RPN_Side", &struct_TAT::RPN_Side},     {"N_nn", &struct_TAT::n_nn},
    };
    // RPN is read a second time, now as a 32-bit integer for the nameplate record; the byte read
    // above has already refused values outside 0 to 255.
    for (const auto& f : kTatInts) t.*f.field = q.Int(f.column);
    t.Y_VN = t.Y_SN = t.Y_NN = 0;

    // Studies before the tap-changer limits were stored: derived from the
    // nameplate when a tap changer is fitted (RPN 0).
    if (q.Has("Urpn_min"))
        r.Urpn_min = q.Real("Urpn_min");
    else if (r.RPN == 0)
        r.Urpn_min = (1 - std::abs(t.RPN_N_Minus * t.RPN_Step_Minus) / 100) * t.RPN_U;
    // The same numbers upward give (1 + 0.1602) x 115 = 133.423. The two columns are tested apart,
    // so one limit can come from the study and the other from the nameplate.
    if (q.Has("Urpn_max"))
        r.Urpn_max = q.Real("Urpn_max");
    else if (r.RPN == 0)
        r.Urpn_max = (1 + std::abs(t.RPN_Step_Plus) * std::abs(t.RPN_N_Plus) / 100) * t.RPN_U;

    ReadLegacyResultColumns(q, "zv", r.Z_VN);
    ReadLegacyResultColumns(q, "zs", r.Z_SN);
    ReadLegacyResultColumns(q, "zn", r.Z_NN);
    ReadLegacyResultColumns(q, "zn1", r.Z_NN1);
    ReadLegacyResultColumns(q, "zn2", r.Z_NN2);
    return r;
}

struct_varReac ReadReacRow(const TLegacyRow& q) {
    struct_varReac r;
    q.Int64("id");  // required, though the store numbers the rows
    r.Row = q.IntIn("Row", kFirstDataIndex, kMaxGridIndex);
    r.Name = q.Text("Name");
    r.Bus_VN = q.Text("Bus_VN");
    r.Bus_NN1 = q.Text("Bus_NN1");
    r.Bus_NN2 = q.Text("Bus_NN2");
    r.Bus_NN = q.Text("Bus_NN");
    r.Bus_Center = q.Text("Bus_Center");
    r.Reac.Tag = q.Int("tag_reac");
    r.Reac.Title = q.Text("Title");
    r.Reac.Un = q.Real("Un");
    r.Reac.Xr = q.Real("Xr");
    r.Reac.I = q.Real("In");
    r.Reac.dp = q.Real("dP");
    r.Reac.ksv = q.Real("Ksv");
    ReadLegacyResultColumns(q, "zv", r.Z_VN);
    ReadLegacyResultColumns(q, "zn", r.Z_NN);
    ReadLegacyResultColumns(q, "zn1", r.Z_NN1);
    ReadLegacyResultColumns(q, "zn2", r.Z_NN2);
    return r;
}

template <class Sheet, class Segment, class ReadRow, class StoreSeg, class StoreRow>
void ReadUnitSheets(TCatalogDatabase& db, const char* sheet_table, const char* cell_table, std::vector<Sheet>& target,
                    ReadRow read_row, StoreSeg store_segment, StoreRow store_row) {
    // Shared by transformer and reactor sheets, whose cells belong to one segment in column 2, so
    // the cell query goes by sheet alone. The sheet query stays open while the cells of a sheet
    // are read through a second one.
    auto sheets = Select(db, SelectAll(sheet_table));
    for (; !sheets->Eof(); sheets->Next()) {
        const TLegacyRow sheet_row(*sheets, sheet_table);
        Sheet sheet;
        sheet.idcurrent = sheet_row.Int("Tag");
        sheet.title = sheet_row.Text("Caption");
        sheet.ColCount = 5;
        sheet.RowCount = sheet_row.Int("RowCount");
        sheet.RowHight = 300;
        sheet.ColWidth = 400;
        Segment seg;
        seg.idCurrent = 0;
        seg.General.Col = 2;
        seg.General.ColWidth = 400;
        // The segment must be in the sheet before the cells are read, because store_row is given
        // Segments.front(), which is undefined on an empty list. The column passed agrees with
        // seg.General.Col.
        store_segment(sheet, 2, seg);
        auto cells = Select(db, SelectAll(cell_table) + " WHERE tag_sheet = :t ORDER BY Row, rowid",
                            {{"t", std::int64_t{sheet.idcurrent}}});
        for (; !cells->Eof(); cells->Next()) {
            const TLegacyRow cell(*cells, cell_table);
            auto row = read_row(cell);
            RefuseNonFinite(cell, row);
            store_row(sheet.Segments.front(), row.Row, row);
        }
        target.push_back(std::move(sheet));
    }
}

void ReadAll(TCatalogDatabase& db, struct_Task& task) {
    // Line_Cable_Models is filled twice, overhead before cable. Reversed, the overhead pass would
    // also go through the cable segments, as only the cable pass skips the other kind, and
    // overhead segments would be appended after the last sort.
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

// The first column stands for all eight. When it is absent the pair is left as the caller had it;
// when it is present the other seven are read without a further test. For name zn1 the columns run
// from c_zn1_z1_r to c_zn1_z0_k.
void ReadLegacyResultColumns(const TLegacyRow& row, const std::string& name, struct_Z01& pair) {
    const std::string prefix = "c_" + name;
    if (!row.Has(prefix + "_z1_r")) return;
    pair.Z1.R = row.Real(prefix + "_z1_r");
    pair.Z1.X = row.Real(prefix + "_z1_x");
    pair.Z1.Z = row.Real(prefix + "_z1_z");
    pair.Z1.K = row.Real(prefix + "_z1_k");
    pair.Z0.R = row.Real(prefix + "_z0_r");
    pair.Z0.X = row.Real(prefix + "_z0_x");
    pair.Z0.Z = row.Real(prefix + "_z0_z");
    pair.Z0.K = row.Real(prefix + "_z0_k");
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
        // Only an exception of exactly the base class is translated. typeid looks at the actual
        // object, so a derived type gets here, and the bare throw keeps that type for the caller,
        // where throw e would cut it down to base::Exception.
        throw;
    }
    const std::string& name = task.General.DefaultSheetName;
    // Default sheets have to wait until reading is over: ReadLineSheetsOf loads the sheet list
    // only into an empty target, so a sheet added earlier would keep the study's own line and
    // cable sheets out.
    if (task.Line_Models.empty()) AddVLSheet(task, name);
    if (task.Cable_Models.empty()) AddKLSheet(task, name);
    if (task.Line_Cable_Models.empty()) AddVLKLSheet(task, name);
    if (task.TAT_Models.empty()) AddTATSheet(task, name);
    if (task.Reac_Models.empty()) AddReacSheet(task, name);
    return task;
}

}  // namespace korv::project
