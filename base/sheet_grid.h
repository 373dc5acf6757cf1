// The grid of the largest sheets spreadsheet programs write (XFD1048576): the
// workbook readers refuse a larger one, and the listing writer puts no more
// rows or columns in a sheet.
#pragma once

#include <cstdint>

namespace quorv::sheet_grid {

inline constexpr std::int64_t kRows = 1048576;
inline constexpr std::int64_t kColumns = 16384;

}  // namespace quorv::sheet_grid
