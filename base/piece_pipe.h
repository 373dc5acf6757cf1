// Pieces of a byte stream handed from the thread that makes them to the one
// that consumes them, a fixed number circulating so that memory stays bounded
// whatever the stream's length. Used where a second thread overlaps the work:
// a zip member deflated into the archive as it is made (package/streamed_member.h)
// and a workbook member inflated for the reader (workbook/member_stream.h).
#pragma once

#include "base/uninitialised_buffer.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace quorv {

struct Piece {
    UninitialisedBuffer<char> bytes;  // its capacity; only `size` of them are data
    std::size_t size = 0;
};

class PiecePipe {
public:
    PiecePipe(std::size_t pieces, std::size_t pieceBytes);

    // The maker's side. Take waits for an empty piece and Give hands a
    // filled one on; both return false once the consumer has stopped.
    bool Take(Piece& piece);
    bool Give(Piece&& piece);
    // No more pieces will come.
    void Close();

    // The consumer's side. Next waits for a filled piece and returns false
    // once the maker has closed and every piece was had, or either side
    // stopped; Return gives the piece back for refilling (the maker may
    // return one it took and had nothing for).
    bool Next(Piece& piece);
    void Return(Piece&& piece);

    // Either side gives up: waiting and later calls on both sides return
    // false at once, and pieces not yet consumed are dropped.
    void Stop();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Piece> m_empty;
    std::deque<Piece> m_full;
    bool m_closed = false;
    bool m_stopped = false;
};

}  // namespace quorv
