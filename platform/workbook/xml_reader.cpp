#include "platform/workbook/xml_reader.h"

#include "platform/workbook/read_error.h"
#include "platform/workbook/read_limits.h"

#include <algorithm>

namespace quorv {

XmlReader::XmlReader(std::string_view data, std::string part)
    : data_(QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size())))
    , reader_(data_)
    , part_(std::move(part))
{
}

void XmlReader::Fail(const std::string& what) const
{
    // At a premature end the reader counts one line past the last one.
    const qint64 lines = data_.count('\n') + 1;
    const qint64 line = std::min<qint64>(reader_.lineNumber(), lines);
    throw WorkbookError(part_ + " XML " + what + " at line " + std::to_string(line));
}

QXmlStreamReader::TokenType XmlReader::Next()
{
    const QXmlStreamReader::TokenType token = reader_.readNext();
    switch (token) {
    case QXmlStreamReader::Invalid:
        Fail("is malformed");
    case QXmlStreamReader::DTD:
        // Workbook parts never carry one; refusing it shuts out entity
        // expansion and external entities in one stroke.
        Fail("has a document type declaration, which is not accepted,");
    case QXmlStreamReader::StartElement:
        if (++depth_ > limits::kMaxXmlDepth)
            Fail("is nested too deeply (over " + std::to_string(limits::kMaxXmlDepth) + " levels)");
        break;
    case QXmlStreamReader::EndElement:
        --depth_;
        break;
    default:
        break;
    }
    return token;
}

void XmlReader::SkipElement()
{
    const int target = depth_ - 1;
    while (depth_ > target)
        if (Next() == QXmlStreamReader::EndDocument)
            Fail("is malformed");
}

QStringView Attribute(const QXmlStreamAttributes& attributes, QStringView name, QStringView ns)
{
    for (const QXmlStreamAttribute& attribute : attributes)
        if (attribute.name() == name && attribute.namespaceUri() == ns)
            return attribute.value();
    return {};
}

bool HasAttribute(const QXmlStreamAttributes& attributes, QStringView name, QStringView ns)
{
    for (const QXmlStreamAttribute& attribute : attributes)
        if (attribute.name() == name && attribute.namespaceUri() == ns)
            return true;
    return false;
}

void AppendUtf8(std::string& out, QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    out.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

}  // namespace quorv
