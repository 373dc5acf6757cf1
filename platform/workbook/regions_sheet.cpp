/*
 * Adds one worksheet to an open libxlsxwriter workbook and fills it with two three-column tables,
 * the regions above the sets. One row counter runs through both, so rows go out in increasing
 * order. Every cell write hands its result to Keep, which lets the tables be written without
 * checks in between and the outcome be read once at the end. An empty string means success,
 * anything else is the message for the caller.
 */
#include "platform/workbook/regions_sheet.h"

#include "platform/workbook/cell_text.h"

#include <xlsxwriter.h>

namespace quorv {

namespace {

class RowWriter {
public:
    RowWriter(lxw_worksheet* worksheet, lxw_format* text) : m_worksheet(worksheet), m_text(text) {}

    void Text(lxw_row_t row, lxw_col_t col, const std::string& value)
    {
        Keep(worksheet_write_string(m_worksheet, row, col, FitInCell(value).c_str(), m_text));
    }
    void Number(lxw_row_t row, lxw_col_t col, int value)
    {
        Keep(worksheet_write_number(m_worksheet, row, col, value, nullptr));
    }
    // Both tables' rows: a number, a name, a count.
    void Row(lxw_row_t row, int number, const std::string& name, int count)
    {
        Number(row, 0, number);
        Text(row, 1, name);
        Number(row, 2, count);
    }
    // The array reference fixes the width: a header without exactly three cells does not compile.
    void Header(lxw_row_t row, const char* const (&cells)[3])
    {
        for (lxw_col_t col = 0; col < 3; ++col)
            Text(row, col, cells[col]);
    }
    lxw_error error() const { return m_error; }

private:
    void Keep(lxw_error err)
    {
        // Later writes still run after a failure, but cannot replace the first error.
        if (m_error == LXW_NO_ERROR)
            m_error = err;
    }

    lxw_worksheet* m_worksheet;
    lxw_format* m_text;
    lxw_error m_error = LXW_NO_ERROR;
};

}  // namespace

std::string WriteRegionsSheet(lxw_workbook* workbook, lxw_format* text, const RegionsSheet& sheet)
{
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, kRegionsSheetName);
    if (!worksheet)
        return "cannot start the Regions sheet";
    // Room for set names; rows are written top to bottom, as a sheet
    // written in constant memory needs.
    worksheet_set_column(worksheet, 1, 1, 48, nullptr);

    RowWriter write(worksheet, text);
    lxw_row_t row = 0;
    write.Header(row++, kRegionTableHeader);
    for (const RegionsSheet::Region& region : sheet.regions)
        write.Row(row++, region.number, region.sets, region.count);
    // With two regions, rows 0 to 2 are filled, row 3 stays empty and the second header lands on
    // row 4.
    ++row;  // an empty row between the tables
    write.Header(row++, kSetTableHeader);
    for (const RegionsSheet::Set& set : sheet.sets)
        write.Row(row++, set.number, set.header, set.total);
    if (write.error() != LXW_NO_ERROR)
        return std::string("cannot write the Regions sheet: ") + lxw_strerror(write.error());
    return {};
}

}  // namespace quorv
