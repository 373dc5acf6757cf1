/*
 * Turns a listing into CSV rows, region by region, and writes them to a file. WriteListingCsv
 * makes each region's field once, then gathers rows in one reused block and passes it to the write
 * callback whenever it is full. AppendField does no more than a field needs, from a plain copy to
 * repair and quoting. WriteListingCsvTo supplies a callback that writes to a PackageFile, and
 * commits the file after the last block.
 */
#include "platform/listing/listing_csv.h"

#include "base/utf8.h"
#include "platform/package/package_file.h"
#include "platform/package/xml_escape.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace quorv {

namespace {

// Bytes gathered before a block goes out: large enough that the writes cost
// little, small enough to stay in the cache.
constexpr std::size_t kBlockBytes = std::size_t{256} << 10;

// Items between two looks at the progress.
constexpr std::size_t kItemsPerCheck = 4096;

// What a byte asks of its field: nothing, quotes round the field, or a look
// at the UTF-8 sequence it starts.
enum ByteKind : unsigned char { Plain = 0, Quoted = 1, NotAscii = 2 };

// Built at compile time so that AppendField can classify a field with one lookup a byte; bytes not
// set here stay Plain.
constexpr std::array<unsigned char, 256> kByteKinds = [] {
    std::array<unsigned char, 256> kinds{};
    for (const char c : {'"', ',', '\n', '\r'})
        kinds[static_cast<unsigned char>(c)] = Quoted;
    for (std::size_t b = 0x80; b < 256; ++b)
        kinds[b] = NotAscii;
    return kinds;
}();

// The text with each byte that is not part of well-formed UTF-8 as U+FFFD,
// so that every reader takes the file as UTF-8.
std::string ValidUtf8(std::string_view text)
{
    std::string clean;
    clean.reserve(text.size() + 8);
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p < end) {
        std::uint32_t codePoint = 0;
        const std::size_t length = *p < 0x80 ? 1 : package::Utf8Sequence(p, end, codePoint);
        if (length == 0) {
            clean += "\xEF\xBF\xBD";
            // Just one byte is skipped, so the next is tried as the start of a sequence of its
            // own.
            ++p;
        } else {
            clean.append(reinterpret_cast<const char*>(p), length);
            p += length;
        }
    }
    return clean;
}

void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    // Each round copies through the next quote and adds a second, so a"b comes out as "a""b".
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos; text.remove_prefix(quote + 1)) {
        out.append(text.substr(0, quote + 1));
        out += '"';
    }
    out.append(text);
    out += '"';
}

// One field, quoted only when it has to be.
void AppendField(std::string& out, std::string_view text)
{
    unsigned kinds = 0;
    // The kinds are bit flags, so one pass gathers all that the field needs.
    for (const char c : text)
        kinds |= kByteKinds[static_cast<unsigned char>(c)];
    if (kinds == Plain) {
        out.append(text);
        return;
    }
    // Declared out here because text may point into it until the field is appended.
    std::string clean;
    if ((kinds & NotAscii) &&
        !IsValidUtf8({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})) {
        // The repair adds no quote, comma or line break, so kinds still holds for the repaired
        // text.
        clean = ValidUtf8(text);
        text = clean;
    }
    if (kinds & Quoted)
        AppendQuoted(out, text);
    else
        out.append(text);
}

}  // namespace

bool IsCsvListingPath(std::string_view path)
{
    if (path.size() < 4)
        return false;
    const std::string_view extension = path.substr(path.size() - 4);
    // Changes ASCII letters only, so the locale has no say.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return extension[0] == '.' && lower(extension[1]) == 'c' && lower(extension[2]) == 's' &&
           lower(extension[3]) == 'v';
}

bool WriteListingCsv(const ListingSource& listing, const std::function<bool(std::string_view)>& write,
                     ReadProgress* progress)
{
    const int columns = listing.ColumnCount();
    const RegionsSheet& regions = listing.Regions();
    // Each region's field once, ready to follow every item of it.
    std::vector<std::string> regionFields(static_cast<std::size_t>(columns));
    std::int64_t total = 0;
    for (int c = 0; c < columns; ++c) {
        const auto column = static_cast<std::size_t>(c);
        std::string& field = regionFields[column];
        field += ',';
        // A column beyond the regions given falls back on the listing's own header.
        AppendField(field, column < regions.regions.size() ? regions.regions[column].sets : listing.Header(c));
        field += '\n';
        total += static_cast<std::int64_t>(listing.ItemCount(c));
    }
    if (progress)
        progress->total.store(total, std::memory_order_relaxed);

    std::string block;
    // The size is checked after a row is added, so the extra room is for the row that carries the
    // block past its limit.
    block.reserve(kBlockBytes + 1024);
    block += "item,region\n";
    std::int64_t written = 0;
    for (int c = 0; c < columns; ++c) {
        const std::string& region = regionFields[static_cast<std::size_t>(c)];
        const std::size_t count = listing.ItemCount(c);
        for (std::size_t i = 0; i < count; ++i) {
            AppendField(block, listing.Item(c, i));
            block += region;
            if (block.size() >= kBlockBytes) {
                if (!write(block))
                    return false;
                block.clear();
            }
            // Cancelling is noticed here alone, every 4096 items. With 10,000 items the counts
            // reported are 4096, 8192 and, after the loops, 10,000.
            if (++written % kItemsPerCheck == 0) {
                ReportDone(progress, written);
                if (progress && progress->cancelled.load(std::memory_order_relaxed))
                    return false;
            }
        }
    }
    if (!block.empty() && !write(block))
        return false;
    ReportDone(progress, written);
    return true;
}

ListingWriteResult WriteListingCsvTo(const ListingSource& listing, const std::string& path, ReadProgress* progress,
                                     mode_t mode, PackageFile::Kind kind)
{
    PackageFile file(path, kind);
    if (!file.Create(mode))
        return {{}, "cannot create " + path + ": " + std::strerror(errno), false, {}};
    // Stays 0 unless a write fails, which is how a failure is later told from a cancel.
    int writeError = 0;
    const auto write = [&](std::string_view bytes) {
        // A write may take fewer bytes than asked, so the rest is offered again. Interruption by a
        // signal is no failure, and a write of nothing counts as EIO, which ends the loop.
        while (!bytes.empty()) {
            const ssize_t n = ::write(file.fd(), bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                writeError = n < 0 ? errno : EIO;
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    };
    if (!WriteListingCsv(listing, write, progress)) {
        if (writeError == 0)
            return {{}, {}, true, {}};
        return {{}, "cannot save " + path + ": " + std::strerror(writeError), false, {}};
    }
    // Reached only with every block written, so a partial file is never committed.
    if (!file.Commit())
        return {{}, "cannot save " + path + ": " + std::strerror(errno), false, {}};
    return {path, {}, false, {}};
}

}  // namespace quorv
