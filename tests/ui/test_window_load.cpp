// The main window while a load runs in the background: the outcome is the
// one the load at once gives, commands that would start another load or read
// the picture wait, the progress dialog shows and cancels, and a cancel or a
// close at any stage leaves everything as it was.
#include "model/background_load.h"
#include "model/combination_tally.h"
#include "model/set_model.h"
#include "model/set_names.h"
#include "model/session.h"
#include "render/diagram/diagram_recorder.h"
#include "model/settings.h"
#include "render/set_legend.h"
#include "render/upset/upset_plot.h"
#include "render/view.h"
#include "res/resource.h"
#include "scripted_prompts.h"
#include "tests/model/stage_gate.h"
#include "ui/context_menu.h"
#include "ui/load_note.h"
#include "ui/load_progress_dialog.h"
#include "ui/quorva_dlg.h"
#include "ui/region_tips.h"
#include "window_load.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <vector>

using namespace quorv;
using quorv::test::StageGate;

namespace {

// A CSV of `rows` rows below the headers of `sets` sets, items shared
// between neighbouring sets so that most regions are filled.
QByteArray SetsCsv(int sets, int rows)
{
    // The header row comes first; the sets are numbered from 1 in their names.
    QByteArray csv;
    for (int s = 0; s < sets; ++s)
        csv += (s ? "," : "") + QByteArray("Set ") + QByteArray::number(s + 1);
    csv += '\n';
    for (int r = 0; r < rows; ++r) {
        // The stride differs by column, so the columns meet at different rows. With 40 rows the
        // modulus is 47: item6 stands in set 1 at row 3 (3 * 2), in set 2 at row 2 (2 * 3) and in
        // set 3 at row 25 (100 % 47).
        for (int s = 0; s < sets; ++s)
            csv += (s ? "," : "") + QByteArray("item") + QByteArray::number((r * (s + 2)) % (rows + 7));
        csv += '\n';
    }
    return csv;
}

// The messages the window shows for an outcome, as Seen lists them.
QStringList MessagesFor(const LoadOutcome& outcome)
{
    // An entry is the message box's icon number, a colon and the text, so a right text under a
    // wrong icon fails too.
    if (outcome.status == LoadStatus::Unreadable)
        return {QString::number(QMessageBox::Warning) + u':' + QString::fromStdString(outcome.message)};
    if (outcome.status == LoadStatus::TooManySets)
        return {QString::number(QMessageBox::NoIcon) + QStringLiteral(":Too many sets!")};
    // Other outcomes are expected to show no message.
    return {};
}

// Owns a window, the log that answers its prompts and, for a held load, the gate its worker waits
// at. A test queues a file name, triggers the command and either waits for the end or holds the
// load at a stage. The window keeps references to the log and the gate, so the order in which
// these go matters.
class WindowLoadTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_runtime.isValid());
        // The window writes its listings under the runtime directory: a
        // folder of this test's own, so it can see that none is left.
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        OpenWindow();
    }

    void TearDown() override
    {
        // Opened first, so that a load still held there can run on while the window is destroyed.
        if (m_gate)
            m_gate->Open();
        // Destroyed here and not with the members: those go in reverse order, the gate before the
        // window, while the stage hook still holds a bare pointer to the gate.
        m_dlg.reset();
        qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    }

    void OpenWindow()
    {
        // A new log with each window, so a test that opens another one counts the messages and
        // listings of that window alone.
        m_log = std::make_unique<PromptLog>();
        m_dlg = std::make_unique<CQuorvADlg>();
        m_dlg->SetPrompts(std::make_unique<ScriptedPrompts>(*m_log));
        // The tests about the progress dialog set a delay of their own.
        m_dlg->SetProgressDelay(-1);
        m_dlg->show();
        // Waits until the window is on screen, since tests grab its picture and ask whether parts
        // are visible.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
    }

    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // EXPECT, because a fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed as it goes out of scope on return, so the bytes are written out
        // before a load opens the path.
        file.write(bytes);
        return path;
    }

    void StartLoad(const QString& path)
    {
        // Queued before the command, which asks for the file name while it is being handled.
        m_log->answers.append(path);
        Trigger(*m_dlg, res::ID_LOAD);
    }

    void Load(const QString& path)
    {
        StartLoad(path);
        // A failure here leaves this helper but not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(WaitForLoad(*m_dlg));
    }

    // Starts a load of `path` and holds it at the start of `stage`.
    void StartHeldLoad(const QString& path, LoadStage stage)
    {
        // Replaces the gate of an earlier held load, so that load must have ended before this is
        // called again.
        m_gate = std::make_unique<StageGate>(stage);
        // The hook captures the bare pointer, so the gate must exist until the load has passed it
        // or the hook is taken out.
        m_dlg->Loader().SetStageHook([gate = m_gate.get()](LoadStage s) { (*gate)(s); });
        StartLoad(path);
        // Keeps the event loop turning while it waits; once the gate is reached, the load stands
        // still until the test opens it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_gate->Reached(); }, 60000));
        ASSERT_TRUE(m_dlg->IsLoading());
    }

    Seen SeenNow() const { return SeenIn(*m_dlg, *m_log); }

    // Listings left anywhere under the runtime folder.
    QStringList ListingsLeft() const
    {
        QStringList found;
        // A folder gives one entry, its name, a slash and its files. An empty folder still shows
        // as "name/", so one left behind is noticed as well.
        for (const QFileInfo& folder : QDir(m_runtime.path()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            found << folder.fileName() + QStringLiteral("/") + QDir(folder.filePath()).entryList(QDir::Files).join(u',');
        return found;
    }

    QTemporaryDir m_dir;
    QTemporaryDir m_runtime;
    QByteArray m_oldRuntime;
    std::unique_ptr<PromptLog> m_log;
    std::unique_ptr<CQuorvADlg> m_dlg;
    std::unique_ptr<StageGate> m_gate;
};

// ---- The outcome -------------------------------------------------------------

TEST_F(WindowLoadTest, FinishedLoadShowsWhatTheLoadAtOnceGives)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"three.csv", SetsCsv(3, 40)},
        {"five.csv", SetsCsv(5, 60)},  // storage positions differ from masks
        {"six.csv", "A,B,C,D,E,F\nx,X,x ,y,Y,y\nNew York,newyork,q,q,z,\n"},
        {"one.csv", "Fruit\napple\n"},
        {"seven.csv", "A,B,C,D,E,F,G\nx,y,z,x,y,z,x\n"},
        {"broken.xlsx", "PK\x03\x04 not a package"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteFile(QString::fromLatin1(c.name), c.bytes);
        // A fresh window and log for each file, so the single listing expected below is this
        // load's.
        OpenWindow();
        Load(path);
        const Seen seen = SeenNow();

        // The load at once, from the same file, into a document of its own.
        SessionRequest options;
        // The item switches change how texts are compared and counted, so both loads must use the
        // same ones.
        options.settings.switches = m_dlg->CurrentSettings().switches;
        options.writeListing = true;
        // Away from the window's runtime folder, so the two listings cannot be mixed up.
        options.listingBaseDir = m_dir.path().toStdString();
        const LoadOutcome direct = RunSession(QFile::encodeName(path).toStdString(), options);
        EXPECT_EQ(seen.model, RegionsOf(direct.document));
        EXPECT_EQ(seen.messages, MessagesFor(direct));
        // An unreadable file has neither a set count nor a picture to compare.
        if (direct.status != LoadStatus::Loaded && direct.status != LoadStatus::TooManySets)
            continue;
        EXPECT_EQ(seen.setCount, direct.setCount);
        if (direct.setCount > 0) {
            // Too many sets leave no document to record from, so a result with just the flag and
            // the count stands in, as for the seven sets of seven.csv.
            TallyResult tooMany;
            tooMany.tooManySets = true;
            tooMany.setCount = direct.setCount;
            const TallyResult& regions = direct.document ? *direct.document->regions : tooMany;
            const Metafile recording = RecordDiagramMetafile(regions, m_dlg->CurrentSettings());
            EXPECT_TRUE(std::ranges::equal(seen.picture, recording.bytes()));
        }
        if (direct.status != LoadStatus::Loaded)
            continue;
        QStringList tips;
        const TallyResult& regions = *direct.document->regions;
        std::vector<std::string> headers;
        for (const SetColumn& set : regions.sets)
            headers.push_back(set.header);
        // Starts at 1, because mask 0 names no set at all.
        for (int mask = 1; mask < regions.slotCount; ++mask) {
            // Tips are numbered by mask while counts and texts lie in storage order, so the
            // position has to be looked up for each mask.
            const int position = RegionStoragePosition(direct.setCount, mask);
            // Builds the form that Seen uses: number, equals sign, heading, bar, item text.
            tips << QString::number(mask) + u'=' +
                        ui::RegionTipHeading(QString::fromStdString(RegionSetNames(mask, headers)),
                                             regions.counts[static_cast<std::size_t>(position)]) +
                        u'|' + QString::fromStdString(regions.texts[static_cast<std::size_t>(position)]);
        }
        EXPECT_EQ(seen.tips, tips);
        ASSERT_EQ(m_log->opened.size(), 1);
        const WorkbookReadResult shown = ReadWorkbookFile(QFile::encodeName(m_log->opened.front()).toStdString());
        const WorkbookReadResult expected = ReadWorkbookFile(direct.listingPath);
        // A listing that gives no cells has an error text instead; then the window's listing has
        // to fail to read in the same way.
        if (expected.block) {
            ASSERT_TRUE(shown.block) << shown.error;
            EXPECT_EQ(CellsOf(*shown.block), CellsOf(*expected.block));
        } else {
            EXPECT_EQ(shown.error, expected.error) << "both listings empty alike";
        }
    }
}

