/*
 * Builds the default settings, reads and checks the JSON settings file, and writes it back.
 * Loading works on a local record that starts from the defaults, so optional members that are
 * absent or of the wrong type keep their default, while a fault in a required one throws before
 * the caller's record is touched. Folder names go through the path resolver and end with a slash.
 * The three frequency factors are not stored in the file; they are recomputed from F, so each
 * change of F has to be followed by DeriveFrequencyConstants.
 */
#include "app/settings.h"

#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "app/locale_language.h"
#include "app/paths.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/json_util.h"
#include "base/text.h"

namespace korv::app {

using base::EConvertError;
using json = nlohmann::ordered_json;

namespace {

// The spelling found on disk wins, so an existing "data" serves for "Data". Without a single match
// the path is only composed under the base folder; nothing is created here.
std::string DefaultFolder(const std::string& name) {
    std::string resolved;
    if (ResolveAppPath(name, rkFolder, resolved) == rsFound) return IncludeTrailingSlash(resolved);
    return GetAppBaseDir() + name + "/";
}

// Every refusal names the fault, where it is and the file:
// "Invalid frequency: F (korv120lxv6config.json)".
[[noreturn]] void Refuse(const std::string& file, const std::string& text, const std::string& place = "") {
    throw EConvertError(base::FileFaultMessage(text, place, file));
}

// The key names the value already; a member of "Material" gets its place.
[[noreturn]] void BadValue(const std::string& file, const std::string& key, const char* object = nullptr) {
    Refuse(file, "Invalid configuration value: " + key, object ? std::string(object) + "." + key : "");
}

// For required numbers: an absent member, a non-number and a non-finite value are refused alike.
// object only adds the place to the message, as in "Material.Cu".
double ReadConfigFloat(const std::string& file, const json& obj, const std::string& key, const char* object = nullptr) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) BadValue(file, key, object);
    double v = it->get<double>();
    if (!std::isfinite(v)) BadValue(file, key, object);
    return v;
}

// Goes through double, so 10.0 is accepted as 10 while 10.5 fails the trunc test. The range is
// tested before the cast, which keeps the conversion defined for huge numbers.
std::int64_t ReadConfigInt(const std::string& file, const json& obj, const std::string& key, std::int64_t lower,
                           std::int64_t upper) {
    double v = ReadConfigFloat(file, obj, key);
    if (v < static_cast<double>(lower) || v > static_cast<double>(upper) || std::trunc(v) != v) BadValue(file, key);
    return static_cast<std::int64_t>(v);
}

// Does not refuse anything: a missing member, a non-string or a folder that cannot be resolved
// leaves the default in field. A settings file naming folders that are gone therefore still loads.
void ReadConfigFolder(const json& obj, const std::string& key, std::string& field) {
    // field holds the default folder on entry.
    auto it = obj.find(key);
    std::string value = (it != obj.end() && it->is_string()) ? it->get<std::string>() : field;
    std::string resolved;
    if (ResolvePath(value, GetAppBaseDir(), rkFolder, resolved) == rsFound) field = IncludeTrailingSlash(resolved);
}

// test is the json type check that matches T; a member of another type is skipped silently, not
// refused.
template <class T>
void ReadIf(const json& obj, const char* key, T& field, bool (json::*test)() const noexcept) {
    auto it = obj.find(key);
    if (it != obj.end() && ((*it).*test)()) field = it->get<T>();
}

}  // namespace

// The record is filled on the first call, and the defaults ask for the base folder, so
// InitAppBaseDir has to run before that call.
struct_varConfig& Config() {
    static struct_varConfig cfg = [] {
        struct_varConfig c;
        SetDefaultConfig(c);
        return c;
    }();
    return cfg;
}

// For F = 50 this gives about 0.06283, 0.04935 and 0.39478; OmegaMu0 is eight times
// EarthReturnFactor.
void DeriveFrequencyConstants(struct_varConfig& cfg) {
    constexpr double pi = std::numbers::pi;
    cfg.ReactanceFactor = 4 * pi * cfg.F * 1e-4;
    cfg.EarthReturnFactor = pi * pi * cfg.F * 1e-4;
    cfg.OmegaMu0 = 8 * pi * pi * cfg.F * 1e-4;
}

// Assigning cfg.F directly would leave the three factors at the previous frequency.
void SetFrequency(struct_varConfig& cfg, double f) {
    cfg.F = f;
    DeriveFrequencyConstants(cfg);
}

