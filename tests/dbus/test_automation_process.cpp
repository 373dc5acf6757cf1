// Whole processes on a private bus: the bus starts the program for a client's
// request, the program lives while the object is held and ends when it is
// released or its client leaves. Runs against every server executable built
// (the test server, and quorv itself when it is part of the build).
#include "platform/dbus/activation_file.h"
#include "platform/dbus/automation_ids.h"
#include "tests/dbus/bus_calls.h"
#include "tests/dbus/private_bus.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace quorv::dbus {
namespace {

using test::CallMethod;
using test::ProcessEnded;
using test::WaitUntil;

// Every parameterized test gets its own PrivateBus and takes one server executable as its
// parameter. The activation file must exist before a CreateInstance call to the well-known name,
// because the bus learns from it which program to start. The reply becomes a Held, whose unique
// bus name receives the later Release and whose process id shows whether the instance still runs.
// Process ids collected on the way let TearDown kill what a failed test left behind.
const QString kService = QLatin1String(kServiceName);
const QString kFactory = QLatin1String(kFactoryPath);
// An upper limit and not a delay: waitForStarted and waitForFinished return as soon as their event
// happens, so only a failing test spends the whole time.
constexpr int kEndWaitMs = 20000;

// Splits the build's list at each bar and drops empty parts, so "a|b|" gives "a" and "b". The
// order is kept, and FailsAndWritesNoActivationFile depends on it because it takes the first
// entry.
std::vector<std::string> ServerExecutables()
{
    std::vector<std::string> paths;
    for (const QString& path : QString::fromUtf8(QUORV_DBUS_SERVERS).split(u'|', Qt::SkipEmptyParts))
        paths.push_back(path.toStdString());
    return paths;
}

// A file that cannot be opened reads as empty text, so a poll that compares the result with the
// expected content simply goes on until the file is there.
QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What a client holds: the object, and the process that serves it.
struct Held {
    QString path;
    // The unique bus name of the connection that replied. Unlike the well-known name it keeps
    // pointing at this one process.
    QString peer;
    // Stays 0 when CreateInstance failed, so tests assert on it before they use the other fields.
    pid_t pid = 0;
};

class AutomationProcessTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        // canonicalFilePath resolves links and returns an empty string for a file that does not
        // exist, which is how an executable left out of the build is skipped and not failed.
        m_executable = QFileInfo(QString::fromStdString(GetParam())).canonicalFilePath();
        if (m_executable.isEmpty())
            GTEST_SKIP() << GetParam() << " is not built";
        ASSERT_TRUE(m_bus.Start()) << m_bus.Error().toStdString();
        m_client = Connect(QStringLiteral("client"));
        ASSERT_TRUE(m_client.isConnected());
    }

    void TearDown() override
    {
        // This only removes the names from Qt's table. A connection closes when its last
        // QDBusConnection copy goes, which for m_client is when the fixture is destroyed.
        for (const QString& name : m_connectionNames)
            QDBusConnection::disconnectFromBus(name);
        // Instances outlive a failed test otherwise; the bus goes with the fixture.
        for (pid_t pid : m_pids) {
            if (!ProcessEnded(pid))
                ::kill(pid, SIGKILL);
        }
    }

    // Qt keeps connections by name for the whole process and hands back the existing one for a
    // name it knows, so each role may be used once per test. TearDown frees the names for the next
    // test.
    QDBusConnection Connect(const QString& role)
    {
        const QString name = QStringLiteral("process-test-%1").arg(role);
        m_connectionNames << name;
        return QDBusConnection::connectToBus(m_bus.Address(), name);
    }

    // Must run before Create. The QFile closes on return, so the text is on disk by the time the
    // bus looks for it. A failed assertion leaves only this helper, not the calling test.
    void Register(const QString& executable)
    {
        QFile file(m_bus.ActivationFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ActivationFileText(executable).toUtf8());
    }

    // Calls the well-known name, so the bus has to start a process whenever nobody owns it. An
    // error reply is recorded as a failure and gives a Held with pid 0, at which the callers'
    // ASSERT_NE stops the test.
    Held Create(const QDBusConnection& client)
    {
        const QDBusMessage reply =
            CallMethod(client, kService, kFactory, QLatin1String(kFactoryInterface), QStringLiteral("CreateInstance"));
        Held held;
        if (reply.type() != QDBusMessage::ReplyMessage) {
            ADD_FAILURE() << "CreateInstance: " << reply.errorName().toStdString() << " "
                          << reply.errorMessage().toStdString();
            return held;
        }
        held.path = qvariant_cast<QDBusObjectPath>(reply.arguments().value(0)).path();
        held.peer = reply.service();
        // Asked through m_client and not through the calling connection, which may be one that is
        // about to leave the bus.
        held.pid = test::PeerProcessId(m_client, held.peer);
        if (held.pid)
            m_pids.push_back(held.pid);
        return held;
    }

    // Goes to the unique name, because by now the well-known name may have no owner or belong to
    // another instance.
    QDBusMessage Release(const QDBusConnection& caller, const Held& held)
    {
        return CallMethod(caller, held.peer, held.path, QLatin1String(kUnknownInterface), QStringLiteral("Release"));
    }

    bool Ends(const Held& held) { return WaitUntil([&held] { return ProcessEnded(held.pid); }, kEndWaitMs); }

    // Gives a process that would wrongly end time to do so.
    static void Linger() { QTest::qWait(500); }

    test::PrivateBus m_bus;
    // QDBusConnection has no default constructor, so a placeholder stands here until SetUp assigns
    // the real connection.
    QDBusConnection m_client{QString()};
    QString m_executable;
    QStringList m_connectionNames;
    std::vector<pid_t> m_pids;
};

