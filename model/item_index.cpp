#include "model/item_index.h"

#include <absl/hash/hash.h>
#include <absl/strings/string_view.h>

#include <limits>
#include <stdexcept>

namespace quorv {

template <class MaskT>
BasicItemIndex<MaskT>::BasicItemIndex(std::size_t expectedKeys) : m_set(expectedKeys, Hash{this}, Equal{this})
{
    m_entries.reserve(expectedKeys);
}

template <class MaskT>
std::size_t BasicItemIndex<MaskT>::Hash::operator()(std::string_view key) const
{
    // abseil's own string hash; std::string_view would fall back to std::hash.
    return absl::Hash<absl::string_view>{}(absl::string_view(key.data(), key.size()));
}

template <class MaskT>
std::uint32_t BasicItemIndex<MaskT>::Intern(std::string_view key, std::uint32_t cell)
{
    // One probe: the lambda runs only when the key is new, and then adds it.
    const auto it = m_set.lazy_emplace(key, [&](const auto& construct) {
        if (m_entries.size() >= std::numeric_limits<std::uint32_t>::max() ||
            m_keys.size() + key.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("too many items to tally");
        Entry entry;
        entry.offset = static_cast<std::uint32_t>(m_keys.size());
        entry.length = static_cast<std::uint32_t>(key.size());
        entry.first = cell;
        m_keys.append(key);
        m_entries.push_back(entry);
        construct(static_cast<std::uint32_t>(m_entries.size() - 1));
    });
    return *it;
}

template class BasicItemIndex<std::uint8_t>;
template class BasicItemIndex<std::uint64_t>;

}  // namespace quorv
