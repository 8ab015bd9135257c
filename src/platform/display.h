// Display backends: a real SDL2 window or no window at all. The program draws only into
// the Graphics framebuffer; a display shows it and turns its own events into Input.
#pragma once
#include <memory>
#include <string>

namespace zolk {

class Graphics;
class Input;

class Display {
public:
  virtual ~Display() = default;
  virtual bool Headless() const = 0;
  // Shows the framebuffer (a no-op for the headless display).
  virtual void Present(const Graphics& graphics) = 0;
  // Translates pending backend events into keys, shift state and mouse state.
  // Returns false once the user has asked to close the window.
  virtual bool Pump(Input& input) = 0;
  // Text mode: the window goes away.
  virtual void Close() = 0;
  // The program has put the pointer at a framebuffer position: a real mouse pointer
  // follows, so that the next motion starts from there. Nothing for the headless display.
  virtual void WarpPointer(int x, int y) { (void)x; (void)y; }
};

// "sdl", "headless", or "" for the default: sdl when a display is reachable, else headless.
// Returns nullptr and sets error when the backend cannot start.
std::unique_ptr<Display> MakeDisplay(const std::string& video, std::string& error);
bool DisplayReachable();

}  // namespace zolk
