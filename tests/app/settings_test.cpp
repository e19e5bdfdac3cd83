#include "app/settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <clocale>
#include <csignal>
#include <nlohmann/json.hpp>

#include "app/paths.h"
#include "base/errors.h"
#include "support/test_support.h"

using namespace korv::app;
using korv::base::EConvertError;
using korv::base::EFOpenError;
using korv::test::ErrorOf;
using korv::test::ListFolder;
using korv::test::MakeDirs;
using korv::test::ReadFile;
using korv::test::TempDir;
using korv::test::WriteFile;
using json = nlohmann::ordered_json;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetAppBaseDirForTesting(dir_.path());
        MakeDirs(dir_ / "Data");
        MakeDirs(dir_ / "MyTasks");
    }
    // A complete, valid settings object.
    static json Valid() {
        return json::parse(R"({
          "Material": {"F": 0, "Cu": 17.241, "Al": 28.4, "Fe": 138, "Pb": 214},
          "Path_DB": "Data", "Path_Tasks": "Tasks", "Path_Library": "Library", "Path_Results": "Results",
          "Path_Export1": "Export", "Path_Export2": "Export", "Path_Export3": "Export",
          "Path_Export4": "Export", "Path_Export5": "Export", "Path_Export6": "Export",
          "Kep": 0.95, "Ket": 0.9, "SPR": "MESDUN_DB_RUS.DB", "Method": 0, "MethodKL": 0, "F": 50,
          "Language": "English", "LanguageFile": "English.ini", "wGraph": false, "cSpr": false,
          "API_URL": "", "API_KEY": "", "Step": 10})");
    }
    void Put(const json& j) { WriteFile(dir_ / kConfigFileName, j.dump(2)); }
    // A record that differs from the defaults, to see that a failed load
    // leaves it alone.
    static struct_varConfig Marked() {
        struct_varConfig c;
        SetDefaultConfig(c);
        c.Cu = 1.5;
        c.SPR = "marker.db";
        c.Step = 7;
        return c;
    }
    TempDir dir_;
};

}  // namespace

TEST(DerivedFactors, FiftyAndSixtyHertz) {
    // 4·π·F·1e-4, π²·F·1e-4, 8·π²·F·1e-4 worked out by hand to 7 digits.
    struct_varConfig c;
    SetFrequency(c, 50);
    EXPECT_NEAR(c.ReactanceFactor, 0.0628319, 5e-8);
    EXPECT_NEAR(c.EarthReturnFactor, 0.0493480, 5e-8);
    EXPECT_NEAR(c.OmegaMu0, 0.3947842, 5e-8);
    SetFrequency(c, 60);
    EXPECT_NEAR(c.ReactanceFactor, 0.0753982, 5e-8);
    EXPECT_NEAR(c.EarthReturnFactor, 0.0592176, 5e-8);
    EXPECT_NEAR(c.OmegaMu0, 0.4737410, 5e-8);
}

TEST(BaseFolder, ComesFromTheExecutable) {
    InitAppBaseDir("/somewhere/else/prog");
    EXPECT_EQ(GetAppBaseDir(), std::string(KORV_BUILD_DIR) + "/tests/");
}

TEST_F(SettingsTest, MissingFileGivesDefaults) {
    struct_varConfig c = Marked();
    LoadConfigJson(kConfigFileName, c);
    EXPECT_EQ(c.Cu, 17.241);
    EXPECT_EQ(c.SPR, "MESDUN_DB_RUS.DB");
    EXPECT_EQ(c.Path_DB, dir_.path() + "Data/");
    EXPECT_EQ(c.Path_Tasks, dir_.path() + "Tasks/");
}

