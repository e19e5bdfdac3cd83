#include "project/json_files.h"

#include "settings/paths.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/json_reader.h"
#include "base/json_util.h"
#include "base/text.h"

namespace korv::project {

using base::EFCreateError;
using base::EFOpenError;
using base::FileNamePart;

void ReadJsonFileWith(const std::string& name, const std::function<void(base::JsonValue&)>& read) {
    std::string resolved;
    if (app::ResolvePath(name, app::GetAppBaseDir(), app::rkFile, resolved) != app::rsFound) throw EFOpenError(name);
    // ReadFileBytes names the resolved path when the file cannot be opened
    // and checks the size before reading anything.
    std::string text = base::ReadFileBytes(resolved, kMaxJsonFileBytes);
    try {
        base::JsonTextReader reader(text);
        reader.Read(read);
    } catch (const base::EJsonReadError& e) {
        RefuseJsonFile(name, e.what(), e.place());
    }
}

Json ReadJsonFile(const std::string& name) {
    Json tree;
    ReadJsonFileWith(name, [&](base::JsonValue& top) { tree = base::ReadJsonTree(top); });
    return tree;
}

void RefuseJsonFile(const std::string& name, const std::string& text, const std::string& place) {
    throw base::EConvertError(base::FileFaultMessage(text, place, name));
}

namespace {

// The file the save writes to, spelled as it will be on disk.
std::string SaveTarget(const std::string& name) {
    if (base::Trim(name).empty()) throw EFCreateError("Empty file name");
    if (name.size() >= 2 && name[1] == ':') throw EFCreateError("Foreign absolute path");
    std::string unix_name = app::ToUnixPathSeparators(name);
    const bool exact = !unix_name.empty() && unix_name[0] == '/';
    std::string full = exact ? unix_name : app::PathBase(unix_name);
    if (full.empty()) throw EFCreateError(name);

    if (exact) {
        if (base::FileExists(full)) return full;
    } else {
        std::string found;
        int status = app::ResolvePath(full, app::GetAppBaseDir(), app::rkFile, found);
        if (status == app::rsAmbiguous) throw EFCreateError("Ambiguous file name: " + full);
        if (status == app::rsFound) return found;
    }
    // full is absolute here, so it always has a folder part.
    std::string folder = base::DirName(full);
    std::string file = FileNamePart(full);
    if (file.empty()) throw EFCreateError(full);
    std::string resolved_folder;
    if (app::ResolvePath(folder, app::GetAppBaseDir(), app::rkFolder, resolved_folder) != app::rsFound)
        throw EFCreateError(folder);
    return app::IncludeTrailingSlash(resolved_folder) + file;
}

}  // namespace

void SaveJsonAtomic(const std::string& name, const Json& object) {
    std::string target = SaveTarget(name);
    std::string text = base::DumpJsonText(object);
    try {
        base::WriteFileAtomic(target, text);
    } catch (const base::EOSError& e) {
        // Only the rename raises this; the temporary file is already gone.
        // The system's reason travels with the name.
        throw EFCreateError(target, e.os_error());
    }
}

}  // namespace korv::project
