// The main window on the offscreen platform: its menu, commands, close logic,
// and the presentation of a loaded workbook with its region tool tips.
#include "model/set_model.h"
#include "output/copy_picture.h"
#include "platform/metafile/metafile_reader.h"
#include "output/user_message.h"
#include "model/settings.h"
#include "render/euler/euler_plot.h"
#include "render/diagram/fitted_labels.h"
#include "render/set_legend.h"
#include "render/diagram/label_boxes.h"
#include "render/set_colors.h"
#include "render/set_outlines.h"
#include "render/upset/upset_layout.h"
#include "render/upset/upset_view.h"
#include "render/view.h"
#include "res/resource.h"
#include "diagram_window.h"
#include "scripted_prompts.h"
#include "window_load.h"
#include "ui/about_dlg.h"
#include "ui/dialog_units.h"
#include "ui/line_tip.h"
#include "ui/main_menu.h"
#include "ui/quorva_dlg.h"
#include "ui/quorva_dlg_autoproxy.h"
#include "ui/tip_lines.h"
#include "ui/user_prompts.h"
#include "ui/window_settings.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMimeData>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <memory>
#include <set>

using namespace quorv;
namespace res = quorv::res;

namespace {

// A CSV whose column j (0-based) is set j+1: a header, then for every region
// mask of `sets` sets one item "M<mask>" in exactly the sets of that mask.
QByteArray RegionPerItemCsv(int sets)
{
    // For two sets the columns become S1, M1, M3 and S2, M2, M3, written as the rows "S1,S2",
    // "M1,M2" and "M3,M3". The header cell counts as an item of its set unless the header-row
    // switch is on, so a region of a single set holds two items and the regions of several sets
    // hold one. Many expected counts below rest on this.
    std::vector<QStringList> columns(static_cast<std::size_t>(sets));
    for (int j = 0; j < sets; ++j)
        columns[static_cast<std::size_t>(j)].append(QStringLiteral("S%1").arg(j + 1));
    // Bit j of the mask stands for set j + 1, so mask 5 puts "M5" in sets 1 and 3. Mask 0 would be
    // an item in no set and is left out. A set is in half of the masks, which gives it 2^(sets -
    // 1) items beside its header: 4 for three sets.
    for (int mask = 1; mask < (1 << sets); ++mask)
        for (int j = 0; j < sets; ++j)
            if (mask & (1 << j))
                columns[static_cast<std::size_t>(j)].append(QStringLiteral("M%1").arg(mask));
    qsizetype rows = 0;
    for (const QStringList& c : columns)
        rows = std::max(rows, c.size());
    QByteArray csv;
    for (qsizetype r = 0; r < rows; ++r) {
        QStringList cells;
        for (const QStringList& c : columns)
            cells.append(r < c.size() ? c.at(r) : QString());
        csv += cells.join(QLatin1Char(',')).toUtf8() + '\n';
    }
    return csv;
}

// The tips of a load of 2^n region slots (or of n - 1 bars): ids 1 .. slotCount - 1.
std::vector<int> TipIdsBelow(int slotCount)
{
    // TipIdsBelow(8) is 1 to 7, and TipIdsBelow(1) is empty, the result expected of a load with
    // one set or none. In the diagram an id is the region's mask; in the plot it is the bar's
    // index plus one.
    std::vector<int> ids;
    for (int id = 1; id < slotCount; ++id)
        ids.push_back(id);
    return ids;
}

// Adds the steps of a user to the base fixture's window, scripted log and folder: writing a file,
// loading it, pointing at a label, choosing from the context menu and reading a tip. Window
// positions are worked out from the current recording and its rectangle, so they must be taken
// after the load, view change or resize they are meant for.
class MainWindowTest : public DiagramWindowTest {
protected:
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        // A file of the same name is replaced, which the reload test uses to change a workbook
        // behind the window's back. Leaving the function closes the file, so its bytes are written
        // before the window reads them. The open is checked with EXPECT because googletest's
        // ASSERT needs a function that returns void.
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Loads through "&Load" with the file dialog answering `path`.
    void Load(const QString& path)
    {
        // The answer has to be queued before the command runs, since the command asks for the
        // path. The load ends later, so the wait belongs to this step. A fatal failure here leaves
        // this helper, not the test that called it.
        log.answers.append(path);
        Trigger(*dlg, res::ID_LOAD);
        ASSERT_TRUE(WaitForLoad(*dlg));
    }

    // The set count is part of the file name, so a test that loads two sizes keeps both files.
    void LoadSets(int sets) { Load(WriteFile(QStringLiteral("sets%1.csv").arg(sets), RegionPerItemCsv(sets))); }

    // Where the centre of a region's label box is drawn in the client area,
    // worked out from the recording's frame and the picture rectangle.
    QPoint LabelCentreInWindow(int sets, int mask) const
    {
        // The count passed in must be that of the loaded workbook, as the label boxes differ with
        // it. The box is in canvas units and the frame need not start at zero, so its origin is
        // taken off before scaling: with a frame from -10, 400 wide, shown from x = 50, 800 wide,
        // a centre at 90 lands at 50 + 100 * 800 / 400 = 250.
        const RectF box = RegionLabelBoxOnCanvas(sets, mask);
        const RectI frame = dlg->Drawing()->Picture().bounds();
        const QRect fill = dlg->Drawing()->PictureRect();
        const double cx = box.x + box.width / 2.0, cy = box.y + box.height / 2.0;
        return QPoint(static_cast<int>(fill.x() + (cx - frame.x) * fill.width() / frame.width),
                      static_cast<int>(fill.y() + (cy - frame.y) * fill.height() / frame.height));
    }

    // Opens the context menu over a point of the client area and hands the
    // open menu to `act`, which may choose an item; closes it otherwise.
    void WithContextMenuAt(const QPoint& clientPos, const std::function<void(QMenu&)>& act)
    {
        // The open menu runs its own event loop, so sending the event does not return until the
        // menu closes. That is why act is handed over to run while the menu is open, and why a
        // check on an item belongs inside it. A result of false means act did not get its turn.
        const bool acted = WithOpenMenu(
            [&] {
                QContextMenuEvent event(QContextMenuEvent::Mouse, clientPos, dlg->ClientArea()->mapToGlobal(clientPos));
                QCoreApplication::sendEvent(dlg->ClientArea(), &event);
            },
            act);
        EXPECT_TRUE(acted);
    }

    static QAction* ItemOf(const QMenu& menu, int id)
    {
        // Looks at the menu's own entries, not those of a submenu; the options of the plot are
        // therefore looked up through ContextMenuItems(). Without a match the result is null.
        for (QAction* action : menu.actions())
            if (!action->isSeparator() && ui::CommandIdOf(action) == id)
                return action;
        return nullptr;
    }

    // Chooses an item of the open menu as the keyboard would.
    static void Choose(QMenu& menu, int id)
    {
        QAction* item = ItemOf(menu, id);
        ASSERT_NE(item, nullptr) << id;
        // The item is made the active one first, since Return acts on the active item. One test
        // uses this on a disabled item to show that choosing it copies nothing.
        menu.setActiveAction(item);
        QTest::keyClick(&menu, Qt::Key_Return);
    }

    // The texts the current recording draws, as a reader of it finds them.
    QStringList RecordedTexts() const
    {
        QStringList texts;
        const auto parsed = parseMetafile(dlg->Drawing()->Picture().bytes());
        // With a temporary as its other branch the conditional yields a copy of the operations,
        // and the range-for keeps that copy alive through the loop. A recording that cannot be
        // parsed gives an empty list.
        for (const DrawOp& op : parsed ? parsed->ops : std::vector<DrawOp>{})
            if (const auto* text = std::get_if<op::Text>(&op))
                texts.append(QString::fromStdU16String(text->text));
        return texts;
    }

    QString TipAt(const QPoint& point) const
    {
        // Sending the event straight to the client area skips the hover delay, and the tip is up
        // when the call returns.
        QHelpEvent help(QEvent::ToolTip, point, dlg->ClientArea()->mapToGlobal(point));
        QCoreApplication::sendEvent(dlg->ClientArea(), &help);
        // A cut tip shows in a window of its own, a tip that fits as Qt's.
        const ui::TipLines cut = ui::LineTip::Shown();
        // A cut tip is turned into the same markup Qt's tip carries, so callers compare one form
        // whichever window showed it. With neither window visible the result is empty.
        const QString text = ui::LineTip::IsVisible() ? ui::TipMarkup(cut.lines, cut.headingLines)
                             : QToolTip::isVisible() ? QToolTip::text()
                                                     : QString();
        // Hidden once the text is read, so the next call cannot pick up this tip where none should
        // show.
        ui::HideRegionTip();
        return text;
    }

