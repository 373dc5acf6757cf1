// Dropping files onto the main window: one workbook loads exactly as "&Load"
// does, several files load as text lists, one set each; a folder, a web
// address, or text without a file change nothing.
#include "model/set_model.h"
#include "model/settings.h"
#include "res/resource.h"
#include "scripted_prompts.h"
#include "window_load.h"
#include "ui/quorva_dlg.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace quorv;

namespace {

// Drives drag and drop on the main window by sending it the Qt drag events directly, then checks
// what the window shows. A test writes its input files into the fixture's temporary folder, opens
// a window with scripted prompts, drops URLs on it, waits for the load and compares the outcome
// with fixed values or with a snapshot. Windows live in the test bodies, while the logs their
// prompts write to belong to the fixture, so the logs outlast the windows and TearDown can still
// find the listings that were opened.
class DropTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
    }

    void TearDown() override
    {
        // The folder around an opened listing is removed with its whole contents, so a listing
        // must not share a folder with anything still needed.
        for (const auto& log : logs)
            for (const QString& listing : log->opened)
                QFileInfo(listing).dir().removeRecursively();
    }

    struct Window {
        std::unique_ptr<CQuorvADlg> dlg;
        // Borrowed from `logs`, so it stays valid after `dlg` is reset.
        PromptLog* log;
    };

    Window Open()
    {
        // Held by pointer because a second Open() may grow the vector: the elements move, but the
        // PromptLog that an earlier window's prompts refer to stays where it is.
        logs.push_back(std::make_unique<PromptLog>());
        Window w{std::make_unique<CQuorvADlg>(), logs.back().get()};
        w.dlg->SetPrompts(std::make_unique<ScriptedPrompts>(*w.log));
        w.dlg->show();
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and this
        // method has one to return.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.dlg.get()));
        return w;
    }

    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        // WriteOnly truncates, so writing a name again replaces the file, which the reload test
        // relies on. The file closes as `file` goes out of scope, so the bytes are flushed before
        // the caller uses the path.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The `::` is needed: inside the class this member hides the free function of the same name,
    // and an unqualified call would not compile.
    static Seen SeenIn(const Window& w) { return ::SeenIn(*w.dlg, *w.log); }

    // Sends the drag's enter and its drop as the platform would, onto the
    // client area; true when the window accepted the drop.
    static bool Drop(const Window& w, const QList<QUrl>& urls, const QString& text = {})
    {
        // The events keep only a pointer to this data, so it must live through both sends.
        QMimeData data;
        if (!urls.isEmpty())
            data.setUrls(urls);
        if (!text.isEmpty())
            data.setText(text);
        QWidget* target = w.dlg->ClientArea();
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.dlg.get(), &enter);
        // A refused enter ends the drag: no drop event follows and there is no load to wait for.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.dlg.get(), &drop);
        QApplication::processEvents();  // the load starts once the drop has returned
        EXPECT_TRUE(WaitForLoad(*w.dlg));
        return drop.isAccepted();
    }

    QTemporaryDir dir;
    std::vector<std::unique_ptr<PromptLog>> logs;
};

TEST_F(DropTest, OneWorkbookLoadsAsTheLoadCommandDoes)
{
    // A workbook that loads, one the readers refuse, and one of seven sets:
    // each path of a load, its messages included.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"three.csv", "Red,Sweet,Round\napple,apple,apple\ncherry,banana,orange\nStrawberry,cherry,\n"},
        {"broken.xlsx", "PK\x03\x04 not a package"},
        {"seven.csv", "A,B,C,D,E,F,G\n1,2,3,4,5,6,7\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteFile(QString::fromLatin1(c.name), c.bytes);

        // The expected outcome comes from a window using the Load command, not from constants, so
        // both routes are compared for failing input as well.
        Window loaded = Open();
        loaded.log->answers.append(path);
        Trigger(*loaded.dlg, res::ID_LOAD);
        ASSERT_TRUE(WaitForLoad(*loaded.dlg));
        // Taken before the reset below, since it reads the live window.
        const Seen expected = SeenIn(loaded);
        loaded.dlg.reset();

        Window dropped = Open();
        EXPECT_TRUE(Drop(dropped, {QUrl::fromLocalFile(path)}));
        EXPECT_EQ(dropped.log->asked, 0) << "a drop asks for no file";
        EXPECT_TRUE(SeenIn(dropped) == expected);
    }
}

