// The SDL2 window: presenting the framebuffer; its events go through SdlEventTranslator.
#include "platform/sdl_display.h"

#include <algorithm>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sdl_library.h"

namespace zolk {

// Shows the framebuffer in a window and converts pointer positions between the two. Open starts
// SDL's video part; the window and renderer wait for the first Present with a picture. Present
// records the picture's place and the framebuffer size, which WindowToFramebuffer and WarpPointer
// rely on. Pump passes events to the translator, which has a callback for the conversion. After
// Close, the display stays closed and Present, WarpPointer and Pump do no more work.
std::unique_ptr<SdlDisplay> SdlDisplay::Open(std::string& error) {
  const SdlLibrary* sdl = LoadSdlLibrary(error);
  if (sdl == nullptr) {
    error = "cannot start the SDL display: " + error;
    return nullptr;
  }
  // SDL reads this hint when a texture is created, so it has to be set before Present makes one.
  sdl->SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest pixel: sharp scaling
  if (sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the SDL display: ") + sdl->GetError();
    return nullptr;
  }
  // Without a display server SDL may fall back to a driver that shows nothing; a
  // window nobody can see would wait for input forever, so refuse it.
  const char* driver = sdl->GetCurrentVideoDriver();
  // SDL returns null when no video driver is running, and a std::string must not be built from
  // null.
  const std::string name = driver ? driver : "";
  if (name.empty() || name == "offscreen" || name == "dummy" || name == "evdev") {
    // No SdlDisplay exists yet whose Close would undo InitSubSystem.
    sdl->QuitSubSystem(SDL_INIT_VIDEO);
    error = "cannot start the SDL display: no display server (use --video headless)";
    return nullptr;
  }
  std::unique_ptr<SdlDisplay> display(new SdlDisplay(*sdl));
  display->videoStarted_ = true;
  return display;
}

// The callback captures this, so the object must stay at one address while the translator can call
// it.
SdlDisplay::SdlDisplay(const SdlLibrary& sdl)
    : sdl_(sdl), events_([this](int wx, int wy, int& fx, int& fy) { WindowToFramebuffer(wx, wy, fx, fy); }) {}

SdlDisplay::~SdlDisplay() { Close(); }

// The window opens with the first picture, at the largest whole multiple of the picture
// that fits the desktop comfortably.
bool SdlDisplay::CreateWindow(int fbWidth, int fbHeight) {
  const ScreenRect base = FitFramebuffer(fbWidth, fbWidth * 3 / 4, fbWidth, fbHeight);
  int scale = 1;
  SDL_Rect usable;
  // For a 640 x 350 mode base is 640 x 480. On a usable area of 1920 x 1080 the limits are 1728 x
  // 972, so scale ends at 2 (1280 x 960). If the bounds are unknown, scale stays 1.
  if (sdl_.GetDisplayUsableBounds(0, &usable) == 0) {
    while (base.w * (scale + 1) <= usable.w * 9 / 10 && base.h * (scale + 1) <= usable.h * 9 / 10) ++scale;
  }
  window_ = sdl_.CreateWindow("ZOLK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, base.w * scale,
                             base.h * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return false;
  renderer_ = sdl_.CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = sdl_.CreateRenderer(window_, -1, 0);
  // The window is left for the caller: Present calls Close on failure, which destroys it.
  if (!renderer_) return false;
  sdl_.StartTextInput();
  return true;
}

void SdlDisplay::Present(const Graphics& graphics) {
  if (closed_ || graphics.Width() <= 0 || graphics.Height() <= 0) return;
  // A failure here is final: Close sets closed_, and the next Pump returns false.
  if (!window_ && !CreateWindow(graphics.Width(), graphics.Height())) {
    Close();
    return;
  }
  fbWidth_ = graphics.Width();
  fbHeight_ = graphics.Height();
  if (!texture_ || textureWidth_ != fbWidth_ || textureHeight_ != fbHeight_) {
    if (texture_) sdl_.DestroyTexture(texture_);
    texture_ = sdl_.CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 fbWidth_, fbHeight_);
    // texture_ is null now, so the next Present tries again.
    if (!texture_) return;
    textureWidth_ = fbWidth_;
    textureHeight_ = fbHeight_;
    // A new texture holds no picture yet, so the comparison below must not skip this frame.
    windowChanged_ = true;
  }
  // An unchanged picture in an unchanged window is not sent again: an idle program
  // then costs next to nothing.
  const std::vector<std::uint8_t>& pixels = graphics.Pixels();
  int outW = 0, outH = 0;
  sdl_.GetRendererOutputSize(renderer_, &outW, &outH);
  const int maxColour = graphics.MaxColour();
  // The cheap tests come first; the whole frame is compared only when they all find no change.
  if (!windowChanged_ && outW == lastOutW_ && outH == lastOutH_ && maxColour == lastMaxColour_ &&
      pixels == lastFrame_)
    return;
  windowChanged_ = false;
  lastOutW_ = outW;
  lastOutH_ = outH;
  lastMaxColour_ = maxColour;
  lastFrame_ = pixels;
  argb_.resize(pixels.size());
  // 256 entries cover every value a pixel byte can have, so the lookup needs no range check.
  std::uint32_t colours[256];
  for (int c = 0; c < 256; ++c) colours[c] = 0xFF000000u | graphics.DisplayRgb(c);
  std::transform(pixels.begin(), pixels.end(), argb_.begin(), [&](std::uint8_t p) { return colours[p]; });
  // The last argument is the length of a row in bytes, four for each pixel.
  sdl_.UpdateTexture(texture_, nullptr, argb_.data(), fbWidth_ * 4);
  picture_ = FitFramebuffer(outW, outH, fbWidth_, fbHeight_);
  sdl_.SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Paints the bars around the picture black; RenderCopy covers only dest.
  sdl_.RenderClear(renderer_);
  const SDL_Rect dest{picture_.x, picture_.y, picture_.w, picture_.h};
  sdl_.RenderCopy(renderer_, texture_, nullptr, &dest);
  sdl_.RenderPresent(renderer_);
}

void SdlDisplay::WindowToFramebuffer(int wx, int wy, int& fx, int& fy) const {
  int winW = 1, winH = 1, outW = 1, outH = 1;
  sdl_.GetWindowSize(window_, &winW, &winH);
  sdl_.GetRendererOutputSize(renderer_, &outW, &outH);
  // High-density screens have more output pixels than window units.
  const int ox = winW > 0 ? int((long long)wx * outW / winW) : wx;
  // With a window 480 units high and 960 output pixels, wy = 100 gives 200. The product is taken
  // in long long so it cannot overflow int.
  const int oy = winH > 0 ? int((long long)wy * outH / winH) : wy;
  // Positions on the black bars are clamped to the nearest edge pixel.
  OutputToFramebuffer(picture_, fbWidth_, fbHeight_, ox, oy, fx, fy);
}

void SdlDisplay::WarpPointer(int x, int y) {
  if (!window_ || closed_ || fbWidth_ <= 0) return;
  if (sdl_.GetMouseFocus() != window_) return;  // never pull the pointer into the window
  int ox = 0, oy = 0, winW = 1, winH = 1, outW = 1, outH = 1;
  FramebufferToOutput(picture_, fbWidth_, fbHeight_, x, y, ox, oy);
  sdl_.GetWindowSize(window_, &winW, &winH);
  sdl_.GetRendererOutputSize(renderer_, &outW, &outH);
  // Both are divisors below.
  if (outW <= 0 || outH <= 0) return;
  // The reverse of WindowToFramebuffer: with a 640-pixel-wide framebuffer shown 1280 wide from
  // output pixel 0 in a window of 640 units, x = 100 gives ox = 200 and window position 100.
  sdl_.WarpMouseInWindow(window_, int((long long)ox * winW / outW), int((long long)oy * winH / outH));
}

bool SdlDisplay::Pump(Input& input) {
  if (closed_) return false;
  SDL_Event event;
  while (sdl_.PollEvent(&event)) events_.Translate(event, input);
  if (events_.TakeWindowChanged()) windowChanged_ = true;
  // The queue is emptied before this answer, so input that arrived along with a quit is still
  // translated.
  return !events_.QuitAsked();
}

// Can run twice, as when Present fails and the destructor follows: cleared pointers and
// videoStarted_ make the second call harmless. The texture goes before its renderer, because
// destroying the renderer frees its textures as well.
void SdlDisplay::Close() {
  if (texture_) sdl_.DestroyTexture(texture_);
  if (renderer_) sdl_.DestroyRenderer(renderer_);
  if (window_) sdl_.DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  if (videoStarted_) sdl_.QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
  closed_ = true;
}

}  // namespace zolk
