// Writing a metafile to a named file (the command line's --emf, "Save as"):
// same bytes, the user's usual file mode, and a failed write reports why and
// leaves an existing file as it was.
#include "metafile_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorv {
namespace {

using namespace quorv::test;

// An unreadable file and an empty one both give an empty array. Comparing with non-empty expected
// bytes therefore also fails when the file is missing.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray asBytes(const Metafile& m)
{
    return QByteArray(reinterpret_cast<const char*>(m.bytes().data()), qsizetype(m.bytes().size()));
}

Metafile picture()
{
    return record({op::Line{kPen, {0, 0}, {300, 200}}, op::Ellipse{kPen, RectI{0, 0, 300, 200}}});
}

// The mask removes the file type bits and keeps the permissions. A failed stat gives 0, which
// matches none of the expected modes.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    return stat(path.toLocal8Bit().constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A new file is created like any other file of the user's (0666 less the
// umask); a replaced one keeps the mode it had.
TEST(MetafileCopyTo, WritesTheBytesInTheUsersFileMode)
{
    // A new file under umask 022 gets 0666 less 022, which is 0644. The last case tells the two
    // rules apart: applying umask 077 to the replaced file would give 0600, but its own 0664 must
    // survive.
    const struct {
        mode_t umask;
        mode_t existing;  // 0: no file there yet
        mode_t expected;
    } cases[] = {{022, 0, 0644}, {077, 0, 0600}, {002, 0, 0664}, {022, 0640, 0640}, {077, 0664, 0664}};
    const Metafile m = picture();
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("diagram.emf");
        // The mode is set with chmod after the file is written, because chmod is not subject to
        // the umask that happens to be in force.
        if (c.existing) {
            ASSERT_FALSE(record({op::Line{kPen, {0, 0}, {5, 5}}}).copyTo(path.toStdString()));
            ASSERT_EQ(chmod(path.toLocal8Bit().constData(), c.existing), 0);
        }
        // The umask belongs to the whole process. It is put back straight after the copy, before
        // the assertion below can leave the function.
        const mode_t oldMask = umask(c.umask);
        const std::optional<std::string> error = m.copyTo(path.toStdString());
        umask(oldMask);
        ASSERT_FALSE(error) << *error;
        EXPECT_EQ(contents(path), asBytes(m));
        EXPECT_EQ(modeOf(path), c.expected) << std::oct << "umask " << c.umask << ", existing " << c.existing;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"diagram.emf"}) << "no temporary left behind";
    }
}

TEST(MetafileCopyTo, ReplacesAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("diagram.emf");
    // The old file holds a different picture, so equal bytes afterwards show that nothing of it
    // remains.
    ASSERT_FALSE(record({op::Line{kPen, {0, 0}, {5, 5}}}).copyTo(path.toStdString()));
    const Metafile m = picture();
    ASSERT_FALSE(m.copyTo(path.toStdString()));
    EXPECT_EQ(contents(path), asBytes(m));
}

TEST(MetafileCopyTo, MissingFolderIsReportedByName)
{
    QTemporaryDir dir;
    // The folder is not created on demand: the copy has to fail, and the message must contain the
    // full path as it was passed in.
    const std::string path = dir.filePath("no-such-folder/diagram.emf").toStdString();
    const std::optional<std::string> error = picture().copyTo(path);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(path), std::string::npos) << *error;
}

TEST(MetafileCopyTo, NullMetafileIsAnError)
{
    QTemporaryDir dir;
    EXPECT_TRUE(Metafile().copyTo(dir.filePath("x.emf").toStdString()));
    EXPECT_FALSE(QFile::exists(dir.filePath("x.emf")));
}

TEST(MetafileCopyTo, UnwritableFolderLeavesTheExistingFileIntact)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind root; the failed-write test below covers this";
    QTemporaryDir dir;
    const QString path = dir.filePath("diagram.emf");
    {
        // The inner scope closes the file, so its contents are on disk before the copy is tried.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }
    // Without write permission on the folder no entry can be created or renamed in it, while the
    // old file itself stays writable. The expected error thus depends on copyTo not simply
    // overwriting the file in place.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const std::optional<std::string> error = picture().copyTo(path.toStdString());
    // Restored before the checks so that the temporary folder can be emptied and removed when the
    // test ends.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(error);
    EXPECT_EQ(contents(path), QByteArray("old picture"));
}

TEST(MetafileCopyTo, FailedWriteLeavesTheExistingFileIntact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("diagram.emf");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }
    const Metafile m = picture();
    // A file-size limit below the picture's size makes the write fail even
    // for root; the signal it raises is ignored so write() reports EFBIG.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered; a process without privileges may raise it again up to the
    // hard limit. An EMF header alone takes at least 88 bytes, so 64 is too small for any picture.
    small.rlim_cur = 64;
    // Must come before the limit is set: the default action of SIGXFSZ ends the process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::optional<std::string> error = m.copyTo(path.toStdString());
    // The limit applies to every file the process writes, so it is lifted before any assertion can
    // return early or print, and the signal handler is restored only after that.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(path.toStdString()), std::string::npos) << *error;
    EXPECT_EQ(contents(path), QByteArray("old picture"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"diagram.emf"}) << "no temporary left behind";
}

}  // namespace
}  // namespace quorv
