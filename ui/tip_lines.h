// What a region's or a bar's tool tip shows, built only from the lines that
// fit on the screen: the tip of a million items costs what its first
// screenful costs. Plain functions of the items, the font and the room; the
// window shows the lines (ShowRegionTip, ui/line_tip.h), the tests read them.
#pragma once

#include "ui/region_tips.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <cstddef>

namespace quorv::ui {

struct TipLines {
    QStringList lines;
    int headingLines = 0;  // the first lines name the region, set in bold
    bool cut = false;      // the last line counts the items left out
};

// How many lines of font a tip may take on a screen screenHeight pixels
// high, room for the tip's frame kept; never fewer than four.
int TipLineBudget(int screenHeight, const QFont& font);

// The tip: the heading (when showHeading), the statistics line (when
// there is one) and the items, each wrapped to maxWidth as WrapTipText
// wraps them, exactly as long as they take at most maxLines lines
// together. Otherwise the heading (shown whatever showHeading says, so the
// count is always there), the statistics, the first items in their order,
// and a last line saying how many items are left out. Only items whose
// whole text is on the lines count as shown.
TipLines BuildTipLines(const QString& heading, bool showHeading, const TipItems& items, const QFont& font,
                       int maxWidth, int maxLines, const QString& statistics = QString());

// The last line of a cut tip: "… and 111,210 more (Copy Items copies them all)".
QString MoreItemsLine(std::size_t more);

// What the tip and "Copy Items" say of a part when the file gave only the
// counts of its combinations.
QString ItemsNotKnownText();

// The tip of such a part: the heading (always, as it holds the count), the
// statistics line, and ItemsNotKnownText, each wrapped to maxWidth.
TipLines ItemsNotKnownTip(const QString& heading, const QFont& font, int maxWidth,
                          const QString& statistics = QString());

}  // namespace quorv::ui
