/*
 * Tests how a task record goes to a .pdj file and back, and how the loader refuses bad files. Most
 * tests start from one golden file: they load it straight, or parse it to JSON or text, change one
 * spot, write the result to a temporary folder and load that. A refusal is checked by its exact
 * message, which names the fault, the place in the file and the file name, and by the task in
 * memory, which must stay as it was. An accepted file is checked by its fields, by whole-task
 * equality or by the bytes of a new save. The last test checks the grid size limits directly,
 * without a file.
 */
#include "project/task_files.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Path relative to the test data folder, so it is passed through test::DataPath at each use. Many
// expected values and messages below quote this file's contents; a change to it must be followed
// there.
const std::string kGolden = "project/golden_task.pdj";

// Gives each test its own folder. GoogleTest builds a new fixture object per test, so names such
// as "bad.pdj" can be used again in several tests without one seeing another's file.
class TaskFiles : public ::testing::Test {
protected:
    // Makes the temporary folder the program folder before the test body runs. The tests rely on
    // this when they save or load a bare name such as "again.pdj" and then look for the same file
    // under base_.
    void SetUp() override { app::SetAppBaseDirForTesting(base_.path()); }

    // The golden task as parsed JSON, to be changed by a test and written.
    Json GoldenJson() { return ReadJsonFile(test::DataPath(kGolden)); }
    // Returns the bare name and not the full path, so the call can stand directly as the argument
    // of LoadTaskFile, which finds the name in the program folder. An existing file of that name
    // is replaced.
    std::string Write(const std::string& name, const Json& j) {
        WriteFile(base_ / name, j.dump(2));
        return name;
    }

    TempDir base_;
};

// Comparing bytes also covers what a comparison of records would miss: the order of keys, the
// indentation and the way numbers are written. The field checks after it are still needed, because
// two fields swapped in both the reader and the writer would give back the same bytes.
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
    // -0.0 == 0.0 holds, so a plain comparison could not tell whether the sign of a negative zero
    // was kept. The sign bit can.
    EXPECT_TRUE(std::signbit(cable_row.Z.Z1.Z));
    EXPECT_EQ(cable_row.Cable.Cable_Full_Diametr, 6.02214076e23);
    // Neighbouring fields hold different numbers in the golden file (73 and 74 here, 74 and 75 in
    // the circuit below), so a swap of Nel and Par shows up.
    EXPECT_EQ(cable_row.Nel, 73);
    EXPECT_EQ(cable_row.Par, 74);
    const auto& circuit = task.Line_Models.at(0).Segments.at(0).Lines.at(0).Line.Circuits.at(0);
    EXPECT_EQ(circuit.Par, 74);
    EXPECT_EQ(circuit.Nel, 75);
    // The smallest 32-bit integer. It is written as a difference because 2147483648 does not fit
    // an int, so -2147483648 would be the negation of a wider type.
    EXPECT_EQ(circuit.Errorflag, -2147483647 - 1);
    const auto& tat = task.TAT_Models.at(0).Segments.at(0).Lines.at(0);
    EXPECT_EQ(tat.Ixx_B, 12.25);
    EXPECT_EQ(tat.Ixx_c, 1e-6);
    // 255 is the largest value this field takes; 256 is refused in the test of refused files. The
    // next line reads another field whose name differs in case and which sits one level deeper,
    // with a different value, so the two cannot be mixed up unnoticed.
    EXPECT_EQ(tat.RPN, 255);
    EXPECT_EQ(tat.TAT.rpn, 22);
    EXPECT_EQ(tat.NeutralLinks.SN, 255);
    EXPECT_EQ(tat.NeutralLinks.NN2, 7);
    const auto& reac = task.Reac_Models.at(0).Segments.at(0).Lines.at(0);
    EXPECT_EQ(reac.Bus_NN, "Линия 509");
    EXPECT_EQ(reac.Bus_NN2, "Bus_NN2 510");
    const auto& zero = task.varResults.Results.at(1).TATZero;
    // A quote, a backslash and a line break all have to be escaped in JSON text, so this one
    // string checks that the escapes are decoded.
    EXPECT_EQ(zero.PortBuses[0], "A\"B\\c\n");
    EXPECT_EQ(zero.PortBuses[2], "Линия 2373");
    EXPECT_EQ(zero.Model.Status, zmUnsupported);
    EXPECT_EQ(zero.Model.Branches[3].FromNode, znLV1);
    EXPECT_EQ(task.varResults.Equivalent.Y0.at(1).at(0).R, 90.0);
}