TEST_F(WindowLoadTest, SkippedErrorCellsAreSaidUnderThePicture)
{
    // The workbook of the cell kinds: two error values in its set column Value.
    OpenWindow();
    Load(QStringLiteral(QUORV_TEST_DATA "/../../workbook/data/cells.xlsx"));
    const auto* note = m_dlg->findChild<QLabel*>(QStringLiteral("loadNote"));
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Skipped 2 cells holding an error value (such as #N/A or #REF!)."));
    // Same window as before, so this shows that a load without skipped cells takes the old note
    // away.
    Load(WriteFile(QStringLiteral("plain.csv"), "A,B\nx,y\n"));
    EXPECT_FALSE(note->isVisible());
}

TEST_F(WindowLoadTest, WhatWasReadIsSaidUnderThePictureBesideTheSkippedCells)
{
    const auto* note = m_dlg->findChild<QLabel*>(QStringLiteral("loadNote"));
    ASSERT_TRUE(note);
    const struct {
        const char* name;
        QByteArray bytes;
        const char16_t* said;  // null: nothing, the note hidden
    } cases[] = {
        {"matrix.csv", "gene,up,down\nTP53,1,0\nMDM2,1,1\n",
         u"Read as a membership matrix: 2 sets from columns B, C, 2 items"},
        {"counts.csv", "combination,items\nA,1200\nB,3\nA&B,2\n",
         u"Read as combination counts: 2 sets, 3 combinations, 1,205 items (the items themselves are not known)"},
        {"plain.csv", "A,B\nx,y\n", nullptr},
    };
    // The files share one window, so the last one also shows that an earlier note does not stay.
    // The counts file adds up to 1200 + 3 + 2 = 1,205 items.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(WriteFile(QString::fromLatin1(c.name), c.bytes));
        EXPECT_EQ(note->isVisible(), c.said != nullptr);
        if (c.said) {
            EXPECT_EQ(note->text(), QString::fromUtf16(c.said));
        }
    }
    // Both notes of one load share the line's place, one under the other.
    EXPECT_EQ(ui::LoadNoteText(InputNote{}, 2),
              QStringLiteral("Skipped 2 cells holding an error value (such as #N/A or #REF!)."));
    // A note filled in by hand: its line comes first, and one skipped cell takes the singular.
    InputNote lists;
    lists.kind = InputNoteKind::Lists;
    lists.sets = 3;
    EXPECT_EQ(ui::LoadNoteText(lists, 1),
              QStringLiteral("Read as 3 text lists, one set per file\n"
                             "Skipped 1 cell holding an error value (such as #N/A or #REF!)."));
}

