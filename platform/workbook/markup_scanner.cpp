/*
 * Holds the parts of the scanner that do not depend on the handler: refusals, UTF-8 and reference
 * checks, attribute decoding and prefix lookup. The templates in the header call CheckUtf8 and
 * Reference while they pass over text and values, so bad bytes end the scan by exception.
 * Attribute values are only checked on that first pass; Decode rewrites them later, when one is
 * asked for. Namespaces keeps its bindings as a stack, with a small cache in front that each
 * change to the stack must empty.
 */
#include "platform/workbook/markup_scanner.h"

namespace quorv::markup {

[[noreturn]] void Malformed(const char* why)
{
    throw ScanRefused{why, true};
}

[[noreturn]] void NotUnderstood(const char* why)
{
    throw ScanRefused{why, false};
}

namespace {

// Does no range check of its own: Reference has passed the value through IsXmlChar first. U+20AC
// takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// One UTF-8 sequence of a character XML allows, starting at a byte >= 0x80
// and ending before `end`; returns what follows it.
const char* CheckUtf8(const char* p, const char* end)
{
    const unsigned char b = Byte(p);
    // The length test comes first, so a sequence cut off by `end` is refused before the missing
    // byte is read.
    const auto cont = [&](std::ptrdiff_t i, unsigned char lo, unsigned char hi) {
        if (end - p <= i || Byte(p + i) < lo || Byte(p + i) > hi)
            Malformed("holds bytes that are not UTF-8");
    };
    if (b >= 0xC2 && b <= 0xDF) {
        cont(1, 0x80, 0xBF);
        return p + 2;
    }
    if (b >= 0xE0 && b <= 0xEF) {
        // After E0 a second byte below A0 would be an overlong form, and after ED one above 9F
        // would encode a surrogate (U+D800 to U+DFFF).
        cont(1, b == 0xE0 ? 0xA0 : 0x80, b == 0xED ? 0x9F : 0xBF);
        cont(2, 0x80, 0xBF);
        if (b == 0xEF && Byte(p + 1) == 0xBF && Byte(p + 2) >= 0xBE)
            NotUnderstood("holds U+FFFE or U+FFFF");
        return p + 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        // The same for four bytes: F0 below 90 is overlong, F4 above 8F lies beyond U+10FFFF.
        cont(1, b == 0xF0 ? 0x90 : 0x80, b == 0xF4 ? 0x8F : 0xBF);
        cont(2, 0x80, 0xBF);
        cont(3, 0x80, 0xBF);
        return p + 4;
    }
    // Left over are stray continuation bytes, C0 and C1 (overlong only), and F5 upwards.
    Malformed("holds bytes that are not UTF-8");
}

namespace {

bool IsXmlChar(std::uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

// An entity or character reference at `p` ('&'), within [p, end): appends
// what it stands for to `out` (when given) and returns what follows it.
const char* Reference(const char* p, const char* end, std::string* out)
{
    const char* semi = static_cast<const char*>(std::memchr(p, ';', static_cast<std::size_t>(end - p)));
    if (!semi)
        Malformed("has a reference without its ';'");
    const std::string_view body(p + 1, static_cast<std::size_t>(semi - p - 1));
    if (!body.empty() && body[0] == '#') {
        std::uint32_t value = 0;
        std::string_view digits = body.substr(1);
        const bool hex = !digits.empty() && digits[0] == 'x';
        if (!digits.empty() && digits[0] == 'X')
            NotUnderstood("has a character reference with 'X'");
        if (hex)
            digits.remove_prefix(1);
        if (digits.empty())
            Malformed("has an empty character reference");
        for (const char c : digits) {
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0)
                Malformed("has a bad character reference");
            value = value * (hex ? 16u : 10u) + static_cast<std::uint32_t>(d);
            // Tested after each digit, so the next multiplication starts from at most 0x10FFFF and
            // cannot overflow 32 bits, however many digits follow.
            if (value > 0x10FFFF)
                Malformed("has a character reference beyond Unicode");
        }
        if (!IsXmlChar(value))
            Malformed("has a character reference to a character XML does not allow");
        if (out)
            AppendUtf8(*out, value);
        return semi + 1;
    }
    char c = 0;
    if (body == "lt")
        c = '<';
    else if (body == "gt")
        c = '>';
    else if (body == "amp")
        c = '&';
    else if (body == "quot")
        c = '"';
    else if (body == "apos")
        c = '\'';
    else
        Malformed("refers to an entity that is not declared");
    if (out)
        *out += c;
    return semi + 1;
}

// The result points into the input or into `scratch`, so a later call with the same scratch can
// overwrite it.
std::string_view Decode(const Attribute& a, std::string& scratch)
{
    if (a.plain)
        return a.value;
    std::string& out = scratch;
    out.clear();
    const char* p = a.value.data();
    const char* const end = p + a.value.size();
    while (p < end) {
        if (*p == '&') {
            // Appended untouched: "&#10;" stays a line feed, while a raw line feed becomes a blank
            // below.
            p = Reference(p, end, &out);
        } else if (*p == '\r') {
            out += ' ';
            p += (p + 1 < end && p[1] == '\n') ? 2 : 1;
        } else {
            out += (*p == '\t' || *p == '\n') ? ' ' : *p;
            ++p;
        }
    }
    return out;
}

std::optional<std::string_view> Namespaces::Resolve(std::string_view prefix) const
{
    for (std::size_t i = 0; i < cached_; ++i)
        if (cache_[i].first == prefix)
            return cache_[i].second;
    if (prefix == "xml")
        return kXmlNamespace;
    // The cached views point into bindings_, which stays as it is until the
    // next Bind or Unbind empties the cache.
    std::pair<std::string_view, std::string_view> found;
    // Searched from the newest binding back, so an inner element's declaration hides an outer one.
    auto it = bindings_.rbegin();
    while (it != bindings_.rend() && it->prefix != prefix)
        ++it;
    if (it != bindings_.rend())
        found = {it->prefix, it->uri};
    else if (!prefix.empty())
        return std::nullopt;
    // Fills the free slots first, then overwrites them in turn. An absent default namespace is
    // cached too, as an empty pair; an unbound prefix is not.
    const std::size_t slot = cached_ < kCached ? cached_++ : nextSlot_++ % kCached;
    cache_[slot] = found;
    return found.second;
}

void Namespaces::Bind(std::string_view prefix, std::string_view uri, std::size_t depth)
{
    // Depths must not decrease along the vector, since Unbind pops only from the back. Growing it
    // may move the strings the cached views point into, hence the reset.
    bindings_.push_back({std::string(prefix), std::string(uri), depth});
    cached_ = 0;
}

}  // namespace quorv::markup
