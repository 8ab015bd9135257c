// Creating objects, drawing the simple kinds, and invoking callbacks.
#pragma once
#include <string>

#include "ui/ui_context.h"

namespace zolk {

UiObject& CreateObject(Ui& ui, ObjectKind kind);
void AddItem(Ui& ui, const std::string& text);
void SetPointerTarget(Ui& ui);
void RedrawObject(Ui& ui, UiObject& object, Pressed pressed = Pressed::No);
void SetTitle(Ui& ui, UiObject& object, const std::string& text);
void CallBack(Ui& ui, const Callback& procedure, UiObject& object);
void Quit(Ui& ui);
// The label width L = 8 x length of the title + 4.
int LabelWidth(const UiObject& object);

}  // namespace zolk
