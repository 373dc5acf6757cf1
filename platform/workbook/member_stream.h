// One member of a zip archive, inflated and handed out in pieces as they come,
// so that no whole member is held in memory. A large member is inflated on a
// second thread, so that inflating overlaps parsing; a small one on the
// calling thread as pieces are asked for, where starting a thread would cost
// more than it saves. Both give the same pieces and fail at the same point
// with the same message. Used by the .xlsx and .ods readers for the parts
// that grow with the sheet; small parts go through ZipArchive::Read.
#pragma once

#include "base/piece_pipe.h"
#include "base/progress.h"
#include "platform/workbook/read_error.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct zip_file;

namespace quorv {

class ZipArchive;

class MemberStream;

// Runs `read` over a stream to its end. When reading fails, damage further
// on in the member wins, as it did when members were inflated whole before
// being read; a reader that stops early still has the rest checked.
template <typename Read>
void ReadThrough(MemberStream& stream, Read&& read);

// How a stream's inflated bytes show in a ReadProgress counted in file
// bytes: `inflatedBefore` of `inflatedTotal` were done by earlier streams.
struct ProgressShare {
    ReadProgress* progress = nullptr;
    std::int64_t fileBytes = 0;
    std::int64_t inflatedBefore = 0;
    std::int64_t inflatedTotal = 0;
};

// Where streams inflate: by the member's recorded size (the default), or all
// on one side, so that tests can hold the two paths against each other. Set
// it while no stream is being made.
enum class InflatePlace { BySize, CallingThread, SecondThread };
void SetInflatePlace(InflatePlace place);

class MemberStream {
public:
    // Members whose recorded inflated size is at most this are inflated on
    // the calling thread. Below it a second thread's overlap does not pay for
    // starting it (measured on the .xlsx and .ods readers).
    static constexpr std::int64_t kInflateHereBytes = std::int64_t{256} << 10;

    // The member must exist. Limits and damage are checked as by
    // ZipArchive::Read, with the same messages. The archive must not be used
    // otherwise while the stream lives.
    MemberStream(const ZipArchive& zip, const std::string& name, ProgressShare share = {});
    ~MemberStream();
    MemberStream(const MemberStream&) = delete;
    MemberStream& operator=(const MemberStream&) = delete;

    // The next piece of the member, with `carry` (the unused end of the
    // previous piece, or empty) in front of it. Once the member is done it
    // gives the carry alone and Ended() turns true. A carry longer than the
    // room in front of a piece gets at least as much new data as it holds, so
    // a reader that waits for the end of a long token stays linear.
    // Throws what inflating met once the data before it is handed out, and
    // ReadCancelled when the read is cancelled.
    std::string_view Next(std::string_view carry);

    // Inflates the rest, so that damage further on is reported: a reader that
    // fails on the data calls this first, as a member read whole would have
    // shown the damage before any of its data.
    void Drain();

    bool Ended() const { return finished_; }

    // Whether a second thread inflates this member.
    bool OnSecondThread() const { return pipe_.has_value(); }

    // The inflated size the archive records (-1 when it records none).
    std::int64_t DeclaredSize() const { return declared_; }

private:
    static constexpr std::size_t kPieceBytes = std::size_t{128} << 10;
    static constexpr std::size_t kHeadroom = std::size_t{64} << 10;
    static constexpr std::size_t kPieces = 6;

    // The second thread's loop.
    void Inflate();
    // Fills an empty piece with the next inflated bytes, checking the limits;
    // true when the member ended in it.
    bool Fill(Piece& piece);
    // The next inflated bytes into `out` (at most `room`), 0 at the end.
    std::size_t InflateSome(char* out, std::size_t room);
    struct Raw;
    std::unique_ptr<Raw> rawState_;
    // The buffers of the last stream that inflated on this thread, for the
    // next: making and clearing them anew for each small member costs more
    // than inflating it.
    struct Kept;
    static Kept& KeptHere();
    void Produce();
    // The next filled piece (kHeadroom, then its `size` bytes of data), or
    // false at the end; throws what inflating met.
    bool TakeFilled(Piece& piece);
    // TakeFilled without the second thread: fills a piece here.
    bool FillHere(Piece& piece);
    void GiveBack(Piece& piece);
    void Report();

    std::string name_;
    zip_file* file_ = nullptr;
    std::int64_t declared_ = -1;
    std::int64_t compressed_ = -1;
    bool raw_ = false;  // file_ gives deflate data, which Inflate inflates itself
    std::uint32_t crc_ = 0;
    ProgressShare share_;

    std::optional<PiecePipe> pipe_;  // only when a second thread inflates
    std::vector<Piece> spare_;        // the empty pieces, when none does
    std::exception_ptr error_;        // set by the producer before it closes the pipe
    std::int64_t inflated_ = 0;       // by the producer
    bool inflateEnded_ = false;       // by the producer, on the calling thread
    std::int64_t handedOut_ = 0;      // by the consumer

    Piece held_;          // the piece the last view points into (no bytes when none)
    std::string joined_;  // a long carry and what follows it
    bool finished_ = false;
    std::thread thread_;
};

template <typename Read>
void ReadThrough(MemberStream& stream, Read&& read)
{
    try {
        read();
    } catch (const WorkbookError&) {
        stream.Drain();
        throw;
    }
    stream.Drain();
}

// The share of a read's progress for a stream that starts after
// `inflatedBefore` of `inflatedTotal` bytes (0: the stream's own size).
ProgressShare ShareOf(ReadProgress* progress, std::int64_t inflatedBefore, std::int64_t inflatedTotal);

}  // namespace quorv
