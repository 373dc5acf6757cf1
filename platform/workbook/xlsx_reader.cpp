#include "platform/workbook/xlsx_reader.h"

#include "platform/workbook/read_error.h"
#include "platform/workbook/read_limits.h"
#include "platform/workbook/sheet_builder.h"
#include "platform/workbook/text_decoding.h"
#include "platform/workbook/xml_reader.h"
#include "platform/workbook/zip_archive.h"

#include <charconv>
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

// Relationship id of the first sheet listed in workbook.xml.
std::string FirstSheetId(const std::string& workbookXml)
{
    XmlReader xml(workbookXml, "workbook");
    for (Token token; (token = xml.Next()) != Token::EndDocument;) {
        if (token != Token::StartElement || xml.name() != "sheet")
            continue;
        // r:id in the transitional or the strict relationships namespace.
        for (const std::string_view ns : {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
                                          "http://purl.oclc.org/ooxml/officeDocument/relationships"})
            if (const auto id = xml.Attribute("id", ns))
                return std::string(*id);
        xml.Fail("names a sheet without its relationship id");
    }
    throw WorkbookError("the workbook has no sheet");
}

// Office Open XML writes characters XML cannot hold as _xHHHH_ (and a literal
// "_x" as _x005F_x).
std::string DecodeEscapes(std::string text)
{
    if (text.find("_x") == std::string::npos)
        return text;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::u16string units;
    auto flush = [&](std::string& out) {
        AppendUtf16AsUtf8(out, units);
        units.clear();
    };
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (i + 7 <= text.size() && text[i] == '_' && text[i + 1] == 'x' && text[i + 6] == '_' &&
            hex(text[i + 2]) >= 0 && hex(text[i + 3]) >= 0 && hex(text[i + 4]) >= 0 && hex(text[i + 5]) >= 0) {
            units.push_back(static_cast<char16_t>(hex(text[i + 2]) << 12 | hex(text[i + 3]) << 8 |
                                                  hex(text[i + 4]) << 4 | hex(text[i + 5])));
            i += 7;
            continue;
        }
        flush(out);
        out.push_back(text[i++]);
    }
    flush(out);
    return out;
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
    return DecodeEscapes(std::move(text));
}

std::vector<std::string> ReadSharedStrings(const std::string& data)
{
    XmlReader xml(data, "shared strings");
    std::vector<std::string> strings;
    std::int64_t bytes = 0;
    for (Token token; (token = xml.Next()) != Token::EndDocument;) {
        if (token != Token::StartElement || xml.name() != "si")
            continue;
        if (static_cast<std::int64_t>(strings.size()) >= limits::kMaxSharedStrings)
            throw WorkbookError("the workbook holds too many shared strings (more than " +
                                std::to_string(limits::kMaxSharedStrings) + ")");
        strings.push_back(ReadRichText(xml));
        bytes += static_cast<std::int64_t>(strings.back().size());
        if (bytes > limits::kMaxTextBytes)
            throw WorkbookError("the workbook's shared strings hold too much text");
    }
    return strings;
}

// "B12" -> 0-based row and column. Refuses anything outside A1:XFD1048576.
void ParseCellReference(XmlReader& xml, std::string_view ref, std::int64_t& row, std::int64_t& col)
{
    std::size_t i = 0;
    std::int64_t c = 0;
    std::int64_t r = 0;
    bool tooFar = false;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
        c = std::min<std::int64_t>(c * 26 + (ref[i] - 'A' + 1), limits::kMaxColumns + 1);
        tooFar |= c > limits::kMaxColumns;
        ++i;
    }
    const std::size_t letters = i;
    while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9') {
        r = std::min<std::int64_t>(r * 10 + (ref[i] - '0'), limits::kMaxRows + 1);
        tooFar |= r > limits::kMaxRows;
        ++i;
    }
    const std::string text(ref.substr(0, 32));
    if (letters == 0 || i == letters || i != ref.size() || r == 0)
        xml.Fail("has a bad cell reference \"" + text + "\"");
    if (tooFar)
        xml.Fail("has cell reference " + text + " beyond XFD1048576");
    row = r - 1;
    col = c - 1;
}

// A non-negative decimal number, or -1.
std::int64_t ParseIndex(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    std::int64_t value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : -1;
}

enum class CellType { Number, SharedString, InlineString, FormulaString };

CellType TypeOf(std::optional<std::string_view> t)
{
    if (t == "s")
        return CellType::SharedString;
    if (t == "inlineStr")
        return CellType::InlineString;
    if (t == "str")
        return CellType::FormulaString;
    return CellType::Number;  // numbers, dates, booleans, errors: not text
}

void ReadSheet(const std::string& data, const std::vector<std::string>& shared, SheetBuilder& sheet)
{
    XmlReader xml(data, "sheet");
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
            const std::int64_t number = r ? ParseIndex(*r) : row + 2;
            if (number < 1 || number > limits::kMaxRows)
                xml.Fail("has a bad row number");
            row = number - 1;
            col = -1;
            continue;
        }
        if (name != "c")
            continue;

        if (const auto ref = xml.Attribute("r")) {
            ParseCellReference(xml, *ref, row, col);
        } else {
            row = std::max<std::int64_t>(row, 0);
            ++col;
        }
        const CellType type = TypeOf(xml.Attribute("t"));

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
        case CellType::SharedString: {
            if (!hasValue)
                break;
            const std::int64_t index = ParseIndex(value);
            if (index < 0 || index >= static_cast<std::int64_t>(shared.size()))
                xml.Fail("refers to a missing shared string (" + value.substr(0, 24) + ") in cell " + CellName(row, col));
            sheet.AddText(row, col, shared[static_cast<std::size_t>(index)]);
            break;
        }
        case CellType::InlineString:
            if (inlined)
                sheet.AddText(row, col, std::move(*inlined));
            break;
        case CellType::FormulaString:
            if (hasValue)
                sheet.AddText(row, col, DecodeEscapes(value));
            break;
        case CellType::Number:
            if (hasValue)
                sheet.AddValue(row, col);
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

CellBlock ReadXlsx(const ZipArchive& zip)
{
    const std::string workbookPart = MainWorkbookPart(zip);
    if (workbookPart.ends_with(".bin"))
        throw WorkbookError("the workbook is in the binary .xlsb format, which cannot be read; save it as .xlsx");
    const std::string workbookXml = ReadPart(zip, workbookPart);
    const std::vector<Relationship> rels = ReadRelationships(zip, workbookPart);
    const std::string sheetId = FirstSheetId(workbookXml);

    std::string sheetPart;
    for (const Relationship& rel : rels)
        if (rel.id == sheetId)
            sheetPart = rel.target;
    if (sheetPart.empty())
        throw WorkbookError("the workbook's first sheet (" + sheetId + ") has no part");

    std::vector<std::string> shared;
    if (const Relationship* strings = FindByType(rels, "/sharedStrings"))
        if (const std::optional<std::string> data = zip.Read(strings->target))
            shared = ReadSharedStrings(*data);

    SheetBuilder sheet;
    ReadSheet(ReadPart(zip, sheetPart), shared, sheet);
    return std::move(sheet).Build();
}

}  // namespace quorv
