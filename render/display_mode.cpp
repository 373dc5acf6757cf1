/*
 * Defines the shared view settings, which start as the diagram with tally labels.
 */
#include "render/display_mode.h"

namespace quorv {

int g_displayMode = DisplayTotalNumber;
bool g_bUpSetView = false;
bool g_bEulerView = false;
bool g_bEulerCirclesOnly = false;

}  // namespace quorv
