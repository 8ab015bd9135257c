// The Netlist File form and the Directory window that lists the netlists to pick from.
#pragma once
#include "ui/ui_object.h"

namespace zolk {

struct Program;

// "Read" of NetlistForm.
void ReadNetlistCommand(Program& program);
// Draw procedure of DirectoryArea (caller is the area) and action of the "Mask" field
// (caller is the field, and the area is cleared first).
void ListDirectory(Program& program, UiObject& caller);
// Event procedure of DirectoryArea: a left press on a name puts it into "Filename".
void PickFile(Program& program, UiObject& area);

}  // namespace zolk
