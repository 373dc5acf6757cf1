#include "ui/window_settings.h"

#include <QSettings>

namespace quorv::ui {

namespace {

const QString kOrganisation = QStringLiteral("quorv");
const QString kShowSetNamesKey = QStringLiteral("window/showSetNames");

}  // namespace

bool SavedShowSetNames()
{
    const QSettings settings(kOrganisation, kOrganisation);
    return settings.value(kShowSetNamesKey, false).toBool();
}

void SaveShowSetNames(bool shown)
{
    QSettings settings(kOrganisation, kOrganisation);
    settings.setValue(kShowSetNamesKey, shown);
}

}  // namespace quorv::ui
