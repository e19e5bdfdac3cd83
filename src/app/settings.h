#pragma once
// The settings record of the installation and its file
// "korv120lxv6config.json" in the base folder.

#include <cstdint>
#include <string>

namespace korv::app {

inline constexpr const char* kConfigFileName = "korv120lxv6config.json";
// A settings file is a few hundred bytes; anything above this is refused
// before it is read into memory.
inline constexpr std::uint64_t kMaxConfigFileBytes = 1024 * 1024;

struct struct_varConfig {
    // Material resistivities, Ω·mm²/km.
    double MaterialF = 0;
    double Cu = 17.241;
    double Al = 28.4;
    double Fe = 138;
    double Pb = 214;
    std::string BaseDir;       // base folder, trailing "/"
    std::string Path_DB;       // folders, each with a trailing "/"
    std::string Path_Tasks;
    std::string Path_Library;
    std::string Path_Results;
    std::string Path_Export1;
    std::string Path_Export2;
    std::string Path_Export3;
    std::string Path_Export4;
    std::string Path_Export5;
    std::string Path_Export6;
    double Kep = 0.95;         // default GMD factor K of conductors
    double Ket = 0.9;          // default GMD factor K of shield wires
    std::string SPR = "MESDUN_DB_RUS.DB";
    std::uint8_t Method = 0;   // 0 symmetrical components, 1 phase domain
    std::uint8_t MethodKL = 0;
    double F = 50;             // network frequency, Hz
    double ReactanceFactor = 0;    // 4·π·F·1e-4, Ω/km
    double EarthReturnFactor = 0;  // π²·F·1e-4, Ω/km
    double OmegaMu0 = 0;           // 8·π²·F·1e-4, Ω/km
    std::string Language;
    std::string LanguageFile;
    bool wGraph = false;
    bool cSpr = false;
    std::string API_URL;
    std::string API_KEY;       // never shown or logged
    std::string Reserved;
    std::string ConfigFileName = kConfigFileName;
    std::int32_t Step = 10;    // default subdivisions, 1..50

    // ω·μ0 per kilometre; the same value as OmegaMu0 under the name the
    // engine and the importers use.
    double wm00() const { return OmegaMu0; }
};

// The program's one settings record.
struct_varConfig& Config();

void SetDefaultConfig(struct_varConfig& cfg);
void SetDefaultFolders(struct_varConfig& cfg);
void DeriveFrequencyConstants(struct_varConfig& cfg);
// Sets F and recomputes the derived factors.
void SetFrequency(struct_varConfig& cfg, double f);

// Reads and checks the settings file; cfg is replaced only when the whole
// file is accepted. No file: defaults, no error. Every refusal of the
// content names the fault, its place and the file ("Invalid frequency: F
// (korv120lxv6config.json)"); a file above kMaxConfigFileBytes is refused
// with "File too large: " and its path.
void LoadConfigJson(const std::string& file_name, struct_varConfig& cfg);
// The settings file text (members in file order, indentation 2).
std::string ConfigJsonText(const struct_varConfig& cfg);
// Writes the file atomically (mode 0600: it holds the API key).
void SaveConfigJson(const std::string& file_name, const struct_varConfig& cfg);

bool ConfigLanguageIsRussian();

}  // namespace korv::app