// With the Up&Set View on: the plot, its bars' tips and the combinations'
// listing are those of the load at once, and the document holds no regions.
TEST_F(WindowLoadTest, FinishedUpSetLoadShowsWhatTheLoadAtOnceGives)
{
    // Sixty-five headers and no rows: the number of sets alone, one past the limit of 64, decides
    // the outcome.
    QByteArray sixtyFive;
    for (int s = 1; s <= 65; ++s)
        sixtyFive += (s > 1 ? "," : "") + QByteArray("S") + QByteArray::number(s);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"three.csv", SetsCsv(3, 40)},
        {"eight.csv", SetsCsv(8, 60)},  // beyond the diagram's six sets
        {"one.csv", "Fruit\napple\n"},
        {"sixty-five.csv", sixtyFive + "\n"},
        {"broken.xlsx", "PK\x03\x04 not a package"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteFile(QString::fromLatin1(c.name), c.bytes);
        OpenWindow();
        // Chosen before the load, so that the load itself works out the combinations.
        Trigger(*m_dlg, res::ID_UPSET_VIEW);
        Load(path);
        const Seen seen = SeenNow();
        EXPECT_TRUE(seen.model.empty()) << "the diagram's regions are not the plot's";

        SessionRequest options;
        options.settings.switches = m_dlg->CurrentSettings().switches;
        options.writeListing = true;
        options.listingBaseDir = m_dir.path().toStdString();
        // The direct run has no window to take the view from, so the combinations are asked for
        // here.
        options.needs.combinations = true;
        const LoadOutcome direct = RunSession(QFile::encodeName(path).toStdString(), options);
        EXPECT_EQ(seen.messages, MessagesFor(direct));
        if (direct.status == LoadStatus::TooManySets) {
            // The count shown is a marker for too many sets, not the number found in the file.
            EXPECT_EQ(seen.setCount, kTooManyCombinationSets) << "past 64 sets nothing is drawn";
            EXPECT_TRUE(seen.picture.empty());
            EXPECT_TRUE(seen.tips.isEmpty());
        }
        if (direct.status != LoadStatus::Loaded)
            continue;
        ASSERT_TRUE(direct.document && direct.document->combinations);
        const CombinationTally& tally = *direct.document->combinations;
        EXPECT_EQ(seen.setCount, direct.setCount);
        const UpSetPlot plot = UpSetPlotOf(tally);
        EXPECT_TRUE(std::ranges::equal(seen.picture, RecordUpSetMetafile(plot).bytes()));
        QStringList tips;
        // Runs over the bars drawn, not over the combinations. Bar i stands for combination i, and
        // its tip is numbered from 1, so the first bar gives "1=".
        for (std::size_t i = 0; i < plot.bars.size(); ++i) {
            const Combination& bar = tally.combinations[i];
            tips << QString::number(i + 1) + u'=' +
                        ui::RegionTipHeading(QString::fromStdString(CombinationName(tally, bar.mask)), bar.count) + u'|' +
                        QString::fromStdString(bar.text);
        }
        EXPECT_EQ(seen.tips, tips);
        ASSERT_EQ(m_log->opened.size(), 1);
        const WorkbookReadResult shown = ReadWorkbookFile(QFile::encodeName(m_log->opened.front()).toStdString());
        const WorkbookReadResult expected = ReadWorkbookFile(direct.listingPath);
        // Fatal, as both blocks are dereferenced below; in this view a loaded file must give a
        // listing with cells.
        ASSERT_TRUE(expected.block) << expected.error;
        ASSERT_TRUE(shown.block) << shown.error;
        EXPECT_EQ(CellsOf(*shown.block), CellsOf(*expected.block));
    }
}

