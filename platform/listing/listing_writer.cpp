#include "platform/listing/listing_writer.h"

#include "base/sheet_grid.h"
#include "platform/listing/cell_xml.h"
#include "platform/listing/listing_package.h"
#include "platform/package/package_file.h"
#include "platform/package/package_parts.h"
#include "platform/package/streamed_member.h"
#include "platform/package/zip_writer.h"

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
#include <unistd.h>
#include <utility>
#include <vector>

namespace quorv {

namespace {

// Cells between two looks at the progress: often enough that a cancel stops
// the write at once, rarely enough to cost nothing.
constexpr std::int64_t kCellsPerCheck = 4096;

// ISA-L's level 1: the sheet's XML compresses well even so, and the
// compressing thread keeps up with the one that makes it.
constexpr int kDeflateLevel = 1;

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

// Measures the sheet, each column cut to itemsPerColumn (noted in `cut`),
// or says why it does not fit in one.
std::string Measure(const ListingSource& sheet, std::size_t itemsPerColumn, SheetShape& shape,
                    std::vector<ListingCut>& cut)
{
    const int columns = sheet.ColumnCount();
    const int headers = sheet.HeaderCount();
    if (columns > sheet_grid::kColumns || headers > sheet_grid::kColumns)
        return "the listing has more columns than a sheet";
    shape.counts.resize(static_cast<std::size_t>(columns));
    shape.cells = headers;
    std::uint64_t itemBytes = 0;
    int firstColumn = headers > 0 ? 0 : -1;
    int lastColumn = headers - 1;
    for (int c = 0; c < columns; ++c) {
        std::size_t count = sheet.ItemCount(c);
        if (count > itemsPerColumn) {
            cut.push_back({c, itemsPerColumn, count - itemsPerColumn});
            count = itemsPerColumn;
        }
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

enum class MakeResult { Done, Cancelled, Stopped };

// The first sheet's XML, row by row: row 1 the headers, then each column's
// items down in tally order.
MakeResult MakeSheet(const ListingSource& sheet, const SheetShape& shape, StreamedMember& out, ReadProgress* progress)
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
    if (!out.Append(listing_package::WorksheetEnd()))
        return MakeResult::Stopped;
    ReportDone(progress, shape.cells);
    return MakeResult::Done;
}

}  // namespace

ListingWriteResult WriteListingWorkbookTo(const ListingSource& sheet, const std::string& path, ReadProgress* progress,
                                          mode_t mode, PackageFile::Kind kind, std::size_t itemsPerColumn)
{
    // Never more rows than a sheet has, whatever the caller asks.
    itemsPerColumn = std::min(itemsPerColumn, kListingItemsPerColumn);
    SheetShape shape;
    std::vector<ListingCut> cut;
    if (std::string error = Measure(sheet, itemsPerColumn, shape, cut); !error.empty())
        return {{}, error, false, {}};
    if (progress)
        progress->total.store(shape.cells, std::memory_order_relaxed);

    // Created here, so the file has its mode from the start and an existing
    // file is never touched until the new one is whole.
    PackageFile file(path, kind);
    if (!file.Create(mode))
        return {{}, "cannot create " + path + ": " + std::strerror(errno), false, {}};

    ZipWriter zip(file.fd());
    const StatisticsSheet* statistics = sheet.Statistics();
    std::vector<std::string> sheetNames = {listing_package::kFirstSheetName, kRegionsSheetName};
    if (statistics)
        sheetNames.push_back(kStatisticsSheetName);
    bool written =
        package::AddParts(zip, listing_package::FixedParts(sheetNames, std::time(nullptr)), kDeflateLevel);
    if (written) {
        // The sheet's XML made on this thread and compressed into the
        // archive on a second one, so that making and compressing overlap.
        StreamedMember member(zip, listing_package::kFirstSheetPart, shape.xmlBound, kDeflateLevel);
        switch (MakeSheet(sheet, shape, member, progress)) {
        case MakeResult::Cancelled: return {{}, {}, true, {}};
        case MakeResult::Stopped: written = false; break;
        case MakeResult::Done: written = member.Close(); break;
        }
    }
    written = written && zip.Add(listing_package::kSecondSheetPart, RegionsSheetXml(sheet.Regions()), kDeflateLevel);
    if (statistics)
        written = written && zip.Add(listing_package::SheetPart(2), StatisticsSheetXml(*statistics), kDeflateLevel);
    written = written && zip.Finish();
    if (!written)
        return {{}, "cannot save " + path + ": " + zip.Error(), false, {}};
    if (!file.Commit())
        return {{}, "cannot save " + path + ": " + std::strerror(errno), false, {}};
    return {path, {}, false, std::move(cut)};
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
                        folder.errorString().toStdString(), false, {}};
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
