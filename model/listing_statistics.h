// The listing's "Statistics" sheet from the overlap statistics of a tally:
// each tested combination named as the "Regions" sheet names it. Used by the
// load and the command line's --listing, through TallyListing.
#pragma once

#include "platform/listing/statistics_sheet.h"

#include <span>
#include <string>

namespace quorv {

struct OverlapStatistics;

StatisticsSheet MakeStatisticsSheet(const OverlapStatistics& statistics, std::span<const std::string> headers);

}  // namespace quorv
