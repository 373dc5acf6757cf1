#include "model/set_names.h"

#include "model/set_tally.h"

namespace quorv {

std::array<std::string, kMaxSets> g_setHeaders{};
std::array<int, kMaxSets> g_setTotals{};

void InstallSetNames(const TallyResult& result)
{
    for (std::size_t j = 0; j < kMaxSets; ++j) {
        const bool loaded = j < result.sets.size();
        g_setHeaders[j] = loaded ? result.sets[j].header : std::string();
        g_setTotals[j] = loaded ? result.sets[j].total : 0;
    }
}

std::string RegionSetNames(std::uint64_t mask, std::span<const std::string> headers)
{
    std::string names;
    for (std::size_t j = 0; j < headers.size() && j < 64; ++j) {
        if (!((mask >> j) & 1))
            continue;
        if (!names.empty())
            names += " \u2229 ";
        names += headers[j];
    }
    return names;
}

std::string GroupedCount(long long value)
{
    const auto magnitude = static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(value < 0 ? 0ULL - magnitude : magnitude);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace quorv
