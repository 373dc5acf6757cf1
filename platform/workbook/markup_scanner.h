// The XML scanner under the readers' fast paths for the large parts of a
// workbook (an .xlsx sheet and its shared strings, an .ods content.xml): it
// knows the markup they use (elements, attributes, namespaces, entity and
// character references, CDATA) and checks every byte as strictly as the
// general XML reader does. A handler says what to do with elements and text;
// what the scanner was not made for it refuses, and the reader falls back.
#pragma once

#include "platform/workbook/member_stream.h"
#include "platform/workbook/read_limits.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorv {

// Thrown by the scanner for what it does not read: either markup it was not
// made for (a comment, a processing instruction, a document type, names
// beyond ASCII, ...), which the general reader may well accept, or markup
// that is not well-formed, which the general reader refuses too. Not a
// WorkbookError: it never reaches the user.
struct ScanRefused {
    std::string why;
    bool malformed = false;  // false: not understood
};

namespace markup {

[[noreturn]] void Malformed(const char* why);
[[noreturn]] void NotUnderstood(const char* why);

inline constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
inline constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

// Bytes a run of character data cannot simply pass: markup, references,
// "]]>", line ends to normalise, control characters and multi-byte UTF-8.
inline constexpr std::array<bool, 256> kTextSpecial = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c)
        table[static_cast<std::size_t>(c)] = c != '\t' && c != '\n';
    for (int c = 0x80; c < 0x100; ++c)
        table[static_cast<std::size_t>(c)] = true;
    table['<'] = table['&'] = table[']'] = true;
    return table;
}();

// The same for attribute values: also every white space (it turns into
// blanks), but not ']'.
inline constexpr std::array<bool, 256> kValueSpecial = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c)
        table[static_cast<std::size_t>(c)] = true;
    for (int c = 0x80; c < 0x100; ++c)
        table[static_cast<std::size_t>(c)] = true;
    table['<'] = table['&'] = true;
    return table;
}();

inline constexpr std::array<bool, 256> kNameChar = [] {
    std::array<bool, 256> table{};
    for (int c = 'a'; c <= 'z'; ++c)
        table[static_cast<std::size_t>(c)] = true;
    for (int c = 'A'; c <= 'Z'; ++c)
        table[static_cast<std::size_t>(c)] = true;
    for (int c = '0'; c <= '9'; ++c)
        table[static_cast<std::size_t>(c)] = true;
    table['_'] = table['-'] = table['.'] = table[':'] = true;
    return table;
}();

inline bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

inline unsigned char Byte(const char* p)
{
    return static_cast<unsigned char>(*p);
}

// One UTF-8 sequence of a character XML allows, starting at a byte >= 0x80
// and ending before `end`; returns what follows it.
const char* CheckUtf8(const char* p, const char* end);

// An entity or character reference at `p` ('&'), within [p, end): appends
// what it stands for to `out` (when given) and returns what follows it.
const char* Reference(const char* p, const char* end, std::string* out);

struct Attribute {
    std::string_view name;   // as written, prefix included
    std::size_t colon = 0;   // position of the prefix's colon, or 0
    std::string_view value;  // as written, between the quotes
    bool plain = true;       // the value needs no decoding
};

inline std::string_view Prefix(const Attribute& a)
{
    return a.colon ? a.name.substr(0, a.colon) : std::string_view();
}

inline std::string_view Local(const Attribute& a)
{
    return a.colon ? a.name.substr(a.colon + 1) : a.name;
}

// An attribute's value as it reads: line ends count once, then every white
// space is a blank; a reference keeps the character it stands for. Decoded
// into `scratch` when it needs decoding.
std::string_view Decode(const Attribute& a, std::string& scratch);

// The namespace prefixes in force, with the depth of the element that bound
// each. A handful of prefixes are asked for again and again (every cell of
// a sheet names the same two or three), so the last answers are kept.
class Namespaces {
public:
    // The name bound to `prefix`; for the empty prefix the default
    // namespace, empty when there is none. nullopt: the prefix is unbound.
    std::optional<std::string_view> Resolve(std::string_view prefix) const;
    void Bind(std::string_view prefix, std::string_view uri, std::size_t depth);
    // Drops what elements at `depth` and deeper bound.
    void Unbind(std::size_t depth)
    {
        if (bindings_.empty() || bindings_.back().depth < depth)
            return;
        while (!bindings_.empty() && bindings_.back().depth >= depth)
            bindings_.pop_back();
        cached_ = 0;
    }

private:
    struct Binding {
        std::string prefix;  // empty: the default namespace
        std::string uri;
        std::size_t depth;
    };
    std::vector<Binding> bindings_;
    static constexpr std::size_t kCached = 4;
    mutable std::array<std::pair<std::string_view, std::string_view>, kCached> cache_{};
    mutable std::size_t cached_ = 0;  // entries of cache_ in use
    mutable std::size_t nextSlot_ = 0;
};

