#include "project/task_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/paths.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/json_util.h"
#include "model/record_visit.h"
#include "project/json_files.h"
#include "project/layout.h"
#include "project/task_json.h"
#include "support/test_support.h"

using korv::test::ErrorOf;

namespace korv::project {
namespace {

using namespace korv::model;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

const std::string kGolden = "project/golden_task.pdj";

class TaskFiles : public ::testing::Test {
protected:
    void SetUp() override { app::SetAppBaseDirForTesting(base_.path()); }

    // The golden task as parsed JSON, to be changed by a test and written.
    Json GoldenJson() { return ReadJsonFile(test::DataPath(kGolden)); }
    std::string Write(const std::string& name, const Json& j) {
        WriteFile(base_ / name, j.dump(2));
        return name;
    }

    TempDir base_;
};

TEST_F(TaskFiles, GoldenTaskRoundTripsByteForByte) {
    struct_Task task;
    LoadTaskFile(test::DataPath(kGolden), task);
    SaveTaskFile("again.pdj", task);
    EXPECT_EQ(ReadFile(base_ / "again.pdj"), ReadFile(test::DataPath(kGolden)));

    // Fields land where their keys say (values from the golden file).
    const auto& cable_row = task.Cable_Models.at(0).Segments.at(0).Lines.at(0).Cable;
    EXPECT_EQ(cable_row.Z.Z1.R, 2.0);
    EXPECT_EQ(cable_row.Z.Z1.X, 1.5e300);
    EXPECT_EQ(cable_row.Z.Z1.K, 6.02214076e23);
    EXPECT_TRUE(std::signbit(cable_row.Z.Z1.Z));
    EXPECT_EQ(cable_row.Cable.Cable_Full_Diametr, 6.02214076e23);
    EXPECT_EQ(cable_row.Nel, 73);
    EXPECT_EQ(cable_row.Par, 74);
    const auto& circuit = task.Line_Models.at(0).Segments.at(0).Lines.at(0).Line.Circuits.at(0);
    EXPECT_EQ(circuit.Par, 74);
    EXPECT_EQ(circuit.Nel, 75);
    EXPECT_EQ(circuit.Errorflag, -2147483647 - 1);
    const auto& tat = task.TAT_Models.at(0).Segments.at(0).Lines.at(0);
    EXPECT_EQ(tat.Ixx_B, 12.25);
    EXPECT_EQ(tat.Ixx_c, 1e-6);
    EXPECT_EQ(tat.RPN, 255);
    EXPECT_EQ(tat.TAT.rpn, 22);
    EXPECT_EQ(tat.NeutralLinks.SN, 255);
    EXPECT_EQ(tat.NeutralLinks.NN2, 7);
    const auto& reac = task.Reac_Models.at(0).Segments.at(0).Lines.at(0);
    EXPECT_EQ(reac.Bus_NN, "Линия 509");
    EXPECT_EQ(reac.Bus_NN2, "Bus_NN2 510");
    const auto& zero = task.varResults.Results.at(1).TATZero;
    EXPECT_EQ(zero.PortBuses[0], "A\"B\\c\n");
    EXPECT_EQ(zero.PortBuses[2], "Линия 2373");
    EXPECT_EQ(zero.Model.Status, zmUnsupported);
    EXPECT_EQ(zero.Model.Branches[3].FromNode, znLV1);
    EXPECT_EQ(task.varResults.Equivalent.Y0.at(1).at(0).R, 90.0);
}

TEST_F(TaskFiles, ConductorOwnImpedanceIsNotStored) {
    struct_Task task;
    LoadTaskFile(test::DataPath(kGolden), task);
    auto& circuit = task.Line_Models[0].Segments[0].Lines[0].Line.Circuits[0];
    circuit.ZSelf.Z1.R = 4.5;
    circuit.ZSelf.Z0.X = 7;
    SaveTaskFile("zself.pdj", task);
    EXPECT_EQ(ReadFile(base_ / "zself.pdj"), ReadFile(test::DataPath(kGolden)));
    struct_Task back;
    LoadTaskFile("zself.pdj", back);
    EXPECT_EQ(back.Line_Models[0].Segments[0].Lines[0].Line.Circuits[0].ZSelf, struct_Z01{});
    EXPECT_TRUE(RecordsEqual(back, task));  // equal in everything a file stores
}

TEST_F(TaskFiles, ByteOrderMarkReadsTheSame) {
    WriteFile(base_ / "bom.pdj", "\xEF\xBB\xBF" + ReadFile(test::DataPath(kGolden)));
    struct_Task with_bom, without;
    LoadTaskFile("bom.pdj", with_bom);
    LoadTaskFile(test::DataPath(kGolden), without);
    EXPECT_EQ(with_bom, without);
}

TEST_F(TaskFiles, BareNameSavesIntoProgramFolder) {
    struct_Task task;
    LoadTaskFile(test::DataPath(kGolden), task);
    SaveTaskFile("bare.pdj", task);
    EXPECT_TRUE(base::FileExists(base_ / "bare.pdj"));
}

// A file the loader refuses leaves the task in memory exactly as it was.
TEST_F(TaskFiles, RefusedTaskFilesLeaveTheTaskUnchanged) {
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        std::string message;
    };
    auto line_seg = [](Json& j, const char* kind, int sheet, int seg) -> Json& {
        return j[kind][sheet]["Segments"][seg];
    };
    const Case cases[] = {
        {"Row 2.5", [&](Json& j) { line_seg(j, "Line_Models", 0, 0)["Lines"][0]["Row"] = 2.5; },
         "Integer outside expected range"},
        {"Row as text", [&](Json& j) { line_seg(j, "Line_Models", 0, 0)["Lines"][0]["Row"] = "2"; },
         "Expected JSON number"},
        {"RPN 256", [](Json& j) { j["TAT_Models"][0]["Segments"][0]["Lines"][0]["RPN"] = 256; },
         "Integer outside expected range"},
        {"NeutralLinks 256", [](Json& j) { j["TAT_Models"][0]["Segments"][0]["Lines"][0]["NeutralLinks"]["NN3"] = 256; },
         "Integer outside expected range"},
        {"TaskSaved 1", [](Json& j) { j["General"]["TaskSaved"] = 1; }, "Expected boolean"},
        {"Task_Name 5", [](Json& j) { j["General"]["Task_Name"] = 5; }, "Expected string"},
        {"General []", [](Json& j) { j["General"] = Json::array(); }, "Expected JSON object"},
        {"segment General []", [&](Json& j) { line_seg(j, "Line_Models", 0, 0)["General"] = Json::array(); },
         "Expected JSON object"},
        {"Segments not an array", [](Json& j) { j["Line_Models"][0]["Segments"] = Json::object(); },
         "Expected JSON array"},
        {"six port buses",
         [](Json& j) { j["varResults"]["Results"][1]["TATZero"]["PortBuses"].push_back("X"); },
         "Invalid fixed array length"},
        {"no General", [](Json& j) { j.erase("General"); }, "Task General missing"},
        {"General null", [](Json& j) { j["General"] = nullptr; }, "Task General missing"},
        {"transformer in Col 3", [](Json& j) { j["TAT_Models"][0]["Segments"][0]["General"]["Col"] = 3; },
         "Invalid task layout"},
        {"reactor row 1", [](Json& j) { j["Reac_Models"][0]["Segments"][0]["Lines"][0]["Row"] = 1; },
         "Invalid task layout"},
        {"empty Reac_Models", [](Json& j) { j["Reac_Models"] = Json::array(); }, "Invalid task layout"},
        {"no Line_Models", [](Json& j) { j.erase("Line_Models"); }, "Invalid task layout"},
        {"Tab_El 5", [](Json& j) { j["General"]["Tab_El"] = 5; }, "Invalid task layout"},
        {"Tab_SheetVLKL 2", [](Json& j) { j["General"]["Tab_SheetVLKL"] = 2; }, "Invalid task layout"},
        {"segment Col 1", [&](Json& j) { line_seg(j, "Line_Models", 0, 0)["General"]["Col"] = 1; },
         "Invalid task layout"},
        {"TypeSegment 2", [&](Json& j) { line_seg(j, "Line_Cable_Models", 0, 0)["General"]["TypeSegment"] = 2; },
         "Invalid task layout"},
        {"grid too large",
         [&](Json& j) {
             line_seg(j, "Line_Models", 0, 1)["General"]["Col"] = 100;
             line_seg(j, "Line_Models", 0, 1)["Lines"][0]["Row"] = 100000;
         },
         "Invalid task layout"},
        {"results beyond the grid while calculated",
         [](Json& j) { j["varResults"]["Results"][0]["Calc_Col"] = 200000; }, "Invalid task layout"},
        // What the stores cannot hold, with its place.
        {"two segments in one column",
         [&](Json& j) { line_seg(j, "Line_Models", 0, 1)["General"]["Col"] = 2; },
         "Invalid task layout: Line_Models[0] holds two segments in column 2"},
        {"two rows with one number",
         [&](Json& j) { line_seg(j, "Line_Models", 0, 0)["Lines"][1]["Row"] = 2; },
         "Invalid task layout: Line_Models[0].Segments[0] holds two rows numbered 2"},
        {"two transformer segments",
         [](Json& j) { j["TAT_Models"][0]["Segments"].push_back(j["TAT_Models"][0]["Segments"][0]); },
         "Invalid task layout: TAT_Models[0] holds two segments in column 2"},
        {"two transformer rows with one number",
         [](Json& j) { j["TAT_Models"][0]["Segments"][0]["Lines"][1]["Row"] = 2; },
         "Invalid task layout: TAT_Models[0].Segments[0] holds two rows numbered 2"},
        {"cable segment on an overhead sheet",
         [&](Json& j) { line_seg(j, "Line_Models", 0, 1)["General"]["TypeSegment"] = 1; },
         "Invalid task layout: Line_Models[0].Segments[1] is a cable segment on an overhead-line sheet"},
        {"overhead segment on a cable sheet",
         [&](Json& j) { line_seg(j, "Cable_Models", 0, 0)["General"]["TypeSegment"] = 0; },
         "Invalid task layout: Cable_Models[0].Segments[0] is an overhead-line segment on a cable-line sheet"},
        {"segment Step 1001",
         [&](Json& j) { line_seg(j, "Line_Cable_Models", 0, 1)["General"]["Step"] = 1001; },
         "Invalid task layout: Line_Cable_Models[0].Segments[1].General.Step 1001 is outside 0 to 1000"},
        {"segment length unit 2",
         [&](Json& j) { line_seg(j, "Line_Models", 0, 1)["General"]["mm"] = 2; },
         "Invalid task layout: Line_Models[0].Segments[1].General.mm 2 is outside 0 to 1"},
        {"row Step -1",
         [&](Json& j) { line_seg(j, "Line_Models", 0, 0)["Lines"][1]["General"]["Step"] = -1; },
         "Invalid task layout: Line_Models[0].Segments[0].Lines[1].General.Step -1 is outside 0 to 1000"},
        {"Nbaundle 21",
         [&](Json& j) { line_seg(j, "Line_Models", 0, 0)["Lines"][0]["Line"]["Circuits"][1]["Nbaundle"] = 21; },
         "Invalid task layout: Line_Models[0].Segments[0].Lines[0].Line.Circuits[1].Nbaundle 21 is outside 0 to 20"},
        {"shield wire Nbaundle -1",
         [&](Json& j) { line_seg(j, "Cable_Models", 0, 0)["Lines"][0]["Line"]["Neutrales"][0]["Nbaundle"] = -1; },
         "Invalid task layout: Cable_Models[0].Segments[0].Lines[0].Line.Neutrales[0].Nbaundle -1 is outside 0 to 20"},
        {"BranchCount 13",
         [](Json& j) { j["varResults"]["Results"][1]["TATZero"]["Model"]["BranchCount"] = 13; },
         "Invalid task layout: varResults.Results[1].TATZero.Model.BranchCount 13 is outside 0 to 12"},
        {"Y0 not square",
         [](Json& j) { j["varResults"]["Equivalent"]["Y0"][1].erase(1); },
         "Invalid task layout: varResults.Equivalent.Y0 is not square: 2 rows, row 1 holds 1 elements"},
    };
    struct_Task original;
    LoadTaskFile(test::DataPath(kGolden), original);
    original.General.Task_Name = "in memory";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json j = GoldenJson();
        c.change(j);
        struct_Task task = original;
        EXPECT_EQ(ErrorOf([&] { LoadTaskFile(Write("bad.pdj", j), task); }), c.message);
        EXPECT_EQ(task, original);
    }
}

