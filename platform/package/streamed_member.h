// One member of a zip archive written in pieces as its bytes are made: the
// calling thread fills pieces and a second thread deflates them into the
// archive, so that making and compressing overlap and memory stays bounded
// whatever the member's size. Used by the listing writer for its first sheet.
#pragma once

#include "base/piece_pipe.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <thread>

namespace quorv {

class ZipWriter;

class StreamedMember {
public:
    // Begins the member in `zip` (ZipWriter::Begin) and starts the second
    // thread. The archive must not be used otherwise until Close or the
    // destructor.
    StreamedMember(ZipWriter& zip, std::string_view name, std::uint64_t sizeBound, int level);
    // Without Close, stops the second thread and drops what it had not
    // written: the member stays unfinished and the archive unusable.
    ~StreamedMember();
    StreamedMember(const StreamedMember&) = delete;
    StreamedMember& operator=(const StreamedMember&) = delete;

    // Room for `bytes` more, or null once the archive has failed (its
    // Error() says why).
    char* Room(std::size_t bytes);
    // The bytes written up to `end`, which Room returned.
    void Used(const char* end) { m_piece.size = static_cast<std::size_t>(end - m_piece.bytes.data()); }
    bool Append(std::string_view text);

    // Hands on what is left, waits for the second thread and ends the
    // member; false when the archive failed.
    bool Close();

private:
    // Pieces of this size, a few at a time: enough to keep both threads
    // busy, little memory.
    static constexpr std::size_t kPieceBytes = std::size_t{256} << 10;
    static constexpr std::size_t kPieces = 4;

    bool Hand();
    void Compress();

    ZipWriter& m_zip;
    PiecePipe m_pipe;
    Piece m_piece;
    bool m_held = false;     // m_piece is the maker's
    bool m_begun = false;    // the archive took the member
    bool m_closed = false;
    bool m_written = true;   // by the second thread, read after joining it
    std::thread m_thread;
};

}  // namespace quorv
