#pragma once
// Reading and writing whole JSON files. Names are resolved against the
// program's folder, never the working folder.

#include <cstdint>
#include <functional>
#include <string>

#include "project/json_values.h"

namespace korv::base {
class JsonValue;
}

namespace korv::project {

// Files above this size are refused before they are read into memory.
inline constexpr std::uint64_t kMaxJsonFileBytes = 256ull * 1024 * 1024;

// Finds the file (exact name first, else the one entry that matches without
// regard to case), reads it whole and hands its top value to read, which
// takes the values straight into what it builds; a leading UTF-8 byte-order
// mark is skipped. EFOpenError with the name as given when it is not found,
// ambiguous or invalid; EFOpenError with the resolved path when it cannot be
// opened; EConvertError for a file above kMaxJsonFileBytes. A syntax error,
// or a fault read raises as base::EJsonReadError, is raised as EConvertError
// naming the fault, its place and the file as given:
// "Expected JSON number: Line_Models[0].Segments[1].length (Tasks/a.pdj)".
void ReadJsonFileWith(const std::string& name, const std::function<void(base::JsonValue&)>& read);

// The file as a tree, with the faults of ReadJsonFileWith.
Json ReadJsonFile(const std::string& name);

// Refuses a file that was read: EConvertError with the text, the place (when
// given) and the file, as ReadJsonFileWith names its faults.
[[noreturn]] void RefuseJsonFile(const std::string& name, const std::string& text, const std::string& place = "");

// Writes the object's text (indentation 2) so that the target either keeps
// its old content or holds the complete new one: a temporary file beside the
// target, then one rename.
//
// An absolute name (as a file dialog gives it) names its file exactly:
// "Task.pdj" never replaces an existing "task.pdj". A relative name (taken
// from the program's folder) or a "~/" name is matched like a name to read,
// so an existing file whose name differs only in case is replaced under its
// own spelling. Folders are never created.
//
// EFCreateError: "Empty file name", "Foreign absolute path", "Ambiguous file
// name: " + full name, the missing folder, the temporary name when it cannot
// be created, "Cannot allocate temporary name", the target when the rename
// fails. EInOutError when writing fails. EConvertError (naming the key) for a
// value JSON cannot hold; nothing is written then.
void SaveJsonAtomic(const std::string& name, const Json& object);

}  // namespace korv::project
