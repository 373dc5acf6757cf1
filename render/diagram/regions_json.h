// The sets and regions of a tally as JSON, for scripts: what `quorv --json`
// writes with the diagram. Regions run by mask, items in tally order.
#pragma once

#include "base/json_writer.h"
#include "model/set_tally.h"

#include <string>

namespace quorv {

struct OverlapStatistics;

// With statistics, a "statistics" array follows the regions.
void WriteRegionsJson(const TallyResult& tally, JsonWriter& out, const OverlapStatistics* statistics = nullptr);
std::string RegionsJson(const TallyResult& tally, const OverlapStatistics* statistics = nullptr);

}  // namespace quorv
