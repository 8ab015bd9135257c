// The line editor every edit field uses, drawing straight on the screen.
#pragma once
#include <string>

#include "ui/ui_context.h"

namespace zolk {

// Edits text (at most 60 characters) at (x, y) of the current viewport, showing
// visibleChars cells, cursor 1-based. Returns when Enter is pressed.
void EditLine(Ui& ui, std::string& text, int x, int y, int cursor, int visibleChars);

}  // namespace zolk
