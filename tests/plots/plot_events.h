// Events as the event loop hands them to a plot area: a key, an extended key, a pointer
// event with its position in the area and the buttons held after it.
#pragma once
#include "ui/events.h"

namespace zolk::test {

inline UiEvent KeyEvent(char c) {
  UiEvent e;
  e.kind = EventKind::Key;
  e.key = static_cast<unsigned char>(c);
  e.code = e.key;
  return e;
}

inline UiEvent Extended(int scan) {
  UiEvent e;
  e.kind = EventKind::ExtendedKey;
  e.key = scan;
  return e;
}

inline UiEvent Pointer(int code, int x, int y, int buttons) {
  UiEvent e;
  e.kind = code == kDragMoveEvent ? EventKind::DragMove : EventKind::Buttons;
  e.code = code;
  e.x = x;
  e.y = y;
  e.buttons = buttons;
  return e;
}

}  // namespace zolk::test
