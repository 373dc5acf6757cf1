/*
 * Runs a dbus-daemon of the tests' own and gives the environment that ties processes to it. Start
 * makes the directories, writes the configuration, launches the daemon and reads the bus address
 * from its output; until then Environment leaves the caller's bus address in place. The daemon is
 * ended with the object, and its sockets, services and configuration share one temporary
 * directory.
 */
#include "tests/dbus/private_bus.h"

#include <QDir>
#include <QFile>

namespace quorv::test {

namespace {

constexpr int kStartWaitMs = 10000;

// The listen entry names a directory, so the daemon picks the socket's name itself and the address
// is known once it prints it.
QString BusConfig(const QString& socketDir, const QString& servicesDir)
{
    return QStringLiteral(
               "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n"
               "  <type>session</type>\n"
               "  <listen>unix:dir=%1</listen>\n"
               "  <auth>EXTERNAL</auth>\n"
               "  <servicedir>%2</servicedir>\n"
               "  <limit name=\"service_start_timeout\">15000</limit>\n"
               "  <policy context=\"default\">\n"
               "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
               "    <allow eavesdrop=\"true\"/>\n"
               "    <allow own=\"*\"/>\n"
               "  </policy>\n"
               "</busconfig>\n")
        .arg(socketDir, servicesDir);
}

}  // namespace

PrivateBus::PrivateBus() = default;

// The daemon is asked to end, and killed if it still runs after 5 seconds. This happens before the
// members are destroyed, so that the temporary directory goes after the daemon that uses it.
PrivateBus::~PrivateBus()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }
}

QString PrivateBus::DataHome() const
{
    return m_dir.filePath(QStringLiteral("data"));
}

QString PrivateBus::ServicesDir() const
{
    return DataHome() + QStringLiteral("/dbus-1/services");
}

QString PrivateBus::ActivationFile() const
{
    return ServicesDir() + QStringLiteral("/QuorvA.Application.service");
}

QProcessEnvironment PrivateBus::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), DataHome());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!m_address.isEmpty())
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    return env;
}

bool PrivateBus::Start()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary directory");
        return false;
    }
    const QString socketDir = m_dir.filePath(QStringLiteral("socket"));
    // The daemon only watches service directories that exist when it starts.
    if (!QDir().mkpath(socketDir) || !QDir().mkpath(ServicesDir())) {
        m_error = QStringLiteral("cannot create the bus directories");
        return false;
    }
    const QString configPath = m_dir.filePath(QStringLiteral("session.conf"));
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly) || config.write(BusConfig(socketDir, ServicesDir()).toUtf8()) < 0) {
        m_error = QStringLiteral("cannot write the bus configuration");
        return false;
    }
    // Closing writes out buffered text, so the daemon reads a complete file.
    config.close();

    // Processes the daemon activates inherit its environment and its error
    // output, so what they report shows in the test's log.
    m_daemon.setProcessEnvironment(Environment());
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With --nofork the daemon stays the process started here, which the destructor can then end.
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + configPath, QStringLiteral("--print-address"),
                    QStringLiteral("--nofork")});
    if (!m_daemon.waitForStarted(kStartWaitMs)) {
        m_error = QStringLiteral("dbus-daemon did not start: ") + m_daemon.errorString();
        return false;
    }
    // Output may arrive in pieces, so the loop waits for a whole line. The limit of 10 seconds
    // applies to each wait, not to the loop.
    while (!m_daemon.canReadLine()) {
        if (!m_daemon.waitForReadyRead(kStartWaitMs)) {
            m_error = QStringLiteral("dbus-daemon printed no address");
            return false;
        }
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    return !m_address.isEmpty();
}

}  // namespace quorv::test
