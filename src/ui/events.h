// The one vocabulary of user-interface events. The event loop records an event as a code
// (0..255 a key, an extended key arriving as 0 with its scan code as the next key;
// 256 a move, 257 a move with a button held; 1000 + 10 x old + new for a change of the
// buttons); the callbacks of drawing areas read it as a UiEvent, with the two halves of
// an extended key joined into one.
#pragma once
#include "platform/input.h"
#include "ui/ui_context.h"

namespace zolk {

// Event codes as the loop records them.
enum EventCode : int {
  kMoveEvent = 256,
  kDragMoveEvent = 257,
  kButtonEvents = 1000,  // + 10 x old buttons + new buttons
  kLeftPress = 1001,
  kRightPress = 1002,
  kMiddlePress = 1004,
};

// Button bits of the pointer state, those of the mouse.
constexpr int kLeftButton = LeftButton;
constexpr int kRightButton = RightButton;
constexpr int kMiddleButton = MiddleButton;

// Scan codes of the extended keys: ScanUp, ScanLeft, ... of platform/input.h.

enum class EventKind {
  Key,          // a character code in `key`
  ExtendedKey,  // a scan code in `key`
  Move,         // the pointer moved, no button held
  DragMove,     // the pointer moved with a button held
  Buttons,      // the button state changed; `buttons` holds the new one
};

struct UiEvent {
  EventKind kind = EventKind::Key;
  int key = 0;         // character code or scan code
  int x = 0, y = 0;    // relative to the receiving object
  int buttons = 0;     // after the event
  int code = 0;        // the code as the loop recorded it

  bool IsKey(char c) const;  // a character key, letters in either case
  bool IsExtended(int scan) const { return kind == EventKind::ExtendedKey && key == scan; }
  bool IsLeftPress() const { return code == kLeftPress; }
  bool IsPointer() const { return kind != EventKind::Key && kind != EventKind::ExtendedKey; }
};

// The event being dispatched. For an extended key the scan code, the second half, is
// taken from the keyboard here, so the caller sees one key.
UiEvent CurrentEvent(Ui& ui);

}  // namespace zolk
