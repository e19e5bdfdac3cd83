#pragma once
// The one way this program writes files: the content goes to a temporary file
// created exclusively beside the target, is flushed to disk, and replaces the
// target with one rename. On any failure the target is untouched and no
// temporary file is left behind.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korv::base {

// An open file descriptor, closed when its owner goes; the one way this
// program holds one. Move-only.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Reset(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now and says how: 0, or -1 with errno set (a write may only
    // fail here). Closing an empty descriptor gives 0.
    int Close();
    // Closes, whatever close says.
    void Reset();

private:
    int fd_ = -1;
};

// open(2) with O_CLOEXEC added; an empty descriptor with errno set when it
// fails.
FileDescriptor OpenFile(const std::string& path, int flags, mode_t mode = 0);
struct AtomicWriteOptions {
    // Message of the EFCreateError raised when the temporary file cannot be
    // created; empty means the usual "Cannot write" message.
    std::string create_error_message;
    // Permissions of a new target (the umask applies); an existing target
    // keeps its own.
    mode_t new_file_mode = 0666;
};

// Writes data to path atomically. Temporary name: path + ".tmp-" + a braced
// GUID. Raises EFCreateError (temporary file), EInOutError (write, flush),
// EOSError (rename), each with the message "Cannot write " + path + ": " +
// the system's reason and the system's error code (the temporary file's
// creation: the caller's message when it gave one).
void WriteFileAtomic(const std::string& path, std::string_view data, const AtomicWriteOptions& options = {});

// A temporary file created exclusively (O_EXCL, mode 0600) and deleted when
// the object goes away, unless Release() was called.
class TempFile {
public:
    // Creates folder + "/" + prefix + GUID + suffix. Raises EFCreateError with
    // the name on failure.
    TempFile(const std::string& folder, const std::string& prefix, const std::string& suffix);
    // Creates target + ".tmp-" + GUID beside the target.
    static TempFile Beside(const std::string& target);
    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&&) = delete;
    TempFile(const TempFile&) = delete;
    ~TempFile();

    const std::string& path() const { return path_; }
    int fd() const { return fd_.get(); }
    // Writes all of data; raises EInOutError naming the file.
    void Write(std::string_view data);
    // fsync and close; raises EInOutError. Safe to call twice.
    void Close();
    // The file stays on disk after the object is gone.
    void Release() { released_ = true; }

private:
    TempFile() = default;
    std::string path_;
    FileDescriptor fd_;
    bool released_ = false;
};

// Gives the finished file temp the name dest without ever replacing an
// existing dest: a no-replace rename first, a hard link (then unlink of temp)
// where the file system has no such rename. Returns false when dest exists.
// Raises EOSError for other failures.
bool PublishNoReplace(const std::string& temp, const std::string& dest);

// The one way this program reads files: block by block, each block given to
// take, which returns false when it has read enough. Raises EFOpenError with
// the path when the file cannot be opened or is not a regular file,
// EInOutError when reading fails, EConvertError "File too large" when it is
// bigger than max_bytes (checked before the first block as well).
void ReadFileBlocks(const std::string& path, std::uint64_t max_bytes,
                    const std::function<bool(std::string_view block)>& take);
// A whole file, through ReadFileBlocks.
std::string ReadFileBytes(const std::string& path, std::uint64_t max_bytes = UINT64_MAX);

// The names in a folder, "." and ".." left out, in the order the system
// lists them; nullopt when the folder cannot be opened.
std::optional<std::vector<std::string>> ReadFolderNames(const std::string& folder);

// The process umask, read without changing it for longer than the call.
mode_t CurrentUmask();

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// The folder part of a path, without the trailing "/" ("." for a bare name).
std::string DirName(const std::string& path);
// The part of a path after its last "/" (the whole path when it has none).
std::string FileNamePart(const std::string& path);

}  // namespace korv::base
