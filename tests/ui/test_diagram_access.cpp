// The drawing area without a pointer: the keyboard's focus mark walking the
// regions with their tips, copy and menu keys; the mark kept out of the
// recording; and the accessible tree Qt hands to screen readers.
#include "diagram_window.h"

#include "ui/main_menu.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QClipboard>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include <cstdlib>
#include <functional>
#include <vector>

using namespace quorv;

namespace {

QString ItemsOf(int mask)
{
    return DiagramWindowTest::RegionItems(mask).join(QLatin1Char('\n'));
}

class DiagramAccessTest : public DiagramWindowTest {
protected:
    // Presses a key in the area and hands the menu it opens (if any) to `act`.
    bool PressOpeningMenu(Qt::Key key, Qt::KeyboardModifiers mods, const std::function<void(QMenu&)>& act)
    {
        return WithOpenMenu([&] { QTest::keyClick(dlg->Drawing(), key, mods); }, act);
    }
};

TEST_F(DiagramAccessTest, KeysWalkTheRegionsInNumberOrderShowingEachTip)
{
    LoadThreeSets();
    ui::DiagramArea* area = FocusArea();
    ASSERT_EQ(area->FocusedPart(), 0) << "no mark before a key";
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int region;
    } const steps[] = {
        {Qt::Key_Right, Qt::NoModifier, 1}, {Qt::Key_Right, Qt::NoModifier, 2}, {Qt::Key_Down, Qt::NoModifier, 3},
        {Qt::Key_Tab, Qt::NoModifier, 4},   {Qt::Key_Left, Qt::NoModifier, 3},  {Qt::Key_Up, Qt::NoModifier, 2},
        {Qt::Key_Backtab, Qt::ShiftModifier, 1}, {Qt::Key_Up, Qt::NoModifier, 7},  // wraps round
        {Qt::Key_Tab, Qt::NoModifier, 1},   // and forward again
    };
    for (const Step& s : steps) {
        QTest::keyClick(area, s.key, s.mods);
        ASSERT_EQ(area->FocusedPart(), s.region) << "after key " << s.key;
        EXPECT_TRUE(area->hasFocus()) << "Tab stays in the area";
        // The tip shows the region's items, as hovering on its label would.
        ASSERT_TRUE(QToolTip::isVisible()) << s.region;
        EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("M%1I1").arg(s.region))) << QToolTip::text().toStdString();
    }
    QToolTip::hideText();
}

TEST_F(DiagramAccessTest, FocusMarkIsPaintedInTheWindowButNeverRecorded)
{
    LoadThreeSets();
    ui::DiagramArea* area = FocusArea();
    const auto bytes = dlg->Drawing()->Picture().bytes();
    const std::vector<std::uint8_t> recorded(bytes.begin(), bytes.end());
    const QImage before = area->grab().toImage();

    QTest::keyClick(area, Qt::Key_Right);
    QTest::keyClick(area, Qt::Key_Right);  // region 2
    QToolTip::hideText();
    const QImage marked = area->grab().toImage();
    EXPECT_NE(marked, before) << "the mark shows";
    // Only round the focused label.
    const QRect around = dlg->Drawing()->Tips().ToolRect(2).adjusted(-3, -3, 3, 3);
    for (int y = 0; y < marked.height(); y += 2)
        for (int x = 0; x < marked.width(); x += 2)
            if (!around.contains(x, y)) {
                ASSERT_EQ(marked.pixel(x, y), before.pixel(x, y)) << x << "," << y;
            }

    const auto after = dlg->Drawing()->Picture().bytes();
    EXPECT_EQ(std::vector<std::uint8_t>(after.begin(), after.end()), recorded) << "the recording never holds the mark";

    // Without the keyboard focus the mark goes, as the focus rectangle of any control does.
    area->clearFocus();
    EXPECT_EQ(area->grab().toImage(), before);
}

TEST_F(DiagramAccessTest, CtrlCCopiesTheFocusedRegionsItems)
{
    LoadThreeSets();
    ui::DiagramArea* area = FocusArea();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before")) << "no region has the mark yet";

    for (int i = 0; i < 3; ++i)
        QTest::keyClick(area, Qt::Key_Right);
    QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ItemsOf(3));
    QToolTip::hideText();
}

TEST_F(DiagramAccessTest, MenuKeyAndShiftF10OpenTheMenuForTheFocusedRegion)
{
    LoadThreeSets();
    ui::DiagramArea* area = FocusArea();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int region;
    } const cases[] = {{Qt::Key_Menu, Qt::NoModifier, 2}, {Qt::Key_F10, Qt::ShiftModifier, 5}};
    for (const Case& c : cases) {
        while (area->FocusedPart() != c.region)
            QTest::keyClick(area, Qt::Key_Right);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        const QPoint label = area->mapToGlobal(dlg->Drawing()->Tips().ToolRect(c.region).center());
        const bool opened = PressOpeningMenu(c.key, c.mods, [&](QMenu& menu) {
            // At the label, or moved only as far as keeps a long menu on the screen.
            const QRect screen = menu.screen()->availableGeometry();
            EXPECT_TRUE(std::abs(menu.pos().x() - label.x()) <= 40 || menu.geometry().right() == screen.right())
                << "opens at the label";
            EXPECT_TRUE(menu.geometry().adjusted(-40, -40, 40, 40).contains(label)) << "opens at the label";
            QAction* copy = dlg->ContextMenuItems().Item(res::ID_COPY_ITEMS);
            ASSERT_TRUE(copy->isEnabled());
            menu.setActiveAction(copy);
            QTest::keyClick(&menu, Qt::Key_Return);
        });
        ASSERT_TRUE(opened) << c.key;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), ItemsOf(c.region)) << c.key;
    }
    QToolTip::hideText();
}

