// The small parts of the listing workbook's package: content types,
// relationships and document properties through the package parts, the
// workbook with its sheets and the styles (style 1 is the "@" text format
// every text cell uses); and the text around a worksheet's cells. Used by the
// listing writer.
#pragma once

#include "platform/package/package_parts.h"

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace quorv::listing_package {

inline constexpr const char* kFirstSheetName = "Sheet1";
inline constexpr const char* kFirstSheetPart = "xl/worksheets/sheet1.xml";
inline constexpr const char* kSecondSheetPart = "xl/worksheets/sheet2.xml";

// The part of the worksheet at `index` (from 0): "xl/worksheets/sheet1.xml" first.
std::string SheetPart(std::size_t index);

// Every part but the worksheets, for sheets of these names in this order
// (kFirstSheetName first); `created` dates the document.
std::vector<package::PackagePart> FixedParts(const std::vector<std::string>& sheetNames, std::time_t created);

// A worksheet up to its first row: `dimension` is the used range ("A1" when
// empty), `columns` a <cols> element or empty; the first sheet is the one
// shown when the workbook opens.
std::string WorksheetStart(std::string_view dimension, bool shownFirst, std::string_view columns = {});
// From after the last row to the end.
std::string_view WorksheetEnd();

}  // namespace quorv::listing_package
