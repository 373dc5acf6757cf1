// Whether a named output goes straight into its target rather than into a
// temporary file renamed over it.
#pragma once

#include <string>

namespace quorv {

// True when the path names something that exists and is neither a regular
// file nor a folder (links followed): a device such as /dev/null, a pipe, a
// socket. Renaming a finished file over one would replace it with a plain
// file, so such a target is opened and written as it is.
bool IsInPlaceTarget(const std::string& path);

}  // namespace quorv
