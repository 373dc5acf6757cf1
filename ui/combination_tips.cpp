/*
 * Builds the tool tip of one plot bar from its combination's mask, count and finished item text;
 * only a count of exactly 1 gets the singular "1 item".
 */
#include "ui/combination_tips.h"

namespace quorv::ui {

QString CombinationTipText(const CombinationTally& tally, const Combination& combination)
{
    const QString name = QString::fromStdString(CombinationName(tally, combination.mask));
    const QString count = combination.count == 1 ? QStringLiteral("1 item")
                                                 : QStringLiteral("%1 items").arg(combination.count);
    return name + QStringLiteral(" \u2014 ") + count + QLatin1Char('\n') + QString::fromStdString(combination.text);
}

}  // namespace quorv::ui
