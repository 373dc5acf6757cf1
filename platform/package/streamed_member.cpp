/*
 * Passes a member's bytes from the calling thread to a compressing thread through a pipe of
 * reusable pieces. Room finds space in the held piece or takes another, Used records how far it is
 * filled, Hand gives it to the pipe, and Compress writes it to the archive and returns it. Close
 * or the destructor joins the thread.
 */
#include "platform/package/streamed_member.h"

#include "platform/package/zip_writer.h"

#include <cstring>
#include <utility>

namespace quorv {

StreamedMember::StreamedMember(ZipWriter& zip, std::string_view name, std::uint64_t sizeBound, int level)
    : m_zip(zip), m_pipe(kPieces, kPieceBytes)
{
    m_begun = m_zip.Begin(name, sizeBound, level);
    if (m_begun)
        m_thread = std::thread([this] { Compress(); });
    else
        m_pipe.Stop();
}

StreamedMember::~StreamedMember()
{
    if (!m_closed)
        m_pipe.Stop();
    if (m_thread.joinable())
        m_thread.join();
}

void StreamedMember::Compress()
{
    Piece piece;
    while (m_pipe.Next(piece)) {
        const bool written = m_zip.Write({piece.bytes.data(), piece.size});
        m_pipe.Return(std::move(piece));
        // Stopping the pipe is how the calling thread learns of a failed write, once it needs
        // another piece.
        if (!written) {
            m_written = false;
            m_pipe.Stop();
            return;
        }
    }
}

bool StreamedMember::Hand()
{
    m_held = false;
    return m_pipe.Give(std::move(m_piece));
}

char* StreamedMember::Room(std::size_t bytes)
{
    // The space has to be contiguous, so a piece may go on part-filled: with 262000 of 262144
    // bytes used, 144 are left and a request for 200 takes another piece.
    if (m_held && m_piece.bytes.size() - m_piece.size >= bytes)
        return m_piece.bytes.data() + m_piece.size;
    if (m_held && m_piece.size > 0 && !Hand())
        return nullptr;
    if (!m_held) {
        if (!m_pipe.Take(m_piece))
            return nullptr;
        m_held = true;
    }
    if (m_piece.bytes.size() < bytes)
        m_piece.bytes.resize(bytes);  // one write larger than a piece
    return m_piece.bytes.data();
}

bool StreamedMember::Append(std::string_view text)
{
    char* out = Room(text.size());
    if (!out)
        return false;
    std::memcpy(out, text.data(), text.size());
    Used(out + text.size());
    return true;
}

bool StreamedMember::Close()
{
    if (m_closed)
        return false;
    const bool handed = !m_held || m_piece.size == 0 || Hand();
    m_closed = true;
    if (handed)
        m_pipe.Close();
    else
        m_pipe.Stop();
    // m_written is a plain bool set by the other thread, so it is read only after the join; End
    // likewise has to follow the last Write.
    if (m_thread.joinable())
        m_thread.join();
    return m_begun && handed && m_written && m_zip.End();
}

}  // namespace quorv
