// The directory window: the names the mask matches, and a click that picks one.
#pragma once
#include "ui/ui_object.h"

namespace zolk {

struct Program;

// Draw procedure of DirectoryArea (caller is the area) and action of the "Mask" field
// (caller is the field, and the area is cleared first).
void ListDirectory(Program& program, UiObject& caller);
// Event procedure of DirectoryArea: a left press on a name puts it into "Filename".
void PickFile(Program& program);

}  // namespace zolk
