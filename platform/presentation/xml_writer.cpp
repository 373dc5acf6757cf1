/*
 * Appends XML to one growing string, m_text, strictly in call order. Start and empty tags share
 * openTag, which escapes attribute values, while dataElement escapes its text. Open elements are
 * not tracked, so the caller must match each startTag with an endTag of the same name, and names
 * are written as given.
 */
#include "platform/presentation/xml_writer.h"

namespace quorv::pptx {

namespace {

std::string Escape(std::string_view in, bool attribute)
{
    std::string out;
    out.reserve(in.size());
    for (char c : in) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        // Escaping this too keeps the sequence "]]>", which XML forbids in text, out of the
        // output.
        case '>': out += "&gt;"; break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        // A raw line break in an attribute would be normalised to a blank.
        case '\n':
            out += attribute ? "&#xA;" : "\n";
            break;
        // Parsers turn a raw carriage return into a line feed in text as well, so both cases need
        // the reference.
        case '\r':
            out += "&#xD;";
            break;
        case '\t':
            out += attribute ? "&#x9;" : "\t";
            break;
        default:
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string EscapeXmlData(std::string_view data)
{
    return Escape(data, false);
}

std::string EscapeXmlAttribute(std::string_view value)
{
    return Escape(value, true);
}

void XmlWriter::declaration()
{
    m_text += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
}

// Leaves the tag without its end, so that startTag and emptyTag can each close it in their own
// way.
void XmlWriter::openTag(std::string_view name, XmlAttributes attributes)
{
    m_text += '<';
    m_text += name;
    for (const auto& [key, value] : attributes) {
        m_text += ' ';
        m_text += key;
        m_text += "=\"";
        m_text += EscapeXmlAttribute(value);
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
    m_text += EscapeXmlData(data);
    endTag(name);
}

}  // namespace quorv::pptx
