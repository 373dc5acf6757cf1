#include "ui/tip_lines.h"

#include "model/set_names.h"
#include "ui/picture_parts.h"

#include <QCoreApplication>
#include <QFontMetrics>

#include <algorithm>
#include <vector>

namespace quorv::ui {

namespace {

// Items wrapped at first; a screenful of short items takes a few hundred.
constexpr std::size_t kFirstItems = 64;

// The first `count` items as one text, with where each item's own text
// (its trailing space left out) ends in it.
QString ItemsPrefix(const TipItems& items, std::size_t count, std::vector<qsizetype>& itemEnds)
{
    QString prefix;
    itemEnds.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t begin = items.starts[i];
        const std::size_t end = i + 1 < items.starts.size() ? items.starts[i + 1] : items.text.size();
        // Starts of another text than this one would read past it.
        if (begin >= end || end > items.text.size())
            break;
        prefix += QString::fromUtf8(items.text.data() + begin, static_cast<qsizetype>(end - 1 - begin));
        itemEnds.push_back(prefix.size());
        prefix += QLatin1Char(' ');
    }
    return prefix;
}

}  // namespace

int TipLineBudget(int screenHeight, const QFont& font)
{
    const int lineSpacing = std::max(1, QFontMetrics(font).lineSpacing());
    // Two lines' worth for the tip's frame and margins, and a tenth of the
    // screen so the tip never reaches from edge to edge.
    return std::max(4, (screenHeight - screenHeight / 10) / lineSpacing - 2);
}

QString MoreItemsLine(std::size_t more)
{
    return QCoreApplication::translate("RegionTips", "… and %1 more (Copy Items copies them all)")
        .arg(WindowCount(static_cast<long long>(more)));
}

QString ItemsNotKnownText()
{
    return QCoreApplication::translate("RegionTips",
                                       "The items are not known: the file gave only the counts of its combinations.");
}

TipLines ItemsNotKnownTip(const QString& heading, const QFont& font, int maxWidth, const QString& statistics)
{
    TipLines tip;
    tip.lines = WrapTipText(heading, font, maxWidth);
    tip.headingLines = static_cast<int>(tip.lines.size());
    tip.lines += WrapTipText(statistics, font, maxWidth);
    tip.lines += WrapTipText(ItemsNotKnownText(), font, maxWidth);
    return tip;
}

TipLines BuildTipLines(const QString& heading, bool showHeading, const TipItems& items, const QFont& font,
                       int maxWidth, int maxLines, const QString& statistics)
{
    const QStringList headingLines = WrapTipText(heading, font, maxWidth);
    const QStringList statisticsLines = WrapTipText(statistics, font, maxWidth);
    const qsizetype linesAbove = (showHeading ? headingLines.size() : 0) + statisticsLines.size();
    const std::size_t total = items.starts.size();

    // Greedy wrapping never takes fewer lines for more text, so a prefix of
    // the items that already overflows tells the whole does; its lines but
    // the last are the whole text's first lines.
    std::vector<qsizetype> itemEnds;
    std::vector<qsizetype> lineEnds;
    QStringList lines;
    std::size_t taken = std::min(total, kFirstItems);
    for (;;) {
        lineEnds.clear();
        lines = WrapTipText(ItemsPrefix(items, taken, itemEnds), font, maxWidth, &lineEnds);
        if (linesAbove + lines.size() > maxLines || taken == total)
            break;
        taken = std::min(total, taken * 4);
    }

    TipLines tip;
    if (linesAbove + lines.size() <= maxLines) {
        if (showHeading)
            tip.lines = headingLines;
        tip.headingLines = static_cast<int>(tip.lines.size());
        tip.lines += statisticsLines;
        tip.lines += lines;
        return tip;
    }

    // Room for the heading, the statistics and the last line; at least one line of items.
    const qsizetype keep = std::min(
        lines.size(), std::max<qsizetype>(1, maxLines - headingLines.size() - statisticsLines.size() - 1));
    const auto shown =
        keep == 0 ? std::size_t{0}
                  : static_cast<std::size_t>(std::upper_bound(itemEnds.begin(), itemEnds.end(),
                                                              lineEnds[static_cast<std::size_t>(keep - 1)]) -
                                             itemEnds.begin());
    tip.lines = headingLines;
    tip.headingLines = static_cast<int>(headingLines.size());
    tip.lines += statisticsLines;
    tip.lines += lines.mid(0, keep);
    tip.lines.append(MoreItemsLine(total - shown));
    tip.cut = true;
    return tip;
}

}  // namespace quorv::ui
