/*
 * Sorts the loop's recorded code into an event kind by testing ranges in rising order, and matches
 * character keys against letters.
 */
#include "ui/events.h"

#include <cctype>

namespace zolk {

bool UiEvent::IsKey(char c) const {
  if (kind != EventKind::Key) return false;
  // A negative char would be invalid for std::isalpha and never equal a key code of 128 to 255.
  const unsigned char u = static_cast<unsigned char>(c);
  return key == u || (std::isalpha(u) && (key == std::toupper(u) || key == std::tolower(u)));
}

// Call once per event: a second call for an extended key would take the next waiting key, or give
// 0.
UiEvent CurrentEvent(Ui& ui) {
  UiEvent e;
  const EventState& s = ui.event;
  e.code = s.eventCode;
  e.x = s.x;
  e.y = s.y;
  e.buttons = s.buttons;
  if (s.eventCode == 0) {
    e.kind = EventKind::ExtendedKey;
    // The scan code is already waiting: the keyboard delivers both halves together.
    e.key = ui.input.KeyWaiting() ? ui.input.ReadKey() : 0;
  } else if (s.eventCode < kMoveEvent) {
    e.kind = EventKind::Key;
    e.key = s.eventCode;
  } else if (s.eventCode == kMoveEvent) {
    e.kind = EventKind::Move;
  } else if (s.eventCode == kDragMoveEvent) {
    e.kind = EventKind::DragMove;
  } else {
    e.kind = EventKind::Buttons;
  }
  return e;
}

}  // namespace zolk
