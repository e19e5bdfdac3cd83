/*
 * Builds the table of a passport page for one segment, cable or overhead line, as cells and sketch
 * records placed at a row cursor. The heading comes first, then a block for each row of the
 * segment, then the parts that concern all rows: offsets, distances between axes and the
 * calculated distances. The row blocks collect routes and grounding modes that the last part
 * prints, so the order of these steps matters. Calculation results are optional; without a
 * matching record the page shows the stored data and a note in place of the distances. The
 * sketches are only described here, with their position, span and values.
 */
#include "export/passport_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "app/languages.h"
#include "app/settings.h"
#include "base/numbers.h"
#include "calc/cable_calc.h"
#include "calc/conductor.h"
#include "calc/conductor_list.h"
#include "model/units.h"

namespace korv::exportx {

using app::LangFormat;
using app::LangText;
using calc::TCalcDistanceSeries;
using calc::TSegmentCalcDetails;
using drawing::TColor;
using model::struct_CN;
using model::struct_varLC;

namespace {

// Stands in cells that have no value, so that they differ from cells with a calculated 0.
constexpr const char* kNoValue = "—";

// In the order A, B, C; the cable layout indexes it by phase.
constexpr std::array<TColor, 3> kPhaseColors = {0x0000FF, 0x008000, 0xFF0000};
constexpr std::array<TColor, 6> kCircuitColors = {0x0000FF, 0xFF0000, 0x008000, 0x800080, 0x000080, 0x800000};
// Indexed by the numeric value of a series' block, so the order must follow that enumeration.
constexpr std::array<const char*, 4> kBlockTexts = {"LL", "LT", "TL", "TT"};
// Cell widths in half-columns. Both tables add up to 16, the full width of the page's 8 columns,
// and ConductorRow must write exactly one cell for each entry, in this order.
constexpr std::array<std::int32_t, 13> kConductorWidths = {1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 2};
constexpr std::array<std::int32_t, 10> kEarthWireWidths = {1, 2, 1, 1, 1, 1, 1, 1, 1, 6};

// Repeats the six colours for any number. The second addition and remainder handle negative
// values, for which % alone gives a negative result: -1 becomes index 5, and 7 becomes index 1.
TColor CircuitColorOf(std::int32_t n) {
    const std::int32_t m = ((n % 6) + 6) % 6;
    return kCircuitColors[static_cast<std::size_t>(m)];
}

bool IsScreened(std::int32_t type) { return type == 0 || type == 2; }
bool IsThreeCore(std::int32_t type) { return type == 2 || type == 3; }

// Heights in the passport are metres; phase coordinates are stored in mm.
double Metres(double mm) { return mm / 1000; }

// Heights of one or more circuits that share a profile. CircuitList holds their numbers, such as
// "1, 3"; a comma in it marks a shared profile.
struct TProfileData {
    double Y = 0, Ynew = 0, Sag = 0, Hmin = 0;  // m
    std::string CircuitList;
};

// One printed line of the overhead distance table, merged from several series. Filled records
// which of the five values are set, because a 0 in Values alone would not show whether a series
// supplied it.
struct TDistanceRow {
    std::string Block;
    std::int32_t FromObject = 0;
    std::int32_t ToObject = 0;
    std::set<int> Filled;
    std::array<double, 5> Values{};
};

// Recognises the second copy of a symmetric relation: from and to are exchanged, while kind, value
// and all samples agree. LT and TL count as each other's mirror, any other blocks must be equal. A
// series with the same object at both ends also matches an identical copy of itself.
bool IsMirrorSeries(const TCalcDistanceSeries& a, const TCalcDistanceSeries& b) {
    if (a.I != b.J || a.J != b.I || a.Kind != b.Kind || a.Samples.size() != b.Samples.size()) return false;
    // The tolerance of 1e-10 is absolute and applies to the unscaled values, before cable
    // distances are converted to millimetres.
    if (std::fabs(a.Value - b.Value) > 1e-10) return false;
    const bool cross = (a.Block == calc::cmbLT && b.Block == calc::cmbTL) ||
                       (a.Block == calc::cmbTL && b.Block == calc::cmbLT);
    if (a.Block != b.Block && !cross) return false;
    for (std::size_t k = 0; k < a.Samples.size(); ++k) {
        if (std::fabs(a.Samples[k].Distance - b.Samples[k].Distance) > 1e-10) return false;
        if (std::fabs(a.Samples[k].Value - b.Samples[k].Value) > 1e-10) return false;
    }
    return true;
}

std::string DistanceKindCaption(calc::TCalcDistanceKind kind) {
    switch (kind) {
        case calc::cdkOwnDsr: return "Dsr (" + LangText("detail.self") + ")";
        case calc::cdkDsrForX0: return "Dsr (X0)";
        case calc::cdkDsrForB0: return "Dsr (B0)";
        case calc::cdkSsrForB0: return "Ssr (B0)";
        case calc::cdkOwnSsr: return "Ssr (" + LangText("detail.self") + ")";
        case calc::cdkRsr: return "Rsr";
        case calc::cdkDsrCoreShield: return "Dsr (" + LangText("detail.core_screen") + ")";
    }
    return {};
}

// Maps a kind to its place in the overhead table. Both Ssr kinds share column 4; if one pair has
// both, OverheadDistances opens a second line. A kind without a column gives -1 and is left out of
// that table.
int DistanceColumn(calc::TCalcDistanceKind kind) {
    switch (kind) {
        case calc::cdkRsr: return 0;
        case calc::cdkOwnDsr: return 1;
        case calc::cdkDsrForX0: return 2;
        case calc::cdkDsrForB0: return 3;
        case calc::cdkSsrForB0:
        case calc::cdkOwnSsr: return 4;
        default: return -1;
    }
}

// Holds the state of one page while it is being built. It borrows the page, the segment and the
// details, so it must not outlive them, and it is meant for a single Build call because routes and
// modes accumulate.
class PassportTableBuilder {
public:
    PassportTableBuilder(TPassportPage& page, const model::struct_varSegment_LC& segment,
                         const std::vector<TSegmentCalcDetails>& details, std::int32_t number)
        : page_(page), segment_(segment), number_(number) {
        // The type must be known first: it decides the numbering, the unit and the scale.
        // Calculated distances are multiplied by scale_, so 0.25 appears as 250 for a cable in
        // millimetres and as 0.25 for a line in metres.
        cable_ = segment.General.TypeSegment == 1;
        if (!cable_) pairs_ = calc::BuildConductorPairs(segment);
        unit_ = LangText(cable_ ? "detail.unit_mm" : "detail.unit_m");
        scale_ = cable_ ? 1000 : 1;
        for (const TSegmentCalcDetails& e : details) {
            // Number, identifier and kind must all agree, so results of another segment or of a
            // segment that has changed its type are not shown. The first match is used; with none,
            // details_ stays null.
            if (e.SegmentNo == number && e.SegmentId == segment.idCurrent && e.Kind == segment.General.TypeSegment) {
                details_ = &e;
                break;
            }
        }
    }

