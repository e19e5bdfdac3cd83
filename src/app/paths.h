#pragma once
// The program keeps its settings, language files and default working folders
// next to its executable and accepts stored names in any letter case.

#include <string>

namespace korv::app {

// Resolution status of ResolvePath.
enum ResolveStatus : int { rsFound = 0, rsNotFound = 1, rsAmbiguous = 2, rsInvalid = 3 };
// Kind of object asked for.
enum ResolveKind : int { rkAny = 0, rkFile = 1, rkFolder = 2 };

// The folder of the executable, absolute, with a trailing "/". Taken from
// /proc/self/exe (argv[0] only when that cannot be read), fixed once.
const std::string& GetAppBaseDir();
// Called once by main() with argv[0], before anything asks for the folder.
void InitAppBaseDir(const char* argv0);
// Tests point the program at a temporary base folder.
void SetAppBaseDirForTesting(const std::string& folder);

std::string ToUnixPathSeparators(const std::string& s);

// Absolute path of a name relative to the base folder; empty for a drive
// path or an absolute path; the base folder for an empty name.
std::string PathBase(const std::string& s);

// Finds an existing object component by component: an exact name first,
// else the one entry equal without regard to case. resolved carries the
// names as spelled on disk (empty unless rsFound). Never raises.
int ResolvePath(const std::string& path, const std::string& base_folder, int kind, std::string& resolved);
int ResolveAppPath(const std::string& path, int kind, std::string& resolved);
// The path of the file named name in folder (letter case ignored); empty
// when there is none or the name is invalid. EFOpenError "Ambiguous import
// file: " + name when two entries match. The sibling programs' files are
// looked up this way.
std::string ResolveImportFile(const std::string& folder, const std::string& name);
bool AppFileExists(const std::string& path);
bool AppDirectoryExists(const std::string& path);
bool PathUnderBaseDir(const std::string& file_name);

// Adds a trailing "/" when missing.
std::string IncludeTrailingSlash(const std::string& folder);

// Home folder of the user ($HOME, else the password database).
std::string HomeFolder();

std::string BuildDateText();       // "dd.mm.yyyy"
std::string ProgramVersionText();  // "6.1.0.1"
std::string PlatformText();        // "Linux · 64-bit"
std::string DetectLocaleCountry(); // "RU", "KZ", ... or empty
std::string GetVendorWebsite();
std::string GetSupportEmail();
std::string RegionalSupportEmail();
// The maker's general support address (the fallback of GetSupportEmail and
// the reserve address beside a regional one).
std::string GeneralSupportEmail();

}  // namespace korv::app
