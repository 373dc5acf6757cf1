// Assembles the bytes of an EMF+ dual metafile: EMF records made with
// libUEMF's constructors, EMF+ records wrapped in EMR_COMMENT, the header
// patched with bounds, frame and counts at the end. Used by MetafileRecorder.
#pragma once

#include "platform/metafile/emf_constants.h"
#include "platform/metafile/ink_extent.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

extern "C" {
#include <upmf.h>
}

namespace quorv::emf {

// One EMF+ record for EmfWriter::appendPlus: made by a U_PMR_*_set function
// (and freed with this), or the bytes of one made earlier and kept. Not
// explicit, so that a brace list may mix both kinds.
class PlusRecord {
public:
    PlusRecord(U_PSEUDO_OBJ* made) : m_made(made)
    {
        if (made)
            m_bytes = std::string_view(made->Data, made->Used);
    }
    PlusRecord(std::string_view kept) : m_bytes(kept.data() ? kept : std::string_view("", 0)) {}

    // False when the constructor that made the record ran out of memory.
    bool valid() const { return m_bytes.data() != nullptr; }
    std::string_view bytes() const { return m_bytes; }

private:
    struct Free {
        void operator()(U_PSEUDO_OBJ* po) const { U_PO_free(&po); }
    };
    std::unique_ptr<U_PSEUDO_OBJ, Free> m_made;
    std::string_view m_bytes;  // no data only for a record that could not be made
};

class EmfWriter {
public:
    // Starts with EMR_HEADER and the EmfPlusHeader (dual, video display, 96 DPI).
    EmfWriter();
    ~EmfWriter();
    EmfWriter(const EmfWriter&) = delete;
    EmfWriter& operator=(const EmfWriter&) = delete;

    // Takes a record made by a U_EMR*_set / *_set function (freed here).
    // Throws std::bad_alloc when the constructor returned null.
    void append(char* record);

    // Appends a record of fixed fields in place: the bytes libUEMF's
    // constructor of that record makes, without a record of its own on the heap.
    template <class... Fields>
    void appendFields(std::uint32_t type, const Fields&... fields)
    {
        static_assert((std::is_trivially_copyable_v<Fields> && ...));
        constexpr std::size_t size = 8 + (sizeof(Fields) + ... + 0);
        static_assert(size % 4 == 0, "records are whole 32-bit words");
        std::uint8_t* at = appendRecord(type, size);
        ((std::memcpy(at, &fields, sizeof fields), at += sizeof fields), ...);
    }

    // Appends a record of size bytes (a multiple of four) with its type and
    // size filled in and the rest zero. Returns where the fields after the
    // size go, valid until the next append.
    std::uint8_t* appendRecord(std::uint32_t type, std::size_t size);

    // Wraps EMF+ records into one EMR_COMMENT. Throws std::bad_alloc when
    // one of them could not be made.
    void appendPlus(std::initializer_list<PlusRecord> records);

    // Wraps one EMF+ record of fixed fields, then UTF-16 text padded to four
    // bytes, into an EMR_COMMENT, written in place like appendFields: a label
    // writes several such records a line.
    template <class... Fields>
    void appendPlusFields(std::uint16_t type, std::uint16_t flags, std::u16string_view text, const Fields&... fields)
    {
        static_assert((std::is_trivially_copyable_v<Fields> && ...));
        constexpr std::size_t kPlusHeader = 12;  // type, flags, size, data size
        const std::size_t record =
            kPlusHeader + (sizeof(Fields) + ... + 0) + ((text.size() * 2 + 3) & ~std::size_t{3});
        std::uint8_t* at = appendRecord(EmrComment, 16 + record);  // type, size, cbData, "EMF+", the record
        auto put = [&at](const auto& field) {
            std::memcpy(at, &field, sizeof field);
            at += sizeof field;
        };
        put(static_cast<std::uint32_t>(4 + record));
        put(kEmfPlusSignature);
        put(type);
        put(flags);
        put(static_cast<std::uint32_t>(record));
        put(static_cast<std::uint32_t>(record - kPlusHeader));
        (put(fields), ...);
        if (!text.empty())
            std::memcpy(at, text.data(), text.size() * 2);
    }

    // Handle table for the helpers that allocate object slots.
    EMFHANDLES* handles() { return m_handles; }

    // Appends EmfPlusEndOfFile and EMR_EOF, and fills in the header.
    std::vector<std::uint8_t> finish(const InkBounds::Inclusive& bounds);

private:
    void put(const void* bytes, std::size_t size);

    std::vector<std::uint8_t> m_bytes;
    std::uint32_t m_records = 0;
    EMFHANDLES* m_handles = nullptr;
};

}  // namespace quorv::emf
