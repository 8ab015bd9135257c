// The SDL2 window: presenting the framebuffer and translating events.
#include "platform/sdl_display.h"

#include <SDL.h>

#include <algorithm>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keyboard_layout.h"

namespace zolk {
namespace {

// Keys without a character of their own, as PC keyboards report them.
bool SpecialKey(SDL_Keycode sym, KeyStroke& key) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = {13, ScanEnter}; return true;
    case SDLK_ESCAPE: key = {27, ScanEsc}; return true;
    case SDLK_TAB: key = {9, ScanTab}; return true;
    case SDLK_BACKSPACE: key = {8, ScanBackspace}; return true;
    case SDLK_LEFT: key = ExtendedKey(ScanLeft); return true;
    case SDLK_RIGHT: key = ExtendedKey(ScanRight); return true;
    case SDLK_UP: key = ExtendedKey(ScanUp); return true;
    case SDLK_DOWN: key = ExtendedKey(ScanDown); return true;
    case SDLK_HOME: key = ExtendedKey(ScanHome); return true;
    case SDLK_END: key = ExtendedKey(ScanEnd); return true;
    case SDLK_PAGEUP: key = ExtendedKey(ScanPgUp); return true;
    case SDLK_PAGEDOWN: key = ExtendedKey(ScanPgDn); return true;
    case SDLK_INSERT: key = ExtendedKey(ScanIns); return true;
    case SDLK_DELETE: key = ExtendedKey(ScanDel); return true;
    default: break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    key = ExtendedKey(static_cast<std::uint8_t>(ScanF1 + (sym - SDLK_F1)));
    return true;
  }
  return false;
}

// Typed text arrives as UTF-8: ASCII and the Latin-1 letters have codes of their own.
void PushText(const char* text, Input& input) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    unsigned cp = *p++;
    int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
    if (extra) cp &= 0x3Fu >> extra;
    for (; extra > 0 && (*p & 0xC0) == 0x80; --extra) cp = cp << 6 | (*p++ & 0x3F);
    if (extra == 0 && cp >= 32 && cp < 256 && cp != 127) input.PushKey(CharacterKey(static_cast<unsigned char>(cp)));
  }
}

int ButtonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return LeftButton;
    case SDL_BUTTON_RIGHT: return RightButton;
    case SDL_BUTTON_MIDDLE: return MiddleButton;
    default: return 0;
  }
}

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::Open(std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest pixel: sharp scaling
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the SDL display: ") + SDL_GetError();
    return nullptr;
  }
  // Without a display server SDL may fall back to a driver that shows nothing; a
  // window nobody can see would wait for input forever, so refuse it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if (name.empty() || name == "offscreen" || name == "dummy" || name == "evdev") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "cannot start the SDL display: no display server (use --video headless)";
    return nullptr;
  }
  std::unique_ptr<SdlDisplay> display(new SdlDisplay);
  display->videoStarted_ = true;
  return display;
}

SdlDisplay::~SdlDisplay() { Close(); }

// The window opens with the first picture, at the largest whole multiple of the picture
// that fits the desktop comfortably.
bool SdlDisplay::CreateWindow(int fbWidth, int fbHeight) {
  const ScreenRect base = FitFramebuffer(fbWidth, fbWidth * 3 / 4, fbWidth, fbHeight);
  int scale = 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    while (base.w * (scale + 1) <= usable.w * 9 / 10 && base.h * (scale + 1) <= usable.h * 9 / 10) ++scale;
  }
  window_ = SDL_CreateWindow("ZOLK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, base.w * scale,
                             base.h * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return false;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) return false;
  SDL_StartTextInput();
  return true;
}

