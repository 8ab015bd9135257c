// Choosing the display backend.
#include "platform/display.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/headless_display.h"
#include "platform/sdl_display.h"
#include "platform/sdl_library.h"

namespace zolk {
namespace {

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// The Wayland client and some of SDL's back ends want XDG_RUNTIME_DIR and complain on the
// terminal, every time they look, when it is missing (a login through su, a container, a
// CI job); the program then falls back to headless with that noise before its own output.
// A private directory of our own (mode 0700, ours) quiets them; a display server that is
// really there but fails still reports its own errors.
void GiveRuntimeDirectory() {
  struct stat info {};
  const char* given = std::getenv("XDG_RUNTIME_DIR");
  if (given && *given && ::stat(given, &info) == 0 && S_ISDIR(info.st_mode)) return;
  const char* tmp = std::getenv("TMPDIR");
  const std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/zolk-runtime-" +
                          std::to_string(::getuid());
  ::mkdir(dir.c_str(), 0700);
  // Only a directory that is ours and closed to others, never one someone else prepared.
  if (::lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
      (info.st_mode & 0077) != 0)
    return;
  ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

}  // namespace

// SDL is loaded only when a display server is named, so a server without one never
// maps it at all.
bool DisplayReachable() {
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) return false;
  GiveRuntimeDirectory();
  std::string error;
  const SdlLibrary* sdl = LoadSdlLibrary(error);
  if (sdl == nullptr || sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  sdl->QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

std::unique_ptr<Display> MakeDisplay(const std::string& video, std::string& error) {
  if (video == "headless") return std::make_unique<HeadlessDisplay>();
  if (video == "sdl") {
    GiveRuntimeDirectory();
    return SdlDisplay::Open(error);
  }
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
