/*
 * Appends markup to one string in call order. Attribute values and element data go through the
 * escaper, but names are written as given and nothing checks nesting, so callers have to pair each
 * startTag with its endTag.
 */
#include "platform/package/xml_writer.h"

#include "platform/package/xml_escape.h"

namespace quorv::package {

void XmlWriter::declaration()
{
    m_text += kXmlDeclaration;
}

// Leaves off the closing bracket, so that startTag and emptyTag can each end the tag their own
// way.
void XmlWriter::openTag(std::string_view name, XmlAttributes attributes)
{
    m_text += '<';
    m_text += name;
    for (const auto& [key, value] : attributes) {
        m_text += ' ';
        m_text += key;
        m_text += "=\"";
        AppendEscapedXml(m_text, value, XmlEscape::Attribute);
        m_text += '"';
    }
}

void XmlWriter::startTag(std::string_view name, XmlAttributes attributes)
{
    openTag(name, attributes);
    m_text += '>';
}

void XmlWriter::endTag(std::string_view name)
{
    m_text += "</";
    m_text += name;
    m_text += '>';
}

void XmlWriter::emptyTag(std::string_view name, XmlAttributes attributes)
{
    openTag(name, attributes);
    m_text += "/>";
}

void XmlWriter::dataElement(std::string_view name, std::string_view data, XmlAttributes attributes)
{
    startTag(name, attributes);
    AppendEscapedXml(m_text, data, XmlEscape::Text);
    endTag(name);
}

}  // namespace quorv::package
