// A tiny XML writer for the parts of an Office Open XML package. The package
// parts (package_parts.h) and the presentation's parts build their text
// through one of these; every text goes through the one escaper
// (xml_escape.h). Tests compare the result with exact strings.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace quorv::package {

inline constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

using XmlAttribute = std::pair<std::string_view, std::string_view>;
using XmlAttributes = std::initializer_list<XmlAttribute>;

class XmlWriter {
public:
    // kXmlDeclaration: <?xml version="1.0" encoding="UTF-8" standalone="yes"?> and a line break.
    void declaration();
    void startTag(std::string_view name, XmlAttributes attributes = {});
    void endTag(std::string_view name);
    void emptyTag(std::string_view name, XmlAttributes attributes = {});
    // <name attributes>escaped data</name>
    void dataElement(std::string_view name, std::string_view data, XmlAttributes attributes = {});

    const std::string& text() const { return m_text; }
    std::string take() { return std::move(m_text); }

private:
    void openTag(std::string_view name, XmlAttributes attributes);
    std::string m_text;
};

}  // namespace quorv::package
