/*
 * Builds the small XML parts of a spreadsheet package as strings. FixedParts makes one list of
 * sheet names and hands it, or its size, to the builders, so that content types, relationships,
 * workbook and properties agree on the sheets and their order. The worksheets are only referred to
 * here: the caller adds them under the part names from the header, with WorksheetStart and
 * WorksheetEnd around the rows. Text passed in is pasted as it is, so it must already be valid XML
 * at that place.
 */
#include "platform/workbook/listing_package.h"


namespace quorv::listing_package {

namespace {

// An XML declaration must be the very first thing in a part, so each builder of a whole part
// starts its string with this.
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Serves both as the namespace of r:id and as the prefix of the relationship types built below.
constexpr std::string_view kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kPackageRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";

using SheetNames = std::vector<std::string_view>;

// The two defaults go by file extension; parts that need a more exact type than plain XML get an
// override by their full name, which starts with a slash here but not in the archive.
std::string ContentTypes(std::size_t sheetCount)
{
    std::string xml(kDeclaration);
    xml += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/docProps/app.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
           "<Override PartName=\"/docProps/core.xml\" "
           "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
           "<Override PartName=\"/xl/styles.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
           "<Override PartName=\"/xl/workbook.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    // The count is tested before it drops: 2 lists the first two sheets and stops at the third, 3
    // runs through them all. A larger count would still list three, so a fourth sheet needs a part
    // name here too.
    for (const char* sheet : {kFirstSheetPart, kSecondSheetPart, kThirdSheetPart}) {
        if (sheetCount-- == 0)
            break;
        xml += "<Override PartName=\"/";
        xml += sheet;
        xml += "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    }
    xml += "</Types>";
    return xml;
}

std::string Relationship(int id, std::string_view type, std::string_view target)
{
    std::string xml = "<Relationship Id=\"rId" + std::to_string(id) + "\" Type=\"";
    xml += type;
    xml += "\" Target=\"";
    xml += target;
    xml += "\"/>";
    return xml;
}

std::string Relationships(const std::string& inner)
{
    std::string xml(kDeclaration);
    xml += "<Relationships xmlns=\"";
    xml += kPackageRelNs;
    xml += "\">" + inner + "</Relationships>";
    return xml;
}

// Targets are relative to the package root. Ids need to be unique only within one relationships
// part, so rId1 here does not clash with rId1 of the workbook.
std::string RootRelationships()
{
    const std::string officeDocument = std::string(kRelNs) + "/officeDocument";
    const std::string core = "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
    const std::string extended = std::string(kRelNs) + "/extended-properties";
    return Relationships(Relationship(1, officeDocument, "xl/workbook.xml") + Relationship(2, core, "docProps/core.xml") +
                         Relationship(3, extended, "docProps/app.xml"));
}

// Sheets take the ids from rId1 on, in list order, and the styles take the next one: rId3 with two
// sheets, rId4 with three. Targets are relative to xl/, so worksheets/sheet1.xml is the part
// xl/worksheets/sheet1.xml.
std::string WorkbookRelationships(std::size_t sheetCount)
{
    const std::string worksheet = std::string(kRelNs) + "/worksheet";
    const std::string styles = std::string(kRelNs) + "/styles";
    std::string inner;
    // Declared outside the loop because the styles use the value it ends on.
    int id = 1;
    for (; id <= static_cast<int>(sheetCount); ++id)
        inner += Relationship(id, worksheet, "worksheets/sheet" + std::to_string(id) + ".xml");
    return Relationships(inner + Relationship(id, styles, "styles.xml"));
}

std::string Workbook(const SheetNames& sheets)
{
    std::string xml(kDeclaration);
    xml += "<workbook xmlns=\"";
    xml += kMainNs;
    xml += "\" xmlns:r=\"";
    xml += kRelNs;
    xml += "\"><fileVersion appName=\"xl\" lastEdited=\"4\" lowestEdited=\"4\" rupBuild=\"4505\"/><workbookPr/>"
           "<bookViews><workbookView xWindow=\"240\" yWindow=\"15\" windowWidth=\"16095\" windowHeight=\"9660\"/>"
           "</bookViews><sheets>";
    // The sheet at index 0 gets sheetId 1 and rId1. These ids must follow the same numbering as
    // WorkbookRelationships, or a tab would open another sheet's part.
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        xml += "<sheet name=\"";
        xml += sheets[i];
        xml += "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    }
    xml += "</sheets><calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/></workbook>";
    return xml;
}

// Style 0 is the default; style 1 adds the built-in number format 49, "@",
// which keeps a cell text when the user edits it.
std::string Styles()
{
    std::string xml(kDeclaration);
    xml += "<styleSheet xmlns=\"";
    xml += kMainNs;
    // A cell names its style by position in cellXfs, so a new format goes at the end, and the
    // count attribute grows with it. Inserting one earlier would change the look of cells already
    // written as style 1.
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

// The time is written in UTC, as the closing Z says: a `created` of 0 gives 1970-01-01T00:00:00Z.
// That is 20 characters and a terminator, well within the buffer.
std::string CoreProperties(std::time_t created)
{
    std::tm utc{};
    gmtime_r(&created, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string xml(kDeclaration);
    xml += "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
           "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
           "<dc:creator></dc:creator><cp:lastModifiedBy></cp:lastModifiedBy>";
    xml += "<dcterms:created xsi:type=\"dcterms:W3CDTF\">" + std::string(stamp) + "</dcterms:created>";
    xml += "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + std::string(stamp) + "</dcterms:modified>";
    xml += "</cp:coreProperties>";
    return xml;
}

std::string AppProperties(const SheetNames& sheets)
{
    // Used twice, as the number of worksheets and as the size of the title vector, which must
    // match the names added in the loop.
    const std::string count = std::to_string(sheets.size());
    std::string xml(kDeclaration);
    xml += "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
           "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
           "<Application>Microsoft Excel</Application><DocSecurity>0</DocSecurity><ScaleCrop>false</ScaleCrop>"
           "<HeadingPairs><vt:vector size=\"2\" baseType=\"variant\"><vt:variant><vt:lpstr>Worksheets</vt:lpstr>"
           "</vt:variant><vt:variant><vt:i4>" + count + "</vt:i4></vt:variant></vt:vector></HeadingPairs>"
           "<TitlesOfParts><vt:vector size=\"" + count + "\" baseType=\"lpstr\">";
    for (const std::string_view sheet : sheets) {
        xml += "<vt:lpstr>";
        xml += sheet;
        xml += "</vt:lpstr>";
    }
    xml += "</vt:vector></TitlesOfParts><Company></Company><LinksUpToDate>false</LinksUpToDate>"
           "<SharedDoc>false</SharedDoc><HyperlinksChanged>false</HyperlinksChanged><AppVersion>12.0000</AppVersion>"
           "</Properties>";
    return xml;
}

}  // namespace

std::vector<Part> FixedParts(std::string_view secondSheetName, std::time_t created, std::string_view thirdSheetName)
{
    // The order here decides the tab order and the ids, and must match the numbered part names:
    // the second name belongs to sheet2.xml.
    SheetNames sheets = {kFirstSheetName, secondSheetName};
    // An empty name means two sheets; adding it anyway would declare a third worksheet that the
    // caller does not write.
    if (!thirdSheetName.empty())
        sheets.push_back(thirdSheetName);
    std::vector<Part> parts;
    // Part keeps only a pointer to its name, so names must outlive the list, as these literals do.
    parts.push_back({"[Content_Types].xml", ContentTypes(sheets.size())});
    parts.push_back({"_rels/.rels", RootRelationships()});
    parts.push_back({"docProps/app.xml", AppProperties(sheets)});
    parts.push_back({"docProps/core.xml", CoreProperties(created)});
    parts.push_back({"xl/workbook.xml", Workbook(sheets)});
    parts.push_back({"xl/_rels/workbook.xml.rels", WorkbookRelationships(sheets.size())});
    parts.push_back({"xl/styles.xml", Styles()});
    return parts;
}

// The format fixes the order of these elements: dimension, views, row format, columns, then the
// data. The result ends inside an open sheetData, ready for rows, and WorksheetEnd must close it.
std::string WorksheetStart(std::string_view dimension, bool shownFirst, std::string_view columns)
{
    std::string xml(kDeclaration);
    xml += "<worksheet xmlns=\"";
    xml += kMainNs;
    xml += "\" xmlns:r=\"";
    xml += kRelNs;
    xml += "\"><dimension ref=\"";
    xml += dimension;
    // workbookViewId 0 is the single view that Workbook declares. Pass true for one sheet only,
    // since several selected tabs open as a group.
    xml += shownFirst ? "\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"
                      : "\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>";
    xml += "<sheetFormatPr defaultRowHeight=\"15\"/>";
    xml += columns;
    xml += "<sheetData>";
    return xml;
}

// The view is of a literal, so it stays valid after the call. Page margins have to follow the
// data, which is why they are here and not in WorksheetStart.
std::string_view WorksheetEnd()
{
    return "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
           "footer=\"0.3\"/></worksheet>";
}

}  // namespace quorv::listing_package
