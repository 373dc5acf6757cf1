#include "app/session_warnings.h"

#include <QString>
#include <QtGlobal>

namespace quorv {

namespace {

QtMessageHandler g_nextHandler = nullptr;

// Starting up, Qt looks for a Wayland socket in the runtime folder whatever
// the platform, and warns when the environment names no such folder.
void SkipRuntimeFolderWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (g_nextHandler)
        g_nextHandler(type, context, message);
}

}  // namespace

void DropRuntimeFolderWarning()
{
    // Qt hands back its default handler when none was installed.
    g_nextHandler = qInstallMessageHandler(SkipRuntimeFolderWarning);
}

}  // namespace quorv
