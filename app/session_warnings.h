// Keeps Qt's complaint about a missing desktop session folder out of
// command-line runs, which use no such folder. Called by RunHeadlessProcess
// before its application object starts.
#pragma once

namespace quorv {

// Drops the "XDG_RUNTIME_DIR not set" warning from here on; every other
// message goes where it went before.
void DropRuntimeFolderWarning();

}  // namespace quorv
