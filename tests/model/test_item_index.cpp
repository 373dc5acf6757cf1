// The tally's index of distinct keys: every key gets one entry and keeps it,
// however many keys share the beginning, the end or most of their hash bits
// with others, and whether a key is copied or refers to the cell texts.
#include "model/item_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace quorv {
namespace {

// Keys that are hard to tell apart: the same long prefix, the same suffix,
// prefixes of one another, one byte apart, and bytes beyond ASCII.
std::vector<std::string> AwkwardKeys(std::size_t count)
{
    std::mt19937_64 random(7);
    std::vector<std::string> keys;
    for (std::size_t i = 0; keys.size() < count; ++i) {
        const std::string n = std::to_string(i);
        keys.push_back("P" + std::string(40, 'x') + n);
        keys.push_back(n + std::string(30, 'y'));
        keys.push_back(std::string(i % 50 + 1, 'z'));
        keys.push_back("\xC3\xA9" + n + static_cast<char>(random() & 0xFF));
    }
    keys.resize(count);
    return keys;
}

TEST(ItemIndex, EachDistinctKeyHasOneEntryThatKeepsItsKeyAndFirstCell)
{
    for (const bool outside : {false, true}) {
        SCOPED_TRACE(outside ? "keys in the cell texts" : "keys copied");
        const std::vector<std::string> pool = AwkwardKeys(60000);
        // Every key of the pool twice or more, in a random order, so that the
        // table grows past what it was sized for while keys repeat.
        std::mt19937 random(11);
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < 3 * pool.size(); ++i)
            order.push_back(i < pool.size() ? i : random() % pool.size());
        std::shuffle(order.begin(), order.end(), random);
        std::string text;
        std::vector<std::uint32_t> at;
        for (const std::size_t k : order) {
            at.push_back(static_cast<std::uint32_t>(text.size()));
            text += pool[k];
        }

        WideItemIndex index(1000, outside ? std::string_view(text) : std::string_view());
        std::unordered_map<std::string, std::uint32_t> entryOf;
        std::unordered_map<std::string, std::uint32_t> firstOf;
        for (std::uint32_t cell = 0; cell < order.size(); ++cell) {
            const std::string& key = pool[order[cell]];
            const std::uint32_t e = index.Intern(key, cell, outside ? at[cell] : WideItemIndex::kOwnKey);
            const auto [it, fresh] = entryOf.emplace(key, e);
            if (fresh)
                firstOf.emplace(key, cell);
            ASSERT_EQ(it->second, e) << "key " << key;
        }
        ASSERT_EQ(index.size(), entryOf.size());
        for (const auto& [key, e] : entryOf) {
            ASSERT_EQ(index.Key(e), key);
            EXPECT_EQ(index[e].first, firstOf[key]);
        }
    }
}

// Keys around the length that still lives in the entry, keys that differ in
// their last byte only, keys padded with zero bytes (which look like the
// padding of a shorter key) and the empty key; looked up with their own hash
// and with one hash for all, so that every probe meets every other key.
TEST(ItemIndex, KeysAroundTheInlineLengthStayApartEvenWhenAllHashesCollide)
{
    // (Length 1 below gives the key of one zero byte.)
    std::vector<std::string> keys{"", std::string(2, '\0'), "A", std::string("A\0", 2)};
    for (const std::size_t length : {1, 8, 15, 16, 17, 24, 40}) {
        for (const char last : {'a', 'b', '\0', '\xFF'}) {
            std::string key(length, 'k');
            key.back() = last;
            keys.push_back(key);
        }
    }
    // A short key that is a prefix of a long one, and the reverse.
    keys.push_back(std::string(16, 'p'));
    keys.push_back(std::string(17, 'p'));
    keys.push_back(std::string(16, 'p') + std::string(1, '\0'));

    for (const bool collide : {false, true}) {
        for (const bool outside : {false, true}) {
            SCOPED_TRACE(std::string(collide ? "one hash" : "own hashes") + (outside ? ", in the cell texts" : ", copied"));
            std::string text;
            std::vector<std::uint32_t> at;
            for (const std::string& key : keys) {
                at.push_back(static_cast<std::uint32_t>(text.size()));
                text += key;
            }
            // Sized for two keys, so the table also grows while they collide.
            const WideItemIndex::HashFunction oneHash = [](std::string_view) -> std::uint64_t {
                return 0x9E3779B97F4A7C15ull;
            };
            WideItemIndex index(2, outside ? std::string_view(text) : std::string_view(), collide ? oneHash : nullptr);
            const auto intern = [&](std::size_t k, std::uint32_t cell) {
                return index.Intern(keys[k], cell, outside ? at[k] : WideItemIndex::kOwnKey);
            };
            std::vector<std::uint32_t> entries;
            for (std::size_t k = 0; k < keys.size(); ++k)
                entries.push_back(intern(k, static_cast<std::uint32_t>(k)));
            ASSERT_EQ(index.size(), keys.size());
            for (std::size_t k = 0; k < keys.size(); ++k) {
                SCOPED_TRACE("key " + std::to_string(k));
                EXPECT_EQ(intern(k, 1000), entries[k]) << "found again";
                EXPECT_EQ(index.Key(entries[k]), keys[k]);
                EXPECT_EQ(index[entries[k]].first, k);
            }
            EXPECT_EQ(index.size(), keys.size());
        }
    }
}

}  // namespace
}  // namespace quorv