    // The page is cleared first because RowCount serves as the cursor and must start from the
    // empty page. AfterRows comes last, since it prints what the rows have collected.
    void Build() {
        ClearPassportPage(page_);
        Heading();
        for (std::size_t i = 0; i < segment_.Lines.size(); ++i) {
            // The row's own copy: the refresh of its heights must not reach
            // the task.
            struct_varLC row = segment_.Lines[i];
            // Rows with a negative identifier get no block and no route. The others keep their
            // original index, so captions, colours and numbering do not shift.
            if (row.idCurrent < 0) continue;
            Row(static_cast<std::int32_t>(i), row);
        }
        AfterRows();
    }

private:
    // The cursor is the page's own row count, returned by reference. Assigning to it moves the
    // place of the next cell and extends the page at the same time.
    std::int32_t& Cursor() { return page_.RowCount; }
    void Next() { AdvancePassportRow(page_, 1); }

    // Columns and spans count full columns, of which the page has 8. The variants with Half in
    // their name count half-columns, 16 in all, for the tables with many narrow cells.
    void Number(std::int32_t col, std::int32_t span, double v) { AddPassportNumber(page_, col, Cursor(), span, v); }
    void NumberHalf(std::int32_t half, std::int32_t span, const std::string& pattern, double v) {
        AddPassportNumberHalf(page_, half, Cursor(), span, pattern, v);
    }
    void Text(std::int32_t col, std::int32_t span, const std::string& text, bool header = false) {
        AddPassportText(page_, col, Cursor(), span, text, header);
    }
    void TextHalf(std::int32_t half, std::int32_t span, const std::string& text, bool header = false) {
        AddPassportTextHalf(page_, half, Cursor(), span, text, header);
    }
    // A plain text across the page, then the next row.
    void NoteRow(const std::string& text) {
        Text(0, 8, text);
        Next();
    }
    // Header cells one after another from half-column 0, then the next row.
    template <std::size_t N>
    void HeaderRow(const std::array<std::int32_t, N>& widths, const std::array<std::string, N>& texts) {
        std::int32_t half = 0;
        for (std::size_t k = 0; k < N; ++k) {
            TextHalf(half, widths[k], texts[k], true);
            half += widths[k];
        }
        Next();
    }

    // The stored row number is one higher than the number shown: 3 gives 2. If the result is below
    // 1, the position in the list is used, so a stored 0 at index 0 gives 1.
    std::string RowCaption(std::int32_t index) const {
        std::int32_t n = segment_.Lines[static_cast<std::size_t>(index)].Row - 1;
        if (n < 1) n = index + 1;
        return LangFormat(cable_ ? "detail.line.kl" : "detail.line.vl", {n});
    }

    // The number of a circuit is its place in the list of conductor pairs, counted from 1 across
    // all rows of the segment. If there is no entry, as for cables, whose list stays empty, the
    // index within the row plus 1 is used.
    std::int32_t CircuitNumber(std::int32_t row, std::int32_t index, bool earth_wire) const {
        for (std::size_t p = 0; p < pairs_.size(); ++p) {
            const calc::struct_IJ& e = pairs_[p];
            // Circuits and earth wires share the list, and their indices both start at 0. Without
            // the test of the shield flag, circuit 0 and wire 0 of the same row would be confused.
            if (e.RowIndex == row && e.ConductorIndex == index && (e.IsShieldWire != 0) == earth_wire)
                return static_cast<std::int32_t>(p) + 1;
        }
        return index + 1;
    }

    // Numbers earth wires through the whole segment by counting the wires of all earlier rows.
    // With 2 and 1 wires before it, the first wire of the third row is number 4. Wires left out of
    // a table still count, so the printed numbers can have gaps but stay the same in every part.
    std::int32_t EarthWireNumber(std::int32_t row, std::int32_t index) const {
        std::int32_t before = 0;
        const std::int32_t rows = std::min<std::int32_t>(row, static_cast<std::int32_t>(segment_.Lines.size()));
        for (std::int32_t r = 0; r < rows; ++r)
            before += static_cast<std::int32_t>(segment_.Lines[static_cast<std::size_t>(r)].Line.Neutrales.size());
        return index + 1 + before;
    }

    std::string CircuitText(std::int32_t n) const { return LangFormat("detail.object.circuit", {n}); }
    std::string EarthWireText(std::int32_t n) const { return LangFormat("detail.object.shield", {n}); }

    // Frequency and steps come from the calculation if there is one, so the page shows the
    // conditions of its results. Otherwise the current settings and the segment's own value apply,
    // with at least 1 step.
    void Heading() {
        const model::struct_Segment& g = segment_.General;
        AddPassportTitle(page_, PassportText("title") + " " + std::to_string(number_ - 1) + " · " + g.name);
        Text(0, 2, LangText("detail.length"), true);
        Number(2, 2, g.length);
        Text(4, 2, LangText("detail.frequency"), true);
        Number(6, 2, details_ ? details_->Frequency : app::Config().F);
        Next();
        std::int32_t steps = details_ ? details_->Steps : g.Step;
        if (steps < 1) steps = 1;
        Text(0, 2, LangText("detail.steps"), true);
        Number(2, 2, steps);
        Text(4, 2, PassportText("method"), true);
        Text(6, 2, PassportText(app::Config().Method == 1 ? "method.abc" : "method.seq"));
        Next();
    }

