// The file a package goes into: a new file never replaces one that is there,
// a replacing one takes the old file's place only when committed and keeps
// its permissions, and whatever is not committed leaves nothing behind.
#include "platform/package/package_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace quorv {
namespace {

// Each test gets its own fixture object and so a fresh temporary directory, which lets the tests
// compare the complete file list.
class PackageFileTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return m_dir.filePath(name).toStdString(); }
    // Hidden files are listed too, so a leftover whose name starts with a dot would also be seen.
    QStringList Files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }
    void Put(const std::string& path, const char* text, mode_t mode)
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        // The mode is set explicitly because the one given at creation depends on the process's
        // umask.
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    }
    static std::string Read(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(unreadable)";
    }
    static mode_t Mode(const std::string& path)
    {
        struct stat st {};
        ::stat(path.c_str(), &st);
        // The mask drops the file type bits, so the result compares directly with a value like
        // 0640.
        return st.st_mode & 07777;
    }
    // Writes straight to the descriptor, past any buffering, so the bytes are in the file when
    // this returns. A partial write counts as failure.
    static bool Write(PackageFile& file, const std::string& text)
    {
        return ::write(file.fd(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }

    QTemporaryDir m_dir;
};

TEST_F(PackageFileTest, ANewFileIsCreatedWithItsModeAndNeverReplacesOne)
{
    const std::string path = Path("new.xlsx");
    {
        PackageFile file(path, PackageFile::Kind::New);
        ASSERT_TRUE(file.Create(0600));
        ASSERT_TRUE(Write(file, "new"));
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(Mode(path), 0600u);

    // The file from the block above is still there, so this creation must fail. errno is checked
    // straight after it, before another system call can change it.
    PackageFile again(path, PackageFile::Kind::New);
    EXPECT_FALSE(again.Create(0600));
    EXPECT_EQ(errno, EEXIST);
}

TEST_F(PackageFileTest, AReplacingFileTakesThePlaceOnlyWhenCommittedAndKeepsThePermissions)
{
    const std::string path = Path("deck.pptx");
    Put(path, "old", 0640);
    {
        PackageFile file(path, PackageFile::Kind::Replacing);
        // The mode asked for differs from the old file's 0640, so the check after the commit shows
        // which of the two wins.
        ASSERT_TRUE(file.Create(0666));
        ASSERT_TRUE(Write(file, "new"));
        EXPECT_EQ(Read(path), "old") << "untouched while being written";
        EXPECT_EQ(Files().size(), 2) << "the temporary file beside it";
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(Mode(path), 0640u);
    EXPECT_EQ(Files(), QStringList{"deck.pptx"});
}

TEST_F(PackageFileTest, WhatIsNotCommittedLeavesNothingBehind)
{
    const std::string kept = Path("kept.pptx");
    Put(kept, "old", 0644);
    // Covers a replacement with an old file present, a new file, and a replacement with nothing to
    // replace.
    const struct {
        const char* name;
        PackageFile::Kind kind;
    } cases[] = {{"kept.pptx", PackageFile::Kind::Replacing}, {"fresh.xlsx", PackageFile::Kind::New},
                 {"fresh.pptx", PackageFile::Kind::Replacing}};
    // Each object goes out of scope at the end of its round with "half" written and no commit, so
    // its destructor has to clean up before the list is taken.
    for (const auto& c : cases) {
        PackageFile file(Path(c.name), c.kind);
        ASSERT_TRUE(file.Create(0600)) << c.name;
        ASSERT_TRUE(Write(file, "half")) << c.name;
    }
    EXPECT_EQ(Files(), QStringList{"kept.pptx"});
    EXPECT_EQ(Read(kept), "old");

    PackageFile nowhere(Path("no/such/folder/x.pptx"), PackageFile::Kind::Replacing);
    EXPECT_FALSE(nowhere.Create(0666));
    EXPECT_EQ(errno, ENOENT);
    // A commit after a failed creation must report failure as well.
    EXPECT_FALSE(nowhere.Commit());
}

}  // namespace
}  // namespace quorv
