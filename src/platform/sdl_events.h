// Turning SDL's events into the program's input: keys as character and PC scan codes,
// the shift state, typed text, and the mouse with every button change kept for a poll
// of its own. Needs no window, so it is tested with events made by hand.
#pragma once
#include <functional>
#include <utility>

union SDL_Event;

namespace zolk {

class Input;

class SdlEventTranslator {
public:
  // Window coordinates, as SDL's mouse events give them, to framebuffer pixels.
  using ToFramebuffer = std::function<void(int wx, int wy, int& fx, int& fy)>;
  explicit SdlEventTranslator(ToFramebuffer toFramebuffer) : toFramebuffer_(std::move(toFramebuffer)) {}

  void Translate(const SDL_Event& event, Input& input);

  bool QuitAsked() const { return quitAsked_; }  // the user closed the window
  // The window was exposed, resized or moved since the last call: paint it again.
  bool TakeWindowChanged() {
    const bool changed = windowChanged_;
    windowChanged_ = false;
    return changed;
  }

private:
  ToFramebuffer toFramebuffer_;
  bool quitAsked_ = false;
  bool windowChanged_ = false;
  bool ctrlHeld_ = false;  // at the last key event
};

}  // namespace zolk
