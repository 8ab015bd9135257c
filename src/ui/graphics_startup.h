// Starting the graphics mode with the colour scheme of the display, painting the
// desktop, and the two primitives that give every control its raised or pressed look.
#pragma once
#include "ui/ui_context.h"

namespace zolk {

// Returns false after writing the library's message on standard output (graphics
// start failure); the caller ends with exit code 1.
bool StartGraphics(Ui& ui, int driver, int mode);
void FaceFill(Ui& ui, int colour);  // half-tone pattern on two-colour displays, else solid
void Box(Ui& ui, int x, int y, int w, int h, Pressed pressed, bool filled);
void DesktopFill(Ui& ui);           // the desktop pattern in the desktop colour

}  // namespace zolk
