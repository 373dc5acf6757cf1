// The background of the overlap statistics, remembered per workbook so that
// the next "Overlap &Statistics…" on it offers the same number. Kept with
// QSettings under "quorv", beside the window's other settings.
#pragma once

#include <QString>

#include <optional>

namespace quorv::ui {

// Nothing when none was saved for this workbook.
std::optional<long long> SavedBackground(const QString& workbookPath);
void SaveBackground(const QString& workbookPath, long long background);

}  // namespace quorv::ui