    // Writes what cables and lines have in common and then the block for the type. The route is
    // stored for every printed row here, because the offset plans and the axis distances need all
    // of them together.
    void Row(std::int32_t i, struct_varLC& row) {
        std::string caption = RowCaption(i) + " · " + (cable_ ? row.Cable.Cable.Title : row.Line.General.Tower);
        if (!cable_) {
            // Lists the live circuits in the title with the same numbers as the tables below. The
            // pair of buses follows if at least one of them has a name.
            const auto& circuits = row.Line.Circuits;
            for (std::size_t k = 0; k < circuits.size(); ++k) {
                if (!circuits[k].Yes) continue;
                caption += " · " + CircuitText(CircuitNumber(i, static_cast<std::int32_t>(k), false));
                if (!circuits[k].Bus1.empty() || !circuits[k].Bus2.empty())
                    caption += " " + circuits[k].Bus1 + "–" + circuits[k].Bus2;
            }
        }
        AddPassportTitle(page_, caption);
        Text(0, 2, LangText("detail.rg"), true);
        Number(2, 2, row.General.Rg);
        Text(4, 2, LangText("detail.dg"), true);
        Number(6, 2, row.General.Dg);
        Next();

        TPassportRoute route;
        route.X1 = row.General.PoTXbegin;
        route.Y1 = row.General.PoTYbegin;
        route.X2 = row.General.PoTXend;
        route.Y2 = row.General.PoTYend;
        route.Caption = RowCaption(i);
        route.Color = CircuitColorOf(i);
        routes_.push_back(route);

        if (cable_)
            CableRow(row);
        else
            OverheadRow(i, row);
    }

    // A property row beside a sketch: label in columns 3-5, value in 6-7.
    void PropertyText(const std::string& key, const std::string& value) {
        Text(3, 3, PassportText(key));
        Text(6, 2, value);
        Next();
    }
    void PropertyNumber(const std::string& key, double value) {
        Text(3, 3, PassportText(key));
        Number(6, 2, value);
        Next();
    }

    static std::string MainItem(const std::string& stem, std::int32_t code) {
        const std::string n = std::to_string(code);
        return app::LangMain(stem + n, n);
    }

    // Writes a cable in two blocks, each with a sketch at the left and properties at the right:
    // first the cross-section, then the laying of the phases. A block for the pipe comes between
    // them if there is one. Each sketch is added after its properties, when the number of rows it
    // may span is known.
    void CableRow(const struct_varLC& row) {
        const model::struct_Cable& c = row.Cable.Cable;
        const bool screened = IsScreened(c.Core_Count), three = IsThreeCore(c.Core_Count);

        // Remembers the first row of the block, since PropertyText and PropertyNumber move the
        // cursor and the sketch and its legend are placed relative to this row.
        const std::int32_t start = Cursor();
        TPassportSketch section;
        section.Kind = psCable;
        section.Col = 0;
        section.Row = start;
        section.ColSpan = 3;
        section.Title = PassportText("cable.section");
        section.Cable = c;
        PropertyText("type", calc::CableTypeCaption(c.Core_Count));
        PropertyNumber("voltage", c.U);
        PropertyText("group", c.Group);
        PropertyText("material.core", MainItem("fcable_new_conductor_material_item_", c.Conductor_Material));
        PropertyText("core.shape", MainItem("fcable_new_conductor_segment_item_", c.Conductor_Segment));
        PropertyNumber("f1", c.Conductor_F);
        PropertyNumber("r1", c.Conductor_Radius);
        PropertyNumber("core.r", c.Conductor_Rpu);
        PropertyText("material.insulation", MainItem("fcable_new_insulator_material_item_", c.Insulator_Material));
        PropertyNumber("t2", c.Insulator_Thickness);
        // The same types as in the drawn section, 0 and 2, have a screen. Other types leave out
        // its properties, its legend entry and the grounding mode.
        if (screened) {
            PropertyText("material.screen", MainItem("fcable_new_shield_material_item_", c.Shield_Material));
            PropertyNumber("f2", c.Shield_F);
            PropertyNumber("r2", c.Shield_RadiusIn);
            PropertyNumber("r3", c.Shield_RadiusOut);
            PropertyNumber("t1", c.Shield_Thickness);
            PropertyNumber("screen.r", c.Shield_Rpu);
        }
        PropertyNumber("rc", c.Cable_Full_Diametr);
        // The code treats Cable_Full_Diametr as a radius: it is shown as it is under rc and
        // doubled for the diameter, so a stored 18 gives 36. The section sketch also uses it as
        // the outer radius.
        PropertyNumber("diameter", 2 * c.Cable_Full_Diametr);
        if (c.Cud > 0) PropertyNumber("cud", c.Cud);
        if (three) PropertyNumber("dab", c.D);

        // The sketch is at most 8 rows high; its legend fills the rows under
        // it, beside the remaining properties.
        const std::int32_t height = std::min<std::int32_t>(Cursor() - start, 8);
        // Must equal the number of legend entries built below. A screened three-core cable has 3 +
        // 1 + 1 = 5: core, insulation, filler, screen and sheath.
        const std::int32_t entries = 3 + (screened ? 1 : 0) + (three ? 1 : 0);
        if (Cursor() < start + height + entries) Cursor() = start + height + entries;
        section.RowSpan = height;
        AddPassportSketch(page_, section);
        struct Entry {
            const char* key;
            TColor color;
        };
        // The entries run from the inside to the outside, with the same colour values as the
        // section in passport_sketches.cpp.
        std::vector<Entry> legend = {{"core", 0x5394DA}};
        if (three) {
            legend.push_back({"insulation", 0xFBF6EF});
            legend.push_back({"filler", 0xF7EEE1});
        } else {
            // The section fills the insulation of a single core with the filler colour, so the
            // legend uses that colour here and not the one of three-core insulation.
            legend.push_back({"insulation", 0xF7EEE1});
        }
        if (screened) legend.push_back({"screen", 0x4FB2DC});
        legend.push_back({"sheath", 0xAFA08B});
        for (std::size_t j = 0; j < legend.size(); ++j) {
            const std::int32_t r = start + height + static_cast<std::int32_t>(j);
            if (r >= Cursor()) break;
            // Uses explicit rows and leaves the cursor alone, because these rows already hold
            // properties in the columns to the right.
            AddPassportColorCell(page_, 0, r, legend[j].color);
            AddPassportText(page_, 1, r, 2, LangText(std::string("cable.diagram.legend.") + legend[j].key), false);
        }

        if (c.Pipe_Yes) {
            AddPassportTitle(page_, PassportText("pipe"));
            PropertyNumber("pipe.ri", c.Pipe_RadiusIn);
            PropertyNumber("pipe.ro", c.Pipe_RadiusOut);
            PropertyNumber("pipe.t", c.Pipe_Thickness);
            PropertyNumber("pipe.i", c.Pipe_I);
            PropertyNumber("pipe.mr", c.Pipe_Mr);
            PropertyNumber("pipe.offset", c.Pipe_DistanceToCore);
            PropertyNumber("pipe.angle", c.Pipe_Angle);
        }

        const model::struct_varLine_Cable& line = row.Cable;
        AddPassportTitle(page_,
                         PassportText("installation") + " · " + line.Bus1 + "–" + line.Bus2 + " · " + line.Name);
        const std::int32_t layout_start = Cursor();
        TPassportSketch layout;
        layout.Kind = psCableLayout;
        layout.Col = 0;
        layout.Row = layout_start;
        layout.ColSpan = 3;
        layout.Title = PassportText("phase.layout");
        layout.Cable = c;
        // For three cores the points are the cores, so the marker has the conductor's diameter and
        // the sketch adds the common sheath itself. For single-core cables each point is a whole
        // cable with its outer diameter.
        layout.CableDiameter = three ? 2 * c.Conductor_Radius : 2 * c.Cable_Full_Diametr;
        const model::struct_Line_Cable& lay = line.General;
        const std::array<std::array<double, 2>, 3> xy = {{{lay.Ax, lay.Ay}, {lay.Bx, lay.By}, {lay.Cx, lay.Cy}}};
        const char* letters[] = {"A", "B", "C"};
        for (int p = 0; p < 3; ++p) {
            TPassportPoint pt;
            pt.X = xy[p][0];
            // Cables have no insulator string that lowers the conductor, so both heights are the
            // same.
            pt.Y = pt.Ynew = xy[p][1];
            pt.Label = letters[p];
            pt.Color = kPhaseColors[static_cast<std::size_t>(p)];
            layout.Points.push_back(pt);
        }
        PropertyText("position", MainItem("fdatakl_new_positionabc_item_", lay.PositionABC));
        PropertyNumber("temperature", lay.T);
        if (screened) {
            PropertyText("mode", GroundingModeText(true, lay.Mode));
            // Collects the modes for the explanations at the end of the page. Only 0 to 3 are
            // accepted; being a set, it lists a mode used by several cables once.
            if (lay.Mode >= 0 && lay.Mode < 4) modes_.insert(lay.Mode);
        }
        Text(3, 1, PassportText("phase"), true);
        Text(4, 2, "X, " + unit_, true);
        Text(6, 2, "Y, " + unit_, true);
        Next();
        for (int p = 0; p < 3; ++p) {
            Text(3, 1, letters[p]);
            Number(4, 2, xy[p][0]);
            Number(6, 2, xy[p][1]);
            Next();
        }
        layout.RowSpan = Cursor() - layout_start;
        AddPassportSketch(page_, layout);
    }