// ZSelf is changed in memory only. The saved bytes must still equal the golden file, and a task
// loaded from them must hold a default ZSelf.
TEST_F(TaskFiles, ConductorOwnImpedanceIsNotStored) {
    struct_Task task;
    LoadTaskFile(test::DataPath(kGolden), task);
    auto& circuit = task.Line_Models[0].Segments[0].Lines[0].Line.Circuits[0];
    // Values other than the default, so that a writer that did store ZSelf would change the saved
    // bytes and a reader that did load it would fail the comparison with struct_Z01{}.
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
    // EF BB BF is the UTF-8 byte order mark. It goes in front of the unchanged golden text, so any
    // difference between the two loaded tasks comes from the mark.
    WriteFile(base_ / "bom.pdj", "\xEF\xBB\xBF" + ReadFile(test::DataPath(kGolden)));
    struct_Task with_bom, without;
    LoadTaskFile("bom.pdj", with_bom);
    LoadTaskFile(test::DataPath(kGolden), without);
    EXPECT_EQ(with_bom, without);
}

// A name without a folder must land in the program folder, which SetUp has pointed at base_, and
// not in the working directory of the test run.
TEST_F(TaskFiles, BareNameSavesIntoProgramFolder) {
    struct_Task task;
    LoadTaskFile(test::DataPath(kGolden), task);
    SaveTaskFile("bare.pdj", task);
    EXPECT_TRUE(base::FileExists(base_ / "bare.pdj"));
}