TEST_P(AutomationProcessTest, StandAloneStartRewritesTheActivationFileAndServesNothing)
{
    {
        // Old content comes first, so the test proves that the file is replaced and not merely
        // created. The block closes the file before the program starts.
        QFile stale(m_bus.ActivationFile());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("[D-BUS Service]\nName=QuorvA.Application\nExec=/old/quorv -Embedding\n");
    }
    QProcess standAlone;
    standAlone.setProcessEnvironment(m_bus.Environment());
    standAlone.start(m_executable, {});
    ASSERT_TRUE(standAlone.waitForStarted(kEndWaitMs));
    // This start bypasses Create, so its id has to be recorded here for TearDown.
    m_pids.push_back(static_cast<pid_t>(standAlone.processId()));

    const QString expected = ActivationFileText(m_executable);
    EXPECT_TRUE(WaitUntil([&] { return ReadAll(m_bus.ActivationFile()) == expected; }, kEndWaitMs))
        << ReadAll(m_bus.ActivationFile()).toStdString();
    // The pause also gives the program time to claim the service name by mistake. Without it both
    // checks below could pass too early.
    Linger();
    EXPECT_EQ(standAlone.state(), QProcess::Running);
    EXPECT_FALSE(m_client.interface()->isServiceRegistered(kService).value());

    standAlone.kill();
    standAlone.waitForFinished(kEndWaitMs);
}

TEST_P(AutomationProcessTest, RequestStartsAnInstanceThatLivesUntilReleased)
{
    Register(m_executable);
    const Held held = Create(m_client);
    ASSERT_NE(held.pid, 0);
    EXPECT_TRUE(held.path.startsWith(QLatin1String(kObjectPathPrefix)));

    Linger();
    EXPECT_FALSE(ProcessEnded(held.pid));
    const QDBusMessage reply = Release(m_client, held);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_TRUE(Ends(held));
}

TEST_P(AutomationProcessTest, AClientLeavingTheBusEndsTheInstance)
{
    Register(m_executable);
    const QString leaverName = QStringLiteral("process-test-leaver");
    // The connection is a temporary and is not opened through Connect, so no copy outlives this
    // call. The disconnectFromBus below then drops the last reference and really closes it.
    const Held held = Create(QDBusConnection::connectToBus(m_bus.Address(), leaverName));
    ASSERT_NE(held.pid, 0);
    Linger();
    EXPECT_FALSE(ProcessEnded(held.pid));

    QDBusConnection::disconnectFromBus(leaverName);
    EXPECT_TRUE(Ends(held));
}

TEST_P(AutomationProcessTest, ASecondRequestWhileOneObjectIsHeldStartsASecondProcess)
{
    Register(m_executable);
    const Held first = Create(m_client);
    const Held second = Create(m_client);
    ASSERT_NE(first.pid, 0);
    ASSERT_NE(second.pid, 0);
    // Different process ids and unique names show that the second request did not end up at the
    // first instance, which still holds its object.
    EXPECT_NE(first.pid, second.pid);
    EXPECT_NE(first.peer, second.peer);

    // Each process ends with its own object only.
    Release(m_client, first);
    EXPECT_TRUE(Ends(first));
    // Looked at only after the first process has ended, so a shared ending would show here.
    EXPECT_FALSE(ProcessEnded(second.pid));
    Release(m_client, second);
    EXPECT_TRUE(Ends(second));
}

