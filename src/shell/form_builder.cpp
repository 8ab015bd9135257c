/*
 * Turns the form table into live screen objects: each form becomes a window, and the address of
 * each item is stored in the ScreenObjects member its table entry names. The callbacks hold
 * references to the Program and to the table entries, so both must outlive the objects. The main
 * menu has to exist before BuildForms runs, because its pointer is copied into the windows that
 * use it.
 */
#include "shell/form_builder.h"

#include "shell/form_table.h"
#include "shell/program.h"
#include "ui/objects.h"

namespace zolk {

namespace {

constexpr std::size_t kFieldText = 60;

ObjectKind KindOf(ItemKind kind) {
  switch (kind) {
    case ItemKind::Choice: return ObjectKind::ChoiceList;
    case ItemKind::Button: return ObjectKind::Button;
    case ItemKind::Area: return ObjectKind::GraphicsArea;
    // Real, integer and text fields are all edit fields; SetValue tells them apart by valueType.
    default: return ObjectKind::EditField;
  }
}

// What the user's finishing with the object runs: the invalidation, then the command.
Callback ActionOf(Program& p, const FormItem& item) {
  // An item with neither an invalidation nor a command gets an empty callback.
  if (!item.invalidates && item.command == nullptr) return {};
  return [&p, &item](UiObject& object) {
    // Invalidation comes first, so the command already sees the outdated results marked as such.
    if (item.invalidates) Invalidate(p, *item.invalidates);
    if (item.command != nullptr) item.command(p, object);
  };
}

void SetValue(ObjectBuilder& build, UiObject& object, const FormItem& item) {
  switch (item.kind) {
    case ItemKind::RealField:
      object.edit.valueType = ValueType::Real;
      object.edit.realValue = item.real;
      break;
    case ItemKind::IntegerField:
      object.edit.valueType = ValueType::Integer;
      object.edit.intValue = item.integer;
      // The number is stored in both forms: a default of 5 sets intValue and realValue to 5.
      object.edit.realValue = item.integer;
      object.edit.minValue = item.minValue;
      object.edit.maxValue = item.maxValue;
      break;
    case ItemKind::TextField:
      object.edit.valueType = ValueType::Text;
      object.edit.text = std::string(item.text).substr(0, kFieldText);
      break;
    case ItemKind::Choice:
      // AddItem receives the builder and not the object, so the options must be added before
      // another object is created.
      for (std::size_t k = 0; k < item.optionCount; ++k) AddItem(build, item.options[k].label);
      object.list.selection = item.integer;
      break;
    default: break;
  }
}

UiObject& BuildItem(Program& p, ObjectBuilder& build, const FormItem& item) {
  // A field takes its number of visible characters from the builder at creation.
  if (KindOf(item.kind) == ObjectKind::EditField) build.fieldWidth = item.width;
  UiObject& object = CreateObject(build, KindOf(item.kind));
  object.title = item.label;
  object.x = item.x;
  object.y = item.y;
  SetValue(build, object, item);
  if (item.kind == ItemKind::Area) {
    object.stretchWidth = true;
    object.stretchHeight = true;
    // The command is called without a test, so each area in the table must have one; events may be
    // null.
    object.ActionCallback = [&p, &item](UiObject& area) { item.command(p, area); };
    if (item.events != nullptr)
      object.EventCallback = [&p, &item](UiObject& area) { item.events(p, area); };
  } else {
    object.ActionCallback = ActionOf(p, item);
  }
  if (item.pointerTarget) SetPointerTarget(build);
  return object;
}

void BuildForm(Program& p, ObjectBuilder& build, const FormSpec& form) {
  UiObject& window = NewWindow(build, form.title, form.x, form.y, form.width, form.height,
                               form.mainMenu ? p.screen.MainMenu : nullptr, form.minHeight);
  p.screen.*form.window = &window;
  if (form.closed != nullptr)
    window.ActionCallback = [&p, &form](UiObject& w) { form.closed(p, w); };
  // The window is created first and its items follow in table order, since they go through the
  // same builder.
  for (const FormItem& item : form.items) p.screen.*item.slot = &BuildItem(p, build, item);
}

}  // namespace

Callback Run(Program& program, ProgramCommand command) {
  // The command pointer is copied, but the Program is held by reference and must outlive the
  // callback.
  return [&program, command](UiObject&) { command(program); };
}

UiObject& NewWindow(ObjectBuilder& build, const std::string& title, int x, int y, int width,
                    int height, UiObject* contextMenu, int minHeight) {
  UiObject& window = CreateWindow(build, title, x, y, width, height);
  window.frame.minHeight = minHeight;
  window.contextMenu = contextMenu;
  return window;
}

UiObject& NewArea(ObjectBuilder& build, int x, int y, Callback draw, Callback events) {
  UiObject& area = CreateObject(build, ObjectKind::GraphicsArea);
  area.x = x;
  area.y = y;
  area.stretchWidth = true;
  area.stretchHeight = true;
  area.ActionCallback = std::move(draw);
  area.EventCallback = std::move(events);
  return area;
}

void BuildForms(Program& program, ObjectBuilder& build, const std::string& filename) {
  for (const FormSpec& form : Forms()) BuildForm(program, build, form);
  // Has to follow the loop, which sets the filename pointer, and it replaces the field's text from
  // the table. Like other text fields it holds 60 characters, so a 70-character name would lose
  // its last 10.
  program.screen.filename->edit.text = filename.substr(0, kFieldText);
}

}  // namespace zolk
