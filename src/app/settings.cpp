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

std::string DefaultFolder(const std::string& name) {
    std::string resolved;
    if (ResolveAppPath(name, rkFolder, resolved) == rsFound) return IncludeTrailingSlash(resolved);
    return GetAppBaseDir() + name + "/";
}

[[noreturn]] void BadValue(const std::string& key) { throw EConvertError("Invalid configuration value: " + key); }

double ReadConfigFloat(const json& obj, const std::string& key) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) BadValue(key);
    double v = it->get<double>();
    if (!std::isfinite(v)) BadValue(key);
    return v;
}

std::int64_t ReadConfigInt(const json& obj, const std::string& key, std::int64_t lower, std::int64_t upper) {
    double v = ReadConfigFloat(obj, key);
    if (v < static_cast<double>(lower) || v > static_cast<double>(upper) || std::trunc(v) != v) BadValue(key);
    return static_cast<std::int64_t>(v);
}

void ReadConfigFolder(const json& obj, const std::string& key, std::string& field) {
    // field holds the default folder on entry.
    auto it = obj.find(key);
    std::string value = (it != obj.end() && it->is_string()) ? it->get<std::string>() : field;
    std::string resolved;
    if (ResolvePath(value, GetAppBaseDir(), rkFolder, resolved) == rsFound) field = IncludeTrailingSlash(resolved);
}

template <class T>
void ReadIf(const json& obj, const char* key, T& field, bool (json::*test)() const noexcept) {
    auto it = obj.find(key);
    if (it != obj.end() && ((*it).*test)()) field = it->get<T>();
}

}  // namespace

struct_varConfig& Config() {
    static struct_varConfig cfg = [] {
        struct_varConfig c;
        SetDefaultConfig(c);
        return c;
    }();
    return cfg;
}

void DeriveFrequencyConstants(struct_varConfig& cfg) {
    constexpr double pi = std::numbers::pi;
    cfg.ReactanceFactor = 4 * pi * cfg.F * 1e-4;
    cfg.EarthReturnFactor = pi * pi * cfg.F * 1e-4;
    cfg.OmegaMu0 = 8 * pi * pi * cfg.F * 1e-4;
}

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
    std::string exp = DefaultFolder("Export");
    cfg.Path_Export1 = cfg.Path_Export2 = cfg.Path_Export3 = exp;
    cfg.Path_Export4 = cfg.Path_Export5 = cfg.Path_Export6 = exp;
}

void SetDefaultConfig(struct_varConfig& cfg) {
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
    if (status == rsNotFound) {
        cfg = c;
        return;
    }
    if (status != rsFound) throw base::EFOpenError(file_name);
    std::string text;
    try {
        text = base::ReadFileBytes(resolved);
    } catch (const base::Exception&) {
        throw base::EFOpenError(resolved);
    }
    json root = base::ParseJsonText(text);
    if (!root.is_object()) throw EConvertError("Invalid configuration");
    auto mat = root.find("Material");
    if (mat == root.end() || !mat->is_object()) throw EConvertError("Incomplete configuration");
    for (const char* key : {"F", "Method", "Step", "Path_DB", "SPR"})
        if (!root.contains(key)) throw EConvertError("Incomplete configuration");

    if (auto f = mat->find("F"); f != mat->end() && f->is_number()) c.MaterialF = f->get<double>();
    c.Cu = ReadConfigFloat(*mat, "Cu");
    c.Al = ReadConfigFloat(*mat, "Al");
    c.Fe = ReadConfigFloat(*mat, "Fe");
    c.Pb = ReadConfigFloat(*mat, "Pb");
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
    c.Method = static_cast<std::uint8_t>(ReadConfigInt(root, "Method", 0, 1));
    c.MethodKL = root.contains("MethodKL") ? static_cast<std::uint8_t>(ReadConfigInt(root, "MethodKL", 0, 1)) : 0;
    c.F = ReadConfigFloat(root, "F");
    if (c.F != 50 && c.F != 60) throw EConvertError("Invalid frequency");
    ReadIf(root, "Language", c.Language, &json::is_string);
    ReadIf(root, "LanguageFile", c.LanguageFile, &json::is_string);
    ReadIf(root, "wGraph", c.wGraph, &json::is_boolean);
    ReadIf(root, "cSpr", c.cSpr, &json::is_boolean);
    ReadIf(root, "API_URL", c.API_URL, &json::is_string);
    ReadIf(root, "API_KEY", c.API_KEY, &json::is_string);
    c.Step = static_cast<std::int32_t>(ReadConfigInt(root, "Step", 1, 50));
    for (double r : {c.Cu, c.Al, c.Fe, c.Pb})
        if (!(r > 0) || !std::isfinite(r)) throw EConvertError("Invalid material resistivity");
    auto raw_db = root.find("Path_DB");
    std::string raw = raw_db->is_string() ? raw_db->get<std::string>() : "";
    if (base::Trim(raw).empty() || base::Trim(c.SPR).empty()) throw EConvertError("Invalid catalog path");
    DeriveFrequencyConstants(c);
    cfg = c;
}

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
    std::string full = file_name;
    if (full.empty() || full[0] != '/') full = PathBase(file_name);
    base::AtomicWriteOptions opt;
    opt.create_error_message = file_name;
    opt.new_file_mode = 0600;
    base::WriteFileAtomic(full, ConfigJsonText(cfg), opt);
}

bool ConfigLanguageIsRussian() { return base::AsciiEqualIgnoreCase(Config().LanguageFile, "Russian.ini"); }

}  // namespace korv::app