    void ExpectPictureFitsClient() const
    {
        // The picture keeps its proportions, so it fills the client area in at least one direction
        // and stays inside it in the other. In a window that is too wide the heights are equal and
        // bands remain at the left and right.
        const QSize client = dlg->ClientArea()->size();
        const QRect fill = dlg->Drawing()->PictureRect();
        EXPECT_TRUE(fill.width() == client.width() || fill.height() == client.height());
        EXPECT_TRUE(QRect(QPoint(0, 0), client).contains(fill)) << fill.x() << "," << fill.y();
    }

};

// ---- Menu bar and display mode -------------------------------------------

TEST_F(MainWindowTest, MenuBarFollowsTheTable)
{
    const QMenuBar* bar = dlg->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> top = bar->actions();
    // The entries are indexed below, so their number has to be right before going on.
    ASSERT_EQ(top.size(), 5);
    // Display Mode has the id 0 because it opens a submenu instead of sending a command; it is the
    // one entry, at index 1, that is expected to have a menu.
    struct Item {
        const char* text;
        int id;
    } const expected[] = {
        {"&Load", res::ID_LOAD}, {"Display Mode", 0}, {"Save &as", res::ID_SAVEAS},
        {"&Export", res::ID_EXPORT}, {"E&xit", res::IDCANCEL},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(top[i]->text(), QString::fromLatin1(expected[i].text)) << i;
        EXPECT_EQ(ui::CommandIdOf(top[i]), expected[i].id) << i;
        EXPECT_EQ(top[i]->menu() != nullptr, i == 1) << i;
    }

    // The three modes share one exclusive group, so marking one takes the mark from the others.
    const QList<QAction*> modes = top[1]->menu()->actions();
    ASSERT_EQ(modes.size(), 3);
    const Item modeItems[] = {
        {"Total Number", res::ID_DISPLAYMODE_TOTALNUMBER},
        {"Text", res::ID_DISPLAYMODE_TEXT},
        {"Sequence Number", res::ID_DISPLAYMODE_SEQUENCENUMBER},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(modes[i]->text(), QString::fromLatin1(modeItems[i].text));
        EXPECT_EQ(ui::CommandIdOf(modes[i]), modeItems[i].id);
        EXPECT_TRUE(modes[i]->isCheckable());
        EXPECT_EQ(modes[i]->isChecked(), i == 0) << "only Total Number is marked at start";
        EXPECT_EQ(modes[i]->actionGroup(), dlg->Menu().displayModeGroup);
    }
    EXPECT_TRUE(dlg->Menu().displayModeGroup->isExclusive());

    // The two matching switches have no item in the menu bar.
    for (const QAction* action : bar->findChildren<QAction*>()) {
        // findChildren searches the whole tree below the bar, so entries of submenus are covered
        // too.
        EXPECT_NE(ui::CommandIdOf(action), res::ID_UPPERCASE_ITEMS);
        EXPECT_NE(ui::CommandIdOf(action), res::ID_STRIP_BLANKS);
    }
}

TEST(DisplayModeForCommand, MapsTheCommandRange)
{
    EXPECT_EQ(ui::DisplayModeForCommand(res::ID_DISPLAYMODE_TOTALNUMBER), DisplayTotalNumber);
    EXPECT_EQ(ui::DisplayModeForCommand(res::ID_DISPLAYMODE_TEXT), DisplayText);
    EXPECT_EQ(ui::DisplayModeForCommand(res::ID_DISPLAYMODE_SEQUENCENUMBER), DisplaySequenceNumber);
}

TEST_F(MainWindowTest, ModeChangeBeforeALoadOnlyMovesTheRadioMark)
{
    struct Step {
        int id;
        int mode;
        QAction* marked;
    } const steps[] = {
        {res::ID_DISPLAYMODE_TEXT, DisplayText, dlg->Menu().text},
        {res::ID_DISPLAYMODE_SEQUENCENUMBER, DisplaySequenceNumber, dlg->Menu().sequenceNumber},
        {res::ID_DISPLAYMODE_TOTALNUMBER, DisplayTotalNumber, dlg->Menu().totalNumber},
    };
    for (const Step& step : steps) {
        // The action itself is triggered, as a click would do, so the mark moves through the
        // exclusive group and the mode through the command. Both are compared after each step.
        for (QAction* action : dlg->Menu().displayModeGroup->actions())
            if (ui::CommandIdOf(action) == step.id)
                action->trigger();
        EXPECT_EQ(dlg->CurrentSettings().displayMode, step.mode);
        EXPECT_EQ(dlg->Menu().displayModeGroup->checkedAction(), step.marked);
    }
    // Lets queued work run first, so that a picture recorded late would be seen by the checks
    // below.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg->Drawing()->Picture().isNull());
    EXPECT_EQ(dlg->Drawing()->PictureRect(), QRect());
    EXPECT_EQ(SetCountOf(*dlg), 0);
}

TEST_F(MainWindowTest, ModeChosenBeforeALoadIsTheOneTheLoadRecords)
{
    // The load must draw in the mode chosen before it and leave the mark there, rather than go
    // back to Total Number, the mode marked at start.
    Trigger(*dlg, res::ID_DISPLAYMODE_TEXT);
    LoadSets(3);
    ASSERT_FALSE(dlg->Drawing()->Picture().isNull());
    EXPECT_EQ(dlg->CurrentSettings().displayMode, DisplayText);
    EXPECT_EQ(dlg->Menu().displayModeGroup->checkedAction(), dlg->Menu().text);
}

TEST_F(MainWindowTest, ModeChangeAfterALoadRecordsAgainIntoTheStoredLayout)
{
    LoadSets(3);
    ASSERT_TRUE(PicturePlaced(*dlg));
    const QRect fill = dlg->Drawing()->PictureRect();
    // Tool 5 is the region of sets 1 and 3. Its rectangle stands for the layout of the tips, which
    // a new recording must not move.
    const QRect tip = dlg->Drawing()->Tips().ToolRect(5);

    // Choosing the mode that is already marked records again too.
    for (const int id : {res::ID_DISPLAYMODE_TOTALNUMBER, res::ID_DISPLAYMODE_TEXT}) {
        const Metafile before = dlg->Drawing()->Picture();
        Trigger(*dlg, id);
        // A copied Metafile shares its bytes with the one it was copied from. While before is
        // held, its buffer stays in use and a new recording cannot get the same address, so
        // different addresses prove that the picture was recorded again even where the bytes are
        // equal.
        EXPECT_NE(dlg->Drawing()->Picture().bytes().data(), before.bytes().data()) << id;
        EXPECT_EQ(dlg->Drawing()->PictureRect(), fill) << id;
        EXPECT_EQ(dlg->Drawing()->Tips().ToolRect(5), tip) << id;
        EXPECT_TRUE(PicturePlaced(*dlg)) << id;
    }
}

TEST_F(MainWindowTest, MatchingSwitchCommandsToggleTheirOption)
{
    // A reference to the live settings, so each command's effect shows without asking again. Both
    // switches start on, and with nothing loaded the commands change the options without loading a
    // file.
    const MatchSwitches& switches = dlg->CurrentSettings().switches;
    EXPECT_TRUE(Trigger(*dlg, res::ID_UPPERCASE_ITEMS));
    EXPECT_FALSE(switches.upperCaseItems);
    EXPECT_TRUE(switches.stripBlanks);
    EXPECT_TRUE(Trigger(*dlg, res::ID_STRIP_BLANKS));
    EXPECT_FALSE(switches.stripBlanks);
    Trigger(*dlg, res::ID_UPPERCASE_ITEMS);
    Trigger(*dlg, res::ID_STRIP_BLANKS);
    EXPECT_TRUE(switches.upperCaseItems);
    EXPECT_TRUE(switches.stripBlanks);
    // No action sends an unknown id.
    EXPECT_FALSE(Trigger(*dlg, 4242));
}

// ---- Window ----------------------------------------------------------------

TEST_F(MainWindowTest, OpensCaptionedWhiteAndSizedInDialogUnits)
{
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Quorv Diagram "));
    // The expected size is worked out from the dialog font in use, so the check holds whatever
    // font the platform offers.
    const QSize client = ui::DialogUnitsToPixels(QSize(472, 333), ui::BaseUnitsOf(ui::DialogFont()));
    EXPECT_EQ(dlg->ClientArea()->size(), client);
    EXPECT_EQ(dlg->ClientArea()->grab().toImage().pixelColor(client.width() / 2, client.height() / 2),
              QColor(Qt::white));
    EXPECT_TRUE(dlg->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(dlg->windowIcon().isNull());
    const QPoint centre = dlg->screen()->availableGeometry().center();
    // Halving odd sizes rounds, so the two centres may lie up to two pixels apart, counted over
    // both axes together.
    EXPECT_LE((dlg->frameGeometry().center() - centre).manhattanLength(), 2);
}

TEST(DialogUnits, ConvertWithTheFontsBaseUnits)
{
    // The classic 8-point dialog font measures 6 x 13 pixels.
    EXPECT_EQ(ui::DialogUnitsToPixels(QSize(472, 333), {6, 13}), QSize(708, 541));
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
    // height. 235 * 6 / 4 = 352.5 becomes 353, and 55 * 13 / 8 = 89.375 becomes 89, so halves
    // round up and less than a half rounds down.
    EXPECT_EQ(ui::DialogUnitsToPixels(QSize(235, 55), {6, 13}), QSize(353, 89));
}

TEST(AboutBox, ShowsTheVersionTheIconAndAnOkButton)
{
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About QuorvA"));
    const auto* version = about.findChild<QLabel*>(QStringLiteral("aboutVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("QuorvA Version 1.1"));
    const auto* icon = about.findChild<QLabel*>(QStringLiteral("aboutIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
    auto* ok = about.findChild<QPushButton*>(QStringLiteral("aboutOk"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
    // The spy has to be connected before the click, as it counts only the signals sent after it
    // was made.
    QSignalSpy accepted(&about, &QDialog::accepted);
    ok->click();
    EXPECT_EQ(accepted.count(), 1);
}

TEST_F(MainWindowTest, ContextMenuOffersTheAboutBox)
{
    // The menu and the About box both run their own loops: a timer answers them.
    QString entry, aboutTitle;
    QTimer driver;
    // Each tick looks at what is open at that moment. While the menu is up it notes the last entry
    // and has it chosen; once the About box is up it reads the title and accepts, which ends the
    // box's loop and with it the wait.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // About is expected last in the menu, and the text noted here is checked once
            // everything has closed.
            QAction* about = popup->actions().value(popup->actions().size() - 1);
            entry = about->text();
            popup->setActiveAction(about);
            // The item opens the About box while the menu returns: clicked
            // from here, its loop would block this timer.
            QTimer::singleShot(0, popup, [popup] { QTest::keyClick(popup, Qt::Key_Return); });
        } else if (auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget())) {
            aboutTitle = about->windowTitle();
            about->accept();
        }
    });
    // The timer must be running before the event is sent: that call does not return until the menu
    // is closed, and the ticks are what closes it.
    driver.start(10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), dlg->ClientArea()->mapToGlobal(QPoint(20, 20)));
    QCoreApplication::sendEvent(dlg->ClientArea(), &event);
    EXPECT_EQ(entry, QStringLiteral("&About Quorv..."));
    EXPECT_EQ(aboutTitle, QStringLiteral("About QuorvA"));
}

// ---- Context menu -----------------------------------------------------------

TEST_F(MainWindowTest, ContextMenuHoldsTheSwitchesReloadTheCopiesAndAbout)
{
    // A null text marks a separator, for which the id and the checkable flag are not compared. The
    // order of the rows is the order of the menu.
    struct Item {
        const char* text;
        int id;
        bool checkable;
    } const expected[] = {
        {"Show Set &Names", res::ID_SHOW_SET_NAMES, true},
        {"&Fit Labels", res::ID_FIT_LABELS, true},
        {"Co&lour-Blind-Safe Palette", res::ID_SAFE_PALETTE, true},
        {"&Title\u2026", res::ID_TITLE, false},
        {nullptr, 0, false},
        {"&Diagram", res::ID_DIAGRAM_VIEW, true},
        {"&Euler View", res::ID_EULER_VIEW, true},
        {"Up&Set View", res::ID_UPSET_VIEW, true},
        {"C&ircles Only", res::ID_EULER_CIRCLES, true},
        {"UpSet &Options", res::ID_UPSET_OPTIONS, false},
        {nullptr, 0, false},
        {"&Upper-case Items", res::ID_UPPERCASE_ITEMS, true},
        {"Strip &Blanks", res::ID_STRIP_BLANKS, true},
        {"&Header Row Names the Sets", res::ID_NAMES_ROW, true},
        {"&Reload", res::ID_RELOAD, false},
        {nullptr, 0, false},
        {"&Copy Items", res::ID_COPY_ITEMS, false},
        {"Copy &Picture", res::ID_COPY_PICTURE, false},
        {"Overlap &Statistics\u2026", res::ID_OVERLAP_STATISTICS, false},
        {nullptr, 0, false},
        {"&About Quorv...", res::IDM_ABOUTBOX, false},
    };
    WithContextMenuAt(QPoint(5, 5), [&](QMenu& menu) {
        const QList<QAction*> items = menu.actions();
        // Checked before the loop, which indexes the menu's items by the table's rows.
        ASSERT_EQ(items.size(), qsizetype(std::size(expected)));
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            const Item& e = expected[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(items[qsizetype(i)]->isSeparator(), e.text == nullptr);
            if (!e.text)
                continue;
            EXPECT_EQ(items[qsizetype(i)]->text(), QString::fromUtf8(e.text));
            EXPECT_EQ(ui::CommandIdOf(items[qsizetype(i)]), e.id);
            EXPECT_EQ(items[qsizetype(i)]->isCheckable(), e.checkable);
        }
        EXPECT_EQ(ItemOf(menu, res::ID_RELOAD)->shortcut(), QKeySequence(Qt::Key_F5));
        // At every start: names and fitting off, both matching switches on, nothing to reload or copy.
        EXPECT_FALSE(ItemOf(menu, res::ID_SHOW_SET_NAMES)->isChecked());
        EXPECT_FALSE(ItemOf(menu, res::ID_FIT_LABELS)->isChecked());
        EXPECT_TRUE(ItemOf(menu, res::ID_DIAGRAM_VIEW)->isChecked());
        EXPECT_FALSE(ItemOf(menu, res::ID_EULER_VIEW)->isChecked());
        EXPECT_FALSE(ItemOf(menu, res::ID_UPSET_VIEW)->isChecked());
        EXPECT_FALSE(ItemOf(menu, res::ID_EULER_CIRCLES)->isChecked());
        EXPECT_FALSE(ItemOf(menu, res::ID_EULER_CIRCLES)->isEnabled()) << "only the Euler view draws circles";
        EXPECT_FALSE(ItemOf(menu, res::ID_SAFE_PALETTE)->isChecked());
        EXPECT_TRUE(ItemOf(menu, res::ID_TITLE)->isEnabled());
        EXPECT_FALSE(ItemOf(menu, res::ID_UPSET_OPTIONS)->isEnabled()) << "only the plot has bars to order";
        // The submenu exists even while its entry is disabled in the other views.
        ASSERT_NE(ItemOf(menu, res::ID_UPSET_OPTIONS)->menu(), nullptr);
        EXPECT_TRUE(ItemOf(menu, res::ID_UPPERCASE_ITEMS)->isChecked());
        EXPECT_TRUE(ItemOf(menu, res::ID_STRIP_BLANKS)->isChecked());
        EXPECT_FALSE(ItemOf(menu, res::ID_NAMES_ROW)->isChecked());
        EXPECT_FALSE(ItemOf(menu, res::ID_RELOAD)->isEnabled());
        EXPECT_FALSE(ItemOf(menu, res::ID_COPY_ITEMS)->isEnabled());
        EXPECT_FALSE(ItemOf(menu, res::ID_COPY_PICTURE)->isEnabled());
        EXPECT_FALSE(ItemOf(menu, res::ID_OVERLAP_STATISTICS)->isEnabled());
        EXPECT_TRUE(ItemOf(menu, res::IDM_ABOUTBOX)->isEnabled());
    });
}

TEST_F(MainWindowTest, ShowSetNamesAddsTheLegendAndIsRememberedNextTime)
{
    LoadSets(3);
    // Kept to compare bytes at the end: switching the legend on and off must leave no trace in the
    // recording.
    const Metafile plain = dlg->Drawing()->Picture();
    const QRect fill = dlg->Drawing()->PictureRect();
    EXPECT_FALSE(RecordedTexts().contains(QStringLiteral("S1  5")));

    WithContextMenuAt(QPoint(5, 5), [&](QMenu& menu) { Choose(menu, res::ID_SHOW_SET_NAMES); });
    EXPECT_TRUE(dlg->CurrentSettings().showSetNames);
    EXPECT_TRUE(ui::SavedShowSetNames());
    // A header and four regions of one item each: five items in every set.
    for (const char* line : {"S1  5", "S2  5", "S3  5"})
        EXPECT_TRUE(RecordedTexts().contains(QString::fromUtf8(line))) << line;
    // With three sets the legend fits in the frame the diagram already has, so the bounds and the
    // window rectangle stay the same. With a single set the frame grows instead.
    EXPECT_EQ(dlg->Drawing()->Picture().bounds(), plain.bounds());
    EXPECT_EQ(dlg->Drawing()->PictureRect(), fill) << "the picture keeps its place";
    EXPECT_TRUE(dlg->Drawing()->Tips().ToolAt(LabelCentreInWindow(3, 5)) == 5);

    // The next run starts with names shown.
    {
        // A new window reads the saved choice when it is built. Switching names off there changes
        // the saved value but not the first window, which keeps its own settings; its names are
        // still on and need the command below to go off.
        CQuorvADlg next;
        EXPECT_TRUE(next.CurrentSettings().showSetNames);
        Trigger(next, res::ID_SHOW_SET_NAMES);
        EXPECT_FALSE(next.CurrentSettings().showSetNames);
    }
    EXPECT_FALSE(ui::SavedShowSetNames());
    // Names off again: the very recording of before, byte for byte.
    Trigger(*dlg, res::ID_SHOW_SET_NAMES);
    EXPECT_FALSE(dlg->CurrentSettings().showSetNames);
    EXPECT_TRUE(std::ranges::equal(dlg->Drawing()->Picture().bytes(), plain.bytes()));
}

TEST_F(MainWindowTest, FitLabelsShrinksWhatOverflowsAndIsRememberedNextTime)
{
    // Six sets; set 5 alone holds 1,000 items more, too wide for its
    // 32-unit box at the full size.
    QByteArray csv = RegionPerItemCsv(6);
    for (int i = 0; i < 1000; ++i)
        csv += ",,,,X" + QByteArray::number(i) + ",\n";
    Load(WriteFile(QStringLiteral("wide.csv"), csv));
    // Index 16 is the mask of set 5 alone. It holds the header S5, the item M16 and X0 to X999,
    // which makes 1,002.
    ASSERT_EQ(dlg->CurrentDocument()->regions->counts[16], 1002);
    // Finds the size at which a text is drawn as one piece. The result is 0 when no drawn text
    // equals it, so 0 for "1002" means that the number was split over several lines.
    const auto sizeOf = [&](const char16_t* text) {
        const auto parsed = parseMetafile(dlg->Drawing()->Picture().bytes());
        for (const DrawOp& op : parsed ? parsed->ops : std::vector<DrawOp>{})
            if (const auto* t = std::get_if<op::Text>(&op); t && t->text == text)
                return t->font.sizePx;
        return 0.0f;
    };
    const Metafile plain = dlg->Drawing()->Picture();
    const QRect fill = dlg->Drawing()->PictureRect();
    EXPECT_EQ(sizeOf(u"1002"), 0.0f) << "the plain label breaks the number";

    WithContextMenuAt(QPoint(5, 5), [&](QMenu& menu) { Choose(menu, res::ID_FIT_LABELS); });
    EXPECT_TRUE(dlg->CurrentSettings().fitLabels);
    EXPECT_TRUE(ui::SavedFitLabels());
    EXPECT_GT(sizeOf(u"1002"), 0.0f);
    // 20 is the full label size, which the short label "1" still has. The long number must come
    // out smaller, but as a whole.
    EXPECT_LT(sizeOf(u"1002"), 20.0f);
    EXPECT_EQ(sizeOf(u"1"), 20.0f) << "what fits keeps its size";
    EXPECT_EQ(dlg->Drawing()->Picture().bounds(), plain.bounds());
    EXPECT_EQ(dlg->Drawing()->PictureRect(), fill) << "the picture keeps its place";
    WithContextMenuAt(QPoint(5, 5), [&](QMenu& menu) { EXPECT_TRUE(ItemOf(menu, res::ID_FIT_LABELS)->isChecked()); });

    // The next run starts with labels fitted.
    {
        // The second window starts from the saved choice and clears it. The first still has
        // fitting on in its own settings, so its command below switches it off as well.
        CQuorvADlg next;
        EXPECT_TRUE(next.CurrentSettings().fitLabels);
        Trigger(next, res::ID_FIT_LABELS);
        EXPECT_FALSE(next.CurrentSettings().fitLabels);
    }
    EXPECT_FALSE(ui::SavedFitLabels());
    // Off again: the very recording of before, byte for byte.
    Trigger(*dlg, res::ID_FIT_LABELS);
    EXPECT_FALSE(dlg->CurrentSettings().fitLabels);
    EXPECT_TRUE(std::ranges::equal(dlg->Drawing()->Picture().bytes(), plain.bytes()));
}

TEST_F(MainWindowTest, ShowSetNamesWidensAOneSetPictureAtOnce)
{
    Load(WriteFile(QStringLiteral("one.csv"), "Fruit\napple\npear\n"));
    // With one set the legend needs room that the frame lacks, so the frame grows to the left and
    // its x gets smaller. The picture must be laid out again at once, without waiting for a
    // resize.
    const RectI plain = dlg->Drawing()->Picture().bounds();
    Trigger(*dlg, res::ID_SHOW_SET_NAMES);
    EXPECT_LT(dlg->Drawing()->Picture().bounds().x, plain.x);
    // The count is 3: the header Fruit is an item too, beside apple and pear.
    EXPECT_TRUE(RecordedTexts().contains(QStringLiteral("Fruit  3")));
    EXPECT_TRUE(PicturePlaced(*dlg));
    ExpectPictureFitsClient();
}

TEST_F(MainWindowTest, TipFirstLineNamesTheRegionWhenSetNamesAreShown)
{
    LoadSets(3);
    // Mask 1 is set 1 alone and holds its header besides M1, hence two items. Masks 5, 6 and 7 are
    // overlaps with a single item, where the heading says "item" and joins the set names with the
    // sign for intersection.
    struct Case {
        int mask;
        const char16_t* heading;
        const char* items;
    } const cases[] = {
        {1, u"S1 \u2014 2 items", "S1 M1"},
        {5, u"S1 \u2229 S3 \u2014 1 item", "M5"},
        {6, u"S2 \u2229 S3 \u2014 1 item", "M6"},
        {7, u"S1 \u2229 S2 \u2229 S3 \u2014 1 item", "M7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        // Taken once for both tips, since showing the names leaves a picture of three sets where
        // it was.
        const QPoint centre = LabelCentreInWindow(3, c.mask);
        // Names off: exactly the tip of before.
        const QString plain = TipAt(centre);
        EXPECT_EQ(plain, ui::TipMarkup(QStringList{QString::fromUtf8(c.items)}));

        // Names go on for one tip and off again at once, so the next case starts from the plain
        // state.
        Trigger(*dlg, res::ID_SHOW_SET_NAMES);
        const QString named = TipAt(centre);
        Trigger(*dlg, res::ID_SHOW_SET_NAMES);
        EXPECT_EQ(named, ui::TipMarkup({QString::fromUtf16(c.heading), QString::fromUtf8(c.items)}, 1));
    }
}

TEST_F(MainWindowTest, ChoosingASwitchLoadsTheWorkbookAgainWithIt)
{
    // "item" and "ITEM" are one item only while items are upper-cased.
    Load(WriteFile(QStringLiteral("case.csv"), "A,B\nitem,ITEM\nto go,togo\n"));
    // Index 3 is the region of both sets. With both switches on, item and ITEM are one item and
    // "to go" and "togo" another, which gives 2. The document is asked for anew at each call
    // because a load replaces it.
    const auto countOfBoth = [this] { return dlg->CurrentDocument()->regions->counts[3]; };
    ASSERT_EQ(countOfBoth(), 2);
    ASSERT_EQ(log.opened.size(), 1);

    WithContextMenuAt(QPoint(5, 5), [&](QMenu& menu) { Choose(menu, res::ID_UPPERCASE_ITEMS); });
    ASSERT_TRUE(WaitForLoad(*dlg));
    EXPECT_FALSE(dlg->CurrentSettings().switches.upperCaseItems);
    // Case now separates item from ITEM, while the blank is still ignored, so one common item is
    // left. The tip shows it as "to go", the spelling in the first column.
    EXPECT_EQ(countOfBoth(), 1);
    EXPECT_EQ(dlg->Drawing()->Tips().ToolText(3).trimmed(), QStringLiteral("to go"));
    EXPECT_EQ(dlg->Drawing()->Tips().ToolText(1).trimmed(), QStringLiteral("A item"));
    EXPECT_EQ(log.opened.size(), 2) << "the listing follows too";
    WithContextMenuAt(QPoint(5, 5), [&](QMenu& menu) {
        EXPECT_FALSE(ItemOf(menu, res::ID_UPPERCASE_ITEMS)->isChecked());
        EXPECT_TRUE(ItemOf(menu, res::ID_STRIP_BLANKS)->isChecked());
    });

    Trigger(*dlg, res::ID_STRIP_BLANKS);
    ASSERT_TRUE(WaitForLoad(*dlg));
    EXPECT_FALSE(dlg->CurrentSettings().switches.stripBlanks);
    // With both switches off neither row matches, and the overlap is empty.
    EXPECT_EQ(countOfBoth(), 0) << "\"to go\" and \"togo\" differ by a blank";

    // Each switch starts a load of its own, so the first is waited for before the second command
    // is sent. Back at the starting switches the count is 2 again.
    Trigger(*dlg, res::ID_UPPERCASE_ITEMS);
    ASSERT_TRUE(WaitForLoad(*dlg));
    Trigger(*dlg, res::ID_STRIP_BLANKS);
    ASSERT_TRUE(WaitForLoad(*dlg));
    EXPECT_EQ(countOfBoth(), 2);
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(MainWindowTest, HeaderRowSwitchLoadsAgainWithRowOneOnlyNamingAndIsRememberedNextTime)
{
    // Row 1 is an item of its set until the switch says it only names it.
    Load(WriteFile(QStringLiteral("named.csv"), "A,B\nx,x\ny,\n"));
    // The totals are those of the sets, not of the regions: x is counted in A and again in B.
    const auto totals = [this] {
        std::vector<int> t;
        for (const SetColumn& set : dlg->CurrentDocument()->Sets())
            t.push_back(set.total);
        return t;
    };
    const auto tip = [this](int mask) { return dlg->Drawing()->Tips().ToolText(mask).trimmed(); };
    // With row 1 counted, A holds A, x and y, and B holds B and x. Once the row only names the
    // sets, each total drops by one, to 2 and 1.
    ASSERT_EQ(totals(), (std::vector<int>{3, 2}));
    EXPECT_EQ(tip(1), QStringLiteral("A y"));

    WithContextMenuAt(QPoint(5, 5), [&](QMenu& menu) { Choose(menu, res::ID_NAMES_ROW); });
    ASSERT_TRUE(WaitForLoad(*dlg));
    EXPECT_TRUE(dlg->CurrentSettings().namesRow);
    EXPECT_TRUE(ui::SavedNamesRow());
    EXPECT_EQ(totals(), (std::vector<int>{2, 1}));
    EXPECT_EQ(tip(1), QStringLiteral("y"));
    // B had nothing of its own but its header, so its region is now empty.
    EXPECT_EQ(tip(2), QString());
    EXPECT_EQ(tip(3), QStringLiteral("x"));
    EXPECT_EQ(log.opened.size(), 2) << "the listing follows too";
    WithContextMenuAt(QPoint(5, 5), [&](QMenu& menu) { EXPECT_TRUE(ItemOf(menu, res::ID_NAMES_ROW)->isChecked()); });

    // The next run starts with the switch on, and loads with it.
    {
        // The second window takes over the saved switch and clears it. The first keeps its own
        // setting, so its command further down turns it off there and loads the file again.
        CQuorvADlg next;
        EXPECT_TRUE(next.CurrentSettings().namesRow);
        Trigger(next, res::ID_NAMES_ROW);
        EXPECT_FALSE(next.CurrentSettings().namesRow);
    }
    EXPECT_FALSE(ui::SavedNamesRow());
    Trigger(*dlg, res::ID_NAMES_ROW);
    ASSERT_TRUE(WaitForLoad(*dlg));
    EXPECT_EQ(totals(), (std::vector<int>{3, 2}));
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(MainWindowTest, ReloadReadsTheChangedFileAndKeepsTheDiagramWhenItIsGone)
{
    // F5 is a shortcut, and Qt delivers shortcuts to the active window.
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    QTest::keyClick(dlg.get(), Qt::Key_F5);  // nothing loaded: nothing to do
    EXPECT_EQ(SetCountOf(*dlg), 0);
    EXPECT_FALSE(dlg->ContextMenuItems().Item(res::ID_RELOAD)->isEnabled());

    const QString path = WriteFile(QStringLiteral("changing.csv"), RegionPerItemCsv(2));
    Load(path);
    ASSERT_EQ(SetCountOf(*dlg), 2);
    EXPECT_EQ(dlg->WorkbookPath(), path);
    EXPECT_TRUE(dlg->ContextMenuItems().Item(res::ID_RELOAD)->isEnabled());

    // The file is replaced under the same path, so what F5 finds is known to have changed: three
    // sets instead of two.
    WriteFile(QStringLiteral("changing.csv"), RegionPerItemCsv(3));
    QTest::keyClick(dlg.get(), Qt::Key_F5);
    ASSERT_TRUE(WaitForLoad(*dlg));
    EXPECT_EQ(SetCountOf(*dlg), 3);
    EXPECT_EQ(dlg->Drawing()->Tips().ToolIds(), TipIdsBelow(8));
    EXPECT_EQ(dlg->Drawing()->Tips().ToolText(7).trimmed(), QStringLiteral("M7"));
    EXPECT_EQ(log.asked, 1) << "no file dialog for a reload";
    ASSERT_TRUE(log.messages.empty());

    // Gone: the message names the file, the diagram stays, and so does a switch's reload.
    const Metafile shown = dlg->Drawing()->Picture();
    ASSERT_TRUE(QFile::remove(path));
    // Both commands read the file again and so run into its absence. The messages are cleared
    // first so that one message is counted for each command.
    for (const int id : {res::ID_RELOAD, res::ID_STRIP_BLANKS}) {
        log.messages.clear();
        Trigger(*dlg, id);
        ASSERT_TRUE(WaitForLoad(*dlg));
        ASSERT_EQ(log.messages.size(), 1u) << id;
        EXPECT_TRUE(log.messages[0].text.contains(QStringLiteral("changing.csv")));
        EXPECT_EQ(SetCountOf(*dlg), 3);
        // The same address, not just equal bytes: the failed load must leave the recording
        // untouched rather than draw it again.
        EXPECT_EQ(dlg->Drawing()->Picture().bytes().data(), shown.bytes().data());
    }
    EXPECT_FALSE(dlg->CurrentSettings().switches.stripBlanks) << "the switch itself is still the user's choice";
}

TEST_F(MainWindowTest, CopyItemsTakesTheItemsOfTheLabelUnderThePointer)
{
    // With blanks kept "New York" is an item of its own, spaces and all.
    Trigger(*dlg, res::ID_STRIP_BLANKS);
    // The first region holds Cities, Paris and Oslo, the overlap New York, and the second region
    // Visited and Rome. The blank in New York must reach the clipboard.
    Load(WriteFile(QStringLiteral("cities.csv"), "Cities,Visited\nNew York,New York\nParis,\nOslo,Rome\n"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    WithContextMenuAt(LabelCentreInWindow(2, 1), [&](QMenu& menu) { Choose(menu, res::ID_COPY_ITEMS); });
    // Items are copied one to a line, in the order of the file and with the header first, without
    // a line end after the last.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Cities\nParis\nOslo"));
    WithContextMenuAt(LabelCentreInWindow(2, 3), [&](QMenu& menu) { Choose(menu, res::ID_COPY_ITEMS); });
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("New York"));

    // Outside every label the item is disabled and copies nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // Two pixels in from the picture's corner lies inside the picture but on no label; the next
    // line makes sure of that before the menu is tried there.
    const QPoint outside(dlg->Drawing()->PictureRect().x() + 2, dlg->Drawing()->PictureRect().y() + 2);
    ASSERT_EQ(dlg->Drawing()->Tips().ToolAt(outside), 0);
    WithContextMenuAt(outside, [&](QMenu& menu) {
        EXPECT_FALSE(ItemOf(menu, res::ID_COPY_ITEMS)->isEnabled());
        Choose(menu, res::ID_COPY_ITEMS);
    });
    // The command is also sent without a menu, so without a label under the pointer. The clipboard
    // must still hold the text put there above.
    Trigger(*dlg, res::ID_COPY_ITEMS);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(MainWindowTest, TipsAndCopyItemsSayWhenTheFileGaveOnlyCounts)
{
    // Three columns of meaning are in this file: a combination, its sets joined by &, and a
    // number. The headings below take the numbers as given, 5 for A alone and 2 for the overlap.
    Load(WriteFile(QStringLiteral("counts.csv"), "combination,items\nA,5\nB,3\nA&B,2\n"));
    ASSERT_EQ(SetCountOf(*dlg), 2);
    ASSERT_FALSE(dlg->CurrentDocument()->ItemsKnown());
    const QString unknown =
        QStringLiteral("The items are not known: the file gave only the counts of its combinations.");
    // The heading, with its count, shows whether or not set names are shown;
    // the sentence wraps as the tip's width has it.
    const auto unwrapped = [](QString tip) { return tip.replace(QStringLiteral("<br>"), QStringLiteral(" ")); };
    // Both sides lose their line breaks before the comparison, so it does not depend on where the
    // font wraps the sentence.
    EXPECT_EQ(unwrapped(TipAt(LabelCentreInWindow(2, 3))),
              unwrapped(ui::TipMarkup({QStringLiteral("A \u2229 B \u2014 2 items"), unknown}, 1)));
    EXPECT_EQ(unwrapped(TipAt(LabelCentreInWindow(2, 1))),
              unwrapped(ui::TipMarkup({QStringLiteral("A \u2014 5 items"), unknown}, 1)));

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    WithContextMenuAt(LabelCentreInWindow(2, 3), [&](QMenu& menu) {
        // The entry stays enabled over a label although there is nothing to copy: choosing it
        // gives the explanation as a message and leaves the clipboard alone.
        EXPECT_TRUE(ItemOf(menu, res::ID_COPY_ITEMS)->isEnabled());
        Choose(menu, res::ID_COPY_ITEMS);
    });
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].text, unknown);
    EXPECT_EQ(log.messages[0].icon, QMessageBox::Information);

    // A file of items tips and copies its items again.
    log.messages.clear();
    Load(WriteFile(QStringLiteral("items.csv"), "A,B\nx,x\n"));
    // No heading this time: with the items known and names off, the tip goes back to the bare
    // items.
    EXPECT_EQ(TipAt(LabelCentreInWindow(2, 3)), ui::TipMarkup({QStringLiteral("x")}));
    WithContextMenuAt(LabelCentreInWindow(2, 3), [&](QMenu& menu) { Choose(menu, res::ID_COPY_ITEMS); });
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("x"));
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(MainWindowTest, CopyPictureOffersPngSvgAndTheEmfBytes)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // Without a recording the command must leave the clipboard as it is.
    Trigger(*dlg, res::ID_COPY_PICTURE);  // no recording yet
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    LoadSets(4);
    WithContextMenuAt(QPoint(5, 5), [&](QMenu& menu) {
        EXPECT_TRUE(ItemOf(menu, res::ID_COPY_PICTURE)->isEnabled());
        Choose(menu, res::ID_COPY_PICTURE);
    });
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const std::span<const std::uint8_t> emf = dlg->Drawing()->Picture().bytes();
    // The sized constructor is needed because a metafile contains zero bytes, at which a plain C
    // string would end.
    const QByteArray emfBytes(reinterpret_cast<const char*>(emf.data()), qsizetype(emf.size()));
    // The same bytes are offered under two type names, so that programs which look for either find
    // the metafile.
    EXPECT_EQ(data->data(QStringLiteral("image/x-emf")), emfBytes);
    EXPECT_EQ(data->data(QString::fromLatin1(kOfficeEmfMimeType)), emfBytes);
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    // The bitmap has the pixel size of the recording, not that of the picture in the window.
    EXPECT_EQ(png.size(), QSize(dlg->Drawing()->Picture().widthPx(), dlg->Drawing()->Picture().heightPx()));
    const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains(QByteArray::number(dlg->Drawing()->Picture().widthPx())));
}

TEST_F(MainWindowTest, EmptyWindowShowsAHintThatIsNoPicture)
{
    const auto inkInTheMiddle = [&] {
        const QImage image = dlg->ClientArea()->grab().toImage();
        int ink = 0;
        // Looks at the middle third of the rows, 100 to 199 in an image 300 high, and counts the
        // pixels that are not white. The hint is expected there.
        for (int y = image.height() / 3; y < 2 * image.height() / 3; ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += image.pixelColor(x, y) != QColor(Qt::white);
        return ink;
    };
    EXPECT_GT(inkInTheMiddle(), 200);
    EXPECT_TRUE(dlg->Drawing()->Picture().isNull()) << "painted, not recorded: Save as and Export still find no image";
    EXPECT_EQ(dlg->Drawing()->PictureRect(), QRect());

    // A workbook without sets leaves the window empty again, hint and all.
    LoadSets(2);
    // The first row, which names the sets, is blank here. The file is read without complaint but
    // has no sets.
    Load(WriteFile(QStringLiteral("nosets.csv"), "\nA,B\n"));
    EXPECT_TRUE(dlg->Drawing()->Picture().isNull());
    EXPECT_GT(inkInTheMiddle(), 200);
}

TEST(LoadDialog, OpensOnEveryWorkbookQuorvReads)
{
    const QStringList filters = ui::WorkbookFileFilter().split(QStringLiteral(";;"));
    // Qt separates the filters with two semicolons. The first is the one a file dialog starts
    // with, so the first two are compared by position and the others just have to be in the list.
    ASSERT_GE(filters.size(), 3);
    EXPECT_EQ(filters[0], QStringLiteral("Workbooks and Lists (*.xlsx *.xls *.ods *.csv *.tsv *.txt *.gmt *.gmx)"));
    EXPECT_EQ(filters[1], QStringLiteral("Excel Files (*.xls)"));
    EXPECT_TRUE(filters.contains(QStringLiteral("Text Lists and Gene Sets (*.txt *.gmt *.gmx)")));
    EXPECT_TRUE(filters.contains(QStringLiteral("All files(*.*)")));
}

TEST_F(MainWindowTest, WorkbookGivenAtStartIsLoadedOnceShown)
{
    const QString path = WriteFile(QStringLiteral("start.csv"), RegionPerItemCsv(3));
    CQuorvADlg other;
    // The second window gets prompts that write to the same log, so a file dialog opened by it
    // would be counted below. The window takes ownership of them.
    other.SetPrompts(std::make_unique<ScriptedPrompts>(log));
    other.LoadWorkbookOnOpen(path);
    // Giving the path loads nothing yet; the load waits for the window to be shown. It then ends
    // in the background, which is why the count is polled after show().
    EXPECT_EQ(SetCountOf(other), 0);
    other.show();
    QTRY_COMPARE(SetCountOf(other), 3);
    EXPECT_EQ(log.asked, 0);  // no file dialog
    EXPECT_TRUE(PicturePlaced(other));
}

// ---- Closing ---------------------------------------------------------------

enum class CloseWay { Enter, Esc, CloseBox, ExitItem, AltX };

// Runs its tests once for each way of closing the window, so that the Enter key, Esc, the close
// box, the menu entry and its shortcut are held to the same outcome.
class CloseLogicTest : public MainWindowTest, public testing::WithParamInterface<CloseWay> {
protected:
    void Close()
    {
        switch (GetParam()) {
        case CloseWay::Enter:
            QTest::keyClick(dlg.get(), Qt::Key_Return);
            break;
        case CloseWay::Esc:
            QTest::keyClick(dlg.get(), Qt::Key_Escape);
            break;
        case CloseWay::CloseBox:
            dlg->close();
            break;
        case CloseWay::ExitItem:
            dlg->Menu().exit->trigger();
            break;
        case CloseWay::AltX:
            // Alt+X is a shortcut and needs the active window, while the Enter and Esc keys are
            // sent to the dialog directly.
            dlg->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
            QTest::keyClick(dlg.get(), Qt::Key_X, Qt::AltModifier);
            break;
        }
        // Work queued by the close runs before the caller looks at the outcome.
        QCoreApplication::processEvents();
    }
};

TEST_P(CloseLogicTest, WithoutAProxyTheWindowEnds)
{
    // One signal, not two: a way of closing that passes through several handlers must still end
    // the dialog once.
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    Close();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(dlg->isVisible());
}

TEST_P(CloseLogicTest, WithAProxyLinkedTheWindowOnlyHides)
{
    // Building the proxy links it to the window, and the link alone decides the outcome: the
    // window disappears but its dialog does not finish. Destroying the proxy clears the window's
    // pointer, so no dangling link is left.
    auto proxy = std::make_unique<CQuorvADlgAutoProxy>(dlg.get());
    ASSERT_EQ(dlg->m_pAutoProxy, proxy.get());
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    Close();
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(dlg->isVisible());
    proxy.reset();
    EXPECT_EQ(dlg->m_pAutoProxy, nullptr);
}

std::string CloseWayName(const testing::TestParamInfo<CloseWay>& info)
{
    // Indexed by the value of the enum, so the names must stay in the order in which CloseWay
    // lists its members. They become the endings of the test names.
    static const char* const names[] = {"Enter", "Esc", "CloseBox", "ExitItem", "AltX"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, CloseLogicTest,
                         testing::Values(CloseWay::Enter, CloseWay::Esc, CloseWay::CloseBox, CloseWay::ExitItem,
                                         CloseWay::AltX),
                         CloseWayName);

TEST_F(MainWindowTest, WindowGoneFirstUnlinksItsProxy)
{
    // The opposite order to the proxy going first: the window is destroyed while the proxy lives
    // on, and the proxy's pointer must become null rather than point to a deleted window.
    auto proxy = std::make_unique<CQuorvADlgAutoProxy>(dlg.get());
    dlg.reset();
    EXPECT_EQ(proxy->m_pDialog, nullptr);
}

TEST_F(MainWindowTest, LastReleaseWaitsForAnOpenModalDialog)
{
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    {
        // A child of the window although it stands on the stack. The inner block destroys it
        // before the window goes, so the window does not try to delete it, and it is gone by the
        // second call.
        QDialog modal(dlg.get());
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&modal));
        // While a modal dialog is open the call ends nothing. Asked again after the dialog has
        // gone, the window finishes.
        dlg->EndForLastRelease();
        EXPECT_EQ(finished.count(), 0);
    }
    dlg->EndForLastRelease();
    EXPECT_EQ(finished.count(), 1);
}

// ---- Loading ---------------------------------------------------------------

TEST_F(MainWindowTest, CancelledLoadChangesNothing)
{
    Trigger(*dlg, res::ID_LOAD);  // no answer scripted: the dialog is cancelled
    EXPECT_EQ(log.asked, 1);
    EXPECT_EQ(SetCountOf(*dlg), 0);
    EXPECT_FALSE(dlg->CurrentDocument());
    EXPECT_EQ(dlg->Drawing()->Tips().ToolCount(), 0);

    LoadSets(3);
    // The copy is held so that its address can be compared later: a cancelled dialog must not even
    // record the same picture again.
    const Metafile shown = dlg->Drawing()->Picture();
    const QRect fill = dlg->Drawing()->PictureRect();
    // Not followed by a wait, since a cancelled dialog starts no load.
    Trigger(*dlg, res::ID_LOAD);
    EXPECT_EQ(SetCountOf(*dlg), 3);
    EXPECT_EQ(dlg->Drawing()->Tips().ToolIds(), TipIdsBelow(8));
    EXPECT_EQ(dlg->Drawing()->Tips().ToolCount(), 7);
    EXPECT_TRUE(PicturePlaced(*dlg));
    EXPECT_EQ(dlg->Drawing()->Picture().bytes().data(), shown.bytes().data());
    EXPECT_EQ(dlg->Drawing()->PictureRect(), fill);
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(MainWindowTest, LoadRecordsPresentsAndOpensTheListing)
{
    LoadSets(6);
    EXPECT_EQ(SetCountOf(*dlg), 6);
    // Six sets have 2^6 - 1 = 63 regions, with ids equal to their masks.
    EXPECT_EQ(dlg->Drawing()->Tips().ToolIds(), TipIdsBelow(64));
    EXPECT_EQ(dlg->Drawing()->Tips().ToolCount(), 63);
    EXPECT_FALSE(dlg->Drawing()->Picture().isNull());
    EXPECT_TRUE(PicturePlaced(*dlg));
    ExpectPictureFitsClient();
    // A load writes a listing and has it opened once. The scripted prompts note the path instead
    // of starting a program.
    ASSERT_EQ(log.opened.size(), 1);
    EXPECT_TRUE(log.opened.front().endsWith(QStringLiteral(".xlsx")));
    EXPECT_TRUE(log.messages.empty());
    // Each tool holds its region's items.
    EXPECT_EQ(dlg->Drawing()->Tips().ToolText(63).trimmed(), QStringLiteral("M63"));
    EXPECT_EQ(dlg->Drawing()->Tips().ToolText(1).trimmed(), QStringLiteral("S1 M1"));
}

TEST_F(MainWindowTest, PaintShowsTheRecordingInsideItsRectangleOnly)
{
    dlg->resize(dlg->width() + 400, dlg->height());  // leaves white bands left and right
    LoadSets(2);
    const QRect fill = dlg->Drawing()->PictureRect();
    // Without a band beside the picture, the check for white outside it would have little to look
    // at.
    ASSERT_GT(fill.x(), 0);
    const QImage image = dlg->ClientArea()->grab().toImage();
    int inkInside = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const bool white = image.pixelColor(x, y) == QColor(Qt::white);
            // Samples every second pixel in both directions. Outside the rectangle the first pixel
            // that is not white ends the test, with its position; inside, ink is merely counted,
            // as the picture has white parts too.
            if (fill.contains(x, y))
                inkInside += white ? 0 : 1;
            else
                ASSERT_TRUE(white) << x << "," << y;
        }
    }
    EXPECT_GT(inkInside, 100);
}

TEST_F(MainWindowTest, MinimisedWindowPaintsTheIconCentred)
{
    LoadSets(2);
    dlg->showMinimized();
    // Minimising may take effect later, so the state is awaited before the window is painted.
    QTRY_VERIFY(dlg->isMinimized());
    const QImage image = dlg->ClientArea()->grab().toImage();
    const int icon = dlg->style()->pixelMetric(QStyle::PM_LargeIconSize);
    // The added 1 makes an odd remainder round up: in a width of 709 an icon of 32 starts at (709
    // - 32 + 1) / 2 = 339. The painted icon must stay inside this square, so a start one pixel off
    // can show as ink outside it.
    const QRect expected((image.width() - icon + 1) / 2, (image.height() - icon + 1) / 2, icon, icon);
    int inkInside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool white = image.pixelColor(x, y) == QColor(Qt::white);
            if (expected.contains(x, y))
                inkInside += white ? 0 : 1;
            else
                ASSERT_TRUE(white) << x << "," << y;  // no picture while minimised
        }
    }
    EXPECT_GT(inkInside, 20);
}

TEST_F(MainWindowTest, EveryLabelCentreOfSixSetsHitsItsOwnRegion)
{
    LoadSets(6);
    ASSERT_TRUE(PicturePlaced(*dlg));
    // The labels of six sets stand close together. This shows that no tool covers the centre of
    // another region's label and that the drawing and the tips use the same mapping to the window.
    for (int mask = 1; mask < 64; ++mask) {
        const QPoint centre = LabelCentreInWindow(6, mask);
        EXPECT_EQ(dlg->Drawing()->Tips().ToolAt(centre), mask) << "mask " << mask;
    }
}

TEST_F(MainWindowTest, HoveringALabelShowsItsItems)
{
    LoadSets(3);
    const QPoint centre = LabelCentreInWindow(3, 5);
    QHelpEvent help(QEvent::ToolTip, centre, dlg->ClientArea()->mapToGlobal(centre));
    QCoreApplication::sendEvent(dlg->ClientArea(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("M5"))) << QToolTip::text().toStdString();
    QToolTip::hideText();
}

TEST_F(MainWindowTest, HoveringARegionOfManyItemsShowsAScreenfulAndTheCount)
{
    // Set A holds 20,000 items of its own beside its header.
    QByteArray csv = "A,B\n";
    // The first row of items also puts a "b" into set B. Upper-cased it is the same item as the
    // header B, so that set still has one item and a tip that fits. Set A has its header and
    // 20,000 items, which makes the 20,001 in its heading.
    for (int i = 0; i < 20000; ++i)
        csv += "ITEM" + QByteArray::number(100000 + i) + (i == 0 ? ",b\n" : ",\n");
    Load(WriteFile(QStringLiteral("many.csv"), csv));
    ASSERT_FALSE(dlg->CurrentSettings().showSetNames);
    const QPoint many = LabelCentreInWindow(2, 1);
    QHelpEvent help(QEvent::ToolTip, many, dlg->ClientArea()->mapToGlobal(many));
    QCoreApplication::sendEvent(dlg->ClientArea(), &help);
    EXPECT_TRUE(ui::LineTip::IsVisible());
    EXPECT_FALSE(QToolTip::isVisible());
    // The windows are checked before this call because TipAt hides the tip it has read.
    const QString tip = TipAt(many);
    // Named and counted although names are off, then the first items, then the rest counted.
    EXPECT_TRUE(tip.contains(QStringLiteral("<b>A \u2014 20,001 items</b><br>A ITEM100000 ITEM100001")))
        << tip.left(300).toStdString();
    EXPECT_TRUE(tip.endsWith(QStringLiteral(" more (Copy Items copies them all)</p>"))) << tip.right(300).toStdString();
    // A break stands between two lines, so the lines are one more than the breaks. The budget
    // depends on the height of the screen and the tip font, so the limit is worked out here
    // instead of being a fixed number.
    const int lines = static_cast<int>(tip.count(QStringLiteral("<br>"))) + 1;
    const QScreen* screen = dlg->screen();
    EXPECT_LE(lines, ui::TipLineBudget(screen->availableGeometry().height(), QToolTip::font()));
    // The region of B alone fits: its tip is as it always was.
    EXPECT_EQ(TipAt(LabelCentreInWindow(2, 2)), ui::TipMarkup(QStringList{QStringLiteral("B")}));
}

TEST_F(MainWindowTest, MessageBoxesAreTitledQuorv)
{
    QString title, text, informative;
    const auto readAndClose = [&] {
        // Queued before the box opens, because showing it blocks the caller. The call runs in the
        // box's own loop, reads the texts and accepts the box, which lets the caller go on. It
        // fires once, so it is set up anew for the second message.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            informative = box->informativeText();
            box->accept();
        });
    };
    readAndClose();
    ui::UserPrompts().ShowMessage(dlg.get(), QString::fromLatin1(res::kTooManySetsText), QMessageBox::NoIcon,
                                  QString::fromLatin1(res::kTooManySetsHint));
    EXPECT_EQ(title, QStringLiteral("Quorv"));
    EXPECT_EQ(text, QStringLiteral("Too many sets!"));
    EXPECT_EQ(informative, QStringLiteral("UpSet View, in the right-click menu, draws up to 64 sets."));
    readAndClose();
    ShowWarningMessage(dlg.get(), QString::fromLatin1(kNoImageMessage));
    EXPECT_EQ(title, QStringLiteral("Quorv"));
    EXPECT_EQ(text, QStringLiteral("No image"));
}

