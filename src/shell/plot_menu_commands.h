// The commands of the plot menu and of the message log's menu.
#pragma once
#include "ui/ui_object.h"

namespace zolk {

struct Program;

// Each reads the chosen item from the menu's currentItem and runs its row's command.
void PlotMenuCommand(Program& program, UiObject& menu);
void MessageMenuCommand(Program& program, UiObject& menu);

}  // namespace zolk
