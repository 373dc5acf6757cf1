// The distinct item keys of one tally, each with the sets that hold it.
// Used by the tallies (TallySets with an 8-bit mask, TallyCombinations with a
// 64-bit one); keys are stored once and looked up exactly (no two different
// keys ever share an entry).
//
// Most lookups of a large tally find a key that is there already, and the
// entry then has to be read anyway (to mark its sets). So short keys live in
// the entry itself, and the table of the index holds 32 bits of each key's
// hash beside its entry number: a lookup reads one table slot and, almost
// always, only the entry it is after. Callers that look up many keys can
// fetch both a few keys ahead (PrefetchSlot, then PrefetchEntry).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace quorv {

// Large tables of the index are looked up at random places: on huge pages
// such a lookup seldom misses the address cache as well as the data cache.
// Small ones come from the usual heap.
template <class T>
struct LookupTableAllocator {
    using value_type = T;
    LookupTableAllocator() = default;
    template <class U>
    LookupTableAllocator(const LookupTableAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t count);
    void deallocate(T* p, std::size_t count) noexcept;
    template <class U>
    bool operator==(const LookupTableAllocator<U>&) const noexcept
    {
        return true;
    }
};

template <class MaskT>
class BasicItemIndex {
public:
    using Mask = MaskT;
    // Keys up to this long are kept in their entry.
    static constexpr std::size_t kInlineKey = 16;
    struct Entry {
        // The key, zero-padded, when it is short; else its offset (bytes
        // 0-3) in the key buffer or the outside text, and its length (4-7).
        char key[kInlineKey] = {};
        std::uint32_t first = 0;  // the caller's number of the key's first cell
        std::uint8_t length = 0;  // a short key's length, or kLongKey / kLongOutsideKey
        Mask mask = 0;            // bit j: set j + 1 holds the key
    };
    static constexpr std::uint8_t kLongKey = kInlineKey + 1;
    static constexpr std::uint8_t kLongOutsideKey = kInlineKey + 2;

    static constexpr std::uint32_t kOwnKey = 0xFFFFFFFFu;

    using HashFunction = std::uint64_t (*)(std::string_view);

    // Sized for that many keys (the tallies pass their cell count, which no
    // count of distinct keys passes); it grows past them when needed. Long
    // keys may be taken from `outside` (the cell texts) rather than copied;
    // it must outlive the index. `hash` replaces the usual string hash (tests
    // use a poor one to force collisions: the index stays exact, only slower).
    explicit BasicItemIndex(std::size_t expectedKeys, std::string_view outside = {}, HashFunction hash = nullptr);

    // The hash every lookup of a key uses.
    std::uint64_t Hash(std::string_view key) const { return m_hash(key); }

    // The entry of a key, made (with first = cell) when the key is new. `at`
    // says where the key lies in the outside text, or is kOwnKey. The second
    // form takes the key's Hash, computed earlier.
    std::uint32_t Intern(std::string_view key, std::uint32_t cell, std::uint32_t at = kOwnKey)
    {
        return Intern(key, Hash(key), cell, at);
    }
    std::uint32_t Intern(std::string_view key, std::uint64_t hash, std::uint32_t cell, std::uint32_t at = kOwnKey);

    // Lets Intern take keys from `outside` (with `at`), unless the index
    // already holds keys taken from another text. True when it may.
    bool ReferTo(std::string_view outside)
    {
        if (!m_entries.empty() && outside.data() != m_outside.data())
            return false;
        m_outside = outside;
        return true;
    }

    // Starts loading the table slot where a key of that hash would be.
    void PrefetchSlot(std::uint64_t hash) const { __builtin_prefetch(&m_slots[SlotOf(hash)]); }
    // Starts loading the entry the key of that hash most likely has, once
    // its slot is at hand (after PrefetchSlot). Only a hint: nothing is
    // changed, and a key that is not there yet costs a few slot reads.
    void PrefetchEntry(std::uint64_t hash) const
    {
        const std::uint32_t fingerprint = FingerprintOf(hash);
        const std::size_t last = m_slots.size() - 1;
        std::size_t pos = SlotOf(hash);
        for (int probe = 0; probe < 4; ++probe, pos = (pos + 1) & last) {
            const std::uint32_t slot = m_slots[pos];
            if (slot == 0)
                return;
            if ((slot & ~m_entryBits) == fingerprint) {
                const Entry* entry = m_entries.data() + ((slot & m_entryBits) - 1);
                __builtin_prefetch(entry);
                // An entry may straddle two cache lines.
                __builtin_prefetch(reinterpret_cast<const char*>(entry + 1) - 1);
                return;
            }
        }
    }

    Entry& operator[](std::uint32_t e) { return m_entries[e]; }
    std::size_t size() const { return m_entries.size(); }
    // Valid until the next Intern.
    std::string_view Key(std::uint32_t e) const
    {
        const Entry& entry = m_entries[e];
        if (entry.length <= kInlineKey)
            return std::string_view(entry.key, entry.length);
        const std::string_view from = entry.length == kLongOutsideKey ? m_outside : std::string_view(m_keys);
        return from.substr(LongKeyPart(entry, 0), LongKeyPart(entry, 1));
    }

private:
    // A slot is empty (0) or holds, in its low log2(slots) bits, the entry
    // number plus one, and above them as many bits of the key's hash as are
    // left: enough to skip almost every other key without reading its entry.
    // The slot is chosen by the hash's top bits, the fingerprint comes from
    // its low ones.
    std::size_t SlotOf(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> m_slotShift); }
    std::uint32_t FingerprintOf(std::uint64_t hash) const
    {
        return static_cast<std::uint32_t>(hash) & ~m_entryBits;
    }
    // Part 0 of a long key's place is its offset, part 1 its length.
    static std::uint32_t LongKeyPart(const Entry& entry, int part)
    {
        std::uint32_t value = 0;
        std::memcpy(&value, entry.key + part * sizeof value, sizeof value);
        return value;
    }
    bool Holds(const Entry& entry, std::string_view key, const char (&padded)[kInlineKey]) const;
    void MakeTable(std::size_t slots);
    void Place(std::uint64_t hash, std::uint32_t e);

    HashFunction m_hash;
    std::string m_keys;
    std::string_view m_outside;
    std::vector<Entry, LookupTableAllocator<Entry>> m_entries;
    std::vector<std::uint32_t, LookupTableAllocator<std::uint32_t>> m_slots;
    int m_slotShift = 64;          // 64 - log2(slots)
    std::uint32_t m_entryBits = 0;  // the low log2(slots) bits
};

// Up to eight sets: the diagram's tally. Up to 64: the UpSet view's.
using ItemIndex = BasicItemIndex<std::uint8_t>;
using WideItemIndex = BasicItemIndex<std::uint64_t>;
extern template class BasicItemIndex<std::uint8_t>;
extern template class BasicItemIndex<std::uint64_t>;

}  // namespace quorv
