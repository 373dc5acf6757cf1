// "Export": the presentation it hands to the desktop, where that file lives,
// and the two early exits ("No image", no presentation program).
#include "output/export.h"

#include "../presentation/file_size_limit.h"
#include "../presentation/package_reader.h"
#include "sample_emf.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace quorv {
namespace {

using test::FindElements;
using test::ReadZipPackage;

// Built from the whole range, so zero bytes inside the metafile do not cut it short, and it
// compares directly with a package entry.
std::string BytesOf(const Metafile& emf)
{
    return std::string(emf.bytes().begin(), emf.bytes().end());
}

// Permission bits with setuid, setgid and sticky included. A path that cannot be read gives 0,
// which matches neither mode expected below.
mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Runs the export against a fake desktop. GoogleTest builds a new fixture for each test, so the
// root folder, the switches and the records start afresh.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    // m_registered and m_opens decide what the fake opener answers; the lookups, opened paths and
    // messages are recorded for the test to check. With m_root as the folder root, whatever the
    // export leaves there can be listed.
    ExportOutcome exportDiagram(const Metafile& emf)
    {
        ExportSeams seams;
        seams.opener.hasDefaultApplication = [&] {
            ++m_lookups;
            return m_registered;
        };
        seams.opener.open = [&](const QString& path) {
            m_opened << path;
            return m_opens;
        };
        seams.showMessage = [&](QWidget*, const QString& text) { m_messages << text; };
        seams.folderRoot = m_root.path();
        return ExportDiagram(nullptr, emf, seams);
    }

    // Lists files as well as folders, so a stray file directly under the root fails the emptiness
    // checks too. Without NoDotAndDotDot the list would never be empty.
    QStringList exportFolders() const { return QDir(m_root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    QTemporaryDir m_root;
    bool m_registered = true;
    bool m_opens = true;
    int m_lookups = 0;
    QStringList m_opened;
    QStringList m_messages;
};

TEST_F(ExportTest, BeforeAnyRecordingSaysNoImageAndStartsNothing)
{
    EXPECT_EQ(exportDiagram(Metafile()).result, ExportResult::NoImage);
    EXPECT_EQ(m_messages, QStringList{"No image"});
    // Pins the order: a null metafile is turned away before the desktop is asked for a program.
    EXPECT_EQ(m_lookups, 0);
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_TRUE(exportFolders().isEmpty());
}

// Two ways to have no program, with one outcome: the lookup finds nothing, or it finds one and
// opening fails. Both must give the same message, leave the root empty and keep the clipboard
// text.
TEST_F(ExportTest, WithoutAPresentationProgramSaysSoAndLeavesNothing)
{
    QGuiApplication::clipboard()->setText("the user's clipboard");
    for (const bool registered : {false, true}) {
        SCOPED_TRACE(registered ? "opener fails" : "nothing registered");
        m_registered = registered;
        m_opens = false;
        // The fixture is shared by both passes; without this the second would compare two messages
        // with one.
        m_messages.clear();
        EXPECT_EQ(exportDiagram(test::SampleMetafile()).result, ExportResult::NoApplication);
        EXPECT_EQ(m_messages, QStringList{"No program is set up to open presentations (.pptx files), so the slide "
                                          "cannot be shown."});
        EXPECT_TRUE(exportFolders().isEmpty()) << exportFolders().join(' ').toStdString();
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "the user's clipboard");
}

TEST_F(ExportTest, OpensANewPrivatePresentationHoldingTheRecording)
{
    QGuiApplication::clipboard()->setText("the user's clipboard");
    const Metafile emf = test::SampleMetafile();
    const ExportOutcome outcome = exportDiagram(emf);
    ASSERT_EQ(outcome.result, ExportResult::Opened);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
    EXPECT_EQ(m_opened, QStringList{outcome.path});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "the user's clipboard");

    // A new folder of the user's own under the root, kept for the program.
    const QFileInfo file(outcome.path);
    // The parent of the file's folder is the root itself, so the file sits exactly one level down.
    EXPECT_EQ(QFileInfo(file.absolutePath()).absolutePath(), QFileInfo(m_root.path()).absoluteFilePath());
    EXPECT_EQ(ModeOf(file.absolutePath()), 0700u);
    EXPECT_EQ(ModeOf(outcome.path), 0600u);
    EXPECT_TRUE(outcome.path.endsWith(".pptx"));

    const auto package = ReadZipPackage(outcome.path.toStdString());
    ASSERT_TRUE(package.ok) << package.error;
    EXPECT_EQ(package.entries.at("ppt/media/image1.emf"), BytesOf(emf));
    const std::string& slide = package.entries.at("ppt/slides/slide1.xml");
    // The last a:off and a:ext in the slide are the ones compared.
    const auto off = FindElements(slide, "a:off").back();
    const auto ext = FindElements(slide, "a:ext").back();
    EXPECT_EQ(off.attributes.at("x"), "0");
    EXPECT_EQ(off.attributes.at("y"), "0");
    // Sizes are in EMU, 12700 to a point. The picture's 718 x 514 points on a slide of 720 x 540
    // leave 2 points of the width and 26 of the height free.
    EXPECT_EQ(ext.attributes.at("cx"), std::to_string(718 * 12700));
    EXPECT_EQ(ext.attributes.at("cy"), std::to_string(514 * 12700));
    const auto size = FindElements(package.entries.at("ppt/presentation.xml"), "p:sldSz").at(0);
    EXPECT_EQ(size.attributes.at("cx"), std::to_string(720 * 12700));
    EXPECT_EQ(size.attributes.at("cy"), std::to_string(540 * 12700));
}

// Two failures in one fixture: first no byte can be written, then the root folder is gone. In both
// the single message must name the root, so the user learns where it went wrong.
TEST_F(ExportTest, FailedWriteIsReportedAndNothingIsOpenedOrLeftBehind)
{
    {
        SCOPED_TRACE("disk full");
        // Lives only until the closing brace, so the checks and the second export below run
        // without it. If the limit did not take hold, the next assertion stops the test rather
        // than let it judge an ordinary export.
        test::FileSizeLimit full(0);
        ASSERT_TRUE(full.active());
        EXPECT_EQ(exportDiagram(test::SampleMetafile()).result, ExportResult::WriteFailed);
    }
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].contains(m_root.path())) << m_messages[0].toStdString();
    EXPECT_TRUE(exportFolders().isEmpty()) << exportFolders().join(' ').toStdString();

    SCOPED_TRACE("no folder to put it in");
    m_messages.clear();
    // Deletes the root itself, so the export has no place to create its folder.
    ASSERT_TRUE(m_root.remove());
    EXPECT_EQ(exportDiagram(test::SampleMetafile()).result, ExportResult::WriteFailed);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].contains(m_root.path())) << m_messages[0].toStdString();
    // m_opened is not cleared in between, so this covers both failures.
    EXPECT_TRUE(m_opened.isEmpty());
}

