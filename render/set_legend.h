// The diagram's legend: one line per set, in set order, each a short stroke
// in the set's outline colour and width, then the set's header and total
// ("Genes A  1,204"). DrawDiagram draws it after the labels when set names are
// shown. It keeps to the top-left corner, which no outline or label of two to
// six sets reaches, so the recording's frame stays what it was.
#pragma once

#include "surface/graphics.h"

#include <string>
#include <string_view>

namespace quorv {

// Whether recordings show set names: off at start; the window's "Show Set
// Names" and the command line's --legend turn it on.
extern bool g_bShowSetNames;

// The corner the legend keeps to, on the canvas. Set 3's outline starts just
// below it, set 4's and set 6's just right of it.
inline constexpr RectF kLegendArea{10, 10, 500, 195};

// Regular "Arial", sized so that six lines fit the corner.
Font LegendFont();

// The legend of sets 1 .. setCount from the installed names and totals;
// nothing for a count outside 1 to 6.
void DrawSetLegend(Graphics* graphics, int setCount);

// How the legend writes a set's total. Null (the default) gives "1,204"
// whatever the locale, so that files written by the command line read the
// same everywhere; the window sets its language's grouping at start-up.
using LegendCountFormat = std::u16string (*)(int total);
void SetLegendCountFormat(LegendCountFormat format);

// Where line i (0-based) puts its text on the canvas.
RectF LegendTextBox(int line);

// The text of one line: the header (line breaks and tabs read as blanks), two
// spaces and the total with thousands separators. When that would not stay
// on one line `width` wide, the header is cut and ends in an ellipsis; the
// total is always whole.
std::u16string LegendLineText(std::u16string_view header, int total, const Font& font, float width);

}  // namespace quorv
