/*
 * Converts legacy studies and libraries into files of the current format without replacing an
 * existing destination. A conversion imports the source into a scratch object, saves it under a
 * reserved temporary name in the destination's folder, loads it back as a check and then publishes
 * it under the final name. MigrateLegacyTasks does this for the studies of one folder in a fixed
 * order, counting created, skipped and failed files. It keeps a failure list on disk that pairs a
 * source path with its fingerprint, so a file that failed is tried again only after it has
 * changed.
 */
#include "project/migration.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <vector>

#include "app/ini_file.h"
#include "app/paths.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/text.h"
#include "project/legacy_library.h"
#include "project/legacy_study.h"
#include "project/task_files.h"

namespace korv::project {

namespace {

// Holds the single hook of the process, created on first use and empty until
// SetBeforePublishHookForTesting fills it.
std::function<void(const std::string&)>& BeforePublishHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

// The destination as an absolute path whose folder is spelled as on disk;
// names that are not absolute count from the program's folder.
std::string AbsoluteDestination(const std::string& destination) {
    // Accepts "~/" paths, absolute paths and paths relative to the program's folder.
    std::string path = app::ToUnixPathSeparators(destination);
    if (path.rfind("~/", 0) == 0)
        path = app::IncludeTrailingSlash(app::HomeFolder()) + path.substr(2);
    else if (path.empty() || path[0] != '/')
        path = app::GetAppBaseDir() + path;
    // Only the folder is resolved, since the file itself is not expected to exist yet. A folder
    // that is missing or ambiguous raises EFCreateError.
    const std::string folder = base::DirName(path);
    std::string resolved;
    if (app::ResolvePath(folder, "", app::rkFolder, resolved) != app::rsFound) throw base::EFCreateError(folder);
    return app::IncludeTrailingSlash(resolved) + base::FileNamePart(path);
}

// Reserves the first free temporary name of the folder by creating it.
class ConversionTemp {
public:
    explicit ConversionTemp(const std::string& folder) {
        for (int n = 0; n <= 99999; ++n) {
            std::string digits = std::to_string(n);
            // Pads to five digits, so 7 becomes "00007". The loop ends at 99999, which keeps 5 -
            // digits.size() from going below zero.
            digits.insert(0, 5 - digits.size(), '0');
            std::string candidate = app::IncludeTrailingSlash(folder) + kConversionTempPrefix + digits + ".tmp";
            // O_EXCL makes the test for a free name and its creation one step, so two running
            // conversions cannot reserve the same name. The empty file stays behind as the
            // reservation and is later written through its path.
            const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                ::close(fd);
                path_ = std::move(candidate);
                return;
            }
            // Only a name already in use leads to the next number; another error, such as a folder
            // without write permission, would repeat for each candidate.
            if (errno != EEXIST) throw base::EFCreateError(candidate);
        }
        throw base::EFCreateError("Cannot allocate temporary name");
    }
    // Runs after success and failure alike, so no temporary file stays behind when a save or check
    // throws. The result is ignored, which also covers a name that is already gone.
    ~ConversionTemp() { ::unlink(path_.c_str()); }
    // A copy would make two objects remove the same file.
    ConversionTemp(const ConversionTemp&) = delete;
    ConversionTemp& operator=(const ConversionTemp&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Publishes the checked temporary file; false when the destination exists.
bool Publish(const std::string& temp, const std::string& destination) {
    // The hook runs at the last moment before publishing: a destination it creates here makes the
    // next call report false.
    if (BeforePublishHook()) BeforePublishHook()(destination);
    return base::PublishNoReplace(temp, destination);
}

// ---- the failure list -----------------------------------------------------------

bool NeedsEscape(const std::string& name) {
    // The test for an empty name has to stay first, because front() and back() below need at least
    // one character.
    if (name.empty() || !base::IsValidUTF8(name)) return true;
    if (static_cast<unsigned char>(name.front()) <= 32 || static_cast<unsigned char>(name.back()) <= 32) return true;
    if (name.front() == '%') return true;
    for (unsigned char ch : name)
        if (ch < 32 || ch == '=' || ch == '[' || ch == ';' || ch == 127) return true;
    return false;
}

// Keeps the failures in memory under their decoded names, from loading in the constructor until
// Save. Nothing is written on destruction, so changes are lost unless Save is called.
class FailureList {
public:
    explicit FailureList(std::string path) : path_(std::move(path)) {
        std::string resolved;
        // A list that does not exist yet is no error: the entries stay empty, and Save later
        // creates the file at the path as given.
        if (app::ResolvePath(path_, app::GetAppBaseDir(), app::rkFile, resolved) != app::rsFound) return;
        path_ = resolved;
        try {
            doc_ = app::IniDocument::LoadFile(path_);
        } catch (const base::Exception&) {
            // An unreadable list only means that failed files are tried again.
            doc_ = {};
            return;
        }
        for (const std::string& key : doc_.KeyNames(kFailureListSection))
            entries_.emplace(DecodeFailureListKey(key), doc_.ReadString(kFailureListSection, key));
    }

    const std::string* Find(const std::string& name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }
    void Set(const std::string& name, const std::string& value) {
        auto [it, added] = entries_.emplace(name, value);
        // Storing the same value again does not count as a change, so a run that brings nothing
        // new leaves the file alone.
        if (!added && it->second == value) return;
        it->second = value;
        changed_ = true;
    }
    void Remove(const std::string& name) {
        if (entries_.erase(name) > 0) changed_ = true;
    }

    // Written back whole, other sections kept, only when something changed.
    void Save() const {
        if (!changed_) return;
        app::IniDocument out;
        for (const std::string& section : doc_.SectionNames()) {
            // The failure section is left out of the copy and rebuilt from the entries below;
            // otherwise removed entries would come back.
            if (base::SameTextIgnoreCase(section, kFailureListSection)) continue;
            for (const std::string& key : doc_.KeyNames(section))
                out.WriteString(section, key, doc_.ReadString(section, key));
        }
        // Counts the names per folded form. "/t/A.pd" and "/t/a.pd" share one, so both are written
        // escaped, as "%/t/%41.pd" and "%/t/a.pd".
        std::map<std::string, int> folded;
        for (const auto& [name, value] : entries_) ++folded[base::CaseFold(name)];
        for (const auto& [name, value] : entries_) {
            // Two names that differ only in letter case would be one INI key.
            const bool clash = folded[base::CaseFold(name)] > 1;
            out.WriteString(kFailureListSection, EncodeFailureListKey(name, clash), value);
        }
        const std::string text = out.Text();
        std::string target = path_;
        if (target.empty() || target[0] != '/') target = app::GetAppBaseDir() + target;
        base::WriteFileAtomic(target, text);
    }

private:
    std::string path_;
    app::IniDocument doc_;
    std::map<std::string, std::string> entries_;
    bool changed_ = false;
};

}  // namespace

// Returns an ordinary name unchanged and otherwise a "%" followed by the escaped bytes: " a=b"
// becomes "%%20a%3Db". DecodeFailureListKey reverses both forms.
std::string EncodeFailureListKey(const std::string& name, bool force_escape) {
    if (!force_escape && !NeedsEscape(name)) return name;
    // "%" never starts a plain key (full paths start with "/"); letters are
    // kept lower-case or escaped so that no two keys fold to one.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "%";
    for (unsigned char ch : name) {
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '/' || ch == '.' ||
                           ch == '_' || ch == '-';
        if (plain) {
            out += static_cast<char>(ch);
        } else {
            out += '%';
            out += kHex[ch >> 4];
            out += kHex[ch & 15];
        }
    }
    return out;
}

std::string DecodeFailureListKey(const std::string& key) {
    if (key.empty() || key[0] != '%') return key;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 1; i < key.size(); ++i) {
        // A "%" without two hex digits after it is kept as an ordinary character, so "%a%2"
        // decodes to "a%2" instead of failing.
        if (key[i] == '%' && i + 2 < key.size() && hex(key[i + 1]) >= 0 && hex(key[i + 2]) >= 0) {
            out += static_cast<char>(hex(key[i + 1]) * 16 + hex(key[i + 2]));
            i += 2;
        } else {
            out += key[i];
        }
    }
    return out;
}

void SetBeforePublishHookForTesting(std::function<void(const std::string&)> hook) {
    BeforePublishHook() = std::move(hook);
}

// Joins a fixed prefix, the modification time in whole seconds and the size, for example
// "V6-direct-2;100;4096". The strings are compared whole, so a different prefix makes stored
// failures count as changed and their files are tried again. A file that cannot be examined gives
// -1 for both numbers.
std::string LegacyFileFingerprint(const std::string& path) {
    struct stat st {};
    std::string time = "-1", size = "-1";
    if (::stat(path.c_str(), &st) == 0) {
        time = std::to_string(static_cast<long long>(st.st_mtime));
        size = std::to_string(static_cast<long long>(st.st_size));
    }
    return "V6-direct-2;" + time + ";" + size;
}

// Has three quiet outcomes: true when the file was created, false with an empty error when the
// destination exists, and false with a message when the study was refused. Other failures are
// thrown, so callers must look at error as well as the result.
bool ConvertLegacyTaskFile(const std::string& source, const std::string& destination, std::string& error) {
    error.clear();
    std::string existing;
    switch (app::ResolvePath(destination, app::GetAppBaseDir(), app::rkFile, existing)) {
        case app::rsFound: return false;
        case app::rsAmbiguous: throw base::EInOutError("Ambiguous destination: " + destination);
        default: break;
    }
    model::struct_Task scratch;
    if (!ImportLegacyStudy(source, scratch, error)) return false;
    // Takes the name as the caller gave it, not the resolved path; the check after loading
    // compares against the same string.
    scratch.General.Task_Name = destination;
    scratch.General.TaskSaved = true;

    const std::string target = AbsoluteDestination(destination);
    // The temporary file lies in the target's own folder, hence on the same file system, so
    // publishing does not have to move data between volumes.
    ConversionTemp temp(base::DirName(target));
    SaveTaskFile(temp.path(), scratch);
    model::struct_Task loaded;
    LoadTaskFile(temp.path(), loaded);
    // Loading back shows that the written file can be read, and the name shows that it holds this
    // study. Both happen before the final name comes into existence.
    if (loaded.General.Task_Name != destination) throw base::EInOutError("Converted file validation failed");
    // False here means that the destination appeared after the first check; that file is kept and
    // the converted one is dropped.
    return Publish(temp.path(), target);
}

bool ConvertTaskOnOpen(const std::string& source, const std::string& destination) {
    std::string error;
    const bool created = ConvertLegacyTaskFile(source, destination, error);
    // Turns a refusal into an exception, so a plain false can only mean that the destination
    // already exists.
    if (!error.empty()) throw ELegacyTaskFormat(error);
    return created;
}

void ConvertLegacyLibrary(const std::string& source, model::struct_varSegment_LC& segment) {
    // The caller's segment changes only once everything has succeeded: a
    // segment that was refused on the way must not reach the task.
    model::struct_varSegment_LC imported;
    ImportLegacyLibrary(source, imported);
    // Appends one letter to the whole name, so "a.ll" becomes "a.llj" and "a.lc" becomes "a.lcj"
    // and the two kinds do not collide.
    const std::string destination = source + "j";
    std::string existing;
    switch (app::ResolvePath(destination, app::GetAppBaseDir(), app::rkFile, existing)) {
        case app::rsFound:
            // An existing converted file is left as it is, and the caller still receives the
            // segment just imported from the source.
            segment = std::move(imported);
            return;
        case app::rsAmbiguous: throw base::EInOutError("Ambiguous library destination: " + destination);
        default: break;
    }
    const std::string target = AbsoluteDestination(destination);
    ConversionTemp temp(base::DirName(target));
    SaveLibrarySegment(temp.path(), imported);
    model::struct_varSegment_LC loaded;
    // The loaded segment is not used further; the call serves to find out whether the written file
    // can be read.
    LoadLibrarySegment(temp.path(), loaded);
    // The result is not needed: if another file took the name in the meantime, that file stays and
    // the import still succeeds.
    Publish(temp.path(), target);
    segment = std::move(imported);
}

TMigrationCounts MigrateLegacyTasks(const std::string& folder, const std::string& failure_list,
                                    const TMigrationProgress& on_progress, const TMigrationCancel& should_cancel) {
    TMigrationCounts counts;
    std::string resolved;
    if (app::ResolvePath(folder, app::GetAppBaseDir(), app::rkFolder, resolved) != app::rsFound)
        throw base::EInOutError("Tasks directory not found: " + folder);
    resolved = app::IncludeTrailingSlash(resolved);

    std::vector<std::string> names;
    if (DIR* dir = ::opendir(resolved.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            // At least one character must precede the extension, so a file named just ".pd" is
            // left out. Case is ignored and "A.PD" is taken, while "a.pdj" ends in "pdj" and is
            // not.
            if (name.size() < 4 || !base::AsciiEqualIgnoreCase(name.substr(name.size() - 3), ".pd")) continue;
            struct stat st {};
            // Leaves out folders, also those reached through a symbolic link. An entry that stat
            // cannot examine stays in the list and is dealt with in the loop below.
            if (::stat((resolved + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
            names.push_back(name);
        }
        ::closedir(dir);
    } else {
        throw base::EInOutError("Tasks directory not found: " + folder);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string fa = base::CaseFold(a), fb = base::CaseFold(b);
        // The exact comparison settles names that differ only in case, so the order does not
        // depend on how the folder lists them.
        return fa != fb ? fa < fb : a < b;
    });

    FailureList failures(failure_list);
    const auto total = static_cast<std::int32_t>(names.size());
    auto report = [&](const std::string& message, std::int32_t position, bool is_error) {
        if (on_progress) on_progress(message, position, total, is_error);
    };

    for (std::int32_t i = 0; i < total; ++i) {
        // Asked only between files, so a conversion that has begun runs to its end. Leaving the
        // loop still reaches Save, which keeps the failures recorded so far.
        if (should_cancel && should_cancel()) {
            counts.Cancelled = true;
            break;
        }
        const std::string& name = names[static_cast<std::size_t>(i)];
        const std::string source = resolved + name;
        // Cuts the three characters of the extension whatever their case: "A.PD" leads to "A.pdj".
        const std::string destination = source.substr(0, source.size() - 3) + ".pdj";
        // Taken before the conversion. If the source changes while it is being read, the stored
        // value no longer matches on the next run and the file is tried again.
        const std::string fingerprint = LegacyFileFingerprint(source);
        try {
            std::string existing;
            const int found = app::ResolvePath(destination, "", app::rkFile, existing);
            if (found == app::rsAmbiguous) throw base::EInOutError("Ambiguous destination");
            if (found == app::rsFound) {
                ++counts.SkippedCount;
                // An existing destination settles the matter, so an old failure entry is dropped.
                // This case is counted but not reported through on_progress.
                failures.Remove(source);
                continue;
            }
            // The entry must match the current fingerprint; after a change in time or size the
            // file goes through the conversion again.
            if (const std::string* previous = failures.Find(source); previous && *previous == fingerprint) {
                ++counts.SkippedCount;
                report(name + ": previous failure (unchanged)", i + 1, false);
                continue;
            }
            std::string error;
            if (ConvertLegacyTaskFile(source, destination, error)) {
                ++counts.CreatedCount;
                report(name + " \u2192 " + base::FileNamePart(destination), i + 1, false);
                failures.Remove(source);
            } else if (!error.empty()) {
                ++counts.FailedCount;
                failures.Set(source, fingerprint);
                report(name + ": " + error, i + 1, true);
            } else {
                // Neither created nor refused: the destination came into being after the check
                // above, which counts like one that was there from the start.
                ++counts.SkippedCount;
                failures.Remove(source);
            }
        } catch (const std::exception& e) {
            // An exception costs only the file it came from; it is recorded like a refused study
            // and the loop goes on with the next name.
            ++counts.FailedCount;
            failures.Set(source, fingerprint);
            report(name + ": " + e.what(), i + 1, true);
        }
    }
    failures.Save();
    return counts;
}

}  // namespace korv::project
