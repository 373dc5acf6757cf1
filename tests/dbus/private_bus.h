// A session bus of the tests' own: a dbus-daemon in a temporary directory that
// activates services from <dir>/data/dbus-1/services, the place the program
// writes its activation file when XDG_DATA_HOME is <dir>/data.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace quorv::test {

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();

    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // False (with the reason in Error()) when the daemon could not be started.
    bool Start();

    const QString& Address() const { return m_address; }
    const QString& Error() const { return m_error; }
    // XDG_DATA_HOME for processes that should register on this bus.
    QString DataHome() const;
    QString ServicesDir() const;
    QString ActivationFile() const;
    // The environment of processes the daemon starts and of those the tests start.
    QProcessEnvironment Environment() const;

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QString m_error;
};

}  // namespace quorv::test
