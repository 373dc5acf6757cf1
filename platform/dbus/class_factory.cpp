/*
 * Hands an automation object to a client that asks over the session bus, then takes the factory
 * off the bus. Register serves the factory and claims the name; a bus call reaches CreateInstance
 * through the adaptor, which builds a ServedObject round a fresh instance, publishes it and
 * withdraws the factory. The object stays in m_objects until its released signal removes it or the
 * factory is destroyed. Two flags record what is registered, so Withdraw undoes just that.
 */
#include "platform/dbus/class_factory.h"

#include "platform/dbus/automation_ids.h"
#include "platform/dbus/served_object.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>

#include <algorithm>
#include <utility>

namespace quorv::dbus {

namespace {

class FactoryAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "QuorvA.ClassFactory")
    Q_CLASSINFO("D-Bus Introspection",
                "  <interface name=\"QuorvA.ClassFactory\">\n"
                "    <annotation name=\"QuorvA.ClassId\" value=\"{317a539c-0fee-47a4-b107-eb258606bacc}\"/>\n"
                "    <method name=\"CreateInstance\">\n"
                "      <arg name=\"object\" type=\"o\" direction=\"out\"/>\n"
                "    </method>\n"
                "  </interface>\n")
public:
    explicit FactoryAdaptor(ClassFactory* factory) : QDBusAbstractAdaptor(factory), m_factory(factory) {}

public slots:
    QDBusObjectPath CreateInstance() { return m_factory->CreateInstance(); }

private:
    ClassFactory* m_factory;
};

}  // namespace

ClassFactory::ClassFactory(QDBusConnection bus, InstanceMaker maker, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_maker(std::move(maker))
{
    new FactoryAdaptor(this);
}

ClassFactory::~ClassFactory()
{
    Withdraw();
    // Deleting the objects drops their instances.
    for (ServedObject* object : std::exchange(m_objects, {}))
        delete object;
}

ClassFactory::Registration ClassFactory::Register()
{
    if (!m_bus.isConnected() || !m_bus.interface())
        return Registration::NoBus;
    if (!m_bus.registerObject(QLatin1String(kFactoryPath), this, QDBusConnection::ExportAdaptors))
        return Registration::NotServed;
    m_factoryRegistered = true;

    // Object first, name second: a client sent here by the name finds the factory.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = m_bus.interface()->registerService(
        QLatin1String(kServiceName), QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        Withdraw();
        return Registration::NoBus;
    }
    // With DontQueueService a taken name is refused at once instead of leaving us in line for it.
    if (reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        Withdraw();
        return Registration::NotServed;
    }
    m_nameOwned = true;
    return Registration::Registered;
}

QDBusObjectPath ClassFactory::CreateInstance()
{
    const QString owner = calledFromDBus() ? message().service() : m_bus.baseService();
    // The first path ends in Object1; a number is used up even when publishing fails, so no path
    // comes twice.
    const QString path = QLatin1String(kObjectPathPrefix) + QString::number(m_nextObjectNumber++);

    auto* object = new ServedObject(m_bus, path, owner, m_maker ? m_maker() : nullptr, this);
    connect(object, &ServedObject::released, this, [this, object] {
        m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), object), m_objects.end());
        emit objectReleased(object->Path());
        // The signal comes from inside the object's own Drop, so deletion waits for the event
        // loop.
        object->deleteLater();
    });
    // Listed before Publish, which can emit released at once if the owner has already left; the
    // handler must find it here.
    m_objects.push_back(object);

    // The factory stays registered on this path, so the client can ask again. The error reply
    // takes the place of the empty path.
    if (!object->Publish()) {
        m_objects.pop_back();
        delete object;
        if (calledFromDBus())
            sendErrorReply(QDBusError::Failed, QStringLiteral("Cannot publish %1").arg(path));
        return {};
    }
    emit objectCreated(path, owner);

    // Single use: the name goes before the reply, so a client that asks again
    // after this answer makes the bus start another instance.
    Withdraw();
    return QDBusObjectPath(path);
}

int ClassFactory::HeldObjectCount() const
{
    return static_cast<int>(m_objects.size());
}

void ClassFactory::Withdraw()
{
    // The reverse of Register: the name goes first, so that it leads no client to a path no longer
    // served.
    if (m_nameOwned) {
        m_bus.interface()->unregisterService(QLatin1String(kServiceName));
        m_nameOwned = false;
    }
    if (m_factoryRegistered) {
        m_bus.unregisterObject(QLatin1String(kFactoryPath));
        m_factoryRegistered = false;
    }
}

}  // namespace quorv::dbus

#include "class_factory.moc"
