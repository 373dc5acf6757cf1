// Program entry of `quorv`: --version, the headless command line, and
// otherwise the window through the application object theApp.
#include "app/quorva_app.h"
#include "app/start_switches.h"
#include "app/version.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));

    if (args.size() == 1 && args.front() == QLatin1String("--version")) {
        std::fputs(quorv::version::VersionText().c_str(), stdout);
        return 0;
    }

    const quorv::StartSwitches switches = quorv::ParseStartSwitches(args);

    // ---- Headless command line (app/command_line.h) ----------------------
    // Parse switches.remaining here; with any output option, run without a
    // window (no QApplication, no display needed) and return its exit code;
    // a usage error returns its code too. Without an output option, fall
    // through: a lone WORKBOOK argument opens the window loaded with it.
    // -----------------------------------------------------------------------

    const QString workbookPath = switches.remaining.isEmpty() ? QString() : switches.remaining.front();

    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QString::fromLatin1(quorv::version::kProductVersion));

    theApp.InitInstance(switches, workbookPath);
    return theApp.ExitInstance();
}
