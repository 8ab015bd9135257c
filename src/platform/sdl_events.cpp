// SDL events to keys, shift state and mouse changes.
#include "platform/sdl_events.h"

#include <SDL.h>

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

// With NumLock off the keypad is the PC's second cursor block: its digits and point
// act as the grey arrows, Home, End, PgUp, PgDn, Ins and Del. With NumLock on they
// type digits, which arrive as text.
bool KeypadCursorKey(SDL_Keycode sym, Uint16 mod, KeyStroke& key) {
  if (mod & KMOD_NUM) return false;
  std::uint8_t scan = 0;
  switch (sym) {
    case SDLK_KP_4: scan = ScanLeft; break;
    case SDLK_KP_6: scan = ScanRight; break;
    case SDLK_KP_8: scan = ScanUp; break;
    case SDLK_KP_2: scan = ScanDown; break;
    case SDLK_KP_7: scan = ScanHome; break;
    case SDLK_KP_1: scan = ScanEnd; break;
    case SDLK_KP_9: scan = ScanPgUp; break;
    case SDLK_KP_3: scan = ScanPgDn; break;
    case SDLK_KP_0: scan = ScanIns; break;
    case SDLK_KP_PERIOD: scan = ScanDel; break;
    default: return false;
  }
  key = ExtendedKey(scan);
  return true;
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

void SdlEventTranslator::Translate(const SDL_Event& event, Input& input) {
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
      if (SpecialKey(sym, key) || KeypadCursorKey(sym, mod, key)) input.PushKey(key);
      else if ((mod & KMOD_CTRL) && sym >= SDLK_a && sym <= SDLK_z)
        input.PushKey(ControlKey(static_cast<unsigned char>(sym)));
      break;
    }
    case SDL_TEXTINPUT:
      if (!ctrlHeld_) PushText(event.text.text, input);  // Ctrl-letters come as key events
      break;
    case SDL_MOUSEMOTION: {
      int x = 0, y = 0;
      toFramebuffer_(event.motion.x, event.motion.y, x, y);
      input.MouseMoved(x, y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int bit = ButtonBit(event.button.button);
      if (bit == 0) break;  // wheel-like extra buttons mean nothing here
      int x = 0, y = 0;
      toFramebuffer_(event.button.x, event.button.y, x, y);
      input.MouseButtonChanged(x, y, bit, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    default: break;
  }
}

}  // namespace zolk
