/*
 * Gives the bus tests calls that end within a time limit and a check, read from /proc, of whether
 * a process still runs.
 */
#include "tests/dbus/bus_calls.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QFile>
#include <QTest>

namespace quorv::test {

QDBusMessage CallMethod(const QDBusConnection& bus, const QString& service, const QString& path,
                        const QString& interface, const QString& method, int timeoutMs)
{
    const QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    QDBusPendingCall pending = bus.asyncCall(call, timeoutMs);
    // The extra second lets the bus library report its own timeout first; the reply made here
    // covers the case where even that does not come.
    if (!WaitUntil([&pending] { return pending.isFinished(); }, timeoutMs + 1000))
        return call.createErrorReply(QDBusError::Timeout, QStringLiteral("no reply in time"));
    return pending.reply();
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

pid_t PeerProcessId(const QDBusConnection& bus, const QString& uniqueName)
{
    const QDBusReply<uint> reply = bus.interface()->servicePid(uniqueName);
    return reply.isValid() ? static_cast<pid_t>(reply.value()) : 0;
}

bool ProcessEnded(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // The state follows the parenthesised command name, which may hold blanks.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    // The state letter stands two characters after the last parenthesis, as in "42 (a b) Z 1",
    // where Z marks a zombie; a line cut short counts as still running.
    return close >= 0 && close + 2 < line.size() && line.at(close + 2) == 'Z';
}

}  // namespace quorv::test