    void CoordinateRow(const std::string& name, double x, double y, double ynew) {
        Text(3, 2, name);
        Number(5, 1, x);
        Number(6, 1, y);
        Number(7, 1, ynew);
        Next();
    }

    // Writes one overhead row: coordinates beside the tower sketch, the conductor and earth wire
    // tables, then a profile for each distinct set of heights. All parts number circuits and wires
    // through the same two functions, so a number means the same object everywhere.
    void OverheadRow(std::int32_t i, struct_varLC& row) {
        // Must come before any height or minimum is read. The sketch, the tables and the profiles
        // below all take their values from the refreshed copy.
        calc::ApplyCommonMinimum(row.Line);
        const auto& circuits = row.Line.Circuits;
        const auto& wires = row.Line.Neutrales;

        const std::int32_t start = Cursor();
        TPassportSketch tower;
        tower.Kind = psTower;
        tower.Col = 0;
        tower.Row = start;
        tower.ColSpan = 3;
        tower.Title = PassportText("tower.section");
        tower.UnitText = unit_;
        PropertyNumber("voltage", row.Line.General.UTower);
        PropertyNumber("temperature", segment_.General.t);
        Text(3, 5, PassportText("coordinates"), true);
        Next();
        Text(3, 2, PassportText("element"), true);
        Text(5, 1, "X, " + unit_, true);
        Text(6, 1, "Y, " + unit_, true);
        Text(7, 1, "Ynew, " + unit_, true);
        Next();
        const char* letters[] = {"A", "B", "C"};
        for (std::size_t k = 0; k < circuits.size(); ++k) {
            // Circuits that are not switched on are skipped here and in each loop below. The index
            // k still counts them, since CircuitNumber looks up the original position.
            const struct_CN& cn = circuits[k];
            if (!cn.Yes) continue;
            const std::int32_t n = CircuitNumber(i, static_cast<std::int32_t>(k), false);
            const std::string name = CircuitText(n);
            const model::struct_PhaseCoord* phases[] = {&cn.PhaseA, &cn.PhaseB, &cn.PhaseC};
            for (int p = 0; p < 3; ++p) {
                TPassportPoint pt;
                pt.X = Metres(phases[p]->x);
                pt.Y = Metres(phases[p]->y);
                pt.Ynew = Metres(phases[p]->yNew);
                pt.Label = std::to_string(n) + letters[p];
                // The circuit number starts at 1 and the colour list at 0, so circuit 1 gets the
                // first colour.
                pt.Color = CircuitColorOf(n - 1);
                tower.Points.push_back(pt);
            }
            for (int p = 0; p < 3; ++p)
                CoordinateRow(name + " " + letters[p], Metres(phases[p]->x), Metres(phases[p]->y),
                              Metres(phases[p]->yNew));
        }
        for (std::size_t k = 0; k < wires.size(); ++k) {
            const struct_CN& w = wires[k];
            // Wires with mode 4 or higher have no point in the sketch and no coordinates. Mode 4
            // still gets a line in the earth wire table, whereas a negative mode is drawn here and
            // left out there.
            if (w.mode >= 4) continue;
            const std::int32_t n = EarthWireNumber(i, static_cast<std::int32_t>(k));
            if (w.mode >= 0) modes_.insert(w.mode);
            TPassportPoint pt;
            pt.X = Metres(w.PhaseA.x);
            // An earth wire hangs directly at the tower, so both heights are equal and the sketch
            // draws no string for it.
            pt.Y = pt.Ynew = Metres(w.PhaseA.y);
            pt.Label = "T" + std::to_string(n);
            pt.Color = 0;
            pt.IsEarthWire = true;
            tower.Points.push_back(pt);
            CoordinateRow(EarthWireText(n), pt.X, pt.Y, pt.Y);
        }
        // Guarantees the sketch 8 rows of height. One circuit without earth wires uses 4 + 3 = 7
        // rows and gets an empty one. The span is limited to 9, so two circuits and one wire, with
        // 11 rows, do not stretch the sketch further.
        if (Cursor() - start < 8) Cursor() = start + 8;
        tower.RowSpan = std::min<std::int32_t>(Cursor() - start, 9);
        AddPassportSketch(page_, tower);

        bool any = false;
        for (std::size_t k = 0; k < circuits.size(); ++k) {
            if (!circuits[k].Yes) continue;
            // The title and header are written with the first live circuit, so a row without one
            // has no empty table. The earth wire table below does the same.
            if (!any) {
                AddPassportTitle(page_, PassportText("conductors.table"));
                const std::string mm = LangText("detail.unit_mm");
                HeaderRow(kConductorWidths,
                          std::array<std::string, 13>{
                              PassportText("circuit.no"), PassportText("wire"), PassportText("bundle.n.short"),
                              PassportText("bundle.d.short"), "D, " + mm, "R50,\n" + LangText("cable.unit.ohm_km"),
                              "Kgmd", "Rep, " + mm, PassportText("insulator.short"),
                              PassportText("insulator.n.short"), PassportText("insulator.length.short"),
                              PassportText("hmin"), PassportText("sag")});
                any = true;
            }
            ConductorRow(i, circuits[k], CircuitNumber(i, static_cast<std::int32_t>(k), false), false,
                         static_cast<std::int32_t>(k));
        }
        bool any_wire = false;
        for (std::size_t k = 0; k < wires.size(); ++k) {
            if (wires[k].mode < 0 || wires[k].mode > 4) continue;
            if (!any_wire) {
                AddPassportTitle(page_, PassportText("shields.table"));
                const std::string mm = LangText("detail.unit_mm"), ohm_km = LangText("cable.unit.ohm_km");
                HeaderRow(kEarthWireWidths,
                          std::array<std::string, 10>{PassportText("shield.no"), PassportText("wire"),
                                                      PassportText("bundle.n.short"), PassportText("bundle.d.short"),
                                                      "D, " + mm, "R50,\n" + ohm_km, "X50,\n" + ohm_km, "Kgmd",
                                                      "Rep, " + mm, PassportText("mode")});
                any_wire = true;
            }
            ConductorRow(i, wires[k], EarthWireNumber(i, static_cast<std::int32_t>(k)), true,
                         static_cast<std::int32_t>(k));
        }
        NoteRow(PassportText("wire.note"));
        if (any_wire) NoteRow(PassportText("shield.k.note"));

        std::vector<TProfileData> profiles;
        for (std::size_t k = 0; k < circuits.size(); ++k) {
            const struct_CN& cn = circuits[k];
            if (!cn.Yes) continue;
            TProfileData d;
            // The profile follows the lowest phase of the circuit: heights of 21000, 19000 and
            // 19000 mm give Y = 19 m. The sag is converted from millimetres too, while Hmin is
            // taken over as it stands.
            d.Y = Metres(std::min({cn.PhaseA.y, cn.PhaseB.y, cn.PhaseC.y}));
            d.Ynew = Metres(std::min({cn.PhaseA.yNew, cn.PhaseB.yNew, cn.PhaseC.yNew}));
            d.Sag = cn.Sag / 1000;
            d.Hmin = cn.Hmin;
            const std::string n = std::to_string(CircuitNumber(i, static_cast<std::int32_t>(k), false));
            // Circuits whose four values agree within 1e-8 m share one profile, so identical
            // circuits on a tower do not repeat the same sketch. The order follows the first
            // circuit of each group.
            auto same = [&d](const TProfileData& p) {
                return std::fabs(p.Y - d.Y) <= 1e-8 && std::fabs(p.Ynew - d.Ynew) <= 1e-8 &&
                       std::fabs(p.Sag - d.Sag) <= 1e-8 && std::fabs(p.Hmin - d.Hmin) <= 1e-8;
            };
            auto it = std::find_if(profiles.begin(), profiles.end(), same);
            if (it != profiles.end()) {
                it->CircuitList += ", " + n;
            } else {
                d.CircuitList = n;
                profiles.push_back(d);
            }
        }
        for (const TProfileData& d : profiles) {
            const bool shared = d.CircuitList.find(',') != std::string::npos;
            // The number is parsed back for the caption of a single circuit. For a shared profile
            // the whole list goes into the caption and this value is not used.
            std::int64_t single = 0;
            base::TryParseInt(d.CircuitList, single);
            AddPassportTitle(page_, PassportText("profile") + " · " +
                                        (shared ? LangFormat("passport.profile.circuits", {d.CircuitList})
                                                : CircuitText(static_cast<std::int32_t>(single))));
            TPassportSketch profile;
            profile.Kind = psProfile;
            profile.Col = 0;
            profile.Row = Cursor();
            profile.ColSpan = 3;
            // Covers the header and the five value rows written beside the sketch. Adding or
            // removing a value row changes this number.
            profile.RowSpan = 6;
            profile.UnitText = unit_;
            profile.ProfileY = d.Y;
            profile.ProfileYnew = d.Ynew;
            profile.ProfileSag = d.Sag;
            Text(3, 1, PassportText("symbol"), true);
            Text(4, 3, PassportText("definition"), true);
            Text(7, 1, unit_, true);
            Next();
            const struct {
                const char* symbol;
                const char* key;
                double value;
            } rows[] = {{"Y", "profile.y", d.Y},
                        {"Ynew", "profile.ynew", d.Ynew},
                        {"f", "profile.f", d.Sag},
                        {"Hmin", "profile.hmin", d.Hmin},
                        {"Ynew − f", "profile.clearance", d.Ynew - d.Sag}};
            for (const auto& r : rows) {
                Text(3, 1, r.symbol);
                Text(4, 3, PassportText(r.key));
                Number(7, 1, r.value);
                Next();
            }
            AddPassportSketch(page_, profile);
        }
    }

