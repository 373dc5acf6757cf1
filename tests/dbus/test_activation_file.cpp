// The activation file: its text, the quoting of the executable's path and the
// atomic rewrite into $XDG_DATA_HOME/dbus-1/services.
#include "platform/dbus/activation_file.h"
#include "platform/dbus/automation_ids.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorv::dbus {
namespace {

QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(ActivationFile, ExecWordsAreQuotedOnlyWhenNeeded)
{
    struct Case {
        const char* name;
        QString word;
        QString quoted;
    };
    // Inside single quotes everything is literal, so a single quote has to end the quoted part,
    // stand in double quotes and start a new part: o'neil becomes 'o'"'"'neil'. An empty word
    // needs '' or it would vanish from the line.
    const Case cases[] = {
        {"plain path stays bare", QStringLiteral("/usr/bin/quorv"), QStringLiteral("/usr/bin/quorv")},
        {"blank is quoted", QStringLiteral("/opt/my apps/quorv"), QStringLiteral("'/opt/my apps/quorv'")},
        {"single quote is given in double quotes", QStringLiteral("/home/o'neil/quorv"),
         QStringLiteral("'/home/o'\"'\"'neil/quorv'")},
        {"shell characters are quoted", QStringLiteral("/a/$HOME;b\\c\"d"), QStringLiteral("'/a/$HOME;b\\c\"d'")},
        {"empty word stays a word", QString(), QStringLiteral("''")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuoteExecWord(c.word), c.quoted) << c.name;
}

TEST(ActivationFile, TextNamesTheServiceAndStartsTheExecutableEmbedded)
{
    const QString text = ActivationFileText(QStringLiteral("/opt/quorv/bin/quorv"));
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("[D-BUS Service]"))) << text.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Name=QuorvA.Application")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=/opt/quorv/bin/quorv -Embedding")));
    EXPECT_TRUE(text.contains(guid.toString(QUuid::WithBraces)));
    EXPECT_FALSE(text.contains(u'@')) << "a placeholder was left";
}

TEST(ActivationFile, BackslashesAreEscapedForTheFileReader)
{
    const QString text = ActivationFileText(QStringLiteral("/opt/a\\b/quorv"));
    // Two rules apply here: the backslash makes the word need quotes, and it is also doubled for
    // the file's own escaping, so one in the path becomes two in the text.
    EXPECT_TRUE(text.contains(QStringLiteral("Exec='/opt/a\\\\b/quorv' -Embedding\n"))) << text.toStdString();
}

TEST(ActivationFile, PathsThatCannotStandOnAnExecLineAreRefused)
{
    // A refusal is an empty text. Relative paths are refused, and so is a line break, which would
    // end the Exec line and start another entry.
    for (const QString& path : {QStringLiteral("quorv"), QStringLiteral("./bin/quorv"),
                                QStringLiteral("/tmp/a\nExec=/bin/evil"), QString()})
        EXPECT_TRUE(ActivationFileText(path).isEmpty()) << path.toStdString();
}

// Points XDG_DATA_HOME at a temporary directory for one test and puts the old value back
// afterwards, since the environment is shared by the whole test process.
class ActivationFileWriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // qgetenv gives an empty value both for an unset variable and for an empty one; the flag
        // keeps them apart, so TearDown can restore either.
        m_hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        m_savedDataHome = qgetenv("XDG_DATA_HOME");
        // The data directory is not created here, so the first test below shows that writing makes
        // the whole path.
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
    }
    void TearDown() override
    {
        if (m_hadDataHome)
            qputenv("XDG_DATA_HOME", m_savedDataHome);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    QString Expected() const { return m_dir.filePath(QStringLiteral("data/dbus-1/services/QuorvA.Application.service")); }

    QTemporaryDir m_dir;
    bool m_hadDataHome = false;
    QByteArray m_savedDataHome;
};

TEST_F(ActivationFileWriteTest, GoesUnderXdgDataHomeCreatingTheDirectories)
{
    EXPECT_EQ(ActivationFilePath(), Expected());
    QString error;
    ASSERT_TRUE(WriteActivationFile(QStringLiteral("/opt/quorv/bin/quorv"), &error)) << error.toStdString();
    EXPECT_EQ(ReadAll(Expected()), ActivationFileText(QStringLiteral("/opt/quorv/bin/quorv")));
}

TEST_F(ActivationFileWriteTest, RewriteReplacesTheFileWhole)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Expected()).path()));
    {
        // The old file is closed at the end of this block, so its text is written out before the
        // rewrite. Its long filler comes before the old Exec line, so a writer that did not cut
        // the file would leave that line behind.
        QFile stale(Expected());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray(4096, '#') + "\nExec=/old/place/quorv -Embedding\n");
    }
    ASSERT_TRUE(WriteActivationFile(QStringLiteral("/new/place/quorv")));
    EXPECT_EQ(ReadAll(Expected()), ActivationFileText(QStringLiteral("/new/place/quorv")));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(QFileInfo(Expected()).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(ActivationFileWriteTest, FailureIsReportedNotThrown)
{
    // A file where the services directory should be.
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("data/dbus-1"))));
    // A file in the place of the directory makes its creation fail under any user, which removed
    // permissions would not do for root.
    QFile blocker(m_dir.filePath(QStringLiteral("data/dbus-1/services")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QString error;
    EXPECT_FALSE(WriteActivationFile(QStringLiteral("/opt/quorv/bin/quorv"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(WriteActivationFile(QStringLiteral("relative/quorv"), &error));
}

}  // namespace
}  // namespace quorv::dbus
