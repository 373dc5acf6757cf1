#include "app/region_json.h"

#include "model/set_model.h"

#include <QString>

#include <cstdio>

namespace quorv {

std::string JsonString(const std::string& utf8)
{
    const QByteArray clean = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUtf8();
    std::string out = "\"";
    out.reserve(static_cast<std::size_t>(clean.size()) + 2);
    for (const char c : clean) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

std::string JsonSetsOpening(int setCount, const std::vector<SetColumn>& sets, const std::string& listKey)
{
    std::string out = "{\n  \"setCount\": " + std::to_string(setCount) + ",\n  \"sets\": [";
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const SetColumn& set = sets[i];
        out += i ? ",\n    " : "\n    ";
        out += "{\"number\": " + std::to_string(i + 1) + ", \"column\": " + JsonString(set.letter) +
               ", \"header\": " + JsonString(set.header) + ", \"total\": " + std::to_string(set.total) + "}";
    }
    out += sets.empty() ? "],\n  \"" : "\n  ],\n  \"";
    return out + listKey + "\": [";
}

std::string RegionsJson(const TallyResult& tally)
{
    const int setCount = tally.tooManySets ? 0 : tally.setCount;
    std::string out = JsonSetsOpening(tally.setCount, tally.sets, "regions");

    // Regions exist from two sets on; one set or none has nothing to overlap.
    const int regionSlots = setCount >= 2 ? RegionSlotCount(setCount) : 0;
    for (int mask = 1; mask < regionSlots; ++mask) {
        const int position = RegionStoragePosition(setCount, mask);
        const auto pos = static_cast<std::size_t>(position);
        out += mask > 1 ? ",\n    " : "\n    ";
        out += "{\"mask\": " + std::to_string(mask) + ", \"position\": " + std::to_string(position) + ", \"sets\": [";
        bool first = true;
        for (int set = 1; set <= setCount; ++set) {
            if (mask & (1 << (set - 1))) {
                out += (first ? "" : ", ") + std::to_string(set);
                first = false;
            }
        }
        out += "], \"count\": " + std::to_string(tally.counts[pos]) + ", \"items\": [";
        for (std::size_t i = 0; i < tally.itemStarts[pos].size(); ++i)
            out += (i ? ", " : "") + JsonString(std::string(tally.Item(position, i)));
        out += "]}";
    }
    out += regionSlots > 1 ? "\n  ]\n}\n" : "]\n}\n";
    return out;
}

}  // namespace quorv
