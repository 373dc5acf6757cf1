// The sets and regions of a tally as JSON, for scripts: what `quorv --json`
// writes. Keys keep the documented order; regions run by mask, items in tally order.
#pragma once

#include "model/set_tally.h"

#include <string>
#include <vector>

namespace quorv {

std::string RegionsJson(const TallyResult& tally);

// A JSON string literal (quotes included); invalid UTF-8 becomes U+FFFD.
std::string JsonString(const std::string& utf8);

// The start both documents share: "setCount", the "sets" with their number,
// column, header and total, then the opening of the list named listKey.
std::string JsonSetsOpening(int setCount, const std::vector<SetColumn>& sets, const std::string& listKey);

}  // namespace quorv
