/*
 * Turns a tally into JSON text: the sets, then one object per region mask, then the statistics if
 * given. WriteRegionsJson sends it all through a JsonWriter, which gathers text in a buffer and
 * passes blocks to the flush callback; RegionsJson takes the same path with a callback that
 * appends to a string. A failed block is remembered but does not stop the writing. The caller must
 * therefore end with Finish, which hands on the last block and reports the result.
 */
#include "app/region_json.h"

#include "app/statistics_json.h"
#include "model/set_model.h"
#include "platform/workbook/text_decoding.h"

#include <QString>

#include <cstdio>
#include <span>

namespace quorv {

namespace {

constexpr std::size_t kBlockBytes = std::size_t{64} << 10;

// Expects valid UTF-8 and escapes just what JSON requires: quotes, backslashes and control
// characters below 0x20. The bytes of multi-byte characters are 0x80 or higher and go through
// unchanged; the unsigned casts keep them from looking negative where char is signed.
void AppendEscaped(std::string& out, std::string_view clean)
{
    // Runs that need no escape go in whole.
    std::size_t plain = 0;
    while (plain < clean.size()) {
        const auto u = static_cast<unsigned char>(clean[plain]);
        if (u < 0x20 || u == '"' || u == '\\')
            break;
        ++plain;
    }
    out.append(clean.substr(0, plain));
    for (const char c : clean.substr(plain)) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
}

// Appends the literal of `utf8`. Valid UTF-8 goes in as it is; anything else
// through Qt's decoder, whose replacement characters (and dropped leading
// byte-order mark) the output has always had.
void AppendString(std::string& out, std::string_view utf8)
{
    out += '"';
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size());
    if (IsValidUtf8(bytes) && !utf8.starts_with("\xEF\xBB\xBF")) {
        AppendEscaped(out, utf8);
    } else {
        const QByteArray clean = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUtf8();
        AppendEscaped(out, std::string_view(clean.constData(), static_cast<std::size_t>(clean.size())));
    }
    out += '"';
}

}  // namespace

JsonWriter::JsonWriter(std::function<bool(std::string_view)> flush) : flush_(std::move(flush))
{
    // Escapes can make a string longer than the size given to Reserve, so the buffer may pass
    // kBlockBytes; the extra 1024 bytes take small overruns without a new allocation.
    buffer_.reserve(kBlockBytes + 1024);
}

// Hands on the buffer when the next piece would push it past 65536 bytes: with 65000 gathered and
// 600 to come, the 65000 go out first. A piece larger than a block is not split, so a block can be
// longer than that.
void JsonWriter::Reserve(std::size_t bytes)
{
    if (buffer_.size() + bytes > kBlockBytes && !buffer_.empty()) {
        // The call stands left of && so that it still runs after an earlier failure, while ok_
        // stays false once it is false.
        ok_ = flush_(buffer_) && ok_;
        buffer_.clear();
    }
}

JsonWriter& JsonWriter::operator<<(std::string_view text)
{
    Reserve(text.size());
    buffer_ += text;
    return *this;
}

JsonWriter& JsonWriter::operator<<(long long number)
{
    // The longest value, -9223372036854775808, needs 20 characters and a null.
    char digits[24];
    const int length = std::snprintf(digits, sizeof digits, "%lld", number);
    return *this << std::string_view(digits, static_cast<std::size_t>(length));
}

void JsonWriter::String(std::string_view utf8)
{
    Reserve(utf8.size() + 2);
    AppendString(buffer_, utf8);
}

bool JsonWriter::Finish()
{
    if (!buffer_.empty()) {
        ok_ = flush_(buffer_) && ok_;
        buffer_.clear();
    }
    return ok_;
}

std::string JsonString(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size() + 2);
    AppendString(out, utf8);
    return out;
}

std::string JsonSetsOpening(int setCount, const std::vector<SetColumn>& sets, const std::string& listKey,
                            bool itemsKnown)
{
    std::string out = itemsKnown ? "{\n" : "{\n  \"itemsKnown\": false,\n";
    out += "  \"setCount\": " + std::to_string(setCount) + ",\n  \"sets\": [";
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const SetColumn& set = sets[i];
        out += i ? ",\n    " : "\n    ";
        // Numbers start at 1, so the set at index i has number i + 1 and bit i in a region's mask.
        out += "{\"number\": " + std::to_string(i + 1) + ", \"column\": " + JsonString(set.letter) +
               ", \"header\": " + JsonString(set.header) + ", \"total\": " + std::to_string(set.total) + "}";
    }
    out += sets.empty() ? "],\n  \"" : "\n  ],\n  \"";
    return out + listKey + "\": [";
}

void WriteRegionFields(const TallyResult& tally, int mask, JsonWriter& out)
{
    const int setCount = tally.setCount;
    // Counts and items are stored by listed position, not by mask, so the mask is translated once
    // here and the result indexes both.
    const int position = ListedRegionPosition(tally, mask);
    const auto pos = static_cast<std::size_t>(position);
    out << "{\"mask\": " << mask << ", \"position\": " << position << ", \"sets\": [";
    bool first = true;
    for (int set = 1; set <= setCount; ++set) {
        // Bit 0 stands for set 1: mask 5 is binary 101 and lists sets 1 and 3.
        if (mask & (1 << (set - 1))) {
            out << (first ? "" : ", ") << set;
            first = false;
        }
    }
    out << "], \"count\": " << tally.counts[pos];
    if (!tally.itemsKnown)
        return;
    out << ", \"items\": [";
    for (std::size_t i = 0; i < tally.itemStarts[pos].size(); ++i) {
        if (i)
            out << ", ";
        out.String(tally.Item(position, i));
    }
    out << "]";
}

void WriteRegionsJson(const TallyResult& tally, JsonWriter& out, const OverlapStatistics* statistics)
{
    out << JsonSetsOpening(tally.setCount, tally.sets, "regions", tally.itemsKnown);
    const int regionSlots = ListedRegionSlots(tally);
    // Mask 0 contains no set and is left out; with 8 slots, masks 1 to 7 are written.
    for (int mask = 1; mask < regionSlots; ++mask) {
        out << (mask > 1 ? ",\n    " : "\n    ");
        WriteRegionFields(tally, mask, out);
        out << "}";
    }
    out << (regionSlots > 1 ? "\n  ]" : "]");
    if (statistics)
        out << StatisticsJsonMember(*statistics);
    out << "\n}\n";
}

std::string RegionsJson(const TallyResult& tally, const OverlapStatistics* statistics)
{
    std::string json;
    JsonWriter out([&json](std::string_view block) {
        json += block;
        return true;
    });
    WriteRegionsJson(tally, out, statistics);
    // Without this the text still in the buffer would be missing from json. The result can be
    // ignored because the callback above returns true in every case.
    out.Finish();
    return json;
}

}  // namespace quorv
