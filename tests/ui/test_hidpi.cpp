// The window on a screen of device pixel ratio 2 (an offscreen screen set up
// by data/screen-dpr2.json, as CTest runs it): the
// picture with its legend drawn at the screen's own resolution, the focus
// mark crisp, and the tips and accessible boxes where the labels are.
#include "diagram_window.h"

#include "platform/metafile/metafile_player.h"
#include "ui/diagram_layout.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

using namespace quorv;

namespace {

class HiDpiTest : public DiagramWindowTest {};

QImage Argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST_F(HiDpiTest, PictureLegendAndFocusMarkAreDrawnAtTheScreensResolution)
{
    ASSERT_EQ(dlg->devicePixelRatio(), 2.0) << "run on a screen of device pixel ratio 2";
    Trigger(*dlg, res::ID_SHOW_SET_NAMES);
    LoadThreeSets();
    ui::DiagramArea* area = FocusArea();
    const QImage plain = Argb(area->grab().toImage());
    ASSERT_EQ(plain.size(), area->size() * 2);

    // The same recording played straight into an image of twice the size:
    // the window shows exactly that, not a doubled picture of half the pixels.
    const QRect fill = dlg->Drawing()->PictureRect();
    QImage direct(fill.size() * 2, QImage::Format_ARGB32_Premultiplied);
    direct.setDevicePixelRatio(2);
    direct.fill(Qt::white);
    {
        QPainter painter(&direct);
        painter.translate(-fill.topLeft());
        PlayMetafile(dlg->Drawing()->Picture(), painter, QRectF(dlg->Drawing()->PictureRect()));
    }
    const QImage shown = plain.copy(QRect(fill.topLeft() * 2, fill.size() * 2));
    direct.setDevicePixelRatio(1);
    EXPECT_EQ(shown, direct);
    int fineBlocks = 0;  // 2x2 blocks that are not one pixel doubled
    for (int y = 0; y + 1 < shown.height(); y += 2)
        for (int x = 0; x + 1 < shown.width(); x += 2) {
            const QRgb p = shown.pixel(x, y);
            fineBlocks += p != shown.pixel(x + 1, y) || p != shown.pixel(x, y + 1) || p != shown.pixel(x + 1, y + 1);
        }
    EXPECT_GT(fineBlocks, 500);

    // The mark: every pixel it changes takes its one colour, with no blur.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(area, Qt::Key_Right);
    QToolTip::hideText();
    const QImage marked = Argb(area->grab().toImage());
    const QRgb mark = area->palette().color(QPalette::Highlight).rgba();
    int changed = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            if (marked.pixel(x, y) != plain.pixel(x, y)) {
                ++changed;
                ASSERT_EQ(marked.pixel(x, y), mark) << x << "," << y;
            }
    EXPECT_GT(changed, 0);
}

TEST_F(HiDpiTest, TipsAndAccessibleBoxesSitOnTheLabels)
{
    ASSERT_EQ(dlg->devicePixelRatio(), 2.0);
    LoadThreeSets();
    ui::DiagramArea* area = FocusArea();
    const QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(area);
    for (int mask = 1; mask < 8; ++mask) {
        QTest::keyClick(area, Qt::Key_Right);
        ASSERT_EQ(area->FocusedPart(), mask);
        const QRect label = dlg->Drawing()->Tips().ToolRect(mask);
        const QPoint anchor = area->mapToGlobal(label.center());
        ASSERT_TRUE(QToolTip::isVisible());
        const QWidget* tip = nullptr;
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible())
                tip = w;
        ASSERT_NE(tip, nullptr);
        const QPoint offset = tip->geometry().topLeft() - anchor;
        EXPECT_TRUE(offset.x() >= 0 && offset.x() <= 40 && offset.y() >= 0 && offset.y() <= 40)
            << mask << ": tip at " << offset.x() << "," << offset.y() << " from the label's centre";
        EXPECT_EQ(tree->child(mask - 1)->rect(), QRect(area->mapToGlobal(label.topLeft()), label.size()));
    }
    QToolTip::hideText();
}

}  // namespace