// A file the loader refuses leaves the task in memory exactly as it was.
TEST_F(TaskFiles, RefusedTaskFilesLeaveTheTaskUnchanged) {
    // One fault: a label for the failure output, the edit that puts the fault into the golden
    // JSON, and the whole message expected from the loader.
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        std::string message;
    };
    // The return type is spelled out as a reference. With a deduced type the lambda would return a
    // copy, and the edits made through it would never reach j.
    auto line_seg = [](Json& j, const char* kind, int sheet, int seg) -> Json& {
        return j[kind][sheet]["Segments"][seg];
    };
    // Indexes in the messages count from 0: a sixth port bus is PortBuses[5]. A General that is
    // missing and one that is null give the same message. A missing sheet list counts as an empty
    // one, so erasing Line_Models is reported through General.Tab_SheetVL, whose sheet 0 no longer
    // exists.
    const Case cases[] = {
        // Each refusal names the fault, its place in the file and the file.
        {"Row 2.5", [&](Json& j) { line_seg(j, "Line_Models", 0, 0)["Lines"][0]["Row"] = 2.5; },
         "Integer outside expected range: Line_Models[0].Segments[0].Lines[0].Row (bad.pdj)"},
        {"Row as text", [&](Json& j) { line_seg(j, "Line_Models", 0, 0)["Lines"][0]["Row"] = "2"; },
         "Expected JSON number: Line_Models[0].Segments[0].Lines[0].Row (bad.pdj)"},
        {"RPN 256", [](Json& j) { j["TAT_Models"][0]["Segments"][0]["Lines"][0]["RPN"] = 256; },
         "Integer outside expected range: TAT_Models[0].Segments[0].Lines[0].RPN (bad.pdj)"},
        {"NeutralLinks 256", [](Json& j) { j["TAT_Models"][0]["Segments"][0]["Lines"][0]["NeutralLinks"]["NN3"] = 256; },
         "Integer outside expected range: TAT_Models[0].Segments[0].Lines[0].NeutralLinks.NN3 (bad.pdj)"},
        {"TaskSaved 1", [](Json& j) { j["General"]["TaskSaved"] = 1; }, "Expected boolean: General.TaskSaved (bad.pdj)"},
        {"Task_Name 5", [](Json& j) { j["General"]["Task_Name"] = 5; }, "Expected string: General.Task_Name (bad.pdj)"},
        {"General []", [](Json& j) { j["General"] = Json::array(); }, "Expected JSON object: General (bad.pdj)"},
        {"segment General []", [&](Json& j) { line_seg(j, "Line_Models", 0, 0)["General"] = Json::array(); },
         "Expected JSON object: Line_Models[0].Segments[0].General (bad.pdj)"},
        {"Segments not an array", [](Json& j) { j["Line_Models"][0]["Segments"] = Json::object(); },
         "Expected JSON array: Line_Models[0].Segments (bad.pdj)"},
        // The golden results hold five port buses: the sixth is refused.
        {"six port buses",
         [](Json& j) { j["varResults"]["Results"][1]["TATZero"]["PortBuses"].push_back("X"); },
         "Invalid fixed array length: varResults.Results[1].TATZero.PortBuses[5] (bad.pdj)"},
        {"no General", [](Json& j) { j.erase("General"); }, "Task General missing (bad.pdj)"},
        {"General null", [](Json& j) { j["General"] = nullptr; }, "Task General missing (bad.pdj)"},
        {"transformer in Col 3", [](Json& j) { j["TAT_Models"][0]["Segments"][0]["General"]["Col"] = 3; },
         "Invalid task layout: TAT_Models[0].Segments[0].General.Col 3 is not 2 (bad.pdj)"},
        {"reactor row 1", [](Json& j) { j["Reac_Models"][0]["Segments"][0]["Lines"][0]["Row"] = 1; },
         "Invalid task layout: Reac_Models[0].Segments[0].Lines[0].Row 1 is outside 2 to 100000 (bad.pdj)"},
        {"empty Reac_Models", [](Json& j) { j["Reac_Models"] = Json::array(); },
         "Invalid task layout: General.Tab_SheetReac 0 names no sheet: Reac_Models holds 0 (bad.pdj)"},
        {"no Line_Models", [](Json& j) { j.erase("Line_Models"); },
         "Invalid task layout: General.Tab_SheetVL 0 names no sheet: Line_Models holds 0 (bad.pdj)"},
        {"Tab_El 5", [](Json& j) { j["General"]["Tab_El"] = 5; },
         "Invalid task layout: General.Tab_El 5 is outside 0 to 4 (bad.pdj)"},
        // The golden task has two overhead-cable sheets.
        {"Tab_SheetVLKL 2", [](Json& j) { j["General"]["Tab_SheetVLKL"] = 2; },
         "Invalid task layout: General.Tab_SheetVLKL 2 names no sheet: Line_Cable_Models holds 2 (bad.pdj)"},
        {"segment Col 1", [&](Json& j) { line_seg(j, "Line_Models", 0, 0)["General"]["Col"] = 1; },
         "Invalid task layout: Line_Models[0].Segments[0].General.Col 1 is outside 2 to 100000 (bad.pdj)"},
        {"TypeSegment 2", [&](Json& j) { line_seg(j, "Line_Cable_Models", 0, 0)["General"]["TypeSegment"] = 2; },
         "Invalid task layout: Line_Cable_Models[0].Segments[0].General.TypeSegment 2 is outside 0 to 1 (bad.pdj)"},
        // (100000 + 10) x (100 + 10) cells.
        {"grid too large",
         [&](Json& j) {
             // Column 100 and row 100000 each lie within their own range of 2 to 100000; only
             // together do they break the limit, as 100010 x 110 = 11001100 cells against 5000000.
             // Both edits are therefore needed to reach this message.
             line_seg(j, "Line_Models", 0, 1)["General"]["Col"] = 100;
             line_seg(j, "Line_Models", 0, 1)["Lines"][0]["Row"] = 100000;
         },
         "Invalid task layout: Line_Models[0] spans 100000 rows and 100 columns, more than the grid's 5000000 cells "
         "(bad.pdj)"},
        {"results beyond the grid while calculated",
         [](Json& j) { j["varResults"]["Results"][0]["Calc_Col"] = 200000; },
         "Invalid task layout: varResults.Results[0].Calc_Col 200000 is outside 0 to 100000 (bad.pdj)"},
        // What the stores cannot hold, with its place.
        {"two segments in one column",
         [&](Json& j) { line_seg(j, "Line_Models", 0, 1)["General"]["Col"] = 2; },
         "Invalid task layout: Line_Models[0] holds two segments in column 2 (bad.pdj)"},
        {"two rows with one number",
         [&](Json& j) { line_seg(j, "Line_Models", 0, 0)["Lines"][1]["Row"] = 2; },
         "Invalid task layout: Line_Models[0].Segments[0] holds two rows numbered 2 (bad.pdj)"},
        {"two transformer segments",
         [](Json& j) { j["TAT_Models"][0]["Segments"].push_back(j["TAT_Models"][0]["Segments"][0]); },
         "Invalid task layout: TAT_Models[0] holds two segments in column 2 (bad.pdj)"},
        {"two transformer rows with one number",
         [](Json& j) { j["TAT_Models"][0]["Segments"][0]["Lines"][1]["Row"] = 2; },
         "Invalid task layout: TAT_Models[0].Segments[0] holds two rows numbered 2 (bad.pdj)"},
        {"cable segment on an overhead sheet",
         [&](Json& j) { line_seg(j, "Line_Models", 0, 1)["General"]["TypeSegment"] = 1; },
         "Invalid task layout: Line_Models[0].Segments[1] is a cable segment on an overhead-line sheet (bad.pdj)"},
        {"overhead segment on a cable sheet",
         [&](Json& j) { line_seg(j, "Cable_Models", 0, 0)["General"]["TypeSegment"] = 0; },
         "Invalid task layout: Cable_Models[0].Segments[0] is an overhead-line segment on a cable-line sheet (bad.pdj)"},
        {"segment Step 1001",
         [&](Json& j) { line_seg(j, "Line_Cable_Models", 0, 1)["General"]["Step"] = 1001; },
         "Invalid task layout: Line_Cable_Models[0].Segments[1].General.Step 1001 is outside 0 to 1000 (bad.pdj)"},
        {"segment length unit 2",
         [&](Json& j) { line_seg(j, "Line_Models", 0, 1)["General"]["mm"] = 2; },
         "Invalid task layout: Line_Models[0].Segments[1].General.mm 2 is outside 0 to 1 (bad.pdj)"},
        {"row Step -1",
         [&](Json& j) { line_seg(j, "Line_Models", 0, 0)["Lines"][1]["General"]["Step"] = -1; },
         "Invalid task layout: Line_Models[0].Segments[0].Lines[1].General.Step -1 is outside 0 to 1000 (bad.pdj)"},
        {"Nbaundle 21",
         [&](Json& j) { line_seg(j, "Line_Models", 0, 0)["Lines"][0]["Line"]["Circuits"][1]["Nbaundle"] = 21; },
         "Invalid task layout: Line_Models[0].Segments[0].Lines[0].Line.Circuits[1].Nbaundle 21 is outside 0 to 20 (bad.pdj)"},
        {"shield wire Nbaundle -1",
         [&](Json& j) { line_seg(j, "Cable_Models", 0, 0)["Lines"][0]["Line"]["Neutrales"][0]["Nbaundle"] = -1; },
         "Invalid task layout: Cable_Models[0].Segments[0].Lines[0].Line.Neutrales[0].Nbaundle -1 is outside 0 to 20 (bad.pdj)"},
        {"BranchCount 13",
         [](Json& j) { j["varResults"]["Results"][1]["TATZero"]["Model"]["BranchCount"] = 13; },
         "Invalid task layout: varResults.Results[1].TATZero.Model.BranchCount 13 is outside 0 to 12 (bad.pdj)"},
        {"Y0 not square",
         [](Json& j) { j["varResults"]["Equivalent"]["Y0"][1].erase(1); },
         "Invalid task layout: varResults.Equivalent.Y0 is not square: 2 rows, row 1 holds 1 elements (bad.pdj)"},
    };
    struct_Task original;
    LoadTaskFile(test::DataPath(kGolden), original);
    // The bad files are the golden file with a small change, so a task that was partly overwritten
    // could still look like the golden one. A name that is in no file makes such an overwrite
    // visible.
    original.General.Task_Name = "in memory";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed anew for each case, so a file holds the fault of its own case and not those of
        // the cases before it.
        Json j = GoldenJson();
        c.change(j);
        struct_Task task = original;
        EXPECT_EQ(ErrorOf([&] { LoadTaskFile(Write("bad.pdj", j), task); }), c.message);
        EXPECT_EQ(task, original);
    }
}

