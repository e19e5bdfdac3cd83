/*
 * Finds the program's folder and resolves paths that may use backslashes or the wrong letter case
 * on a case-sensitive file system. The folder is kept in one static string with a trailing slash,
 * set at start or computed on first use, and relative paths are expanded against it. ResolvePath
 * does the real search, and the existence checks and the import lookup are built on it. The rest
 * supplies texts for display and picks website and support addresses by the locale's country.
 */
#include "app/paths.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "app/locale_language.h"
#include "base/errors.h"
#include "base/text.h"

#ifndef KORV_BUILD_DATE
#define KORV_BUILD_DATE "2026/12/16"
#endif
#ifndef KORV_VERSION
#define KORV_VERSION "6.1.0.1"
#endif

namespace korv::app {

namespace {

// Created on first use; an empty string means that the folder is not determined yet.
std::string& BaseDirStorage() {
    static std::string dir;
    return dir;
}

bool IsDrivePath(const std::string& s) {
    return s.size() >= 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

// "." and ".." resolved textually; keeps the leading "/".
std::string Normalize(const std::string& abs) {
    // "/a/./b//../c" becomes "/a/c": empty and "." parts are skipped, and ".." removes the part
    // before it or, at the root, nothing. Symbolic links are not consulted. A trailing slash is
    // lost here, and Expand puts it back.
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i <= abs.size()) {
        std::size_t j = abs.find('/', i);
        if (j == std::string::npos) j = abs.size();
        std::string c = abs.substr(i, j - i);
        if (c.empty() || c == ".") {
        } else if (c == "..") {
            if (!parts.empty()) parts.pop_back();
        } else {
            parts.push_back(c);
        }
        i = j + 1;
    }
    std::string out = "/";
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k) out += '/';
        out += parts[k];
    }
    return out;
}

// p expanded against base b; "~" is the home folder.
std::string Expand(const std::string& p, const std::string& b) {
    std::string full;
    // Only "~" itself or "~/..." means the home folder; "~name" is an ordinary relative name. The
    // doubled slash that "~/x" produces disappears in Normalize.
    if (p == "~" || p.rfind("~/", 0) == 0)
        full = HomeFolder() + "/" + p.substr(1);
    else if (!p.empty() && p[0] == '/')
        full = p;
    else
        full = IncludeTrailingSlash(b) + p;
    bool trailing = !full.empty() && full.back() == '/';
    std::string n = Normalize(full);
    if (trailing && n != "/") n += '/';
    return n;
}

// stat follows symbolic links, so a link counts as what it points to and a dangling one as
// missing. A kind other than rkFile and rkFolder accepts whatever exists.
bool IsKind(const std::string& path, int kind) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    if (kind == rkFile) return S_ISREG(st.st_mode);
    if (kind == rkFolder) return S_ISDIR(st.st_mode);
    return true;
}

// Tries the running executable's link first, then argv0, then the current folder, and at last "/".
// Every result ends in a slash.
std::string ComputeBaseDir(const char* argv0) {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string exe;
    if (n > 0) {
        // readlink does not terminate the buffer, so the length has to be passed along.
        exe.assign(buf, static_cast<std::size_t>(n));
    } else if (argv0 && *argv0) {
        char real[PATH_MAX];
        if (::realpath(argv0, real)) exe = real;
    }
    if (exe.empty()) {
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd)) return IncludeTrailingSlash(cwd);
        return "/";
    }
    auto pos = exe.find_last_of('/');
    // Keeps the slash: "/opt/app/run" gives "/opt/app/".
    return exe.substr(0, pos + 1);
}

}  // namespace

// An empty folder becomes "/".
std::string IncludeTrailingSlash(const std::string& folder) {
    if (!folder.empty() && folder.back() == '/') return folder;
    return folder + "/";
}

// An empty HOME counts as unset; then the user database is asked.
std::string HomeFolder() {
    const char* h = std::getenv("HOME");
    if (h && *h) return h;
    if (passwd* pw = ::getpwuid(::getuid())) return pw->pw_dir;
    return "/";
}

void InitAppBaseDir(const char* argv0) { BaseDirStorage() = ComputeBaseDir(argv0); }

void SetAppBaseDirForTesting(const std::string& folder) { BaseDirStorage() = IncludeTrailingSlash(folder); }

// Works without InitAppBaseDir too, but then argv0 is not available as a fallback.
const std::string& GetAppBaseDir() {
    std::string& d = BaseDirStorage();
    if (d.empty()) d = ComputeBaseDir(nullptr);
    return d;
}

