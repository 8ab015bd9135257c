// A real window (SDL2) that shows the framebuffer scaled and letterboxed, and turns the
// window's key, mouse and close events into Input. Only the platform layer sees SDL.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/letterbox.h"
#include "platform/sdl_events.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace zolk {

struct SdlLibrary;

class SdlDisplay : public Display {
public:
  // Starts SDL's video; nullptr with SDL's reason in error when it cannot.
  static std::unique_ptr<SdlDisplay> Open(std::string& error);
  ~SdlDisplay() override;

  bool Headless() const override { return false; }
  void Present(const Graphics& graphics) override;
  bool Pump(Input& input) override;
  void Close() override;
  void WarpPointer(int x, int y) override;

private:
  explicit SdlDisplay(const SdlLibrary& sdl);
  bool CreateWindow(int fbWidth, int fbHeight);
  // Window coordinates (what SDL's mouse events give) to framebuffer pixels and back.
  void WindowToFramebuffer(int wx, int wy, int& fx, int& fy) const;

  const SdlLibrary& sdl_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  std::vector<std::uint32_t> argb_;
  std::vector<std::uint8_t> lastFrame_;  // the picture last sent
  int lastOutW_ = 0, lastOutH_ = 0, lastMaxColour_ = -1;
  bool windowChanged_ = true;
  ScreenRect picture_;  // in renderer output pixels
  int fbWidth_ = 0, fbHeight_ = 0;
  bool videoStarted_ = false;
  bool closed_ = false;  // Close was called: no window any more
  SdlEventTranslator events_;
};

}  // namespace zolk
