// Bounded calls and waits for the bus tests. Calls keep the event loop running,
// since the called object may live in the test process itself.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

#include <functional>
#include <sys/types.h>

namespace quorv::test {

constexpr int kCallTimeoutMs = 20000;

QDBusMessage CallMethod(const QDBusConnection& bus, const QString& service, const QString& path,
                        const QString& interface, const QString& method, int timeoutMs = kCallTimeoutMs);

// Runs the event loop until `condition` holds; false when timeoutMs passed first.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = kCallTimeoutMs);

// Process id of a bus peer, 0 when the bus does not know it.
pid_t PeerProcessId(const QDBusConnection& bus, const QString& uniqueName);
// True once the process has exited (gone or a zombie).
bool ProcessEnded(pid_t pid);

}  // namespace quorv::test