TEST_P(AutomationProcessTest, AnotherPeersReleaseIsRefusedAndUnknownMembersAreUnknown)
{
    Register(m_executable);
    const Held held = Create(m_client);
    ASSERT_NE(held.pid, 0);

    const QDBusConnection foreign = Connect(QStringLiteral("foreign"));
    const QDBusMessage refused = Release(foreign, held);
    EXPECT_EQ(refused.errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));

    const QDBusMessage unknown = CallMethod(m_client, held.peer, held.path, QLatin1String(kObjectInterface),
                                            QStringLiteral("Visible"));
    EXPECT_EQ(unknown.errorName(), QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"));

    // Neither the refused release nor the unknown call may cost the instance its life, and the
    // creator's own release must still work afterwards.
    Linger();
    EXPECT_FALSE(ProcessEnded(held.pid));
    Release(m_client, held);
    EXPECT_TRUE(Ends(held));
}

TEST_P(AutomationProcessTest, ActivationFindsAnExecutableWhosePathNeedsQuoting)
{
    // Once the C++ escapes are resolved, the last directory is o'neil "q" $x\y, below one with a
    // blank in its name. One path thus covers blanks, both kinds of quotes, a dollar sign and a
    // backslash.
    const QString dir = m_bus.DataHome() + QStringLiteral("/with blank/o'neil \"q\" $x\\y");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString copy = dir + u'/' + QFileInfo(m_executable).fileName();
    ASSERT_TRUE(QFile::copy(m_executable, copy));
    // The copy must be executable, or the bus could not start it.
    ASSERT_TRUE(QFile::setPermissions(copy, QFile::permissions(m_executable)));

    Register(copy);
    const Held held = Create(m_client);
    ASSERT_NE(held.pid, 0);
    // The link /proc/<pid>/exe names the program that really runs, so this shows that the copy was
    // started and not m_executable.
    EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1/exe").arg(held.pid)).canonicalFilePath(), copy);
    Release(m_client, held);
    EXPECT_TRUE(Ends(held));
}

TEST_P(AutomationProcessTest, WithoutABusAStandAloneStartStillRegisters)
{
    QProcessEnvironment env = m_bus.Environment();
    // Replaces only the bus address with a socket path that does not exist. The rest of the
    // environment still leads the program to this fixture's activation file.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/quorv-bus"));
    QProcess standAlone;
    standAlone.setProcessEnvironment(env);
    standAlone.start(m_executable, {});
    ASSERT_TRUE(standAlone.waitForStarted(kEndWaitMs));
    m_pids.push_back(static_cast<pid_t>(standAlone.processId()));

    const QString expected = ActivationFileText(m_executable);
    EXPECT_TRUE(WaitUntil([&] { return ReadAll(m_bus.ActivationFile()) == expected; }, kEndWaitMs));
    Linger();
    EXPECT_EQ(standAlone.state(), QProcess::Running) << "a stand-alone start runs on without the bus";
    standAlone.kill();
    standAlone.waitForFinished(kEndWaitMs);
}

// quorv itself answers with a message box here, which no test can close; the
// test server ends with its own code instead.
TEST(AutomationStartWithoutABus, FailsAndWritesNoActivationFile)
{
    // Never started: only its environment and the path of its activation file are used.
    test::PrivateBus bus;
    QProcessEnvironment env = bus.Environment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/quorv-bus"));
    QProcess server;
    server.setProcessEnvironment(env);
    server.start(QString::fromStdString(ServerExecutables().front()), {QStringLiteral("/Automation")});
    ASSERT_TRUE(server.waitForFinished(kEndWaitMs));
    // QProcess gives a meaningful exit code only after a normal exit, so this is checked before
    // the code.
    EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.exitCode(), 3) << "RegisterClassObjects did not report the missing bus";
    EXPECT_FALSE(QFile::exists(bus.ActivationFile()));
}

INSTANTIATE_TEST_SUITE_P(Servers, AutomationProcessTest, ::testing::ValuesIn(ServerExecutables()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             QString name = QFileInfo(QString::fromStdString(info.param)).fileName();
                             // GoogleTest allows only letters, digits and underscores here, so
                             // "my-server" becomes "my_server". The results must also differ, so
                             // two executables may not share a file name.
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return name.toStdString();
                         });

}  // namespace
}  // namespace quorv::dbus
