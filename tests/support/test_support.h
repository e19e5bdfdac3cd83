#pragma once
// Helpers shared by the tests.

#include <exception>
#include <string>

namespace korv::test {

// A fresh folder under the system temporary folder, removed with its content
// when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Absolute path with a trailing "/".
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
void MakeDirs(const std::string& path);
// Names in a folder (no "." and ".."), sorted.
std::string ListFolder(const std::string& path);
// The message of the E that f raises; "" when it raises nothing (an
// exception of another type passes through and fails the test).
template <class E = std::exception, class F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "";
}

// While alive, no file can grow beyond max_bytes: write() then fails with
// EFBIG, the way it fails on a full disk (SIGXFSZ is ignored).
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(unsigned long long max_bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    unsigned long long saved_cur_ = 0;
};

// tests/data/<name> in the source tree.
std::string DataPath(const std::string& name);
// Folder for artefacts the tests keep (screenshots): build/tests/artefacts/.
std::string ArtefactDir();

}  // namespace korv::test
