// The drawing area as assistive technology sees it: an object named after the
// picture with one child per part (region label or plot bar), each with its
// name, its items as description and its box on screen. Reached through Qt's
// accessibility bridge (AT-SPI on Linux); the area installs it.
#pragma once

namespace quorv::ui {

class DiagramArea;

// Registers the interface factory once per process.
void InstallDiagramAccessibility();

// The area's parts were replaced: children past the new count are dropped.
void DiagramPartsChanged(DiagramArea* area);

}  // namespace quorv::ui
