// Choosing the display backend.
#include "platform/display.h"

#include <cstdlib>

#include "platform/headless_display.h"
#include "platform/sdl_display.h"
#include "platform/sdl_library.h"

namespace zolk {
namespace {

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

// SDL is loaded only when a display server is named, so a server without one never
// maps it at all.
bool DisplayReachable() {
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) return false;
  std::string error;
  const SdlLibrary* sdl = LoadSdlLibrary(error);
  if (sdl == nullptr || sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  sdl->QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

std::unique_ptr<Display> MakeDisplay(const std::string& video, std::string& error) {
  if (video == "headless") return std::make_unique<HeadlessDisplay>();
  if (video == "sdl") return SdlDisplay::Open(error);
  if (video.empty()) {
    if (DisplayReachable()) {
      std::string ignored;
      if (std::unique_ptr<Display> sdl = SdlDisplay::Open(ignored)) return sdl;
    }
    return std::make_unique<HeadlessDisplay>();
  }
  error = "unknown video backend '" + video + "' (use sdl or headless)";
  return nullptr;
}

}  // namespace zolk