// ---- While a load runs ---------------------------------------------------------

TEST_F(WindowLoadTest, CommandsThatReadOrStartALoadWaitWhileOneRuns)
{
    // Three filled regions to compare later: cherry in Red, pear in Round, apple in both.
    Load(WriteFile(QStringLiteral("two.csv"), "Red,Round\napple,apple\ncherry,pear\n"));
    const Seen before = SeenNow();
    // Taken before the load starts, as the picture the window has to go on painting.
    const QImage pictureBefore = m_dlg->ClientArea()->grab().toImage();
    StartHeldLoad(WriteFile(QStringLiteral("three.csv"), SetsCsv(3, 30)), LoadStage::Tallying);

    const ui::MainMenu& menu = m_dlg->Menu();
    EXPECT_FALSE(menu.load->isEnabled());
    EXPECT_FALSE(menu.saveAs->isEnabled());
    EXPECT_FALSE(menu.exportDiagram->isEnabled());
    // Leaving, the display mode and the set names need no new load, so they stay open to the user.
    EXPECT_TRUE(menu.exit->isEnabled());
    EXPECT_TRUE(menu.displayMode->isEnabled());
    const ui::ContextMenu& context = m_dlg->ContextMenuItems();
    for (const int id : {res::ID_RELOAD, res::ID_COPY_ITEMS, res::ID_COPY_PICTURE, res::ID_UPPERCASE_ITEMS,
                         res::ID_STRIP_BLANKS, res::ID_DIAGRAM_VIEW, res::ID_EULER_VIEW, res::ID_UPSET_VIEW,
                         res::ID_EULER_CIRCLES, res::ID_OVERLAP_STATISTICS})
        EXPECT_FALSE(context.Item(id)->isEnabled()) << id;
    EXPECT_TRUE(context.Item(res::ID_SHOW_SET_NAMES)->isEnabled());

    // Whatever reaches the commands is taken and does nothing: no file
    // dialog, no save or export dialog, no switch toggled.
    int modalsOpened = 0;
    // A modal dialog would run its own event loop and stop the test inside Trigger. The timer
    // still fires in that loop, counts the dialog and closes it.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++modalsOpened;
            modal->close();
        }
    });
    closer.start(20);
    const int asked = m_log->asked;
    // An answer lies ready, so a prompt that did come up would be answered and raise the count
    // compared below.
    m_log->answers.append(QStringLiteral("/nowhere.csv"));
    // A known text on the clipboard; a copy command that ran would replace it.
    QGuiApplication::clipboard()->setText(QStringLiteral("mine"));
    for (const int id : {res::ID_LOAD, res::ID_SAVEAS, res::ID_EXPORT, res::ID_UPPERCASE_ITEMS, res::ID_STRIP_BLANKS,
                         res::ID_UPSET_VIEW, res::ID_EULER_VIEW, res::ID_EULER_CIRCLES, res::ID_RELOAD,
                         res::ID_COPY_ITEMS, res::ID_COPY_PICTURE, res::ID_OVERLAP_STATISTICS})
        EXPECT_TRUE(Trigger(*m_dlg, id)) << id;
    EXPECT_EQ(modalsOpened, 0);
    EXPECT_TRUE(m_log->offeredBackgrounds.empty());
    EXPECT_EQ(m_log->asked, asked);
    const Settings& settings = m_dlg->CurrentSettings();
    // Each switch was triggered once, so either would read false had its command gone through.
    EXPECT_TRUE(settings.switches.upperCaseItems);
    EXPECT_TRUE(settings.switches.stripBlanks);
    EXPECT_EQ(settings.view, ViewKind::Diagram);
    EXPECT_EQ(settings.eulerShape, EulerShape::Ellipse);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("mine"));

    // A drop is refused as the pointer enters.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(WriteFile(QStringLiteral("dropped.csv"), "X,Y\na,a\n"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Sent straight to the window, with no real drag. The accepted flag is the window's answer,
    // and a refused drag ends in no drop.
    QApplication::sendEvent(m_dlg.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());

    // The window still paints the previous diagram, resizes, and changes
    // its display mode from the model it has.
    m_dlg->ClientArea()->repaint();
    EXPECT_EQ(m_dlg->ClientArea()->grab().toImage(), pictureBefore);
    // Works on the document already loaded, so the set count, regions and tips must stay those of
    // the first file.
    Trigger(*m_dlg, res::ID_DISPLAYMODE_TEXT);
    EXPECT_EQ(m_dlg->CurrentSettings().displayMode, DisplayText);
    EXPECT_EQ(SetCountOf(*m_dlg), before.setCount);
    EXPECT_EQ(RegionsOf(m_dlg->CurrentDocument()), before.model);
    // Tip 3 is the third entry, index 2; the part after the bar is the item text without number
    // and heading.
    EXPECT_EQ(m_dlg->Drawing()->Tips().ToolText(3), before.tips.at(2).section(u'|', 1));

    m_gate->Open();
    ASSERT_TRUE(WaitForLoad(*m_dlg));
    // The second file's three sets replace the two shown until now.
    EXPECT_EQ(SetCountOf(*m_dlg), 3);
    EXPECT_TRUE(menu.load->isEnabled());
    EXPECT_TRUE(menu.saveAs->isEnabled());
    EXPECT_TRUE(menu.exportDiagram->isEnabled());
    for (const int id :
         {res::ID_RELOAD, res::ID_COPY_PICTURE, res::ID_UPPERCASE_ITEMS, res::ID_STRIP_BLANKS, res::ID_UPSET_VIEW})
        EXPECT_TRUE(context.Item(id)->isEnabled()) << id;
    // Recorded in the mode chosen while it ran.
    Settings textMode = m_dlg->CurrentSettings();
    // The expected picture is recorded in text mode, so one recorded in the mode the load started
    // with would differ.
    textMode.displayMode = DisplayText;
    EXPECT_TRUE(std::ranges::equal(m_dlg->Drawing()->Picture().bytes(),
                                   RecordDiagramMetafile(*m_dlg->CurrentDocument()->regions, textMode).bytes()));
}