TEST_F(MainWindowTest, ResizeAfterALoadLaysOutAndMovesTheTipsAtOnce)
{
    LoadSets(4);
    const QRect before = dlg->Drawing()->PictureRect();
    dlg->resize(dlg->width() + 300, dlg->height() - 100);
    // The resize arrives as an event, so the new rectangle is awaited. The label centres further
    // down are worked out from it and must hit their tools without another load.
    QTRY_VERIFY(dlg->Drawing()->PictureRect() != before);
    EXPECT_TRUE(PicturePlaced(*dlg));
    ExpectPictureFitsClient();
    for (int mask = 1; mask < 16; ++mask)
        EXPECT_EQ(dlg->Drawing()->Tips().ToolAt(LabelCentreInWindow(4, mask)), mask) << "mask " << mask;
}

TEST_F(MainWindowTest, ResizeBeforeALoadLaysNothingOut)
{
    const QSize before = dlg->ClientArea()->size();
    dlg->resize(dlg->width() - 200, dlg->height() + 50);
    // Waiting for the client area to change proves that the resize was handled; otherwise an empty
    // rectangle would say nothing.
    QTRY_VERIFY(dlg->ClientArea()->size() != before);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg->Drawing()->PictureRect(), QRect());
    EXPECT_FALSE(PicturePlaced(*dlg));
}

