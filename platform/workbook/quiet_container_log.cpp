#include "platform/workbook/quiet_container_log.h"

#include <glib.h>

#include <array>
#include <mutex>

namespace quorv {

namespace {

// libgsf's own domains and GLib's default one, where some of its failed
// checks land.
constexpr std::array<const char*, 3> kDomains{nullptr, "libgsf", "libgsf:msole"};

// Quiet scopes alive on this thread.
thread_local int t_quietScopes = 0;

// The handlers are in place while any thread has a quiet scope: GLib's
// handlers are process-wide, so the handler itself tells the threads apart.
std::mutex g_mutex;
int g_quietScopes = 0;
std::array<guint, kDomains.size()> g_handlers{};

void Handle(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer)
{
    if (t_quietScopes > 0)
        return;
    g_log_default_handler(domain, level, message, nullptr);
}

}  // namespace

QuietContainerLibrary::QuietContainerLibrary()
{
    ++t_quietScopes;
    const std::lock_guard lock(g_mutex);
    if (g_quietScopes++ > 0)
        return;
    const auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK & ~G_LOG_LEVEL_ERROR);
    for (std::size_t i = 0; i < kDomains.size(); ++i)
        g_handlers[i] = g_log_set_handler(kDomains[i], levels, Handle, nullptr);
}

QuietContainerLibrary::~QuietContainerLibrary()
{
    {
        const std::lock_guard lock(g_mutex);
        if (--g_quietScopes == 0) {
            for (std::size_t i = 0; i < kDomains.size(); ++i)
                g_log_remove_handler(kDomains[i], g_handlers[i]);
        }
    }
    --t_quietScopes;
}

}  // namespace quorv