std::string ToUnixPathSeparators(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

// Empty input means the program's folder itself. An empty result marks a path that is absolute or
// has a colon in second place, which ResolveAppPath turns into rsInvalid.
std::string PathBase(const std::string& s) {
    std::string p = ToUnixPathSeparators(s);
    if (p.empty()) return GetAppBaseDir();
    if ((p.size() >= 2 && p[1] == ':') || p[0] == '/') return "";
    return Expand(p, GetAppBaseDir());
}

// Walks down from "/" one name at a time, listing each folder to find the real spelling. A folder
// that cannot be listed ends the search with rsNotFound. resolved is filled only together with
// rsFound.
int ResolvePath(const std::string& path, const std::string& base_folder, int kind, std::string& resolved) {
    resolved.clear();
    std::string p = ToUnixPathSeparators(path);
    if (p.empty() || IsDrivePath(p)) return rsInvalid;
    std::string b = base_folder.empty() ? GetAppBaseDir() : ToUnixPathSeparators(base_folder);
    if (IsDrivePath(b)) return rsInvalid;
    if (b.empty() || b[0] != '/') b = Expand(b, GetAppBaseDir());
    std::string full = Expand(p, b);
    if (full.empty() || full[0] != '/') return rsInvalid;
    std::string cur = "/";
    std::string rest = full.substr(1);
    for (;;) {
        if (rest.empty()) {
            // The kind is tested on the last name only, once all parts are used up.
            if (IsKind(cur, kind)) {
                resolved = cur;
                return rsFound;
            }
            return rsNotFound;
        }
        std::string comp;
        auto slash = rest.find('/');
        if (slash == std::string::npos) {
            comp = rest;
            rest.clear();
        } else {
            comp = rest.substr(0, slash);
            rest.erase(0, slash + 1);
        }
        if (comp.empty()) continue;
        DIR* d = ::opendir(cur.c_str());
        if (!d) return rsNotFound;
        std::string taken;
        bool exact = false;
        int matches = 0;
        std::string folded = base::CaseFold(comp);
        while (dirent* e = ::readdir(d)) {
            std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            // An exact name wins at once, whatever was counted before. With "README" and "Readme"
            // on disk, "Readme" is found, while "readme" matches both and is ambiguous.
            if (name == comp) {
                taken = name;
                exact = true;
                break;
            }
            if (base::CaseFold(name) == folded) {
                ++matches;
                taken = name;
            }
        }
        ::closedir(d);
        if (!exact) {
            if (matches == 0) return rsNotFound;
            if (matches > 1) return rsAmbiguous;
        }
        // Adds the name as spelled on disk, so that the result can be opened directly.
        cur = IncludeTrailingSlash(cur) + taken;
    }
}

// Stricter than ResolvePath, which accepts absolute paths. Clearing resolved first covers the
// early return.
int ResolveAppPath(const std::string& path, int kind, std::string& resolved) {
    resolved.clear();
    std::string full = PathBase(path);
    if (full.empty()) return rsInvalid;
    return ResolvePath(full, GetAppBaseDir(), kind, resolved);
}

// A missing file and an invalid path both give ""; only an ambiguous name raises. An empty folder
// means the program's folder.
std::string ResolveImportFile(const std::string& folder, const std::string& name) {
    std::string path;
    switch (ResolvePath(name, folder, rkFile, path)) {
        case rsFound: return path;
        case rsAmbiguous: throw base::EFOpenError("Ambiguous import file: " + name);
        default: return "";
    }
}

// An ambiguous name counts as not existing.
bool AppFileExists(const std::string& path) {
    std::string r;
    return ResolvePath(path, GetAppBaseDir(), rkFile, r) == rsFound;
}

bool AppDirectoryExists(const std::string& path) {
    std::string r;
    return ResolvePath(path, GetAppBaseDir(), rkFolder, r) == rsFound;
}

bool PathUnderBaseDir(const std::string& file_name) { return AppFileExists(file_name); }

std::string BuildDateText() {
    std::string d = KORV_BUILD_DATE;  // "yyyy/mm/dd"
    // Turns "yyyy/mm/dd" into "dd.mm.yyyy"; a text of another length is returned unchanged.
    if (d.size() != 10) return d;
    return d.substr(8, 2) + "." + d.substr(5, 2) + "." + d.substr(0, 4);
}

std::string ProgramVersionText() {
    std::string v = KORV_VERSION;
    return v.empty() ? "\u2014" : v;
}

// The width is that of the program's own pointers: 8 bytes give "64-bit".
std::string PlatformText() { return "Linux \u00b7 " + std::to_string(sizeof(void*) * 8) + "-bit"; }

std::string DetectLocaleCountry() { return LocaleCountryFrom({"LC_ALL", "LC_MESSAGES", "LANG"}); }

std::string GetVendorWebsite() {
    std::string c = DetectLocaleCountry();
    if (c == "RU" || c == "BY") return "https://korv120.ru";
    if (c == "KZ") return "https://korv120.kz";
    return "https://korv120.com";
}

// Empty when the country has no address of its own; GetSupportEmail then takes the general one.
std::string RegionalSupportEmail() {
    std::string c = DetectLocaleCountry();
    if (c == "RU" || c == "BY") return "support@korv120.ru";
    if (c == "KZ") return "support@korv120.kz";
    return "";
}

std::string GeneralSupportEmail() { return "support@korv120.com"; }

std::string GetSupportEmail() {
    std::string r = RegionalSupportEmail();
    return r.empty() ? GeneralSupportEmail() : r;
}

}  // namespace korv::app