TEST_F(MainWindowTest, TooManySetsShowsSixOutlinesAndKeepsTheTips)
{
    LoadSets(2);
    // The text of the overlap from the first load, compared after the second to show that the old
    // tips are still there.
    const QString tip = dlg->Drawing()->Tips().ToolText(3);
    Load(WriteFile(QStringLiteral("seven.csv"), "A,B,C,D,E,F,G\nx,y,z,x,y,z,x\n"));
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].text, QStringLiteral("Too many sets!"));
    EXPECT_EQ(log.messages[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(log.messages[0].informative, QStringLiteral("UpSet View, in the right-click menu, draws up to 64 sets."));
    EXPECT_EQ(SetCountOf(*dlg), 7);
    EXPECT_FALSE(dlg->Drawing()->Picture().isNull());
    // The ids are 1 to 3, those of the two sets loaded first, although the set count and the
    // picture already belong to the new file.
    EXPECT_EQ(dlg->Drawing()->Tips().ToolIds(), TipIdsBelow(4));
    EXPECT_EQ(dlg->Drawing()->Tips().ToolText(3), tip);
    ExpectPictureFitsClient();
}

TEST_F(MainWindowTest, UnreadableWorkbookIsReportedAndChangesNothing)
{
    LoadSets(3);
    const Metafile shown = dlg->Drawing()->Picture();
    const QString missing = dir.filePath(QStringLiteral("missing.xlsx"));
    Load(missing);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(log.messages[0].text.contains(QStringLiteral("missing.xlsx")));
    EXPECT_EQ(SetCountOf(*dlg), 3);
    EXPECT_EQ(dlg->Drawing()->Tips().ToolIds(), TipIdsBelow(8));
    // An equal address shows that the failed load left the old recording in place.
    EXPECT_EQ(dlg->Drawing()->Picture().bytes().data(), shown.bytes().data());
}

TEST_F(MainWindowTest, WorkbookWithoutSetsClearsThePicture)
{
    LoadSets(3);
    Load(WriteFile(QStringLiteral("nosets.csv"), "\nA,B\n"));
    EXPECT_EQ(SetCountOf(*dlg), 0);
    EXPECT_TRUE(dlg->Drawing()->Picture().isNull());
    // No region is left, so the list of ids is empty: the tips of the three sets went with their
    // picture.
    EXPECT_EQ(dlg->Drawing()->Tips().ToolIds(), TipIdsBelow(1));
    EXPECT_EQ(dlg->Drawing()->Tips().ToolCount(), 0);
}

TEST_F(MainWindowTest, OneSetPlacesNoTipButKeepsItsLayout)
{
    Load(WriteFile(QStringLiteral("one.csv"), "Fruit\napple\npear\n"));
    EXPECT_EQ(SetCountOf(*dlg), 1);
    // A single set has no overlaps to tell apart and gets no tool, but its picture is still laid
    // out in the window.
    EXPECT_EQ(dlg->Drawing()->Tips().ToolIds(), TipIdsBelow(1));
    EXPECT_EQ(dlg->Drawing()->Tips().ToolCount(), 0);
    EXPECT_TRUE(PicturePlaced(*dlg));
    ExpectPictureFitsClient();
}

TEST_F(MainWindowTest, ListingNoProgramOpensIsReportedWithItsPath)
{
    // The scripted prompts now report that no program opened the listing. The user is told where
    // the file lies, as information and not as a warning.
    log.openSucceeds = false;
    LoadSets(2);
    ASSERT_EQ(log.opened.size(), 1u);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].icon, QMessageBox::Information);
    EXPECT_TRUE(log.messages[0].text.contains(log.opened.front()));
}

