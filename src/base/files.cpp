#include "base/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/c_ptr.h"
#include "base/errors.h"
#include "base/guid.h"

namespace korv::base {

mode_t CurrentUmask() {
    mode_t m = umask(0);
    umask(m);
    return m;
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        Reset();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

int FileDescriptor::Close() {
    if (fd_ < 0) return 0;
    return ::close(std::exchange(fd_, -1));
}

void FileDescriptor::Reset() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

FileDescriptor OpenFile(const std::string& path, int flags, mode_t mode) {
    return FileDescriptor(::open(path.c_str(), flags | O_CLOEXEC, mode));
}

namespace {

void SyncFolder(const std::string& folder) {
    const FileDescriptor dir = OpenFile(folder, O_RDONLY | O_DIRECTORY);
    if (dir) ::fsync(dir.get());
}

}  // namespace
std::string DirName(const std::string& path) {
    auto pos = path.find_last_of('/');
    if (pos == std::string::npos) return ".";
    if (pos == 0) return "/";
    return path.substr(0, pos);
}

std::string FileNamePart(const std::string& path) {
    auto pos = path.find_last_of('/');
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

TempFile::TempFile(const std::string& folder, const std::string& prefix, const std::string& suffix) {
    std::string base = folder;
    if (base.empty()) base = ".";
    if (base.back() != '/') base += '/';
    path_ = base + prefix + NewGuidText() + suffix;
    fd_ = OpenFile(path_, O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (!fd_) throw EFCreateError(path_, errno);
}

TempFile TempFile::Beside(const std::string& target) {
    TempFile t;
    t.path_ = target + ".tmp-" + NewGuidText();
    t.fd_ = OpenFile(t.path_, O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (!t.fd_) {
        // The name may belong to a file that is not ours: never delete it.
        t.released_ = true;
        throw EFCreateError(t.path_, errno);
    }
    return t;
}

TempFile::TempFile(TempFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::move(other.fd_)), released_(other.released_) {
    other.released_ = true;
}

TempFile::~TempFile() {
    fd_.Reset();
    if (!released_ && !path_.empty()) ::unlink(path_.c_str());
}

void TempFile::Write(std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd_.get(), p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            throw EInOutError("Cannot write " + path_ + ": " + OSErrorMessage(err), err);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

void TempFile::Close() {
    if (!fd_) return;
    FileDescriptor fd = std::move(fd_);
    if (::fsync(fd.get()) != 0) {
        const int err = errno;
        throw EInOutError("Cannot write " + path_ + ": " + OSErrorMessage(err), err);
    }
    if (fd.Close() != 0) {
        const int err = errno;
        throw EInOutError("Cannot write " + path_ + ": " + OSErrorMessage(err), err);
    }
}

namespace {

// What every failure of an atomic write says: the file asked for, never the
// temporary one beside it, and the system's reason.
std::string CannotWrite(const std::string& path, int err) {
    return "Cannot write " + path + ": " + SystemErrorText(err);
}

}  // namespace

void WriteFileAtomic(const std::string& path, std::string_view data, const AtomicWriteOptions& options) {
    std::string folder = DirName(path);
    TempFile temp = [&] {
        try {
            return TempFile::Beside(path);
        } catch (const EFCreateError& e) {
            if (!options.create_error_message.empty())
                throw EFCreateError(options.create_error_message, e.os_error());
            throw EFCreateError(CannotWrite(path, e.os_error()), e.os_error());
        }
    }();
    struct stat st {};
    mode_t mode = (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ? (st.st_mode & 07777)
                                                                          : (options.new_file_mode & ~CurrentUmask());
    if (::fchmod(temp.fd(), mode) != 0) {
        const int err = errno;
        throw EInOutError(CannotWrite(path, err), err);
    }
    try {
        temp.Write(data);
        temp.Close();
    } catch (const EInOutError& e) {
        throw EInOutError(CannotWrite(path, e.os_error()), e.os_error());
    }
    if (::rename(temp.path().c_str(), path.c_str()) != 0) {
        const int err = errno;
        throw EOSError(err, CannotWrite(path, err));
    }
    temp.Release();
    SyncFolder(folder);
}

bool PublishNoReplace(const std::string& temp, const std::string& dest) {
    if (::syscall(SYS_renameat2, AT_FDCWD, temp.c_str(), AT_FDCWD, dest.c_str(), RENAME_NOREPLACE) == 0) {
        SyncFolder(DirName(dest));
        return true;
    }
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) RaiseLastOSError(errno);
    if (::link(temp.c_str(), dest.c_str()) != 0) {
        if (errno == EEXIST) return false;
        RaiseLastOSError(errno);
    }
    ::unlink(temp.c_str());
    SyncFolder(DirName(dest));
    return true;
}

void ReadFileBlocks(const std::string& path, std::uint64_t max_bytes,
                    const std::function<bool(std::string_view block)>& take) {
    const FileDescriptor fd = OpenFile(path, O_RDONLY);
    if (!fd) throw EFOpenError(path, errno);
    struct stat st {};
    const bool stat_ok = ::fstat(fd.get(), &st) == 0;
    if (!stat_ok || !S_ISREG(st.st_mode))
        throw EFOpenError(path, !stat_ok ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0);
    if (static_cast<std::uint64_t>(st.st_size) > max_bytes) throw EConvertError("File too large: " + path);
    std::uint64_t total = 0;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            throw EInOutError("Cannot read " + path + ": " + OSErrorMessage(err), err);
        }
        if (n == 0) return;
        total += static_cast<std::uint64_t>(n);
        if (total > max_bytes) throw EConvertError("File too large: " + path);
        if (!take(std::string_view(buf, static_cast<std::size_t>(n)))) return;
    }
}

std::string ReadFileBytes(const std::string& path, std::uint64_t max_bytes) {
    std::string out;
    ReadFileBlocks(path, max_bytes, [&out](std::string_view block) {
        out.append(block);
        return true;
    });
    return out;
}

std::optional<std::vector<std::string>> ReadFolderNames(const std::string& folder) {
    const CPtr<DIR, ::closedir> dir(::opendir(folder.c_str()));
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
    }
    return names;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace korv::base
