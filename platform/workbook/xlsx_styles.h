// The number formats of an .xlsx workbook's cell styles: which style (the s
// attribute of a cell numbers them in the styles part's cellXfs) shows its
// number as a date or a time, and the workbook's date system. Read once per
// workbook, before its sheet, for both sheet readers.
#pragma once

#include "platform/workbook/number_formats.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace quorv::xlsx {

struct CellFormats {
    std::vector<FormatKind> kinds;  // by cell style; styles beyond it are numbers
    DateSystem dates = DateSystem::From1900;

    FormatKind KindOf(std::int64_t style) const
    {
        return style >= 0 && static_cast<std::size_t>(style) < kinds.size() ? kinds[static_cast<std::size_t>(style)]
                                                                            : FormatKind::Number;
    }
};

// The kinds of the cell styles in a styles part (xl/styles.xml): each
// style's numFmtId, looked up among the part's own number formats, else
// among the built-in ones. Throws WorkbookError when the part is malformed.
std::vector<FormatKind> ReadCellFormatKinds(std::string_view stylesXml);

}  // namespace quorv::xlsx
