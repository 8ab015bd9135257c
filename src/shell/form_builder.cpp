/*
 * Creates windows and their child objects and fills in their members, so that a form is built by a
 * plain sequence of calls. NewWindow has to come first, because the children are created without
 * naming a parent. The three kinds of value field share NewField and then add their own value and
 * limits. Each helper returns a reference to the created object, which the caller can store to
 * reach it later.
 */
#include "shell/form_builder.h"

#include "ui/objects.h"

namespace zolk {

namespace {

// The width stays in ui.defaultFieldWidth after the call, so a field created by another route has
// to set its own.
UiObject& NewField(Ui& ui, const std::string& label, int x, int y, int width,
                   ValueType type, Callback action) {
  // The field takes its number of visible characters from the default at creation.
  ui.defaultFieldWidth = width;
  UiObject& field = CreateObject(ui, ObjectKind::EditField);
  field.title = label;
  field.x = x;
  field.y = y;
  field.valueType = type;
  field.ActionCallback = std::move(action);
  return field;
}

}  // namespace

Callback Run(Program& program, ProgramCommand command) {
  // The program is captured by reference and must outlive the object that holds the callback; the
  // command pointer is copied.
  return [&program, command](UiObject&) { command(program); };
}

UiObject& NewWindow(Ui& ui, const std::string& title, int x, int y, int width, int height,
                    UiObject* contextMenu, int minHeight) {
  UiObject& window = CreateWindow(ui, title, x, y, width, height);
  window.minHeight = minHeight;
  window.contextMenu = contextMenu;
  return window;
}

UiObject& NewRealField(Ui& ui, const std::string& label, int x, int y, Extended value,
                       int width, Callback action) {
  UiObject& field = NewField(ui, label, x, y, width, ValueType::Real, std::move(action));
  field.realValue = value;
  return field;
}

UiObject& NewIntegerField(Ui& ui, const std::string& label, int x, int y, int value,
                          int minValue, int maxValue, int width, Callback action) {
  UiObject& field = NewField(ui, label, x, y, width, ValueType::Integer, std::move(action));
  field.intValue = value;
  // An integer field holds its default in both members, so a reader of realValue starts with the
  // same number.
  field.realValue = value;
  field.minValue = minValue;
  field.maxValue = maxValue;
  return field;
}

UiObject& NewTextField(Ui& ui, const std::string& label, int x, int y,
                       const std::string& text, int width, Callback action) {
  UiObject& field = NewField(ui, label, x, y, width, ValueType::Text, std::move(action));
  // A default longer than 60 characters is cut without notice; a shorter or empty one is kept
  // whole.
  field.text = text.substr(0, 60);
  return field;
}

UiObject& NewChoice(Ui& ui, const std::string& label, int x, int y,
                    const ChoiceOption* options, std::size_t count, int selection,
                    Callback action) {
  UiObject& choice = CreateObject(ui, ObjectKind::ChoiceList);
  choice.title = label;
  choice.x = x;
  choice.y = y;
  // AddItem is not told which list it extends, so the loop must follow CreateObject before any
  // other object is created.
  for (std::size_t k = 0; k < count; ++k) AddItem(ui, options[k].label);
  choice.selection = selection;
  choice.ActionCallback = std::move(action);
  return choice;
}

UiObject& NewButton(Ui& ui, const std::string& label, int x, int y, Callback action) {
  UiObject& button = CreateObject(ui, ObjectKind::Button);
  button.title = label;
  button.x = x;
  button.y = y;
  button.ActionCallback = std::move(action);
  return button;
}

UiObject& NewArea(Ui& ui, int x, int y, Callback draw, Callback events) {
  UiObject& area = CreateObject(ui, ObjectKind::GraphicsArea);
  area.x = x;
  area.y = y;
  area.stretchWidth = true;
  area.stretchHeight = true;
  // For an area the action callback is the drawing procedure, while user events go to the separate
  // event callback.
  area.ActionCallback = std::move(draw);
  area.EventCallback = std::move(events);
  return area;
}

}  // namespace zolk
