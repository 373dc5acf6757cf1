// Comparison keys of items: the raw UTF-8 cell text after the two matching
// switches. Used by the tally; two cells hold the same item when their keys
// are equal byte for byte.
#pragma once

#include <string>
#include <string_view>

struct UCaseMap;

namespace quorv {

struct MatchSwitches {
    bool upperCaseItems = true;  // full Unicode upper-casing, root locale
    bool stripBlanks = true;     // remove U+0020 only; tabs and other spaces stay
};

// Builds keys with one reusable ICU case map and buffer, so a tally of many
// cells does not allocate per cell. A key stays valid until the same maker
// makes the next one; use one maker per key that must stay alive.
class ItemKeyMaker {
public:
    explicit ItemKeyMaker(MatchSwitches switches);
    ~ItemKeyMaker();
    ItemKeyMaker(const ItemKeyMaker&) = delete;
    ItemKeyMaker& operator=(const ItemKeyMaker&) = delete;
    ItemKeyMaker(ItemKeyMaker&& other) noexcept;

    // The key of a raw text; valid until the next call. Empty means blank.
    // Bytes that are not valid UTF-8 are kept as they are.
    std::string_view operator()(std::string_view raw);

private:
    void UpperCase(std::string_view raw);
    std::string_view SlowKey(std::string_view raw);

    MatchSwitches m_switches;
    UCaseMap* m_caseMap = nullptr;
    std::string m_key;  // scratch; may be longer than the key it holds
};

// One-off convenience for callers outside a tally.
std::string MakeItemKey(std::string_view raw, MatchSwitches switches);

// A header cell makes its column a set when it is text with something left
// after removing U+0020 (whatever the blank switch says).
bool IsSetHeader(std::string_view header);

}  // namespace quorv
