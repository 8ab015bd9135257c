// Creating objects, drawing the simple kinds, and invoking callbacks.
#pragma once
#include <string>

#include "ui/ui_context.h"

namespace zolk {

// What the creation of objects carries from one object to the next: the window whose
// children are being created, the object created last, and the sizes of the next edit
// field and text area. One builder serves a run of creations; the objects stay in the Ui.
struct ObjectBuilder {
  explicit ObjectBuilder(Ui& ui) : ui(ui) {}
  Ui& ui;
  UiObject* window = nullptr;  // the window under construction
  UiObject* last = nullptr;    // the object created last
  int fieldWidth = 16;         // visible characters of the next edit field
  int textCapacity = 1000;     // characters of the next text area
};

// A new object; a child joins the end of the window under construction's list, a menu
// belongs to no window.
UiObject& CreateObject(ObjectBuilder& build, ObjectKind kind);
// A window with its title and frame rectangle; it becomes the window under construction.
UiObject& CreateWindow(ObjectBuilder& build, const std::string& title, int x, int y,
                       int width, int height);
// An option of the last object, when it is a choice list or a menu.
void AddItem(ObjectBuilder& build, const std::string& text);
// The last object becomes the pointer target of the window under construction.
void SetPointerTarget(ObjectBuilder& build);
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
