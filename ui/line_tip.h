// The tool tip of a region too large to list whole: lines already wrapped
// to the tip's width (BuildTipLines), shown as they are. Qt's own tips lay
// their text out as a rich-text document three or four times before they
// show, which for a screenful of items costs several milliseconds of the
// user-interface thread; this one measures each line once and paints what
// it measured.
//
// One at a time, and hidden as Qt's tips are: the pointer leaving the tool's
// rectangle or the widget, a key other than a modifier, a click, the wheel,
// the window losing focus, or its time running out.
#pragma once

#include "ui/tip_lines.h"

class QPoint;
class QRect;
class QWidget;

namespace quorv::ui::LineTip {

// Shows the lines below-right of globalPos (kept on its screen), the first
// tip.headingLines of them in bold, for the tool at rect in widget's
// coordinates. Replaces the tip shown before.
void Show(const QPoint& globalPos, const TipLines& tip, QWidget* widget, const QRect& rect);
void Hide();
bool IsVisible();
// The lines on show; none while hidden.
TipLines Shown();

}  // namespace quorv::ui::LineTip

namespace quorv::ui {

// A region's or a bar's tip: a cut one as a LineTip, one that fits as
// Qt's tip of TipMarkup, so that tips that fit look as they always did.
// Empty lines hide whichever tip is up.
void ShowRegionTip(const QPoint& globalPos, const TipLines& tip, QWidget* widget, const QRect& rect);
void HideRegionTip();

}  // namespace quorv::ui
