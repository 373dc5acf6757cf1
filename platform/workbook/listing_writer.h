// Writes the listing workbook: an .xlsx whose first sheet has the region
// numbers in row 1 and, below each, the items of that region, every cell a
// plain text; a second sheet names the regions (regions_sheet.h). Used by the
// load, which hands the file to the desktop.
#pragma once

#include "platform/workbook/regions_sheet.h"

#include <string>
#include <vector>

#include <sys/types.h>

namespace quorv {

struct ListingSheet {
    int headerCount = 0;                            // row 1 holds "1" .. headerCount
    std::vector<std::string> headers;               // when given, row 1 holds these texts instead
    std::vector<std::vector<std::string>> columns;  // columns[j]: UTF-8 items of column j + 1, from row 2
    RegionsSheet regions;                           // the second sheet
};

struct ListingWriteResult {
    std::string path;   // the file written; empty on failure
    std::string error;  // why nothing was written
};

// Writes the sheet to a new file in a new private folder (mode 0700, an
// unpredictable name) under baseDir, or under the user's runtime directory
// (the temp directory when there is none) when baseDir is empty. The file is
// readable by its owner only and is left in place for the user.
ListingWriteResult WriteListingWorkbook(const ListingSheet& sheet, const std::string& baseDir = {});

// Writes the sheet to a file that must not exist yet, created with mode
// less the umask: 0600 keeps it the owner's alone from the start, 0666 makes
// it like any other file the user creates.
ListingWriteResult WriteListingWorkbookTo(const ListingSheet& sheet, const std::string& path, mode_t mode = 0600);

}  // namespace quorv