TEST_F(WindowLoadTest, ProgressDialogShowsAfterItsDelayAndGoesAtTheEnd)
{
    const QString path = WriteFile(QStringLiteral("three.csv"), SetsCsv(3, 30));
    // A delay longer than the load is held: no dialog.
    m_dlg->SetProgressDelay(60 * 60 * 1000);
    StartHeldLoad(path, LoadStage::Reading);
    // Lets the event loop run, so that a dialog due too early would have its chance to appear.
    QTest::qWait(20);
    EXPECT_EQ(m_dlg->ProgressDialog(), nullptr);
    m_gate->Open();
    ASSERT_TRUE(WaitForLoad(*m_dlg));

    m_dlg->SetProgressDelay(0);
    StartHeldLoad(path, LoadStage::Tallying);
    // Even with no delay the dialog comes through the event loop, so it is waited for and not
    // expected at once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_dlg->ProgressDialog() != nullptr; }));
    ui::LoadProgressDialog* dialog = m_dlg->ProgressDialog();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal()) << "the main window stays usable";
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Loading three.csv"));
    // Brings the text up to date now, without waiting for the dialog to do it.
    dialog->Refresh();
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("loadProgressText"))->text().startsWith(u"Sorting the items"));
    m_gate->Open();
    ASSERT_TRUE(WaitForLoad(*m_dlg));
    EXPECT_EQ(m_dlg->ProgressDialog(), nullptr);
    EXPECT_EQ(SetCountOf(*m_dlg), 3);
}

