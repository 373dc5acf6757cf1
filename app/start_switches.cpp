#include "app/start_switches.h"

namespace quorv {

namespace {

// The switch name after exactly one '/' or '-'; empty for anything else, so
// "--Embedding" and a plain "Embedding" stay ordinary arguments.
QStringView SwitchName(const QString& arg)
{
    if (arg.size() < 2 || (arg[0] != u'/' && arg[0] != u'-') || arg[1] == u'/' || arg[1] == u'-')
        return {};
    return QStringView(arg).mid(1);
}

}  // namespace

StartSwitches ParseStartSwitches(const QStringList& args)
{
    StartSwitches result;
    for (const QString& arg : args) {
        const QStringView name = SwitchName(arg);
        if (name.compare(u"Embedding", Qt::CaseInsensitive) == 0)
            result.embedding = true;
        else if (name.compare(u"Automation", Qt::CaseInsensitive) == 0)
            result.automation = true;
        else
            result.remaining.append(arg);
    }
    return result;
}

}  // namespace quorv
