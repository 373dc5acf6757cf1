/*
 * Passes a fixed stock of buffers round between a writing and a reading side: Take, fill, Give,
 * then Next, read, Return. No further pieces are made, so a writer that runs ahead waits in Take
 * until one comes back. Close lets the queued pieces be read to the end, while Stop discards them
 * and makes waiting calls return false.
 */
#include "base/piece_pipe.h"

namespace quorv {

PiecePipe::PiecePipe(std::size_t pieces, std::size_t pieceBytes)
{
    m_empty.resize(pieces);
    for (Piece& piece : m_empty)
        piece.bytes.resize(pieceBytes);
}

bool PiecePipe::Take(Piece& piece)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_stopped || !m_empty.empty(); });
    if (m_stopped)
        return false;
    piece = std::move(m_empty.back());
    m_empty.pop_back();
    piece.size = 0;
    return true;
}

bool PiecePipe::Give(Piece&& piece)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_stopped)
            return false;
        m_full.push_back(std::move(piece));
    }
    // Both sides wait on one condition variable, so waking a single thread could reach one whose
    // condition has not changed.
    m_changed.notify_all();
    return true;
}

void PiecePipe::Close()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_changed.notify_all();
}

bool PiecePipe::Next(Piece& piece)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_stopped || m_closed || !m_full.empty(); });
    if (m_stopped || m_full.empty())
        return false;
    piece = std::move(m_full.front());
    m_full.pop_front();
    return true;
}

void PiecePipe::Return(Piece&& piece)
{
    {
        const std::lock_guard lock(m_mutex);
        m_empty.push_back(std::move(piece));
    }
    m_changed.notify_all();
}

void PiecePipe::Stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_full.clear();
    }
    m_changed.notify_all();
}

}  // namespace quorv
