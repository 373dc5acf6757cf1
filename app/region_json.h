// The sets and regions of a tally as JSON, for scripts: what `quorv --json`
// writes. Keys keep the documented order; regions run by mask, items in tally order.
#pragma once

#include "model/set_tally.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorv {

// JSON text gathered in one buffer and handed on in blocks of about 64 KB,
// so that a large tally goes out without a copy of the whole text or an
// allocation per item.
class JsonWriter {
public:
    // `flush` takes each block and says whether it was written.
    explicit JsonWriter(std::function<bool(std::string_view)> flush);
    JsonWriter& operator<<(std::string_view text);
    JsonWriter& operator<<(long long number);
    // A string literal (quotes included); invalid UTF-8 becomes U+FFFD.
    void String(std::string_view utf8);
    // Hands on the rest; false when any block could not be written.
    bool Finish();

private:
    void Reserve(std::size_t bytes);

    std::function<bool(std::string_view)> flush_;
    std::string buffer_;
    bool ok_ = true;
};

struct OverlapStatistics;

// With statistics, a "statistics" array follows the regions (statistics_json.h).
void WriteRegionsJson(const TallyResult& tally, JsonWriter& out, const OverlapStatistics* statistics = nullptr);
std::string RegionsJson(const TallyResult& tally, const OverlapStatistics* statistics = nullptr);

// One region's object without its closing brace: "mask", "position", "sets",
// "count" and "items" (left out when the items are not known), so that a
// view can add its own fields.
void WriteRegionFields(const TallyResult& tally, int mask, JsonWriter& out);

// A JSON string literal (quotes included); invalid UTF-8 becomes U+FFFD.
std::string JsonString(const std::string& utf8);

// The start both documents share: "setCount", the "sets" with their number,
// column, header and total, then the opening of the list named listKey.
// When only counts are known it opens with "itemsKnown": false.
std::string JsonSetsOpening(int setCount, const std::vector<SetColumn>& sets, const std::string& listKey,
                            bool itemsKnown = true);

}  // namespace quorv
