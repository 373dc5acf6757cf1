// The class factory of "QuorvA.Application" on the session bus. An automation
// start registers it (owns the name, serves "QuorvA.ClassFactory" at
// /QuorvA/Application); it makes one object for the first client and then
// gives the name up, so the bus starts another instance for the next client.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace quorv::dbus {

class ServedObject;

class ClassFactory : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    // Makes the program's instance for a new client; the pointer's deleter
    // runs when the client releases it or leaves the bus.
    using InstanceMaker = std::function<std::shared_ptr<void>()>;

    enum class Registration {
        Registered,  // the name is ours and the factory is served
        NotServed,   // the name or the path is taken: nothing is served
        NoBus,       // the bus cannot be reached
    };

    ClassFactory(QDBusConnection bus, InstanceMaker maker, QObject* parent = nullptr);
    // Drops every object still held, without waiting for its client.
    ~ClassFactory() override;

    Registration Register();

    // Bus method QuorvA.ClassFactory.CreateInstance: the path of the new object.
    QDBusObjectPath CreateInstance();

    // Objects currently held by their clients.
    int HeldObjectCount() const;

signals:
    void objectCreated(const QString& path, const QString& owner);
    void objectReleased(const QString& path);

private:
    void Withdraw();

    QDBusConnection m_bus;
    InstanceMaker m_maker;
    std::vector<ServedObject*> m_objects;
    int m_nextObjectNumber = 1;
    bool m_factoryRegistered = false;
    bool m_nameOwned = false;
};

}  // namespace quorv::dbus