void SdlDisplay::Present(const Graphics& graphics) {
  if (closed_ || graphics.Width() <= 0 || graphics.Height() <= 0) return;
  if (!window_ && !CreateWindow(graphics.Width(), graphics.Height())) {
    Close();
    return;
  }
  fbWidth_ = graphics.Width();
  fbHeight_ = graphics.Height();
  if (!texture_ || textureWidth_ != fbWidth_ || textureHeight_ != fbHeight_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 fbWidth_, fbHeight_);
    if (!texture_) return;
    textureWidth_ = fbWidth_;
    textureHeight_ = fbHeight_;
    windowChanged_ = true;
  }
  // An unchanged picture in an unchanged window is not sent again: an idle program
  // then costs next to nothing.
  const std::vector<std::uint8_t>& pixels = graphics.Pixels();
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const int maxColour = graphics.MaxColour();
  if (!windowChanged_ && outW == lastOutW_ && outH == lastOutH_ && maxColour == lastMaxColour_ &&
      pixels == lastFrame_)
    return;
  windowChanged_ = false;
  lastOutW_ = outW;
  lastOutH_ = outH;
  lastMaxColour_ = maxColour;
  lastFrame_ = pixels;
  argb_.resize(pixels.size());
  std::uint32_t colours[256];
  for (int c = 0; c < 256; ++c) colours[c] = 0xFF000000u | graphics.DisplayRgb(c);
  std::transform(pixels.begin(), pixels.end(), argb_.begin(), [&](std::uint8_t p) { return colours[p]; });
  SDL_UpdateTexture(texture_, nullptr, argb_.data(), fbWidth_ * 4);
  picture_ = FitFramebuffer(outW, outH, fbWidth_, fbHeight_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect dest{picture_.x, picture_.y, picture_.w, picture_.h};
  SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  SDL_RenderPresent(renderer_);
}

void SdlDisplay::WindowToFramebuffer(int wx, int wy, int& fx, int& fy) const {
  int winW = 1, winH = 1, outW = 1, outH = 1;
  SDL_GetWindowSize(window_, &winW, &winH);
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  // High-density screens have more output pixels than window units.
  const int ox = winW > 0 ? int((long long)wx * outW / winW) : wx;
  const int oy = winH > 0 ? int((long long)wy * outH / winH) : wy;
  OutputToFramebuffer(picture_, fbWidth_, fbHeight_, ox, oy, fx, fy);
}

void SdlDisplay::WarpPointer(int x, int y) {
  if (!window_ || closed_ || fbWidth_ <= 0) return;
  if (SDL_GetMouseFocus() != window_) return;  // never pull the pointer into the window
  int ox = 0, oy = 0, winW = 1, winH = 1, outW = 1, outH = 1;
  FramebufferToOutput(picture_, fbWidth_, fbHeight_, x, y, ox, oy);
  SDL_GetWindowSize(window_, &winW, &winH);
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  if (outW <= 0 || outH <= 0) return;
  SDL_WarpMouseInWindow(window_, int((long long)ox * winW / outW), int((long long)oy * winH / outH));
}

void SdlDisplay::Translate(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_QUIT: quitAsked_ = true; break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) quitAsked_ = true;
      windowChanged_ = true;  // exposed, resized, moved: paint again
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // The shift state follows the real keys only when one changes, so a script's
      // modifier stays until the user touches the keyboard. The event's own modifiers
      // count, not the state after the whole queue was read.
      const Uint16 mod = event.key.keysym.mod;
      ctrlHeld_ = (mod & KMOD_CTRL) != 0;
      input.SetShift(ShiftState{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CAPS) != 0, (mod & KMOD_SCROLL) != 0});
      if (event.type == SDL_KEYUP) break;
      const SDL_Keycode sym = event.key.keysym.sym;
      KeyStroke key;
      if (SpecialKey(sym, key)) input.PushKey(key);
      else if ((mod & KMOD_CTRL) && sym >= SDLK_a && sym <= SDLK_z)
        input.PushKey(ControlKey(static_cast<unsigned char>(sym)));
      break;
    }
    case SDL_TEXTINPUT:
      if (!ctrlHeld_) PushText(event.text.text, input);  // Ctrl-letters come as key events
      break;
    case SDL_MOUSEMOTION: {
      MouseState m = input.ReadMouse();
      WindowToFramebuffer(event.motion.x, event.motion.y, m.x, m.y);
      input.SetMouseState(m);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MouseState m = input.ReadMouse();
      WindowToFramebuffer(event.button.x, event.button.y, m.x, m.y);
      const int bit = ButtonBit(event.button.button);
      if (event.type == SDL_MOUSEBUTTONDOWN) m.buttons |= bit;
      else m.buttons &= ~bit;
      input.SetMouseState(m);
      break;
    }
    default: break;
  }
}

bool SdlDisplay::Pump(Input& input) {
  if (closed_) return false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event, input);
  return !quitAsked_;
}

void SdlDisplay::Close() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
  closed_ = true;
}

}  // namespace zolk