// The start tag just read: its namespace and its attributes, values decoded
// on demand.
class Attributes {
public:
    Attributes(const std::vector<Attribute>& list, const Namespaces& namespaces, std::string_view elementNamespace)
        : list_(list), namespaces_(namespaces), elementNamespace_(elementNamespace)
    {
    }
    // The namespace of the element (empty for none).
    std::string_view ElementNamespace() const { return elementNamespace_; }
    // An attribute without prefix (one in no namespace), decoded.
    std::optional<std::string_view> Get(std::string_view name) const
    {
        for (const Attribute& a : list_)
            if (a.colon == 0 && a.name == name)
                return Decode(a, scratch_);
        return std::nullopt;
    }
    // An attribute in namespace `ns`, decoded.
    std::optional<std::string_view> Get(std::string_view local, std::string_view ns) const
    {
        for (const Attribute& a : list_)
            if (a.colon != 0 && Local(a) == local && Prefix(a) != "xmlns" && namespaces_.Resolve(Prefix(a)) == ns)
                return Decode(a, scratch_);
        return std::nullopt;
    }

private:
    const std::vector<Attribute>& list_;
    const Namespaces& namespaces_;
    std::string_view elementNamespace_;
    mutable std::string scratch_;
};

// Checks the markup of one XML document fed in pieces and tells a handler
// its elements and the text it asks for. Only whole tokens are taken: Feed
// returns how much it used, and the rest comes again with more behind it.
template <typename Handler>
class MarkupScanner {
public:
    explicit MarkupScanner(Handler& handler) : handler_(handler) {}

    std::size_t Feed(std::string_view data, bool last);

private:
    enum class Where { Prolog, Content, Epilog };

    const char* Declaration(const char* p, const char* end, bool last);
    const char* Text(const char* p, const char* end, bool last);
    const char* Cdata(const char* p, const char* end);
    const char* StartTag(const char* p, const char* end);
    const char* EndTag(const char* p, const char* end);
    const char* Name(const char* p, const char* end, std::size_t& colon);
    const char* Value(const char* p, const char* end, Attribute& attribute);
    void Open(std::string_view name, std::size_t colon, bool empty);
    void Close(std::string_view name);
    void Deliver(const char* p, const char* end, bool cdata);

    Handler& handler_;
    Where where_ = Where::Prolog;
    bool atStart_ = true;
    std::vector<Attribute> attributes_;
    std::string names_;                  // the open elements' names, one after the other
    std::vector<std::uint32_t> nameEnds_;
    Namespaces namespaces_;
    std::string text_;     // decoded text for the handler
    std::string scratch_;  // a decoded namespace name
};

template <typename Handler>
std::size_t MarkupScanner<Handler>::Feed(std::string_view data, bool last)
{
    const char* const begin = data.data();
    const char* const end = begin + data.size();
    const char* p = begin;
    if (atStart_) {
        p = Declaration(p, end, last);
        if (!p) {
            // Only an empty part (no bytes at all, so no pointer) gets here
            // at its end: it has no root element.
            if (last)
                Malformed("ends before its root element is closed");
            return 0;
        }
        atStart_ = false;
    }
    while (p < end) {
        const char* next = nullptr;
        if (*p != '<') {
            next = Text(p, end, last);
        } else if (end - p < 2) {
            next = nullptr;
        } else if (p[1] == '/') {
            next = EndTag(p, end);
        } else if (p[1] == '!') {
            if (end - p >= 3 && p[2] == '-')
                NotUnderstood("has a comment");
            else if (end - p < 9)
                next = nullptr;
            else if (std::memcmp(p, "<![CDATA[", 9) == 0)
                next = Cdata(p, end);
            else if (std::memcmp(p, "<!DOCTYPE", 9) == 0)
                NotUnderstood("has a document type");
            else
                Malformed("has a bad markup declaration");
        } else if (p[1] == '?') {
            NotUnderstood("has a processing instruction");
        } else {
            next = StartTag(p, end);
        }
        if (!next) {
            if (last)
                Malformed("ends inside a tag");
            return static_cast<std::size_t>(p - begin);
        }
        p = next;
    }
    if (last && where_ != Where::Epilog)
        Malformed("ends before its root element is closed");
    return data.size();
}

