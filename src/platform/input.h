// Keyboard, mouse and display events as the program reads them, fed by a display
// backend (SDL) or by a script. Keys are BIOS-like strokes: a character code and a scan
// code; ReadKey returns the character code, and for an extended key (code 0) the next
// ReadKey returns the scan code. The program "idles" whenever it waits for input (event
// loop wait, line editor, menu, drag, key wait): only then does the script hand over
// its next action, and the display is presented.
#pragma once
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace zolk {

class Graphics;
class Display;

// Scan codes of the keys the program treats specially.
enum ScanCode : std::uint8_t {
  ScanEsc = 1, ScanBackspace = 14, ScanTab = 15, ScanEnter = 28, ScanSpace = 57,
  ScanF1 = 59, ScanF10 = 68, ScanHome = 71, ScanUp = 72, ScanPgUp = 73, ScanLeft = 75,
  ScanRight = 77, ScanEnd = 79, ScanDown = 80, ScanPgDn = 81, ScanIns = 82, ScanDel = 83,
};

struct KeyStroke {
  std::uint8_t ch = 0;    // character code; 0 for an extended key
  std::uint8_t scan = 0;  // scan code; 0 for a character typed by its code
};

struct ShiftState {
  bool shift = false, caps = false, scroll = false;
};

enum MouseButton : int { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

struct MouseState {
  int x = 0, y = 0;
  int buttons = 0;  // bit 1 left, 2 right, 4 middle
};

// Thrown by Idle when there will be no more input: the script is used up, a headless
// run has no script, or the window was closed. The shell ends as after "quit".
class InputEnded : public std::exception {
public:
  const char* what() const noexcept override { return "input ended"; }
};

// One script action; see Input::LoadScript for the text form.
struct ScriptAction {
  enum Kind { Type, Key, Move, Press, Release, Modifier, Snapshot } kind = Type;
  std::vector<KeyStroke> keys;  // Type, Key
  int x = 0, y = 0;             // Move
  int button = 0;               // Press, Release: a MouseButton bit
  int modifier = 0;             // Modifier: 0 shift, 1 caps, 2 scroll
  bool on = false;              // Modifier
  std::string file;             // Snapshot
  int line = 0;                 // line number in the script, for messages
};

class Input {
public:
  Input(Graphics& graphics, Display* display);
  ~Input();

  // Script: one action a line (type TEXT, key NAME, move X Y, press B, release B,
  // click X Y [B], modifier shift|caps|scroll on|off, snapshot FILE.png, # comment).
  // Returns false and sets error (with the line number) when a line is malformed. The
  // shell reads the script file.
  bool ParseScript(const std::string& text, std::string& error);
  bool HasScript() const;
  // A snapshot action could not write its file (the reason went to standard error).
  bool SnapshotFailed() const;

  void SetNoMouse(bool noMouse);  // --no-mouse: the mouse reset reports no mouse

  // Keyboard.
  bool KeyWaiting();             // a stroke or the pending scan half; presents the display
                                 // at its rate but never hands over a script action
  int ReadKey();                 // blocking (idles while empty)
  bool PeekKey(KeyStroke& key);  // the next whole stroke, not taken
  void DropKey();                // takes the next whole stroke
  void PushKey(KeyStroke key);   // for backends and tests
  ShiftState Shift() const;
  void SetShift(ShiftState shift);

  // Mouse driver.
  bool MouseReset();  // true when a mouse is present
  void SetMouseRange(int maxX, int maxY);
  void SetMouseRatio(int horizontal, int vertical);
  void SetMousePosition(int x, int y);
  MouseState ReadMouse() const;          // the state the last poll took
  void SetMouseState(MouseState state);  // for tests: at once, dropping waiting changes

  // The mouse as a backend sees it, event by event. A button change never overwrites
  // an earlier one that no poll has seen yet: changes wait in order, each for a poll of
  // its own, so a press and its release that arrive between two polls are a click.
  // Motion alone moves the newest state.
  void MouseMoved(int x, int y);
  void MouseButtonChanged(int x, int y, int button, bool down);
  // The pointer's poll: the oldest waiting change, or else the current state.
  MouseState PollMouse();

  // The program waits for input: present the display, pump its events, hand over one
  // script action. Does not spin: without anything to do it sleeps briefly. Throws
  // InputEnded as described above.
  void Idle();
  // The key wait of a fatal error: returns true when a key was read, false when the
  // input ended (the end of the script counts as the key). Never throws InputEnded.
  bool WaitKey();

  // Counted always; heard (the console's bell) only once the program has asked for it,
  // so tests that drive the user interface in-process stay quiet.
  void Beep(int hertz, int milliseconds);
  int BeepCount() const;  // for tests: beeps so far
  void SetAudibleBeep(bool audible);

private:
  struct State;
  State* s_;
};

}  // namespace zolk
