/*
 * Gives tests disposable folders, whole-file reads and writes, sorted listings and a temporary cap
 * on file size. The two guard classes do their work in the constructor and undo it in the
 * destructor, so scope decides how long the effect lasts. The size cap belongs to the whole
 * process, so it also hits files written by other code or threads meanwhile.
 */
#include "support/test_support.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <algorithm>
#include <vector>

namespace korv::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "korvtest-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    // mkdtemp replaces the X characters in place, so it needs a writable buffer ending in a null
    // character.
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    path_ = std::string(buf.data()) + "/";
}

TempDir::~TempDir() {
    std::error_code ec;
    // Tests may leave read-only folders behind; make them writable first.
    for (auto it = fs::recursive_directory_iterator(path_, ec); it != fs::recursive_directory_iterator(); ++it)
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    // The iterator visits only what lies below path_, so the folder itself is handled separately.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

ScopedFileSizeLimit::ScopedFileSizeLimit(unsigned long long max_bytes) {
    // The default action of this signal would end the process before write() could report an
    // error.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    saved_cur_ = limit.rlim_cur;
    // Only the soft limit is lowered; the hard limit stays, so the destructor can raise the soft
    // one again without privileges.
    limit.rlim_cur = max_bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit failed");
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = saved_cur_;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream ss;
    // An empty file sets the fail bit on ss, yet str() still returns "".
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    out << content;
}

void MakeDirs(const std::string& path) { fs::create_directories(path); }

std::string ListFolder(const std::string& path) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(path)) names.push_back(e.path().filename().string());
    // Directory iteration has no defined order; sorting makes b, a come out as "a,b".
    std::sort(names.begin(), names.end());
    std::string out;
    for (auto& n : names) out += (out.empty() ? "" : ",") + n;
    return out;
}

std::string DataPath(const std::string& name) { return std::string(KORV_SOURCE_DIR) + "/tests/data/" + name; }

std::string ArtefactDir() {
    std::string d = std::string(KORV_BUILD_DIR) + "/tests/artefacts/";
    fs::create_directories(d);
    return d;
}

}  // namespace korv::test
