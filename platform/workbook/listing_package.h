// The small parts of the listing workbook's package: content types,
// relationships, the workbook with its two (or three) sheets, the styles (style 1 is
// the "@" text format every text cell uses) and the document properties; and
// the text around a worksheet's cells. Used by the listing writer.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace quorv::listing_package {

inline constexpr const char* kFirstSheetName = "Sheet1";
inline constexpr const char* kFirstSheetPart = "xl/worksheets/sheet1.xml";
inline constexpr const char* kSecondSheetPart = "xl/worksheets/sheet2.xml";
inline constexpr const char* kThirdSheetPart = "xl/worksheets/sheet3.xml";

struct Part {
    const char* name;  // path in the archive
    std::string xml;
};

// Every part but the worksheets; `created` dates the document. A third
// sheet is named only when there is one.
std::vector<Part> FixedParts(std::string_view secondSheetName, std::time_t created,
                             std::string_view thirdSheetName = {});

// A worksheet up to its first row: `dimension` is the used range ("A1" when
// empty), `columns` a <cols> element or empty; the first sheet is the one
// shown when the workbook opens.
std::string WorksheetStart(std::string_view dimension, bool shownFirst, std::string_view columns = {});
// From after the last row to the end.
std::string_view WorksheetEnd();

}  // namespace quorv::listing_package
