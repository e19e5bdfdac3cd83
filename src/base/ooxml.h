#pragma once
// What every Office Open XML package the program writes shares: the XML
// declaration each part starts with, the namespaces of the spreadsheet and
// the package, and the relationship parts.

#include <string>

namespace korv::base::ooxml {

inline constexpr const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
inline constexpr const char* kNsMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr const char* kNsRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* kNsPkgRel = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr const char* kNsTypes = "http://schemas.openxmlformats.org/package/2006/content-types";

// One relationship of the given type (the part after the relationships
// namespace: "worksheet", "styles", ...).
inline std::string Relationship(const std::string& id, const std::string& type, const std::string& target) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + kNsRel + "/" + type + "\" Target=\"" + target + "\"/>";
}

inline std::string RelationshipsPart(const std::string& body) {
    return std::string("<Relationships xmlns=\"") + kNsPkgRel + "\">" + body + "</Relationships>";
}

}  // namespace korv::base::ooxml
