// The event loop: waits for a key or a change of the pointer, finds the window and the
// child under the pointer, and hands the event to the object's behaviour or callbacks.
//
// The event codes are those of ui/events.h.
#include "ui/event_loop.h"

#include <cmath>

#include "common/number_text.h"
#include "ui/events.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/objects.h"
#include "ui/text_area.h"
#include "ui/window_metrics.h"
#include "ui/window_stack.h"

namespace zolk {
namespace {

bool Contains(int x, int y, int w, int h, int px, int py) {
  return x <= px && px <= x + w && y <= py && py <= y + h;
}

// Waits until a key is available or the pointer changed, idling meanwhile.
void WaitForEvent(Ui& ui) {
  Pointer& pointer = ui.pointer;
  for (;;) {
    if (pointer.KeyAvailable()) {
      ui.event.eventCode = ui.input.ReadKey();
      break;
    }
    const int oldX = pointer.x, oldY = pointer.y, oldButtons = pointer.buttons;
    pointer.Poll();
    if (pointer.buttons != oldButtons) {
      ui.event.eventCode = kButtonEvents + 10 * oldButtons + pointer.buttons;
      break;
    }
    if (pointer.x != oldX || pointer.y != oldY) {
      ui.event.eventCode = pointer.buttons == 0 ? kMoveEvent : kDragMoveEvent;
      break;
    }
    // A key the keyboard-driven pointer has just left for the program is taken at once.
    if (!pointer.passThrough) ui.input.Idle();
  }
  ui.event.buttons = pointer.buttons;
}

UiObject* WindowUnderPointer(Ui& ui) {
  UiObject* top = ui.topWindow;
  if (top == nullptr) return nullptr;
  UiObject* w = top;
  do {
    if (w->frame.isOpen && Contains(w->x, w->y, w->width, w->height, ui.pointer.x, ui.pointer.y)) return w;
    w = w->frame.below;
  } while (w != nullptr && w != top);
  return nullptr;
}

// An edit field cannot be left with a value that is not a number, or an integer outside
// its limits: the editor opens again with the cursor on the offending character.
void EditingCycle(Ui& ui, UiObject& field) {
  Graphics& g = ui.graphics;
  g.SetTextStyle(Font::Default, TextDirection::Horizontal, 1);
  const int textX = field.x + g.TextWidth(field.title) + 7;
  int cursor = static_cast<int>(field.edit.text.size()) + 1;
  for (;;) {
    EditLine(ui, field.edit.text, textX, field.y, cursor, field.edit.visibleChars);
    if (field.edit.valueType == ValueType::Text) break;
    int errorPosition = ParseReal(field.edit.text, field.edit.realValue);
    if (errorPosition == 0 && field.edit.valueType == ValueType::Integer) {
      // The limits apply to the number as typed: 600.4 is above 600 although it would
      // round to 600.
      if (field.edit.realValue > field.edit.maxValue || field.edit.realValue < field.edit.minValue)
        errorPosition = 1;
      else
        field.edit.intValue = static_cast<int>(std::nearbyint(field.edit.realValue));
    }
    if (errorPosition == 0) break;
    cursor = errorPosition;
  }
  RedrawObject(ui, field);
}

void ChoiceListClick(Ui& ui, UiObject& choice) {
  int sum = LabelWidth(choice);
  if (ui.event.x <= sum || choice.itemCount() == 0) return;  // the label selects nothing
  int option = 1;
  sum += ChoiceOptionWidth(choice.list.options[0]);
  while (sum < ui.event.x && option < choice.itemCount()) {
    sum += ChoiceOptionWidth(choice.list.options[static_cast<std::size_t>(option)]);
    ++option;
  }
  choice.list.selection = option;
  RedrawObject(ui, choice);
}

void LeftPressOnChild(Ui& ui, UiObject& child) {
  ui.pointer.Hide();
  switch (child.kind) {
    case ObjectKind::Button:
      RedrawObject(ui, child, Pressed::Yes);
      ui.pointer.Show();
      ui.pointer.WaitRelease();
      ui.pointer.Hide();
      RedrawObject(ui, child, Pressed::No);
      break;
    case ObjectKind::EditField: EditingCycle(ui, child); break;
    case ObjectKind::ChoiceList: ChoiceListClick(ui, child); break;
    case ObjectKind::TextArea: TextAreaClick(ui, child); break;
    default: break;
  }
  if (child.kind == ObjectKind::GraphicsArea)
    CallBack(ui, child.EventCallback, child);
  else
    CallBack(ui, child.ActionCallback, child);
}

void DispatchToChild(Ui& ui, UiObject& window, UiObject& child) {
  ui.graphics.SetViewPort(ClientArea(window));
  ui.event.x -= child.x;
  ui.event.y -= child.y;
  const int code = ui.event.eventCode;
  if (code == kLeftPress)
    LeftPressOnChild(ui, child);
  else if (code == kRightPress && child.contextMenu != nullptr)
    PopUpMenu(ui, *child.contextMenu);
  else
    CallBack(ui, child.EventCallback, child);
}

// Returns true when the window was raised and the same event is to be dispatched again.
bool DispatchToWindow(Ui& ui, UiObject& window) {
  const int code = ui.event.eventCode;
  // A press while no button was held: 1000 + the new buttons.
  if (code < kButtonEvents || code > kButtonEvents + 9) {
    CallBack(ui, window.EventCallback, window);
    return false;
  }
  if (ui.topWindow != &window) {
    return OpenWindow(ui, window) && ui.topWindow == &window;
  }
  if (code == kRightPress) {
    if (window.contextMenu != nullptr) PopUpMenu(ui, *window.contextMenu);
  } else if (code > kRightPress) {
    // The release belongs to this press, closable window or not: it is not an event.
    ui.pointer.WaitRelease();
    if (window.frame.closable) (void)CloseWindow(ui, window);
  } else if (code == kLeftPress) {
    DragWindow(ui, window);
  }
  return false;
}

// A key while the message log lies over the plot that had the keyboard: the plot comes
// back on top and takes the key, wherever the pointer is. Any press hands the keyboard
// back to the pointer's rules.
bool KeyToLentPlot(Ui& ui) {
  const Ui::KeyboardLoan loan = ui.keyboardLoan;
  const int code = ui.event.eventCode;
  if (loan.window == nullptr || code >= kMoveEvent) {
    if (code >= kButtonEvents) ui.keyboardLoan = {};
    return false;
  }
  ui.keyboardLoan = {};
  // Only while the log alone came over it: another window on top was the user's choice.
  if (!loan.window->frame.isOpen || ui.topWindow != loan.cover) return false;
  if (!OpenWindow(ui, *loan.window) || ui.topWindow != loan.window) return false;
  const WindowMetrics& m = kWindowMetrics;
  ui.event.x = ui.pointer.x - (loan.window->x + m.border);
  ui.event.y = ui.pointer.y - (loan.window->y + m.clientTop);
  DispatchToChild(ui, *loan.window, *loan.area);
  return true;
}

// One pass of the dispatch for the current event.
void DispatchEvent(Ui& ui) {
  if (KeyToLentPlot(ui)) return;
  for (;;) {
    UiObject* window = WindowUnderPointer(ui);
    if (window == nullptr) return;  // over bare desktop nothing receives the event
    const WindowMetrics& m = kWindowMetrics;
    ui.event.x = ui.pointer.x - (window->x + m.border);
    ui.event.y = ui.pointer.y - (window->y + m.clientTop);
    UiObject* child = nullptr;
    if (window == ui.topWindow && Contains(0, 0, m.ClientWidth(window->width),
                                           m.ClientHeight(window->height), ui.event.x,
                                           ui.event.y)) {
      for (UiObject* c = window->frame.firstChild; c != nullptr; c = c->next) {
        if (Contains(c->x, c->y, c->width, c->height, ui.event.x, ui.event.y)) {
          child = c;
          break;
        }
      }
    }
    if (child != nullptr) {
      DispatchToChild(ui, *window, *child);
      return;
    }
    if (!DispatchToWindow(ui, *window)) return;
  }
}

}  // namespace

void RunEventLoop(Ui& ui, UiObject& startWindow) {
  if (!OpenWindow(ui, startWindow)) return;
  ui.pointer.WaitRelease();
  ui.quitFlag = false;
  for (;;) {
    ui.pointer.Show();
    WaitForEvent(ui);
    DispatchEvent(ui);
    if (ui.quitFlag) return;
  }
}

}  // namespace zolk
