// Writes the listing workbook: an .xlsx whose first sheet has a header per
// column in row 1 (a region's number, or a combination's set names) and, below
// each, the items of that column, every cell a plain text; a second sheet
// names the regions (regions_sheet.h), and a third, when there are any,
// tests them (statistics_sheet.h). The package goes through our package
// writer (platform/package/) with the sheet's own parts (cell_xml.h,
// listing_package.h): the first sheet's XML is made row by row and deflated
// into the file on a second thread as it comes. Used by the load, which hands
// the file to the desktop, and by the command line's --listing.
#pragma once

#include "base/progress.h"
#include "platform/listing/regions_sheet.h"
#include "platform/listing/statistics_sheet.h"
#include "platform/package/package_file.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace quorv {

// What the listing holds: the writer first takes every item's size, then
// reads the items cell by cell as the sheet is written row by row; it keeps
// no copy of them.
class ListingSource {
public:
    virtual ~ListingSource() = default;
    virtual int HeaderCount() const = 0;  // row 1 holds a header in columns 1 .. HeaderCount()
    // Row 1's text above a column (from 0): its number unless the source names it.
    virtual std::string Header(int column) const { return std::to_string(column + 1); }
    virtual int ColumnCount() const = 0;  // columns with items, from column 1
    virtual std::size_t ItemCount(int column) const = 0;                   // column from 0
    virtual std::string_view Item(int column, std::size_t index) const = 0;  // UTF-8, goes to row index + 2
    virtual const RegionsSheet& Regions() const = 0;                         // the second sheet
    // The third sheet; none unless the overlaps were tested against a background.
    virtual const StatisticsSheet* Statistics() const { return nullptr; }
};

// The items a column of the first sheet holds: a sheet's rows less the
// header row. A column with more has its first ones written and the rest
// named in the result; the CSV form of the listing has no such limit.
inline constexpr std::size_t kListingItemsPerColumn = 1048575;

// A column of the first sheet that had more items than it holds.
struct ListingCut {
    int column = 0;           // from 0
    std::size_t written = 0;  // its first items, those in the sheet
    std::size_t left = 0;     // the items after them, not in the sheet
};

struct ListingWriteResult {
    std::string path;        // the file written; empty on failure
    std::string error;       // why nothing was written
    bool cancelled = false;  // stopped through the progress; nothing is left on disk
    std::vector<ListingCut> cut;  // written: the columns cut short, left to right
};

// Writes the sheet to a new file in a new private folder (mode 0700, an
// unpredictable name) under baseDir, or under the user's runtime directory
// (the temp directory when there is none) when baseDir is empty. The file is
// readable by its owner only and is left in place for the user.
// `progress`, when given, counts the cells written and can stop the write.
ListingWriteResult WriteListingWorkbook(const ListingSource& sheet, const std::string& baseDir = {},
                                        ReadProgress* progress = nullptr);

// Writes the sheet to a file created with mode less the umask: 0600 keeps it
// the owner's alone from the start, 0666 makes it like any other file the
// user creates. A New file must not exist yet; a Replacing one is renamed
// over the path once whole. Each column gets at most itemsPerColumn items
// (less than the sheet's own limit only in tests).
ListingWriteResult WriteListingWorkbookTo(const ListingSource& sheet, const std::string& path,
                                          ReadProgress* progress = nullptr, mode_t mode = 0600,
                                          PackageFile::Kind kind = PackageFile::Kind::New,
                                          std::size_t itemsPerColumn = kListingItemsPerColumn);

// Removes a listing that WriteListingWorkbook wrote, and its folder.
void RemoveListingWorkbook(const std::string& path);

}  // namespace quorv
