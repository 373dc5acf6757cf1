/*
 * Asks xdg-mime whether a presentation program is set and opens files through Qt, with both calls
 * bundled in one PresentationOpener.
 */
#include "output/presentation_opener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace quorv {

namespace {

// A lookup that hangs must not freeze the window for long.
constexpr int kLookupTimeoutMs = 5000;

bool DesktopHasDefaultApplication()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QString::fromLatin1(kPresentationMimeType)});
    // Also false when xdg-mime could not be started; the second wait reaps a killed process.
    if (!query.waitForFinished(kLookupTimeoutMs)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    // xdg-mime can succeed and print nothing when no default is set, so the output counts too.
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

PresentationOpener DesktopPresentationOpener()
{
    return {DesktopHasDefaultApplication,
            [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }};
}

}  // namespace quorv
