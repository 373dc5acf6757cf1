// "Save as": the ".EMF" name rule, the dialog's settings, and what reaches
// the disk (or the user) on every path through the command.
#include "output/save_as.h"

#include "../presentation/file_size_limit.h"
#include "sample_emf.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace quorv {
namespace {

// A file that cannot be opened reads as empty, so comparing it with expected non-empty content
// fails without a separate existence check.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The explicit length keeps the zero bytes that a metafile contains; the bytes are copied.
QByteArray BytesOf(const Metafile& emf)
{
    return QByteArray(reinterpret_cast<const char*>(emf.bytes().data()), qsizetype(emf.bytes().size()));
}

// An assertion that fails here leaves only this helper, not the calling test. The file is flushed
// and closed when f goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Case is ignored in the comparison but kept in the name, so "diagram.Emf" stays as it is.
// "diagramemf" ends in "memf", which is not ".emf", and becomes "diagramemf.EMF". A folder called
// "a.emf" does not count, because only the end of the path matters.
TEST(EmfExtension, AppendedUnlessTheLastFourCharactersSpellIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"diagram", "diagram.EMF"},
        {"diagram.emf", "diagram.emf"},
        {"diagram.Emf", "diagram.Emf"},
        {"diagram.EMF", "diagram.EMF"},
        {"diagram.png", "diagram.png.EMF"},
        {"/home/u/a.emf/diagram", "/home/u/a.emf/diagram.EMF"},
        {"diagram.emf.txt", "diagram.emf.txt.EMF"},
        {"diagramemf", "diagramemf.EMF"},  // no dot: not the extension
        {"emf", "emf.EMF"},                // shorter than four characters
        {"", ".EMF"},
        {".emf", ".emf"},
        {"\xC3\xA9t\xC3\xA9.eMf", "\xC3\xA9t\xC3\xA9.eMf"},
    };
    for (const auto& [chosen, saved] : cases)
        EXPECT_EQ(WithEmfExtension(QString::fromUtf8(chosen)), QString::fromUtf8(saved)) << chosen;
}

// The dialog is configured and read back without being shown. As a widget it still needs a
// QApplication.
TEST(SaveDialog, AsksForANewMetafileNamedQuorvAndConfirmsOverwriting)
{
    QFileDialog dialog;
    ConfigureSaveDialog(dialog);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(dialog.defaultSuffix(), "EMF");
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog.nameFilters(),
              QStringList({"enhanced metafile format graphics (*.emf)", "All Files (*.*)"}));
    // Guards constFirst() below, which must not be called on an empty list.
    ASSERT_FALSE(dialog.selectedFiles().isEmpty());
    // The initial name "quorv", with the default suffix the dialog adds to it.
    EXPECT_EQ(QFileInfo(dialog.selectedFiles().constFirst()).fileName().toStdString(), "quorv.EMF");
}

// Runs the command with a scripted dialog and recorded messages inside a temporary folder of its
// own, new for each test.
class SaveAsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Runs the command as if the dialog returned chosen (nothing: cancelled).
    SaveResult save(const Metafile& emf, std::optional<QString> chosen)
    {
        SaveAsSeams seams;
        seams.askPath = [&](QWidget*) {
            ++m_dialogs;
            return chosen;
        };
        seams.showMessage = [&](QWidget*, const QString& text) { m_messages << text; };
        return SaveDiagramAs(nullptr, emf, seams);
    }

    // Only joins the name to the folder; nothing is created.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Hidden files are included so that a leftover temporary file with a leading dot shows up.
    // Sorting by name lets the tests compare whole lists, which they must write in that order.
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir m_dir;
    QStringList m_messages;
    int m_dialogs = 0;
};

