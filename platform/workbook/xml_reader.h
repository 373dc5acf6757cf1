// Pull reader over one XML part of a workbook (.xlsx or .ods), on top of
// expat. Refuses a document type declaration (so no entity is ever declared or
// resolved), malformed XML and nesting beyond the depth limit. Text and
// attribute values come out as UTF-8.
#pragma once

#include <expat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorv {

class MemberStream;

class XmlReader {
public:
    enum class Token { StartElement, EndElement, Characters, EndDocument };

    // `part` names the document in messages ("sheet", "shared strings", ...).
    // The data must outlive the reader.
    XmlReader(std::string_view data, std::string part);
    // Reads a zip member as it is inflated, never holding it whole. Lines in
    // messages are then counted as the XML parser counts them.
    XmlReader(MemberStream& stream, std::string part);
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // The next token; EndDocument once the document is done. Throws
    // WorkbookError on malformed XML, a DTD or too deep nesting.
    Token Next();
    // Skips the rest of the element just started.
    void SkipElement();

    [[noreturn]] void Fail(const std::string& what) const;

    // Of the current element (start or end): local name and namespace.
    std::string_view name() const;
    std::string_view namespaceUri() const;
    bool Is(std::string_view ns, std::string_view local) const { return name() == local && namespaceUri() == ns; }
    // Of the current start element; nullopt when absent.
    std::optional<std::string_view> Attribute(std::string_view local, std::string_view ns = {}) const;
    // Of the current Characters token (a text run may come in several).
    std::string_view text() const;
    // Elements open around the current token, the current start element included.
    int depth() const { return depth_; }

private:
    // A name as expat gives it ("namespace\x01local"), split: the namespace
    // is interned, so that each event copies only the short local name.
    struct Name {
        std::string local;
        std::size_t ns = 0;  // 1 + index in namespaces_, 0 for none
    };
    struct Event {
        Token token;
        Name name;
        std::vector<std::pair<Name, std::string>> attributes;
        std::size_t attributeCount = 0;
        std::string text;
        long long offset = -1;  // in the document, for the line of a message
        long line = 0;          // the same, when reading a stream
    };
    bool ParseSlice();
    static std::vector<Event>& SpareEvents();

    Event& Push(Token token);
    void Refuse(const char* why) noexcept;
    void SetName(Name& name, const XML_Char* qualified);
    std::string_view Namespace(std::size_t ns) const { return ns == 0 ? std::string_view() : namespaces_[ns - 1]; }
    static void OnStart(void* self, const XML_Char* name, const XML_Char** attributes);
    static void OnEnd(void* self, const XML_Char* name);
    static void OnText(void* self, const XML_Char* text, int length);
    static void OnDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int);

    XML_Parser parser_;
    std::string_view data_;
    MemberStream* stream_ = nullptr;
    std::string staging_;         // read from the stream, not yet parsed
    std::size_t stagingFront_ = 0;
    std::string part_;
    std::vector<Event> events_;  // queued by the callbacks, reused
    std::size_t queued_ = 0;
    std::size_t touched_ = 0;  // events this reader has queued into, the most at once
    bool grewLarge_ = false;   // an event now holds more than the next reader may be left
    std::size_t next_ = 0;
    const Event* current_ = nullptr;
    std::size_t offset_ = 0;  // of the next slice to parse
    std::size_t fed_ = 0;     // bytes given to the parser
    bool finished_ = false;
    std::vector<std::string> namespaces_;
    std::size_t lastNs_ = 0;
    std::string refusal_;  // why a callback aborted the parse
    int parseDepth_ = 0;
    int depth_ = 0;
};

}  // namespace quorv
