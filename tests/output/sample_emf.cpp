/*
 * Builds an enhanced metafile in memory, record by record, and can also hand it over parsed as a
 * Metafile. The libUEMF records are appended in file order, the end record is laid out by hand,
 * and the header's totals are patched last, because they are known only once everything else is in
 * place.
 */
#include "sample_emf.h"

extern "C" {
#include <uemf.h>
}

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace quorv::test {

namespace {

// Takes over record and frees it after copying. The length comes from its second 32-bit word,
// where an EMF record keeps its own size.
void Append(std::vector<std::uint8_t>& out, char* record)
{
    if (!record)
        throw std::runtime_error("libUEMF could not build a record");
    std::uint32_t size = 0;
    std::memcpy(&size, record + 4, 4);
    out.insert(out.end(), record, record + size);
    std::free(record);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    std::memcpy(out.data() + at, &v, 4);
}

}  // namespace

std::vector<std::uint8_t> SampleEmfBytes(int widthPx, int heightPx, int variant, int ellipses)
{
    std::vector<std::uint8_t> bytes;
    const U_RECTL bounds{0, 0, widthPx - 1, heightPx - 1};
    // The frame is in hundredths of a millimetre: 1400 px gives 1399 * 2540 / 96 = 37015, rounded
    // down.
    const U_RECTL frame{0, 0, (widthPx - 1) * 2540 / 96, (heightPx - 1) * 2540 / 96};
    // 1920 x 1440 px on 508 x 381 mm: exactly 96 pixels per inch.
    Append(bytes, U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, U_SIZEL{1920, 1440}, U_SIZEL{508, 381}, 0));
    // Only the left edge varies: variant 7 starts at 17 instead of 10, and the positions repeat
    // after 100 ellipses.
    for (int i = 0; i < ellipses; ++i)
        Append(bytes, U_EMRELLIPSE_set(U_RECTL{10 + variant + i % 100, 10, widthPx - 11, heightPx - 11}));

    // EMR_EOF: no palette entries, the palette offset, and its own size last.
    const std::size_t eof = bytes.size();
    bytes.resize(eof + 20);
    Put32(bytes, eof, U_EMR_EOF);
    Put32(bytes, eof + 4, 20);
    Put32(bytes, eof + 8, 0);
    Put32(bytes, eof + 12, 16);
    Put32(bytes, eof + 16, 20);

    // The header's totals: bytes, records, and a handle table of slot 0 only.
    Put32(bytes, 48, std::uint32_t(bytes.size()));
    Put32(bytes, 52, std::uint32_t(2 + ellipses));
    const std::uint16_t handles = 1;
    std::memcpy(bytes.data() + 56, &handles, 2);
    return bytes;
}

Metafile SampleMetafile(int widthPx, int heightPx, int variant, int ellipses)
{
    std::string error;
    Metafile m = Metafile::fromBytes(SampleEmfBytes(widthPx, heightPx, variant, ellipses), &error);
    if (m.isNull())
        throw std::runtime_error("sample metafile refused: " + error);
    return m;
}

}  // namespace quorv::test
