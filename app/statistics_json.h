// The overlap statistics as a member of the regions' JSON document: the
// "statistics" array, one object per tested combination in mask order, each
// number a JSON number (a p below the range of a double keeps its digits).
#pragma once

#include <string>

namespace quorv {

struct OverlapStatistics;

// From the comma after the "regions" array to the end of "statistics".
std::string StatisticsJsonMember(const OverlapStatistics& statistics);

}  // namespace quorv
