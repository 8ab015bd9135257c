// The drawing and event procedures of the group selection area of SensitivityForm; the
// other sensitivity commands (selection files, deviation step, spectrum) are in commands.h.
#pragma once
#include "ui/ui_object.h"

namespace zolk {

struct Program;

// Draws the elements with their group letters and the help lines; nothing before a
// netlist has been read.
void DrawGroupSelectionArea(Program& program, UiObject& area);
// Letters choose the group, the pointer selects and deselects; a change makes the
// frequency-response curve stale.
void GroupSelectionAreaEvents(Program& program, UiObject& area);

}  // namespace zolk
