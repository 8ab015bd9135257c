// SDL2 loaded at run time, on the first use of a window: a headless run never maps the
// library nor the dozens of libraries it pulls in. The SDL headers give the types; the
// entry points come from the loaded library.
#pragma once
#include <SDL.h>

#include <string>

namespace zolk {

// Every SDL function the program calls.
#define ZOLK_SDL_FUNCTIONS(X)                                                                 \
  X(SetHint) X(InitSubSystem) X(QuitSubSystem) X(GetError) X(GetCurrentVideoDriver)          \
  X(GetDisplayUsableBounds) X(CreateWindow) X(DestroyWindow) X(GetWindowSize)               \
  X(CreateRenderer) X(DestroyRenderer) X(GetRendererOutputSize) X(SetRenderDrawColor)       \
  X(RenderClear) X(RenderCopy) X(RenderPresent) X(CreateTexture) X(DestroyTexture)          \
  X(UpdateTexture) X(StartTextInput) X(PollEvent) X(GetMouseFocus) X(WarpMouseInWindow)

struct SdlLibrary {
#define ZOLK_SDL_MEMBER(name) decltype(&SDL_##name) name = nullptr;
  ZOLK_SDL_FUNCTIONS(ZOLK_SDL_MEMBER)
#undef ZOLK_SDL_MEMBER
};

// The library, loaded once and kept for the rest of the run; nullptr with the reason in
// `error` when it or one of its functions cannot be had.
const SdlLibrary* LoadSdlLibrary(std::string& error);

}  // namespace zolk
