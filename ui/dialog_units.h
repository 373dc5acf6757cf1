// Dialog units to pixels, the way dialog templates are sized: a horizontal
// unit is a quarter of the dialog font's average character width, a vertical
// unit an eighth of its height. Used for the main window's and About box's sizes.
#pragma once

#include <QFont>
#include <QSize>

namespace quorv::ui {

struct DialogBaseUnits {
    int x = 0;  // average character width in pixels
    int y = 0;  // character height in pixels
};

// Average width over the 52 Latin letters (rounded to nearest) and the line
// height of the font.
DialogBaseUnits BaseUnitsOf(const QFont& font);

// The dialog font of the templates: 8 points, sans serif.
QFont DialogFont();

// Each dimension converted with rounding: dlu.width * x / 4, dlu.height * y / 8.
QSize DialogUnitsToPixels(QSize dlu, DialogBaseUnits units);

}  // namespace quorv::ui