// The counterpart of the refusals: unusual input that must load, with a check on what it became in
// the task.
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
             // A null member leaves the name empty here, while a null General as a whole is
             // refused. The unknown members below are skipped wherever they stand, in General or
             // at the top level.
             j["General"]["Task_Name"] = nullptr;
             j["General"]["Extra"] = {1, 2};
             j["Unknown"] = "x";
         },
         [](const struct_Task& t) { return t.General.Task_Name.empty(); }},
        // Results of a task that is not calculated are dropped unchecked.
        {"results beyond the grid while not calculated",
         [](Json& j) {
             // The flag decides the outcome: the same Calc_Col 200000 is refused when the task
             // counts as calculated. With the flag off the whole result record must come back in
             // its default state, not just the bad field.
             j["General"]["fCalc"] = false;
             j["varResults"]["Results"][0]["Calc_Col"] = 200000;
         },
         [](const struct_Task& t) { return t.varResults == struct_varSegmentResult{}; }},
        {"results the stores cannot hold while not calculated",
         [](Json& j) {
             j["General"]["fCalc"] = false;
             j["varResults"]["Results"][1]["TATZero"]["Model"]["BranchCount"] = 13;
             // Removes the second element of row 1, leaving a matrix of two rows with 2 and 1
             // elements. Together with a BranchCount above 12 this makes two faults that are each
             // refused in a calculated task.
             j["varResults"]["Equivalent"]["Y0"][1].erase(1);
         },
         [](const struct_Task& t) { return t.varResults == struct_varSegmentResult{} && !t.General.fCalc; }},
        {"row type differing from its segment",
         [](Json& j) { j["Line_Models"][0]["Segments"][0]["Lines"][0]["typeLC"] = 1; },
         [](const struct_Task& t) { return t.Line_Models[0].Segments[0].Lines[0].typeLC == 1; }},
        {"grid at its limit",
         [](Json& j) {
             auto& seg = j["Line_Models"][0]["Segments"][1];
             // The largest column that still fits beside row 100000: 100010 x (39 + 10) = 4900490
             // cells. Column 40 would give 5000500, over the limit of 5000000.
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
        // An empty string means that nothing was thrown. The assertion ends the test on a refusal,
        // because the checks index into sheets and segments that a task left unloaded may not
        // have.
        ASSERT_EQ(ErrorOf([&] { LoadTaskFile(Write("ok.pdj", j), task); }), "");
        EXPECT_TRUE(c.check(task));
    }
}

