#include "ui/dialog_units.h"

#include "res/resource.h"

#include <QFontMetrics>

#include <cmath>

namespace quorv::ui {

namespace {

// Rounds a * b / c to nearest, halves away from zero, in 64 bits.
int MulDiv(int a, int b, int c)
{
    return static_cast<int>(std::llround(static_cast<double>(a) * b / c));
}

}  // namespace

DialogBaseUnits BaseUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Half-up rounding of the average, as the templates' own measure does.
    return {(letters / 26 + 1) / 2, metrics.height()};
}

QFont DialogFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(res::kDialogFontPoints);
    return font;
}

QSize DialogUnitsToPixels(QSize dlu, DialogBaseUnits units)
{
    return {MulDiv(dlu.width(), units.x, 4), MulDiv(dlu.height(), units.y, 8)};
}

}  // namespace quorv::ui