void SetDefaultFolders(struct_varConfig& cfg) {
    cfg.BaseDir = GetAppBaseDir();
    cfg.Path_DB = DefaultFolder("Data");
    cfg.Path_Tasks = DefaultFolder("Tasks");
    cfg.Path_Library = DefaultFolder("Library");
    cfg.Path_Results = DefaultFolder("Results");
    // Looked up once, since all six export folders share this default.
    std::string exp = DefaultFolder("Export");
    cfg.Path_Export1 = cfg.Path_Export2 = cfg.Path_Export3 = exp;
    cfg.Path_Export4 = cfg.Path_Export5 = cfg.Path_Export6 = exp;
}

void SetDefaultConfig(struct_varConfig& cfg) {
    // Clears whatever the record held, so the member initialisers (F = 50 among them) apply before
    // the factors are derived below.
    cfg = struct_varConfig{};
    cfg.LanguageFile = PickLanguageFile();
    cfg.Language = base::AsciiEqualIgnoreCase(cfg.LanguageFile, "Russian.ini") ? "Русский" : "English";
    SetDefaultFolders(cfg);
    DeriveFrequencyConstants(cfg);
}

void LoadConfigJson(const std::string& file_name, struct_varConfig& cfg) {
    struct_varConfig c;
    SetDefaultConfig(c);
    std::string resolved;
    int status = ResolvePath(file_name, GetAppBaseDir(), rkFile, resolved);
    // A missing file still replaces cfg, with plain defaults. Two names differing only in letter
    // case are not treated as missing: they end in the open error below.
    if (status == rsNotFound) {
        cfg = c;
        return;
    }
    if (status != rsFound) throw base::EFOpenError(file_name);
    std::string text;
    // The handler for EConvertError stands first so that the size refusal keeps its own text;
    // other base exceptions become an open error with the resolved path.
    try {
        text = base::ReadFileBytes(resolved, kMaxConfigFileBytes);
    } catch (const base::EConvertError&) {
        throw;  // "File too large: " and the path
    } catch (const base::Exception&) {
        throw base::EFOpenError(resolved);
    }
    json root;
    try {
        root = base::ParseJsonText(text);
    } catch (const base::EJsonReadError& e) {
        Refuse(file_name, e.what(), e.place());
    }
    const std::string& f = file_name;
    if (!root.is_object()) Refuse(f, "Invalid configuration");
    auto mat = root.find("Material");
    if (mat == root.end() || !mat->is_object()) Refuse(f, "Incomplete configuration", "Material");
    // Presence is tested ahead of any value, so an absent key is reported as incomplete and not as
    // an invalid value. When several are absent, the first in this list is named.
    for (const char* key : {"F", "Method", "Step", "Path_DB", "SPR"})
        if (!root.contains(key)) Refuse(f, "Incomplete configuration", key);

    // Optional, and separate from the network frequency: the F inside "Material" goes to MaterialF
    // and plays no part in the derived factors.
    if (auto mf = mat->find("F"); mf != mat->end() && mf->is_number()) c.MaterialF = mf->get<double>();
    c.Cu = ReadConfigFloat(f, *mat, "Cu", "Material");
    c.Al = ReadConfigFloat(f, *mat, "Al", "Material");
    c.Fe = ReadConfigFloat(f, *mat, "Fe", "Material");
    c.Pb = ReadConfigFloat(f, *mat, "Pb", "Material");
    ReadConfigFolder(root, "Path_DB", c.Path_DB);
    ReadConfigFolder(root, "Path_Tasks", c.Path_Tasks);
    ReadConfigFolder(root, "Path_Library", c.Path_Library);
    ReadConfigFolder(root, "Path_Results", c.Path_Results);
    ReadConfigFolder(root, "Path_Export1", c.Path_Export1);
    ReadConfigFolder(root, "Path_Export2", c.Path_Export2);
    ReadConfigFolder(root, "Path_Export3", c.Path_Export3);
    ReadConfigFolder(root, "Path_Export4", c.Path_Export4);
    ReadConfigFolder(root, "Path_Export5", c.Path_Export5);
    ReadConfigFolder(root, "Path_Export6", c.Path_Export6);
    ReadIf(root, "Kep", c.Kep, &json::is_number);
    ReadIf(root, "Ket", c.Ket, &json::is_number);
    ReadIf(root, "SPR", c.SPR, &json::is_string);
    c.Method = static_cast<std::uint8_t>(ReadConfigInt(f, root, "Method", 0, 1));
    // May be absent, which means 0; when present it must be 0 or 1 like Method.
    c.MethodKL = root.contains("MethodKL") ? static_cast<std::uint8_t>(ReadConfigInt(f, root, "MethodKL", 0, 1)) : 0;
    c.F = ReadConfigFloat(f, root, "F");
    // Exact comparison is enough, as 50 and 60 have exact double values.
    if (c.F != 50 && c.F != 60) Refuse(f, "Invalid frequency", "F");
    ReadIf(root, "Language", c.Language, &json::is_string);
    ReadIf(root, "LanguageFile", c.LanguageFile, &json::is_string);
    ReadIf(root, "wGraph", c.wGraph, &json::is_boolean);
    ReadIf(root, "cSpr", c.cSpr, &json::is_boolean);
    ReadIf(root, "API_URL", c.API_URL, &json::is_string);
    ReadIf(root, "API_KEY", c.API_KEY, &json::is_string);
    c.Step = static_cast<std::int32_t>(ReadConfigInt(f, root, "Step", 1, 50));
    // The values are known to be finite numbers by now; what this adds is the refusal of zero and
    // negative ones, such as Cu = 0.
    const std::pair<const char*, double> resistivities[] = {{"Cu", c.Cu}, {"Al", c.Al}, {"Fe", c.Fe}, {"Pb", c.Pb}};
    for (const auto& [key, r] : resistivities)
        if (!(r > 0) || !std::isfinite(r)) Refuse(f, "Invalid material resistivity", std::string("Material.") + key);
    // Checks the text of the file and not c.Path_DB, which already holds the default folder if the
    // member was blank or unusable. The presence loop above guarantees that find succeeds.
    auto raw_db = root.find("Path_DB");
    std::string raw = raw_db->is_string() ? raw_db->get<std::string>() : "";
    if (base::Trim(raw).empty()) Refuse(f, "Invalid catalog path", "Path_DB");
    if (base::Trim(c.SPR).empty()) Refuse(f, "Invalid catalog path", "SPR");
    // The defaults derived the factors for 50 Hz; a file with F = 60 needs them again.
    DeriveFrequencyConstants(c);
    cfg = c;
}

