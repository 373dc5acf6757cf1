// What the main window remembers between runs: whether it shows set names,
// whether its labels are fitted to their boxes, whether row 1 only names the
// sets, the palette, and the UpSet
// plot's order, bars, empty combinations, axes and colours. The title is not kept: it
// names one picture, not the next one.
// Kept with QSettings under "quorv" (on Linux ~/.config/quorv/quorv.conf).
#pragma once

#include "model/settings.h"

namespace quorv::ui {

// False when nothing was saved yet.
bool SavedShowSetNames();
void SaveShowSetNames(bool shown);
bool SavedFitLabels();
void SaveFitLabels(bool fitted);
bool SavedNamesRow();
void SaveNamesRow(bool namesOnly);

// The standard palette, and a new window's plot, when nothing (or nothing
// this program knows) was saved.
Palette SavedPalette();
void SavePalette(Palette palette);
UpSetChoices SavedUpSetChoices();
void SaveUpSetChoices(const UpSetChoices& choices);

}  // namespace quorv::ui