// ---- Up&Set View ------------------------------------------------------------

// The plot's dots are filled ellipses; the diagram has none.
bool ShowsThePlot(const Metafile& picture)
{
    const std::optional<ParsedMetafile> parsed = parseMetafile(picture.bytes());
    // A recording that cannot be parsed, such as an empty one, counts as showing no plot.
    if (!parsed)
        return false;
    return std::any_of(parsed->ops.begin(), parsed->ops.end(),
                       [](const DrawOp& op) { return std::holds_alternative<op::FillEllipse>(op); });
}

// The plot of the combinations the window loaded, laid out anew.
UpSetPlot LoadedPlot(const CQuorvADlg& dlg)
{
    // Works from the combinations of the document, so it needs a load that counted them. The
    // plot's options are not passed on, so it matches the window only while those stand at their
    // defaults.
    return UpSetPlotOf(*dlg.CurrentDocument()->combinations);
}

// Where the centre of bar i's column is in the client area.
QPoint ColumnCentreInWindow(const CQuorvADlg& dlg, std::size_t bar)
{
    // The layout gives columns in canvas units, which are mapped with the recording's bounds and
    // the picture rectangle. Bars are counted from 0 here, while their tools are counted from 1.
    const UpSetLayout layout = LayOutUpSetPlot(LoadedPlot(dlg));
    const RectF column = layout.columns[bar];
    const QRect box =
        ui::CanvasBoxInWindow(column, dlg.Drawing()->Picture().bounds(), ui::EdgesOf(dlg.Drawing()->PictureRect()));
    return box.center();
}

