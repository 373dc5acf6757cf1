// One object served to an automation client: its face on the bus (interfaces
// "QuorvA.IQuorvA", no members, and "QuorvA.Unknown" with Release) and the
// instance it keeps alive for that client. Created by ClassFactory.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>

#include <memory>

class QDBusServiceWatcher;

namespace quorv::dbus {

class ServedObject : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    // `instance` is whatever the program made for the client; dropping it is
    // the release (for the application: the proxy's destructor).
    ServedObject(QDBusConnection bus, QString path, QString owner, std::shared_ptr<void> instance,
                 QObject* parent = nullptr);
    ~ServedObject() override;

    // Puts the object on the bus and starts watching its owner. False when it
    // cannot be registered; an owner that has already left drops it at once.
    bool Publish();

    const QString& Path() const { return m_path; }
    const QString& Owner() const { return m_owner; }
    bool IsHeld() const { return m_instance != nullptr; }

    // Bus method QuorvA.Unknown.Release: only the owner may call it.
    void Release();

signals:
    // The owner released the object or left the bus; the instance is gone.
    void released();

private:
    void Drop();

    QDBusConnection m_bus;
    QString m_path;
    QString m_owner;
    std::shared_ptr<void> m_instance;
    QDBusServiceWatcher* m_ownerWatcher = nullptr;
    bool m_registered = false;
};

}  // namespace quorv::dbus
