#include "platform/dbus/activation_file.h"

#include "platform/dbus/automation_ids.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace quorv::dbus {

namespace {

QString ReadTemplate()
{
    QFile file(QStringLiteral(":/quorv/dbus/QuorvA.Application.service.in"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

bool IsPlainExecChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || QStringView(u"/._-+,:=@%").contains(c);
}

}  // namespace

QString ActivationServicesDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/dbus-1/services");
}

QString ActivationFilePath()
{
    return ActivationServicesDir() + u'/' + QLatin1String(kServiceName) + QStringLiteral(".service");
}

QString QuoteExecWord(const QString& word)
{
    if (!word.isEmpty() && std::all_of(word.begin(), word.end(), IsPlainExecChar))
        return word;
    // Inside single quotes nothing is special. A quote itself closes them, is
    // given in double quotes, and reopens them: the bus's file reader takes a
    // backslash as its own escape, so the shell-style one is not used.
    QString quoted = word;
    quoted.replace(u'\'', QStringLiteral("'\"'\"'"));
    return u'\'' + quoted + u'\'';
}

QString ActivationFileText(const QString& executablePath)
{
    if (!QDir::isAbsolutePath(executablePath) || executablePath.contains(u'\n')
        || executablePath.contains(u'\r'))
        return {};
    QString text = ReadTemplate();
    text.replace(QStringLiteral("@SERVICE_NAME@"), QLatin1String(kServiceName));
    text.replace(QStringLiteral("@CLASS_ID@"), guid.toString(QUuid::WithBraces));
    // The file's own escape comes last: a backslash must reach the Exec
    // splitting as it stands in the path.
    QString exec = QuoteExecWord(executablePath);
    exec.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(QStringLiteral("@EXEC@"), exec);
    return text;
}

bool WriteActivationFile(const QString& executablePath, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QString text = ActivationFileText(executablePath);
    if (text.isEmpty())
        return fail(QStringLiteral("cannot name \"%1\" on an Exec line").arg(executablePath));
    if (!QDir().mkpath(ActivationServicesDir()))
        return fail(QStringLiteral("cannot create %1").arg(ActivationServicesDir()));

    QSaveFile file(ActivationFilePath());
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    file.write(text.toUtf8());
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

}  // namespace quorv::dbus
