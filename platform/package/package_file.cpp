/*
 * Opens the descriptor a package is written through and settles what becomes of the file. Create
 * comes first, the caller then writes to fd(), and Commit closes the file and, for a replacement,
 * renames it over the path. m_written holds a name only once this object has created that file,
 * and the destructor unlinks it unless m_committed is set.
 */
#include "platform/package/package_file.h"

#include "base/in_place_target.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quorv {

namespace {

// "path.a1B2c3": beside the path, so the rename stays on one file system.
std::string TemporaryName(const std::string& path, std::mt19937& random)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = path + '.';
    for (int i = 0; i < 6; ++i)
        name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

}  // namespace

PackageFile::PackageFile(std::string path, Kind kind) : m_path(std::move(path)), m_kind(kind) {}

PackageFile::~PackageFile()
{
    // Close and unlink can change errno, so the value left by a failed call is put back for the
    // caller.
    const int saved = errno;
    Close();
    if (!m_committed && !m_written.empty())
        ::unlink(m_written.c_str());
    errno = saved;
}

bool PackageFile::Create(mode_t mode)
{
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    if (m_kind == Kind::New) {
        m_fd = ::open(m_path.c_str(), kFlags, mode);
        if (m_fd >= 0)
            m_written = m_path;  // a file that was there before is never removed
        return m_fd >= 0;
    }
    if (IsInPlaceTarget(m_path)) {
        m_fd = ::open(m_path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        m_inPlace = m_fd >= 0;
        return m_inPlace;
    }
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        std::string name = TemporaryName(m_path, random);
        m_fd = ::open(name.c_str(), kFlags, mode);
        if (m_fd >= 0)
            m_written = std::move(name);
        else if (errno != EEXIST)
            return false;
    }
    if (m_fd < 0)
        return false;
    struct stat existing {};
    // open applied the umask but fchmod does not, so a target with 0664 gives exactly 0664. If
    // stat fails, the mode from open stays.
    if (::stat(m_path.c_str(), &existing) == 0 && ::fchmod(m_fd, existing.st_mode & 07777) != 0)
        return false;
    return true;
}

bool PackageFile::Close()
{
    const int fd = std::exchange(m_fd, -1);
    return fd < 0 || ::close(fd) == 0;
}

bool PackageFile::Commit()
{
    if (m_inPlace) {
        m_committed = Close();
        return m_committed;
    }
    // Closing comes before the rename because close can still report a write error, and the old
    // file must be in place then.
    if (m_written.empty() || !Close())
        return false;
    if (m_kind == Kind::Replacing && ::rename(m_written.c_str(), m_path.c_str()) != 0)
        return false;
    m_committed = true;
    return true;
}

}  // namespace quorv