bool ShowsView(const CQuorvADlg& dlg, ViewKind kind)
{
    return dlg.CurrentView() && dlg.CurrentView()->Kind() == kind;
}

// Diagram, Euler View and Up&Set View are one choice of three: choosing one
// marks it alone, choosing the one shown changes nothing.
TEST_F(MainWindowTest, ContextMenuChoosesOneViewOfThree)
{
    // Starting from the diagram, the steps pass through the six possible changes between two
    // views, and twice choose the view already shown. When neither flag is set, the diagram is the
    // one expected.
    const struct {
        int chosen;
        bool upset, euler;
    } steps[] = {
        {res::ID_UPSET_VIEW, true, false},  {res::ID_UPSET_VIEW, true, false},   {res::ID_EULER_VIEW, false, true},
        {res::ID_EULER_VIEW, false, true},  {res::ID_DIAGRAM_VIEW, false, false}, {res::ID_EULER_VIEW, false, true},
        {res::ID_UPSET_VIEW, true, false},  {res::ID_DIAGRAM_VIEW, false, false},
    };
    for (const auto& step : steps) {
        WithContextMenuAt(QPoint(5, 5), [&](QMenu& menu) { Choose(menu, step.chosen); });
        EXPECT_EQ(dlg->CurrentSettings().view == ViewKind::UpSet, step.upset) << step.chosen;
        EXPECT_EQ(dlg->CurrentSettings().view == ViewKind::Euler, step.euler) << step.chosen;
        // Opened a second time because choosing an entry closes the menu; the marks are read from
        // the new one.
        WithContextMenuAt(QPoint(5, 5), [&](QMenu& menu) {
            EXPECT_EQ(ItemOf(menu, res::ID_UPSET_VIEW)->isChecked(), step.upset);
            EXPECT_EQ(ItemOf(menu, res::ID_EULER_VIEW)->isChecked(), step.euler);
            EXPECT_EQ(ItemOf(menu, res::ID_DIAGRAM_VIEW)->isChecked(), !step.upset && !step.euler);
            // The circles option goes with the Euler view alone and is disabled as soon as another
            // view is chosen.
            EXPECT_EQ(ItemOf(menu, res::ID_EULER_CIRCLES)->isEnabled(), step.euler);
            QActionGroup* group = ItemOf(menu, res::ID_EULER_VIEW)->actionGroup();
            ASSERT_NE(group, nullptr);
            EXPECT_TRUE(group->isExclusive());
            EXPECT_EQ(group->actions().size(), 3);
            EXPECT_EQ(ItemOf(menu, res::ID_UPSET_VIEW)->actionGroup(), group);
            EXPECT_EQ(ItemOf(menu, res::ID_DIAGRAM_VIEW)->actionGroup(), group);
        });
    }
    EXPECT_EQ(log.asked, 0) << "nothing loaded: nothing to load again";
    EXPECT_TRUE(dlg->Drawing()->Picture().isNull());
}

TEST_F(MainWindowTest, SwitchingTheViewRedrawsTheSameWorkbook)
{
    LoadSets(3);
    const Metafile diagram = dlg->Drawing()->Picture();
    ASSERT_FALSE(ShowsThePlot(diagram));

    Trigger(*dlg, res::ID_UPSET_VIEW);
    // Changing the view reads the workbook again, so the new picture is there only after the wait.
    // The listing is opened a second time for the same reason.
    ASSERT_TRUE(WaitForLoad(*dlg));
    ASSERT_TRUE(ShowsView(*dlg, ViewKind::UpSet));
    EXPECT_TRUE(ShowsThePlot(dlg->Drawing()->Picture()));
    EXPECT_EQ(SetCountOf(*dlg), 3);
    // Each of the 7 regions holds an item: 7 bars, one tool each.
    EXPECT_EQ(LoadedPlot(*dlg).bars.size(), 7u);
    EXPECT_EQ(dlg->CurrentView()->Parts().size(), 7u);
    EXPECT_EQ(dlg->Drawing()->Tips().ToolCount(), 7);
    EXPECT_EQ(dlg->Drawing()->Tips().ToolIds(), TipIdsBelow(8));
    EXPECT_TRUE(PicturePlaced(*dlg));
    ExpectPictureFitsClient();
    EXPECT_EQ(log.opened.size(), 2) << "the listing follows the view";
    EXPECT_TRUE(log.messages.empty());

    // The display mode does not touch the plot.
    Trigger(*dlg, res::ID_DISPLAYMODE_TEXT);
    EXPECT_TRUE(ShowsThePlot(dlg->Drawing()->Picture()));
    EXPECT_EQ(dlg->CurrentSettings().displayMode, DisplayText);

    Trigger(*dlg, res::ID_DIAGRAM_VIEW);
    ASSERT_TRUE(WaitForLoad(*dlg));
    EXPECT_TRUE(ShowsView(*dlg, ViewKind::Diagram));
    EXPECT_FALSE(ShowsThePlot(dlg->Drawing()->Picture()));
    // Back in the diagram the frame is that of the first picture. The display mode has changed in
    // between, so the bounds are compared and not the bytes.
    EXPECT_EQ(dlg->Drawing()->Picture().bounds(), diagram.bounds());
    EXPECT_EQ(dlg->Drawing()->Tips().ToolCount(), 7);
    EXPECT_EQ(dlg->Drawing()->Tips().ToolText(5).trimmed(), QStringLiteral("M5"));
    // The plot's tools had the same ids 1 to 7 for its bars, so the ids alone would not show that
    // the regions' tools are back. Hitting them at the label centres does.
    for (int mask = 1; mask < 8; ++mask)
        EXPECT_EQ(dlg->Drawing()->Tips().ToolAt(LabelCentreInWindow(3, mask)), mask) << "mask " << mask;
}

