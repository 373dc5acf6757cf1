#include "platform/metafile/emf_writer.h"

#include "platform/metafile/emf_constants.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace quorv::emf {

namespace {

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

// The size of the last recording made on this thread. The next is most
// likely the same picture again (the window records each diagram it shows),
// so its bytes are reserved at once rather than grown into step by step.
std::size_t& lastRecordingSize()
{
    thread_local std::size_t size = 0;
    return size;
}

}  // namespace

EmfWriter::EmfWriter()
{
    // Bounded, so a huge picture once does not make every later small one hold as much.
    constexpr std::size_t kMaxReserved = 4 << 20;
    m_bytes.reserve(std::min(lastRecordingSize(), kMaxReserved));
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

void EmfWriter::put(const void* bytes, std::size_t size)
{
    const std::size_t end = m_bytes.size();
    m_bytes.resize(end + size);
    std::memcpy(m_bytes.data() + end, bytes, size);
}

void EmfWriter::append(char* record)
{
    if (!record)
        throw std::bad_alloc();
    const std::unique_ptr<char, decltype(&std::free)> owned(record, &std::free);
    std::uint32_t size = 0;
    std::memcpy(&size, record + 4, 4);
    put(record, size);
    ++m_records;
}

std::uint8_t* EmfWriter::appendRecord(std::uint32_t type, std::size_t size)
{
    const std::size_t start = m_bytes.size();
    m_bytes.resize(start + size, 0);
    const std::uint32_t fields[2] = {type, static_cast<std::uint32_t>(size)};
    std::memcpy(m_bytes.data() + start, fields, sizeof fields);
    ++m_records;
    return m_bytes.data() + start + sizeof fields;
}

void EmfWriter::appendPlus(std::initializer_list<PlusRecord> records)
{
    // Written in place rather than through U_EMRCOMMENT_set: the same bytes
    // without a copy of the records and a record of their own on the heap.
    std::size_t data = sizeof kEmfPlusSignature;
    for (const PlusRecord& record : records) {
        if (!record.valid())
            throw std::bad_alloc();
        data += record.bytes().size();
    }
    const std::size_t padded = (data + 3) & ~std::size_t{3};
    const std::uint32_t fields[3] = {EmrComment, static_cast<std::uint32_t>(sizeof fields + padded),
                                     static_cast<std::uint32_t>(data)};  // type, size, cbData
    put(fields, sizeof fields);
    put(&kEmfPlusSignature, sizeof kEmfPlusSignature);
    for (const PlusRecord& record : records)
        put(record.bytes().data(), record.bytes().size());
    m_bytes.resize(m_bytes.size() + padded - data, 0);
    ++m_records;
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
    lastRecordingSize() = m_bytes.size();
    // A picture much smaller than the last one does not keep the room reserved for it.
    if (m_bytes.capacity() > 2 * m_bytes.size())
        m_bytes.shrink_to_fit();
    return std::move(m_bytes);
}

}  // namespace quorv::emf
