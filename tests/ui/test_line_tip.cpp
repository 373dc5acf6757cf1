// The cut tip of a large region: shown as its lines, heading in bold, on the
// screen, read as a tip by assistive technology, and gone when Qt's own tips
// go. Tips that fit still show as Qt's tips, and the two never show at once.
#include "ui/line_tip.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace quorv::ui {
namespace {

// Passes hand-built tips to ShowRegionTip over a shown widget and checks which of two windows
// appears: LineTip's own for a tip marked as cut, QToolTip for one that fits. Which tip is showing
// is asked through static calls, so it is state shared between tests, and TearDown hides the tip
// before the next one starts. The same four-line tip serves the whole suite, and its window is
// found by searching the application's top-level widgets. Pointer and key events sent to the
// widget then show what hides the tip.
TipLines CutTip()
{
    TipLines tip;
    // The numbers agree with each other: 20,001 items less the four named on the two middle lines
    // leave 19,997 for the closing line.
    tip.lines = {QStringLiteral("A \u2014 20,001 items"), QStringLiteral("ITEM100000 ITEM100001"),
                 QStringLiteral("ITEM100002 ITEM100003"), MoreItemsLine(19997)};
    tip.headingLines = 1;
    // Set here and left at its default in the tip that is expected to show as Qt's own.
    tip.cut = true;
    return tip;
}

QWidget* ShownTipWindow()
{
    // QToolTip's label has this window type too, so the result is LineTip's window only while Qt's
    // tip is hidden.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::ToolTip)
            return w;
    return nullptr;
}

class LineTipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        area.resize(400, 300);
        area.show();
        // Global positions and the screen are read from a window that is up. A fatal failure in
        // SetUp makes googletest skip the test's body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    }
    void TearDown() override { HideRegionTip(); }

    QPoint Global(QPoint p) const { return area.mapToGlobal(p); }

    QWidget area;
    // In the coordinates of area: centre (139, 119), last column 179, last row 139.
    const QRect tool{100, 100, 80, 40};
};

TEST_F(LineTipTest, ACutTipShowsItsLinesInAWindowOfItsOwn)
{
    const TipLines tip = CutTip();
    ShowRegionTip(Global(tool.center()), tip, &area, tool);
    ASSERT_TRUE(LineTip::IsVisible());
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_EQ(LineTip::Shown().lines, tip.lines);
    EXPECT_EQ(LineTip::Shown().headingLines, 1);

    QWidget* window = ShownTipWindow();
    ASSERT_NE(window, nullptr);
    // Every line has its row, and the widest line its room.
    const QFontMetrics metrics(QToolTip::font());
    EXPECT_GE(window->height(), 4 * metrics.lineSpacing());
    EXPECT_GE(window->width(), metrics.horizontalAdvance(tip.lines[1]));
    EXPECT_TRUE(window->screen()->geometry().contains(window->geometry()));
    // Painted: the text is darker than the tip's ground, in each line's row.
    const QImage image = window->grab().toImage();
    for (int line = 0; line < 4; ++line) {
        int ink = 0;
        for (int y = line * metrics.lineSpacing(); y < (line + 1) * metrics.lineSpacing() && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 100;
        EXPECT_GT(ink, 0) << "line " << line;
    }

    // Read as a tip, with its whole text.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::ToolTip);
    EXPECT_EQ(accessible->text(QAccessible::Name), tip.lines.join(QLatin1Char('\n')));
}

TEST_F(LineTipTest, ATipThatFitsIsQtsAndReplacesTheCutOne)
{
    ShowRegionTip(Global(tool.center()), CutTip(), &area, tool);
    TipLines fits;
    fits.lines = {QStringLiteral("B")};
    ShowRegionTip(Global(tool.center()), fits, &area, tool);
    EXPECT_FALSE(LineTip::IsVisible());
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), TipMarkup(fits.lines));

    ShowRegionTip(Global(tool.center()), CutTip(), &area, tool);
    EXPECT_TRUE(LineTip::IsVisible());
    EXPECT_FALSE(QToolTip::isVisible());
    // A tip without lines hides the cut one that was showing.
    ShowRegionTip(Global(tool.center()), TipLines{}, &area, tool);
    EXPECT_FALSE(LineTip::IsVisible());
}

TEST_F(LineTipTest, GoesWhenQtsTipsGo)
{
    struct Case {
        const char* name;
        std::function<void(QWidget&, const QRect&)> act;
        bool stays;
    };
    // From the centre (139, 119) a step of 5 reaches (144, 124), still in the tool; 20 past its
    // corner is (199, 159), outside the tool but inside the widget.
    const Case cases[] = {
        {"pointer moves within the tool",
         [](QWidget& w, const QRect& r) { QTest::mouseMove(&w, r.center() + QPoint(5, 5)); }, true},
        {"a modifier alone", [](QWidget& w, const QRect&) { QTest::keyPress(&w, Qt::Key_Control); }, true},
        {"pointer leaves the tool", [](QWidget& w, const QRect& r) { QTest::mouseMove(&w, r.bottomRight() + QPoint(20, 20)); },
         false},
        {"a key", [](QWidget& w, const QRect&) { QTest::keyPress(&w, Qt::Key_A); }, false},
        {"a click", [](QWidget& w, const QRect& r) { QTest::mouseClick(&w, Qt::LeftButton, {}, r.center()); }, false},
        {"pointer leaves the widget",
         [](QWidget& w, const QRect&) {
             QEvent leave(QEvent::Leave);
             QCoreApplication::sendEvent(&w, &leave);
         },
         false},
    };
    // Without tracking, Qt sends a widget move events only while a button is held.
    area.setMouseTracking(true);
    for (const Case& c : cases) {
        ShowRegionTip(Global(tool.center()), CutTip(), &area, tool);
        ASSERT_TRUE(LineTip::IsVisible()) << c.name;
        c.act(area, tool);
        EXPECT_EQ(LineTip::IsVisible(), c.stays) << c.name;
        // Cases that keep the tip would otherwise hand it on to the next one.
        HideRegionTip();
    }
}

TEST_F(LineTipTest, StaysOnTheScreenNearItsEdge)
{
    const QRect screen = area.screen()->geometry();
    // Two pixels from the corner, a tip laid out below and to the right of the pointer would run
    // off the screen.
    ShowRegionTip(screen.bottomRight() - QPoint(2, 2), CutTip(), &area, tool);
    QWidget* window = ShownTipWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(screen.contains(window->geometry()))
        << window->geometry().x() << "," << window->geometry().y() << " " << window->width() << "x" << window->height();
}

}  // namespace
}  // namespace quorv::ui
