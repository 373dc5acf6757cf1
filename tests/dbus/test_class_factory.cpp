// The class factory and its served objects in this process, against a private
// bus: single use, holding and releasing, who may release, unknown members.
#include "platform/dbus/automation_ids.h"
#include "platform/dbus/class_factory.h"
#include "tests/dbus/bus_calls.h"
#include "tests/dbus/private_bus.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace quorv::dbus {
namespace {

using test::CallMethod;
using test::WaitUntil;

// Server and client are two connections of this one process to a bus that the whole suite shares,
// so a call travels over the bus while its effect can be read from plain counters. MakeFactory
// builds a ClassFactory whose instances count themselves as they come and go. A test registers it,
// calls CreateInstance as a client and compares the counters with the replies. SetUp opens fresh
// connections and TearDown destroys the factory, so no object carries over to the next test.
const QString kService = QLatin1String(kServiceName);
const QString kFactory = QLatin1String(kFactoryPath);

class ClassFactoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_bus = new test::PrivateBus;
        // The error is kept, so that SetUp can fail every test with the reason and none runs
        // against a bus that did not start.
        if (!s_bus->Start())
            s_startError = s_bus->Error();
    }
    static void TearDownTestSuite()
    {
        delete s_bus;
        s_bus = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_startError.isEmpty()) << s_startError.toStdString();
        m_server = Connect(QStringLiteral("server"));
        m_client = Connect(QStringLiteral("client"));
        ASSERT_TRUE(m_server.isConnected());
        ASSERT_TRUE(m_client.isConnected());
    }

    void TearDown() override
    {
        // The factory goes first, while the connection it serves on is still open.
        m_factory.reset();
        for (const QString& name : m_connectionNames)
            QDBusConnection::disconnectFromBus(name);
    }

    QDBusConnection Connect(const QString& role)
    {
        // Counts across all tests, because Qt returns the existing connection for a name it
        // already knows. The first SetUp makes factory-test-server-1 and factory-test-client-2,
        // and the next connection gets 3.
        static int serial = 0;
        const QString name = QStringLiteral("factory-test-%1-%2").arg(role).arg(++serial);
        m_connectionNames << name;
        return QDBusConnection::connectToBus(s_bus->Address(), name);
    }

    // A factory whose instances count themselves.
    ClassFactory& MakeFactory()
    {
        // The function captures the fixture, so the factory must not outlive it.
        m_factory = std::make_unique<ClassFactory>(m_server, [this] {
            ++m_made;
            ++m_live;
            // The int only gives the pointer something to own. The deleter runs when the last
            // owner lets go, so m_live falls at the moment the instance is really dropped. It
            // needs the cast because a void pointer cannot be deleted.
            return std::shared_ptr<void>(new int(0), [this](void* p) {
                delete static_cast<int*>(p);
                --m_live;
            });
        });
        return *m_factory;
    }

    // CreateInstance from `client` through the well-known name.
    QString Create(const QDBusConnection& client)
    {
        const QDBusMessage reply =
            CallMethod(client, kService, kFactory, QLatin1String(kFactoryInterface), QStringLiteral("CreateInstance"));
        // An error reply, or one without exactly one argument, gives an empty path, which callers
        // check for.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
            return {};
        return qvariant_cast<QDBusObjectPath>(reply.arguments().front()).path();
    }

    QDBusMessage CallRelease(const QDBusConnection& caller, const QString& path)
    {
        // Uses the server's unique name, since the well-known name has been given up once an
        // object exists.
        return CallMethod(caller, m_server.baseService(), path, QLatin1String(kUnknownInterface),
                          QStringLiteral("Release"));
    }

    bool NameOwned() const { return m_client.interface()->isServiceRegistered(kService).value(); }

    static test::PrivateBus* s_bus;
    static QString s_startError;
    QStringList m_connectionNames;
    // Placeholders until SetUp, as QDBusConnection has no default constructor.
    QDBusConnection m_server{QString()};
    QDBusConnection m_client{QString()};
    std::unique_ptr<ClassFactory> m_factory;
    // Only ever rises, while m_live also falls. Together they tell an instance that was never made
    // from one that was made and dropped.
    int m_made = 0;
    int m_live = 0;
};

test::PrivateBus* ClassFactoryTest::s_bus = nullptr;
QString ClassFactoryTest::s_startError;

