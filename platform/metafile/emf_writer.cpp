#include "platform/metafile/emf_writer.h"

#include "platform/metafile/emf_constants.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace quorv::emf {

namespace {

struct PseudoDeleter {
    void operator()(U_PSEUDO_OBJ* po) const { U_PO_free(&po); }
};
using PseudoPtr = std::unique_ptr<U_PSEUDO_OBJ, PseudoDeleter>;

template <typename T>
void patch(std::vector<std::uint8_t>& bytes, std::size_t offset, const T& value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

// EMR_EOF without a palette. (libUEMF's constructor wants its own file
// tracker, which this writer does not use.)
char* eofRecord()
{
    const std::uint32_t fields[5] = {EmrEof, 20, 0, 16, 20};  // type, size, no palette, offset, size again
    char* record = static_cast<char*>(std::malloc(sizeof fields));
    if (record)
        std::memcpy(record, fields, sizeof fields);
    return record;
}

}  // namespace

EmfWriter::EmfWriter()
{
    if (emf_htable_create(16, 16, &m_handles) != 0)
        throw std::bad_alloc();
    // Bounds, frame and counts are known only at the end; finish() patches them.
    const U_RECTL zero{0, 0, 0, 0};
    append(U_EMRHEADER_set(zero, zero, nullptr, 0, nullptr, U_SIZEL{kDeviceWidthPx, kDeviceHeightPx},
                           U_SIZEL{kDeviceWidthMm, kDeviceHeightMm}, 0));
    U_PSEUDO_OBJ* version = U_PMF_GRAPHICSVERSION_set(U_GV_1_1);
    appendPlus({U_PMR_HEADER_set(1, 1, version, kDpi, kDpi)});
    U_PO_free(&version);
}

EmfWriter::~EmfWriter()
{
    emf_htable_free(&m_handles);
}

void EmfWriter::append(char* record)
{
    if (!record)
        throw std::bad_alloc();
    std::uint32_t size = 0;
    std::memcpy(&size, record + 4, 4);
    m_bytes.insert(m_bytes.end(), record, record + size);
    std::free(record);
    ++m_records;
}

void EmfWriter::appendPlus(std::initializer_list<U_PSEUDO_OBJ*> records)
{
    std::vector<PseudoPtr> owned;
    for (U_PSEUDO_OBJ* po : records)
        owned.emplace_back(po);
    std::vector<char> data(4);
    std::memcpy(data.data(), &kEmfPlusSignature, 4);
    for (const PseudoPtr& po : owned) {
        if (!po)
            throw std::bad_alloc();
        data.insert(data.end(), po->Data, po->Data + po->Used);
    }
    append(U_EMRCOMMENT_set(static_cast<U_CBDATA>(data.size()), data.data()));
}

std::vector<std::uint8_t> EmfWriter::finish(const InkBounds::Inclusive& b)
{
    appendPlus({U_PMR_ENDOFFILE_set()});
    append(eofRecord());

    const U_RECTL bounds{b.left, b.top, b.right, b.bottom};
    const U_RECTL frame{pxToHimetric(b.left), pxToHimetric(b.top), pxToHimetric(b.right), pxToHimetric(b.bottom)};
    patch(m_bytes, offsetof(U_EMRHEADER, rclBounds), bounds);
    patch(m_bytes, offsetof(U_EMRHEADER, rclFrame), frame);
    patch(m_bytes, offsetof(U_EMRHEADER, nBytes), static_cast<std::uint32_t>(m_bytes.size()));
    patch(m_bytes, offsetof(U_EMRHEADER, nRecords), m_records);
    // Slot 0 of the object table is reserved, so the count is the peak + 1.
    patch(m_bytes, offsetof(U_EMRHEADER, nHandles), static_cast<std::uint16_t>(m_handles->peak + 1));
    return std::move(m_bytes);
}

}  // namespace quorv::emf
