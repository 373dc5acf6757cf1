#include "render/display_mode.h"

namespace quorv {

int g_displayMode = DisplayTotalNumber;
bool g_bUpSetView = false;

}  // namespace quorv
