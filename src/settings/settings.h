#pragma once
// The settings record of the installation and its file
// "korv120lxv6config.json" in the base folder.

#include <cstdint>
#include <numbers>
#include <string>

namespace korv::app {

inline constexpr const char* kConfigFileName = "korv120lxv6config.json";
// A settings file is a few hundred bytes; anything above this is refused
// before it is read into memory.
inline constexpr std::uint64_t kMaxConfigFileBytes = 1024 * 1024;

inline constexpr double kDefaultFrequency = 50;  // Hz

// The frequency factors of the calculation at f Hz, per kilometre; the one
// place where ω·μ0 is written down.
// X′ = ω·μ0 / (2π), the reactance factor of a logarithm of a distance ratio, Ω/km.
constexpr double ReactanceFactorAt(double f) { return 4 * std::numbers::pi * f * 1e-4; }
// Rg′ = ω·μ0 / 8, the resistance of the earth-return path, Ω/km.
constexpr double EarthReturnFactorAt(double f) { return std::numbers::pi * std::numbers::pi * f * 1e-4; }
// ω·μ0, the earth-return constant, Ω/km.
constexpr double OmegaMu0At(double f) { return 8 * std::numbers::pi * std::numbers::pi * f * 1e-4; }

// The engine reads F, Method, the derived factors and the resistivities;
// its algorithms take the record as an argument, and only the entry points
// the windows and tools call read Config(). A record created empty holds
// the defaults with the factors of the default frequency.
struct struct_varConfig {
    double MaterialF = 0;      // a fifth value of "Material", kept; no unit known
    // Material resistivities, Ω·mm²/km.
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
    double Kep = 0.95;         // default GMD factor K of conductors (no unit)
    double Ket = 0.9;          // default GMD factor K of shield wires (no unit)
    std::string SPR = "MESDUN_DB_RUS.DB";
    std::uint8_t Method = 0;   // 0 symmetrical components, 1 phase domain
    std::uint8_t MethodKL = 0;
    double F = kDefaultFrequency;  // network frequency, Hz
    // Derived from F by SetFrequency and DeriveFrequencyConstants.
    double ReactanceFactor = ReactanceFactorAt(kDefaultFrequency);      // Ω/km
    double EarthReturnFactor = EarthReturnFactorAt(kDefaultFrequency);  // Ω/km
    double OmegaMu0 = OmegaMu0At(kDefaultFrequency);                    // Ω/km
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
    // The K a catalog wire gets when none is given: Ket for a shield wire
    // (typewire 1), Kep for every other wire.
    double DefaultWireK(std::int64_t typewire) const { return typewire == 1 ? Ket : Kep; }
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
