#include "app/automation.h"

#include "platform/dbus/activation_file.h"
#include "platform/dbus/class_factory.h"
#include "ui/quorva_dlg_autoproxy.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <memory>
#include <utility>

namespace quorv::automation {

namespace {

dbus::ClassFactory* g_factory = nullptr;

// Runs while QCoreApplication is being destroyed, before its bus connections
// go: objects still held are dropped without running the last-unlock handler,
// whose main window has already ended.
void DestroyClassFactory()
{
    SetLastUnlockHandler(nullptr);
    delete std::exchange(g_factory, nullptr);
}

}  // namespace

void UpdateRegistration()
{
    // A file that cannot be written only means that clients cannot find the
    // program; the stand-alone start goes on without a word.
    dbus::WriteActivationFile(QCoreApplication::applicationFilePath());
}

bool RegisterClassObjects()
{
    if (g_factory)
        return true;
    auto factory = std::make_unique<dbus::ClassFactory>(QDBusConnection::sessionBus(), [] {
        return std::shared_ptr<void>(std::make_shared<CQuorvADlgAutoProxy>());
    });
    // Only an unreachable bus fails the start; a name that another instance
    // holds leaves this one running, unreachable, like a failed registration.
    if (factory->Register() == dbus::ClassFactory::Registration::NoBus)
        return false;
    g_factory = factory.release();
    qAddPostRoutine(DestroyClassFactory);
    return true;
}

}  // namespace quorv::automation
