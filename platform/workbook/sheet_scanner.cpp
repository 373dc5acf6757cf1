#include "platform/workbook/sheet_scanner.h"

#include "platform/workbook/member_stream.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/read_limits.h"
#include "platform/workbook/sheet_builder.h"
#include "platform/workbook/xlsx_cells.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace quorv {

namespace {

[[noreturn]] void Malformed(const char* why)
{
    throw ScanRefused{why, true};
}

[[noreturn]] void NotUnderstood(const char* why)
{
    throw ScanRefused{why, false};
}

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

// Bytes a run of character data cannot simply pass: markup, references,
// "]]>", line ends to normalise, control characters and multi-byte UTF-8.
constexpr std::array<bool, 256> kTextSpecial = [] {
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
constexpr std::array<bool, 256> kValueSpecial = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c)
        table[static_cast<std::size_t>(c)] = true;
    for (int c = 0x80; c < 0x100; ++c)
        table[static_cast<std::size_t>(c)] = true;
    table['<'] = table['&'] = true;
    return table;
}();

constexpr std::array<bool, 256> kNameChar = [] {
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

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

unsigned char Byte(const char* p)
{
    return static_cast<unsigned char>(*p);
}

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

// One UTF-8 sequence of a character XML allows, starting at a byte >= 0x80
// and ending before `end`; returns what follows it.
const char* CheckUtf8(const char* p, const char* end)
{
    const unsigned char b = Byte(p);
    const auto cont = [&](std::ptrdiff_t i, unsigned char lo, unsigned char hi) {
        if (end - p <= i || Byte(p + i) < lo || Byte(p + i) > hi)
            Malformed("holds bytes that are not UTF-8");
    };
    if (b >= 0xC2 && b <= 0xDF) {
        cont(1, 0x80, 0xBF);
        return p + 2;
    }
    if (b >= 0xE0 && b <= 0xEF) {
        cont(1, b == 0xE0 ? 0xA0 : 0x80, b == 0xED ? 0x9F : 0xBF);
        cont(2, 0x80, 0xBF);
        if (b == 0xEF && Byte(p + 1) == 0xBF && Byte(p + 2) >= 0xBE)
            NotUnderstood("holds U+FFFE or U+FFFF");
        return p + 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        cont(1, b == 0xF0 ? 0x90 : 0x80, b == 0xF4 ? 0x8F : 0xBF);
        cont(2, 0x80, 0xBF);
        cont(3, 0x80, 0xBF);
        return p + 4;
    }
    Malformed("holds bytes that are not UTF-8");
}

bool IsXmlChar(std::uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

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

struct Attribute {
    std::string_view name;   // as written, prefix included
    std::size_t colon = 0;   // position of the prefix's colon, or 0
    std::string_view value;  // as written, between the quotes
    bool plain = true;       // the value needs no decoding
};

std::string_view Prefix(const Attribute& a)
{
    return a.colon ? a.name.substr(0, a.colon) : std::string_view();
}

std::string_view Local(const Attribute& a)
{
    return a.colon ? a.name.substr(a.colon + 1) : a.name;
}

// The attributes of the start tag just read, values decoded on demand.
class Attributes {
public:
    explicit Attributes(const std::vector<Attribute>& list) : list_(list) {}
    // An attribute without prefix (one in no namespace), decoded.
    std::optional<std::string_view> Get(std::string_view name) const
    {
        for (const Attribute& a : list_)
            if (a.colon == 0 && a.name == name)
                return Decode(a);
        return std::nullopt;
    }
    std::string_view Decode(const Attribute& a) const
    {
        if (a.plain)
            return a.value;
        // Line ends count once, then every white space is a blank; a
        // reference keeps the character it stands for.
        std::string& out = scratch_;
        out.clear();
        const char* p = a.value.data();
        const char* const end = p + a.value.size();
        while (p < end) {
            if (*p == '&') {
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

private:
    const std::vector<Attribute>& list_;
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
    struct Binding {
        std::string prefix;
        std::size_t depth;
    };
    std::vector<Binding> bindings_;
    std::string text_;  // decoded text for the handler
};

template <typename Handler>
std::size_t MarkupScanner<Handler>::Feed(std::string_view data, bool last)
{
    const char* const begin = data.data();
    const char* const end = begin + data.size();
    const char* p = begin;
    if (atStart_) {
        p = Declaration(p, end, last);
        if (!p)
            return 0;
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
    const Attributes attributes(attributes_);
    const std::size_t count = attributes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Attribute& a = attributes_[i];
        for (std::size_t j = i + 1; j < count; ++j) {
            const Attribute& b = attributes_[j];
            if (a.name == b.name)
                Malformed("has an attribute twice");
            if (a.colon && b.colon && Local(a) == Local(b) && Prefix(a) != "xmlns")
                NotUnderstood("has attributes that may be the same");
        }
        // Namespace declarations, in force for this element already.
        if (a.name == "xmlns") {
            const std::string_view uri = attributes.Decode(a);
            if (uri == kXmlNamespace || uri == kXmlnsNamespace)
                NotUnderstood("binds a reserved namespace");
        } else if (Prefix(a) == "xmlns") {
            const std::string_view prefix = Local(a);
            const std::string_view uri = attributes.Decode(a);
            if (prefix == "xml" ? uri != kXmlNamespace
                                : (prefix == "xmlns" || uri.empty() || uri == kXmlNamespace || uri == kXmlnsNamespace))
                NotUnderstood("has a namespace declaration it cannot read");
            bindings_.push_back({std::string(prefix), depth});
        }
    }
    const auto bound = [this](std::string_view prefix) {
        for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
            if (it->prefix == prefix)
                return true;
        return false;
    };
    if (colon) {
        const std::string_view prefix = name.substr(0, colon);
        if (prefix == "xml" || prefix == "xmlns")
            NotUnderstood("has an element with a reserved prefix");
        if (!bound(prefix))
            Malformed("uses a prefix that is not declared");
    }
    for (const Attribute& a : attributes_) {
        const std::string_view prefix = Prefix(a);
        if (a.colon && prefix != "xmlns" && prefix != "xml" && !bound(prefix))
            Malformed("uses a prefix that is not declared");
    }

    where_ = Where::Content;
    const std::string_view local = colon ? name.substr(colon + 1) : name;
    handler_.OnStart(local, attributes);
    if (empty) {
        while (!bindings_.empty() && bindings_.back().depth >= depth)
            bindings_.pop_back();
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
    while (!bindings_.empty() && bindings_.back().depth >= depth)
        bindings_.pop_back();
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

// The text of an <si> or <is> element: its <t> runs outside phonetic
// readings (<rPh>), at any depth.
struct RichText {
    int depth = 0;  // of the element itself
    int phonetic = 0;
    bool inT = false;
    std::string text;

    void Start(int d)
    {
        depth = d;
        phonetic = 0;
        inT = false;
        text.clear();
    }
    bool Wants() const { return inT && phonetic == 0; }
    void OnStart(std::string_view local)
    {
        if (local == "rPh")
            ++phonetic;
        else if (local == "t")
            inT = true;
    }
    // True when the element itself has ended (`d` is the depth after it).
    bool OnEnd(std::string_view local, int d)
    {
        if (local == "rPh")
            --phonetic;
        else if (local == "t")
            inT = false;
        return d < depth;
    }
    // Decodes the escapes of the finished text, which stays in `text`
    // until the next element starts.
    void Finish()
    {
        if (text.find("_x") != std::string::npos)
            text = xlsx::DecodeEscapes(std::move(text));
    }
};

class SharedStringsHandler {
public:
    explicit SharedStringsHandler(SheetBuilder& sheet) : sheet_(sheet) {}

    bool WantsText() const { return inSi_ && rich_.Wants(); }
    void OnText(std::string_view text) { rich_.text.append(text); }
    void OnStart(std::string_view local, const Attributes&)
    {
        ++depth_;
        if (inSi_) {
            rich_.OnStart(local);
            return;
        }
        if (local != "si")
            return;
        if (count_ >= limits::kMaxSharedStrings)
            throw WorkbookError("the workbook holds too many shared strings (more than " +
                                std::to_string(limits::kMaxSharedStrings) + ")");
        inSi_ = true;
        rich_.Start(depth_);
    }
    void OnEnd(std::string_view local)
    {
        --depth_;
        if (!inSi_ || !rich_.OnEnd(local, depth_))
            return;
        inSi_ = false;
        rich_.Finish();
        sheet_.KeepText(rich_.text);
        ++count_;
        bytes_ += static_cast<std::int64_t>(rich_.text.size());
        if (bytes_ > limits::kMaxTextBytes)
            throw WorkbookError("the workbook's shared strings hold too much text");
    }

private:
    SheetBuilder& sheet_;
    int depth_ = 0;
    bool inSi_ = false;
    RichText rich_;
    std::int64_t count_ = 0;
    std::int64_t bytes_ = 0;
};

// The cells of <sheetData>: rows and cells wherever they are nested in it,
// and in a cell its <v> text and its <is> inline string; whatever else a
// cell holds is skipped whole.
class SheetHandler {
public:
    SheetHandler(SheetBuilder& sheet, std::uint32_t sharedCount) : sheet_(sheet), sharedCount_(sharedCount) {}

    bool WantsText() const
    {
        return (mode_ == Mode::Cell && inValue_) || (mode_ == Mode::Rich && rich_.Wants());
    }
    void OnText(std::string_view text)
    {
        if (mode_ == Mode::Rich)
            rich_.text.append(text);
        else
            value_.append(text);
    }
    void OnStart(std::string_view local, const Attributes& attributes)
    {
        ++depth_;
        switch (mode_) {
        case Mode::Top:
            if (!inSheetData_)
                inSheetData_ = local == "sheetData";
            else if (local == "c")
                StartCell(attributes);
            else if (local == "row")
                StartRow(attributes);
            return;
        case Mode::Cell:
            if (local == "v") {
                inValue_ = hasValue_ = true;
            } else if (local == "is") {
                mode_ = Mode::Rich;
                rich_.Start(depth_);
            } else {
                mode_ = Mode::Skip;
                skipDepth_ = depth_;
            }
            return;
        case Mode::Rich:
            rich_.OnStart(local);
            return;
        case Mode::Skip:
            return;
        }
    }
    void OnEnd(std::string_view local)
    {
        --depth_;
        switch (mode_) {
        case Mode::Top:
            if (local == "sheetData")
                inSheetData_ = false;
            return;
        case Mode::Cell:
            inValue_ = false;
            if (depth_ < cellDepth_) {
                FinishCell();
                mode_ = Mode::Top;
            }
            return;
        case Mode::Rich:
            if (rich_.OnEnd(local, depth_)) {
                rich_.Finish();
                hasInlined_ = true;
                mode_ = Mode::Cell;
            }
            return;
        case Mode::Skip:
            if (depth_ < skipDepth_)
                mode_ = Mode::Cell;
            return;
        }
    }

private:
    enum class Mode { Top, Cell, Rich, Skip };

    void StartRow(const Attributes& attributes)
    {
        const auto r = attributes.Get("r");
        const std::int64_t number = r ? xlsx::ParseIndex(*r) : row_ + 2;
        if (number < 1 || number > limits::kMaxRows)
            Malformed("has a bad row number");
        row_ = number - 1;
        col_ = -1;
    }
    void StartCell(const Attributes& attributes)
    {
        if (const auto ref = attributes.Get("r")) {
            if (xlsx::ParseCellReference(*ref, row_, col_) != xlsx::RefStatus::Ok)
                Malformed("has a bad cell reference");
        } else {
            row_ = std::max<std::int64_t>(row_, 0);
            ++col_;
        }
        type_ = xlsx::TypeOf(attributes.Get("t"));
        hasValue_ = inValue_ = hasInlined_ = false;
        value_.clear();
        mode_ = Mode::Cell;
        cellDepth_ = depth_;
    }
    void FinishCell()
    {
        switch (type_) {
        case xlsx::CellType::SharedString: {
            if (!hasValue_)
                return;
            const std::int64_t index = xlsx::ParseIndex(value_);
            if (index < 0 || index >= static_cast<std::int64_t>(sharedCount_))
                Malformed("refers to a missing shared string");
            sheet_.AddTextAt(row_, col_, static_cast<std::uint32_t>(index));
            return;
        }
        case xlsx::CellType::InlineString:
            if (hasInlined_)
                sheet_.AddText(row_, col_, rich_.text);
            return;
        case xlsx::CellType::FormulaString:
            if (hasValue_)
                sheet_.AddText(row_, col_, xlsx::DecodeEscapes(value_));
            return;
        case xlsx::CellType::Number:
            if (hasValue_)
                sheet_.AddValue(row_, col_);
            return;
        }
    }

    SheetBuilder& sheet_;
    const std::uint32_t sharedCount_;
    Mode mode_ = Mode::Top;
    int depth_ = 0;
    bool inSheetData_ = false;
    std::int64_t row_ = -1;
    std::int64_t col_ = -1;
    int cellDepth_ = 0;
    int skipDepth_ = 0;
    xlsx::CellType type_ = xlsx::CellType::Number;
    bool hasValue_ = false;
    bool inValue_ = false;
    bool hasInlined_ = false;
    std::string value_;
    RichText rich_;  // holds the cell's inline string once hasInlined_
};

}  // namespace

void ScanSharedStrings(MemberStream& stream, SheetBuilder& sheet)
{
    SharedStringsHandler handler(sheet);
    Scan(stream, handler);
}

void ScanSheet(MemberStream& stream, std::uint32_t sharedCount, SheetBuilder& sheet)
{
    SheetHandler handler(sheet, sharedCount);
    Scan(stream, handler);
}

}  // namespace quorv