// ordered_json writes members in the order they are assigned here, so moving a line moves the
// member in the file. The base folder and the frequency factors are left out because loading works
// them out again.
std::string ConfigJsonText(const struct_varConfig& cfg) {
    json j;
    j["Material"] = {{"F", cfg.MaterialF}, {"Cu", cfg.Cu}, {"Al", cfg.Al}, {"Fe", cfg.Fe}, {"Pb", cfg.Pb}};
    j["Path_DB"] = cfg.Path_DB;
    j["Path_Tasks"] = cfg.Path_Tasks;
    j["Path_Library"] = cfg.Path_Library;
    j["Path_Results"] = cfg.Path_Results;
    j["Path_Export1"] = cfg.Path_Export1;
    j["Path_Export2"] = cfg.Path_Export2;
    j["Path_Export3"] = cfg.Path_Export3;
    j["Path_Export4"] = cfg.Path_Export4;
    j["Path_Export5"] = cfg.Path_Export5;
    j["Path_Export6"] = cfg.Path_Export6;
    j["Kep"] = cfg.Kep;
    j["Ket"] = cfg.Ket;
    j["SPR"] = cfg.SPR;
    j["Method"] = static_cast<int>(cfg.Method);
    j["MethodKL"] = static_cast<int>(cfg.MethodKL);
    j["F"] = cfg.F;
    j["Language"] = cfg.Language;
    j["LanguageFile"] = cfg.LanguageFile;
    j["wGraph"] = cfg.wGraph;
    j["cSpr"] = cfg.cSpr;
    j["API_URL"] = cfg.API_URL;
    j["API_KEY"] = cfg.API_KEY;
    j["Step"] = cfg.Step;
    return base::DumpJsonText(j);
}

void SaveConfigJson(const std::string& file_name, const struct_varConfig& cfg) {
    // A name that does not start with "/" is placed under the base folder, while the error message
    // keeps the name as the caller gave it.
    std::string full = file_name;
    if (full.empty() || full[0] != '/') full = PathBase(file_name);
    base::AtomicWriteOptions opt;
    opt.create_error_message = file_name;
    opt.new_file_mode = 0600;
    base::WriteFileAtomic(full, ConfigJsonText(cfg), opt);
}

// Decided by LanguageFile alone; the Language text is not consulted.
bool ConfigLanguageIsRussian() { return base::AsciiEqualIgnoreCase(Config().LanguageFile, "Russian.ini"); }

}  // namespace korv::app
