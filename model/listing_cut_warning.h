// The warning of a listing workbook whose columns could not hold every item:
// how many items of which regions (combinations, with the UpSet view) are
// not in it, and how to get them all. The command line prints it; the load
// hands it to the window with its outcome.
#pragma once

#include "platform/listing/listing_writer.h"

#include <string>
#include <vector>

namespace quorv {

// Empty when nothing was cut. Names the first few columns cut, by their
// sets' names as the "Regions" sheet gives them and their column's number.
std::string ListingCutWarning(const ListingSource& listing, const std::vector<ListingCut>& cut);

}  // namespace quorv
