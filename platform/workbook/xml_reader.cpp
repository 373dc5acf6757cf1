#include "platform/workbook/xml_reader.h"

#include "platform/workbook/member_stream.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/read_limits.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

namespace quorv {

namespace {

constexpr XML_Char kNamespaceSeparator = '\x01';
constexpr std::size_t kSliceBytes = 64 * 1024;

// A slice's worth of small events at most is kept for the next reader: a
// long text or a crowd of attributes would otherwise stay allocated for good.
constexpr std::size_t kMaxKeptEvents = 4096;
constexpr std::size_t kMaxKeptText = 4096;
constexpr std::size_t kMaxKeptAttributes = 16;

// A parser that has read no more than this is kept for the next reader: its
// buffer then holds at most about as much.
constexpr std::size_t kMaxKeptParserBytes = 1024 * 1024;

struct ParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using OwnedParser = std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree>;

// The parser of the last reader on this thread, reset for the next: making
// one costs a dozen allocations, as much as a small part's whole parse.
OwnedParser& SpareParser()
{
    thread_local OwnedParser spare;
    return spare;
}

XML_Parser MakeParser()
{
    // A reset keeps the namespace separator; handlers and user data are set again below.
    if (OwnedParser spare = std::move(SpareParser()); spare && XML_ParserReset(spare.get(), "UTF-8"))
        return spare.release();
    return XML_ParserCreateNS("UTF-8", kNamespaceSeparator);
}

}  // namespace

// The event queue of the last reader on this thread, for the next: the
// events of a small part would otherwise all be new, each with a name,
// attributes and a text of its own to allocate. Every field an event is read
// by is set again when it is queued.
std::vector<XmlReader::Event>& XmlReader::SpareEvents()
{
    thread_local std::vector<Event> spare;
    return spare;
}

XmlReader::XmlReader(std::string_view data, std::string part)
    : parser_(MakeParser())
    , data_(data)
    , part_(std::move(part))
    , events_(std::move(SpareEvents()))
{
    if (!parser_)
        throw std::bad_alloc();
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &XmlReader::OnStart, &XmlReader::OnEnd);
    XML_SetCharacterDataHandler(parser_, &XmlReader::OnText);
    XML_SetStartDoctypeDeclHandler(parser_, &XmlReader::OnDoctype);
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlReader::XmlReader(MemberStream& stream, std::string part) : XmlReader(std::string_view(), std::move(part))
{
    stream_ = &stream;
}

XmlReader::~XmlReader()
{
    if (fed_ <= kMaxKeptParserBytes && !SpareParser())
        SpareParser().reset(parser_);
    else
        XML_ParserFree(parser_);
    if (events_.size() > kMaxKeptEvents)
        return;
    for (std::size_t i = 0; grewLarge_ && i < touched_; ++i) {  // the others were looked at when last kept
        Event& event = events_[i];
        if (event.text.capacity() > kMaxKeptText)
            std::string().swap(event.text);
        const bool longValue = std::any_of(event.attributes.begin(), event.attributes.end(),
                                           [&](const auto& a) { return a.second.capacity() > kMaxKeptText; });
        if (event.attributes.size() > kMaxKeptAttributes || longValue)
            std::vector<std::pair<Name, std::string>>().swap(event.attributes);
    }
    SpareEvents() = std::move(events_);
}

void XmlReader::Fail(const std::string& what) const
{
    long line = static_cast<long>(XML_GetCurrentLineNumber(parser_));
    if (current_ && stream_) {
        line = current_->line;
    } else if (current_ && current_->offset >= 0) {
        const auto end = std::min(static_cast<std::size_t>(current_->offset), data_.size());
        line = 1 + static_cast<long>(std::count(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
    }
    throw WorkbookError(part_ + " XML " + what + " at line " + std::to_string(line));
}

XmlReader::Event& XmlReader::Push(Token token)
{
    if (queued_ == events_.size())
        events_.emplace_back();
    Event& event = events_[queued_++];
    touched_ = std::max(touched_, queued_);
    event.token = token;
    // The byte offset is cheap to take; the line is counted only for a message.
    event.offset = XML_GetCurrentByteIndex(parser_);
    if (stream_)
        event.line = static_cast<long>(XML_GetCurrentLineNumber(parser_));
    return event;
}

void XmlReader::SetName(Name& name, const XML_Char* qualified)
{
    const std::size_t length = std::strlen(qualified);
    std::size_t local = length;  // local names are short: scan from the end
    while (local > 0 && qualified[local - 1] != kNamespaceSeparator)
        --local;
    name.local.assign(qualified + local, length - local);
    if (local == 0) {
        name.ns = 0;
        return;
    }
    const std::string_view ns(qualified, local - 1);
    if (lastNs_ == 0 || namespaces_[lastNs_ - 1] != ns) {
        const auto index = static_cast<std::size_t>(std::find(namespaces_.begin(), namespaces_.end(), ns) -
                                                    namespaces_.begin());
        if (index == namespaces_.size())
            namespaces_.emplace_back(ns);
        lastNs_ = index + 1;
    }
    name.ns = lastNs_;
}

// No exception may unwind through expat: the callbacks stop the parse instead.
void XmlReader::Refuse(const char* why) noexcept
{
    if (refusal_.empty())
        refusal_ = why;
    XML_StopParser(parser_, XML_FALSE);
}

void XmlReader::OnStart(void* self, const XML_Char* name, const XML_Char** attributes)
{
    auto* reader = static_cast<XmlReader*>(self);
    if (++reader->parseDepth_ > limits::kMaxXmlDepth)
        return reader->Refuse("is nested too deeply");
    try {
        Event& event = reader->Push(Token::StartElement);
        reader->SetName(event.name, name);
        event.attributeCount = 0;
        for (const XML_Char** a = attributes; a[0]; a += 2) {
            if (event.attributeCount == event.attributes.size())
                event.attributes.emplace_back();
            auto& [key, value] = event.attributes[event.attributeCount++];
            reader->SetName(key, a[0]);
            value.assign(a[1]);
            reader->grewLarge_ |= value.capacity() > kMaxKeptText;
        }
        reader->grewLarge_ |= event.attributes.size() > kMaxKeptAttributes;
    } catch (const std::bad_alloc&) {
        reader->Refuse("cannot be read: out of memory");
    }
}

void XmlReader::OnEnd(void* self, const XML_Char* name)
{
    auto* reader = static_cast<XmlReader*>(self);
    --reader->parseDepth_;
    try {
        reader->SetName(reader->Push(Token::EndElement).name, name);
    } catch (const std::bad_alloc&) {
        reader->Refuse("cannot be read: out of memory");
    }
}

void XmlReader::OnText(void* self, const XML_Char* text, int length)
{
    auto* reader = static_cast<XmlReader*>(self);
    try {
        // Expat hands text over in pieces; pieces in a row make one token.
        std::string* kept = nullptr;
        if (reader->queued_ > reader->next_ && reader->events_[reader->queued_ - 1].token == Token::Characters) {
            kept = &reader->events_[reader->queued_ - 1].text;
            kept->append(text, static_cast<std::size_t>(length));
        } else {
            kept = &reader->Push(Token::Characters).text;
            kept->assign(text, static_cast<std::size_t>(length));
        }
        reader->grewLarge_ |= kept->capacity() > kMaxKeptText;
    } catch (const std::bad_alloc&) {
        reader->Refuse("cannot be read: out of memory");
    }
}

void XmlReader::OnDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    // Workbook parts never carry one; refusing it shuts out entity expansion
    // and external entities in one stroke.
    static_cast<XmlReader*>(self)->Refuse("has a document type declaration, which is not accepted,");
}

XmlReader::Token XmlReader::Next()
{
    while (next_ == queued_) {
        if (finished_) {
            current_ = nullptr;
            return Token::EndDocument;
        }
        // Parse a slice at a time and hand out the events it queued: far
        // cheaper than stopping the parser at every event.
        next_ = queued_ = 0;
        if (!ParseSlice()) {
            current_ = nullptr;
            Fail(refusal_.empty() ? "is malformed" : refusal_);
        }
    }
    current_ = &events_[next_++];
    if (current_->token == Token::StartElement)
        ++depth_;
    else if (current_->token == Token::EndElement)
        --depth_;
    return current_->token;
}

// The same slices whether the document lies in memory or comes from a
// stream, so that both meet a fault at the same event.
bool XmlReader::ParseSlice()
{
    std::string_view data = data_.substr(offset_);
    bool last = true;
    if (stream_) {
        // One byte beyond the slice tells whether it is the last.
        while (staging_.size() - stagingFront_ <= kSliceBytes && !stream_->Ended()) {
            if (stagingFront_ > 0) {
                staging_.erase(0, stagingFront_);
                stagingFront_ = 0;
            }
            staging_.append(stream_->Next({}));
        }
        data = std::string_view(staging_).substr(stagingFront_);
        last = stream_->Ended();
    }
    const std::size_t slice = std::min(kSliceBytes, data.size());
    last = last && slice == data.size();
    const XML_Status status = XML_Parse(parser_, data.data(), static_cast<int>(slice), last ? XML_TRUE : XML_FALSE);
    fed_ += slice;
    if (stream_)
        stagingFront_ += slice;
    else
        offset_ += slice;
    finished_ = last;
    return status != XML_STATUS_ERROR;
}

void XmlReader::SkipElement()
{
    const int target = depth_ - 1;
    while (depth_ > target)
        if (Next() == Token::EndDocument)
            Fail("is malformed");
}

std::string_view XmlReader::name() const
{
    return current_ ? std::string_view(current_->name.local) : std::string_view();
}

std::string_view XmlReader::namespaceUri() const
{
    return current_ ? Namespace(current_->name.ns) : std::string_view();
}

std::optional<std::string_view> XmlReader::Attribute(std::string_view local, std::string_view ns) const
{
    if (!current_ || current_->token != Token::StartElement)
        return std::nullopt;
    for (std::size_t i = 0; i < current_->attributeCount; ++i) {
        const auto& [key, value] = current_->attributes[i];
        if (key.local == local && Namespace(key.ns) == ns)
            return std::string_view(value);
    }
    return std::nullopt;
}

std::string_view XmlReader::text() const
{
    return current_ && current_->token == Token::Characters ? std::string_view(current_->text) : std::string_view();
}

}  // namespace quorv
