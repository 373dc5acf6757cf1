#include "platform/dbus/served_object.h"

#include "platform/dbus/automation_ids.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusServiceWatcher>

#include <utility>

namespace quorv::dbus {

namespace {

// The object's own interface: no methods and no properties, so any member
// asked for gets the bus's unknown-method error. The annotation tells clients
// the interface id.
class ObjectAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "QuorvA.IQuorvA")
    Q_CLASSINFO("D-Bus Introspection",
                "  <interface name=\"QuorvA.IQuorvA\">\n"
                "    <annotation name=\"QuorvA.InterfaceId\" value=\"{179cdb21-b90d-4610-99e4-fcc870c89661}\"/>\n"
                "  </interface>\n")
public:
    explicit ObjectAdaptor(ServedObject* object) : QDBusAbstractAdaptor(object) {}
};

class UnknownAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "QuorvA.Unknown")
public:
    explicit UnknownAdaptor(ServedObject* object) : QDBusAbstractAdaptor(object), m_object(object) {}

public slots:
    void Release() { m_object->Release(); }

private:
    ServedObject* m_object;
};

}  // namespace

ServedObject::ServedObject(QDBusConnection bus, QString path, QString owner,
                           std::shared_ptr<void> instance, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_path(std::move(path)), m_owner(std::move(owner)),
      m_instance(std::move(instance))
{
    new ObjectAdaptor(this);
    new UnknownAdaptor(this);
}

ServedObject::~ServedObject()
{
    if (m_registered)
        m_bus.unregisterObject(m_path);
}

bool ServedObject::Publish()
{
    if (!m_bus.registerObject(m_path, this, QDBusConnection::ExportAdaptors))
        return false;
    m_registered = true;

    // Watch first, then ask: an owner that leaves in between is still seen.
    m_ownerWatcher = new QDBusServiceWatcher(m_owner, m_bus, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(m_ownerWatcher, &QDBusServiceWatcher::serviceUnregistered, this, &ServedObject::Drop);
    if (!m_bus.interface()->isServiceRegistered(m_owner).value())
        Drop();
    return true;
}

void ServedObject::Release()
{
    if (calledFromDBus() && message().service() != m_owner) {
        sendErrorReply(QDBusError::AccessDenied,
                       QStringLiteral("Only the client that created %1 may release it").arg(m_path));
        return;
    }
    Drop();
}

void ServedObject::Drop()
{
    if (!m_instance)
        return;
    if (m_registered) {
        m_bus.unregisterObject(m_path);
        m_registered = false;
    }
    if (m_ownerWatcher)
        m_ownerWatcher->setWatchedServices({});
    // The reset may run the program's last-unlock handler; the reply to a
    // Release is sent after this returns, before the event loop ends.
    m_instance.reset();
    emit released();
}

}  // namespace quorv::dbus

#include "served_object.moc"
