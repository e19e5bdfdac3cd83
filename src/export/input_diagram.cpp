/*
 * Turns the current line sheet of a task into diagram sections, walking the columns and, inside a
 * column, the rows. FillInputDiagram adds a section for a segment it finds, fills its passport,
 * then feeds a row to two views at once: a cell for the task view and branches for the line view.
 * The helpers above it only build texts from the row's fields. No coordinates or lanes are set
 * here, so the diagram has to be laid out before it is drawn.
 */
#include "export/input_diagram.h"

#include <cstddef>

#include "app/languages.h"
#include "base/numbers.h"
#include "base/text.h"
#include "export/passport_table.h"
#include "model/current_sheet.h"
#include "model/sheet_store.h"

namespace korv::exportx {

namespace {

std::string Number(double v) { return base::FormatGeneral(v); }

// Where a row lies across the route, for the task view.
std::string PositionText(const model::struct_varLC& row) {
    // A line row standing at X 0 and Y 0 without a range gives an empty text, so its title stays
    // bare. With a range the start is written even when it is 0: X from 0 to 10 shows both ends. A
    // cable row always gets its X.
    const auto& t = app::Local();
    const model::struct_GeneralLC& g = row.General;
    const bool cable = row.typeLC == 1;
    std::string p;
    if (cable && g.PoTXbegin == g.PoTXend)
        p = base::Trim(t.sKOPn) + " " + Number(g.PoTXbegin);
    else if (cable || g.PoTXbegin != 0 || g.PoTXbegin != g.PoTXend)
        p = base::Trim(t.sXn) + " " + Number(g.PoTXbegin);
    // The outer trim removes the leading blank when no X text came before.
    if (g.PoTYbegin != 0 || g.PoTYbegin != g.PoTYend)
        p = base::Trim(p + " " + base::Trim(t.sYn) + " " + Number(g.PoTYbegin));
    if (g.PoTXbegin != g.PoTXend) p += " " + base::Trim(t.sXk) + " " + Number(g.PoTXend);
    if (g.PoTYbegin != g.PoTYend) p += " · Y₂=" + Number(g.PoTYend);
    // A step means something only along a range, so one varying axis is enough to show it and a
    // fixed position leaves it out.
    if (g.PoTXbegin != g.PoTXend || g.PoTYbegin != g.PoTYend) p += t.sStep + std::to_string(g.Step);
    return p;
}

// The earth and position text under a line-view branch.
std::string EarthText(const model::struct_varLC& row, double segment_temperature) {
    const auto& t = app::Local();
    const model::struct_GeneralLC& g = row.General;
    // Unlike the task view's text, X is written here even when it is 0, and neither the Y end nor
    // the step appears.
    std::string e = "Rg=" + base::FormatPattern(g.Rg, "#.##") + " Dg=" + base::FormatPattern(g.Dg, "#.#") + " " +
                    t.sXn + "=" + Number(g.PoTXbegin);
    if (g.PoTYbegin != 0) e += " " + t.sYn + "=" + Number(g.PoTYbegin);
    if (g.PoTXbegin != g.PoTXend) e += " " + t.sXk + "=" + Number(g.PoTXend);
    const double temperature = row.typeLC != 0 ? row.Cable.General.T : segment_temperature;
    return e + " T°=" + Number(temperature);
}

// The id is the number of branches already present, so it must be taken before the branch is
// added. Ids run 0, 1, 2 through all rows of a section and do not restart at a new row.
std::int32_t NextBranchId(const TDiagramSection& s) { return static_cast<std::int32_t>(s.Branches.size()); }

}  // namespace

void AppendConductorTrack(const model::struct_CN& conductor, std::vector<TTaskDiagramTrack>& tracks) {
    TTaskDiagramTrack t;
    t.StartName = base::Trim(conductor.Bus1);
    t.EndName = base::Trim(conductor.Bus2);
    t.Caption = base::Trim(conductor.Wire.Title);
    // A single wire has no bundle spacing to show; two wires at 400 add " · 2×400".
    if (conductor.Nbaundle > 1)
        t.Caption += " · " + std::to_string(conductor.Nbaundle) + "×" + Number(conductor.Lbaundle);
    t.Note = base::Trim(conductor.Insulator.Title);
    // The count is only attached to a named insulator; without a title the note stays empty
    // whatever the count is.
    if (!t.Note.empty() && conductor.CountInsulators > 0) t.Note += " × " + std::to_string(conductor.CountInsulators);
    t.Kind = conductor.mode;
    tracks.push_back(std::move(t));
}

// Cells must be added in rising row order, because FindTaskCell searches them by halving.
void AddTaskDiagramCell(TDiagramSection& section, std::int32_t row_number, const model::struct_varLC& row,
                        double temperature) {
    TTaskDiagramCell cell;
    cell.Row = row_number;
    cell.IsCable = row.typeLC == 1;
    const std::string p = PositionText(row);
    cell.Footer = "Rg " + base::FormatPattern(row.General.Rg, "0.##") + " · Dg " +
                  base::FormatPattern(row.General.Dg, "0.##");
    if (cell.IsCable) {
        const model::struct_varLine_Cable& c = row.Cable;
        cell.Title = base::Trim(c.Cable.Title);
        cell.Title2 = base::Trim(c.Name);
        if (c.Nel > 0) cell.Title2 = base::Trim(cell.Title2 + " № " + std::to_string(c.Nel));
        // The separator goes in only between two texts that both exist, so a cable without name
        // and number starts directly with its position.
        if (!cell.Title2.empty() && !p.empty()) cell.Title2 += " · ";
        cell.Title2 += p;
        cell.CableType = c.Cable.Core_Count;
        cell.Bonding = c.General.Mode;
        // Overwrites the by-value parameter, which is why the footer's temperature is appended
        // only after this branch.
        temperature = c.General.T;
        cell.LowerTracks.push_back(TTaskDiagramTrack{base::Trim(c.Bus1), base::Trim(c.Bus2), "", "", 0});
    } else {
        cell.Title = base::Trim(row.Line.General.Tower);
        if (!p.empty()) cell.Title = base::Trim(cell.Title + " " + p);
        // Shield wires of mode 4 and above get no track, and circuits need their Yes flag set.
        for (const model::struct_CN& n : row.Line.Neutrales)
            if (n.mode < 4) AppendConductorTrack(n, cell.UpperTracks);
        for (const model::struct_CN& c : row.Line.Circuits)
            if (c.Yes) AppendConductorTrack(c, cell.LowerTracks);
    }
    cell.Footer += " · T " + Number(temperature) + " °C";
    // Row numbers rise within a segment: the list stays sorted.
    section.TaskCells.push_back(std::move(cell));
}

void FillInputDiagram(TExportLineDiagram& diagram, const model::struct_Task& task, const calc::TCalcDetails& details) {
    const std::string unit = app::LangTextDef("main.unit_km", "km");
    const std::int32_t last = model::CurrentSheetMaxColumn(task);
    for (std::int32_t j = 2; j <= last; ++j) {
        const model::struct_varSegment_LC seg = model::GetCurrentLCSegment(task, j);
        // A negative idCurrent marks a column without a segment. Skipping it leaves a hole in the
        // section ids, which the task layout shows as a gap.
        if (seg.idCurrent < 0) continue;
        // The reference stays good for the whole loop body, since a section is allocated on its
        // own and does not move when the list grows.
        TDiagramSection& section = AddDiagramSection(diagram, j, seg.General.name,
                                                     base::FormatPattern(seg.General.length, "0.000") + " " + unit,
                                                     false);
        BuildPassportTable(section.Passport, seg, details.Segments, j);
        if (seg.General.TypeSegment == 1) {
            section.BandNote = "ABC";
            // With QxABC at 1 the count of lines goes in front: three lines give "3 × ABC".
            if (seg.General.QxABC == 1) section.BandNote = std::to_string(seg.Lines.size()) + " × ABC";
        }
        const std::int32_t last_row = model::GetMaxRowNumber(seg);
        for (std::int32_t k = 2; k <= last_row; ++k) {
            const model::struct_varLC row = model::FindLineRow(seg, k);
            if (row.idCurrent < 0) continue;
            AddTaskDiagramCell(section, k, row, seg.General.t);
            const std::string e = EarthText(row, seg.General.t);
            if (row.typeLC != 0) {
                AddDiagramBranch(section, NextBranchId(section), row.Cable.Bus1, row.Cable.Bus2,
                                 row.Cable.Cable.Title, e, "", "", "", "");
                continue;
            }
            const model::struct_varLine& line = row.Line;
            for (const model::struct_CN& c : line.Circuits) {
                // A skipped entry uses up no id, so the ids stay without holes.
                if (c.idCurrent < 0) continue;
                AddDiagramBranch(section, NextBranchId(section), c.Bus1, c.Bus2,
                                 line.General.Tower + "  " + c.Wire.Title + "  " + c.Insulator.Title, e, "", "", "",
                                 "");
            }
            // A shield wire used as a phase is a branch of its own.
            for (const model::struct_CN& n : line.Neutrales) {
                // Mode 3 also passes the mode < 4 test of the task cell, so such a wire can be an
                // upper track there and a branch here.
                if (n.idCurrent < 0 || n.mode != 3) continue;
                AddDiagramBranch(section, NextBranchId(section), n.Bus1, n.Bus2, n.Wire.Title, e, "", "", "", "");
            }
        }
    }
}

}  // namespace korv::exportx
