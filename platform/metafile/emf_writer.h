// Assembles the bytes of an EMF+ dual metafile: EMF records made with
// libUEMF's constructors, EMF+ records wrapped in EMR_COMMENT, the header
// patched with bounds, frame and counts at the end. Used by MetafileRecorder.
#pragma once

#include "platform/metafile/ink_extent.h"

#include <cstdint>
#include <initializer_list>
#include <new>
#include <vector>

extern "C" {
#include <upmf.h>
}

namespace quorv::emf {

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

    // Wraps EMF+ records (freed here) into one EMR_COMMENT.
    void appendPlus(std::initializer_list<U_PSEUDO_OBJ*> records);

    // Handle table for the helpers that allocate object slots.
    EMFHANDLES* handles() { return m_handles; }

    // Appends EmfPlusEndOfFile and EMR_EOF, and fills in the header.
    std::vector<std::uint8_t> finish(const InkBounds::Inclusive& bounds);

private:
    std::vector<std::uint8_t> m_bytes;
    std::uint32_t m_records = 0;
    EMFHANDLES* m_handles = nullptr;
};

}  // namespace quorv::emf
