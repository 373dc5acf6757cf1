// The application icon (resource 128), drawn from res/quorv.svg. Used by the
// main window, the About box and the minimised window's painting.
#pragma once

#include <QIcon>

namespace quorv::ui {

QIcon AppIcon();

}  // namespace quorv::ui
