#include "ui/background_settings.h"

#include <QSettings>
#include <QUrl>

namespace quorv::ui {

namespace {

const QString kOrganisation = QStringLiteral("quorv");

// A path holds slashes, which QSettings reads as groups: the key is the
// path percent-encoded, one key per workbook.
QString KeyOf(const QString& workbookPath)
{
    return QStringLiteral("statistics/background/") +
           QString::fromLatin1(QUrl::toPercentEncoding(workbookPath));
}

}  // namespace

std::optional<long long> SavedBackground(const QString& workbookPath)
{
    const QSettings settings(kOrganisation, kOrganisation);
    bool ok = false;
    const long long value = settings.value(KeyOf(workbookPath)).toLongLong(&ok);
    if (!ok || value < 1)
        return std::nullopt;
    return value;
}

void SaveBackground(const QString& workbookPath, long long background)
{
    QSettings settings(kOrganisation, kOrganisation);
    settings.setValue(KeyOf(workbookPath), background);
}

}  // namespace quorv::ui