TEST_F(DropTest, ThreeSetWorkbookDroppedShowsItsDiagram)
{
    const QString path = WriteFile(QStringLiteral("three.csv"), "Red,Sweet,Round\napple,apple,apple\n");
    Window w = Open();
    ASSERT_TRUE(Drop(w, {QUrl::fromLocalFile(path)}));
    EXPECT_EQ(SetCountOf(*w.dlg), 3);
    // Three sets have 2^3 - 1 = 7 regions, with a tip for each.
    EXPECT_EQ(w.dlg->Drawing()->Tips().ToolCount(), 7);
    EXPECT_FALSE(w.dlg->Drawing()->Picture().isNull());
    EXPECT_EQ(w.log->opened.size(), 1);
}

TEST_F(DropTest, SeveralFilesLoadAsTextListsAndReloadTogether)
{
    const QString up = WriteFile(QStringLiteral("up.txt"), "TP53\nMDM2\nEGFR\n");
    const QString down = WriteFile(QStringLiteral("down.csv"), "MDM2\nBRCA1\n");
    const QString flat = WriteFile(QStringLiteral("flat.txt"), "egfr\nKRAS\n");
    Window w = Open();
    ASSERT_TRUE(Drop(w, {QUrl::fromLocalFile(up), QUrl::fromLocalFile(down), QUrl::fromLocalFile(flat)}));
    EXPECT_EQ(w.log->asked, 0);
    ASSERT_EQ(SetCountOf(*w.dlg), 3);
    // Reads the current document at every call, so it serves both before and after the reload.
    const auto sets = [&w] {
        QStringList named;
        for (const SetColumn& set : w.dlg->CurrentDocument()->Sets())
            named.append(QString::fromStdString(set.header) + u':' + QString::number(set.total));
        return named;
    };
    // Each file a set named by its file, none of its lines a name; a .csv too.
    EXPECT_EQ(sets(), (QStringList{QStringLiteral("up:3"), QStringLiteral("down:2"), QStringLiteral("flat:2")}));
    // Region numbers are bit masks over the files in drop order: up is 1, down 2, flat 4. Region 3
    // is up and down without flat, which leaves MDM2.
    EXPECT_EQ(w.dlg->Drawing()->Tips().ToolText(3).trimmed(), QStringLiteral("MDM2"));
    // 5 = 1 + 4, up and flat: "EGFR" and "egfr" match as one item, shown in the first file's
    // spelling.
    EXPECT_EQ(w.dlg->Drawing()->Tips().ToolText(5).trimmed(), QStringLiteral("EGFR"));
    EXPECT_EQ(w.dlg->WorkbookFiles(), (QStringList{up, down, flat}));
    const auto* note = w.dlg->findChild<QLabel*>(QStringLiteral("loadNote"));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), QStringLiteral("Read as 3 text lists, one set per file"));

    // Picked together in the Load dialog, the same files load the same way.
    {
        // Has to come before down.csv is rewritten, or this window would read four lines where `w`
        // still shows two.
        Window picked = Open();
        picked.log->fileSets.push_back({up, down, flat});
        Trigger(*picked.dlg, res::ID_LOAD);
        ASSERT_TRUE(WaitForLoad(*picked.dlg));
        EXPECT_TRUE(SeenIn(picked) == SeenIn(w));
    }

    // Reload reads the same three files again.
    WriteFile(QStringLiteral("down.csv"), "MDM2\nBRCA1\nKRAS\nTP53\n");
    Trigger(*w.dlg, res::ID_RELOAD);
    ASSERT_TRUE(WaitForLoad(*w.dlg));
    EXPECT_EQ(sets(), (QStringList{QStringLiteral("up:3"), QStringLiteral("down:4"), QStringLiteral("flat:2")}));
    // 6 = 2 + 4: the rewritten down.csv now shares KRAS with flat, and up lacks it.
    EXPECT_EQ(w.dlg->Drawing()->Tips().ToolText(6).trimmed(), QStringLiteral("KRAS"));
    EXPECT_TRUE(w.log->messages.empty());
}

