// Pop-up menus: shown at the pointer, highlight tracking, choice or cancel.
#pragma once
#include "ui/ui_context.h"

namespace zolk {

void PopUpMenu(Ui& ui, UiObject& menu);

}  // namespace zolk
