// The parts of a document's JSON that every view writes the same: the sets,
// each region's own fields, and the overlap statistics. Each view writes the
// rest (render/diagram/regions_json.h, render/euler/euler_json.h,
// render/upset/combinations_json.h); keys keep the documented order.
#pragma once

#include "base/json_writer.h"
#include "model/set_tally.h"

#include <string>
#include <vector>

namespace quorv {

struct OverlapStatistics;

// The start every document has: "setCount", the "sets" with their number,
// column, header and total, then the opening of the list named listKey.
// When only counts are known it opens with "itemsKnown": false.
std::string JsonSetsOpening(int setCount, const std::vector<SetColumn>& sets, const std::string& listKey,
                            bool itemsKnown = true);

// One region's object without its closing brace: "mask", "position", "sets",
// "count" and "items" (left out when the items are not known), so that a view can add its own fields.
void WriteRegionFields(const TallyResult& tally, int mask, JsonWriter& out);

// The overlap statistics as a member of the document: from the comma after
// the regions' array to the end of the "statistics" array, one object per
// tested combination in mask order, each number a JSON number (a p below the
// range of a double keeps its digits).
std::string StatisticsJsonMember(const OverlapStatistics& statistics);

}  // namespace quorv