TEST_F(SaveAsTest, CancelledDialogWritesAndSaysNothing)
{
    EXPECT_EQ(save(test::SampleMetafile(), std::nullopt), SaveResult::Cancelled);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(SaveAsTest, BeforeAnyRecordingSaysNoImageAndLeavesTheChosenFileAlone)
{
    // The chosen name is "diagram", but the file at risk is the one with the ending added, so that
    // is the one planted.
    WriteFile(path("diagram.EMF"), "earlier picture");
    EXPECT_EQ(save(Metafile(), path("diagram")), SaveResult::NoImage);
    EXPECT_EQ(m_dialogs, 1);  // the dialog still opens
    EXPECT_EQ(m_messages, QStringList{"No image"});
    EXPECT_EQ(files(), QStringList{"diagram.EMF"});
    EXPECT_EQ(ReadAll(path("diagram.EMF")), "earlier picture");
}

TEST_F(SaveAsTest, WritesTheRecordingByteForByteUnderTheCorrectedName)
{
    const Metafile emf = test::SampleMetafile();
    const std::pair<QString, QString> cases[] = {
        {"diagram", "diagram.EMF"},
        {"lower.emf", "lower.emf"},
        {"mixed.Emf", "mixed.Emf"},
        {"picture.png", "picture.png.EMF"},
    };
    // Every save goes into the same folder, so the list checked at the end must hold all four
    // results and nothing more.
    for (const auto& [chosen, saved] : cases) {
        EXPECT_EQ(save(emf, path(chosen)), SaveResult::Saved) << chosen.toStdString();
        EXPECT_EQ(ReadAll(path(saved)), BytesOf(emf)) << saved.toStdString();
    }
    EXPECT_TRUE(m_messages.isEmpty());
    // Nothing but the saved files: no temporary file is left behind.
    EXPECT_EQ(files(), QStringList({"diagram.EMF", "lower.emf", "mixed.Emf", "picture.png.EMF"}));
}

TEST_F(SaveAsTest, SavingTwiceGivesIdenticalFilesAndANewRecordingReplacesTheOld)
{
    const Metafile first = test::SampleMetafile(1400, 950, 0);
    ASSERT_EQ(save(first, path("a")), SaveResult::Saved);
    ASSERT_EQ(save(first, path("b")), SaveResult::Saved);
    EXPECT_EQ(ReadAll(path("a.EMF")), ReadAll(path("b.EMF")));

    const Metafile second = test::SampleMetafile(1400, 950, 5);
    // Without a real difference (left edge 10 against 15) the last check would pass even if the
    // second save wrote nothing.
    ASSERT_NE(BytesOf(first), BytesOf(second));
    // This name already has its ending, so it is the same file that the first save of "a"
    // produced.
    ASSERT_EQ(save(second, path("a.EMF")), SaveResult::Saved);
    EXPECT_EQ(ReadAll(path("a.EMF")), BytesOf(second));
}

// A save that fails must say where and why, and leave the file that was there.
class FailedSaveTest : public SaveAsTest {
protected:
    // chosen is the path the dialog returns, written the one with the ending that the command
    // should use. The helper plants an earlier file, lets the save fail, and then expects one
    // message naming written, the old content intact and no extra file in the folder.
    void expectReportedAndKept(const QString& chosen, const QString& written, std::optional<rlim_t> sizeLimit = {},
                               const Metafile& emf = test::SampleMetafile())
    {
        const QByteArray old = "the user's earlier file";
        // Asks about the folder, not the file: where the folder is missing, nothing can be planted
        // or compared afterwards.
        const bool existed = QFileInfo(written).dir().exists();
        if (existed)
            WriteFile(written, old);
        // Taken after planting, so the earlier file belongs to the expected list.
        const QStringList before = files();
        m_messages.clear();
        SaveResult result;
        // Tests whether a limit was given, not its value: a limit of 0 is a real one and must take
        // this branch.
        if (sizeLimit) {
            // Starts after the earlier file is written and ends with this branch, so neither the
            // planting nor the checks run under it.
            test::FileSizeLimit full(*sizeLimit);
            ASSERT_TRUE(full.active());
            result = save(emf, chosen);
        } else {
            result = save(emf, chosen);
        }
        EXPECT_EQ(result, SaveResult::WriteFailed);
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_TRUE(m_messages[0].contains(written)) << m_messages[0].toStdString();
        if (existed) {
            EXPECT_EQ(ReadAll(written), old);
        }
        EXPECT_EQ(files(), before) << "a temporary file was left behind";
    }
};

// Four runs, each size with each limit. The 2000 ellipses alone take 48,000 bytes, well above the
// buffer. The same name serves every run, since the helper writes the earlier content anew each
// time.
TEST_F(FailedSaveTest, DiskFull)
{
    // Qt buffers writes below 16 KB, where a failure shows only on closing;
    // a whole diagram is usually above that.
    const std::pair<const char*, Metafile> recordings[] = {
        {"small", test::SampleMetafile()},
        {"diagram-sized", test::SampleMetafile(1400, 950, 0, 2000)},
    };
    for (const auto& [size, emf] : recordings) {
        for (const rlim_t room : {rlim_t(0), rlim_t(64)}) {  // nothing, or part of it
            SCOPED_TRACE(std::string(size) + " recording, room for " + std::to_string(room) + " bytes");
            expectReportedAndKept(path("full"), path("full.EMF"), room, emf);
        }
    }
}

// The folder "gone" is never created, so the helper skips planting and checks only the result, the
// message and the file list.
TEST_F(FailedSaveTest, MissingFolder)
{
    expectReportedAndKept(path("gone/diagram"), path("gone/diagram.EMF"));
}

TEST_F(FailedSaveTest, ReadOnlyFolder)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("locked"));
    // Must come before the folder is locked, as no file can be created in it afterwards. The
    // helper can still rewrite this one, because changing an existing file's content needs no
    // write permission on its folder.
    WriteFile(path("locked/diagram.EMF"), "the user's earlier file");
    ASSERT_TRUE(QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    expectReportedAndKept(path("locked/diagram"), path("locked/diagram.EMF"));
    // Gives the folder its write permission back, without which the temporary directory could not
    // delete the file inside it during clean-up.
    QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
}  // namespace quorv