// A number a double cannot hold is refused by name, wherever it stands.
TEST_F(TaskFiles, OverflowingNumbersAreRefusedAsNonFinite) {
    // The edit puts a marker number into the JSON tree, and the text of the overflowing number
    // replaces it after the tree is written out. A double in the tree could not carry 1e400
    // itself.
    struct Case {
        std::function<void(Json&)> mark;  // puts the marker where the number goes
        const char* number;
        std::string message;
    };
    const double kMarker = 123456.789;  // not in the golden file
    // The row number shows that overflow is reported as such even for an integer field, not as a
    // value out of range. The last case shows that numbers inside an unknown member are checked
    // too, although the member itself is ignored.
    const Case cases[] = {
        {[&](Json& j) { j["Line_Models"][0]["Segments"][1]["General"]["length"] = kMarker; }, "1e400",
         "Non-finite number: Line_Models[0].Segments[1].General.length (bad.pdj)"},
        {[&](Json& j) { j["Line_Models"][0]["Segments"][0]["Lines"][0]["Row"] = kMarker; }, "-1e400",
         "Non-finite number: Line_Models[0].Segments[0].Lines[0].Row (bad.pdj)"},
        {[&](Json& j) { j["varResults"]["Results"][0]["len"] = kMarker; }, "2E999",
         "Non-finite number: varResults.Results[0].len (bad.pdj)"},
        {[&](Json& j) { j["General"]["Extra"] = {1, kMarker}; }, "1e400", "Non-finite number: General.Extra[1] (bad.pdj)"},
    };
    struct_Task original;
    LoadTaskFile(test::DataPath(kGolden), original);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Json j = GoldenJson();
        c.mark(j);
        std::string text = j.dump(2);
        const auto at = text.find("123456.789");
        // Guards the replacement below: with no marker found, replace would throw for a position
        // past the end.
        ASSERT_NE(at, std::string::npos);
        // 10 is the length of "123456.789", so the marker is replaced as a whole; a new marker
        // needs both this count and the search text changed.
        text.replace(at, 10, c.number);
        WriteFile(base_ / "bad.pdj", text);
        struct_Task task = original;
        EXPECT_EQ(ErrorOf([&] { LoadTaskFile("bad.pdj", task); }), c.message);
        EXPECT_EQ(task, original);
    }
}

