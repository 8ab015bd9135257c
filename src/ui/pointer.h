// The three-button pointer: follows the mouse, or without one is driven by the keyboard
// (arrows move it, Enter/Space/Esc are the buttons, other keys pass to the program).
// It draws its own arrow cursor, saving the pixels under it.
#pragma once
#include "platform/graphics.h"
#include "platform/input.h"

namespace zolk {

class Pointer {
public:
  Pointer(Graphics& graphics, Input& input) : graphics_(graphics), input_(input) {}

  void Start();        // with the graphics system
  void Poll();         // update position and buttons from the mouse or the keyboard
  void Show();
  void Hide();
  void Move(int x, int y);
  bool KeyAvailable();  // a key waiting for the program
  void WaitRelease();   // idles until no button is held

  int x = 0, y = 0;
  int buttons = 0;
  bool noMouse = false;
  bool shown = false;
  int step = 8;
  bool passThrough = false;

private:
  Graphics& graphics_;
  Input& input_;
  int cursorX_ = 0, cursorY_ = 0;
  Image saved_;
};

}  // namespace zolk
