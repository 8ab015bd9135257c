// The main menu's command and the close action of MosfetForm.
#pragma once
#include "ui/ui_object.h"

namespace zolk {

struct Program;

// Reads the chosen item from the menu's currentItem and runs its row's command.
void MainMenuCommand(Program& program, UiObject& menu);
// Close action of MosfetForm: DirectoryWindow, then NetlistForm on top of it.
void MosfetFormClosed(Program& program);

}  // namespace zolk