// Variants 0 and 7 differ in the ellipse's left edge, 10 against 17, so each file can be matched
// to its own metafile. Both are read only after the second export, which shows that it left the
// first one alone.
TEST_F(ExportTest, EachExportWritesANewFileWithTheDiagramOfTheMoment)
{
    const Metafile first = test::SampleMetafile(1400, 950, 0);
    const Metafile second = test::SampleMetafile(1400, 950, 7);
    const ExportOutcome a = exportDiagram(first);
    const ExportOutcome b = exportDiagram(second);
    ASSERT_EQ(a.result, ExportResult::Opened);
    ASSERT_EQ(b.result, ExportResult::Opened);
    EXPECT_NE(QFileInfo(a.path).absolutePath(), QFileInfo(b.path).absolutePath());
    EXPECT_EQ(exportFolders().size(), 2);
    EXPECT_EQ(ReadZipPackage(a.path.toStdString()).entries.at("ppt/media/image1.emf"), BytesOf(first));
    EXPECT_EQ(ReadZipPackage(b.path.toStdString()).entries.at("ppt/media/image1.emf"), BytesOf(second));
}

// The returned optional holds the error text and is empty on success. A null metafile must not
// even create the file.
TEST(WritePresentationFile, RefusesAMissingRecordingAndWritesAGivenOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string none = dir.filePath("none.pptx").toStdString();
    EXPECT_EQ(WritePresentationFile(Metafile(), none), std::optional<std::string>("No image"));
    EXPECT_FALSE(QFile::exists(dir.filePath("none.pptx")));

    const Metafile emf = test::SampleMetafile();
    const std::string path = dir.filePath("cli.pptx").toStdString();
    const auto error = WritePresentationFile(emf, path);
    // The streamed part is evaluated only when the assertion fails, so *error is not read while
    // the optional is empty.
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(ReadZipPackage(path).entries.at("ppt/media/image1.emf"), BytesOf(emf));
}

// The real lookup, with xdg-mime replaced by small scripts on PATH.
TEST(DesktopPresentationOpener, FindsAProgramOnlyWhenXdgMimeNamesOne)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QByteArray oldPath = qgetenv("PATH");
    // Each script body is paired with the expected answer. A name on the output counts only
    // together with exit status 0: the third case prints one but exits with 3.
    const std::pair<const char*, bool> cases[] = {
        {"echo impress.desktop", true},
        {"echo", false},                         // nothing registered
        {"echo impress.desktop; exit 3", false}, // the tool failed
        {nullptr, false},                        // no xdg-mime at all
    };
    for (const auto& [script, expected] : cases) {
        SCOPED_TRACE(script ? script : "(no xdg-mime)");
        const QString tool = bin.filePath("xdg-mime");
        // Clears the script of the previous case; otherwise the last case, which writes none,
        // would still find one.
        QFile::remove(tool);
        if (script) {
            QFile f(tool);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("#!/bin/sh\n") + script + "\n");
            // Closing writes out the buffered script, and Linux refuses to execute a file that is
            // still open for writing.
            f.close();
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        // The temporary folder comes first, so its script hides an installed xdg-mime.
        qputenv("PATH", (bin.path() + ":/usr/bin:/bin").toLocal8Bit());
        // Without its own script, the system's xdg-mime must not answer either.
        if (!script)
            qputenv("PATH", bin.path().toLocal8Bit());
        EXPECT_EQ(DesktopPresentationOpener().hasDefaultApplication(), expected);
    }
    // The environment belongs to the whole process, so later tests would otherwise inherit the
    // altered PATH.
    qputenv("PATH", oldPath);
}

}  // namespace
}  // namespace quorv
