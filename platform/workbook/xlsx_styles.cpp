#include "platform/workbook/xlsx_styles.h"

#include "platform/workbook/xlsx_cells.h"
#include "platform/workbook/xml_reader.h"

#include <string>
#include <unordered_map>

namespace quorv::xlsx {

namespace {

// More cell styles than any spreadsheet program keeps (Excel stops at 64,000);
// the styles beyond read as numbers.
constexpr std::size_t kMaxCellStyles = std::size_t{1} << 18;

}  // namespace

std::vector<FormatKind> ReadCellFormatKinds(std::string_view stylesXml)
{
    using Token = XmlReader::Token;
    XmlReader xml(stylesXml, "styles");
    std::unordered_map<std::int64_t, FormatKind> custom;
    std::vector<std::int64_t> styleFormats;  // numFmtId of each cell style
    // Depths of <numFmts> and <cellXfs> while inside them, else 0 (the
    // differential formats have number formats of their own, and the
    // cell styles' own styles have xf elements too).
    int numFmtsDepth = 0;
    int cellXfsDepth = 0;
    for (Token token; (token = xml.Next()) != Token::EndDocument;) {
        if (token == Token::EndElement && xml.depth() < numFmtsDepth)
            numFmtsDepth = 0;
        if (token == Token::EndElement && xml.depth() < cellXfsDepth)
            cellXfsDepth = 0;
        if (token != Token::StartElement)
            continue;
        const std::string_view name = xml.name();
        if (name == "numFmts") {
            numFmtsDepth = xml.depth();
        } else if (name == "numFmt" && numFmtsDepth > 0 && xml.depth() == numFmtsDepth + 1) {
            const std::int64_t id = ParseIndex(xml.Attribute("numFmtId").value_or(""));
            if (id >= 0)
                custom[id] = KindOfFormatCode(xml.Attribute("formatCode").value_or(""));
        } else if (name == "cellXfs") {
            cellXfsDepth = xml.depth();
        } else if (name == "xf" && cellXfsDepth > 0 && xml.depth() == cellXfsDepth + 1 &&
                   styleFormats.size() < kMaxCellStyles) {
            styleFormats.push_back(ParseIndex(xml.Attribute("numFmtId").value_or("0")));
        }
    }
    std::vector<FormatKind> kinds;
    kinds.reserve(styleFormats.size());
    for (const std::int64_t id : styleFormats) {
        const auto found = custom.find(id);
        kinds.push_back(found != custom.end() ? found->second : KindOfBuiltInFormat(id));
    }
    return kinds;
}

}  // namespace quorv::xlsx
