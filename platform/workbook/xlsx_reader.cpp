#include "platform/workbook/xlsx_reader.h"

#include "platform/workbook/member_stream.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/read_limits.h"
#include "platform/workbook/sheet_builder.h"
#include "platform/workbook/sheet_scanner.h"
#include "platform/workbook/xlsx_cells.h"
#include "platform/workbook/xml_reader.h"
#include "platform/workbook/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorv {

namespace {

using Token = XmlReader::Token;

std::string ReadPart(const ZipArchive& zip, const std::string& name)
{
    std::optional<std::string> data = zip.Read(name);
    if (!data)
        throw WorkbookError("the workbook lacks its part " + name);
    return std::move(*data);
}

// Folder of a part name, with its trailing slash ("xl/" for "xl/workbook.xml").
std::string FolderOf(const std::string& part)
{
    const auto slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// Resolves a relationship target against the folder of its source part.
std::string ResolveTarget(const std::string& folder, const std::string& target)
{
    std::string path = !target.empty() && target[0] == '/' ? target.substr(1) : folder + target;
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string joined;
    for (const std::string& segment : segments)
        joined += (joined.empty() ? "" : "/") + segment;
    return joined;
}

struct Relationship {
    std::string id;
    std::string type;
    std::string target;
};

// The relationships of `part` (empty when it has none).
std::vector<Relationship> ReadRelationships(const ZipArchive& zip, const std::string& part)
{
    const auto slash = part.rfind('/');
    const std::string relsName = FolderOf(part) + "_rels/" +
                                 (slash == std::string::npos ? part : part.substr(slash + 1)) + ".rels";
    const std::optional<std::string> data = zip.Read(relsName);
    std::vector<Relationship> rels;
    if (!data)
        return rels;
    XmlReader xml(*data, "relationships");
    const std::string folder = FolderOf(part);
    for (Token token; (token = xml.Next()) != Token::EndDocument;) {
        if (token != Token::StartElement || xml.name() != "Relationship")
            continue;
        if (xml.Attribute("TargetMode") == "External")
            continue;
        rels.push_back({std::string(xml.Attribute("Id").value_or("")), std::string(xml.Attribute("Type").value_or("")),
                        ResolveTarget(folder, std::string(xml.Attribute("Target").value_or("")))});
    }
    return rels;
}

const Relationship* FindByType(const std::vector<Relationship>& rels, std::string_view typeSuffix)
{
    for (const Relationship& rel : rels)
        if (rel.type.ends_with(typeSuffix))
            return &rel;
    return nullptr;
}

std::string MainWorkbookPart(const ZipArchive& zip)
{
    const std::vector<Relationship> rels = ReadRelationships(zip, "");
    if (const Relationship* main = FindByType(rels, "/officeDocument"))
        return main->target;
    return "xl/workbook.xml";
}

// What workbook.xml says that the reader needs: the relationship id of the
// first sheet it lists, and the date system (workbookPr comes before the
// sheets).
struct WorkbookFacts {
    std::string firstSheetId;
    DateSystem dates = DateSystem::From1900;
};

WorkbookFacts ReadWorkbookFacts(const std::string& workbookXml)
{
    XmlReader xml(workbookXml, "workbook");
    WorkbookFacts facts;
    for (Token token; (token = xml.Next()) != Token::EndDocument;) {
        if (token != Token::StartElement)
            continue;
        if (xml.name() == "workbookPr") {
            const auto date1904 = xml.Attribute("date1904");
            if (date1904 == "1" || date1904 == "true")
                facts.dates = DateSystem::From1904;
            continue;
        }
        if (xml.name() != "sheet")
            continue;
        // r:id in the transitional or the strict relationships namespace.
        for (const std::string_view ns : {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
                                          "http://purl.oclc.org/ooxml/officeDocument/relationships"})
            if (const auto id = xml.Attribute("id", ns)) {
                facts.firstSheetId = std::string(*id);
                return facts;
            }
        xml.Fail("names a sheet without its relationship id");
    }
    throw WorkbookError("the workbook has no sheet");
}

// Text of the element just started (an <si> or <is>): its <t> runs, leaving
// out phonetic readings (<rPh>).
std::string ReadRichText(XmlReader& xml)
{
    std::string text;
    const int depth = xml.depth();
    int phonetic = 0;
    bool inT = false;
    while (xml.depth() >= depth) {
        switch (xml.Next()) {
        case Token::StartElement:
            if (xml.name() == "rPh")
                ++phonetic;
            else if (xml.name() == "t")
                inT = true;
            break;
        case Token::EndElement:
            if (xml.name() == "rPh")
                --phonetic;
            else if (xml.name() == "t")
                inT = false;
            break;
        case Token::Characters:
            if (inT && phonetic == 0)
                text += xml.text();
            break;
        case Token::EndDocument:
            xml.Fail("is malformed");
        }
    }
    return xlsx::DecodeEscapes(std::move(text));
}

// The shared strings, kept by the sheet builder as its texts 0 .. n - 1.
void ReadSharedStrings(MemberStream& stream, SheetBuilder& sheet)
{
    XmlReader xml(stream, "shared strings");
    std::int64_t count = 0;
    std::int64_t bytes = 0;
    for (Token token; (token = xml.Next()) != Token::EndDocument;) {
        if (token != Token::StartElement || xml.name() != "si")
            continue;
        if (count >= limits::kMaxSharedStrings)
            throw WorkbookError("the workbook holds too many shared strings (more than " +
                                std::to_string(limits::kMaxSharedStrings) + ")");
        const std::string text = ReadRichText(xml);
        sheet.KeepText(text);
        ++count;
        bytes += static_cast<std::int64_t>(text.size());
        if (bytes > limits::kMaxTextBytes)
            throw WorkbookError("the workbook's shared strings hold too much text");
    }
}

void ReadSheet(MemberStream& stream, std::uint32_t sharedCount, const xlsx::CellFormats& formats, SheetBuilder& sheet)
{
    XmlReader xml(stream, "sheet");
    bool inSheetData = false;
    std::int64_t row = -1;
    std::int64_t col = -1;
    std::string value;
    for (Token token; (token = xml.Next()) != Token::EndDocument;) {
        if (token == Token::EndElement && xml.name() == "sheetData")
            inSheetData = false;
        if (token != Token::StartElement)
            continue;
        const std::string_view name = xml.name();
        if (!inSheetData) {
            inSheetData = name == "sheetData";
            continue;
        }
        if (name == "row") {
            const auto r = xml.Attribute("r");
            const std::int64_t number = r ? xlsx::ParseIndex(*r) : row + 2;
            if (number < 1 || number > limits::kMaxRows)
                xml.Fail("has a bad row number");
            row = number - 1;
            col = -1;
            continue;
        }
        if (name != "c")
            continue;

        if (const auto ref = xml.Attribute("r")) {
            const xlsx::RefStatus status = xlsx::ParseCellReference(*ref, row, col);
            const std::string text(ref->substr(0, 32));
            if (status == xlsx::RefStatus::Bad)
                xml.Fail("has a bad cell reference \"" + text + "\"");
            if (status == xlsx::RefStatus::BeyondGrid)
                xml.Fail("has cell reference " + text + " beyond XFD1048576");
        } else {
            row = std::max<std::int64_t>(row, 0);
            ++col;
        }
        const xlsx::CellType type = xlsx::TypeOf(xml.Attribute("t"));
        std::int64_t style = -1;
        if (type == xlsx::CellType::Number)
            if (const auto s = xml.Attribute("s"))
                style = xlsx::ParseIndex(*s);

        bool hasValue = false;  // <v>
        bool inValue = false;
        std::optional<std::string> inlined;  // <is>
        value.clear();
        const int depth = xml.depth();
        while (xml.depth() >= depth) {
            switch (xml.Next()) {
            case Token::StartElement:
                if (xml.name() == "v") {
                    inValue = hasValue = true;
                } else if (xml.name() == "is") {
                    inlined = ReadRichText(xml);
                } else {
                    xml.SkipElement();
                }
                break;
            case Token::EndElement:
                inValue = false;
                break;
            case Token::Characters:
                if (inValue)
                    value += xml.text();
                break;
            case Token::EndDocument:
                xml.Fail("is malformed");
            }
        }

        switch (type) {
        case xlsx::CellType::SharedString: {
            if (!hasValue)
                break;
            const std::int64_t index = xlsx::ParseIndex(value);
            if (index < 0 || index >= static_cast<std::int64_t>(sharedCount))
                xml.Fail("refers to a missing shared string (" + value.substr(0, 24) + ") in cell " + CellName(row, col));
            sheet.AddTextAt(row, col, static_cast<std::uint32_t>(index));
            break;
        }
        case xlsx::CellType::InlineString:
            if (inlined)
                sheet.AddText(row, col, *inlined);
            break;
        case xlsx::CellType::FormulaString:
            if (hasValue)
                sheet.AddText(row, col, xlsx::DecodeEscapes(value));
            break;
        default:
            if (hasValue)
                xlsx::AddValueCell(sheet, row, col, type, value, style, formats);
            break;
        }
    }
}

}  // namespace

bool LooksLikeXlsx(const ZipArchive& zip)
{
    // Every Office Open XML package has content types; a workbook's name its
    // main part as a spreadsheet (plain, macro-enabled, template or binary).
    const std::optional<std::string> types = zip.Read("[Content_Types].xml");
    return types && (types->find("spreadsheetml") != std::string::npos ||
                     types->find("application/vnd.ms-excel") != std::string::npos);
}

namespace {

XlsxSheetParts FindXlsxSheetParts(const ZipArchive& zip)
{
    const std::string workbookPart = MainWorkbookPart(zip);
    if (workbookPart.ends_with(".bin"))
        throw WorkbookError("the workbook is in the binary .xlsb format, which cannot be read; save it as .xlsx");
    const std::string workbookXml = ReadPart(zip, workbookPart);
    const std::vector<Relationship> rels = ReadRelationships(zip, workbookPart);
    const WorkbookFacts facts = ReadWorkbookFacts(workbookXml);

    XlsxSheetParts parts;
    for (const Relationship& rel : rels)
        if (rel.id == facts.firstSheetId)
            parts.sheet = rel.target;
    if (parts.sheet.empty())
        throw WorkbookError("the workbook's first sheet (" + facts.firstSheetId + ") has no part");
    if (const Relationship* strings = FindByType(rels, "/sharedStrings"))
        if (zip.Contains(strings->target))
            parts.sharedStrings = strings->target;
    if (const Relationship* styles = FindByType(rels, "/styles"))
        if (zip.Contains(styles->target))
            parts.styles = styles->target;
    parts.dates = facts.dates;
    return parts;
}

// What the archive records; 0 when it records nothing or the entry is
// damaged, which the part's own read then reports in its turn.
std::int64_t InflatedSize(const ZipArchive& zip, const std::string& part)
{
    ZipArchive::MemberSizes sizes;
    if (part.empty())
        return 0;
    try {
        if (zip_file* file = zip.Open(part, sizes, true))  // no inflater set up for the sizes alone
            zip_fclose(file);
    } catch (const WorkbookError&) {
        return 0;
    }
    return std::max<std::int64_t>(sizes.declared, 0);
}

// The number formats of the cell styles. A styles part that cannot be read
// costs the dates their form, not the workbook its items: its numbers then
// read as numbers.
xlsx::CellFormats ReadCellFormats(const ZipArchive& zip, const XlsxSheetParts& parts)
{
    xlsx::CellFormats formats;
    formats.dates = parts.dates;
    if (parts.styles.empty())
        return formats;
    try {
        if (const std::optional<std::string> styles = zip.Read(parts.styles))
            formats.kinds = xlsx::ReadCellFormatKinds(*styles);
    } catch (const WorkbookError&) {
        formats.kinds.clear();
    }
    return formats;
}

// Reads the shared strings and the sheet, each as it is inflated, with
// `readStrings` and `readSheet`.
template <typename ReadStrings, typename ReadSheetPart>
CellBlock ReadParts(const ZipArchive& zip, const XlsxSheetParts& parts, ReadProgress* progress, ReadStrings readStrings,
                    ReadSheetPart readSheet)
{
    const xlsx::CellFormats formats = ReadCellFormats(zip, parts);
    const std::int64_t stringBytes = InflatedSize(zip, parts.sharedStrings);
    const std::int64_t sheetBytes = InflatedSize(zip, parts.sheet);
    const std::int64_t total = stringBytes + sheetBytes;
    SheetBuilder sheet;
    // Texts take no more bytes than the XML that holds them, and each at
    // least 16 bytes of it (<si><t></t></si>) or 40 in a sheet.
    sheet.ReserveTexts(static_cast<std::size_t>(std::min(stringBytes / 16 + sheetBytes / 40, 2 * limits::kMaxUsedCells)),
                       static_cast<std::size_t>(std::min(total, limits::kMaxTextBytes)));
    if (!parts.sharedStrings.empty()) {
        MemberStream stream(zip, parts.sharedStrings, ShareOf(progress, 0, total));
        ReadThrough(stream, [&] { readStrings(stream, sheet); });
    }
    sheet.MarkSharedTexts();
    MemberStream stream(zip, parts.sheet, ShareOf(progress, stringBytes, total));
    ReadThrough(stream, [&] { readSheet(stream, sheet.TextCount(), formats, sheet); });
    return std::move(sheet).Build();
}

CellBlock ReadScanned(const ZipArchive& zip, const XlsxSheetParts& parts, ReadProgress* progress)
{
    return ReadParts(zip, parts, progress, ScanSharedStrings, ScanSheet);
}

}  // namespace

CellBlock ReadXlsxReference(const ZipArchive& zip, ReadProgress* progress)
{
    return ReadParts(zip, FindXlsxSheetParts(zip), progress, ReadSharedStrings, ReadSheet);
}

CellBlock ReadXlsxScanned(const ZipArchive& zip, ReadProgress* progress)
{
    return ReadScanned(zip, FindXlsxSheetParts(zip), progress);
}

CellBlock ReadXlsxReference(const ZipArchive& zip, const XlsxSheetParts& parts)
{
    return ReadParts(zip, parts, nullptr, ReadSharedStrings, ReadSheet);
}

CellBlock ReadXlsxScanned(const ZipArchive& zip, const XlsxSheetParts& parts)
{
    return ReadScanned(zip, parts, nullptr);
}

CellBlock ReadXlsx(const ZipArchive& zip, ReadProgress* progress)
{
    const XlsxSheetParts parts = FindXlsxSheetParts(zip);
    // The scanner reads what real workbooks hold; whatever it refuses, the
    // general reader reads again from the start, and its block or message
    // is the answer.
    try {
        return ReadScanned(zip, parts, progress);
    } catch (const ScanRefused&) {
    } catch (const WorkbookError&) {
    }
    return ReadParts(zip, parts, progress, ReadSharedStrings, ReadSheet);
}

}  // namespace quorv