// A syntax error is found by its line and column (counted here from the
// text) and by its place.
TEST_F(TaskFiles, SyntaxErrorsNameLineColumnPlaceAndFile) {
    const std::string text = ReadFile(test::DataPath(kGolden));
    // Turns a byte offset into a line and column, both counted from 1. Columns count bytes, so a
    // Cyrillic letter in UTF-8 takes two.
    auto line_and_column = [&](std::size_t offset) {
        const std::string before = text.substr(0, offset);
        const std::size_t line = 1 + std::count(before.begin(), before.end(), '\n');
        // The character right after a line break gets column 1. On the first line rfind gives
        // npos, the largest size_t, and the unsigned subtraction wraps to offset + 1, which is
        // again the right column.
        const std::size_t column = offset - before.rfind('\n');
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    };
    // The first row number of the file, spoilt.
    const std::string row = "\"Row\": 2,";
    const auto at = text.find(row);
    ASSERT_NE(at, std::string::npos);
    std::string spoilt = text;
    spoilt.replace(at, row.size(), "\"Row\": 2x,");
    WriteFile(base_ / "bad.pdj", spoilt);
    struct_Task task;
    // The error is placed at the start of the number, not at the stray x: in "Row": 2x the digit 2
    // stands 7 characters after the opening quote, hence at + 7.
    EXPECT_EQ(ErrorOf([&] { LoadTaskFile("bad.pdj", task); }),
              "Invalid JSON number at " + line_and_column(at + 7) + ": Line_Models[0].Segments[0].Lines[0].Row (bad.pdj)");

    // Cut off in the middle: the end of the text is named.
    const std::string cut = text.substr(0, text.size() / 2);
    WriteFile(base_ / "cut.pdj", cut);
    std::string message = ErrorOf([&] { LoadTaskFile("cut.pdj", task); });
    const std::string end_of_cut = [&] {
        const std::size_t line = 1 + std::count(cut.begin(), cut.end(), '\n');
        return "line " + std::to_string(line) + ", column " + std::to_string(cut.size() - cut.rfind('\n'));
    }();
    EXPECT_EQ(message, "Unexpected end of the JSON text at " + end_of_cut + " (cut.pdj)");
    // The same task went through both failed loads and started in its default state, so this
    // covers the number error and the cut text together.
    EXPECT_EQ(task, struct_Task{});
}

// The loader, which never builds a tree, reads exactly what the record
// readers read from the JSON library's own tree of the same text, and does
// not depend on the order of the keys or on escapes in them.
TEST_F(TaskFiles, LoaderReadsWhatTheTreeReaderReads) {
    const std::string text = ReadFile(test::DataPath(kGolden));
    struct_Task from_tree;
    JsonToTask(Json::parse(text), from_tree);
    struct_Task loaded;
    LoadTaskFile(test::DataPath(kGolden), loaded);
    EXPECT_EQ(loaded, from_tree);

    // Held in a std::function so that the lambda can call itself. Objects are rebuilt from their
    // last member to their first, at every depth. Arrays keep their order, since there the
    // position is part of the data; other values are returned as they are.
    std::function<Json(const Json&)> reversed = [&](const Json& j) -> Json {
        if (j.is_object()) {
            Json out = Json::object();
            for (auto it = j.rbegin(); it != j.rend(); ++it) out[it.key()] = reversed(it.value());
            return out;
        }
        if (j.is_array()) {
            Json out = Json::array();
            for (const auto& e : j) out.push_back(reversed(e));
            return out;
        }
        return j;
    };
    std::string shuffled = reversed(Json::parse(text)).dump(2);
    // Keys written with escapes: "Tab_El" once, "Lines" in every row list.
    const std::pair<std::string, std::string> escapes[] = {{"\"Tab_El\"", "\"Tab\\u005fEl\""},
                                                           {"\"Lines\"", "\"\\u004cines\""}};
    // Each search resumes behind the text just inserted. The keys are matched with their quotes,
    // so longer keys that merely contain the word stay untouched.
    for (const auto& [key, escaped] : escapes)
        for (auto p = shuffled.find(key); p != std::string::npos; p = shuffled.find(key, p + escaped.size()))
            shuffled.replace(p, key.size(), escaped);
    ASSERT_EQ(shuffled.find("\"Tab_El\""), std::string::npos);
    WriteFile(base_ / "shuffled.pdj", shuffled);
    struct_Task from_shuffled;
    LoadTaskFile("shuffled.pdj", from_shuffled);
    EXPECT_EQ(from_shuffled, loaded);
}

