#pragma once
// The program's JSON files are nlohmann ordered_json (key order is part of
// every file format). These wrap the library's errors so that a user never
// sees its internal text.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace korv::base {

// Parses UTF-8 JSON text (a leading byte-order mark is dropped). A syntax
// error raises EConvertError with the reader's message (position included).
nlohmann::ordered_json ParseJsonText(std::string_view text);

// Indentation 2, UTF-8 kept as is, numbers locale-independent. Raises
// EConvertError naming the key path when a value is NaN or infinite, or a
// text is not valid UTF-8.
std::string DumpJsonText(const nlohmann::ordered_json& value);

}  // namespace korv::base