TEST_F(DropTest, ListThatCannotBeReadIsNamedAndChangesNothing)
{
    const QString up = WriteFile(QStringLiteral("up.txt"), "TP53\nMDM2\n");
    const QString gone = dir.filePath(QStringLiteral("gone.txt"));
    Window w = Open();
    // The drop is accepted although gone.txt was never written; the missing file comes to light
    // only in the load.
    ASSERT_TRUE(Drop(w, {QUrl::fromLocalFile(up), QUrl::fromLocalFile(gone)}));
    ASSERT_EQ(w.log->messages.size(), 1u);
    EXPECT_TRUE(w.log->messages[0].text.startsWith(QStringLiteral("Cannot load \"%1\": ").arg(gone)))
        << w.log->messages[0].text.toStdString();
    // up.txt is readable, yet one unreadable list discards the whole load instead of leaving a
    // single set.
    EXPECT_EQ(SetCountOf(*w.dlg), 0);
    EXPECT_TRUE(w.dlg->WorkbookFiles().isEmpty());
}

TEST_F(DropTest, AnythingButFilesIsRefusedAndChangesNothing)
{
    const QString a = WriteFile(QStringLiteral("a.csv"), "Red,Sweet\napple,apple\n");
    const QString b = WriteFile(QStringLiteral("b.csv"), "Red,Sweet,Round\napple,pear,fig\n");
    // a.csv and b.csv exist, so a mixed drop is refused for its other entry, and the file in it is
    // not picked out and loaded alone. The last case carries a path as plain text with no URL.
    const struct {
        const char* name;
        QList<QUrl> urls;
        QString text;
    } cases[] = {
        {"a folder", {QUrl::fromLocalFile(dir.path())}, {}},
        {"a file and a folder", {QUrl::fromLocalFile(a), QUrl::fromLocalFile(dir.path())}, {}},
        {"a file and a web address", {QUrl::fromLocalFile(b), QUrl(QStringLiteral("https://example.org/b.txt"))}, {}},
        {"a web address", {QUrl(QStringLiteral("https://example.org/sets.csv"))}, {}},
        {"text naming a file", {}, a},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window per case, so a load that slipped through in one cannot affect the next.
        Window w = Open();
        EXPECT_FALSE(Drop(w, c.urls, c.text));
        EXPECT_EQ(SetCountOf(*w.dlg), 0);
        EXPECT_TRUE(w.dlg->Drawing()->Picture().isNull());
        EXPECT_TRUE(w.log->messages.empty());
        EXPECT_TRUE(w.log->opened.isEmpty());
    }
}

TEST_F(DropTest, RefusedDropKeepsThePreviousWorkbook)
{
    const QString a = WriteFile(QStringLiteral("a.csv"), "Red,Sweet\napple,apple\n");
    const QString b = WriteFile(QStringLiteral("b.csv"), "Red,Sweet,Round\napple,pear,fig\n");
    Window w = Open();
    ASSERT_TRUE(Drop(w, {QUrl::fromLocalFile(a)}));
    const Seen before = SeenIn(w);
    EXPECT_FALSE(Drop(w, {QUrl::fromLocalFile(b), QUrl::fromLocalFile(dir.path())}));
    EXPECT_TRUE(SeenIn(w) == before);
    // Two sets are a.csv's; three would mean b.csv had been taken from the mixed drop. This also
    // rules out that the equal snapshots both show an empty window.
    EXPECT_EQ(SetCountOf(*w.dlg), 2);
}

}  // namespace
