/*
 * Builds the worksheet XML of one table in columns A to F, a header row and then a row per
 * combination, appended to a single string in sheet order.
 */
#include "platform/listing/statistics_sheet.h"

#include "platform/listing/cell_xml.h"
#include "platform/listing/listing_package.h"

namespace quorv {

namespace {

// The decimal goes in as it stands, neither parsed nor escaped, so it must already be the text of
// a valid number.
void AppendDecimalCell(std::string& out, const std::string& ref, const std::string& decimal)
{
    out += "<c r=\"" + ref + "\"><v>" + decimal + "</v></c>";
}

}  // namespace

std::string StatisticsSheetXml(const StatisticsSheet& sheet)
{
    const std::size_t lastRow = sheet.rows.size() + 1;
    std::string xml = listing_package::WorksheetStart(
        "A1:F" + std::to_string(lastRow), false, "<cols><col min=\"1\" max=\"1\" width=\"48.7109375\" customWidth=\"1\"/></cols>");
    xml += "<row r=\"1\">";
    for (int col = 0; col < 6; ++col)
        cell_xml::AppendTextCell(xml, cell_xml::CellRef(0, col), kStatisticsTableHeader[col]);
    xml += "</row>";
    // Counted from 0 as CellRef wants, so the r attribute adds 1: the first combination has row 1
    // here and fills A2 to F2.
    std::int64_t row = 1;
    for (const StatisticsSheet::Row& r : sheet.rows) {
        xml += "<row r=\"" + std::to_string(row + 1) + "\">";
        cell_xml::AppendTextCell(xml, cell_xml::CellRef(row, 0), r.sets);
        cell_xml::AppendNumberCell(xml, cell_xml::CellRef(row, 1), r.observed);
        AppendDecimalCell(xml, cell_xml::CellRef(row, 2), r.expected);
        AppendDecimalCell(xml, cell_xml::CellRef(row, 3), r.fold);
        AppendDecimalCell(xml, cell_xml::CellRef(row, 4), r.p);
        AppendDecimalCell(xml, cell_xml::CellRef(row, 5), r.q);
        xml += "</row>";
        ++row;
    }
    xml += listing_package::WorksheetEnd();
    return xml;
}

}  // namespace quorv
