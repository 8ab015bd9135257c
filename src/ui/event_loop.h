// The program's only main loop: reads pointer and keyboard events, finds the window and
// object under the pointer and dispatches the event.
#pragma once
#include "ui/ui_context.h"

namespace zolk {

void RunEventLoop(Ui& ui, UiObject& startWindow);

}  // namespace zolk
