#include "platform/workbook/member_stream.h"

#include "platform/workbook/read_error.h"
#include "platform/workbook/zip_archive.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace quorv {

namespace {

std::atomic<InflatePlace> g_place{InflatePlace::BySize};

}  // namespace

void SetInflatePlace(InflatePlace place)
{
    g_place.store(place, std::memory_order_relaxed);
}

// A deflated member is inflated here with ISA-L, which on x86-64 inflates
// sheet XML about twice as fast as zlib; libzip then only hands over the
// compressed bytes. Stored members and other methods go through libzip.
struct MemberStream::Raw {
    inflate_state state;
    std::vector<unsigned char> input = std::vector<unsigned char>(std::size_t{64} << 10);
    bool inputEnded = false;
    std::uint32_t expectedCrc = 0;
};

MemberStream::MemberStream(const ZipArchive& zip, const std::string& name, ProgressShare share)
    : name_(name), share_(share)
{
    ZipArchive::MemberSizes sizes;
    file_ = zip.Open(name, sizes);
    if (!file_)
        throw WorkbookError("the workbook lacks its part " + name);
    if (sizes.deflated && sizes.crc) {
        zip_fclose(file_);
        file_ = zip.Open(name, sizes, true);
        raw_ = true;
        rawState_ = std::make_unique<Raw>();
        isal_inflate_init(&rawState_->state);
        rawState_->state.crc_flag = ISAL_DEFLATE;
        rawState_->expectedCrc = *sizes.crc;
    }
    declared_ = sizes.declared;
    compressed_ = sizes.compressed;
    if (share_.inflatedTotal <= 0)
        share_.inflatedTotal = declared_;
    // A member's recorded size bounds what it inflates to (more is damage),
    // so a small one never holds the calling thread for long.
    const InflatePlace place = g_place.load(std::memory_order_relaxed);
    const bool here = place == InflatePlace::CallingThread ||
                      (place == InflatePlace::BySize && declared_ >= 0 && declared_ <= kInflateHereBytes);
    if (here)
        return;
    pipe_.emplace(kPieces, kHeadroom + kPieceBytes);
    thread_ = std::thread([this] { Produce(); });
}

MemberStream::~MemberStream()
{
    if (pipe_)
        pipe_->Stop();
    if (thread_.joinable())
        thread_.join();
    zip_fclose(file_);
}

void MemberStream::Produce()
{
    try {
        Inflate();
    } catch (...) {
        error_ = std::current_exception();
    }
    pipe_->Close();
}

namespace {

ZipArchive::MemberSizes Recorded(std::int64_t declared, std::int64_t compressed)
{
    ZipArchive::MemberSizes sizes;
    sizes.declared = declared;
    sizes.compressed = compressed;
    return sizes;
}

}  // namespace

bool MemberStream::Fill(Piece& piece)
{
    // zip_fread gives at most what one inflate call made.
    const ZipArchive::MemberSizes sizes = Recorded(declared_, compressed_);
    std::size_t size = 0;
    bool end = false;
    while (size < kPieceBytes) {
        const std::size_t got = InflateSome(piece.bytes.data() + kHeadroom + size, kPieceBytes - size);
        if (got == 0) {
            end = true;
            break;
        }
        size += got;
        inflated_ += static_cast<std::int64_t>(got);
        ZipArchive::CheckInflated(name_, inflated_, sizes);
    }
    piece.size = size;
    return end;
}

void MemberStream::Inflate()
{
    for (;;) {
        Piece piece;
        if (!pipe_->Take(piece))
            return;
        const bool end = Fill(piece);
        if (piece.size == 0)
            pipe_->Return(std::move(piece));
        else if (!pipe_->Give(std::move(piece)))
            return;
        if (end) {
            ZipArchive::CheckComplete(name_, inflated_, Recorded(declared_, compressed_));
            return;
        }
    }
}

bool MemberStream::FillHere(Piece& piece)
{
    // As the second thread would: a failure while filling drops the piece,
    // and a short member still hands its last piece out before failing.
    if (error_)
        std::rethrow_exception(error_);
    if (inflateEnded_)
        return false;
    if (spare_.empty()) {
        piece.bytes.resize(kHeadroom + kPieceBytes);
    } else {
        piece = std::move(spare_.back());
        spare_.pop_back();
    }
    try {
        inflateEnded_ = Fill(piece);
        if (inflateEnded_)
            ZipArchive::CheckComplete(name_, inflated_, Recorded(declared_, compressed_));
    } catch (...) {
        error_ = std::current_exception();
        if (!inflateEnded_ || piece.size == 0) {
            GiveBack(piece);
            throw;
        }
    }
    if (piece.size == 0) {
        GiveBack(piece);
        return false;
    }
    return true;
}