TEST(LoadProgressText, NamesTheStageAndHowFar)
{
    // With a total of 0 the text names the stage alone, with no amounts.
    EXPECT_EQ(ui::LoadProgressText(LoadStage::Reading, 0, 0), QStringLiteral("Reading the workbook"));
    // Reading is counted in bytes: 12 << 20 bytes are shown as 12 MB.
    EXPECT_TRUE(ui::LoadProgressText(LoadStage::Reading, 3 << 20, 12 << 20).contains(u" of 12 MB"));
    EXPECT_TRUE(ui::LoadProgressText(LoadStage::Tallying, 5, 10).startsWith(u"Sorting the items into regions: 5 of 10"));
    // 20 done out of 10 is held to the total and shown as "10 of 10".
    EXPECT_TRUE(ui::LoadProgressText(LoadStage::WritingListing, 20, 10).contains(u"10 of 10"))
        << "never more done than there is";
}

// ---- Cancel and close --------------------------------------------------------

struct CancelCase {
    const char* name;
    LoadStage stage;
    bool upset = false;  // the Up&Set View on, before and during the load
    // GoogleTest finds this by the argument's type and prints the case name in place of the raw
    // bytes.
    friend void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }
};

class WindowCancelTest : public WindowLoadTest, public testing::WithParamInterface<CancelCase> {};