    // Writes one line of the conductor or the earth wire table. Each helper takes the next width
    // from the list and moves on, so the calls must follow the order of the header; one call too
    // many would read past the list.
    void ConductorRow(std::int32_t i, const struct_CN& cn, std::int32_t number, bool earth_wire, std::int32_t k) {
        const auto& widths = earth_wire ? std::vector<std::int32_t>(kEarthWireWidths.begin(), kEarthWireWidths.end())
                                        : std::vector<std::int32_t>(kConductorWidths.begin(), kConductorWidths.end());
        std::size_t cell = 0;
        std::int32_t half = 0;
        auto next_span = [&]() {
            const std::int32_t at = half, w = widths[cell++];
            half += w;
            return std::pair<std::int32_t, std::int32_t>{at, w};
        };
        auto number_cell = [&](const std::string& pattern, double v) {
            auto [at, w] = next_span();
            NumberHalf(at, w, pattern, v);
        };
        auto adaptive = [&](double v) {
            // A small value would show as 0.0000 with four decimals, so below half of the last
            // digit it switches to the exponent form: 0.00003 appears as 3.0E-5. An exact 0 keeps
            // the normal form.
            const double a = std::fabs(v);
            number_cell(a > 0 && a < 5e-5 ? "0.0E+0" : "0.0000", v);
        };
        auto text_cell = [&](const std::string& text) {
            auto [at, w] = next_span();
            TextHalf(at, w, text);
        };

        number_cell("0", number);
        // Mode 4 has no wire data to show. The number, eight dashes and the mode text fill the 10
        // cells of the header.
        if (earth_wire && cn.mode == 4) {
            for (int e = 0; e < 8; ++e) text_cell(kNoValue);
            text_cell(GroundingModeText(false, 4));
            Next();
            return;
        }
        const model::struct_Wire& w = cn.Wire;
        text_cell(w.Title);
        number_cell("0", cn.Nbaundle);
        number_cell("0.##", cn.Lbaundle);
        number_cell("0.##", calc::WireDiameterMm(w));
        number_cell("0.0000", w.r50);
        // Only the earth wire table has this column. Writing it for a phase conductor would shift
        // all following cells by one.
        if (earth_wire) number_cell("0.0000", w.x50);
        // Prefers the factor derived from the reactance when the wire type is above 0 and a
        // reactance is given. Otherwise the stored factor is shown.
        adaptive(w.typewire > 0 && w.x50 > 0 ? model::ReactanceRadiusFactor(w.x50) : w.k);
        // Converted to millimetres, the unit given in the header of this column.
        adaptive(calc::ConductorEquivalentRadius(cn) * 1000);
        if (earth_wire) {
            std::string mode = GroundingModeText(false, cn.mode);
            // In mode 3 the wire also has an entry among the conductor pairs, and its circuit
            // number there is added to the mode text.
            if (cn.mode == 3) mode += " · " + CircuitText(CircuitNumber(i, k, true));
            text_cell(mode);
        } else {
            text_cell(cn.Insulator.Title);
            number_cell("0", cn.CountInsulators);
            // The length of the insulator string as it acts on the height: the distance between Y
            // and Ynew of phase A, in metres.
            number_cell("0.0000", Metres(cn.PhaseA.y - cn.PhaseA.yNew));
            number_cell("0.0000", cn.Hmin);
            number_cell("0.0000", cn.Sag / 1000);
        }
        Next();
    }

