/*
 * Turns metafile bytes into drawing operations in one pass, stopping at the first damaged record.
 * parseMetafile checks the header through readEmfHeader, then walks the records, testing each
 * one's size, type and contents before a decoder sees it. EMF+ comments go through readPlusRecords
 * to one decoder and other records to a second, each filling its own list. Which list is returned
 * is settled only after the end record.
 */
#include "platform/metafile/metafile_reader.h"

#include "platform/metafile/byte_reader.h"
#include "platform/metafile/emf_constants.h"
#include "platform/metafile/record_decoders.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

extern "C" {
#include <uemf.h>
#include <uemf_endian.h>
#include <uemf_safe.h>
}

namespace quorv {

namespace {

// Returning nullopt_t lets callers with different optional types store the message and refuse in
// one statement.
std::nullopt_t fail(std::string* error, std::string message)
{
    if (error)
        *error = std::move(message);
    return std::nullopt;
}

constexpr std::uint32_t kLastRecordType = 122;  // EMR_COLORMATCHTOPROFILEW

// Reserved and rare types libUEMF has no check for (it would print a
// warning); we do not draw them either, so they are passed over.
bool libUemfChecks(std::uint32_t type)
{
    // For these types parseMetafile skips only the check of the contents; the size check still
    // applies.
    constexpr std::uint32_t unchecked[] = {69,  96,  97,  102, 103, 105, 106, 107, 109,
                                           110, 111, 112, 113, 117, 119, 120, 121};
    return std::find(std::begin(unchecked), std::end(unchecked), type) == std::end(unchecked);
}

std::string at(std::size_t offset)
{
    return " at byte " + std::to_string(offset);
}

// Splits the EMF+ records out of one comment's payload (after "EMF+").
bool readPlusRecords(std::span<const std::uint8_t> payload, emf::PlusDecoder& decoder, ParsedMetafile& parsed,
                     bool firstComment, std::string& problem)
{
    std::size_t pos = 0;
    bool first = firstComment;
    while (pos < payload.size()) {
        emf::ByteReader head(payload.subspan(pos));
        const std::uint16_t type = head.u16();
        const std::uint16_t flags = head.u16();
        const std::uint32_t size = head.u32();
        const std::uint32_t dataSize = head.u32();
        // The order matters: size is known to be at least 12 before 12 is taken from it, so the
        // unsigned subtraction cannot wrap. The minimum also makes every step move pos forward. A
        // size of 16 allows at most 4 bytes of data.
        if (!head.ok() || size < 12 || size % 4 != 0 || size > payload.size() - pos || dataSize > size - 12) {
            problem = "an EMF+ record has a bad size";
            return false;
        }
        // The dual flag counts only in the very first EMF+ record of the file's first EMF+
        // comment.
        if (first && type == emf::PlusHeader)
            parsed.dualHeader = (flags & 1) != 0;
        first = false;
        // Each record overwrites this, so after the loop it tells whether the last one was the end
        // of file.
        parsed.plusEndOfFile = type == emf::PlusEndOfFile;
        // The decoder sees dataSize bytes only, not the padding that may follow them.
        if (!decoder.record(type, flags, emf::ByteReader(payload.subspan(pos + 12, dataSize)))) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%04x", unsigned(type));
            problem = std::string("an EMF+ record of type 0x") + hex + " is malformed";
            return false;
        }
        pos += size;
    }
    return true;
}

}  // namespace

std::optional<EmfHeaderInfo> readEmfHeader(std::span<const std::uint8_t> bytes, std::string* error)
{
    emf::ByteReader in(bytes);
    const std::uint32_t type = in.u32();
    const std::uint32_t size = in.u32();
    EmfHeaderInfo h;
    // A braced list is evaluated from left to right, so the four reads land in left, top, right,
    // bottom order. Function arguments would not promise that.
    h.bounds = {in.i32(), in.i32(), in.i32(), in.i32()};
    h.frame = {in.i32(), in.i32(), in.i32(), in.i32()};
    const std::uint32_t signature = in.u32();
    const std::uint32_t version = in.u32();
    h.nBytes = in.u32();
    h.nRecords = in.u32();
    h.nHandles = in.u16();
    in.skip(2 + 12);  // reserved, description, palette
    h.deviceWidthPx = in.i32();
    h.deviceHeightPx = in.i32();
    h.deviceWidthMm = in.i32();
    h.deviceHeightMm = in.i32();
    // None of the values read above is judged before this test, since short input would make them
    // meaningless.
    if (!in.ok())
        return fail(error, "The data is too short to be an enhanced metafile.");
    if (type != emf::EmrHeader || signature != emf::kHeaderSignature)
        return fail(error, "The data is not an enhanced metafile (no EMF header).");
    if (version != 0x00010000u || size < emf::kHeaderMinSize || size % 4 != 0 || size > bytes.size())
        return fail(error, "The enhanced metafile's header is damaged.");
    if (h.nBytes < size || h.nBytes > bytes.size())
        return fail(error, "The enhanced metafile is truncated: its header announces " + std::to_string(h.nBytes) +
                               " bytes, " + std::to_string(bytes.size()) + " are there.");
    // Widths must stay representable: right - left + 1 in an int.
    const std::int64_t width = std::int64_t(h.bounds.right) - h.bounds.left + 1;
    // Worked out in 64 bits, where extreme edges cannot overflow. Zero is allowed: edges 0 and -1
    // describe an empty picture.
    const std::int64_t height = std::int64_t(h.bounds.bottom) - h.bounds.top + 1;
    if (width < 0 || height < 0 || width > INT32_MAX || height > INT32_MAX)
        return fail(error, "The enhanced metafile's bounds are damaged.");
    return h;
}

