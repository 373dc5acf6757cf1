// Upper bounds that make hostile or broken workbooks cheap to refuse. Shared by
// every reader (zip, XML, .xlsx, .ods, .xls, .csv). The figures leave room for
// real workbooks of several million cells.
#pragma once

#include "base/sheet_grid.h"

#include <cstdint>

namespace quorv::limits {

// The grid of the largest sheets spreadsheet programs write (XFD1048576).
inline constexpr std::int64_t kMaxRows = sheet_grid::kRows;
inline constexpr std::int64_t kMaxColumns = sheet_grid::kColumns;

// Cells of the block handed to the set model (rows x cols, empty ones
// included) and cells holding a value; each block cell costs about 40 bytes.
inline constexpr std::int64_t kMaxBlockCells = std::int64_t{1} << 24;
inline constexpr std::int64_t kMaxUsedCells = std::int64_t{1} << 24;
inline constexpr std::int64_t kMaxSharedStrings = std::int64_t{1} << 24;

// Bytes of all item texts together (shared strings count once).
inline constexpr std::int64_t kMaxTextBytes = std::int64_t{512} << 20;

// A file read into memory, and one inflated zip member.
inline constexpr std::int64_t kMaxFileBytes = std::int64_t{1} << 30;
inline constexpr std::int64_t kMaxZipMemberBytes = std::int64_t{768} << 20;
// Inflated/compressed ratio. Deflate tops out near 1032:1; real sheet XML
// stays well below 200:1. Small members are exempt: their ratio costs nothing.
inline constexpr std::int64_t kMaxZipRatio = 250;
inline constexpr std::int64_t kZipRatioExemptBytes = std::int64_t{4} << 20;

// Element nesting in any XML part; real parts stay under 20.
inline constexpr int kMaxXmlDepth = 128;

// .xls records: the largest body the binary format allows; CONTINUE records
// after one record (the shared strings of a sheet that reaches the text limit
// take about 65,000); sub-streams nested in a sheet (an embedded chart is one).
inline constexpr std::int64_t kMaxXlsRecordBytes = 8224;
inline constexpr std::int64_t kMaxXlsContinueRecords = std::int64_t{1} << 17;
inline constexpr int kMaxXlsNesting = 8;

}  // namespace quorv::limits
