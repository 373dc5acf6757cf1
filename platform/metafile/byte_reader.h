// A bounds-checked little-endian cursor over untrusted bytes, used by the
// metafile reader. Every read past the end fails softly: it returns zero and
// leaves ok() false, so decoders check once after a group of reads.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace quorv::emf {

static_assert(std::endian::native == std::endian::little, "the metafile reader assumes a little-endian host");

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : m_data(data) {}

    bool ok() const { return m_ok; }
    std::size_t pos() const { return m_pos; }
    std::size_t remaining() const { return m_ok ? m_data.size() - m_pos : 0; }

    std::uint8_t u8() { return read<std::uint8_t>(); }
    std::uint16_t u16() { return read<std::uint16_t>(); }
    std::uint32_t u32() { return read<std::uint32_t>(); }
    std::int16_t i16() { return read<std::int16_t>(); }
    std::int32_t i32() { return read<std::int32_t>(); }
    float f32() { return read<float>(); }

    void skip(std::size_t n)
    {
        if (!m_ok || n > m_data.size() - m_pos)
            m_ok = false;
        else
            m_pos += n;
    }

    // count UTF-16 code units.
    std::u16string utf16(std::size_t count)
    {
        std::u16string text;
        if (!m_ok || count > (m_data.size() - m_pos) / 2) {
            m_ok = false;
            return text;
        }
        text.resize(count);
        std::memcpy(text.data(), m_data.data() + m_pos, count * 2);
        m_pos += count * 2;
        return text;
    }

private:
    template <typename T>
    T read()
    {
        T value{};
        if (!m_ok || sizeof(T) > m_data.size() - m_pos) {
            m_ok = false;
            return value;
        }
        std::memcpy(&value, m_data.data() + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return value;
    }

    std::span<const std::uint8_t> m_data;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

}  // namespace quorv::emf
