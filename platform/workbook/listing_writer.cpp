#include "platform/workbook/listing_writer.h"

#include "platform/workbook/cell_xml.h"
#include "platform/workbook/listing_package.h"
#include "platform/workbook/piece_pipe.h"
#include "platform/workbook/read_limits.h"
#include "platform/workbook/zip_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace quorv {

namespace {

// Cells between two looks at the progress: often enough that a cancel stops
// the write at once, rarely enough to cost nothing.
constexpr std::int64_t kCellsPerCheck = 4096;

// The sheet's XML goes to the compressing thread in pieces of this size, a
// few at a time: enough to keep both threads busy, little memory.
constexpr std::size_t kPieceBytes = std::size_t{256} << 10;
constexpr std::size_t kPieces = 4;

// The most bytes a row's own markup takes: <row r="1048576"> and </row>.
constexpr std::size_t kMaxRowMarkup = 32;

// The first sheet's layout, known before a byte of it is written.
struct SheetShape {
    std::vector<std::size_t> counts;  // items per column
    std::size_t rows = 0;             // rows of items below the header row
    std::int64_t cells = 0;           // header cells and items
    std::uint64_t xmlBound = 0;       // the most bytes the sheet's XML can take: does its zip entry need Zip64?
    std::string dimension;            // the used range, "A1" when there is none
};

// Measures the sheet, or says why it does not fit in one.
std::string Measure(const ListingSource& sheet, SheetShape& shape)
{
    const int columns = sheet.ColumnCount();
    const int headers = sheet.HeaderCount();
    if (columns > limits::kMaxColumns || headers > limits::kMaxColumns)
        return "the listing has more columns than a sheet";
    shape.counts.resize(static_cast<std::size_t>(columns));
    shape.cells = headers;
    std::uint64_t itemBytes = 0;
    int firstColumn = headers > 0 ? 0 : -1;
    int lastColumn = headers - 1;
    for (int c = 0; c < columns; ++c) {
        const std::size_t count = sheet.ItemCount(c);
        if (count >= static_cast<std::size_t>(limits::kMaxRows))
            return "column " + std::to_string(c + 1) + " has more items than a sheet has rows";
        shape.counts[static_cast<std::size_t>(c)] = count;
        shape.rows = std::max(shape.rows, count);
        shape.cells += static_cast<std::int64_t>(count);
        if (count > 0) {
            firstColumn = firstColumn < 0 ? c : std::min(firstColumn, c);
            lastColumn = std::max(lastColumn, c);
        }
        for (std::size_t i = 0; i < count; ++i)
            itemBytes += std::min<std::size_t>(sheet.Item(c, i).size(), 4 * cell_xml::kMaxCellChars);
    }
    for (int j = 0; j < headers; ++j)
        itemBytes += std::min<std::size_t>(sheet.Header(j).size(), 4 * cell_xml::kMaxCellChars);
    shape.xmlBound = cell_xml::kMaxEscapedPerByte * itemBytes +
                     cell_xml::kMaxCellMarkup * static_cast<std::uint64_t>(shape.cells) +
                     kMaxRowMarkup * (shape.rows + 1) + (std::uint64_t{4} << 10);
    if (firstColumn < 0) {
        shape.dimension = "A1";
    } else {
        // The header row when there is one, else the first row of items.
        const std::int64_t firstRow = headers > 0 ? 0 : 1;
        shape.dimension = cell_xml::CellRef(firstRow, firstColumn);
        const std::int64_t lastRow = static_cast<std::int64_t>(shape.rows);
        if (lastRow != firstRow || lastColumn != firstColumn)
            shape.dimension += ":" + cell_xml::CellRef(lastRow, lastColumn);
    }
    return {};
}

// Fills pieces of the pipe with XML and hands each on when the next bytes
// would not fit.
class PieceWriter {
public:
    explicit PieceWriter(PiecePipe& pipe) : m_pipe(pipe) {}

    // Room for `bytes` more, or null once the consumer has stopped.
    char* Room(std::size_t bytes)
    {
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
            m_piece.bytes.resize(bytes);  // one cell larger than a piece
        return m_piece.bytes.data();
    }
    // The bytes written up to `end`, which Room returned.
    void Used(const char* end) { m_piece.size = static_cast<std::size_t>(end - m_piece.bytes.data()); }

