/*
 * Checks the files of a drop, puts a load's paths into its request and joins their names for
 * display.
 */
#include "ui/load_files.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace quorv::ui {

QStringList DroppedFiles(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        // One unsuitable entry rejects the whole drop, with the files gathered so far.
        if (!url.isLocalFile())
            return {};
        const QString path = url.toLocalFile();
        if (QFileInfo(path).isDir())
            return {};
        paths.append(path);
    }
    return paths;
}

void SetRequestFiles(SessionRequest& request, const QStringList& paths)
{
    // Cleared first, so a reused request given a single path keeps no old list.
    request.files.clear();
    if (paths.size() < 2)
        return;
    for (const QString& path : paths)
        request.files.push_back(QFile::encodeName(path).toStdString());
}

QString FilesName(const QStringList& paths)
{
    QStringList names;
    for (const QString& path : paths)
        names.append(QFileInfo(path).fileName());
    return names.join(QStringLiteral(", "));
}

}  // namespace quorv::ui
