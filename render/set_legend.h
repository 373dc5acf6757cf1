// The diagram's legend: one line per set, in set order, each a short stroke
// in the set's outline colour and width, then the set's header and total
// ("Genes A  1,204"). DrawDiagram and the Euler view draw it after the labels
// when set names are shown. It keeps to the top-left corner, which no outline
// or label of two to six sets reaches, so the recording's frame stays what it was.
#pragma once

#include "model/settings.h"
#include "surface/graphics.h"

#include <span>
#include <string>
#include <string_view>

namespace quorv {

// The corner the legend keeps to, on the canvas. Set 3's outline starts just
// below it, set 4's and set 6's just right of it.
inline constexpr RectF kLegendArea{10, 10, 500, 195};

// Regular "Arial", sized so that six lines fit the corner.
Font LegendFont();

// The legend of the sets named by headers, with their totals (one each, in
// set order), each stroke in the set's colour in the palette; nothing for a
// count of sets outside 1 to 6. Totals are grouped as countLanguage groups
// digits (GroupedCountIn: "1,204" for none).
void DrawSetLegend(Graphics* graphics, std::span<const std::string> headers, std::span<const int> totals,
                   const std::string& countLanguage, Palette palette);

// Where line i (0-based) puts its text on the canvas.
RectF LegendTextBox(int line);

// The text of one line: the header (line breaks and tabs read as blanks), two
// spaces and the total with thousands separators (as countLanguage groups
// them). When that would not stay on one line `width` wide, the header is cut
// and ends in an ellipsis; the total is always whole.
std::u16string LegendLineText(std::u16string_view header, int total, const Font& font, float width,
                              const std::string& countLanguage = {});

}  // namespace quorv
