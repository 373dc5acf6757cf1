/*
 * Sorts a path by the file type stat reports; an empty path or a failed stat gives false.
 */
#include "base/in_place_target.h"

#include <sys/stat.h>

namespace quorv {

bool IsInPlaceTarget(const std::string& path)
{
    struct stat target {};
    if (path.empty() || ::stat(path.c_str(), &target) != 0)
        return false;
    return !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode);
}

}  // namespace quorv