TEST_F(SettingsTest, RejectedFilesLeaveTheRecordUnchanged) {
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        const char* message;
    };
    const Case cases[] = {
        // Each refusal names the fault, where it is and the file.
        {"Step fractional", [](json& j) { j["Step"] = 10.5; }, "Invalid configuration value: Step (korv120lxv6config.json)"},
        {"Step 0", [](json& j) { j["Step"] = 0; }, "Invalid configuration value: Step (korv120lxv6config.json)"},
        {"Step 51", [](json& j) { j["Step"] = 51; }, "Invalid configuration value: Step (korv120lxv6config.json)"},
        {"Method 2", [](json& j) { j["Method"] = 2; }, "Invalid configuration value: Method (korv120lxv6config.json)"},
        {"MethodKL string", [](json& j) { j["MethodKL"] = "1"; },
         "Invalid configuration value: MethodKL (korv120lxv6config.json)"},
        {"no Cu", [](json& j) { j["Material"].erase("Cu"); },
         "Invalid configuration value: Cu: Material.Cu (korv120lxv6config.json)"},
        {"Al string", [](json& j) { j["Material"]["Al"] = "x"; },
         "Invalid configuration value: Al: Material.Al (korv120lxv6config.json)"},
        {"Pb zero", [](json& j) { j["Material"]["Pb"] = 0; },
         "Invalid material resistivity: Material.Pb (korv120lxv6config.json)"},
        {"F 55", [](json& j) { j["F"] = 55; }, "Invalid frequency: F (korv120lxv6config.json)"},
        {"F string", [](json& j) { j["F"] = "50"; }, "Invalid configuration value: F (korv120lxv6config.json)"},
        {"no Material", [](json& j) { j.erase("Material"); },
         "Incomplete configuration: Material (korv120lxv6config.json)"},
        {"Material array", [](json& j) { j["Material"] = json::array(); },
         "Incomplete configuration: Material (korv120lxv6config.json)"},
        {"no Step", [](json& j) { j.erase("Step"); }, "Incomplete configuration: Step (korv120lxv6config.json)"},
        {"no SPR", [](json& j) { j.erase("SPR"); }, "Incomplete configuration: SPR (korv120lxv6config.json)"},
        {"no Path_DB", [](json& j) { j.erase("Path_DB"); }, "Incomplete configuration: Path_DB (korv120lxv6config.json)"},
        {"empty SPR", [](json& j) { j["SPR"] = ""; }, "Invalid catalog path: SPR (korv120lxv6config.json)"},
        {"blank Path_DB", [](json& j) { j["Path_DB"] = "  "; }, "Invalid catalog path: Path_DB (korv120lxv6config.json)"},
        {"not an object", [](json& j) { j = json::array({1, 2}); }, "Invalid configuration (korv120lxv6config.json)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json j = Valid();
        c.edit(j);
        Put(j);
        struct_varConfig cfg = Marked();
        EXPECT_EQ(ErrorOf<EConvertError>([&] { LoadConfigJson(kConfigFileName, cfg); }), c.message);
        EXPECT_EQ(cfg.Cu, 1.5);
        EXPECT_EQ(cfg.SPR, "marker.db");
        EXPECT_EQ(cfg.Step, 7);
    }
}

TEST_F(SettingsTest, LenientMembersAndFolders) {
    json j = Valid();
    j.erase("MethodKL");
    j["Kep"] = "0.5";          // not a number: default
    j["Ket"] = -1;             // no range check
    j["Path_Tasks"] = "mytasks";    // existing folder in another case
    j["Path_Library"] = "Nowhere";  // missing folder: default
    j["Step"] = 50;
    j["Method"] = 1.0;
    j["Unknown"] = 5;
    j["API_KEY"] = "secret";
    Put(j);
    struct_varConfig c = Marked();
    LoadConfigJson(kConfigFileName, c);
    EXPECT_EQ(c.MethodKL, 0);
    EXPECT_EQ(c.Kep, 0.95);
    EXPECT_EQ(c.Ket, -1);
    EXPECT_EQ(c.Path_Tasks, dir_.path() + "MyTasks/");
    EXPECT_EQ(c.Path_Library, dir_.path() + "Library/");
    EXPECT_EQ(c.Path_DB, dir_.path() + "Data/");
    EXPECT_EQ(c.Step, 50);
    EXPECT_EQ(c.Method, 1);
    EXPECT_EQ(c.API_KEY, "secret");
    EXPECT_NEAR(c.ReactanceFactor, 0.0628319, 5e-8);

    j["SPR"] = 12;  // a number keeps the default name
    Put(j);
    LoadConfigJson(kConfigFileName, c);
    EXPECT_EQ(c.SPR, "MESDUN_DB_RUS.DB");
}

TEST_F(SettingsTest, SyntaxErrorAndAmbiguousName) {
    WriteFile(dir_ / kConfigFileName, "{ \"F\": ");
    struct_varConfig c = Marked();
    EXPECT_THROW(LoadConfigJson(kConfigFileName, c), EConvertError);
    EXPECT_EQ(c.SPR, "marker.db");
    EXPECT_EQ(ErrorOf<EConvertError>([&] { LoadConfigJson(kConfigFileName, c); }).find("[json.exception"),
              std::string::npos);

    Put(Valid());
    WriteFile(dir_ / "KORV120LXV6CONFIG.JSON", "{}");
    EXPECT_EQ(ErrorOf<EFOpenError>([&] { LoadConfigJson("KORV120lxv6config.json", c); }), "KORV120lxv6config.json");
}

