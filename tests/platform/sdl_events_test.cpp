// SDL's events turned into input: button changes that arrive together in one batch of
// events reach the pointer's polls one by one, a press never overwritten by its
// release; motion moves the newest state. Events are made by hand, and once through
// SDL's own queue (SDL_PushEvent needs no window).
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sdl_events.h"

namespace zolk {
namespace {

SDL_Event ButtonEvent(bool down, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event Down(Uint8 button, int x, int y) { return ButtonEvent(true, button, x, y); }
SDL_Event Up(Uint8 button, int x, int y) { return ButtonEvent(false, button, x, y); }
SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

std::string Text(const MouseState& m) {
  return std::to_string(m.x) + "," + std::to_string(m.y) + " buttons " + std::to_string(m.buttons);
}

// A window shown at twice the framebuffer's size: window pixels halve.
struct Translation : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(graphics.Start(9, 2), GraphicsOk);
    ASSERT_TRUE(input.MouseReset());
    input.SetMouseState({100, 100, 0});
  }
  Graphics graphics;
  Input input{graphics, nullptr};
  SdlEventTranslator events{[](int wx, int wy, int& fx, int& fy) {
    fx = wx / 2;
    fy = wy / 2;
  }};
};

TEST_F(Translation, EachButtonChangeOfABatchReachesAPollOfItsOwn) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> batch;
    std::vector<MouseState> polls;  // what successive polls see
  };
  const Case cases[] = {
      {"a press and its release are a click", {Down(SDL_BUTTON_LEFT, 20, 40), Up(SDL_BUTTON_LEFT, 20, 40)},
       {{10, 20, LeftButton}, {10, 20, 0}, {10, 20, 0}}},
      {"motion after the press leaves the press where it happened",
       {Down(SDL_BUTTON_LEFT, 20, 40), Motion(60, 80), Motion(100, 120), Up(SDL_BUTTON_LEFT, 100, 120)},
       {{10, 20, LeftButton}, {50, 60, LeftButton}, {50, 60, 0}, {50, 60, 0}}},
      {"motion before the press moves the pointer first",
       {Motion(60, 80), Motion(62, 82), Down(SDL_BUTTON_RIGHT, 62, 82), Up(SDL_BUTTON_RIGHT, 62, 82)},
       {{31, 41, RightButton}, {31, 41, 0}}},
      {"two buttons overlap", {Down(SDL_BUTTON_LEFT, 20, 40), Down(SDL_BUTTON_RIGHT, 20, 40),
                               Up(SDL_BUTTON_LEFT, 20, 40), Up(SDL_BUTTON_RIGHT, 20, 40)},
       {{10, 20, LeftButton}, {10, 20, LeftButton | RightButton}, {10, 20, RightButton}, {10, 20, 0}}},
      {"a middle click", {Down(SDL_BUTTON_MIDDLE, 2000, 2000), Up(SDL_BUTTON_MIDDLE, 2000, 2000)},
       {{639, 479, MiddleButton}, {639, 479, 0}}},
      {"motion alone moves at once", {Motion(60, 80), Motion(64, 84)}, {{32, 42, 0}}},
      {"a release without a press and an extra button change nothing",
       {Up(SDL_BUTTON_LEFT, 20, 40), Down(SDL_BUTTON_X1, 30, 40)}, {{10, 20, 0}, {10, 20, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input.SetMouseState({100, 100, 0});
    for (const SDL_Event& e : c.batch) events.Translate(e, input);
    for (std::size_t i = 0; i < c.polls.size(); ++i)
      EXPECT_EQ(Text(input.PollMouse()), Text(c.polls[i])) << "poll " << i + 1;
  }
}

TEST_F(Translation, AFloodOfClicksEndsInTheNewestState) {
  // Far more changes than wait for polls: the first ones are kept in order, and the
  // last poll sees the mouse as it is now, released at the last place.
  for (int i = 0; i < 100; ++i) {
    events.Translate(Down(SDL_BUTTON_LEFT, 2 * i, 0), input);
    events.Translate(Up(SDL_BUTTON_LEFT, 2 * i, 0), input);
  }
  EXPECT_EQ(Text(input.PollMouse()), Text({0, 0, LeftButton}));
  EXPECT_EQ(Text(input.PollMouse()), Text({0, 0, 0}));
  int polls = 2;
  MouseState last;
  for (MouseState m = input.PollMouse(); Text(m) != Text(last); m = input.PollMouse()) {
    last = m;
    ASSERT_LT(++polls, 200) << "the waiting states never run out";
  }
  EXPECT_LE(polls, 40);
  EXPECT_EQ(Text(last), Text({99, 0, 0}));
}

TEST_F(Translation, EventsThroughSdlsOwnQueueKeepTheClick) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_Event press = Down(SDL_BUTTON_LEFT, 20, 40);
  SDL_Event release = Up(SDL_BUTTON_LEFT, 20, 40);
  ASSERT_EQ(SDL_PushEvent(&press), 1) << SDL_GetError();
  ASSERT_EQ(SDL_PushEvent(&release), 1) << SDL_GetError();
  SDL_Event e;
  int translated = 0;
  while (SDL_PollEvent(&e)) {
    events.Translate(e, input);
    ++translated;
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  EXPECT_EQ(translated, 2);
  EXPECT_EQ(Text(input.PollMouse()), Text({10, 20, LeftButton}));
  EXPECT_EQ(Text(input.PollMouse()), Text({10, 20, 0}));
}

TEST_F(Translation, ClosingTheWindowAsksToQuitAndWindowEventsRepaint) {
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  events.Translate(exposed, input);
  EXPECT_TRUE(events.TakeWindowChanged());
  EXPECT_FALSE(events.TakeWindowChanged());
  EXPECT_FALSE(events.QuitAsked());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  events.Translate(quit, input);
  EXPECT_TRUE(events.QuitAsked());
}

SDL_Event KeyDown(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = mod;
  return e;
}

// The keypad with NumLock off is the second cursor block of a PC keyboard: each key
// must reach the program as the same extended stroke as its grey twin, and with NumLock
// on it must add no stroke (its digit comes as text).
TEST_F(Translation, KeypadWithoutNumLockActsAsTheGreyCursorKeys) {
  struct Case {
    SDL_Keycode keypad;
    SDL_Scancode scancode;
    SDL_Keycode grey;
  };
  const Case cases[] = {
      {SDLK_KP_4, SDL_SCANCODE_KP_4, SDLK_LEFT},     {SDLK_KP_6, SDL_SCANCODE_KP_6, SDLK_RIGHT},
      {SDLK_KP_8, SDL_SCANCODE_KP_8, SDLK_UP},       {SDLK_KP_2, SDL_SCANCODE_KP_2, SDLK_DOWN},
      {SDLK_KP_7, SDL_SCANCODE_KP_7, SDLK_HOME},     {SDLK_KP_1, SDL_SCANCODE_KP_1, SDLK_END},
      {SDLK_KP_9, SDL_SCANCODE_KP_9, SDLK_PAGEUP},   {SDLK_KP_3, SDL_SCANCODE_KP_3, SDLK_PAGEDOWN},
      {SDLK_KP_0, SDL_SCANCODE_KP_0, SDLK_INSERT},
      {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, SDLK_DELETE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.keypad));
    events.Translate(KeyDown(c.grey, SDL_GetScancodeFromKey(c.grey), KMOD_NONE), input);
    KeyStroke grey;
    ASSERT_TRUE(input.PeekKey(grey)) << "the grey key itself gives no stroke";
    input.DropKey();
    ASSERT_EQ(grey.ch, 0);
    ASSERT_NE(grey.scan, 0);

    for (Uint16 mod : {Uint16(KMOD_NONE), Uint16(KMOD_LSHIFT), Uint16(KMOD_CAPS)}) {
      events.Translate(KeyDown(c.keypad, c.scancode, mod), input);
      KeyStroke keypad;
      ASSERT_TRUE(input.PeekKey(keypad)) << "modifiers " << mod;
      input.DropKey();
      EXPECT_EQ(keypad.ch, grey.ch);
      EXPECT_EQ(keypad.scan, grey.scan);
    }
    events.Translate(KeyDown(c.keypad, c.scancode, KMOD_NUM), input);
    KeyStroke none;
    EXPECT_FALSE(input.PeekKey(none)) << "with NumLock on the keypad types its digit as text";
  }
}

}  // namespace
}  // namespace zolk
