// Creating objects, drawing the simple kinds, and invoking callbacks.
#pragma once
#include <string>

#include "ui/ui_context.h"

namespace zolk {

UiObject& CreateObject(Ui& ui, ObjectKind kind);
// A window with its title and frame rectangle; it becomes the window under construction.
UiObject& CreateWindow(Ui& ui, const std::string& title, int x, int y, int width, int height);
void AddItem(Ui& ui, const std::string& text);
void SetPointerTarget(Ui& ui);
// A stretched area takes the rest of its window's client area right of and below it.
void StretchToClient(UiObject& area);
// Draws one object; a field or choice list alone is drawn without its label.
void RedrawObject(Ui& ui, UiObject& object, Pressed pressed = Pressed::No);
// Draws a child with its label, as the drawing of its whole window does.
void DrawWithLabel(Ui& ui, UiObject& object);
void SetTitle(Ui& ui, UiObject& object, const std::string& text);
void CallBack(Ui& ui, const Callback& procedure, UiObject& object);
void Quit(Ui& ui);
// The label width L = 8 x length of the title + 4.
int LabelWidth(const UiObject& object);
// The width of one option's box in a choice list, the gap to the next included.
int ChoiceOptionWidth(const std::string& option);

}  // namespace zolk
