/*
 * Produces the text of the package parts around the sheets, and the opening and closing text of a
 * worksheet. FixedParts assembles the parts from one list of sheet names, and the position in that
 * list ties them together: it gives the part name, the relationship id and the sheet id. The
 * caller adds one part per name, called as SheetPart says and made of WorksheetStart, the rows and
 * WorksheetEnd in that order.
 */
#include "platform/listing/listing_package.h"

#include "platform/package/ooxml_names.h"
#include "platform/package/xml_writer.h"

namespace quorv::listing_package {

namespace {

using package::ContentTypeOverride;
namespace content_type = package::content_type;
namespace ns = package::ns;
namespace rel_type = package::rel_type;

std::string Str(std::string_view s)
{
    return std::string(s);
}

std::string ContentTypes(std::size_t sheetCount)
{
    std::vector<ContentTypeOverride> overrides = {
        {"/docProps/app.xml", Str(content_type::kExtendedProperties)},
        {"/docProps/core.xml", Str(content_type::kCoreProperties)},
        {"/xl/styles.xml", Str(content_type::kStyles)},
        {"/xl/workbook.xml", Str(content_type::kWorkbook)},
    };
    // Part names start with a slash here, which SheetPart leaves out. Without an override the
    // sheets would fall under the plain default for xml.
    for (std::size_t i = 0; i < sheetCount; ++i)
        overrides.push_back({"/" + SheetPart(i), Str(content_type::kWorksheet)});
    return package::ContentTypesXml(
        {{"rels", Str(content_type::kRelationships)}, {"xml", Str(content_type::kXml)}}, overrides);
}

std::string RootRelationships()
{
    // Targets resolve from the package root, hence the full part paths.
    return package::RelationshipsXml({{"rId1", Str(rel_type::kOfficeDocument), "xl/workbook.xml"},
                                      {"rId2", Str(rel_type::kCoreProperties), "docProps/core.xml"},
                                      {"rId3", Str(rel_type::kExtendedProperties), "docProps/app.xml"}});
}

// Sheet n is rIdn; the styles come after the last.
std::string WorkbookRelationships(std::size_t sheetCount)
{
    std::vector<package::Relationship> relationships;
    // Targets resolve from the folder of workbook.xml, so the leading xl/ is cut: index 0 becomes
    // rId1 with worksheets/sheet1.xml. With two sheets the styles get rId3.
    for (std::size_t i = 0; i < sheetCount; ++i)
        relationships.push_back({"rId" + std::to_string(i + 1), Str(rel_type::kWorksheet),
                                 SheetPart(i).substr(std::string_view("xl/").size())});
    relationships.push_back({"rId" + std::to_string(sheetCount + 1), Str(rel_type::kStyles), "styles.xml"});
    return package::RelationshipsXml(relationships);
}

std::string Workbook(const std::vector<std::string>& sheets)
{
    package::XmlWriter w;
    w.declaration();
    // The elements below must keep this order, which the spreadsheet schema fixes.
    w.startTag("workbook", {{"xmlns", ns::kSpreadsheetMain}, {"xmlns:r", ns::kOfficeRels}});
    w.emptyTag("fileVersion", {{"appName", "xl"}, {"lastEdited", "4"}, {"lowestEdited", "4"}, {"rupBuild", "4505"}});
    w.emptyTag("workbookPr");
    w.startTag("bookViews");
    w.emptyTag("workbookView",
               {{"xWindow", "240"}, {"yWindow", "15"}, {"windowWidth", "16095"}, {"windowHeight", "9660"}});
    w.endTag("bookViews");
    w.startTag("sheets");
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // The same number as in WorkbookRelationships; if the two drift apart, a tab opens the
        // wrong part or none.
        const std::string n = std::to_string(i + 1);
        w.emptyTag("sheet", {{"name", sheets[i]}, {"sheetId", n}, {"r:id", "rId" + n}});
    }
    w.endTag("sheets");
    w.emptyTag("calcPr", {{"calcId", "124519"}, {"fullCalcOnLoad", "1"}});
    w.endTag("workbook");
    return w.take();
}

// Style 0 is the default; style 1 adds the built-in number format 49, "@",
// which keeps a cell text when the user edits it.
std::string Styles()
{
    std::string xml(package::kXmlDeclaration);
    xml += "<styleSheet xmlns=\"";
    xml += ns::kSpreadsheetMain;
    // Each count must match the elements that follow it. Cells pick an entry of cellXfs by
    // position, so a new format goes at the end, or the style 1 that TextCell writes would mean
    // something else. The gray125 fill is there although no style uses it, because Excel reserves
    // the first two fills.
    xml += "\"><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
           "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
           "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"
           "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
           "<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
           "defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>";
    return xml;
}

}  // namespace

std::string SheetPart(std::size_t index)
{
    // Part names count from 1 while the index counts from 0, so index 0 is sheet1.xml.
    return "xl/worksheets/sheet" + std::to_string(index + 1) + ".xml";
}

std::vector<package::PackagePart> FixedParts(const std::vector<std::string>& sheetNames, std::time_t created)
{
    package::DocumentProperties properties;
    // As the spreadsheet library we first wrote it with named it, which
    // readers take for a workbook of theirs.
    properties.application = "Microsoft Excel";
    properties.created = package::W3cdtf(created);
    properties.titlesHeading = "Worksheets";
    properties.titles = sheetNames;
    std::vector<package::PackagePart> parts;
    // The content types and workbook relationships name every sheet, so the package is whole only
    // once a part for each has been added.
    parts.push_back({"[Content_Types].xml", {}, ContentTypes(sheetNames.size()), {}});
    parts.push_back({"_rels/.rels", {}, RootRelationships(), {}});
    parts.push_back({"docProps/app.xml", {}, package::AppPropertiesXml(properties), {}});
    parts.push_back({"docProps/core.xml", {}, package::CorePropertiesXml(properties), {}});
    parts.push_back({"xl/workbook.xml", {}, Workbook(sheetNames), {}});
    parts.push_back({"xl/_rels/workbook.xml.rels", {}, WorkbookRelationships(sheetNames.size()), {}});
    parts.push_back({"xl/styles.xml", {}, Styles(), {}});
    return parts;
}

// The dimension and columns go in as they are, unescaped. Columns must be a whole cols element or
// empty, and stands where the schema wants it, before sheetData. Pass shownFirst for a single
// sheet, as Excel groups sheets that are marked selected together.
std::string WorksheetStart(std::string_view dimension, bool shownFirst, std::string_view columns)
{
    std::string xml(package::kXmlDeclaration);
    xml += "<worksheet xmlns=\"";
    xml += ns::kSpreadsheetMain;
    xml += "\" xmlns:r=\"";
    xml += ns::kOfficeRels;
    xml += "\"><dimension ref=\"";
    xml += dimension;
    xml += shownFirst ? "\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"
                      : "\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>";
    xml += "<sheetFormatPr defaultRowHeight=\"15\"/>";
    xml += columns;
    xml += "<sheetData>";
    return xml;
}

// Closes the sheetData and worksheet elements that WorksheetStart leaves open. The view is of a
// literal, so it stays valid for the whole run.
std::string_view WorksheetEnd()
{
    return "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
           "footer=\"0.3\"/></worksheet>";
}

}  // namespace quorv::listing_package