// Numbers a double cannot hold are refused by name wherever they stand, even
// in members the reader would otherwise let pass.
TEST_F(SettingsTest, OverflowingNumberIsRefusedWithItsPlace) {
    struct Case {
        const char* member;  // replaced in the valid text
        const char* by;
        const char* message;
    };
    const Case cases[] = {
        {"\"Cu\": 17.241", "\"Cu\": 1e400", "Non-finite number: Material.Cu (korv120lxv6config.json)"},
        {"\"Kep\": 0.95", "\"Kep\": -1e400", "Non-finite number: Kep (korv120lxv6config.json)"},
        {"\"Step\": 10", "\"Step\": 10, \"Extra\": [1, 2e999]", "Non-finite number: Extra[1] (korv120lxv6config.json)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.by);
        std::string text = Valid().dump(2);
        const auto at = text.find(c.member);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.member).size(), c.by);
        WriteFile(dir_ / kConfigFileName, text);
        struct_varConfig cfg = Marked();
        EXPECT_EQ(ErrorOf<EConvertError>([&] { LoadConfigJson(kConfigFileName, cfg); }), c.message);
        EXPECT_EQ(cfg.SPR, "marker.db");
    }
}

TEST_F(SettingsTest, OversizedFileIsRefusedBeforeItIsRead) {
    json j = Valid();
    j["API_URL"] = std::string(kMaxConfigFileBytes, 'u');  // valid, but far above any real settings file
    Put(j);
    struct_varConfig cfg = Marked();
    EXPECT_EQ(ErrorOf<EConvertError>([&] { LoadConfigJson(kConfigFileName, cfg); }),
              "File too large: " + dir_ / kConfigFileName);
    EXPECT_EQ(cfg.SPR, "marker.db");

    j["API_URL"] = std::string(1000, 'u');
    Put(j);
    LoadConfigJson(kConfigFileName, cfg);
    EXPECT_EQ(cfg.API_URL.size(), 1000u);
}

TEST_F(SettingsTest, WriterOrderRoundTripAndMode) {
    struct_varConfig c;
    SetDefaultConfig(c);
    c.API_KEY = "k";
    SaveConfigJson(PathBase(kConfigFileName), c);
    std::string text = ReadFile(dir_ / kConfigFileName);
    json j = json::parse(text);
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    const std::vector<std::string> expected = {
        "Material", "Path_DB", "Path_Tasks", "Path_Library", "Path_Results", "Path_Export1", "Path_Export2",
        "Path_Export3", "Path_Export4", "Path_Export5", "Path_Export6", "Kep", "Ket", "SPR", "Method", "MethodKL",
        "F", "Language", "LanguageFile", "wGraph", "cSpr", "API_URL", "API_KEY", "Step"};
    EXPECT_EQ(keys, expected);
    std::vector<std::string> mat;
    for (auto it = j["Material"].begin(); it != j["Material"].end(); ++it) mat.push_back(it.key());
    EXPECT_EQ(mat, (std::vector<std::string>{"F", "Cu", "Al", "Fe", "Pb"}));
    EXPECT_NE(text.find("\n  \"Path_DB\""), std::string::npos) << "indentation 2";
    EXPECT_TRUE(j["Method"].is_number_integer());
    EXPECT_TRUE(j["Step"].is_number_integer());
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / kConfigFileName).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the file holds the API key";

    struct_varConfig back = Marked();
    MakeDirs(dir_ / "Tasks");
    LoadConfigJson(kConfigFileName, back);
    EXPECT_EQ(back.Cu, c.Cu);
    EXPECT_EQ(back.SPR, c.SPR);
    EXPECT_EQ(back.Step, c.Step);
    EXPECT_EQ(back.API_KEY, "k");
}

TEST_F(SettingsTest, FailedWriteKeepsTheOldFile) {
    Put(Valid());
    std::string before = ReadFile(dir_ / kConfigFileName);
    struct_varConfig c;
    SetDefaultConfig(c);
    c.API_URL = std::string(10000, 'u');
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 2000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(SaveConfigJson(PathBase(kConfigFileName), c), korv::base::Exception);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(ReadFile(dir_ / kConfigFileName), before);
    EXPECT_EQ(ListFolder(dir_.path()), "Data,MyTasks,korv120lxv6config.json");
}

TEST_F(SettingsTest, CommaDecimalLocaleNeverReachesTheFile) {
    std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale installed";
    struct_varConfig c;
    SetDefaultConfig(c);
    std::string text = ConfigJsonText(c);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_NE(text.find("\"Cu\": 17.241"), std::string::npos);
    EXPECT_NE(text.find("\"Kep\": 0.95"), std::string::npos);
    EXPECT_EQ(text.find("17,241"), std::string::npos);
}
