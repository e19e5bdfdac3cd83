/*
 * Checks saving and loading of single segments and of calculation results against one golden task
 * file. The fixture points the application base directory at a temporary folder and holds the
 * golden file twice, as raw JSON and as a typed task, so that saved text is compared with the JSON
 * and loaded values with the structs. The refusal tests damage a copy of the golden JSON, write it
 * out and load it into a variable that is already filled, which must come through unchanged.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/paths.h"
#include "base/errors.h"
#include "base/json_util.h"
#include "project/json_files.h"
#include "project/task_files.h"
#include "project/task_json.h"
#include "support/test_support.h"

using korv::test::ErrorOf;

namespace korv::project {
namespace {

using namespace korv::model;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Relative to the test data folder. The tests index straight into its contents, for example
// Line_Cable_Models[0].Segments[1] and Results[1].TATZero, so an edit to that file must keep those
// elements in place.
const std::string kGolden = "project/golden_task.pdj";

class LibraryAndResults : public ::testing::Test {
protected:
    // The base directory is redirected first. From then on a bare name such as "cable.lcj" given
    // to a save or load function means a file in base_, which is where the tests look for it.
    void SetUp() override {
        app::SetAppBaseDirForTesting(base_.path());
        golden_ = ReadJsonFile(test::DataPath(kGolden));
        LoadTaskFile(test::DataPath(kGolden), task_);
    }
    // Returns the bare name rather than the full path, so the call can sit directly in the
    // argument list of a loader. The expected messages end in "(bad.llj)" or "(bad.json)" for the
    // same reason: they show the name as it was passed.
    std::string Write(const std::string& name, const Json& j) {
        WriteFile(base_ / name, j.dump(2));
        return name;
    }
    TempDir base_;
    Json golden_;
    // Typed twin of golden_, read from the same file; the tests copy from it and compare with it
    // but do not change it.
    struct_Task task_;
};

TEST_F(LibraryAndResults, LibraryFileIsExactlyTheSegmentObjectOfTheTaskFile) {
    const auto& cable = task_.Cable_Models[0].Segments[0];
    const auto& overhead = task_.Line_Models[0].Segments[0];
    // The extension follows the kind of segment: lcj for one taken from the cable models, llj for
    // one from the overhead line models.
    EXPECT_EQ(DefaultLibraryExtension(cable), "lcj");
    EXPECT_EQ(DefaultLibraryExtension(overhead), "llj");
    SaveLibrarySegment("cable.lcj", cable);
    // A comparison of text, not of values: key order, number format and the two-space indent must
    // all match what the task file would hold for this segment.
    EXPECT_EQ(ReadFile(base_ / "cable.lcj"), golden_["Cable_Models"][0]["Segments"][0].dump(2));
    struct_varSegment_LC back;
    LoadLibrarySegment("cable.lcj", back);
    EXPECT_EQ(back, cable);
}

TEST_F(LibraryAndResults, RefusedLibraryFilesLeaveTheSegmentUnchanged) {
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        std::string message;
    };
    // Most numeric cases sit one step beyond a limit: Col 1 is just below 2, Row 100001 just above
    // 100000, Step 1001 just above 1000. The duplicate row case copies a number that is itself in
    // range, so only the check across rows can refuse it.
    const Case cases[] = {
        // Each refusal names the fault, its place in the file and the file.
        {"Col 1", [](Json& j) { j["General"]["Col"] = 1; },
         "Invalid library segment: General.Col 1 is outside 2 to 100000 (bad.llj)"},
        {"Row 100001", [](Json& j) { j["Lines"][1]["Row"] = 100001; },
         "Invalid library segment: Lines[1].Row 100001 is outside 2 to 100000 (bad.llj)"},
        {"TypeSegment 2", [](Json& j) { j["General"]["TypeSegment"] = 2; },
         "Invalid library segment: General.TypeSegment 2 is outside 0 to 1 (bad.llj)"},
        {"idCurrent -1", [](Json& j) { j["idCurrent"] = -1; },
         "Invalid library segment: idCurrent -1 is negative (bad.llj)"},
        {"no General", [](Json& j) { j.erase("General"); }, "Segment General missing (bad.llj)"},
        {"General []", [](Json& j) { j["General"] = Json::array(); }, "Expected JSON object: General (bad.llj)"},
        {"Lines not an array", [](Json& j) { j["Lines"] = 3; }, "Expected JSON array: Lines (bad.llj)"},
        {"two rows with one number", [](Json& j) { j["Lines"][1]["Row"] = j["Lines"][0]["Row"]; },
         "Invalid library segment: the segment holds two rows numbered 2 (bad.llj)"},
        {"Step 1001", [](Json& j) { j["General"]["Step"] = 1001; },
         "Invalid library segment: General.Step 1001 is outside 0 to 1000 (bad.llj)"},
        {"length unit -1", [](Json& j) { j["General"]["mm"] = -1; },
         "Invalid library segment: General.mm -1 is outside 0 to 1 (bad.llj)"},
        {"Nbaundle 21", [](Json& j) { j["Lines"][1]["Line"]["Neutrales"][0]["Nbaundle"] = 21; },
         "Invalid library segment: Lines[1].Line.Neutrales[0].Nbaundle 21 is outside 0 to 20 (bad.llj)"},
    };
    const struct_varSegment_LC original = task_.Line_Cable_Models[0].Segments[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, otherwise the damage of earlier cases would pile up and the
        // first fault found would hide the one under test.
        Json j = golden_["Line_Cable_Models"][0]["Segments"][1];
        c.change(j);
        // Filled before the load, so a loader that assigned some fields and then failed would be
        // caught by the comparison below.
        struct_varSegment_LC segment = original;
        EXPECT_EQ(ErrorOf([&] { LoadLibrarySegment(Write("bad.llj", j), segment); }), c.message);
        EXPECT_EQ(segment, original);
    }
}

TEST_F(LibraryAndResults, ResultsRoundTripThroughTheirOwnFile) {
    SaveResultsFile("results.json", task_.varResults);
    EXPECT_EQ(ReadFile(base_ / "results.json"), golden_["varResults"].dump(2));
    struct_varSegmentResult back;
    LoadResultsFile("results.json", back);
    EXPECT_EQ(back, task_.varResults);

    // Empty arrays and texts survive as well.
    struct_varSegmentResult sparse;
    // One result with every field at its default. back still holds the full golden results when
    // this file is loaded, so equality also shows that the loader clears what was there before.
    sparse.Results.resize(1);
    SaveResultsFile("sparse.json", sparse);
    LoadResultsFile("sparse.json", back);
    EXPECT_EQ(back, sparse);
}

TEST_F(LibraryAndResults, ResultsReaderRules) {
    struct_varSegmentResult r = task_.varResults;
    // An empty object is valid input and resets a filled record to its defaults; nothing of the
    // golden results may remain.
    JsonToResults(Json::object(), r);
    EXPECT_EQ(r, struct_varSegmentResult{});

    // Each part tests one leniency: null counts as absent, three of five port buses are given, an
    // enumeration name is in capitals, and nodes appear both by name and by number. Only four
    // branches and one input are present.
    Json j = base::ParseJsonText(R"({"Results": [{"len": null, "TATZero": {
        "PortBuses": ["HV", "MV", "LV1"],
        "Model": {"Status": "ZMAPPROXIMATE", "BranchCount": 4,
                  "Branches": [{"Kind": 3}, {"FromNode": "znNeutral4"}, {}, {"ToNode": 11}],
                  "Inputs": [{"Status": "ziFinite"}]}}}],
        "Equivalent": {"Y0": [[{"R": 1}, {"R": 2}], [{"R": 3}]]}})");
    JsonToResults(j, r);
    const auto& zero = r.Results.at(0).TATZero;
    EXPECT_EQ(r.Results[0].len, 0.0);
    EXPECT_EQ(zero.PortBuses, (std::array<std::string, 5>{"HV", "MV", "LV1", "", ""}));
    EXPECT_EQ(zero.Model.Status, zmApproximate);
    EXPECT_EQ(zero.Model.BranchCount, 4);
    EXPECT_EQ(zero.Model.Branches[0].Kind, zbGrounding);
    EXPECT_EQ(zero.Model.Branches[1].FromNode, znNeutral4);
    // The number 11 and the name "znNeutral4" used for branch 1 lead to the same enumerator.
    EXPECT_EQ(zero.Model.Branches[3].ToNode, znNeutral4);
    EXPECT_EQ(zero.Model.Branches[4], TTATZeroBranch{});
    EXPECT_EQ(zero.Model.Inputs[0].Status, ziFinite);
    // The JSON ends after input 0, so this slot keeps its default.
    EXPECT_EQ(zero.Model.Inputs[1].Status, ziAbsent);
    // The reader keeps ragged rows; the loader refuses them (below).
    ASSERT_EQ(r.Equivalent.Y0.size(), 2u);
    EXPECT_EQ(r.Equivalent.Y0[1].size(), 1u);

    // Written in full whatever BranchCount says.
    Json out = ResultsToJson(r);
    // Four branches, one input and three port buses were read, yet 12, 5 and 5 are written: fixed
    // arrays go out at their full size.
    EXPECT_EQ(out["Results"][0]["TATZero"]["Model"]["Branches"].size(), 12u);
    EXPECT_EQ(out["Results"][0]["TATZero"]["Model"]["Inputs"].size(), 5u);
    EXPECT_EQ(out["Results"][0]["TATZero"]["PortBuses"].size(), 5u);
    // Enumerations are written as numbers, so the status read from the text "ZMAPPROXIMATE" comes
    // back as 2.
    EXPECT_EQ(out["Results"][0]["TATZero"]["Model"]["Status"], 2);
}

TEST_F(LibraryAndResults, RefusedResultsFilesLeaveTheResultsUnchanged) {
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        std::string message;
    };
    // Two kinds of refusal appear. Values that do not fit the field type fail while being read,
    // such as Calc_Row 2.5 or Status 4. Values that do fit but break the layout, such as Calc_Row
    // -1 or BranchCount 13, fail with "Invalid result layout" and the allowed range.
    const Case cases[] = {
        // Each refusal names the fault, its place in the file and the file.
        {"Status 4", [](Json& j) { j["Results"][1]["TATZero"]["Model"]["Status"] = 4; },
         "Integer outside expected range: Results[1].TATZero.Model.Status (bad.json)"},
        {"Status name unknown", [](Json& j) { j["Results"][1]["TATZero"]["Model"]["Status"] = "zmBogus"; },
         "Invalid enumeration: Results[1].TATZero.Model.Status (bad.json)"},
        {"node 12", [](Json& j) { j["Results"][1]["TATZero"]["Model"]["Branches"][0]["ToNode"] = 12; },
         "Integer outside expected range: Results[1].TATZero.Model.Branches[0].ToNode (bad.json)"},
        {"Calc_Row 2.5", [](Json& j) { j["Results"][0]["circuits"][0]["Calc_Row"] = 2.5; },
         "Integer outside expected range: Results[0].circuits[0].Calc_Row (bad.json)"},
        // The sixth of five slots is the one refused.
        {"six port buses", [](Json& j) { j["Results"][1]["TATZero"]["PortBuses"].push_back("X"); },
         "Invalid fixed array length: Results[1].TATZero.PortBuses[5] (bad.json)"},
        {"thirteen branches",
         [](Json& j) {
             // The golden array already holds all twelve branches, so one more copy lands at index
             // 12, the position the message names.
             auto& b = j["Results"][1]["TATZero"]["Model"]["Branches"];
             b.push_back(b[0]);
         },
         "Invalid fixed array length: Results[1].TATZero.Model.Branches[12] (bad.json)"},
        {"six inputs",
         [](Json& j) {
             // Same idea with five inputs: the added one has index 5.
             auto& b = j["Results"][1]["TATZero"]["Model"]["Inputs"];
             b.push_back(b[0]);
         },
         "Invalid fixed array length: Results[1].TATZero.Model.Inputs[5] (bad.json)"},
        {"Calc_Col 200000", [](Json& j) { j["Results"][0]["Calc_Col"] = 200000; },
         "Invalid result layout: Results[0].Calc_Col 200000 is outside 0 to 100000 (bad.json)"},
        {"Calc_Row -1", [](Json& j) { j["Results"][0]["circuits"][1]["Calc_Row"] = -1; },
         "Invalid result layout: Results[0].circuits[1].Calc_Row -1 is outside 0 to 100000 (bad.json)"},
        {"BranchCount 13", [](Json& j) { j["Results"][1]["TATZero"]["Model"]["BranchCount"] = 13; },
         "Invalid result layout: Results[1].TATZero.Model.BranchCount 13 is outside 0 to 12 (bad.json)"},
        {"Y0 ragged", [](Json& j) { j["Equivalent"]["Y0"][0].push_back(j["Equivalent"]["Y0"][0][0]); },
         "Invalid result layout: Equivalent.Y0 is not square: 2 rows, row 0 holds 3 elements (bad.json)"},
        {"not an object", [](Json& j) { j = Json::array(); }, "Expected JSON object (bad.json)"},
    };
    const struct_varSegmentResult original = task_.varResults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json j = golden_["varResults"];
        c.change(j);
        // Starts from the golden results so that a partial assignment would show.
        struct_varSegmentResult results = original;
        EXPECT_EQ(ErrorOf([&] { LoadResultsFile(Write("bad.json", j), results); }), c.message);
        EXPECT_EQ(results, original);
    }
}

// A number a double cannot hold is refused by name in both kinds of file.
TEST_F(LibraryAndResults, OverflowingNumbersAreRefusedAsNonFinite) {
    // Stands in for the overflowing number while the document is still JSON. It must stay unique
    // in the text, because the replacement below changes the first match only.
    const double kMarker = 123456.789;  // not in the golden file
    auto with_overflow = [&](Json j) {
        std::string text = j.dump(2);
        // The marker is 10 characters long. The swap is made in the text because -1e400 is beyond
        // the range of a double, about 1.8e308, and so could not be stored in the document as a
        // number.
        text.replace(text.find("123456.789"), 10, "-1e400");
        return text;
    };
    Json segment = golden_["Line_Cable_Models"][0]["Segments"][1];
    segment["Lines"][0]["Line"]["Circuits"][0]["Wire"]["d"] = kMarker;
    WriteFile(base_ / "bad.llj", with_overflow(segment));
    struct_varSegment_LC s = task_.Line_Cable_Models[0].Segments[1];
    EXPECT_EQ(ErrorOf([&] { LoadLibrarySegment("bad.llj", s); }),
              "Non-finite number: Lines[0].Line.Circuits[0].Wire.d (bad.llj)");
    EXPECT_EQ(s, task_.Line_Cable_Models[0].Segments[1]);

    Json results = golden_["varResults"];
    results["Results"][0]["circuits"][1]["Z"]["Z0"]["X"] = kMarker;
    WriteFile(base_ / "bad.json", with_overflow(results));
    struct_varSegmentResult r = task_.varResults;
    EXPECT_EQ(ErrorOf([&] { LoadResultsFile("bad.json", r); }),
              "Non-finite number: Results[0].circuits[1].Z.Z0.X (bad.json)");
    EXPECT_EQ(r, task_.varResults);
}

}  // namespace
}  // namespace korv::project
