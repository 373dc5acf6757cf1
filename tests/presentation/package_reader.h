// Test helper: reads a zip package back with libzip and looks into its XML
// parts with QXmlStreamReader. Shared by the presentation and output tests.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace quorv::test {

// Entry name -> bytes, in archive order kept separately. Throws nothing;
// an unreadable archive gives ok == false and the libzip reason.
struct ZipPackage {
    bool ok = false;
    std::string error;
    std::vector<std::string> names;
    std::map<std::string, std::string> entries;
};

ZipPackage ReadZipPackage(const std::string& path);

struct XmlElement {
    std::string name;  // qualified name as written, e.g. "a:off"
    std::map<std::string, std::string> attributes;
};

// Every element of a part, in document order; error is set when the text is
// not well-formed XML.
std::vector<XmlElement> ParseXmlElements(const std::string& xml, std::string* error = nullptr);

// The elements named qualifiedName.
std::vector<XmlElement> FindElements(const std::string& xml, const std::string& qualifiedName);

}  // namespace quorv::test