    // Prints the parts that need all rows: plans and table of offsets, distances between axes,
    // calculated distances and, for cables, the explanations of the modes used.
    void AfterRows() {
        const model::struct_Segment& g = segment_.General;
        if (!routes_.empty()) {
            AddPassportTitle(page_, PassportText("offsets") + " · " + unit_);
            const std::int32_t start = Cursor();
            TPassportSketch plan;
            plan.Kind = psPlanX;
            plan.Title = PassportText("plan.x");
            plan.UnitText = unit_;
            plan.EndLabel = base::FormatPattern(g.length, "0.###") + " " + LangText("main.unit_km");
            plan.Col = 0;
            plan.Row = start;
            plan.ColSpan = 4;
            plan.RowSpan = 7;
            plan.Routes = routes_;
            AddPassportSketch(page_, plan);
            // The second plan reuses the record and changes only what differs: kind, title and
            // column. Both take 4 columns side by side, and the cursor then moves past their 7
            // rows.
            plan.Kind = psPlanY;
            plan.Title = PassportText("plan.y");
            plan.Col = 4;
            AddPassportSketch(page_, plan);
            AdvancePassportRow(page_, 7);
            HeaderRow(std::array<std::int32_t, 5>{4, 3, 3, 3, 3},
                      std::array<std::string, 5>{PassportText("route"), LangText("detail.start_x") + " " + unit_,
                                                 LangText("detail.end_x") + " " + unit_,
                                                 LangText("detail.start_y") + " " + unit_,
                                                 LangText("detail.end_y") + " " + unit_});
            for (const TPassportRoute& r : routes_) {
                TextHalf(0, 4, r.Caption);
                NumberHalf(4, 3, "0.0000", r.X1);
                NumberHalf(7, 3, "0.0000", r.X2);
                NumberHalf(10, 3, "0.0000", r.Y1);
                NumberHalf(13, 3, "0.0000", r.Y2);
                Next();
            }
        }
        // A distance needs two axes. Each pair is listed once, so three routes give three lines.
        if (routes_.size() >= 2) {
            AddPassportTitle(page_, PassportText("axis.dist") + " · " + unit_);
            HeaderRow(std::array<std::int32_t, 3>{8, 4, 4},
                      std::array<std::string, 3>{PassportText("route.pair"), PassportText("start") + ", " + unit_,
                                                 PassportText("end") + ", " + unit_});
            for (std::size_t a = 0; a < routes_.size(); ++a) {
                for (std::size_t b = a + 1; b < routes_.size(); ++b) {
                    const TPassportRoute &ra = routes_[a], &rb = routes_[b];
                    TextHalf(0, 8, ra.Caption + " — " + rb.Caption);
                    // The straight distance between the axes in the cross-section, first at the
                    // start of the segment and then at its end. Axes at (0, 0) and (3, 4) are 5
                    // apart.
                    NumberHalf(8, 4, "0.0000", std::hypot(ra.X1 - rb.X1, ra.Y1 - rb.Y1));
                    NumberHalf(12, 4, "0.0000", std::hypot(ra.X2 - rb.X2, ra.Y2 - rb.Y2));
                    Next();
                }
            }
        }
        AddPassportTitle(page_, PassportText("distances") + " · " + unit_);
        // Tells three cases apart: no results for this segment, results without distance series,
        // and results with them. The functions below use details_ without a check, so they may be
        // called only in the last case.
        if (!details_) {
            NoteRow(LangText("detail.empty"));
        } else if (details_->DistanceSeries.empty()) {
            NoteRow(PassportText(details_->HasPhaseDomain ? "phase.distances.note" : "no.distances"));
        } else {
            if (cable_)
                CableDistances();
            else
                OverheadDistances();
            DistanceNotes();
            Samples();
        }
        if (cable_ && !modes_.empty()) {
            AddPassportTitle(page_, PassportText("modes"));
            for (int mode : modes_) NoteRow(GroundingModeText(true, mode));
        }
    }

