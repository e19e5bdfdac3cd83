/*
 * Wraps the strict reader and nlohmann's writer as conversions from text to tree and back. A dump
 * first walks the tree for values JSON cannot hold, so that the fault can name the key path, and
 * only then calls the library.
 */
#include "base/json_util.h"

#include <cmath>

#include "base/errors.h"
#include "base/json_reader.h"
#include "base/text.h"

namespace korv::base {

namespace {

// nlohmann prefixes its messages with "[json.exception.parse_error.101] ".
std::string StripLibraryPrefix(const std::string& msg) {
    // A message without the bracketed start or without "] " is returned whole.
    if (!msg.empty() && msg[0] == '[') {
        auto close = msg.find("] ");
        if (close != std::string::npos) return msg.substr(close + 2);
    }
    return msg;
}

// Recurses with the path so far: element 2 of the member "a" is reported as "a[2]", and a bad top
// value has an empty path.
void CheckWritable(const nlohmann::ordered_json& v, const std::string& where) {
    if (v.is_number_float()) {
        if (!std::isfinite(v.get<double>()))
            throw EConvertError("Value cannot be stored in JSON (not a finite number): " + where);
    } else if (v.is_string()) {
        if (!IsValidUTF8(v.get_ref<const std::string&>())) throw EConvertError("Text is not valid UTF-8: " + where);
    } else if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!IsValidUTF8(it.key())) throw EConvertError("Key is not valid UTF-8: " + where);
            CheckWritable(it.value(), where.empty() ? it.key() : where + "." + it.key());
        }
    } else if (v.is_array()) {
        for (std::size_t i = 0; i < v.size(); ++i) CheckWritable(v[i], where + "[" + std::to_string(i) + "]");
    }
}

}  // namespace

std::string JsonPlace::Text() const {
    std::string text;
    for (const Step& step : steps_) {
        if (step.is_index) {
            text += "[" + std::to_string(step.index) + "]";
        } else {
            // A dot goes only between a key and what stands before it: key a, index 0, key b give
            // "a[0].b".
            if (!text.empty()) text += ".";
            text += step.key;
        }
    }
    return text;
}

std::string FileFaultMessage(std::string_view text, std::string_view place, std::string_view file) {
    std::string message(text);
    if (!place.empty()) message.append(": ").append(place);
    return message.append(" (").append(file).append(")");
}

nlohmann::ordered_json ParseJsonText(std::string_view text) {
    // The reader needs a string it may enlarge, and this copy is declared first so that it
    // outlives the reader.
    std::string copy(text);
    JsonTextReader reader(copy);
    nlohmann::ordered_json tree;
    reader.Read([&](JsonValue& top) { tree = ReadJsonTree(top); });
    return tree;
}

std::string DumpJsonText(const nlohmann::ordered_json& value) {
    CheckWritable(value, "");
    try {
        return value.dump(2);
    } catch (const nlohmann::json::exception& e) {
        throw EConvertError(StripLibraryPrefix(e.what()));
    }
}

}  // namespace korv::base
