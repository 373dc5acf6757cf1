/*
 * Streams a tally as one JSON document: the shared opening leaves the regions list open, the loop
 * completes each region, and the optional statistics follow the closed list.
 */
#include "render/diagram/regions_json.h"

#include "render/document_json.h"

namespace quorv {

void WriteRegionsJson(const TallyResult& tally, JsonWriter& out, const OverlapStatistics* statistics)
{
    out << JsonSetsOpening(tally.setCount, tally.sets, "regions", tally.itemsKnown);
    const int regionSlots = ListedRegionSlots(tally);
    for (int mask = 1; mask < regionSlots; ++mask) {
        out << (mask > 1 ? ",\n    " : "\n    ");
        WriteRegionFields(tally, mask, out);
        out << "}";
    }
    // One slot or none means the loop wrote nothing, so the list closes at once as "[]".
    out << (regionSlots > 1 ? "\n  ]" : "]");
    if (statistics)
        out << StatisticsJsonMember(*statistics);
    out << "\n}\n";
}

std::string RegionsJson(const TallyResult& tally, const OverlapStatistics* statistics)
{
    return JsonText([&](JsonWriter& out) { WriteRegionsJson(tally, out, statistics); });
}

}  // namespace quorv
