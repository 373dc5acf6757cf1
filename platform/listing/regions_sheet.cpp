/*
 * Builds the worksheet XML of two tables stacked in columns A to C, as a single string. The used
 * range is stated first, then one RowWriter numbers the rows across both tables, so rows must be
 * written in sheet order.
 */
#include "platform/listing/regions_sheet.h"

#include "platform/listing/cell_xml.h"
#include "platform/listing/listing_package.h"

namespace quorv {

namespace {

class RowWriter {
public:
    explicit RowWriter(std::string& xml) : m_xml(xml) {}

    // Both tables' rows: a number, a name, a count.
    void Row(int number, const std::string& name, int count)
    {
        Start();
        cell_xml::AppendNumberCell(m_xml, Ref(0), number);
        cell_xml::AppendTextCell(m_xml, Ref(1), name);
        cell_xml::AppendNumberCell(m_xml, Ref(2), count);
        m_xml += "</row>";
    }
    void Header(const char* const (&cells)[3])
    {
        Start();
        for (int col = 0; col < 3; ++col)
            cell_xml::AppendTextCell(m_xml, Ref(col), cells[col]);
        m_xml += "</row>";
    }
    // Leaves a gap in the row numbers; no element is written for the empty row.
    void SkipRow() { ++m_row; }

private:
    void Start()
    {
        ++m_row;
        m_xml += "<row r=\"" + std::to_string(m_row) + "\">";
    }
    // CellRef counts rows from 0 and m_row from 1, so this is right only after Start has moved on
    // to the row.
    std::string Ref(int col) const { return cell_xml::CellRef(m_row - 1, col); }

    std::string& m_xml;
    int m_row = 0;  // the row being written, from 1
};

}  // namespace

std::string RegionsSheetXml(const RegionsSheet& sheet)
{
    // The 3 is two header rows and the empty row: with 2 regions and 2 sets, the last set is in
    // row 7.
    const std::size_t lastRow = sheet.regions.size() + sheet.sets.size() + 3;
    // Room for set names in the second column.
    std::string xml = listing_package::WorksheetStart(
        "A1:C" + std::to_string(lastRow), false, "<cols><col min=\"2\" max=\"2\" width=\"48.7109375\" customWidth=\"1\"/></cols>");
    RowWriter write(xml);
    write.Header(kRegionTableHeader);
    for (const RegionsSheet::Region& region : sheet.regions)
        write.Row(region.number, region.sets, region.count);
    write.SkipRow();  // an empty row between the tables
    write.Header(kSetTableHeader);
    for (const RegionsSheet::Set& set : sheet.sets)
        write.Row(set.number, set.header, set.total);
    xml += listing_package::WorksheetEnd();
    return xml;
}

}  // namespace quorv