    const std::vector<TCalcDistanceSeries>& Series() const { return details_->DistanceSeries; }

    // True if an earlier series already describes the same relation in the other direction. All
    // tables skip such a series, so the first of a pair is the one printed.
    bool MirroredEarlier(std::size_t i) const {
        for (std::size_t j = 0; j < i; ++j)
            if (IsMirrorSeries(Series()[i], Series()[j])) return true;
        return false;
    }

    // Looks only at later series, which is enough because a series with an earlier mirror is not
    // printed. If the partner lies in the opposite block, the single line stands for both and is
    // labelled "LT/TL".
    std::string BlockCaption(std::size_t i) const {
        const TCalcDistanceSeries& s = Series()[i];
        if (s.Block == calc::cmbLT || s.Block == calc::cmbTL) {
            for (std::size_t j = i + 1; j < Series().size(); ++j)
                if (Series()[j].Block != s.Block && IsMirrorSeries(s, Series()[j])) return "LT/TL";
        }
        return kBlockTexts[static_cast<std::size_t>(s.Block) % kBlockTexts.size()];
    }

    // Objects are numbered from 1. A number outside the list is printed as it is, without failing.
    // The line and number inside an object also start at 1, hence the subtractions before the
    // lookups.
    std::string ObjectCaption(std::int32_t n) const {
        const auto& objects = details_->Objects;
        if (n < 1 || n > static_cast<std::int32_t>(objects.size())) return std::to_string(n);
        const calc::TCalcObject& o = objects[static_cast<std::size_t>(n - 1)];
        std::string text;
        switch (o.Kind) {
            case calc::cokCores: text = LangText("detail.object.cores"); break;
            case calc::cokScreens: text = LangText("detail.object.screens"); break;
            case calc::cokCircuit: text = CircuitText(CircuitNumber(o.Line - 1, o.Number - 1, false)); break;
            case calc::cokShield: text = EarthWireText(EarthWireNumber(o.Line - 1, o.Number - 1)); break;
            case calc::cokShieldPhase:
                text = CircuitText(CircuitNumber(o.Line - 1, o.Number - 1, true)) + " (" +
                       EarthWireText(EarthWireNumber(o.Line - 1, o.Number - 1)) + ")";
                break;
        }
        // The object's row is its Line: a 1-based index into the rows.
        if (cable_ && o.Line >= 1 && o.Line <= static_cast<std::int32_t>(segment_.Lines.size()))
            text = RowCaption(o.Line - 1) + " / " + text;
        return text;
    }

    // Writes one line for each series with its kind in words, so every kind can appear here. The
    // overhead table instead has a column for each kind.
    void CableDistances() {
        HeaderRow(std::array<std::int32_t, 5>{2, 4, 4, 4, 2},
                  std::array<std::string, 5>{LangText("detail.block"), LangText("detail.from"), LangText("detail.to"),
                                             PassportText("distance"), PassportText("equivalent")});
        for (std::size_t i = 0; i < Series().size(); ++i) {
            if (MirroredEarlier(i)) continue;
            const TCalcDistanceSeries& s = Series()[i];
            TextHalf(0, 2, BlockCaption(i));
            TextHalf(2, 4, ObjectCaption(s.I));
            TextHalf(6, 4, ObjectCaption(s.J));
            TextHalf(10, 4, DistanceKindCaption(s.Kind));
            NumberHalf(14, 2, "0.0000", scale_ * s.Value);
            Next();
        }
    }

