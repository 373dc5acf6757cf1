// The distinct item keys of one tally, each with the sets that hold it.
// Used by the tallies (TallySets with an 8-bit mask, TallyCombinations with a
// 64-bit one); keys are stored once, packed in one buffer, and looked up
// exactly (no two different keys ever share an entry).
#pragma once

#include <absl/container/flat_hash_set.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorv {

template <class MaskT>
class BasicItemIndex {
public:
    using Mask = MaskT;
    struct Entry {
        std::uint32_t offset = 0;  // of the key in the key buffer
        std::uint32_t length = 0;
        std::uint32_t first = 0;   // the caller's number of the key's first cell
        Mask mask = 0;             // bit j: set j + 1 holds the key
    };

    // Room for that many keys without growing.
    explicit BasicItemIndex(std::size_t expectedKeys);
    BasicItemIndex(const BasicItemIndex&) = delete;  // the set's functors point back here
    BasicItemIndex& operator=(const BasicItemIndex&) = delete;

    // The entry of a non-empty key, made (with first = cell) when the key is new.
    std::uint32_t Intern(std::string_view key, std::uint32_t cell);

    // Starts loading the part of the index where the key would be, so that
    // a later Intern of it waits less on memory.
    void Prefetch(std::string_view key) const { m_set.prefetch(key); }

    Entry& operator[](std::uint32_t e) { return m_entries[e]; }
    std::size_t size() const { return m_entries.size(); }
    std::string_view Key(std::uint32_t e) const
    {
        return std::string_view(m_keys).substr(m_entries[e].offset, m_entries[e].length);
    }

private:
    // The set holds entry numbers; hashing and comparing go through the keys,
    // and a plain key can be looked up without making an entry first.
    struct Hash {
        using is_transparent = void;
        const BasicItemIndex* index;
        std::size_t operator()(std::string_view key) const;
        std::size_t operator()(std::uint32_t e) const { return (*this)(index->Key(e)); }
    };
    struct Equal {
        using is_transparent = void;
        const BasicItemIndex* index;
        bool operator()(std::uint32_t a, std::uint32_t b) const { return a == b; }
        bool operator()(std::uint32_t a, std::string_view b) const { return index->Key(a) == b; }
        bool operator()(std::string_view a, std::uint32_t b) const { return a == index->Key(b); }
    };

    std::string m_keys;
    std::vector<Entry> m_entries;
    absl::flat_hash_set<std::uint32_t, Hash, Equal> m_set;
};

// Up to eight sets: the diagram's tally. Up to 64: the UpSet view's.
using ItemIndex = BasicItemIndex<std::uint8_t>;
using WideItemIndex = BasicItemIndex<std::uint64_t>;
extern template class BasicItemIndex<std::uint8_t>;
extern template class BasicItemIndex<std::uint64_t>;

}  // namespace quorv