// An optional byte-order mark and XML declaration; nullptr until enough data
// is there to tell.
template <typename Handler>
const char* MarkupScanner<Handler>::Declaration(const char* p, const char* end, bool last)
{
    if (end - p < 64 && !last)
        return nullptr;
    if (end - p >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0)
        p += 3;
    if (end - p < 6 || std::memcmp(p, "<?xml", 5) != 0)
        return p;
    if (!IsSpace(p[5]))
        NotUnderstood("has a processing instruction");
    const char* close = nullptr;
    for (const char* q = p; q + 1 < end; ++q)
        if (q[0] == '?' && q[1] == '>') {
            close = q;
            break;
        }
    if (!close) {
        if (last || end - p > 4096)
            NotUnderstood("has an XML declaration it cannot read");
        return nullptr;
    }
    // version="1.0", then optionally encoding="UTF-8" and standalone, in
    // that order: what every writer puts there.
    const char* q = p + 5;
    const auto pseudo = [&](std::string_view name) -> std::optional<std::string_view> {
        const char* s = q;
        bool blank = false;
        while (s < close && IsSpace(*s)) {
            ++s;
            blank = true;
        }
        if (!blank || static_cast<std::size_t>(close - s) < name.size() ||
            std::string_view(s, name.size()) != name)
            return std::nullopt;
        s += name.size();
        while (s < close && IsSpace(*s))
            ++s;
        if (s == close || *s != '=')
            return std::nullopt;
        ++s;
        while (s < close && IsSpace(*s))
            ++s;
        if (s == close || (*s != '"' && *s != '\''))
            return std::nullopt;
        const char quote = *s++;
        const char* e = s;
        while (e < close && *e != quote)
            ++e;
        if (e == close)
            return std::nullopt;
        q = e + 1;
        return std::string_view(s, static_cast<std::size_t>(e - s));
    };
    if (pseudo("version") != "1.0")
        NotUnderstood("has an XML declaration it cannot read");
    const char* mark = q;
    if (const auto encoding = pseudo("encoding")) {
        std::string upper(*encoding);
        for (char& c : upper)
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        if (upper != "UTF-8")
            NotUnderstood("is not in UTF-8");
    } else {
        q = mark;
    }
    mark = q;
    if (const auto standalone = pseudo("standalone")) {
        if (*standalone != "yes" && *standalone != "no")
            NotUnderstood("has an XML declaration it cannot read");
    } else {
        q = mark;
    }
    while (q < close && IsSpace(*q))
        ++q;
    if (q != close)
        NotUnderstood("has an XML declaration it cannot read");
    return close + 2;
}

template <typename Handler>
const char* MarkupScanner<Handler>::Text(const char* p, const char* end, bool last)
{
    const char* lt = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
    if (!lt) {
        if (!last)
            return nullptr;
        lt = end;
    }
    if (where_ != Where::Content) {
        for (const char* s = p; s < lt; ++s)
            if (!IsSpace(*s))
                Malformed("has text outside its root element");
        return lt;
    }
    Deliver(p, lt, false);
    return lt;
}

// Checks character data (text, or a CDATA section's content) and hands it
// to the handler if it wants it.
template <typename Handler>
void MarkupScanner<Handler>::Deliver(const char* p, const char* end, bool cdata)
{
    const bool wanted = handler_.WantsText();
    const char* s = p;
    while (s < end && !kTextSpecial[Byte(s)])
        ++s;
    if (s == end) {
        if (wanted)
            handler_.OnText(std::string_view(p, static_cast<std::size_t>(end - p)));
        return;
    }
    std::string* out = wanted ? &text_ : nullptr;
    if (out) {
        out->clear();
        out->append(p, static_cast<std::size_t>(s - p));
    }
    while (s < end) {
        const unsigned char b = Byte(s);
        if (!kTextSpecial[b] || (cdata && (b == '&' || b == ']' || b == '<'))) {
            if (out)
                *out += *s;
            ++s;
        } else if (b == '&') {
            s = Reference(s, end, out);
        } else if (b == ']') {
            if (end - s >= 3 && s[1] == ']' && s[2] == '>')
                Malformed("has \"]]>\" in its text");
            if (out)
                *out += ']';
            ++s;
        } else if (b == '\r') {
            if (out)
                *out += '\n';
            s += (s + 1 < end && s[1] == '\n') ? 2 : 1;
        } else if (b >= 0x80) {
            const char* next = CheckUtf8(s, end);
            if (out)
                out->append(s, static_cast<std::size_t>(next - s));
            s = next;
        } else {
            Malformed("holds a control character");
        }
    }
    if (out)
        handler_.OnText(*out);
}

