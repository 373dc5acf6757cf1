// Pull reader over one XML part of a workbook (.xlsx or .ods), on top of
// QXmlStreamReader. Refuses a document type declaration (so no entity is ever
// declared or resolved), malformed XML and nesting beyond the depth limit.
#pragma once

#include <QByteArray>
#include <QXmlStreamReader>

#include <string>
#include <string_view>

namespace quorv {

class XmlReader {
public:
    // `part` names the document in messages ("sheet", "shared strings", ...).
    // The data must outlive the reader.
    XmlReader(std::string_view data, std::string part);

    // The next token; EndDocument once the document is done. Throws
    // WorkbookError on malformed XML, a DTD or too deep nesting.
    QXmlStreamReader::TokenType Next();

    // Skips the rest of the element just started.
    void SkipElement();

    [[noreturn]] void Fail(const std::string& what) const;

    QXmlStreamReader& raw() { return reader_; }
    int depth() const { return depth_; }
    qint64 line() const { return reader_.lineNumber(); }

private:
    QByteArray data_;
    QXmlStreamReader reader_;
    std::string part_;
    int depth_ = 0;
};

// The attribute `name` (in namespace `ns`; none by default), or an empty view.
// The view lives as long as `attributes`.
QStringView Attribute(const QXmlStreamAttributes& attributes, QStringView name, QStringView ns = {});
bool HasAttribute(const QXmlStreamAttributes& attributes, QStringView name, QStringView ns = {});

// Appends UTF-16 text as UTF-8.
void AppendUtf8(std::string& out, QStringView text);

}  // namespace quorv
