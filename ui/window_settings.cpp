#include "ui/window_settings.h"

#include <QSettings>

namespace quorv::ui {

namespace {

const QString kOrganisation = QStringLiteral("quorv");
const QString kShowSetNamesKey = QStringLiteral("window/showSetNames");
const QString kFitLabelsKey = QStringLiteral("window/fitLabels");

bool SavedFlag(const QString& key)
{
    const QSettings settings(kOrganisation, kOrganisation);
    return settings.value(key, false).toBool();
}

void SaveFlag(const QString& key, bool on)
{
    QSettings settings(kOrganisation, kOrganisation);
    settings.setValue(key, on);
}

}  // namespace

bool SavedShowSetNames()
{
    return SavedFlag(kShowSetNamesKey);
}

void SaveShowSetNames(bool shown)
{
    SaveFlag(kShowSetNamesKey, shown);
}

bool SavedFitLabels()
{
    return SavedFlag(kFitLabelsKey);
}

void SaveFitLabels(bool fitted)
{
    SaveFlag(kFitLabelsKey, fitted);
}

}  // namespace quorv::ui
