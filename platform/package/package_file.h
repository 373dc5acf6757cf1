// The file a package is written into, removed again unless the package was
// written whole: either a new file at its path that must not exist yet (the
// listing workbook in its private folder), or a temporary file beside the
// path that replaces it only once complete (the presentation, a listing the
// user names), so a failure leaves an existing file as it was. A path that
// names a device or a pipe is written in place instead, and never removed.
#pragma once

#include <string>

#include <sys/types.h>

namespace quorv {

class PackageFile {
public:
    enum class Kind { New, Replacing };

    PackageFile(std::string path, Kind kind);
    // Unless committed: closes and removes the file it created.
    ~PackageFile();
    PackageFile(const PackageFile&) = delete;
    PackageFile& operator=(const PackageFile&) = delete;

    // Creates the file with `mode` less the umask; a file that replaces
    // another takes that one's permissions instead. False with errno set.
    // A replacement for a device or a pipe opens it as it is.
    bool Create(mode_t mode);
    int fd() const { return m_fd; }

    // Closes the file and, when it replaces one, renames it into place.
    // False with errno set; the file is removed then.
    bool Commit();

private:
    bool Close();

    std::string m_path;
    Kind m_kind;
    std::string m_written;  // the file created: the path itself or the temporary one
    bool m_inPlace = false;  // the path itself, opened, not created
    int m_fd = -1;
    bool m_committed = false;
};

}  // namespace quorv
