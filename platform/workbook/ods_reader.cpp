#include "platform/workbook/ods_reader.h"

#include "platform/workbook/read_error.h"
#include "platform/workbook/read_limits.h"
#include "platform/workbook/sheet_builder.h"
#include "platform/workbook/xml_reader.h"
#include "platform/workbook/zip_archive.h"

#include <limits>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorv {

namespace {

using Token = QXmlStreamReader::TokenType;

constexpr QStringView kTableNs = u"urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr QStringView kOfficeNs = u"urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr QStringView kTextNs = u"urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr QStringView kCalcExtNs = u"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";

bool Is(const QXmlStreamReader& reader, QStringView ns, QStringView name)
{
    return reader.name() == name && reader.namespaceUri() == ns;
}

// A repeat count: at least 1; beyond 2^31 the file is refused.
std::int64_t RepeatCount(XmlReader& xml, const QXmlStreamAttributes& attributes, QStringView name)
{
    const QStringView text = Attribute(attributes, name, kTableNs);
    if (text.isEmpty())
        return 1;
    bool ok = false;
    const qlonglong count = text.toLongLong(&ok);
    if (!ok || count < 1 || count > std::numeric_limits<std::int32_t>::max())
        xml.Fail("has a bad repeat count \"" + text.left(24).toString().toStdString() + "\"");
    return count;
}

// The content of one cell: nothing, a value that is not text, or text.
struct CellContent {
    std::int64_t col = 0;
    std::int64_t repeat = 1;
    std::optional<std::string> text;  // nullopt: a value that is not text
};

// Reads the paragraphs of the cell just started. Returns true when the cell
// holds anything at all.
bool ReadCell(XmlReader& xml, std::optional<std::string>& text)
{
    const QXmlStreamAttributes attributes = xml.raw().attributes();
    const QString type = Attribute(attributes, u"value-type", kOfficeNs).toString();
    // Calc stores a formula error as an empty string value marked as an error.
    const bool error = Attribute(attributes, u"value-type", kCalcExtNs) == u"error";
    const bool hasStringValue = HasAttribute(attributes, u"string-value", kOfficeNs);
    std::string stringValue;
    if (hasStringValue)
        AppendUtf8(stringValue, Attribute(attributes, u"string-value", kOfficeNs));

    std::string paragraphs;
    int paragraphCount = 0;
    int paragraphDepth = 0;  // > 0 inside a <text:p> or <text:h>
    const int depth = xml.depth();
    while (xml.depth() >= depth) {
        switch (xml.Next()) {
        case Token::StartElement: {
            const QXmlStreamReader& r = xml.raw();
            if (Is(r, kOfficeNs, u"annotation")) {
                xml.SkipElement();  // a comment, not the cell's content
            } else if (paragraphDepth == 0 && (Is(r, kTextNs, u"p") || Is(r, kTextNs, u"h"))) {
                if (paragraphCount++ > 0)
                    paragraphs += '\n';
                paragraphDepth = xml.depth();
            } else if (paragraphDepth > 0 && Is(r, kTextNs, u"s")) {
                bool ok = false;
                const QXmlStreamAttributes spaceAttributes = r.attributes();
                const int count = Attribute(spaceAttributes, u"c", kTextNs).toInt(&ok);
                paragraphs.append(ok && count > 0 ? static_cast<std::size_t>(std::min(count, 1 << 16)) : 1, ' ');
            } else if (paragraphDepth > 0 && Is(r, kTextNs, u"tab")) {
                paragraphs += '\t';
            } else if (paragraphDepth > 0 && Is(r, kTextNs, u"line-break")) {
                paragraphs += '\n';
            }
            break;
        }
        case Token::EndElement:
            if (paragraphDepth > 0 && xml.depth() < paragraphDepth)
                paragraphDepth = 0;
            break;
        case Token::Characters:
            if (paragraphDepth > 0)
                AppendUtf8(paragraphs, xml.raw().text());
            break;
        case Token::EndDocument:
            xml.Fail("is malformed");
        default:
            break;
        }
    }

    if (error) {
        text.reset();
        return true;
    }
    if (type == u"string" || (type.isEmpty() && paragraphCount > 0)) {
        text = hasStringValue ? std::move(stringValue) : std::move(paragraphs);
        return true;
    }
    text.reset();
    return !type.isEmpty();
}

void ReadTable(XmlReader& xml, SheetBuilder& sheet)
{
    std::int64_t row = 0;
    const int tableDepth = xml.depth();
    while (xml.depth() >= tableDepth) {
        const Token token = xml.Next();
        if (token == Token::EndDocument)
            xml.Fail("is malformed");
        if (token != Token::StartElement)
            continue;
        const QXmlStreamReader& r = xml.raw();
        if (Is(r, kTableNs, u"table-column") || Is(r, kTableNs, u"shapes") || Is(r, kOfficeNs, u"forms")) {
            xml.SkipElement();
            continue;
        }
        if (!Is(r, kTableNs, u"table-row"))
            continue;  // row groups and header rows just wrap rows

        const std::int64_t rowRepeat = RepeatCount(xml, r.attributes(), u"number-rows-repeated");
        std::vector<CellContent> cells;
        std::int64_t col = 0;
        std::int64_t usedPerRow = 0;
        const int rowDepth = xml.depth();
        while (xml.depth() >= rowDepth) {
            const Token inner = xml.Next();
            if (inner == Token::EndDocument)
                xml.Fail("is malformed");
            if (inner != Token::StartElement)
                continue;
            if (!Is(xml.raw(), kTableNs, u"table-cell") && !Is(xml.raw(), kTableNs, u"covered-table-cell")) {
                xml.SkipElement();
                continue;
            }
            CellContent cell;
            cell.col = col;
            cell.repeat = RepeatCount(xml, xml.raw().attributes(), u"number-columns-repeated");
            col += cell.repeat;
            if (ReadCell(xml, cell.text)) {
                usedPerRow += cell.repeat;
                sheet.ExpectCells(usedPerRow);
                cells.push_back(std::move(cell));
            }
        }

        // Trailing runs of empty rows and cells are never expanded; runs that
        // hold values are checked against the cell limit before expansion.
        if (!cells.empty()) {
            sheet.ExpectCells(usedPerRow * rowRepeat);
            for (std::int64_t i = 0; i < rowRepeat; ++i)
                for (const CellContent& cell : cells)
                    for (std::int64_t k = 0; k < cell.repeat; ++k) {
                        if (cell.text)
                            sheet.AddText(row + i, cell.col + k, *cell.text);
                        else
                            sheet.AddValue(row + i, cell.col + k);
                    }
        }
        row += rowRepeat;
    }
}

}  // namespace

