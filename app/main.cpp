// Program entry of `quorv`: the automation switches, then the command line.
// Any output option renders without a window; otherwise the window opens
// through the application object theApp, loaded with WORKBOOK when given.
#include "app/command_line.h"
#include "app/quorva_app.h"
#include "app/start_switches.h"
#include "app/version.h"
#include "ui/picture_parts.h"
#include "ui/translations.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));

    // "-Embedding"/"-Automation" belong to the start-up, not the options.
    const quorv::StartSwitches switches = quorv::ParseStartSwitches(args);

    std::vector<std::string> rest;
    for (const QString& arg : switches.remaining)
        rest.push_back(arg.toStdString());
    const quorv::ParsedCommandLine parsed = quorv::ParseCommandLine(rest);
    if (!parsed.options) {
        std::cerr << "quorv: " << parsed.error << "\n\n" << quorv::UsageText();
        return quorv::ExitUsage;
    }
    const quorv::CommandLineOptions& options = *parsed.options;
    if (options.help) {
        std::cout << quorv::UsageText();
        return quorv::ExitOk;
    }
    if (options.version) {
        std::cout << quorv::version::VersionText();
        return quorv::ExitOk;
    }
    if (options.headless())
        return quorv::RunHeadlessProcess(argc, argv, options);

    // The window starts with what the options chose (the defaults otherwise);
    // --legend and --fit-labels hold in this run whatever the window
    // remembers, and without them the remembered choices hold.
    quorv::Settings settings = quorv::SettingsOf(options);

    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QString::fromLatin1(quorv::version::kProductVersion));
    // The window speaks the desktop's language; the command line above stays English.
    const auto translators = quorv::ui::LoadTranslators(QLocale());
    quorv::ui::InstallTranslators(translators);
    // The window's legend groups totals as its language does ("1.204" in German).
    settings.countLanguage = quorv::ui::WindowLanguage().toStdString();

    theApp.InitInstance(switches, QString::fromStdString(options.workbook), settings);
    return theApp.ExitInstance();
}
