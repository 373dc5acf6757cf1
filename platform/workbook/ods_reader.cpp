#include "platform/workbook/ods_reader.h"

#include "platform/workbook/member_stream.h"
#include "platform/workbook/ods_markup.h"
#include "platform/workbook/ods_scanner.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/read_limits.h"
#include "platform/workbook/sheet_builder.h"
#include "platform/workbook/xml_reader.h"
#include "platform/workbook/zip_archive.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace quorv {

namespace {

using Token = XmlReader::Token;

using ods::kCalcExtNs;
using ods::kDrawNs;
using ods::kOfficeNs;
using ods::kTableNs;
using ods::kTextNs;

// A repeat count of the current start element: at least 1; beyond 2^31 the
// file is refused.
std::int64_t RepeatCount(XmlReader& xml, std::string_view name)
{
    const auto text = xml.Attribute(name, kTableNs);
    if (!text)
        return 1;
    const std::optional<std::int64_t> count = ods::ParseRepeatCount(*text);
    if (!count)
        xml.Fail("has a bad repeat count \"" + std::string(text->substr(0, 24)) + "\"");
    return *count;
}

// What a cell holds.
enum class Held { Nothing, Text, Error, Value };

// The content of one cell that holds something.
struct CellContent {
    std::int64_t col = 0;
    std::int64_t repeat = 1;
    Held held = Held::Value;
    std::string text;  // when held is Text
};

// Reads the cell just started: what it holds and, for text, the text.
Held ReadCell(XmlReader& xml, std::string& text)
{
    const ods::ValueType type = ods::ValueTypeOf(xml.Attribute("value-type", kOfficeNs));
    // Calc stores a formula error as an empty string value marked as an error.
    const bool error = xml.Attribute("value-type", kCalcExtNs) == "error";
    std::optional<std::string> stringValue;
    if (const auto value = xml.Attribute("string-value", kOfficeNs))
        stringValue.emplace(*value);
    std::optional<ValueText> valueText;
    if (const std::string_view attribute = ods::ValueAttribute(type); !attribute.empty())
        valueText = ods::ValueTextOf(type, xml.Attribute(attribute, kOfficeNs));

    std::string paragraphs;
    int paragraphCount = 0;
    int paragraphDepth = 0;  // > 0 inside a <text:p> or <text:h>
    const int depth = xml.depth();
    while (xml.depth() >= depth) {
        switch (xml.Next()) {
        case Token::StartElement:
            if (xml.Is(kOfficeNs, "annotation") || xml.namespaceUri() == kDrawNs) {
                xml.SkipElement();  // a comment or a shape anchored here, not the cell's content
            } else if (paragraphDepth == 0 && (xml.Is(kTextNs, "p") || xml.Is(kTextNs, "h"))) {
                if (paragraphCount++ > 0)
                    paragraphs += '\n';
                paragraphDepth = xml.depth();
            } else if (paragraphDepth > 0 && xml.Is(kTextNs, "s")) {
                const std::string_view c = xml.Attribute("c", kTextNs).value_or("1");
                int count = 1;
                std::from_chars(c.data(), c.data() + c.size(), count);
                paragraphs.append(static_cast<std::size_t>(std::clamp(count, 1, 1 << 16)), ' ');
            } else if (paragraphDepth > 0 && xml.Is(kTextNs, "tab")) {
                paragraphs += '\t';
            } else if (paragraphDepth > 0 && xml.Is(kTextNs, "line-break")) {
                paragraphs += '\n';
            }
            break;
        case Token::EndElement:
            if (paragraphDepth > 0 && xml.depth() < paragraphDepth)
                paragraphDepth = 0;
            break;
        case Token::Characters:
            if (paragraphDepth > 0)
                paragraphs += xml.text();
            break;
        case Token::EndDocument:
            xml.Fail("is malformed");
        }
    }

    if (error)
        return Held::Error;
    if (type == ods::ValueType::String || (type == ods::ValueType::None && paragraphCount > 0)) {
        text = stringValue ? *stringValue : std::move(paragraphs);
        return Held::Text;
    }
    if (valueText) {
        text = valueText->view();
        return Held::Text;
    }
    return type == ods::ValueType::None ? Held::Nothing : Held::Value;
}

void ReadTable(XmlReader& xml, SheetBuilder& sheet)
{
    std::int64_t row = 0;
    std::vector<SheetBuilder::CellRun> runs;  // of each row in turn, views into its cells
    const int tableDepth = xml.depth();
    while (xml.depth() >= tableDepth) {
        const Token token = xml.Next();
        if (token == Token::EndDocument)
            xml.Fail("is malformed");
        if (token != Token::StartElement)
            continue;
        if (xml.Is(kTableNs, "table-column") || xml.Is(kTableNs, "shapes") || xml.Is(kOfficeNs, "forms")) {
            xml.SkipElement();
            continue;
        }
        if (!xml.Is(kTableNs, "table-row"))
            continue;  // row groups and header rows just wrap rows

        const std::int64_t rowRepeat = RepeatCount(xml, "number-rows-repeated");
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
            if (!xml.Is(kTableNs, "table-cell") && !xml.Is(kTableNs, "covered-table-cell")) {
                xml.SkipElement();
                continue;
            }
            CellContent cell;
            cell.col = col;
            cell.repeat = RepeatCount(xml, "number-columns-repeated");
            col += cell.repeat;
            cell.held = ReadCell(xml, cell.text);
            if (cell.held != Held::Nothing) {
                usedPerRow += cell.repeat;
                sheet.ExpectCells(usedPerRow);
                cells.push_back(std::move(cell));
            }
        }

        // Trailing runs of empty rows and cells are never expanded; runs that
        // hold values are checked against the cell limit before expansion.
        runs.clear();
        for (const CellContent& cell : cells)
            runs.push_back({cell.col, cell.repeat, cell.held == Held::Text, cell.text, cell.held == Held::Error});
        sheet.AddRows(row, rowRepeat, runs);
        row += rowRepeat;
    }
}

}  // namespace

