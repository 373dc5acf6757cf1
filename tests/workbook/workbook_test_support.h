// Helpers for the workbook reader tests: zip archives built in memory (so a
// damaged or hostile package is a few lines of XML) and a cell-by-cell check
// of a whole block.
#pragma once

#include "platform/workbook/cell_block.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorv::test {

using Bytes = std::vector<std::uint8_t>;
using ZipMember = std::pair<std::string, std::string>;  // name, content

Bytes MakeZip(const std::vector<ZipMember>& members);

// The zip with a 32-bit field of `member` rewritten in both of its headers,
// given its offset in the local header and in the central directory entry.
Bytes WithField(Bytes zip, const std::string& member, std::size_t localAt, std::size_t centralAt, std::uint32_t value);
// The zip with the inflated size `member` records changed.
Bytes WithDeclaredSize(Bytes zip, const std::string& member, std::uint32_t size);

// A one-sheet .xlsx package around the given sheet XML (the part that goes
// inside <worksheet>), with shared strings when `sharedStrings` is set.
Bytes MakeXlsx(const std::string& sheetData, const std::optional<std::string>& sharedStrings = std::nullopt);
// The same with the whole sheet part given verbatim.
Bytes MakeXlsxWithSheetPart(const std::string& sheetXml, const std::optional<std::string>& sharedStrings = std::nullopt);

// A one-table .ods package around the given <table:table> content.
Bytes MakeOds(const std::string& tableContent);

// The block of bytes that must read; a failure is reported with its message.
CellBlock ReadOk(const Bytes& bytes);

Bytes ToBytes(const std::string& text);
Bytes ReadFileBytes(const std::string& path);
std::string DataPath(const std::string& name);

// Expected text cells by A1 name; every other cell must be not text.
struct ExpectedCell {
    std::string ref;
    std::string text;
};
void ExpectBlock(const CellBlock& block, int rows, int cols, const std::vector<ExpectedCell>& cells);

// The text cells of sheet "Sets" of data/sets.fods as saved in `format`
// (xlsx, xls, ods); its block is A1:H10.
std::vector<ExpectedCell> SetsSheetAs(const std::string& format);

}  // namespace quorv::test
