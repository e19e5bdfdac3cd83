#pragma once
// Tasks the main window is looked at with: a small one with every kind of
// task-grid cell, and a long overhead line of many segments.

#include <string>

#include "calc/calc_test_util.h"
#include "mainwindow/core/task_fixtures.h"

namespace korv::mainwindow::test {

inline model::struct_CN Named(model::struct_CN c, const std::string& wire, int bundle = 1) {
    c.Wire.Title = wire;
    c.Nbaundle = bundle;
    c.Lbaundle = 400;
    return c;
}

// Overhead sheet: three segments whose two circuits run on from one to the
// next, a shield earthed at one end, one at both ends and one used as a
// phase, a tower with incomplete data; a mixed sheet with a cable whose
// screen is transposed; a transformer sheet with a three-winding
// transformer; a reactor sheet with a duplex reactor.
inline model::struct_Task SmallTask() {
    model::struct_varLC a = OverheadRow(2, {Named(Circuit("ПС Южная", "Оп. 12"), "АС 240/32", 2),
                                            Named(Circuit("ПС Южная-2", "Оп. 12-2"), "АС 240/32", 2)},
                                        {Shield(1)});
    model::struct_varLC b = OverheadRow(2, {Named(Circuit("Оп. 12", "Оп. 40"), "АС 240/32", 2),
                                            Named(Circuit("Оп. 12-2", "Оп. 40-2"), "АС 240/32", 2)},
                                        {Shield(2)});
    b.General.PoTXbegin = 0;
    b.General.PoTXend = 120;
    b.General.Step = 10;
    model::struct_varLC c = OverheadRow(2, {Named(Circuit("Оп. 40", "ПС Северная"), "АС 300/39")},
                                        {Shield(3, "Т1", "Т2")});
    c.Line.General.flag = true;
    model::struct_varLC d = OverheadRow(3, {Named(Circuit("ПС Южная", "ПС Озёрная"), "АС 150/24")}, {Shield(0)});
    model::struct_Task task = LineTask(
        model::kTabOverhead,
        LineSheet({Segment(2, {a, d}, 0, 12.5, "Уч1"), Segment(3, {b}, 0, 8, "Уч2"), Segment(4, {c}, 0, 3.2, "Уч3")}));
    task.Line_Models[0].title = "Линия 110 кВ";
    model::struct_sheetLC second = LineSheet({Segment(2, {OverheadRow(2, {Circuit("A", "B")})}, 0, 1, "Отпайка")});
    second.title = "Отпайка";
    task.Line_Models.push_back(second);

    model::struct_varLC cable = CableRow(2, "Оп. 40", "ПС Северная");
    cable.Cable.Cable.Title = "АПвПу2г 1х240/50";
    cable.Cable.Cable.Core_Count = 0;
    cable.Cable.General.Mode = 3;
    cable.General.PoTXbegin = 0;
    cable.General.PoTXend = 850;
    task.Line_Cable_Models[0] = LineSheet(
        {Segment(2, {OverheadRow(2, {Named(Circuit("ПС Южная", "Оп. 40"), "АС 240/32", 2)}, {Shield(1)})}, 0, 6, "ВЛ"),
         Segment(3, {cable}, 1, 0.85, "КЛ")});
    task.Line_Cable_Models[0].title = "ВЛ + КЛ";

    model::struct_varLC k1 = CableRow(2, "ПС Южная", "РП-1");
    k1.Cable.Cable.Title = "АПвПу2г 1х240/50";
    k1.Cable.General.Mode = 2;
    k1.Cable.Nel = 1;
    model::struct_varLC k2 = CableRow(2, "РП-1", "ТП-7");
    k2.Cable.Cable.Title = "АСБ 3х120";
    k2.Cable.Cable.Core_Count = 3;
    k2.General.flagPOT = true;
    task.Cable_Models[0] = LineSheet({Segment(2, {k1}, 1, 1.2, "КЛ-1"), Segment(3, {k2}, 1, 0.4, "КЛ-2")});

    model::struct_varTAT t{};
    t.Row = 2;
    t.Name = "Т1";
    t.TAT.Title = "ТДТН-40000/110";
    t.TAT.S = 40;
    t.TAT.N_Phase = 3;
    t.TAT.N_Windings = 3;
    t.YD_VN = 0;
    t.YD_SN = 1;
    t.YD_NN = 2;
    // Branches of the star circuit in Ω at 115 kV.
    auto branch = [](double r1, double x1, double r0, double x0, double k) {
        model::struct_Z01 z;
        z.Z1.R = r1;
        z.Z1.X = x1;
        z.Z1.K = k;
        z.Z0.R = r0;
        z.Z0.X = x0;
        z.Z0.K = k;
        return z;
    };
    t.Z_VN = branch(0.6, 35.5, 0.6, 31.9, 0);
    t.Z_SN = branch(0.6, -0.4, 0.6, -0.3, 3.02);
    t.Z_NN = branch(0.6, 22.3, 0.6, 20.1, 10.45);
    model::struct_varSegment_TAT ts{};
    ts.General.Col = 2;
    ts.Lines.push_back(t);
    task.TAT_Models[0].Segments = {ts};
    task.TAT_Models[0].RowHight = 300;
    task.TAT_Models[0].ColWidth = 400;

    model::struct_varReac r{};
    r.Row = 2;
    r.Name = "LR1";
    r.Reac.Title = "РБСД-10-2х1000";
    r.Reac.ReacType = 2;
    r.Bus_VN = "101";
    r.Bus_NN1 = "103";
    r.Bus_NN2 = "104";
    model::struct_varSegment_Reac rs{};
    rs.General.Col = 2;
    rs.Lines.push_back(r);
    task.Reac_Models[0].Segments = {rs};
    task.Reac_Models[0].RowHight = 300;
    task.Reac_Models[0].ColWidth = 400;
    return task;
}

// An overhead line of many segments, each row with two circuits whose node
// names run on and a shield wire, at the given zoom's sizes.
inline model::struct_Task LongTask(int segments, int rows, int row_height = 150, int col_width = 300) {
    std::vector<model::struct_varSegment_LC> list;
    for (int s = 0; s < segments; ++s) {
        const std::string a = "ПС " + std::to_string(s);
        const std::string b = "ПС " + std::to_string(s + 1);
        std::vector<model::struct_varLC> lines;
        for (int r = 0; r < rows; ++r) {
            model::struct_varLC row = OverheadRow(2 + r, {Named(Circuit(a + "-1", b + "-1"), "АС 240/32", 2),
                                                         Named(Circuit(a + "-2", b + "-2"), "АС 240/32", 2)},
                                                  {Shield(1)});
            if (s % 3 == 0) row.General.PoTXend = 12.5;
            lines.push_back(row);
        }
        list.push_back(Segment(2 + s, lines, 0, 1.5, "Уч" + std::to_string(s + 1)));
    }
    return LineTask(model::kTabOverhead, LineSheet(list, row_height, col_width));
}

// An overhead row the engine can calculate: one flat circuit of 17.1 mm
// wires, phases 4 m apart at the given height.
inline model::struct_varLC CalculableRow(int row, const std::string& from, const std::string& to,
                                         double height_mm) {
    model::struct_CN c = calctest::MakeCircuit(calctest::MakeWire(0, 17.1, 0.244, 0.81), -4000, height_mm, 0,
                                               height_mm, 4000, height_mm);
    c.Bus1 = from;
    c.Bus2 = to;
    model::struct_varLC r = calctest::MakeOverheadRow(100);
    r.Row = row;
    r.Line.Circuits = {c};
    return r;
}

// Two segments of two rows each whose circuits run on from the first
// segment into the second: A-B-C at 15 m, and D-E-F at 25 m on a route
// 40 m aside.
inline model::struct_Task CalculableLine() {
    auto segment = [](int col, const std::string& name, double length_km, std::vector<model::struct_varLC> rows) {
        model::struct_varSegment_LC s = calctest::MakeSegment(0);
        s.General.Col = col;
        s.General.name = name;
        s.General.length = length_km;
        s.Lines = std::move(rows);
        return s;
    };
    auto aside = [](model::struct_varLC r) {
        r.General.PoTXbegin = r.General.PoTXend = 40;
        return r;
    };
    model::struct_Task t = LineTask(
        model::kTabOverhead,
        LineSheet({segment(2, "Уч1", 10, {CalculableRow(2, "A", "B", 15000), aside(CalculableRow(3, "D", "E", 25000))}),
                   segment(3, "Уч2", 5, {CalculableRow(2, "B", "C", 15000), aside(CalculableRow(3, "E", "F", 25000))})}));
    t.Line_Models[0].title = "Линия";
    return t;
}

}  // namespace korv::mainwindow::test
