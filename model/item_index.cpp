/*
 * An index that gives each distinct string a number in order of first arrival. Intern probes a
 * power-of-two table of 32-bit slots, each holding a fingerprint of the hash above an entry number
 * plus one, and Holds confirms a match against the entry itself. Entries sit apart from the table,
 * so growing replaces the slots and leaves the numbers alone. The allocator puts large blocks on
 * huge page boundaries.
 */
#include "model/item_index.h"

#include "base/huge_pages.h"

#include <absl/hash/hash.h>
#include <absl/strings/string_view.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>

namespace quorv {

namespace {

// The table is at most three quarters full: linear probing stays short, and
// a probe rarely leaves the slot's cache line.
bool TooFull(std::size_t keys, std::size_t slots)
{
    return keys * 4 > slots * 3;
}

// Entry numbers plus one fit in the slot's low bits, and leave at least one
// bit of fingerprint.
constexpr std::size_t kMaxSlots = std::size_t{1} << 31;

// abseil's own string hash; std::string_view would fall back to std::hash.
std::uint64_t StringHash(std::string_view key)
{
    return absl::Hash<absl::string_view>{}(absl::string_view(key.data(), key.size()));
}

}  // namespace

template <class T>
T* LookupTableAllocator<T>::allocate(std::size_t count)
{
    if (count > (std::numeric_limits<std::size_t>::max() - kHugePageBytes) / sizeof(T))
        throw std::bad_array_new_length();
    const std::size_t bytes = count * sizeof(T);
    if (bytes < 2 * kHugePageBytes)
        return std::allocator<T>{}.allocate(count);
    // std::aligned_alloc is given a multiple of its alignment; the limit checked first leaves room
    // for this rounding.
    const std::size_t rounded = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    void* p = std::aligned_alloc(kHugePageBytes, rounded);
    if (!p)
        throw std::bad_alloc();
    AdviseHugePages(p, rounded);
    return static_cast<T*>(p);
}

template <class T>
void LookupTableAllocator<T>::deallocate(T* p, std::size_t count) noexcept
{
    // `count` has to be the one passed to allocate: it alone tells whether the block came from
    // std::allocator or std::aligned_alloc.
    if (count * sizeof(T) < 2 * kHugePageBytes)
        std::allocator<T>{}.deallocate(p, count);
    else
        std::free(p);
}

template struct LookupTableAllocator<std::uint32_t>;
template struct LookupTableAllocator<BasicItemIndex<std::uint8_t>::Entry>;
template struct LookupTableAllocator<BasicItemIndex<std::uint64_t>::Entry>;

template <class MaskT>
BasicItemIndex<MaskT>::BasicItemIndex(std::size_t expectedKeys, std::string_view outside, HashFunction hash)
    : m_hash(hash ? hash : StringHash), m_outside(outside)
{
    std::size_t slots = 16;
    // Twelve keys fit 16 slots (48 against 48); thirteen double them to 32.
    while (TooFull(expectedKeys, slots) && slots < kMaxSlots)
        slots *= 2;
    MakeTable(slots);
    m_entries.reserve(expectedKeys);
}

template <class MaskT>
void BasicItemIndex<MaskT>::MakeTable(std::size_t slots)
{
    int bits = 0;
    while ((std::size_t{1} << bits) < slots)
        ++bits;
    // Every slot becomes empty, so a caller that has entries must place them again. For 16 slots
    // the shift is 60 and the entry mask 15.
    m_slots.assign(slots, 0);
    m_slotShift = 64 - bits;
    m_entryBits = static_cast<std::uint32_t>(slots - 1);
}

template <class MaskT>
void BasicItemIndex<MaskT>::Place(std::uint64_t hash, std::uint32_t e)
{
    // No equal key is looked for: callers place only keys the table lacks. The load limit leaves
    // an empty slot, so the probe ends.
    const std::size_t last = m_slots.size() - 1;
    std::size_t pos = SlotOf(hash);
    while (m_slots[pos] != 0)
        pos = (pos + 1) & last;
    // The number is stored plus one because zero marks an empty slot.
    m_slots[pos] = FingerprintOf(hash) | (e + 1);
}

template <class MaskT>
bool BasicItemIndex<MaskT>::Holds(const Entry& entry, std::string_view key, const char (&padded)[kInlineKey]) const
{
    // The length is compared too, as padding alone cannot tell a key from the same key followed by
    // zero bytes.
    if (key.size() <= kInlineKey)
        return entry.length == key.size() && std::memcmp(entry.key, padded, kInlineKey) == 0;
    if (entry.length <= kInlineKey || LongKeyPart(entry, 1) != key.size())
        return false;
    // The number comes from the entry's address, so `entry` must be an element of m_entries.
    return Key(static_cast<std::uint32_t>(&entry - m_entries.data())) == key;
}

template <class MaskT>
std::uint32_t BasicItemIndex<MaskT>::Intern(std::string_view key, std::uint64_t hash, std::uint32_t cell,
                                            std::uint32_t at)
{
    // A short key is compared as its zero-padded 16 bytes, in one go.
    char padded[kInlineKey] = {};
    if (key.size() <= kInlineKey && !key.empty())
        std::memcpy(padded, key.data(), key.size());
    // `hash` must be what Hash gives for this key, since growing places the entry again by
    // Hash(Key(e)).
    const std::uint32_t fingerprint = FingerprintOf(hash);
    const std::size_t last = m_slots.size() - 1;
    for (std::size_t pos = SlotOf(hash);; pos = (pos + 1) & last) {
        const std::uint32_t slot = m_slots[pos];
        if (slot == 0)
            break;
        // A different fingerprint rules the entry out without reading it.
        if ((slot & ~m_entryBits) != fingerprint)
            continue;
        const std::uint32_t e = (slot & m_entryBits) - 1;
        if (Holds(m_entries[e], key, padded))
            return e;
    }

    // A new key. A table too full for it is made twice as large, and every
    // entry placed again by its key's hash: the entries keep their numbers.
    constexpr std::size_t kMaxBytes = std::numeric_limits<std::uint32_t>::max();
    // Offsets and lengths are kept in 32 bits. The check comes before anything is changed.
    if (key.size() > kMaxBytes || m_keys.size() + key.size() > kMaxBytes)
        throw std::length_error("too many items to tally");
    if (TooFull(m_entries.size() + 1, m_slots.size())) {
        if (m_slots.size() >= kMaxSlots)
            throw std::length_error("too many items to tally");
        // The split between fingerprint and entry bits moves with the size, so Place takes the
        // fingerprint from the hash again.
        MakeTable(m_slots.size() * 2);
        for (std::uint32_t e = 0; e < m_entries.size(); ++e)
            Place(Hash(Key(e)), e);
    }
    Entry entry;
    entry.first = cell;
    if (key.size() <= kInlineKey) {
        entry.length = static_cast<std::uint8_t>(key.size());
        std::memcpy(entry.key, padded, kInlineKey);
    } else {
        // A long key is recorded by offset and length. Its bytes stay where `at` says, unless `at`
        // is kOwnKey: then they are appended to m_keys and the offset there is stored.
        std::uint32_t place[2] = {at, static_cast<std::uint32_t>(key.size())};
        entry.length = kLongOutsideKey;
        if (at == kOwnKey) {
            entry.length = kLongKey;
            place[0] = static_cast<std::uint32_t>(m_keys.size());
            m_keys.append(key);
        }
        std::memcpy(entry.key, place, sizeof place);
    }
    m_entries.push_back(entry);
    const auto e = static_cast<std::uint32_t>(m_entries.size() - 1);
    Place(hash, e);
    return e;
}

template class BasicItemIndex<std::uint8_t>;
template class BasicItemIndex<std::uint64_t>;

}  // namespace quorv
