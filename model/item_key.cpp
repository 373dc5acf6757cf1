#include "model/item_key.h"

#include <unicode/ucasemap.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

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

ItemKeyMaker::~ItemKeyMaker()
{
    if (m_caseMap)
        ucasemap_close(m_caseMap);
}

void ItemKeyMaker::UpperCase(std::string_view raw)
{
    if (raw.size() > static_cast<std::size_t>(INT32_MAX / 3))
        throw std::length_error("cell text too long to upper-case");
    const auto srcLength = static_cast<int32_t>(raw.size());
    // Upper-casing can grow a text (ß -> SS); retry once with the size ICU asks for.
    m_key.resize(raw.size() + 16);
    for (int attempt = 0; attempt < 2; ++attempt) {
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

// The common case in one branch-light pass: ASCII upper-casing and blank
// removal. Returns the key length, or kNeedsIcu for non-ASCII text to be
// upper-cased.
template <bool Upper, bool Strip>
std::size_t AsciiKey(std::string_view raw, char* out)
{
    char* const begin = out;
    for (const char ch : raw) {
        const auto u = static_cast<unsigned char>(ch);
        if constexpr (Upper) {
            if (u >= 0x80)
                return kNeedsIcu;
            *out = static_cast<char>(u - ((static_cast<unsigned char>(u - 'a') < 26) ? 32 : 0));
        } else {
            *out = ch;
        }
        if constexpr (Strip)
            out += (u != ' ');
        else
            ++out;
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
    ItemKeyMaker maker(switches);
    return std::string(maker(raw));
}

bool IsSetHeader(std::string_view header)
{
    return header.find_first_not_of(' ') != std::string_view::npos;
}

}  // namespace quorv
