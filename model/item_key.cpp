/*
 * Turns a raw cell text into its comparison key in one reused buffer, m_key. The call operator
 * picks one of four AsciiKey instances by the two switches. When upper-casing meets a non-ASCII
 * byte, SlowKey starts again from the raw text with ICU and strips blanks afterwards. The view
 * handed back points into m_key, so the next call overwrites it.
 */
#include "model/item_key.h"

#include <unicode/ucasemap.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace quorv {

ItemKeyMaker::ItemKeyMaker(MatchSwitches switches) : m_switches(switches)
{
    if (m_switches.upperCaseItems) {
        UErrorCode status = U_ZERO_ERROR;
        m_caseMap = ucasemap_open("", 0, &status);  // "" is the root locale
        if (U_FAILURE(status))
            throw std::runtime_error(std::string("cannot open the case map: ") + u_errorName(status));
    }
}

// The source is left with a null case map, so that only the new owner's destructor closes it.
ItemKeyMaker::ItemKeyMaker(ItemKeyMaker&& other) noexcept
    : m_switches(other.m_switches), m_caseMap(std::exchange(other.m_caseMap, nullptr)), m_key(std::move(other.m_key))
{
}

ItemKeyMaker::~ItemKeyMaker()
{
    if (m_caseMap)
        ucasemap_close(m_caseMap);
}

void ItemKeyMaker::UpperCase(std::string_view raw)
{
    // ICU takes lengths as int32_t; a third of the range leaves room for a result three times as
    // long as its source.
    if (raw.size() > static_cast<std::size_t>(INT32_MAX / 3))
        throw std::length_error("cell text too long to upper-case");
    const auto srcLength = static_cast<int32_t>(raw.size());
    // Upper-casing can grow a text (ß -> SS); retry once with the size ICU asks for.
    m_key.resize(raw.size() + 16);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Fresh for each attempt: ICU functions return at once when handed a status that already
        // holds a failure.
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = ucasemap_utf8ToUpper(m_caseMap, m_key.data(), static_cast<int32_t>(m_key.size()),
                                                    raw.data(), srcLength, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            m_key.resize(static_cast<std::size_t>(length));
            continue;
        }
        if (U_FAILURE(status))
            throw std::runtime_error(std::string("cannot upper-case a cell text: ") + u_errorName(status));
        m_key.resize(static_cast<std::size_t>(length));
        return;
    }
    throw std::runtime_error("cannot upper-case a cell text: the result keeps growing");
}

namespace {

constexpr std::size_t kNeedsIcu = static_cast<std::size_t>(-1);

constexpr std::uint64_t kEachByte = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Upper-cases the ASCII letters of eight ASCII bytes at once: a byte's high
// bit is set after adding (0x80 - 'a') exactly when it is >= 'a', and after
// adding (0x80 - 'z' - 1) exactly when it is > 'z'. No byte carries over.
std::uint64_t UpperAscii8(std::uint64_t w)
{
    // 'a' (0x61) + 0x1F gives 0x80, while 'z' (0x7A) + 0x05 gives only 0x7F. The mark 0x80 shifted
    // right by 2 is 0x20, the case bit, so the XOR turns 0x61 into 0x41. Bytes of 0x80 and up
    // would carry into their neighbours, so the caller must rule them out first.
    const std::uint64_t geA = w + kEachByte * (0x80 - 'a');
    const std::uint64_t gtZ = w + kEachByte * (0x80 - 'z' - 1);
    return w ^ (((geA & ~gtZ) & kHighBits) >> 2);
}

bool HasSpace8(std::uint64_t w)
{
    // Blanks become zero bytes, and subtracting 1 from a zero byte sets its high bit. A borrow can
    // also mark a '!' above a blank, but never without a real blank below it, so the yes or no is
    // exact.
    const std::uint64_t x = w ^ (kEachByte * ' ');
    return ((x - kEachByte) & ~x & kHighBits) != 0;
}

// The common case: ASCII upper-casing and blank removal, eight bytes at a
// time where possible. Returns the key length, or kNeedsIcu for non-ASCII
// text to be upper-cased.
template <bool Upper, bool Strip>
std::size_t AsciiKey(std::string_view raw, char* out)
{
    const char* in = raw.data();
    const char* const end = in + raw.size();
    char* const begin = out;
    // Each byte is stored, but a blank does not move the output on, so the next byte overwrites
    // it: "a b" ends as "ab", length 2.
    const auto put = [&out](char ch) {
        *out = ch;
        if constexpr (Strip)
            out += (ch != ' ');
        else
            ++out;
    };
    for (; end - in >= 8; in += 8) {
        std::uint64_t w;
        std::memcpy(&w, in, 8);
        if constexpr (Upper) {
            if (w & kHighBits)
                return kNeedsIcu;
            w = UpperAscii8(w);
        }
        if (Strip && HasSpace8(w)) {
            char bytes[8];
            std::memcpy(bytes, &w, 8);
            for (const char ch : bytes)
                put(ch);
        } else {
            // The output is never further along than the input, so a buffer of raw.size() bytes
            // has room for the whole word.
            std::memcpy(out, &w, 8);
            out += 8;
        }
    }
    for (; in != end; ++in) {
        const auto u = static_cast<unsigned char>(*in);
        if constexpr (Upper) {
            if (u >= 0x80)
                return kNeedsIcu;
            put(static_cast<char>(u >= 'a' && u <= 'z' ? u - 32 : u));
        } else {
            put(*in);
        }
    }
    return static_cast<std::size_t>(out - begin);
}

}  // namespace

std::string_view ItemKeyMaker::operator()(std::string_view raw)
{
    if (m_key.size() < raw.size())
        m_key.resize(raw.size());
    std::size_t length;
    if (m_switches.upperCaseItems)
        length = m_switches.stripBlanks ? AsciiKey<true, true>(raw, m_key.data()) : AsciiKey<true, false>(raw, m_key.data());
    else
        length = m_switches.stripBlanks ? AsciiKey<false, true>(raw, m_key.data()) : AsciiKey<false, false>(raw, m_key.data());
    if (length == kNeedsIcu)
        return SlowKey(raw);
    return {m_key.data(), length};
}

std::string_view ItemKeyMaker::SlowKey(std::string_view raw)
{
    UpperCase(raw);
    if (m_switches.stripBlanks)
        m_key.erase(std::remove(m_key.begin(), m_key.end(), ' '), m_key.end());
    return m_key;
}

std::string MakeItemKey(std::string_view raw, MatchSwitches switches)
{
    // The view dies with this local maker, hence the copy.
    ItemKeyMaker maker(switches);
    return std::string(maker(raw));
}

bool IsSetHeader(std::string_view header)
{
    return header.find_first_not_of(' ') != std::string_view::npos;
}

}  // namespace quorv