bool LooksLikeOds(const ZipArchive& zip)
{
    const std::optional<std::string> mimetype = zip.Read("mimetype");
    return mimetype && mimetype->starts_with("application/vnd.oasis.opendocument.spreadsheet");
}

CellBlock ReadOds(const ZipArchive& zip)
{
    // A password-protected document keeps its manifest readable and marks
    // each encrypted member there.
    const std::optional<std::string> manifest = zip.Read("META-INF/manifest.xml");
    if (manifest && manifest->find("encryption-data") != std::string::npos)
        throw WorkbookError("the workbook is encrypted");
    const std::optional<std::string> content = zip.Read("content.xml");
    if (!content)
        throw WorkbookError("the workbook lacks its part content.xml");
    XmlReader xml(*content, "sheet");
    SheetBuilder sheet;
    bool inSpreadsheet = false;
    while (xml.Next() != Token::EndDocument) {
        if (xml.raw().tokenType() != Token::StartElement)
            continue;
        if (Is(xml.raw(), kOfficeNs, u"spreadsheet"))
            inSpreadsheet = true;
        else if (inSpreadsheet && Is(xml.raw(), kTableNs, u"table")) {
            ReadTable(xml, sheet);
            break;  // only the first table counts
        }
    }
    return std::move(sheet).Build();
}

}  // namespace quorv