TEST_F(DiagramAccessTest, EnterAndEscapeKeepTheirMeaningInTheArea)
{
    struct Case {
        Qt::Key key;
        int result;
    } const cases[] = {{Qt::Key_Return, res::IDOK}, {Qt::Key_Escape, res::IDCANCEL}};
    for (const Case& c : cases) {
        SetUp();
        LoadThreeSets();
        ui::DiagramArea* area = FocusArea();
        QTest::keyClick(area, Qt::Key_Right);
        QTest::keyClick(area, c.key);
        EXPECT_FALSE(dlg->isVisible()) << c.key;
        EXPECT_EQ(dlg->result(), c.result) << c.key;
    }
}

TEST_F(DiagramAccessTest, EveryContextMenuCommandHasAMnemonic)
{
    // English keeps its given texts, where "Up&Set View" and "Overlap
    // &Statistics…" share S (Qt then moves between the two); the
    // translations keep every menu's keys apart (test_translations.cpp).
    for (const QAction* action : dlg->ContextMenuItems().actions) {
        if (action->isSeparator())
            continue;
        const QString text = action->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        ASSERT_GE(amp, 0) << text.toStdString();
        EXPECT_TRUE(text.at(amp + 1).isLetterOrNumber()) << text.toStdString();
    }
    EXPECT_EQ(dlg->ContextMenuItems().Item(res::ID_COPY_ITEMS)->shortcut(), QKeySequence(QKeySequence::Copy));
}

// ---- The accessible tree ----------------------------------------------------

// Qt's own view of the tree, as its AT-SPI bridge reads it. (Events reach a
// handler only on a platform with an accessibility bridge, which the
// offscreen one lacks; atspi_tree.py reads the same tree over the real bus.)
class AccessibleTreeTest : public DiagramWindowTest {
protected:
    QAccessibleInterface* Area() const { return QAccessible::queryAccessibleInterface(dlg->Drawing()); }
};

TEST_F(AccessibleTreeTest, AreaNamesThePictureAndHasAChildPerRegion)
{
    QAccessibleInterface* area = Area();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->role(), QAccessible::Chart);
    EXPECT_EQ(area->text(QAccessible::Name), QStringLiteral("No diagram"));
    EXPECT_EQ(area->childCount(), 0);

    LoadThreeSets();
    EXPECT_EQ(area->text(QAccessible::Name), QStringLiteral("Diagram of 3 sets: S1, S2, S3"));
    ASSERT_EQ(area->childCount(), 7);
    const QString sets[] = {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S1 \u2229 S2"),
                            QStringLiteral("S3"), QStringLiteral("S1 \u2229 S3"), QStringLiteral("S2 \u2229 S3"),
                            QStringLiteral("S1 \u2229 S2 \u2229 S3")};
    for (int i = 0; i < 7; ++i) {
        const int mask = i + 1;
        QAccessibleInterface* part = area->child(i);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->parent(), area);
        EXPECT_EQ(area->indexOfChild(part), i);
        EXPECT_EQ(part->text(QAccessible::Name), QStringLiteral("%1: %2 items").arg(sets[i]).arg(RegionItems(mask).size()));
        // The same items as the tool tip, cut where it cuts.
        EXPECT_EQ(part->text(QAccessible::Description), dlg->Drawing()->Tips().ToolText(mask).trimmed());
        const QRect box = dlg->Drawing()->Tips().ToolRect(mask);
        EXPECT_EQ(part->rect(), QRect(dlg->Drawing()->mapToGlobal(box.topLeft()), box.size()));
        EXPECT_EQ(area->childAt(part->rect().center().x(), part->rect().center().y()), part);
    }
    EXPECT_EQ(area->child(7), nullptr);
}

TEST_F(AccessibleTreeTest, NameAndChildrenFollowTheLegendAndTheView)
{
    LoadThreeSets();
    QAccessibleInterface* area = Area();
    const QRect firstBox = area->child(0)->rect();

    Trigger(*dlg, res::ID_SHOW_SET_NAMES);
    EXPECT_EQ(area->text(QAccessible::Name),
              QStringLiteral("Diagram of 3 sets: S1, S2, S3. Legend: S1 17; S2 19; S3 23"));

    // The plot: a child per bar, largest first, named as its tip heading is.
    Trigger(*dlg, res::ID_UPSET_VIEW);
    ASSERT_TRUE(WaitForLoad(*dlg));
    EXPECT_EQ(area->text(QAccessible::Name), QStringLiteral("UpSet plot of 3 sets: S1, S2, S3"));
    ASSERT_EQ(area->childCount(), 7);
    EXPECT_EQ(area->child(0)->text(QAccessible::Name), QStringLiteral("S1 \u2229 S2 \u2229 S3: 7 items"));
    EXPECT_EQ(area->child(6)->text(QAccessible::Name), QStringLiteral("S1: 2 items"));
    EXPECT_NE(area->child(0)->rect(), firstBox);
}

TEST_F(AccessibleTreeTest, FocusedRegionIsTheFocusChild)
{
    LoadThreeSets();
    ui::DiagramArea* widget = FocusArea();
    QAccessibleInterface* area = Area();
    EXPECT_EQ(area->focusChild(), area) << "the area itself until a region has the mark";
    QTest::keyClick(widget, Qt::Key_Right);
    QTest::keyClick(widget, Qt::Key_Right);
    QToolTip::hideText();
    EXPECT_EQ(area->focusChild(), area->child(1));
    EXPECT_TRUE(area->child(1)->state().focused);
    EXPECT_FALSE(area->child(0)->state().focused);
    widget->clearFocus();
    EXPECT_EQ(area->focusChild(), nullptr);
    EXPECT_FALSE(area->child(1)->state().focused);
}

}  // namespace