TEST_P(WindowCancelTest, CancelLeavesEverythingAsItWas)
{
    // Switched before the first load, so the state to be kept is already that of the plot.
    if (GetParam().upset)
        Trigger(*m_dlg, res::ID_UPSET_VIEW);
    Load(WriteFile(QStringLiteral("two.csv"), "Red,Round\napple,apple\ncherry,pear\n"));
    const Seen before = SeenNow();
    // Kept to compare identity: after the cancel the window must hold the same document and view,
    // not equal new ones.
    const auto documentBefore = m_dlg->CurrentDocument();
    const View* viewBefore = m_dlg->CurrentView();
    // Makes sure the first load was of the kind the case is about: combinations with the Up&Set
    // View on, none without it.
    ASSERT_EQ(documentBefore->combinations != nullptr, GetParam().upset);
    // The first load's own listing is among these and must survive the cancel.
    const QStringList listingsBefore = ListingsLeft();

    m_dlg->SetProgressDelay(0);
    // Large enough that the listing is still being written at the cancel.
    StartHeldLoad(WriteFile(QStringLiteral("big.csv"), SetsCsv(4, 6000)), GetParam().stage);
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_dlg->ProgressDialog() != nullptr; }));
    auto* cancel = m_dlg->ProgressDialog()->findChild<QPushButton*>(QStringLiteral("loadProgressCancel"));
    ASSERT_NE(cancel, nullptr);
    // Clicked while the load is held, so the request is in place before the stage goes on.
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(cancel->isEnabled()) << "waits for the load to stop";
    // Cancelling is a request: the load counts as running, and its commands stay closed, until the
    // worker has stopped.
    EXPECT_TRUE(m_dlg->IsLoading());
    EXPECT_FALSE(m_dlg->Menu().load->isEnabled());

    m_gate->Open();
    ASSERT_TRUE(WaitForLoad(*m_dlg));
    EXPECT_EQ(m_dlg->ProgressDialog(), nullptr);
    // Compares all that Seen gathers, so a message or a listing opened by the cancelled load would
    // show here too.
    EXPECT_TRUE(SeenNow() == before);
    EXPECT_EQ(m_dlg->CurrentDocument(), documentBefore);
    EXPECT_EQ(m_dlg->CurrentView(), viewBefore);
    EXPECT_EQ(ListingsLeft(), listingsBefore) << "no listing written or opened";
    EXPECT_TRUE(m_dlg->Menu().load->isEnabled());

    // The next load goes ahead as usual.
    m_dlg->Loader().SetStageHook({});
    Load(WriteFile(QStringLiteral("three.csv"), SetsCsv(3, 10)));
    EXPECT_EQ(SetCountOf(*m_dlg), 3);
}

// Three stages, with the Up&Set View off and on. The case names become part of the test names, so
// they must keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stages, WindowCancelTest,
                         testing::Values(CancelCase{"DuringTheRead", LoadStage::Reading},
                                         CancelCase{"AfterTheReadBeforeTheTally", LoadStage::Tallying},
                                         CancelCase{"WhileTheListingIsWritten", LoadStage::WritingListing},
                                         CancelCase{"UpSetViewDuringTheRead", LoadStage::Reading, true},
                                         CancelCase{"UpSetViewBeforeTheTally", LoadStage::Tallying, true},
                                         CancelCase{"UpSetViewWhileTheListingIsWritten", LoadStage::WritingListing,
                                                    true}),
                         [](const testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

TEST_F(WindowLoadTest, ClosingTheWindowEndsTheLoad)
{
    Load(WriteFile(QStringLiteral("two.csv"), "Red,Round\napple,apple\ncherry,pear\n"));
    const Seen before = SeenNow();
    const QStringList listingsBefore = ListingsLeft();
    // Set up before the close, since a spy counts only the signals sent after it was made.
    QSignalSpy finished(m_dlg.get(), &QDialog::finished);
    m_dlg->SetProgressDelay(0);
    StartHeldLoad(WriteFile(QStringLiteral("three.csv"), SetsCsv(3, 30)), LoadStage::WritingListing);
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_dlg->ProgressDialog() != nullptr; }));

    // Closes the window but does not destroy it; the test still owns the object and can ask it for
    // its state afterwards.
    m_dlg->close();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(m_dlg->ProgressDialog(), nullptr) << "the dialog goes with the window";
    // Opened after the close, so the load goes on to its end with the window already closed and
    // must still change nothing.
    m_gate->Open();
    ASSERT_TRUE(WaitForLoad(*m_dlg));
    EXPECT_TRUE(SeenNow() == before);
    EXPECT_EQ(ListingsLeft(), listingsBefore);
}

TEST_F(WindowLoadTest, WindowGoneDuringALoadLeavesNothing)
{
    // Not held: the window goes at whatever stage the load has reached.
    const QStringList listingsBefore = ListingsLeft();
    // Many rows, to make it likely that the load is still at work when the window goes.
    StartLoad(WriteFile(QStringLiteral("big.csv"), SetsCsv(4, 6000)));
    ASSERT_TRUE(m_dlg->IsLoading());
    // Here the window object itself is destroyed, unlike a close, so the load has nothing left to
    // report to.
    m_dlg.reset();
    // Handles what is still queued, so that a late result of the load would do its harm before the
    // listings are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(ListingsLeft(), listingsBefore);
}

}  // namespace
