// Creating screen objects, drawing the simple kinds (buttons, fields, choice lists,
// drawing areas) and the one way callbacks are invoked.
#include "ui/objects.h"

#include "platform/graphics_state_saver.h"

#include <memory>
#include <string>

#include "common/number_text.h"
#include "ui/face_box.h"
#include "ui/face_text.h"
#include "ui/graphics_startup.h"
#include "ui/text_area.h"
#include "ui/window_metrics.h"
#include "ui/window_stack.h"

namespace zolk {
namespace {

constexpr std::size_t kMaxTitle = 60;
constexpr std::size_t kMaxItems = 20;

enum class Label { No, Yes };

void DefaultText(Graphics& g) {
  g.SetTextStyle(Font::Default, TextDirection::Horizontal, 1);
  g.SetTextJustify(HJustify::Left, VJustify::Top);
}

void DrawLabel(Ui& ui, const UiObject& object, Pressed face = Pressed::No) {
  FaceText(ui, object.x + 3, object.y + 3, object.title, object.ink, face);
}

std::string ValueText(const UiObject& field) {
  switch (field.edit.valueType) {
    case ValueType::Integer: return std::to_string(field.edit.intValue);
    case ValueType::Real: return FormatReal(field.edit.realValue);
    case ValueType::Text: break;
  }
  return field.edit.text;
}

void DrawButton(Ui& ui, UiObject& button, Pressed pressed) {
  button.width = LabelWidth(button);
  Box(ui, button.x, button.y, button.width, button.height, pressed, BoxFill::Face);
  DrawLabel(ui, button, pressed);
}

// The value sits on a ledge right of the label; only the value part is repainted when
// the field alone is redrawn, so its label stays as it is.
void DrawEditField(Ui& ui, UiObject& field, Label label) {
  Graphics& g = ui.graphics;
  if (label == Label::Yes) DrawLabel(ui, field);
  field.edit.text = ValueText(field);
  const int left = field.x + LabelWidth(field);
  const int valueWidth = 8 * field.edit.visibleChars + 4;
  Box(ui, left, field.y + 10, valueWidth, 2, Pressed::No, BoxFill::Face);
  // The cleared strip is the line editor's whole row of cells (they start at left + 3,
  // 8 pixels each), so no trace of its cursor survives in the last cell.
  const int right = left + 3 + 8 * field.edit.visibleChars - 1;
  FaceFill(ui, ui.scheme.face);
  g.Bar(left + 3, field.y, right, field.y + 7);
  // On a two-colour display the value sits in a box one pixel larger all round, as
  // every text there does; the editor's cells lie inside it.
  TextBacking(ui, left + 2, field.y - 1, right + 1, field.y + 8, field.ink);
  const std::size_t shown = field.edit.visibleChars > 0 ? static_cast<std::size_t>(field.edit.visibleChars) : 0;
  FaceText(ui, left + 3, field.y, field.edit.text.substr(0, shown), field.ink, Pressed::No, 0);
  field.width = LabelWidth(field) + valueWidth;
}

void DrawChoiceList(Ui& ui, UiObject& choice, Label label) {
  if (label == Label::Yes) DrawLabel(ui, choice);
  int left = choice.x + LabelWidth(choice);
  for (int i = 1; i <= choice.itemCount(); ++i) {
    const std::string& option = choice.list.options[static_cast<std::size_t>(i - 1)];
    const int optionWidth = ChoiceOptionWidth(option);
    const Pressed selected = i == choice.list.selection ? Pressed::Yes : Pressed::No;
    Box(ui, left, choice.y, optionWidth - 1, choice.height, selected, BoxFill::Face);
    FaceText(ui, left + 3, choice.y + 3, option, choice.ink, selected);
    left += optionWidth;
  }
  choice.width = left - choice.x;
}

void DrawGraphicsArea(Ui& ui, UiObject& area) {
  Graphics& g = ui.graphics;
  UiObject* window = area.owner;
  StretchToClient(area);
  g.SetFillStyle(SolidFill, area.paper);
  g.SetColour(area.ink);
  g.BarWithOutline(area.x, area.y, area.x + area.width, area.y + area.height);
  if (window != nullptr) {
    // From now on the window's callbacks draw inside the area's outline, in its
    // coordinates.
    const int left = window->x + kWindowMetrics.border + area.x;
    const int top = window->y + kWindowMetrics.clientTop + area.y;
    window->frame.clientViewport = {left + 1, top + 1, left + area.width - 1, top + area.height - 1,
                              true};
  }
  CallBack(ui, area.ActionCallback, area);
}

void Draw(Ui& ui, UiObject& object, Pressed pressed, Label label) {
  if (object.kind == ObjectKind::Menu) return;  // drawn only while popped up
  if (object.kind == ObjectKind::Window) {
    DrawWindow(ui, object);
    return;
  }
  Graphics& g = ui.graphics;
  ui.pointer.Hide();
  // Children are placed in their window's client area; the caller's viewport may be
  // a drawing area's interior, so it is put back afterwards.
  GraphicsStateSaver callerState(g);
  if (object.owner != nullptr) g.SetViewPort(ClientArea(*object.owner));
  DefaultText(g);
  switch (object.kind) {
    case ObjectKind::Button: DrawButton(ui, object, pressed); break;
    case ObjectKind::EditField: DrawEditField(ui, object, label); break;
    case ObjectKind::ChoiceList: DrawChoiceList(ui, object, label); break;
    case ObjectKind::GraphicsArea: DrawGraphicsArea(ui, object); break;
    case ObjectKind::TextArea: RedrawTextArea(ui, object); break;
    case ObjectKind::Window:
    case ObjectKind::Menu: break;
  }
  DefaultText(g);
}

}  // namespace

UiObject& CreateObject(ObjectBuilder& build, ObjectKind kind) {
  Ui& ui = build.ui;
  ui.objects.push_back(std::make_unique<UiObject>());
  UiObject& object = *ui.objects.back();
  object.kind = kind;
  object.ink = ui.scheme.black;
  object.paper = ui.scheme.white;
  object.width = 99;
  object.height = kind == ObjectKind::Window ? 99 : 12;
  switch (kind) {
    case ObjectKind::Window:
      object.owner = &object;
      build.window = &object;
      break;
    case ObjectKind::Menu: break;
    default:
      object.owner = build.window;
      if (UiObject* window = build.window) {
        UiObject** link = &window->frame.firstChild;
        while (*link != nullptr) link = &(*link)->next;
        *link = &object;
      }
      break;
  }
  if (kind == ObjectKind::EditField) object.edit.visibleChars = build.fieldWidth;
  if (kind == ObjectKind::TextArea) {
    object.ring.capacity = build.textCapacity;
    object.ring.buffer.assign(static_cast<std::size_t>(object.ring.capacity) + 1, ' ');
  }
  build.last = &object;
  return object;
}

UiObject& CreateWindow(ObjectBuilder& build, const std::string& title, int x, int y,
                       int width, int height) {
  UiObject& window = CreateObject(build, ObjectKind::Window);
  window.title = title;
  window.x = x;
  window.y = y;
  window.width = width;
  window.height = height;
  return window;
}

void AddItem(ObjectBuilder& build, const std::string& text) {
  UiObject* object = build.last;
  if (object == nullptr) return;
  if (object->kind != ObjectKind::ChoiceList && object->kind != ObjectKind::Menu) return;
  if (object->list.options.size() >= kMaxItems) return;
  object->list.options.push_back(text.substr(0, kMaxTitle));
}

void StretchToClient(UiObject& area) {
  const UiObject* window = area.owner;
  if (window == nullptr) return;
  if (area.stretchWidth) area.width = kWindowMetrics.ClientWidth(window->width) - area.x;
  if (area.stretchHeight) area.height = kWindowMetrics.ClientHeight(window->height) - area.y;
}

void SetPointerTarget(ObjectBuilder& build) {
  if (build.window != nullptr) build.window->frame.pointerTarget = build.last;
}

void RedrawObject(Ui& ui, UiObject& object, Pressed pressed) { Draw(ui, object, pressed, Label::No); }

void DrawWithLabel(Ui& ui, UiObject& object) { Draw(ui, object, Pressed::No, Label::Yes); }

void SetTitle(Ui& ui, UiObject& object, const std::string& text) {
  object.title = text.substr(0, kMaxTitle);
  if (object.kind == ObjectKind::Menu) return;
  UiObject* window = object.owner;
  if (window == nullptr) return;
  // Drawing into a window that is not on top would paint over the windows above it.
  if (!OpenWindow(ui, *window) || ui.topWindow != window) return;
  Graphics& g = ui.graphics;
  ui.pointer.Hide();
  GraphicsStateSaver callerState(g);
  if (object.kind == ObjectKind::Window) {
    DrawTitleBar(ui, object);
    return;
  }
  g.SetViewPort(ClientArea(*window));
  // The old extent is cleared first: a shorter title leaves nothing behind.
  FaceFill(ui, ui.scheme.face);
  g.Bar(object.x, object.y, object.x + object.width, object.y + object.height);
  DrawWithLabel(ui, object);
}

void CallBack(Ui& ui, const Callback& procedure, UiObject& object) {
  if (!procedure) return;
  Graphics& g = ui.graphics;
  {
    // Whatever the callback leaves behind, also when it throws (a fatal error inside a
    // plot), the caller gets its viewport back, solid lines and copy mode.
    g.SetLineStyle(LineStyle::Solid);
    g.SetWriteMode(WriteMode::Copy);
    GraphicsStateSaver saved(g);
    if (ui.topWindow != nullptr) g.SetViewPort(ui.topWindow->frame.clientViewport);
    ui.pointer.Hide();
    procedure(object);
  }
  g.SetTextStyle(Font::Default, TextDirection::Horizontal, 1);
  g.SetTextJustify(HJustify::Left, VJustify::Top);
}

void Quit(Ui& ui) { ui.quitFlag = true; }

int LabelWidth(const UiObject& object) { return 8 * static_cast<int>(object.title.size()) + 4; }

int ChoiceOptionWidth(const std::string& option) { return 8 * static_cast<int>(option.size()) + 5; }

}  // namespace zolk
