/*
 * Checks the OKR and OMP writers byte by byte, and the step that reduces a zero-sequence network
 * to plain branches. Small networks built by hand go straight to BuildTatZeroScheme, while the OKR
 * tests export fixture tasks into a temporary folder and read the files back at fixed offsets. The
 * layout they rely on is a 16-byte header, then 64-byte branch records, then 16-byte node records
 * with the ground first. Add mode needs an earlier export at the same path, so those tests write a
 * good file, damage a copy and check that the refused file keeps its bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "base/errors.h"
#include "base/binary_le.h"
#include "export/okr_writer.h"
#include "export/omp_writer.h"
#include "export/result_fixtures.h"
#include "support/test_support.h"

using namespace korv;
using namespace korv::exportx;
using korv::test::ListFolder;
using korv::test::ReadFile;
using korv::test::TempDir;
using korv::test::WriteFile;

namespace {

// Sets just the two nodes and the impedance; the rest of the branch keeps its defaults.
model::TTATZeroBranch Winding(model::TTATZeroNode from, model::TTATZeroNode to, double r, double x) {
    model::TTATZeroBranch b;
    b.FromNode = from;
    b.ToNode = to;
    b.Z.R = r;
    b.Z.X = x;
    return b;
}

// Builds a network that passes as separate and approximate, so a test can break one thing at a
// time. A port not listed keeps its default status and bus.
model::TTATZeroNetworkResult Network(std::initializer_list<model::TTATZeroBranch> branches,
                                     std::initializer_list<std::pair<model::TTATZeroNode, const char*>> ports) {
    using namespace model;
    TTATZeroNetworkResult n;
    n.UsesSeparateTopology = true;
    n.Model.Status = zmApproximate;
    n.Model.ImpedanceBase = 121;
    // BranchCount is both the next free slot and the total: two branches fill slots 0 and 1 and
    // leave the count at 2.
    for (const auto& b : branches) n.Model.Branches[static_cast<std::size_t>(n.Model.BranchCount++)] = b;
    for (const auto& [node, bus] : ports) {
        n.Model.Inputs[PortSlot(node)].Status = ziFinite;
        n.PortBuses[PortSlot(node)] = bus;
    }
    return n;
}

// Failures here are non-fatal, so the calling test goes on to its next case. An exception of
// another type is not caught and fails the whole test.
void ExpectArgumentError(const std::function<void()>& f, const std::string& message) {
    try {
        f();
        ADD_FAILURE() << "no error, expected " << message;
    } catch (const base::EArgumentException& e) {
        EXPECT_EQ(e.what(), message);
    }
}

}  // namespace

TEST(TatZeroScheme, ReducesToBranchesWorkedOutByHand) {
    using namespace model;
    // HV to the ground through 10 + j40: a shunt branch of the same value.
    auto one = BuildTatZeroScheme(Network({Winding(znHV, znGround, 10, 40)}, {{znHV, "110"}}));
    // Stops the test before one[0] could be read from an empty result.
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].Node1, "110");
    EXPECT_EQ(one[0].Node2, "0");
    // The impedance comes back in the units it was given, although the network has an
    // ImpedanceBase of 121. The tolerance leaves room for rounding: 1/(10 + j40) is (10 −
    // j40)/1700, and inverting that need not be exact.
    EXPECT_NEAR(one[0].Z.R, 10, 1e-9);
    EXPECT_NEAR(one[0].Z.X, 40, 1e-9);

    // HV–MV through 2 + j8 and HV to the ground through 5 + j20: the
    // terminal admittances are y11 = 1/Za + 1/Zg, y12 = −1/Za, y22 = 1/Za,
    // so the star gives the series branch Za and the shunt Zg; MV's shunt
    // sum is zero and is left out.
    auto two = BuildTatZeroScheme(
        Network({Winding(znHV, znMV, 2, 8), Winding(znHV, znGround, 5, 20)}, {{znHV, "110"}, {znMV, "35"}}));
    // Exactly two entries also proves that the zero shunt at MV was dropped; the series branch
    // comes before the shunt.
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].Node1, "110");
    EXPECT_EQ(two[0].Node2, "35");
    EXPECT_NEAR(two[0].Z.R, 2, 1e-9);
    EXPECT_NEAR(two[0].Z.X, 8, 1e-9);
    EXPECT_EQ(two[1].Node2, "0");
    EXPECT_NEAR(two[1].Z.R, 5, 1e-9);
    EXPECT_NEAR(two[1].Z.X, 20, 1e-9);

    // A branch with ratio: V(HV) − V(LV1) − 0.5·V(MV) = Z·I does not change
    // a single-terminal shunt; an unused terminal adds nothing.
    EXPECT_TRUE(BuildTatZeroScheme(Network({}, {})).empty());
}

TEST(TatZeroScheme, Refusals) {
    using namespace model;
    // A zero impedance has no finite admittance, so this link cannot go through the reduction.
    ExpectArgumentError([] { BuildTatZeroScheme(Network({Winding(znHV, znMV, 0, 0)}, {{znHV, "110"}, {znMV, "35"}})); },
                        "Идеальные связи между выводами схемы Z0 нельзя записать как обычные ветви OKR.");
    // Zero is the ground's own designation, so it cannot name a terminal, even with spaces around
    // it. An empty bus gets the same message.
    ExpectArgumentError([] { BuildTatZeroScheme(Network({Winding(znHV, znGround, 1, 1)}, {{znHV, " 0 "}})); },
                        "Для вывода схемы Z0 нужен номер сетевого узла.");
    ExpectArgumentError([] { BuildTatZeroScheme(Network({Winding(znHV, znGround, 1, 1)}, {{znHV, ""}})); },
                        "Для вывода схемы Z0 нужен номер сетевого узла.");
    auto legacy = Network({Winding(znHV, znGround, 1, 1)}, {{znHV, "110"}});
    legacy.Model.Status = zmLegacy;
    ExpectArgumentError([&] { BuildTatZeroScheme(legacy); }, "Схема нулевой последовательности Т/АТ недоступна для OKR.");
    // NaN makes any ordered comparison false, so a plain test such as R < 0 would let it through.
    auto nan = Network({Winding(znHV, znGround, std::nan(""), 1)}, {{znHV, "110"}});
    ExpectArgumentError([&] { BuildTatZeroScheme(nan); }, "В схеме Z0 есть недопустимый параметр.");
}

TEST(TatOkr, GroundBranchAndErrorsCarryTheTitle) {
    TempDir dir;
    model::struct_Task t = test::TatTask();
    auto& zero = t.varResults.Results[0].TATZero;
    zero.GroundBranch.Present = true;
    zero.GroundBranch.Bus1 = "110";
    zero.GroundBranch.Z.R = 2;
    zero.GroundBranch.Z.X = 8;
    ExportTatOkr(dir / "g.okr", false, t);
    std::string bytes = ReadFile(dir / "g.okr");
    // Two branches and three nodes (ground, 110 and 10): 16 + 128 + 48 = 192 bytes.
    ASSERT_EQ(bytes.size(), 16u + 2 * 64 + 3 * 16);
    // Offsets 50 and 52 of a branch record hold the node indexes of its ends. The second record
    // runs from node 1, which is 110, to node 0, the ground.
    EXPECT_EQ(base::GetI16(bytes, 16 + 64 + 50), 1);
    EXPECT_EQ(base::GetI16(bytes, 16 + 64 + 52), 0);

    model::struct_Task cyr = test::TatTask();
    cyr.varResults.Results[0].circuits[0].Bus1 = "ПС1";
    ExpectArgumentError([&] { ExportTatOkr(dir / "c.okr", false, cyr); },
                        "Т/АТ «T1». Недопустимое обозначение узла OKR «ПС1».");
    model::struct_Task empty = test::TatTask();
    // Both sources of branches have to go, the circuits and the separate network, to reach this
    // error. It concerns the whole task and so carries no transformer title.
    empty.varResults.Results[0].circuits.clear();
    empty.varResults.Results[0].TATZero.UsesSeparateTopology = false;
    ExpectArgumentError([&] { ExportTatOkr(dir / "e.okr", false, empty); },
                        "В результатах Т/АТ нет ветвей для экспорта.");
    model::struct_Task same = test::TatTask();
    same.varResults.Results[0].circuits[0].Bus2 = "110";
    ExpectArgumentError([&] { ExportTatOkr(dir / "s.okr", false, same); },
                        "Т/АТ «T1». Оба конца ветви Т/АТ подключены к узлу «110».");
    // Each refused export had a file name of its own, so this listing shows that none of them left
    // a file behind.
    EXPECT_EQ(ListFolder(dir.path()), "g.okr");
}

TEST(TatOkr, AddModeSharesNodesAndChecksTheOldFile) {
    TempDir dir;
    std::string path = dir / "t.okr";
    ExportTatOkr(path, false, test::TatTask());
    ExportTatOkr(path, true, test::TatTask());
    std::string bytes = ReadFile(path);
    // The count at offset 0 includes the ground. Without reuse the second export would have added
    // two more nodes.
    EXPECT_EQ(base::GetI16(bytes, 0), 3) << "110 and 10 are reused by designation";
    EXPECT_EQ(base::GetI16(bytes, 6), 4);
    EXPECT_EQ(base::GetI16(bytes, 16 + 2 * 64 + 48), 1) << "second branch between 110 and 10 is parallel 1";

    std::string bad = bytes;
    // Changes one header field in a copy; the intact bytes are needed again for the size check
    // below.
    base::PutI16(bad, 2, 1);
    WriteFile(path, bad);
    ExpectArgumentError([&] { ExportTatOkr(path, true, test::TatTask()); },
                        "Структура выбранного OKR не поддерживается в режиме «Добавить». Создайте отдельный файл Т/АТ.");
    EXPECT_EQ(ReadFile(path), bad);
    WriteFile(path, bytes + "x");
    ExpectArgumentError([&] { ExportTatOkr(path, true, test::TatTask()); },
                        "Размер выбранного OKR не соответствует его заголовку.");
}

TEST(LineOkr, AddModeRefusesBadOrOverflowingFilesAndKeepsThem) {
    TempDir dir;
    std::string path = dir / "l.okr";
    ExportTELVANOkr(path, 0, test::LineTask());
    std::string good = ReadFile(path);

    std::string wrong_size = good.substr(0, good.size() - 1);
    WriteFile(path, wrong_size);
    EXPECT_THROW(ExportTELVANOkr(path, kOkrAddMode, test::SmallLineTask()), base::EInOutError);
    EXPECT_EQ(ReadFile(path), wrong_size);

    // A file whose branch count is already at the 16-bit limit.
    std::string full(16 + 64 * 32767 + 16, '\0');
    // The counts match the file length, 16 + 64·32767 + 16 = 2097120 bytes, so the size is not
    // what gets refused. One more branch would need 32768, which a signed 16-bit count cannot
    // hold.
    base::PutI16(full, 0, 1);
    base::PutI16(full, 6, 32767);
    full[16 + 64 * 32767 + 8] = '0';
    WriteFile(path, full);
    EXPECT_THROW(ExportTELVANOkr(path, kOkrAddMode, test::SmallLineTask()), base::ERangeError);
    EXPECT_EQ(ReadFile(path), full);
    EXPECT_EQ(ListFolder(dir.path()), "l.okr");
}

TEST(LineOkr, AddModeChecksTheOldNodesAndKeepsARefusedFile) {
    // The file of LineTask: header, 3 branches, nodes ground, 12, 7, 12345.
    TempDir dir;
    std::string path = dir / "l.okr";
    ExportTELVANOkr(path, 0, test::LineTask());
    const std::string good = ReadFile(path);
    const std::size_t nodes = 16 + 3 * 64;
    // The designation must be exactly five characters, padded with spaces. Another length would
    // shift the bytes after it and change the file size. For k = 2 the text starts at 208 + 32 + 8
    // = 248.
    auto with_node = [&](std::size_t k, const std::string& designation) {
        std::string b = good;
        b.replace(nodes + 16 * k + 8, 5, designation);
        return b;
    };
    // With four nodes the valid indexes are 0 to 3, so 4 is the smallest one outside.
    std::string bad_end = good;
    base::PutI16(bad_end, 16 + 64 + 52, 4);  // a branch end past the node table
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"repeated designation", with_node(2, "12   "), "В выбранном OKR повторяется или отсутствует номер узла «12»."},
        {"missing designation", with_node(3, "     "), "В выбранном OKR повторяется или отсутствует номер узла «»."},
        {"ground not first", with_node(0, "5    "), "Первый узел выбранного OKR должен быть землёй."},
        {"branch end outside", bad_end, "В выбранном OKR есть недопустимый индекс узла или ветви."},
    };
    for (const Case& c : cases) {
        // The helper reports failures from its own lines, so the trace is what names the case.
        SCOPED_TRACE(c.what);
        WriteFile(path, c.bytes);
        ExpectArgumentError([&] { ExportTELVANOkr(path, kOkrAddMode, test::SharedBusLineTask()); }, c.message);
        EXPECT_EQ(ReadFile(path), c.bytes);
    }
    EXPECT_EQ(ListFolder(dir.path()), "l.okr");
}

TEST(LineOkr, ReportsCircuitsWithUnknownBuses) {
    TempDir dir;
    auto report = ExportTELVANOkr(dir / "l.okr", 0, test::LineTask());
    ASSERT_EQ(report.SkippedCircuits.size(), 1u);
    // The bus 123456 has six characters and the designation field five bytes, so the circuit is
    // left out and reported instead of being cut; 12345 still fits.
    EXPECT_EQ(report.SkippedCircuits[0], "Seg1: 123456 - 7");
    // A Cyrillic bus fits five bytes in the file's code page.
    model::struct_Task t = test::SmallLineTask();
    // Seven bytes in UTF-8 but five in the single-byte code page, so the width has to be counted
    // after conversion. The transformer export above refuses Cyrillic designations instead.
    t.varResults.Results[0].circuits[0].Bus1 = "ПС-12";
    report = ExportTELVANOkr(dir / "c.okr", 0, t);
    EXPECT_TRUE(report.SkippedCircuits.empty());
    std::string bytes = ReadFile(dir / "c.okr");
    // Skips the header, two branches and the ground node, which gives 160.
    std::size_t node1 = 16 + 2 * 64 + 16;
    EXPECT_EQ(bytes.substr(node1 + 8, 5), "\xCF\xD1-12");
}

TEST(Omp, NamesAndCuts) {
    model::struct_Task t;
    model::struct_SegmentResult s;
    s.idCurrent = 0;
    s.len = 0;
    std::string long_name;
    for (int i = 0; i < 120; ++i) long_name += "Ж";
    s.name = long_name;
    s.circuits = {test::Circuit(0, "1", "2", 4, 8, 1, 1), test::Circuit(1, "1", "2", 4, 8, 1, 1),
                  test::Circuit(-1, "x", "y", 1, 1, 1, 1)};
    model::struct_SegmentResult blank = s;
    // An id of -1 marks an unused segment, which must add no record.
    blank.idCurrent = -1;
    model::struct_SegmentResult unnamed = s;
    unnamed.name = " ";
    unnamed.circuits.resize(1);
    t.varResults.Results = {s, blank, unnamed};
    std::string bytes = BuildOmpFile("/x/Line 5.omp", t, "Section");
    // One record carries the file's name without folder and extension, and one follows for each of
    // the two used segments. The second circuit of the first segment adds none.
    ASSERT_EQ(bytes.size(), 3 * kOmpRecordSize);
    EXPECT_EQ(bytes.substr(4, 7), std::string("\x06Line 5"));
    // Names are stored behind a length byte. The 120 letters take 240 bytes in UTF-8, but the cut
    // to 100 counts converted single-byte characters, so no letter is split.
    EXPECT_EQ(static_cast<unsigned char>(bytes[kOmpRecordSize + 4]), 100u);
    EXPECT_EQ(bytes.substr(kOmpRecordSize + 5, 100), std::string(100, '\xC6'));
    // A name of blanks counts as missing, and the word passed in with a number takes its place.
    EXPECT_EQ(bytes.substr(2 * kOmpRecordSize + 4, 9), std::string("\x08Section2"));
    // len 0 keeps the values undivided.
    double r1;
    // Copying the bytes avoids any alignment demand on the buffer; the value is read in the host's
    // byte order.
    std::memcpy(&r1, bytes.data() + kOmpRecordSize + 113, 8);
    EXPECT_EQ(r1, 4);
}
