// The raised or pressed look of every control: a face filled in the scheme's colour (a
// half-tone on two-colour displays) inside edges lit from the top left.
#pragma once
#include "ui/ui_context.h"

namespace zolk {

enum class BoxFill { EdgesOnly, Face };

void FaceFill(Ui& ui, int colour);  // half-tone pattern on two-colour displays, else solid
void Box(Ui& ui, int x, int y, int w, int h, Pressed pressed, BoxFill fill);

}  // namespace zolk