std::size_t MemberStream::InflateSome(char* out, std::size_t room)
{
    const auto damaged = [this](const std::string& why) {
        return WorkbookError("damaged zip: cannot inflate " + name_ + ": " + why);
    };
    if (!raw_) {
        const zip_int64_t got = zip_fread(file_, out, room);
        if (got < 0)
            throw damaged(zip_file_strerror(file_));
        return static_cast<std::size_t>(got);
    }
    Raw& raw = *rawState_;
    inflate_state& state = raw.state;
    for (;;) {
        if (state.block_state == ISAL_BLOCK_FINISH) {
            if (crc_ != raw.expectedCrc)
                throw damaged("CRC error");
            return 0;
        }
        if (state.avail_in == 0 && !raw.inputEnded) {
            const zip_int64_t got = zip_fread(file_, raw.input.data(), raw.input.size());
            if (got < 0)
                throw damaged(zip_file_strerror(file_));
            raw.inputEnded = got == 0;
            state.next_in = raw.input.data();
            state.avail_in = static_cast<std::uint32_t>(got);
        }
        state.next_out = reinterpret_cast<std::uint8_t*>(out);
        state.avail_out = static_cast<std::uint32_t>(room);
        if (isal_inflate(&state) < 0)
            throw damaged("invalid compressed data");
        const std::size_t got = room - state.avail_out;
        crc_ = crc32_gzip_refl(crc_, reinterpret_cast<const unsigned char*>(out), got);
        if (got > 0)
            return got;
        if (state.block_state != ISAL_BLOCK_FINISH && raw.inputEnded && state.avail_in == 0)
            throw damaged("the compressed data ends too soon");
    }
}

bool MemberStream::TakeFilled(Piece& piece)
{
    if (!pipe_)
        return FillHere(piece);
    if (pipe_->Next(piece))
        return true;
    if (error_)
        std::rethrow_exception(error_);
    return false;
}

void MemberStream::GiveBack(Piece& piece)
{
    if (!piece.bytes.empty()) {
        if (pipe_)
            pipe_->Return(std::move(piece));
        else
            spare_.push_back(std::move(piece));
    }
    piece = {};
}

void MemberStream::Report()
{
    ProgressShare& s = share_;
    if (!s.progress || s.inflatedTotal <= 0)
        return;
    const double part = static_cast<double>(s.inflatedBefore + handedOut_) / static_cast<double>(s.inflatedTotal);
    ReportDone(s.progress, static_cast<std::int64_t>(static_cast<double>(s.fileBytes) * std::min(part, 1.0)));
}

std::string_view MemberStream::Next(std::string_view carry)
{
    ThrowIfCancelled(share_.progress);
    Piece piece;
    if (finished_ || !TakeFilled(piece)) {
        // The carry is all that is left; it still lies where it lay.
        finished_ = true;
        return carry;
    }
    handedOut_ += static_cast<std::int64_t>(piece.size);
    Report();
    const std::size_t size = piece.size;
    char* data = piece.bytes.data() + kHeadroom;
    if (carry.size() <= kHeadroom) {
        // The usual case: the carry (a token cut by the piece's end) goes
        // just in front of the new data.
        if (!carry.empty())
            std::memmove(data - carry.size(), carry.data(), carry.size());
        GiveBack(held_);
        held_ = std::move(piece);  // the bytes stay where they are
        return std::string_view(data - carry.size(), carry.size() + size);
    }
    // A long carry: join it with new data until the join holds twice as much.
    std::string joined;
    joined.reserve(2 * carry.size() + kPieceBytes);
    joined.assign(carry);
    GiveBack(held_);
    joined.append(data, size);
    GiveBack(piece);
    Piece more;
    while (joined.size() < 2 * carry.size() && TakeFilled(more)) {
        handedOut_ += static_cast<std::int64_t>(more.size);
        joined.append(more.bytes.data() + kHeadroom, more.size);
        GiveBack(more);
    }
    Report();
    joined_.swap(joined);
    return joined_;
}

ProgressShare ShareOf(ReadProgress* progress, std::int64_t inflatedBefore, std::int64_t inflatedTotal)
{
    ProgressShare share;
    share.progress = progress;
    share.fileBytes = progress ? progress->total.load(std::memory_order_relaxed) : 0;
    share.inflatedBefore = inflatedBefore;
    share.inflatedTotal = inflatedTotal;
    return share;
}

void MemberStream::Drain()
{
    GiveBack(held_);
    Piece piece;
    while (!finished_ && TakeFilled(piece))
        GiveBack(piece);
    finished_ = true;
}

}  // namespace quorv