TEST_F(ClassFactoryTest, ServesOneObjectThenGivesTheNameAndTheFactoryUp)
{
    ASSERT_EQ(MakeFactory().Register(), ClassFactory::Registration::Registered);
    EXPECT_EQ(m_client.interface()->serviceOwner(kService).value(), m_server.baseService());

    const QString path = Create(m_client);
    // Object paths are the prefix and a number, and a new factory's first object gets 1.
    EXPECT_EQ(path, QLatin1String(kObjectPathPrefix) + u'1');
    EXPECT_EQ(m_made, 1);
    EXPECT_EQ(m_live, 1);
    EXPECT_EQ(m_factory->HeldObjectCount(), 1);

    // The name is gone before the client has its answer, so asking again
    // reaches the bus's activation, not this process.
    EXPECT_FALSE(NameOwned());
    // The unique name goes around activation and reaches this process directly, which shows that
    // the factory itself no longer answers.
    const QDBusMessage again = CallMethod(m_client, m_server.baseService(), kFactory,
                                          QLatin1String(kFactoryInterface), QStringLiteral("CreateInstance"));
    EXPECT_EQ(again.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(m_made, 1);
}

TEST_F(ClassFactoryTest, IntrospectionNamesTheInterfacesAndTheirIds)
{
    ASSERT_EQ(MakeFactory().Register(), ClassFactory::Registration::Registered);
    const auto introspect = [this](const QString& path) {
        const QDBusMessage reply = CallMethod(m_client, m_server.baseService(), path,
                                              QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                              QStringLiteral("Introspect"));
        // A reply without arguments gives an empty text, so the checks on its content fail and
        // nothing crashes.
        return reply.arguments().value(0).toString();
    };

    // Has to be read before Create, because the factory leaves the bus with its first object.
    const QString factoryXml = introspect(kFactory);
    EXPECT_TRUE(factoryXml.contains(QLatin1String(kFactoryInterface)));
    EXPECT_TRUE(factoryXml.contains(guid.toString(QUuid::WithBraces))) << factoryXml.toStdString();

    const QString objectXml = introspect(Create(m_client));
    EXPECT_TRUE(objectXml.contains(QLatin1String(kObjectInterface)));
    EXPECT_TRUE(objectXml.contains(IID_IQuorvA.toString(QUuid::WithBraces))) << objectXml.toStdString();
    EXPECT_TRUE(objectXml.contains(QStringLiteral("<method name=\"Release\"")));
}

TEST_F(ClassFactoryTest, OnlyTheCreatorReleasesTheObject)
{
    ASSERT_EQ(MakeFactory().Register(), ClassFactory::Registration::Registered);
    const QString path = Create(m_client);
    ASSERT_FALSE(path.isEmpty());

    // This connection belongs to the same process as the creator, so the refusal goes by the bus
    // connection and not by the process.
    const QDBusConnection foreign = Connect(QStringLiteral("foreign"));
    const QDBusMessage refused = CallRelease(foreign, path);
    EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(refused.errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    EXPECT_EQ(m_live, 1);

    const QDBusMessage released = CallRelease(m_client, path);
    EXPECT_EQ(released.type(), QDBusMessage::ReplyMessage) << released.errorMessage().toStdString();
    EXPECT_EQ(m_live, 0);
    EXPECT_EQ(m_factory->HeldObjectCount(), 0);

    // The object has left the bus with its instance.
    const QDBusMessage twice = CallRelease(m_client, path);
    EXPECT_EQ(twice.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(m_live, 0);
}

TEST_F(ClassFactoryTest, ACreatorLeavingTheBusReleasesItsObject)
{
    ASSERT_EQ(MakeFactory().Register(), ClassFactory::Registration::Registered);
    // Set up before the object exists, so no release can be missed and a double one would be
    // counted.
    QSignalSpy released(m_factory.get(), &ClassFactory::objectReleased);
    const QString leaverName = QStringLiteral("factory-test-leaver");
    // The connection is passed as a temporary, so that no copy keeps it open after
    // disconnectFromBus.
    ASSERT_FALSE(Create(QDBusConnection::connectToBus(s_bus->Address(), leaverName)).isEmpty());
    EXPECT_EQ(m_live, 1);

    // The connection closes with its last handle.
    QDBusConnection::disconnectFromBus(leaverName);
    // The server hears of the departure through a message from the bus, which arrives some time
    // later, so the count has to be waited for.
    EXPECT_TRUE(WaitUntil([this] { return m_live == 0; }));
    EXPECT_EQ(released.count(), 1);
}

TEST_F(ClassFactoryTest, UnknownMembersGetTheUnknownMethodError)
{
    ASSERT_EQ(MakeFactory().Register(), ClassFactory::Registration::Registered);
    const QString path = Create(m_client);
    struct Case {
        QString path;
        QString interface;
        QString member;
    };
    // The cases are a member that the object's interface lacks, one that the interface with
    // Release lacks, and a call that names no interface at all, which D-Bus permits.
    const Case cases[] = {
        {path, QLatin1String(kObjectInterface), QStringLiteral("Visible")},
        {path, QLatin1String(kUnknownInterface), QStringLiteral("AddRef")},
        {path, QString(), QStringLiteral("Quit")},
    };
    for (const Case& c : cases) {
        const QDBusMessage reply = CallMethod(m_client, m_server.baseService(), c.path, c.interface, c.member);
        EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"))
            << c.interface.toStdString() << "." << c.member.toStdString();
    }
    // A rejected call must leave the object held.
    EXPECT_EQ(m_live, 1);
}

TEST_F(ClassFactoryTest, RegistrationWithoutABusOrWithTheNameTaken)
{
    const QDBusConnection nowhere =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/quorv-bus"), QStringLiteral("nowhere"));
    // An empty function is enough, because registration fails before any instance could be asked
    // for.
    ClassFactory unreachable(nowhere, {});
    EXPECT_EQ(unreachable.Register(), ClassFactory::Registration::NoBus);
    // This connection was not opened through Connect, so TearDown does not know its name.
    QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));

    const QDBusConnection other = Connect(QStringLiteral("other"));
    ASSERT_EQ(other.interface()->registerService(kService).value(), QDBusConnectionInterface::ServiceRegistered);
    EXPECT_EQ(MakeFactory().Register(), ClassFactory::Registration::NotServed);
    // The failed registration must not have taken the name from its owner.
    EXPECT_EQ(m_client.interface()->serviceOwner(kService).value(), other.baseService());
    other.interface()->unregisterService(kService);
}

TEST_F(ClassFactoryTest, DestroyingTheFactoryDropsObjectsStillHeld)
{
    ASSERT_EQ(MakeFactory().Register(), ClassFactory::Registration::Registered);
    ASSERT_FALSE(Create(m_client).isEmpty());
    EXPECT_EQ(m_live, 1);
    // The client never released its object. The counters belong to the fixture, so the deleter can
    // still reach them while the factory is being destroyed.
    m_factory.reset();
    EXPECT_EQ(m_live, 0);
}

}  // namespace
}  // namespace quorv::dbus