TEST_F(TaskFiles, WholeNumbersWrittenAsRealsAreAccepted) {
    // The first row number of the file, written as "2", "2.0" and "2e0".
    std::string text = ReadFile(test::DataPath(kGolden));
    const std::string row = "\"Row\": 2,";
    auto at = text.find(row);
    ASSERT_NE(at, std::string::npos);
    // All three forms have the value 2, as 0.2e1 = 0.2 x 10. What counts is the value and not the
    // spelling: 2.5 in the same place is refused elsewhere.
    for (const char* form : {"2.0", "2e0", "0.2e1"}) {
        SCOPED_TRACE(form);
        // Each form is put into a fresh copy of the golden text, so the position found once stays
        // valid for every pass.
        std::string changed = text;
        changed.replace(at, row.size(), std::string("\"Row\": ") + form + ",");
        WriteFile(base_ / "forms.pdj", changed);
        struct_Task task;
        LoadTaskFile("forms.pdj", task);
        EXPECT_EQ(task.Line_Models[0].Segments[0].Lines[0].Row, 2);
        SaveTaskFile("forms.pdj", task);
        // The spelling is not remembered: after loading and saving, the number is written as plain
        // 2 again and the file equals the golden one.
        EXPECT_EQ(ReadFile(base_ / "forms.pdj"), text);
    }
}

TEST_F(TaskFiles, SaveRefusesValueJsonCannotHoldAndKeepsTheTarget) {
    struct_Task task;
    LoadTaskFile(test::DataPath(kGolden), task);
    SaveTaskFile("keep.pdj", task);
    const std::string before = ReadFile(base_ / "keep.pdj");
    // JSON has no notation for NaN, so the save has to fail, and its message must name the field.
    task.TAT_Models[0].Segments[0].Lines[0].Kz0Override = std::nan("");
    std::string msg = ErrorOf([&] { SaveTaskFile("keep.pdj", task); });
    EXPECT_NE(msg.find("TAT_Models[0].Segments[0].Lines[0].Kz0Override"), std::string::npos) << msg;
    EXPECT_EQ(ReadFile(base_ / "keep.pdj"), before);
    // The folder must list this one file, so a failed save may not leave a half-written or
    // temporary file beside the target.
    EXPECT_EQ(test::ListFolder(base_.path()), "keep.pdj");
}

TEST_F(TaskFiles, LegacyTextIsConvertedSoTheFileReadsBack) {
    struct_Task task;
    LoadTaskFile(test::DataPath(kGolden), task);
    // These five bytes are not valid UTF-8, and JSON text is UTF-8, so they cannot be written as
    // they are. The space after \xFF also ends the escape; a digit directly behind it would be
    // read as part of the hex number.
    task.Line_Models[0].title = "\xCB\xE8\xED\xE8\xFF 1";  // Windows-1251
    SaveTaskFile("legacy.pdj", task);
    struct_Task back;
    LoadTaskFile("legacy.pdj", back);
    EXPECT_EQ(back.Line_Models[0].title, "Линия 1");
}

// Both limits are checked at their edges, with no file and so without the fixture.
TEST(GridSize, Limits) {
    struct Case {
        std::int32_t rows, cols;
        bool valid;
    };
    // 39 and 40 columns lie on the two sides of the cell limit (4900490 and 5000500 cells with the
    // margin of 10 on each side length). 100001 is refused by the limit on a single dimension, as
    // 100011 x 10 cells would be few enough. An empty grid is valid, a negative size is not.
    const Case cases[] = {{100000, 39, true}, {100000, 40, false}, {2000, 2000, true}, {0, 0, true},
                          {-1, 0, false},     {0, 100001, false},  {0, -1, false},     {100001, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.cols));
        EXPECT_EQ(IsGridSizeValid(c.rows, c.cols), c.valid);
    }
}

}  // namespace
}  // namespace korv::project
