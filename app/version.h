// The program's version resource: what `quorv --version` prints. Used by
// main() and the command line.
#pragma once

#include <string>

namespace quorv::version {

inline constexpr const char* kFileVersion = "1.1.0.2";
inline constexpr const char* kProductVersion = "1.1.0.2";
inline constexpr const char* kProductName = "Quorv Application";
inline constexpr const char* kInternalName = "Quorv";
inline constexpr const char* kFileName = "Quorv";
inline constexpr const char* kExecutableName = "quorv";

// Two lines: product name and version, then the file name and executable.
inline std::string VersionText()
{
    return std::string(kProductName) + " " + kProductVersion + "\nFile name: " + kFileName +
           " (executable " + kExecutableName + ")\n";
}

}  // namespace quorv::version
