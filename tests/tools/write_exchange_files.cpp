// Writes the exchange-file fixtures of the export tests into a folder:
// line.okr, added.okr (a 5-node file plus a 3-node task), tat.okr, groups.okr,
// reactor_tat.okr, merged.okr,
// two.omp and empty.omp. The Python check reads them with struct.
#include <iostream>

#include "export/okr_writer.h"
#include "export/omp_writer.h"
#include "export/result_fixtures.h"

int main(int argc, char** argv) {
    using namespace korv;
    if (argc != 2) {
        std::cerr << "usage: write_exchange_files FOLDER\n";
        return 2;
    }
    std::string dir = std::string(argv[1]) + "/";
    try {
        exportx::ExportTELVANOkr(dir + "line.okr", 0, test::LineTask());
        // 5 nodes: ground, 12, 7, 12345 and a coupling-only line task.
        exportx::ExportTELVANOkr(dir + "added.okr", 0, test::LineTask());
        model::struct_Task big = test::LineTask();
        big.varResults.Results[1].circuits.push_back(test::Circuit(4, "31", "7", 1, 1, 1, 1));
        exportx::ExportTELVANOkr(dir + "added.okr", 0, big);
        exportx::ExportTELVANOkr(dir + "added.okr", exportx::kOkrAddMode, test::SmallLineTask());
        exportx::ExportTELVANOkr(dir + "tat.okr", 0, test::TatTask());

        // Reactor branches to the ground bus "0", then a transformer added.
        exportx::ExportTELVANOkr(dir + "reactor_tat.okr", 0, test::ReactorTask());
        exportx::ExportTELVANOkr(dir + "reactor_tat.okr", exportx::kOkrAddMode, test::TatTask());

        // The line task, the same buses added twice, then a transformer
        // between two of them.
        exportx::ExportTELVANOkr(dir + "merged.okr", 0, test::LineTask());
        exportx::ExportTELVANOkr(dir + "merged.okr", exportx::kOkrAddMode, test::SharedBusLineTask());
        exportx::ExportTELVANOkr(dir + "merged.okr", exportx::kOkrAddMode, test::SharedBusLineTask());
        model::struct_Task tat = test::TatTask();
        tat.varResults.Results[0].circuits[0].Bus1 = "12";
        tat.varResults.Results[0].circuits[0].Bus2 = "30";
        tat.varResults.Results[0].TATZero.PortBuses[model::PortSlot(model::znHV)] = "12";
        exportx::ExportTELVANOkr(dir + "merged.okr", exportx::kOkrAddMode, tat);

        // Two segments, each with circuits 1 -> 2 and 2 -> 3 and a full 2 x 2
        // mutual table: the group values of the coupling records.
        model::struct_Task coupled;
        model::struct_SegmentResult seg;
        seg.idCurrent = 0;
        seg.Calc_Col = 3;
        seg.len = 1;
        seg.circuits = {test::Circuit(0, "1", "2", 1, 1, 1, 1), test::Circuit(1, "2", "3", 1, 1, 1, 1)};
        seg.mutuals = {test::Mutual(0, 0, "1", "2", 1, 1), test::Mutual(0, 1, "1", "2", 1, 1),
                       test::Mutual(1, 0, "2", "3", 1, 1), test::Mutual(1, 1, "2", "3", 1, 1)};
        coupled.varResults.Results = {seg, seg};
        coupled.varResults.Results[1].idCurrent = 1;
        exportx::ExportTELVANOkr(dir + "groups.okr", 0, coupled);

        model::struct_Task two;
        model::struct_SegmentResult a, b;
        a.idCurrent = 0;
        a.name = "First";
        a.len = 10;
        a.circuits = {test::Circuit(0, "1", "2", 10, 20, 30, 40)};
        a.circuits[0].Z.Z1.Z = 22;
        a.circuits[0].Z.Z1.L = 63.26;
        b = a;
        b.idCurrent = 1;
        b.name = "";
        b.len = -4;
        two.varResults.Results = {a, b};
        exportx::ExportOmpFile(dir + "Line 5.omp", two, "Section");
        exportx::ExportOmpFile(dir + "empty.omp", model::struct_Task{}, "Section");
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
