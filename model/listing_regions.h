// The listing's "Regions" sheet from a tally: each region's number, the
// names of its sets and its count, then each set's header and total. Used by
// the load and the command line's --listing, through TallyListing.
#pragma once

#include "platform/listing/regions_sheet.h"

namespace quorv {

struct TallyResult;

RegionsSheet MakeRegionsSheet(const TallyResult& tally);

}  // namespace quorv