    bool Append(std::string_view text)
    {
        char* out = Room(text.size());
        if (!out)
            return false;
        std::memcpy(out, text.data(), text.size());
        Used(out + text.size());
        return true;
    }
    // Hands on what is left.
    bool Finish() { return !m_held || m_piece.size == 0 || Hand(); }

private:
    bool Hand()
    {
        m_held = false;
        return m_pipe.Give(std::move(m_piece));
    }

    PiecePipe& m_pipe;
    Piece m_piece;
    bool m_held = false;
};

enum class MakeResult { Done, Cancelled, Stopped };

// The first sheet's XML, row by row: row 1 the headers, then each column's
// items down in tally order.
MakeResult MakeSheet(const ListingSource& sheet, const SheetShape& shape, PieceWriter& out, ReadProgress* progress)
{
    if (!out.Append(listing_package::WorksheetStart(shape.dimension, true)))
        return MakeResult::Stopped;

    const int columnCount = std::max(sheet.HeaderCount(), sheet.ColumnCount());
    std::vector<std::array<char, 3>> letters(static_cast<std::size_t>(columnCount));
    std::vector<std::uint8_t> letterCount(letters.size());
    for (std::size_t c = 0; c < letters.size(); ++c)
        letterCount[c] = static_cast<std::uint8_t>(cell_xml::ColumnName(static_cast<int>(c), letters[c].data()));

    char ref[16];
    char digits[12];
    std::size_t digitCount = 0;
    // Writes the cell at column c of the current row; false once the consumer stopped.
    const auto cell = [&](int c, std::string_view text) {
        const auto column = static_cast<std::size_t>(c);
        std::memcpy(ref, letters[column].data(), letterCount[column]);
        std::memcpy(ref + letterCount[column], digits, digitCount);
        char* p = out.Room(cell_xml::MaxTextCellBytes(text));
        if (!p)
            return false;
        out.Used(cell_xml::TextCell({ref, letterCount[column] + digitCount}, text, p));
        return true;
    };
    const auto startRow = [&](std::size_t row) {
        digitCount = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, row + 1).ptr - digits);
        char* p = out.Room(kMaxRowMarkup);
        if (!p)
            return false;
        p = std::copy_n("<row r=\"", 8, p);
        p = std::copy_n(digits, digitCount, p);
        p = std::copy_n("\">", 2, p);
        out.Used(p);
        return true;
    };

    if (sheet.HeaderCount() > 0) {
        if (!startRow(0))
            return MakeResult::Stopped;
        for (int j = 0; j < sheet.HeaderCount(); ++j)
            if (!cell(j, sheet.Header(j)))
                return MakeResult::Stopped;
        if (!out.Append("</row>"))
            return MakeResult::Stopped;
    }

    // Columns that still have items below the current row, left to right,
    // and the row where the shortest of them ends.
    std::vector<int> live;
    for (int c = 0; c < sheet.ColumnCount(); ++c)
        if (shape.counts[static_cast<std::size_t>(c)] > 0)
            live.push_back(c);
    const auto shortest = [&] {
        std::size_t end = shape.rows;
        for (const int c : live)
            end = std::min(end, shape.counts[static_cast<std::size_t>(c)]);
        return end;
    };
    std::size_t nextEnd = shortest();
    std::int64_t written = 0;
    for (std::size_t i = 0; i < shape.rows; ++i) {
        if (i == nextEnd) {
            std::erase_if(live, [&](int c) { return shape.counts[static_cast<std::size_t>(c)] <= i; });
            nextEnd = shortest();
        }
        if (!startRow(i + 1))
            return MakeResult::Stopped;
        for (const int c : live) {
            if (!cell(c, sheet.Item(c, i)))
                return MakeResult::Stopped;
            if (++written % kCellsPerCheck == 0) {
                ReportDone(progress, written);
                if (progress && progress->cancelled.load(std::memory_order_relaxed))
                    return MakeResult::Cancelled;
            }
        }
        if (!out.Append("</row>"))
            return MakeResult::Stopped;
    }
    if (!out.Append(listing_package::WorksheetEnd()) || !out.Finish())
        return MakeResult::Stopped;
    ReportDone(progress, shape.cells);
    return MakeResult::Done;
}