    void OverheadDistances() {
        HeaderRow(std::array<std::int32_t, 8>{1, 3, 2, 2, 2, 2, 2, 2},
                  std::array<std::string, 8>{LangText("detail.block"), LangText("detail.from"), LangText("detail.to"),
                                             LangText("detail.rsr"), LangText("detail.dsr_self"),
                                             LangText("detail.dsr_x0"), LangText("detail.dsr_b0"),
                                             LangText("detail.ssr")});
        // Lines are collected first and printed afterwards, since the series for one pair of
        // objects can be apart from each other and the output is sorted by block.
        std::vector<TDistanceRow> rows;
        for (std::size_t i = 0; i < Series().size(); ++i) {
            if (MirroredEarlier(i)) continue;
            const TCalcDistanceSeries& s = Series()[i];
            const int c = DistanceColumn(s.Kind);
            if (c < 0) continue;
            const std::string block = BlockCaption(i);
            // A series joins the first line with the same block and objects whose column is still
            // free. If that column is taken, a new line is opened, so no value is overwritten.
            auto it = std::find_if(rows.begin(), rows.end(), [&](const TDistanceRow& r) {
                return r.Block == block && r.FromObject == s.I && r.ToObject == s.J && !r.Filled.count(c);
            });
            if (it == rows.end()) {
                rows.push_back({block, s.I, s.J, {}, {}});
                // Adding an element can move the vector's storage, so the iterator has to be taken
                // again.
                it = rows.end() - 1;
            }
            it->Filled.insert(c);
            it->Values[static_cast<std::size_t>(c)] = scale_ * s.Value;
        }
        // Sets the order of the blocks in the table. The list holds every text that BlockCaption
        // can return; a new one must be added here or its lines will not be printed.
        for (const char* group : {"LL", "LT/TL", "LT", "TL", "TT"}) {
            for (const TDistanceRow& r : rows) {
                if (r.Block != group) continue;
                TextHalf(0, 1, r.Block);
                TextHalf(1, 3, ObjectCaption(r.FromObject));
                TextHalf(4, 2, ObjectCaption(r.ToObject));
                for (int c = 0; c < 5; ++c) {
                    // The value columns start at half-column 6 and are 2 wide: column 0 lies at 6
                    // and column 4 at 14.
                    if (r.Filled.count(c))
                        NumberHalf(6 + 2 * c, 2, "0.0000", r.Values[static_cast<std::size_t>(c)]);
                    else
                        TextHalf(6 + 2 * c, 2, kNoValue);
                }
                Next();
            }
        }
    }

    // Explains the block names and radii under the table. The block texts differ between cables
    // and lines, and the Ssr note is added only for lines.
    void DistanceNotes() {
        const char* keys[4];
        if (cable_) {
            keys[0] = "ll.kl", keys[1] = "lt.kl", keys[2] = "tl.kl", keys[3] = "tt.kl";
        } else {
            keys[0] = "ll.vl", keys[1] = "lt.vl", keys[2] = "tl.vl", keys[3] = "tt.vl";
        }
        std::string note = PassportText("note") + " ";
        for (int k = 0; k < 4; ++k) note += (k ? "; " : "") + PassportText(keys[k]);
        NoteRow(note + ".");
        std::string radii = PassportText("rsr.note") + " " + PassportText("dsr.note");
        if (!cable_) radii += " " + PassportText("ssr.note");
        NoteRow(radii);
    }

    // Lists only series whose value changes along the segment. Series with one sample or with
    // constant samples are fully described by the equivalent in the table above, and if none
    // varies, the title and the note are left out as well.
    void Samples() {
        bool any = false;
        for (std::size_t i = 0; i < Series().size(); ++i) {
            if (MirroredEarlier(i)) continue;
            const TCalcDistanceSeries& s = Series()[i];
            if (s.Samples.size() <= 1) continue;
            double lo = s.Samples.front().Value, hi = lo;
            for (const auto& sample : s.Samples) {
                lo = std::min(lo, sample.Value);
                hi = std::max(hi, sample.Value);
            }
            // The larger of an absolute and a relative limit, so that rounding noise does not
            // count as a change. For values around 5 the absolute 1e-9 applies; above 10 the
            // relative part is larger.
            const double tolerance = std::max(1e-10 * std::max(std::fabs(lo), std::fabs(hi)), 1e-9);
            // Written as a negated comparison so that a difference that is not a number is skipped
            // too.
            if (!(std::fabs(hi - lo) > tolerance)) continue;
            if (!any) {
                AddPassportTitle(page_, PassportText("samples") + " · " + unit_);
                HeaderRow(std::array<std::int32_t, 8>{1, 3, 2, 2, 2, 2, 2, 2},
                          std::array<std::string, 8>{LangText("detail.block"), PassportText("route.pair"),
                                                     PassportText("distance"), PassportText("first"),
                                                     PassportText("last"), "min", "max", PassportText("equivalent")});
                any = true;
            }
            TextHalf(0, 1, BlockCaption(i));
            TextHalf(1, 3, ObjectCaption(s.I) + " — " + ObjectCaption(s.J));
            TextHalf(4, 2, DistanceKindCaption(s.Kind));
            NumberHalf(6, 2, "0.0000", scale_ * s.Samples.front().Value);
            NumberHalf(8, 2, "0.0000", scale_ * s.Samples.back().Value);
            NumberHalf(10, 2, "0.0000", scale_ * lo);
            NumberHalf(12, 2, "0.0000", scale_ * hi);
            NumberHalf(14, 2, "0.0000", scale_ * s.Value);
            Next();
        }
        if (any) NoteRow(PassportText("samples.note"));
    }

    TPassportPage& page_;
    const model::struct_varSegment_LC& segment_;
    std::int32_t number_;
    bool cable_ = false;
    // Filled only for overhead lines. The position of an entry plus 1 is the circuit number used
    // all over the page.
    calc::TStruct_IJ pairs_;
    std::string unit_;
    double scale_ = 1;
    // Points into the caller's list of details and is null when no entry matches the segment.
    const TSegmentCalcDetails* details_ = nullptr;
    // An ordered set, so the explanations appear once each and by rising mode number.
    std::set<int> modes_;
    // One entry for each printed row, in the order of the rows. It feeds both plans, the offset
    // table and the axis distances.
    std::vector<TPassportRoute> routes_;
};

}  // namespace

// The builder exists only for this call, so the references and the pointer it keeps stay valid.
// Earlier content of the page is discarded.
void BuildPassportTable(TPassportPage& page, const model::struct_varSegment_LC& segment,
                        const std::vector<TSegmentCalcDetails>& details, std::int32_t segment_number) {
    PassportTableBuilder(page, segment, details, segment_number).Build();
}

}  // namespace korv::exportx
