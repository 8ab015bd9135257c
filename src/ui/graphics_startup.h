// Starting the graphics mode with the colour scheme of the display, and painting the
// desktop.
#pragma once
#include "ui/ui_context.h"

namespace zolk {

// Returns false after writing the library's message on standard output (graphics
// start failure); the caller ends with exit code 1.
bool StartGraphics(Ui& ui, int driver, int mode);
void DesktopFill(Ui& ui);           // the desktop pattern in the desktop colour

}  // namespace zolk
