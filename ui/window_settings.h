// What the main window remembers between runs: whether it shows set names
// and whether its labels are fitted to their boxes.
// Kept with QSettings under "quorv" (on Linux ~/.config/quorv/quorv.conf).
#pragma once

namespace quorv::ui {

// False when nothing was saved yet.
bool SavedShowSetNames();
void SaveShowSetNames(bool shown);
bool SavedFitLabels();
void SaveFitLabels(bool fitted);

}  // namespace quorv::ui
