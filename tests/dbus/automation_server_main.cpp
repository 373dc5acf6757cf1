// Starts like quorv does for automation and stand-alone, without the main
// window: the process tests run it where the real program is not built. An
// automation start ends when its last object is released.
#include "app/automation.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const bool automationStart = std::any_of(args.begin(), args.end(), [](const QString& arg) {
        const QString name = arg.mid(1);
        return (arg.startsWith(u'-') || arg.startsWith(u'/'))
            && (name.compare(QLatin1String("Embedding"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("Automation"), Qt::CaseInsensitive) == 0);
    });

    if (automationStart) {
        quorv::automation::SetUserControl(false);
        if (!quorv::automation::RegisterClassObjects())
            return 3;
        quorv::automation::SetLastUnlockHandler([] { QCoreApplication::quit(); });
    } else {
        quorv::automation::UpdateRegistration();
    }
    return app.exec();
}
