// Hands a presentation file to the desktop's default application for
// presentations. The export command uses it through PresentationOpener so
// tests can stand in for a desktop with or without such an application.
#pragma once

#include <QString>

#include <functional>

namespace quorv {

inline constexpr char kPresentationMimeType[] =
    "application/vnd.openxmlformats-officedocument.presentationml.presentation";

struct PresentationOpener {
    // True when the desktop names a default application for presentations.
    std::function<bool()> hasDefaultApplication;
    // Starts that application on path; false when it could not be started.
    std::function<bool(const QString& path)> open;
};

// Asks xdg-mime for the default application and opens through
// QDesktopServices (xdg-open or the desktop portal).
PresentationOpener DesktopPresentationOpener();

}  // namespace quorv
