// The keyboard buffer, shift state and mouse driver the program reads, fed by the display's
// events and by the script, one script action each time the program idles for input.
#include "platform/input.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "platform/console.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/script_parser.h"

namespace zolk {
namespace {

using Clock = std::chrono::steady_clock;
// A running computation keeps the window painted at about the display's rate.
constexpr auto kPresentInterval = std::chrono::milliseconds(16);
// An idle wait with nothing to do sleeps this long between looks at the display.
constexpr auto kIdleSleep = std::chrono::milliseconds(5);
// Mouse states waiting for polls, at most: a long computation with a restless mouse
// then keeps the newest state instead of replaying every change afterwards.
constexpr std::size_t kMaxWaitingMouseStates = 32;

struct WaitingMouseState {
  MouseState state;
  bool buttonChange = false;  // false: motion only, which later motion may move on
};

}  // namespace

struct Input::State {
  Graphics& graphics;
  Display* display;
  std::deque<KeyStroke> keys;
  bool scanPending = false;  // ReadKey returned 0: the scan code comes next
  std::uint8_t pendingScan = 0;
  ShiftState shift;
  MouseState mouse;
  std::deque<WaitingMouseState> waitingMouse;  // oldest first, not yet seen by a poll
  int rangeX = -1, rangeY = -1;  // -1: the screen's
  bool noMouse = false;
  bool hasScript = false;
  bool snapshotFailed = false;
  std::vector<ScriptAction> script;
  std::size_t next = 0;
  bool windowClosed = false;
  Clock::time_point lastPresent{};
  int beeps = 0;
  bool audibleBeep = false;

  State(Graphics& g, Display* d) : graphics(g), display(d) {}