TEST_F(MainWindowTest, SevenSetsAreTooManyOnlyWithoutTheView)
{
    LoadSets(7);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].text, QStringLiteral("Too many sets!"));
    EXPECT_EQ(SetCountOf(*dlg), 7);

    Trigger(*dlg, res::ID_UPSET_VIEW);
    ASSERT_TRUE(WaitForLoad(*dlg));
    EXPECT_EQ(log.messages.size(), 1u) << "no message with the view on";
    EXPECT_EQ(SetCountOf(*dlg), 7);
    ASSERT_TRUE(ShowsView(*dlg, ViewKind::UpSet));
    EXPECT_TRUE(ShowsThePlot(dlg->Drawing()->Picture()));
    // 127 regions of one item each (plus the headers in the single sets):
    // the 40 largest get bars and tools.
    EXPECT_EQ(LoadedPlot(*dlg).bars.size(), 40u);
    // 127 combinations less the 40 with bars leave 87.
    EXPECT_EQ(LoadedPlot(*dlg).leftOut, 87);
    EXPECT_EQ(dlg->CurrentView()->Parts().size(), 40u);
    EXPECT_EQ(dlg->Drawing()->Tips().ToolCount(), 40);

    Trigger(*dlg, res::ID_DIAGRAM_VIEW);
    ASSERT_TRUE(WaitForLoad(*dlg));
    // The message of the first load is still in the log, so the one for going back to the diagram
    // is the second.
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[1].text, QStringLiteral("Too many sets!"));
    EXPECT_FALSE(ShowsThePlot(dlg->Drawing()->Picture()));
    EXPECT_EQ(dlg->Drawing()->Tips().ToolCount(), 0) << "no bar's tip on the six outlines";
}

TEST_F(MainWindowTest, HoveringABarNamesItsSetsAndListsItsItems)
{
    Trigger(*dlg, res::ID_UPSET_VIEW);
    LoadSets(3);
    ASSERT_TRUE(ShowsView(*dlg, ViewKind::UpSet));
    const UpSetPlot plot = LoadedPlot(*dlg);
    const auto& bars = plot.bars;
    // The tools follow the order of the bars and are numbered from 1, so the column of bar i must
    // hit tool i + 1.
    for (std::size_t i = 0; i < bars.size(); ++i)
        EXPECT_EQ(dlg->Drawing()->Tips().ToolAt(ColumnCentreInWindow(*dlg, i)), int(i) + 1) << "bar " << i;

    // Bar 0 is set 1 alone (its header and M1); the bar of sets 1 and 3 is M5's.
    EXPECT_EQ(dlg->Drawing()->Tips().ToolHeading(1), QStringLiteral("S1 \u2014 2 items"));
    // The stored text has a blank after each item, the last one included. Elsewhere it is trimmed
    // before it is compared.
    EXPECT_EQ(dlg->Drawing()->Tips().ToolText(1), QStringLiteral("S1 M1 "));
    // The place of this bar depends on how bars of equal size are ordered, so it is looked up by
    // its mask: 5 is binary 101, sets 1 and 3.
    const auto five = std::find_if(bars.begin(), bars.end(), [](const UpSetBar& b) { return b.mask == 5; });
    ASSERT_NE(five, bars.end());
    const std::size_t bar = std::size_t(five - bars.begin());
    EXPECT_EQ(dlg->Drawing()->Tips().ToolHeading(int(bar) + 1), QStringLiteral("S1 \u2229 S3 \u2014 1 item"));

    // The heading shows although set names are not shown in the diagram.
    ASSERT_FALSE(dlg->CurrentSettings().showSetNames);
    const QPoint centre = ColumnCentreInWindow(*dlg, bar);
    QHelpEvent help(QEvent::ToolTip, centre, dlg->ClientArea()->mapToGlobal(centre));
    QCoreApplication::sendEvent(dlg->ClientArea(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("<b>S1 \u2229 S3 \u2014 1 item</b>")))
        << QToolTip::text().toStdString();
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("M5"))) << QToolTip::text().toStdString();
    QToolTip::hideText();

    // "&Copy Items" over a bar takes that bar's items, one per line.
    WithContextMenuAt(ColumnCentreInWindow(*dlg, 0), [&](QMenu& menu) { Choose(menu, res::ID_COPY_ITEMS); });
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("S1\nM1"));
    WithContextMenuAt(centre, [&](QMenu& menu) { Choose(menu, res::ID_COPY_ITEMS); });
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("M5"));
}

TEST_F(MainWindowTest, PastSixtyFourSetsTheViewSaysTooManyAndEmptiesTheWindow)
{
    Trigger(*dlg, res::ID_UPSET_VIEW);
    // Something has to be on show first, so that the empty window afterwards is the work of the
    // second load.
    LoadSets(3);
    QString header;
    // 65 names make one set more than the view draws. A single header row is enough, as the number
    // of columns is what counts.
    for (int s = 1; s <= 65; ++s)
        header += (s > 1 ? QStringLiteral(",") : QString()) + QStringLiteral("S%1").arg(s);
    Load(WriteFile(QStringLiteral("65.csv"), (header + QStringLiteral("\n")).toUtf8()));
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].text, QStringLiteral("Too many sets!"));
    EXPECT_TRUE(log.messages[0].informative.isEmpty()) << "the view that draws the most sets is already on";
    EXPECT_TRUE(dlg->Drawing()->Picture().isNull());
    EXPECT_TRUE(dlg->CurrentView()->Parts().empty());
    // The set count is a marker for "too many" here, not the number of columns in the file.
    EXPECT_EQ(SetCountOf(*dlg), kTooManyCombinationSets) << "the load found too many sets; nothing is drawn";
    EXPECT_EQ(dlg->Drawing()->Tips().ToolCount(), 0);
}

// The plot's submenu draws the same document again, in the order and with
// the bars chosen; the choices are kept for the next run.
TEST_F(MainWindowTest, UpSetOptionsRedrawThePlotWithoutALoadAndAreRememberedNextTime)
{
    Trigger(*dlg, res::ID_UPSET_VIEW);
    LoadSets(5);  // 31 combinations of one item each, the single sets with their headers too
    ASSERT_TRUE(ShowsView(*dlg, ViewKind::UpSet));
    // The number of listings opened so far. If it is unchanged after the options have been tried,
    // none of them caused a load.
    const int opened = int(log.opened.size());
    // The check of the view's kind above is what makes this cast valid. The lambda returns a copy
    // and asks the window again at each call, so it follows the redrawn plot.
    const auto plot = [&] { return static_cast<const UpSetView*>(dlg->CurrentView())->Plot(); };
    WithContextMenuAt(QPoint(5, 5), [&](QMenu& menu) {
        QAction* options = ItemOf(menu, res::ID_UPSET_OPTIONS);
        ASSERT_NE(options, nullptr);
        EXPECT_TRUE(options->isEnabled());
        EXPECT_TRUE(dlg->ContextMenuItems().Item(res::ID_UPSET_SORT_SIZE)->isChecked());
        EXPECT_TRUE(dlg->ContextMenuItems().Item(res::ID_UPSET_ROWS_FILE)->isChecked());
        EXPECT_TRUE(dlg->ContextMenuItems().Item(res::ID_UPSET_BARS_40)->isChecked());
        EXPECT_FALSE(dlg->ContextMenuItems().Item(res::ID_UPSET_EMPTY)->isChecked());
        EXPECT_FALSE(dlg->ContextMenuItems().Item(res::ID_UPSET_AXES)->isChecked());
        EXPECT_FALSE(dlg->ContextMenuItems().Item(res::ID_UPSET_COLOURS)->isChecked());
        // The submenu must hold as many entries as the window keeps actions for, so none is left
        // out of it.
        EXPECT_EQ(options->menu()->actions().size(), qsizetype(dlg->ContextMenuItems().upsetActions.size()));
    });
    EXPECT_EQ(plot().bars.size(), 31u);

    Trigger(*dlg, res::ID_UPSET_BARS_20);
    EXPECT_EQ(plot().bars.size(), 20u);
    // 31 combinations less 20 bars. The same number appears in the picture's note, and the tools
    // shrink along with the bars.
    EXPECT_EQ(plot().leftOut, 11);
    EXPECT_EQ(dlg->Drawing()->Tips().ToolCount(), 20);
    EXPECT_TRUE(RecordedTexts().contains(QStringLiteral("+ 11 smaller combinations")));

    Trigger(*dlg, res::ID_UPSET_SORT_DEGREE);
    const std::vector<UpSetBar> byDegree = plot().bars;
    // Compares neighbours by the number of sets in their masks: 5, with two sets, may follow 4,
    // with one, but not the other way round.
    for (std::size_t i = 1; i < byDegree.size(); ++i)
        EXPECT_LE(std::popcount(byDegree[i - 1].mask), std::popcount(byDegree[i].mask)) << "bar " << i;
    // The note now says "more" instead of "smaller": with the bars ordered by their number of
    // sets, those left out need not be the smallest.
    EXPECT_TRUE(RecordedTexts().contains(QStringLiteral("+ 11 more combinations")));
    EXPECT_TRUE(dlg->ContextMenuItems().Item(res::ID_UPSET_SORT_DEGREE)->isChecked());
    EXPECT_FALSE(dlg->ContextMenuItems().Item(res::ID_UPSET_SORT_SIZE)->isChecked());

    EXPECT_FALSE(RecordedTexts().contains(QStringLiteral("Intersection size")));
    Trigger(*dlg, res::ID_UPSET_AXES);
    EXPECT_TRUE(RecordedTexts().contains(QStringLiteral("Intersection size")));
    EXPECT_TRUE(RecordedTexts().contains(QStringLiteral("Set size")));
    EXPECT_TRUE(dlg->ContextMenuItems().Item(res::ID_UPSET_AXES)->isChecked());
    Trigger(*dlg, res::ID_UPSET_COLOURS);
    EXPECT_TRUE(dlg->ContextMenuItems().Item(res::ID_UPSET_COLOURS)->isChecked());

    Trigger(*dlg, res::ID_UPSET_ROWS_SIZE);
    Trigger(*dlg, res::ID_UPSET_BARS_ALL);
    // Showing empty combinations adds no bar here, since all 31 of five sets hold an item. The
    // last file of this test has combinations without one.
    Trigger(*dlg, res::ID_UPSET_EMPTY);
    EXPECT_EQ(plot().bars.size(), 31u) << "every combination holds an item";
    EXPECT_EQ(dlg->Drawing()->Tips().ToolCount(), 31);
    EXPECT_EQ(int(log.opened.size()), opened) << "no load, no new listing";
    // The choices made step by step above, gathered in one value. The window's settings, the saved
    // ones and those of a new window must all equal it.
    const UpSetChoices chosen{UpSetSort::Degree, UpSetRows::Size, kAllUpSetBars, true, true, true};
    EXPECT_EQ(dlg->CurrentSettings().upset, chosen);
    EXPECT_EQ(ui::SavedUpSetChoices(), chosen);
    {
        CQuorvADlg next;
        EXPECT_EQ(next.CurrentSettings().upset, chosen);
    }
    // Combinations without items get bars of their own, fewest sets first.
    Load(WriteFile(QStringLiteral("gaps.csv"), "A,B,C\nx,x,y\n"));
    // Three sets have 7 combinations. This file fills four: A, B and C alone through their
    // headers, and A with B through x. The other three get bars of height 0, and as fewer sets
    // come first, the combination of all three stands last with a count of 0.
    EXPECT_EQ(plot().bars.size(), 7u);
    EXPECT_EQ(dlg->Drawing()->Tips().ToolCount(), 7);
    EXPECT_EQ(dlg->CurrentView()->Parts().back().count, 0);
}