// The sheet's XML made on this thread and compressed into the archive on a
// second one, so that making and compressing overlap.
MakeResult StreamSheet(const ListingSource& sheet, const SheetShape& shape, ZipWriter& zip, ReadProgress* progress)
{
    PiecePipe pipe(kPieces, kPieceBytes);
    std::thread compressor([&] {
        Piece piece;
        while (pipe.Next(piece)) {
            const bool written = zip.Write({piece.bytes.data(), piece.size});
            pipe.Return(std::move(piece));
            if (!written) {
                pipe.Stop();
                return;
            }
        }
    });
    // Whatever happens here, the compressor is stopped and joined.
    struct Joiner {
        PiecePipe& pipe;
        std::thread& thread;
        bool finished = false;
        ~Joiner()
        {
            if (!finished)
                pipe.Stop();
            thread.join();
        }
    } joiner{pipe, compressor};

    PieceWriter out(pipe);
    const MakeResult made = MakeSheet(sheet, shape, out, progress);
    if (made == MakeResult::Done) {
        pipe.Close();
        joiner.finished = true;
    }
    return made;
}

// The new file, removed again unless the listing was written whole.
class NewFile {
public:
    explicit NewFile(std::string path) : m_path(std::move(path)) {}
    ~NewFile()
    {
        Close();
        if (!m_kept)
            ::unlink(m_path.c_str());
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    bool Create(mode_t mode)
    {
        m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        m_kept = m_fd < 0;  // a file that was there before is never removed
        return m_fd >= 0;
    }
    int fd() const { return m_fd; }
    bool Close()
    {
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }
    void Keep() { m_kept = true; }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_kept = false;
};

}  // namespace

ListingWriteResult WriteListingWorkbookTo(const ListingSource& sheet, const std::string& path, ReadProgress* progress,
                                          mode_t mode)
{
    SheetShape shape;
    if (std::string error = Measure(sheet, shape); !error.empty())
        return {{}, error, false};
    if (progress)
        progress->total.store(shape.cells, std::memory_order_relaxed);

    // Created here, so the file has its mode from the start and an existing
    // file is never touched.
    NewFile file(path);
    if (!file.Create(mode))
        return {{}, "cannot create " + path + ": " + std::strerror(errno), false};

    ZipWriter zip(file.fd());
    bool written = true;
    const StatisticsSheet* statistics = sheet.Statistics();
    for (const listing_package::Part& part :
         listing_package::FixedParts(kRegionsSheetName, std::time(nullptr), statistics ? kStatisticsSheetName : ""))
        written = written && zip.Add(part.name, part.xml);
    written = written && zip.Begin(listing_package::kFirstSheetPart, shape.xmlBound);
    if (written) {
        switch (StreamSheet(sheet, shape, zip, progress)) {
        case MakeResult::Cancelled: return {{}, {}, true};
        case MakeResult::Stopped: written = false; break;
        case MakeResult::Done: written = zip.End(); break;
        }
    }
    written = written && zip.Add(listing_package::kSecondSheetPart, RegionsSheetXml(sheet.Regions()));
    if (statistics)
        written = written && zip.Add(listing_package::kThirdSheetPart, StatisticsSheetXml(*statistics));
    written = written && zip.Finish();
    if (!written)
        return {{}, "cannot save " + path + ": " + zip.Error(), false};
    if (!file.Close())
        return {{}, "cannot save " + path + ": " + std::strerror(errno), false};
    file.Keep();
    return {path, {}, false};
}

ListingWriteResult WriteListingWorkbook(const ListingSource& sheet, const std::string& baseDir, ReadProgress* progress)
{
    QString base = QString::fromStdString(baseDir);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();

    QTemporaryDir folder(base + QStringLiteral("/quorv-listing-XXXXXX"));
    if (!folder.isValid())
        return {{}, "cannot make a private folder under " + base.toStdString() + ": " +
                        folder.errorString().toStdString(), false};
    // The user opens the file after this call returns; it must outlive us.
    folder.setAutoRemove(false);
    ListingWriteResult result =
        WriteListingWorkbookTo(sheet, folder.filePath(QStringLiteral("listing.xlsx")).toStdString(), progress);
    if (result.path.empty())
        QDir(folder.path()).removeRecursively();
    return result;
}

void RemoveListingWorkbook(const std::string& path)
{
    if (path.empty())
        return;
    ::unlink(path.c_str());
    // Only the folder made for it, and only when nothing else is in it.
    const std::string folder = QFileInfo(QString::fromStdString(path)).absolutePath().toStdString();
    ::rmdir(folder.c_str());
}

}  // namespace quorv