  bool LiveDisplay() const { return display && !display->Headless(); }
  int RangeX() const { return rangeX >= 0 ? rangeX : std::max(0, graphics.MaxX()); }
  int RangeY() const { return rangeY >= 0 ? rangeY : std::max(0, graphics.MaxY()); }
  void Clamp(MouseState& m) const {
    m.x = std::clamp(m.x, 0, RangeX());
    m.y = std::clamp(m.y, 0, RangeY());
  }
  void ClampMouse() { Clamp(mouse); }
  const MouseState& NewestMouse() const {
    return waitingMouse.empty() ? mouse : waitingMouse.back().state;
  }
  void Wait(const WaitingMouseState& entry) {
    if (waitingMouse.size() < kMaxWaitingMouseStates) {
      waitingMouse.push_back(entry);
      return;
    }
    // Full: the newest state stays right, an intermediate change is given up.
    waitingMouse.back().state = entry.state;
    waitingMouse.back().buttonChange = waitingMouse.back().buttonChange || entry.buttonChange;
  }
};

Input::Input(Graphics& graphics, Display* display) : s_(new State(graphics, display)) {}
Input::~Input() { delete s_; }

// ---- Script ----------------------------------------------------------------------------

bool Input::ParseScript(const std::string& text, std::string& error) {
  if (!ParseScriptText(text, s_->script, error)) return false;
  s_->hasScript = true;
  return true;
}

bool Input::HasScript() const { return s_->hasScript; }

bool Input::SnapshotFailed() const { return s_->snapshotFailed; }

// ---- Keyboard ----------------------------------------------------------------------------

// Presents and pumps at most at the display's rate, however often a computation asks; a
// closed window counts as a waiting key so that the computation stops and the next idle
// wait ends the input.
bool Input::KeyWaiting() {
  if (s_->LiveDisplay() && !s_->windowClosed) {
    const Clock::time_point now = Clock::now();
    if (now - s_->lastPresent >= kPresentInterval) {
      s_->lastPresent = now;
      s_->display->Present(s_->graphics);
      if (!s_->display->Pump(*this)) s_->windowClosed = true;
    }
  }
  return s_->scanPending || !s_->keys.empty() || s_->windowClosed;
}

int Input::ReadKey() {
  if (s_->scanPending) {
    s_->scanPending = false;
    return s_->pendingScan;
  }
  while (s_->keys.empty()) Idle();
  const KeyStroke key = s_->keys.front();
  s_->keys.pop_front();
  if (key.ch == 0) {
    s_->scanPending = true;
    s_->pendingScan = key.scan;
  }
  return key.ch;
}

bool Input::PeekKey(KeyStroke& key) {
  if (s_->keys.empty()) return false;
  key = s_->keys.front();
  return true;
}

void Input::DropKey() {
  if (!s_->keys.empty()) s_->keys.pop_front();
}

void Input::PushKey(KeyStroke key) { s_->keys.push_back(key); }
ShiftState Input::Shift() const { return s_->shift; }
void Input::SetShift(ShiftState shift) { s_->shift = shift; }

// ---- Mouse driver ------------------------------------------------------------------------

void Input::SetNoMouse(bool noMouse) { s_->noMouse = noMouse; }

bool Input::MouseReset() {
  if (s_->noMouse) return false;
  s_->rangeX = s_->rangeY = -1;
  s_->waitingMouse.clear();
  s_->mouse.buttons = 0;
  s_->mouse.x = s_->RangeX() / 2;
  s_->mouse.y = s_->RangeY() / 2;
  return true;
}

void Input::SetMouseRange(int maxX, int maxY) {
  s_->rangeX = std::max(0, maxX);
  s_->rangeY = std::max(0, maxY);
  s_->ClampMouse();
}

// Positions arrive in pixels already; the mickey ratio has nothing to scale.
void Input::SetMouseRatio(int horizontal, int vertical) {
  (void)horizontal;
  (void)vertical;
}

// Only a move to where the mouse is not sends the real pointer there: the pointer that
// follows a poll puts the mouse where the poll found it, which may be behind the real
// one when changes were waiting, and the real pointer must not be pulled back.
void Input::SetMousePosition(int x, int y) {
  const MouseState before = s_->mouse;
  s_->mouse.x = x;
  s_->mouse.y = y;
  s_->ClampMouse();
  const bool moved = s_->mouse.x != before.x || s_->mouse.y != before.y;
  if (moved && s_->LiveDisplay() && !s_->windowClosed) s_->display->WarpPointer(s_->mouse.x, s_->mouse.y);
}

MouseState Input::ReadMouse() const { return s_->mouse; }

void Input::SetMouseState(MouseState state) {
  s_->waitingMouse.clear();
  s_->mouse = state;
}

void Input::MouseMoved(int x, int y) {
  MouseState next = s_->NewestMouse();
  next.x = x;
  next.y = y;
  s_->Clamp(next);
  if (s_->waitingMouse.empty())
    s_->mouse = next;
  else if (!s_->waitingMouse.back().buttonChange)
    s_->waitingMouse.back().state = next;  // a change keeps the place it happened at
  else
    s_->Wait({next, false});
}

void Input::MouseButtonChanged(int x, int y, int button, bool down) {
  MouseState next = s_->NewestMouse();
  const int buttons = down ? next.buttons | button : next.buttons & ~button;
  if (buttons == next.buttons) {  // a repeat of the state it already has
    MouseMoved(x, y);
    return;
  }
  next.x = x;
  next.y = y;
  next.buttons = buttons;
  s_->Clamp(next);
  s_->Wait({next, true});
}

MouseState Input::PollMouse() {
  if (!s_->waitingMouse.empty()) {
    s_->mouse = s_->waitingMouse.front().state;
    s_->waitingMouse.pop_front();
  }
  return s_->mouse;
}

// ---- Waiting -------------------------------------------------------------------------------

void Input::Idle() {
  if (s_->windowClosed) throw InputEnded();
  if (s_->LiveDisplay()) {
    const Clock::time_point now = Clock::now();
    if (now - s_->lastPresent >= kPresentInterval) {
      s_->lastPresent = now;
      s_->display->Present(s_->graphics);
    }
    if (!s_->display->Pump(*this)) {
      s_->windowClosed = true;
      throw InputEnded();
    }
  }
  if (s_->hasScript) {
    if (s_->next >= s_->script.size()) throw InputEnded();
    const ScriptAction& a = s_->script[s_->next++];
    switch (a.kind) {
      case ScriptAction::Type:
      case ScriptAction::Key:
        for (const KeyStroke& k : a.keys) s_->keys.push_back(k);
        break;
      case ScriptAction::Move:
        s_->mouse.x = a.x;
        s_->mouse.y = a.y;
        s_->ClampMouse();
        break;
      case ScriptAction::Press: s_->mouse.buttons |= a.button; break;
      case ScriptAction::Release: s_->mouse.buttons &= ~a.button; break;
      case ScriptAction::Modifier:
        (a.modifier == 0 ? s_->shift.shift : a.modifier == 1 ? s_->shift.caps : s_->shift.scroll) = a.on;
        break;
      case ScriptAction::Snapshot: {
        std::string reason;
        if (!WritePng(s_->graphics, a.file, &reason)) {
          std::cerr << "zolk: script line " << a.line << ": cannot write " << a.file << ": "
                    << reason << "\n";
          s_->snapshotFailed = true;
        }
        break;
      }
    }
    return;
  }
  if (!s_->LiveDisplay()) throw InputEnded();
  std::this_thread::sleep_for(kIdleSleep);
}

bool Input::WaitKey() {
  for (;;) {
    if (s_->scanPending) {
      s_->scanPending = false;
      return true;
    }
    if (!s_->keys.empty()) {
      s_->keys.pop_front();
      return true;
    }
    try {
      Idle();
    } catch (const InputEnded&) {
      return false;
    }
  }
}

// The console's bell has no pitch or length of its own: the beep is counted, rung, and
// the program goes on.
void Input::Beep(int hertz, int milliseconds) {
  (void)hertz;
  (void)milliseconds;
  ++s_->beeps;
  if (s_->audibleBeep) ConsoleBeep();
}

int Input::BeepCount() const { return s_->beeps; }
void Input::SetAudibleBeep(bool audible) { s_->audibleBeep = audible; }

}  // namespace zolk