// The palette and the title draw the same document again, in every view;
// the palette is kept for the next run, the title is not.
TEST_F(MainWindowTest, PaletteAndTitleRedrawAndOnlyThePaletteIsRemembered)
{
    LoadSets(3);
    const Metafile plain = dlg->Drawing()->Picture();
    // Collects the pen colours of the lines in the recording. A set is enough, as the checks ask
    // only whether a colour is used at all.
    const auto outlineColours = [&] {
        std::set<Argb> colours;
        const auto parsed = parseMetafile(dlg->Drawing()->Picture().bytes());
        for (const DrawOp& op : parsed ? parsed->ops : std::vector<DrawOp>{})
            if (const auto* line = std::get_if<op::Line>(&op))
                colours.insert(line->pen.color);
        return colours;
    };
    EXPECT_TRUE(outlineColours().count(g_setOutlineColors[0]));

    Trigger(*dlg, res::ID_SAFE_PALETTE);
    EXPECT_EQ(dlg->CurrentSettings().palette, Palette::OkabeIto);
    EXPECT_EQ(ui::SavedPalette(), Palette::OkabeIto);
    EXPECT_TRUE(outlineColours().count(g_okabeItoColors[0]));
    // The first standard colour must be gone as well, so the new palette replaces the old one
    // instead of being drawn over it.
    EXPECT_FALSE(outlineColours().count(g_setOutlineColors[0]));
    EXPECT_TRUE(dlg->ContextMenuItems().Item(res::ID_SAFE_PALETTE)->isChecked());
    EXPECT_EQ(dlg->Drawing()->Picture().bounds(), plain.bounds());

    log.titles = {QStringLiteral("Screens A to C")};
    Trigger(*dlg, res::ID_TITLE);
    // The prompt is offered the current title to edit, which is still empty.
    EXPECT_EQ(log.offeredTitles, QStringList{QString()});
    EXPECT_TRUE(RecordedTexts().contains(QStringLiteral("Screens A to C")));
    const RectI titled = dlg->Drawing()->Picture().bounds();
    EXPECT_LT(titled.y, plain.bounds().y) << "the picture grows upward";
    // The bottom edge stays where it was while the top moves up, so the title gets room of its own
    // above the diagram. That changes the scale in the window, which is why a label is then looked
    // up again.
    EXPECT_EQ(titled.y + titled.height, plain.bounds().y + plain.bounds().height);
    EXPECT_EQ(dlg->Drawing()->Tips().ToolAt(LabelCentreInWindow(3, 5)), 5) << "the tips follow the picture";

    // The one scripted title has been used, so the prompt now acts as if cancelled.
    Trigger(*dlg, res::ID_TITLE);  // cancelled: nothing changes
    EXPECT_EQ(dlg->CurrentSettings().title, "Screens A to C");
    {
        // The new window has the palette but an empty title: a title belongs to one picture and is
        // not saved.
        CQuorvADlg next;
        EXPECT_EQ(next.CurrentSettings().palette, Palette::OkabeIto);
        EXPECT_TRUE(next.CurrentSettings().title.empty());
    }

    // An empty answer is not the same as cancelling: it is accepted and removes the title. The
    // prompt must have offered the title in use.
    log.titles = {QString()};
    Trigger(*dlg, res::ID_TITLE);
    EXPECT_EQ(log.offeredTitles.back(), QStringLiteral("Screens A to C"));
    Trigger(*dlg, res::ID_SAFE_PALETTE);
    EXPECT_EQ(ui::SavedPalette(), Palette::Standard);
    EXPECT_TRUE(std::ranges::equal(dlg->Drawing()->Picture().bytes(), plain.bytes()))
        << "no title and the standard colours: the very recording of before";
}

// ---- Euler View -------------------------------------------------------------

bool ShowsTheEulerView(const Metafile& picture)
{
    // Filled polygons tell this view from the others. A recording that cannot be parsed counts as
    // not showing it.
    const std::optional<ParsedMetafile> parsed = parseMetafile(picture.bytes());
    return parsed && std::any_of(parsed->ops.begin(), parsed->ops.end(),
                                 [](const DrawOp& op) { return std::holds_alternative<op::FillPolygon>(op); });
}

// Where the centre of a region's label is in the client area, the loaded
// fit laid out anew as the window's settings have it; null when the region
// has none.
std::optional<QPoint> EulerLabelInWindow(const CQuorvADlg& dlg, int mask)
{
    const std::shared_ptr<const Document> document = dlg.CurrentDocument();
    // Without a document, its regions or a fit there is nothing to lay out, so the result is null
    // before any of them is used.
    if (!document || !document->regions || !document->euler)
        return std::nullopt;
    // The current settings go into the layout because the legend moves the labels. A point taken
    // before such a change would miss the label afterwards.
    const EulerLayout layout =
        LayOutEulerPlot(EulerPlotOf(document->regions, *document->euler), dlg.CurrentSettings());
    for (const EulerLabel& label : layout.labels)
        if (label.mask == mask)
            return ui::CanvasBoxInWindow(label.box, dlg.Drawing()->Picture().bounds(),
                                         ui::EdgesOf(dlg.Drawing()->PictureRect()))
                .center();
    return std::nullopt;
}

TEST_F(MainWindowTest, EulerViewReloadsTheWorkbookAndTipsItsRegions)
{
    LoadSets(3);
    const Metafile diagram = dlg->Drawing()->Picture();
    Trigger(*dlg, res::ID_EULER_VIEW);
    ASSERT_TRUE(WaitForLoad(*dlg));
    ASSERT_TRUE(ShowsView(*dlg, ViewKind::Euler));
    ASSERT_TRUE(dlg->CurrentDocument()->euler) << "the load fitted the shapes";
    EXPECT_TRUE(ShowsTheEulerView(dlg->Drawing()->Picture()));
    EXPECT_EQ(dlg->Drawing()->Picture().bounds(), diagram.bounds()) << "the diagram's frame";
    EXPECT_EQ(SetCountOf(*dlg), 3);
    // Indexed by mask: the single sets 1, 2 and 4 hold their header and one item, the overlaps one
    // item each, and index 0 stands for no set.
    EXPECT_EQ(CountsByMask(*dlg->CurrentDocument()->regions), (std::vector<int>{0, 2, 2, 1, 2, 1, 1, 1}));
    EXPECT_EQ(log.opened.size(), 2) << "the listing follows the view";
    ExpectPictureFitsClient();
    const auto pictureName = [&] {
        return QAccessible::queryAccessibleInterface(dlg->Drawing())->text(QAccessible::Name);
    };
    EXPECT_EQ(pictureName(), QStringLiteral("Euler diagram of 3 sets: S1, S2, S3"));

    // Every region the fit shows has its tip on its label, named and listed
    // whether or not set names are shown.
    ASSERT_FALSE(dlg->CurrentSettings().showSetNames);
    for (int mask = 1; mask < 8; ++mask) {
        const std::optional<QPoint> centre = EulerLabelInWindow(*dlg, mask);
        // A fit need not give every region a label; regions without one have no place to point at
        // and are passed over.
        if (!centre)
            continue;
        EXPECT_EQ(dlg->Drawing()->Tips().ToolAt(*centre), mask) << "mask " << mask;
    }
    const std::optional<QPoint> five = EulerLabelInWindow(*dlg, 5);
    // Checked before the point is used, since this overlap must have a label for the tip and the
    // copy below.
    ASSERT_TRUE(five) << "S1 and S3 share an item: the fit shows their overlap";
    QHelpEvent help(QEvent::ToolTip, *five, dlg->ClientArea()->mapToGlobal(*five));
    QCoreApplication::sendEvent(dlg->ClientArea(), &help);
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("<b>S1 \u2229 S3 \u2014 1 item</b>"))) << QToolTip::text().toStdString();
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("M5")));
    QToolTip::hideText();
    WithContextMenuAt(*five, [&](QMenu& menu) { Choose(menu, res::ID_COPY_ITEMS); });
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("M5"));

    // The display mode and the legend draw the view again, without a load.
    const std::shared_ptr<const Document> fitted = dlg->CurrentDocument();
    // The document and this count are noted before the next two commands. Afterwards the same
    // document must be in use and no further listing opened, which shows that a redraw was enough.
    const int opened = static_cast<int>(log.opened.size());
    Trigger(*dlg, res::ID_DISPLAYMODE_SEQUENCENUMBER);
    EXPECT_TRUE(ShowsTheEulerView(dlg->Drawing()->Picture()));
    Trigger(*dlg, res::ID_SHOW_SET_NAMES);
    EXPECT_FALSE(dlg->IsLoading());
    EXPECT_EQ(dlg->CurrentDocument(), fitted);
    EXPECT_EQ(log.opened.size(), opened);
    EXPECT_TRUE(ShowsTheEulerView(dlg->Drawing()->Picture()));
    const std::optional<QPoint> moved = EulerLabelInWindow(*dlg, 5);
    ASSERT_TRUE(moved);
    EXPECT_EQ(dlg->Drawing()->Tips().ToolAt(*moved), 5) << "the tips follow the legend's layout";
    Trigger(*dlg, res::ID_SHOW_SET_NAMES);

    // Circles Only fits again, with circles.
    Trigger(*dlg, res::ID_EULER_CIRCLES);
    // The shape is part of the fit and not of the drawing, so this option needs a load, unlike the
    // display mode and the legend.
    ASSERT_TRUE(WaitForLoad(*dlg));
    EXPECT_EQ(dlg->CurrentSettings().eulerShape, EulerShape::Circle);
    ASSERT_TRUE(ShowsView(*dlg, ViewKind::Euler));
    ASSERT_TRUE(dlg->CurrentDocument()->euler);
    // A circle is an ellipse with equal half-axes. The tolerance grows with the size: at a
    // half-axis of 200 they may differ by 2e-7, and below 1 by 1e-9.
    for (const EulerEllipse& e : dlg->CurrentDocument()->euler->shapes)
        EXPECT_NEAR(e.a, e.b, 1e-9 * std::max(1.0, e.a));

    // Back to the diagram: its picture and its label tips.
    Trigger(*dlg, res::ID_DIAGRAM_VIEW);
    ASSERT_TRUE(WaitForLoad(*dlg));
    EXPECT_TRUE(ShowsView(*dlg, ViewKind::Diagram));
    EXPECT_FALSE(dlg->CurrentDocument()->euler) << "no fit for the diagram";
    EXPECT_FALSE(ShowsTheEulerView(dlg->Drawing()->Picture()));
    EXPECT_EQ(pictureName(), QStringLiteral("Diagram of 3 sets: S1, S2, S3"));
    for (int mask = 1; mask < 8; ++mask)
        EXPECT_EQ(dlg->Drawing()->Tips().ToolAt(LabelCentreInWindow(3, mask)), mask) << "mask " << mask;
}

TEST_F(MainWindowTest, EulerViewSaysTooManySetsPastSixAndEmptiesTheWindow)
{
    Trigger(*dlg, res::ID_EULER_VIEW);
    LoadSets(3);
    ASSERT_TRUE(ShowsTheEulerView(dlg->Drawing()->Picture()));
    // Seven sets are past what this view draws. Unlike the diagram, which shows six outlines and
    // keeps its old tips, it drops the picture, its parts and the tips of the three sets loaded
    // before.
    LoadSets(7);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].text, QStringLiteral("Too many sets!"));
    EXPECT_TRUE(dlg->CurrentView()->Parts().empty());
    EXPECT_TRUE(dlg->Drawing()->Picture().isNull());
    EXPECT_EQ(dlg->Drawing()->Tips().ToolCount(), 0);
}

}  // namespace
