// A byte buffer whose new bytes are left as they are instead of zeroed, for
// the large working buffers of the zip writer and readers: zeroing a
// megabyte that a small archive never touches costs more than writing the
// archive, and touching every page of it costs page faults too.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

namespace quorv {

// Only the bytes written to it may be read.
template <typename Byte>
class UninitialisedBuffer {
public:
    UninitialisedBuffer() = default;
    explicit UninitialisedBuffer(std::size_t size) { resize(size); }
    UninitialisedBuffer(UninitialisedBuffer&& other) noexcept { *this = std::move(other); }
    // The other is left empty, with nothing allocated.
    UninitialisedBuffer& operator=(UninitialisedBuffer&& other) noexcept
    {
        m_bytes = std::move(other.m_bytes);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        return *this;
    }

    Byte* data() { return m_bytes.get(); }
    const Byte* data() const { return m_bytes.get(); }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    // Keeps the bytes that were there, up to the new size.
    void resize(std::size_t size)
    {
        if (size > m_capacity) {
            std::unique_ptr<Byte[]> bytes = std::make_unique_for_overwrite<Byte[]>(size);
            if (m_size > 0)
                std::memcpy(bytes.get(), m_bytes.get(), m_size);
            m_bytes = std::move(bytes);
            m_capacity = size;
        }
        m_size = size;
    }

private:
    std::unique_ptr<Byte[]> m_bytes;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

}  // namespace quorv
