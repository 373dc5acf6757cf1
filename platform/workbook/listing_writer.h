// Writes the listing workbook: an .xlsx whose first sheet has the region
// numbers in row 1 and, below each, the items of that region, every cell a
// plain text; a second sheet names the regions (regions_sheet.h). Used by the
// load, which hands the file to the desktop, and by the command line's --listing.
#pragma once

#include "platform/workbook/read_progress.h"
#include "platform/workbook/regions_sheet.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorv {

// What the listing holds, read cell by cell while the sheet is written row by
// row; the writer keeps no copy of it.
class ListingSource {
public:
    virtual ~ListingSource() = default;
    virtual int HeaderCount() const = 0;  // row 1 holds "1" .. HeaderCount()
    virtual int ColumnCount() const = 0;  // columns with items, from column 1
    virtual std::size_t ItemCount(int column) const = 0;                   // column from 0
    virtual std::string_view Item(int column, std::size_t index) const = 0;  // UTF-8, goes to row index + 2
    virtual const RegionsSheet& Regions() const = 0;                         // the second sheet
};

// A listing held in memory, for small listings and tests.
struct ListingSheet final : ListingSource {
    int headerCount = 0;                            // row 1 holds "1" .. headerCount
    std::vector<std::vector<std::string>> columns;  // columns[j]: UTF-8 items of column j + 1, from row 2
    RegionsSheet regions;                           // the second sheet

    int HeaderCount() const override { return headerCount; }
    int ColumnCount() const override { return static_cast<int>(columns.size()); }
    std::size_t ItemCount(int column) const override { return columns[static_cast<std::size_t>(column)].size(); }
    std::string_view Item(int column, std::size_t index) const override
    {
        return columns[static_cast<std::size_t>(column)][index];
    }
    const RegionsSheet& Regions() const override { return regions; }
};

struct ListingWriteResult {
    std::string path;        // the file written; empty on failure
    std::string error;       // why nothing was written
    bool cancelled = false;  // stopped through the progress; nothing is left on disk
};

// Writes the sheet to a new file in a new private folder (mode 0700, an
// unpredictable name) under baseDir, or under the user's runtime directory
// (the temp directory when there is none) when baseDir is empty. The file is
// readable by its owner only and is left in place for the user.
// `progress`, when given, counts the cells written and can stop the write.
ListingWriteResult WriteListingWorkbook(const ListingSource& sheet, const std::string& baseDir = {},
                                        ReadProgress* progress = nullptr);

// Writes the sheet to a file that must not exist yet (created with mode 0600).
ListingWriteResult WriteListingWorkbookTo(const ListingSource& sheet, const std::string& path,
                                          ReadProgress* progress = nullptr);

// Removes a listing that WriteListingWorkbook wrote, and its folder.
void RemoveListingWorkbook(const std::string& path);

}  // namespace quorv