TEST_F(TaskFiles, AcceptedVariations) {
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        std::function<bool(const struct_Task&)> check;
    };
    const Case cases[] = {
        {"Nel 256", [](Json& j) { j["TAT_Models"][0]["Segments"][0]["Lines"][0]["Nel"] = 256; },
         [](const struct_Task& t) { return t.TAT_Models[0].Segments[0].Lines[0].Nel == 256; }},
        {"null and unknown members",
         [](Json& j) {
             j["General"]["Task_Name"] = nullptr;
             j["General"]["Extra"] = {1, 2};
             j["Unknown"] = "x";
         },
         [](const struct_Task& t) { return t.General.Task_Name.empty(); }},
        {"results beyond the grid while not calculated",
         [](Json& j) {
             j["General"]["fCalc"] = false;
             j["varResults"]["Results"][0]["Calc_Col"] = 200000;
         },
         [](const struct_Task& t) { return t.varResults.Results[0].Calc_Col == 200000; }},
        {"row type differing from its segment",
         [](Json& j) { j["Line_Models"][0]["Segments"][0]["Lines"][0]["typeLC"] = 1; },
         [](const struct_Task& t) { return t.Line_Models[0].Segments[0].Lines[0].typeLC == 1; }},
        {"grid at its limit",
         [](Json& j) {
             auto& seg = j["Line_Models"][0]["Segments"][1];
             seg["General"]["Col"] = 39;
             seg["Lines"][0]["Row"] = 100000;
         },
         [](const struct_Task& t) { return t.Line_Models[0].Segments[1].Lines[0].Row == 100000; }},
        {"transformer sheet without segments", [](Json& j) { j["TAT_Models"][0]["Segments"] = Json::array(); },
         [](const struct_Task& t) { return t.TAT_Models[0].Segments.empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json j = GoldenJson();
        c.change(j);
        struct_Task task;
        ASSERT_EQ(ErrorOf([&] { LoadTaskFile(Write("ok.pdj", j), task); }), "");
        EXPECT_TRUE(c.check(task));
    }
}

TEST_F(TaskFiles, WholeNumbersWrittenAsRealsAreAccepted) {
    // The first row number of the file, written as "2", "2.0" and "2e0".
    std::string text = ReadFile(test::DataPath(kGolden));
    const std::string row = "\"Row\": 2,";
    auto at = text.find(row);
    ASSERT_NE(at, std::string::npos);
    for (const char* form : {"2.0", "2e0", "0.2e1"}) {
        SCOPED_TRACE(form);
        std::string changed = text;
        changed.replace(at, row.size(), std::string("\"Row\": ") + form + ",");
        WriteFile(base_ / "forms.pdj", changed);
        struct_Task task;
        LoadTaskFile("forms.pdj", task);
        EXPECT_EQ(task.Line_Models[0].Segments[0].Lines[0].Row, 2);
        SaveTaskFile("forms.pdj", task);
        EXPECT_EQ(ReadFile(base_ / "forms.pdj"), text);
    }
}

TEST_F(TaskFiles, SaveRefusesValueJsonCannotHoldAndKeepsTheTarget) {
    struct_Task task;
    LoadTaskFile(test::DataPath(kGolden), task);
    SaveTaskFile("keep.pdj", task);
    const std::string before = ReadFile(base_ / "keep.pdj");
    task.TAT_Models[0].Segments[0].Lines[0].Kz0Override = std::nan("");
    std::string msg = ErrorOf([&] { SaveTaskFile("keep.pdj", task); });
    EXPECT_NE(msg.find("TAT_Models[0].Segments[0].Lines[0].Kz0Override"), std::string::npos) << msg;
    EXPECT_EQ(ReadFile(base_ / "keep.pdj"), before);
    EXPECT_EQ(test::ListFolder(base_.path()), "keep.pdj");
}

TEST_F(TaskFiles, LegacyTextIsConvertedSoTheFileReadsBack) {
    struct_Task task;
    LoadTaskFile(test::DataPath(kGolden), task);
    task.Line_Models[0].title = "\xCB\xE8\xED\xE8\xFF 1";  // Windows-1251
    SaveTaskFile("legacy.pdj", task);
    struct_Task back;
    LoadTaskFile("legacy.pdj", back);
    EXPECT_EQ(back.Line_Models[0].title, "Линия 1");
}

TEST(GridSize, Limits) {
    struct Case {
        std::int32_t rows, cols;
        bool valid;
    };
    const Case cases[] = {{100000, 39, true}, {100000, 40, false}, {2000, 2000, true}, {0, 0, true},
                          {-1, 0, false},     {0, 100001, false},  {0, -1, false},     {100001, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.cols));
        EXPECT_EQ(IsGridSizeValid(c.rows, c.cols), c.valid);
    }
}

}  // namespace
}  // namespace korv::project