std::optional<ParsedMetafile> parseMetafile(std::span<const std::uint8_t> bytes, std::string* error)
{
    ParsedMetafile parsed;
    const std::optional<EmfHeaderInfo> header = readEmfHeader(bytes, error);
    if (!header)
        return std::nullopt;
    parsed.header = *header;

    std::vector<DrawOp> plusOps, emfOps;
    emf::PlusDecoder plus(plusOps);
    emf::EmfDecoder plain(emfOps);
    bool sawPlus = false;
    bool sawEof = false;
    // Bytes beyond the size the header announces are ignored.
    const std::span<const std::uint8_t> data = bytes.first(header->nBytes);
    const char* const limit = reinterpret_cast<const char*>(data.data() + data.size());
    std::size_t pos = 0;
    while (pos < data.size()) {
        if (sawEof)
            return fail(error, "The enhanced metafile has records after its end record" + at(pos) + ".");
        // Eight bytes must be left before libUEMF looks at a record, as its type and size take
        // four each.
        const char* record = reinterpret_cast<const char*>(data.data() + pos);
        std::uint32_t size = 0, type = 0;
        // libUEMF checks that the record's declared size fits the buffer,
        // then that the counts and offsets inside it stay within that size.
        // (Its last argument set means "the bytes are in host order".)
        if (data.size() - pos < 8 || !U_emf_record_sizeok(record, limit, &size, &type, 1) || size < 8 ||
            size % 4 != 0 || size > data.size() - pos)
            return fail(error, "The enhanced metafile has a record with a bad size" + at(pos) + ".");
        if (type == 0 || type > kLastRecordType)
            return fail(error, "The enhanced metafile has a record of unknown type " + std::to_string(type) + at(pos) +
                                   ".");
        if (libUemfChecks(type) && !U_emf_record_safe(record))
            return fail(error, "The enhanced metafile has a damaged record of type " + std::to_string(type) + at(pos) +
                                   ".");
        // Refuses both a first record that is not a header and a header anywhere later.
        if ((pos == 0) != (type == emf::EmrHeader))
            return fail(error, "The enhanced metafile's header is misplaced" + at(pos) + ".");
        ++parsed.recordCount;
        const std::span<const std::uint8_t> rec = data.subspan(pos, size);

        // Type, size, cbData and identifier take four bytes each, hence 16. A shorter comment goes
        // to the plain decoder.
        if (type == emf::EmrComment && size >= 16) {
            emf::ByteReader c(rec.subspan(8));
            const std::uint32_t cbData = c.u32();
            const std::uint32_t ident = c.u32();
            if (ident == emf::kEmfPlusSignature) {
                // cbData counts the identifier and the payload, but not the 12 bytes before them.
                // In a record of 32 bytes it may reach 20, which leaves 16 for EMF+ records.
                if (!c.ok() || cbData < 4 || cbData > size - 12)
                    return fail(error, "The enhanced metafile has a comment longer than its record" + at(pos) + ".");
                std::string problem;
                // The header is record 1, so a count of 2 means this comment follows it directly.
                const bool firstComment = !sawPlus && parsed.recordCount == 2;
                // Cleared first, because a comment with an empty payload would otherwise keep the
                // answer of an earlier one.
                parsed.plusEndOfFile = false;
                if (!readPlusRecords(rec.subspan(16, cbData - 4), plus, parsed, firstComment, problem))
                    return fail(error, "The enhanced metafile is damaged: " + problem + at(pos) + ".");
                sawPlus = true;
            }
        } else if (type == emf::EmrEof) {
            sawEof = true;
        } else if (type != emf::EmrHeader) {
            // Decoded even when EMF+ records are present: damage here still refuses the file, and
            // highestHandle comes from this decoder.
            if (!plain.record(type, rec))
                return fail(error, "The enhanced metafile has a damaged record of type " + std::to_string(type) +
                                       at(pos) + ".");
            // Any EMF record between the EMF+ end and EMR_EOF breaks that pairing.
            parsed.plusEndOfFile = false;
        }
        pos += size;
    }
    // Data cut off exactly between two records passes all the checks in the loop, so the missing
    // end is caught here.
    if (!sawEof)
        return fail(error, "The enhanced metafile is truncated: it has no end record.");
    plus.finish();
    plain.finish();
    parsed.highestHandle = plain.highestHandle();
    parsed.fromEmfPlus = sawPlus;
    // One EMF+ comment is enough to choose that list, even if it holds no operations; the two are
    // never mixed.
    parsed.ops = sawPlus ? std::move(plusOps) : std::move(emfOps);
    return parsed;
}

}  // namespace quorv