template <typename Handler>
const char* MarkupScanner<Handler>::Cdata(const char* p, const char* end)
{
    if (where_ != Where::Content)
        Malformed("has a CDATA section outside its root element");
    const char* start = p + 9;
    const char* close = nullptr;
    for (const char* q = start; end - q >= 3; ++q) {
        q = static_cast<const char*>(std::memchr(q, ']', static_cast<std::size_t>(end - q)));
        if (!q || end - q < 3)
            break;
        if (q[1] == ']' && q[2] == '>') {
            close = q;
            break;
        }
    }
    if (!close)
        return nullptr;
    Deliver(start, close, true);
    return close + 3;
}

// An element or attribute name: ASCII letters, digits, '_', '-', '.', and at
// most one colon between a prefix and the local name.
template <typename Handler>
const char* MarkupScanner<Handler>::Name(const char* p, const char* end, std::size_t& colon)
{
    const char* const start = p;
    if (p == end)
        return nullptr;
    const unsigned char first = Byte(p);
    if (first >= 0x80 || first == ':')
        NotUnderstood("has a name it cannot read");
    if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first == '_'))
        Malformed("has a bad name");
    colon = 0;
    int colons = 0;
    for (++p; p < end && kNameChar[Byte(p)]; ++p)
        if (*p == ':') {
            colon = static_cast<std::size_t>(p - start);
            ++colons;
        }
    if (p == end)
        return nullptr;
    if (Byte(p) >= 0x80 || colons > 1 || (colons == 1 && p[-1] == ':'))
        NotUnderstood("has a name it cannot read");
    // A local name must start as a name does ("text:3" is not one); the
    // reader says what such markup is, even where the scanner would skip it.
    if (colons == 1) {
        const unsigned char local = Byte(start + colon + 1);
        if (!((local >= 'a' && local <= 'z') || (local >= 'A' && local <= 'Z') || local == '_'))
            NotUnderstood("has a name it cannot read");
    }
    return p;
}

// A quoted attribute value at `p`; nullptr when it does not end before `end`.
template <typename Handler>
const char* MarkupScanner<Handler>::Value(const char* p, const char* end, Attribute& attribute)
{
    const char quote = *p;
    if (quote != '"' && quote != '\'')
        Malformed("has an attribute value without quotes");
    const char* start = p + 1;
    const char* close = static_cast<const char*>(std::memchr(start, quote, static_cast<std::size_t>(end - start)));
    if (!close)
        return nullptr;
    attribute.value = std::string_view(start, static_cast<std::size_t>(close - start));
    attribute.plain = true;
    for (const char* s = start; s < close;) {
        const unsigned char b = Byte(s);
        if (!kValueSpecial[b]) {
            ++s;
            continue;
        }
        attribute.plain = false;
        if (b == '<')
            Malformed("has '<' in an attribute value");
        if (b == '&')
            s = Reference(s, close, nullptr);
        else if (b >= 0x80)
            s = CheckUtf8(s, close);
        else if (b == '\t' || b == '\n' || b == '\r')
            ++s;
        else
            Malformed("holds a control character");
    }
    return close + 1;
}

template <typename Handler>
const char* MarkupScanner<Handler>::StartTag(const char* p, const char* end)
{
    if (where_ == Where::Epilog)
        Malformed("has markup after its root element");
    std::size_t colon = 0;
    const char* s = Name(p + 1, end, colon);
    if (!s)
        return nullptr;
    const std::string_view name(p + 1, static_cast<std::size_t>(s - p - 1));
    attributes_.clear();
    bool empty = false;
    for (;;) {
        bool blank = false;
        while (s < end && IsSpace(*s)) {
            ++s;
            blank = true;
        }
        if (s == end)
            return nullptr;
        if (*s == '>') {
            ++s;
            break;
        }
        if (*s == '/') {
            if (end - s < 2)
                return nullptr;
            if (s[1] != '>')
                Malformed("has '/' inside a tag");
            s += 2;
            empty = true;
            break;
        }
        if (!blank)
            Malformed("has attributes without blanks between them");
        Attribute attribute;
        const char* n = Name(s, end, attribute.colon);
        if (!n)
            return nullptr;
        attribute.name = std::string_view(s, static_cast<std::size_t>(n - s));
        s = n;
        while (s < end && IsSpace(*s))
            ++s;
        if (s == end)
            return nullptr;
        if (*s != '=')
            Malformed("has an attribute without a value");
        ++s;
        while (s < end && IsSpace(*s))
            ++s;
        if (s == end)
            return nullptr;
        s = Value(s, end, attribute);
        if (!s)
            return nullptr;
        attributes_.push_back(attribute);
    }
    Open(name, colon, empty);
    return s;
}

