#include "render/display_mode.h"

namespace quorv {

int g_displayMode = DisplayTotalNumber;

}  // namespace quorv