bool LooksLikeOds(const ZipArchive& zip)
{
    const std::optional<std::string> mimetype = zip.Read("mimetype");
    return mimetype && mimetype->starts_with("application/vnd.oasis.opendocument.spreadsheet");
}

namespace {

// Checks what makes content.xml unreadable, then reads it with `read`.
template <typename Read>
CellBlock ReadContent(const ZipArchive& zip, ReadProgress* progress, Read read)
{
    // A password-protected document keeps its manifest readable and marks
    // each encrypted member there.
    const std::optional<std::string> manifest = zip.Read("META-INF/manifest.xml");
    if (manifest && manifest->find("encryption-data") != std::string::npos)
        throw WorkbookError("the workbook is encrypted");
    if (!zip.Contains("content.xml"))
        throw WorkbookError("the workbook lacks its part content.xml");
    MemberStream content(zip, "content.xml", ShareOf(progress, 0, 0));
    SheetBuilder sheet;
    // Texts take no more bytes than the XML that holds them, and each at
    // least 40 bytes of it (a cell, its paragraph and their end tags).
    const std::int64_t bytes = std::max<std::int64_t>(content.DeclaredSize(), 0);
    sheet.ReserveTexts(static_cast<std::size_t>(std::min(bytes / 40, limits::kMaxUsedCells)),
                       static_cast<std::size_t>(std::min(bytes, limits::kMaxTextBytes)));
    ReadThrough(content, [&] { read(content, sheet); });
    return std::move(sheet).Build();
}

void ReadContentXml(MemberStream& content, SheetBuilder& sheet)
{
    XmlReader xml(content, "sheet");
    bool inSpreadsheet = false;
    for (Token token; (token = xml.Next()) != Token::EndDocument;) {
        if (token != Token::StartElement)
            continue;
        if (xml.Is(kOfficeNs, "spreadsheet"))
            inSpreadsheet = true;
        else if (inSpreadsheet && xml.Is(kTableNs, "table")) {
            ReadTable(xml, sheet);
            break;  // only the first table counts
        }
    }
}

}  // namespace

CellBlock ReadOdsReference(const ZipArchive& zip, ReadProgress* progress)
{
    return ReadContent(zip, progress, ReadContentXml);
}

CellBlock ReadOdsScanned(const ZipArchive& zip, ReadProgress* progress)
{
    return ReadContent(zip, progress, ScanOdsContent);
}

CellBlock ReadOds(const ZipArchive& zip, ReadProgress* progress)
{
    // The scanner reads what real documents hold; whatever it refuses, the
    // general reader reads again from the start, and its block or message
    // is the answer.
    try {
        return ReadOdsScanned(zip, progress);
    } catch (const ScanRefused&) {
    } catch (const WorkbookError&) {
    }
    return ReadOdsReference(zip, progress);
}

}  // namespace quorv