template <typename Handler>
void MarkupScanner<Handler>::Open(std::string_view name, std::size_t colon, bool empty)
{
    const std::size_t depth = nameEnds_.size() + 1;
    if (depth > static_cast<std::size_t>(limits::kMaxXmlDepth))
        Malformed("is nested too deeply");
    const std::size_t count = attributes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Attribute& a = attributes_[i];
        for (std::size_t j = i + 1; j < count; ++j) {
            const Attribute& b = attributes_[j];
            if (a.name == b.name)
                Malformed("has an attribute twice");
        }
        // Namespace declarations, in force for this element already.
        if (a.name == "xmlns") {
            const std::string_view uri = Decode(a, scratch_);
            if (uri == kXmlNamespace || uri == kXmlnsNamespace)
                NotUnderstood("binds a reserved namespace");
            namespaces_.Bind("", uri, depth);
        } else if (Prefix(a) == "xmlns") {
            const std::string_view prefix = Local(a);
            const std::string_view uri = Decode(a, scratch_);
            if (prefix == "xml" ? uri != kXmlNamespace
                                : (prefix == "xmlns" || uri.empty() || uri == kXmlNamespace || uri == kXmlnsNamespace))
                NotUnderstood("has a namespace declaration it cannot read");
            if (prefix != "xml")
                namespaces_.Bind(prefix, uri, depth);
        }
    }
    std::optional<std::string_view> uri;
    if (colon) {
        const std::string_view prefix = name.substr(0, colon);
        if (prefix == "xml" || prefix == "xmlns")
            NotUnderstood("has an element with a reserved prefix");
        uri = namespaces_.Resolve(prefix);
        if (!uri)
            Malformed("uses a prefix that is not declared");
    } else {
        uri = namespaces_.Resolve({});
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Attribute& a = attributes_[i];
        if (!a.colon || Prefix(a) == "xmlns")
            continue;
        const std::optional<std::string_view> ns = namespaces_.Resolve(Prefix(a));
        if (!ns)
            Malformed("uses a prefix that is not declared");
        // Two prefixes for one namespace make the same attribute.
        for (std::size_t j = i + 1; j < count; ++j) {
            const Attribute& b = attributes_[j];
            if (b.colon && Local(a) == Local(b) && Prefix(b) != "xmlns" && namespaces_.Resolve(Prefix(b)) == ns)
                Malformed("has an attribute twice");
        }
    }

    where_ = Where::Content;
    const std::string_view local = colon ? name.substr(colon + 1) : name;
    handler_.OnStart(local, Attributes(attributes_, namespaces_, *uri));
    if (empty) {
        namespaces_.Unbind(depth);
        handler_.OnEnd(local);
        if (depth == 1)
            where_ = Where::Epilog;
        return;
    }
    names_.append(name);
    nameEnds_.push_back(static_cast<std::uint32_t>(names_.size()));
}

template <typename Handler>
const char* MarkupScanner<Handler>::EndTag(const char* p, const char* end)
{
    if (where_ != Where::Content)
        Malformed("has an end tag outside its root element");
    std::size_t colon = 0;
    const char* s = Name(p + 2, end, colon);
    if (!s)
        return nullptr;
    const std::string_view name(p + 2, static_cast<std::size_t>(s - p - 2));
    while (s < end && IsSpace(*s))
        ++s;
    if (s == end)
        return nullptr;
    if (*s != '>')
        Malformed("has a bad end tag");
    Close(name);
    return s + 1;
}

template <typename Handler>
void MarkupScanner<Handler>::Close(std::string_view name)
{
    const std::size_t depth = nameEnds_.size();
    const std::size_t start = depth > 1 ? nameEnds_[depth - 2] : 0;
    if (std::string_view(names_).substr(start) != name)
        Malformed("has an end tag that does not match");
    names_.resize(start);
    nameEnds_.pop_back();
    namespaces_.Unbind(depth);
    const std::size_t colon = name.find(':');
    handler_.OnEnd(colon == std::string_view::npos ? name : name.substr(colon + 1));
    if (depth == 1)
        where_ = Where::Epilog;
}

// Feeds a stream to a scanner piece by piece.
template <typename Handler>
void Scan(MemberStream& stream, Handler& handler)
{
    MarkupScanner<Handler> scanner(handler);
    std::string_view carry;
    for (;;) {
        const std::string_view data = stream.Next(carry);
        const bool last = stream.Ended();
        carry = data.substr(scanner.Feed(data, last));
        if (last)
            return;
    }
}

}  // namespace markup

}  // namespace quorv
