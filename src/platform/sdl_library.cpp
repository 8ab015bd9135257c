/*
 * Opens SDL2 with dlopen and fills a table of function pointers from it, stopping at the first
 * symbol it cannot find. LoadSdlLibrary hands out that table, or the stored reason when loading
 * failed.
 */
#include "platform/sdl_library.h"

#include <dlfcn.h>

namespace zolk {

namespace {

// The runtime name of SDL2 on every Linux distribution, then the development link.
constexpr const char* kLibraryNames[] = {"libSDL2-2.0.so.0", "libSDL2.so"};

struct Loaded {
  SdlLibrary library;
  std::string error;
  bool ok = false;
};

Loaded Load() {
  Loaded loaded;
  void* handle = nullptr;
  for (const char* name : kLibraryNames) {
    if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
  }
  if (handle == nullptr) {
    // Read straight after the loop, since dlerror tells of the latest failure: that of the last
    // name tried.
    const char* why = dlerror();
    loaded.error = std::string("cannot load SDL2: ") + (why ? why : "not found");
    return loaded;
  }
  // Never closed: SDL may leave handlers behind that run at exit.
#define ZOLK_SDL_RESOLVE(name)                                                                   \
  loaded.library.name = reinterpret_cast<decltype(&SDL_##name)>(dlsym(handle, "SDL_" #name)); \
  if (loaded.library.name == nullptr) {                                                          \
    loaded.error = "cannot load SDL2: no SDL_" #name;                                            \
    return loaded;                                                                               \
  }
  ZOLK_SDL_FUNCTIONS(ZOLK_SDL_RESOLVE)
#undef ZOLK_SDL_RESOLVE
  loaded.ok = true;
  return loaded;
}

}  // namespace

const SdlLibrary* LoadSdlLibrary(std::string& error) {
  // Load runs on the first call, and once even if threads race for it. A failure is kept too, so
  // later calls give the same reason without trying again.
  static const Loaded loaded = Load();
  if (!loaded.ok) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace zolk
