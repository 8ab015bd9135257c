// Input as the program sees it: the two-part extended keys, the mouse driver, and the
// script handing over exactly one action per idle wait, with a display that counts what
// it is asked to do.
#include <gtest/gtest.h>
#include "test_paths.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/input.h"

namespace zolk {
namespace {

// A window stand-in: counts presents and pumps, can be closed, records pointer warps.
class CountingDisplay : public Display {
public:
  bool Headless() const override { return false; }
  void Present(const Graphics&) override { ++presents; }
  // False means the window has gone: once closed is set, the next pump makes Idle throw
  // InputEnded. The Input argument goes unused, so events reach the input only through direct
  // calls in the tests.
  bool Pump(Input&) override {
    ++pumps;
    return !closed;
  }
  void Close() override {}
  void WarpPointer(int x, int y) override { warps.push_back({x, y}); }
  int presents = 0, pumps = 0;
  bool closed = false;
  std::vector<std::pair<int, int>> warps;
};

// Input with no display at all, on a 640 by 480 screen. The graphics member must stay declared
// before input, because members are constructed in that order and input is built from it.
struct Headless : ::testing::Test {
  Graphics graphics;
  Input input{graphics, nullptr};
  void SetUp() override { graphics.Start(9, 2); }
  // ASSERT_TRUE returns from this helper only, so a refused script marks the test as failed but
  // the test body still runs on.
  void Script(const std::string& text) {
    std::string error;
    ASSERT_TRUE(input.ParseScript(text, error)) << error;
  }
};

// An extended key has character 0 and its meaning in the scan code. ReadKey hands out the 0 first
// and the scan code on the next call, while an ordinary key such as 'a' takes one read and its
// scan code 30 never appears.
TEST_F(Headless, ExtendedKeysArriveInTwoReads) {
  input.PushKey({0, ScanUp});
  input.PushKey({'a', 30});
  EXPECT_TRUE(input.KeyWaiting());
  EXPECT_EQ(input.ReadKey(), 0);
  EXPECT_TRUE(input.KeyWaiting()) << "the scan half is still waiting";
  EXPECT_EQ(input.ReadKey(), ScanUp);
  KeyStroke next;
  ASSERT_TRUE(input.PeekKey(next));
  EXPECT_EQ(next.ch, 'a');
  EXPECT_EQ(input.ReadKey(), 'a');
  EXPECT_FALSE(input.KeyWaiting());
  EXPECT_FALSE(input.PeekKey(next));
}

// If only the first half went, the next read would give ScanF1 instead of 'q'.
TEST_F(Headless, DropKeyTakesAWholeStroke) {
  input.PushKey({0, ScanF1});
  input.PushKey({'q', 16});
  input.DropKey();
  EXPECT_EQ(input.ReadKey(), 'q');
  EXPECT_FALSE(input.KeyWaiting());
}

TEST_F(Headless, EachIdleHandsOverOneActionAndKeyWaitingNone) {
  Script("type ab\nmove 5 6\nclick 10 20 right\nmodifier caps on\nkey F1\n");
  // Counts by emptying the queue: PeekKey leaves the stroke in place, so DropKey is what lets the
  // loop end. The later KeyWaiting checks rely on the queue being empty afterwards.
  auto keysWaiting = [&] {
    int n = 0;
    KeyStroke k;
    while (input.PeekKey(k)) {
      input.DropKey();
      ++n;
    }
    return n;
  };
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(input.KeyWaiting()) << "a running computation gets nothing";
  input.Idle();
  EXPECT_EQ(keysWaiting(), 2) << "typed text arrives at once";
  input.Idle();
  EXPECT_EQ(input.ReadMouse().x, 5);
  EXPECT_EQ(input.ReadMouse().y, 6);
  // A click spreads over three waits: the pointer moves with no button down, then the press, then
  // the release. The five script lines therefore take 1 + 1 + 3 + 1 + 1 = 7 calls of Idle, and the
  // eighth throws.
  input.Idle();
  EXPECT_EQ(input.ReadMouse().x, 10);
  EXPECT_EQ(input.ReadMouse().buttons, 0);
  input.Idle();
  EXPECT_EQ(input.ReadMouse().buttons, RightButton);
  input.Idle();
  EXPECT_EQ(input.ReadMouse().buttons, 0);
  EXPECT_FALSE(input.Shift().caps);
  input.Idle();
  EXPECT_TRUE(input.Shift().caps);
  EXPECT_FALSE(input.KeyWaiting());
  input.Idle();
  EXPECT_TRUE(input.KeyWaiting());
  EXPECT_THROW(input.Idle(), InputEnded);
  EXPECT_THROW(input.Idle(), InputEnded) << "and stays ended";
}

TEST_F(Headless, WithoutAScriptTheInputHasEnded) {
  EXPECT_FALSE(input.HasScript());
  EXPECT_THROW(input.Idle(), InputEnded);
  EXPECT_THROW(input.ReadKey(), InputEnded);
}

// The read runs through the move, which yields no key, and goes on to the typed character.
TEST_F(Headless, ReadKeyWaitsForTheScript) {
  Script("move 1 1\ntype z\n");
  EXPECT_EQ(input.ReadKey(), 'z');
  EXPECT_THROW(input.ReadKey(), InputEnded);
}

// Where ReadKey throws at the end of the script, WaitKey returns false, and does so again on each
// further call.
TEST_F(Headless, WaitKeyTakesAWholeKeyOrTheEndOfTheScript) {
  Script("key Del\n");
  EXPECT_TRUE(input.WaitKey());
  EXPECT_FALSE(input.KeyWaiting()) << "both halves of the extended key are taken";
  EXPECT_FALSE(input.WaitKey());
  EXPECT_FALSE(input.WaitKey());
}

TEST_F(Headless, MouseDriver) {
  Input noMouse(graphics, nullptr);
  noMouse.SetNoMouse(true);
  EXPECT_FALSE(noMouse.MouseReset());

  // A reset puts the pointer mid-screen in whole numbers: 639 / 2 = 319 and 479 / 2 = 239.
  ASSERT_TRUE(input.MouseReset());
  EXPECT_EQ(input.ReadMouse().x, 319);
  EXPECT_EQ(input.ReadMouse().y, 239);
  EXPECT_EQ(input.ReadMouse().buttons, 0);
  input.SetMouseRange(100, 50);
  // Each coordinate is clamped on its own, with 0 as the lower bound: 500 becomes 100 and -5
  // becomes 0.
  input.SetMousePosition(500, -5);
  EXPECT_EQ(input.ReadMouse().x, 100);
  EXPECT_EQ(input.ReadMouse().y, 0);
  Script("move 700 700\nmove -3 20\n");
  input.Idle();
  EXPECT_EQ(input.ReadMouse().x, 100) << "a script's mouse stays in the range too";
  EXPECT_EQ(input.ReadMouse().y, 50);
  input.Idle();
  EXPECT_EQ(input.ReadMouse().x, 0);
  EXPECT_EQ(input.ReadMouse().y, 20);
}

TEST_F(Headless, BeepsAreCountedAndRingTheConsoleBellOnceAudible) {
  testing::internal::CaptureStdout();
  input.Beep(1000, 10);
  input.Beep(440, 100);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "silent until asked";
  input.SetAudibleBeep(true);
  // Fetching the captured output ended the first capture, so the audible beep needs a new one. The
  // final count of 3 includes the two silent beeps.
  testing::internal::CaptureStdout();
  input.Beep(1000, 10);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\a");
  EXPECT_EQ(input.BeepCount(), 3);
}

TEST_F(Headless, SnapshotWritesTheScreenWhenItsTurnComes) {
  const std::string path = zolk::test::TempPath("zolk_snapshot_test.png");
  // A file left by an earlier run would defeat the check that parsing alone writes nothing.
  std::remove(path.c_str());
  Script("snapshot " + path + "\n");
  EXPECT_FALSE(std::filesystem::exists(path));
  input.Idle();
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_GT(std::filesystem::file_size(path), 0u);
  std::remove(path.c_str());
}

TEST_F(Headless, AFailedSnapshotIsKeptForTheExitCode) {
  const std::string dir = zolk::test::TempPath("no_such_dir");
  Script("snapshot " + dir + "/shot.png\nsnapshot " + zolk::test::TempPath("shot.png") + "\n");
  input.Idle();
  EXPECT_TRUE(input.SnapshotFailed());
  EXPECT_FALSE(std::filesystem::exists(dir));
  input.Idle();  // a later snapshot that works does not clear the failure
  EXPECT_TRUE(std::filesystem::exists(zolk::test::TempPath("shot.png")));
  EXPECT_TRUE(input.SnapshotFailed());
}

TEST_F(Headless, ParseScriptRefusesMalformedLinesAndTakesAnEmptyScript) {
  std::string error;
  // The valid first line is not kept: one bad line refuses the script as a whole, and the message
  // counts lines from 1.
  EXPECT_FALSE(input.ParseScript("type ok\nwiggle\n", error));
  EXPECT_EQ(error.rfind("script line 2:", 0), 0u) << error;
  EXPECT_FALSE(input.HasScript());

  // An empty script still counts as a script, but its first wait already finds the end.
  EXPECT_TRUE(input.ParseScript("", error));  // a script with no actions
  EXPECT_TRUE(input.HasScript());
  EXPECT_FALSE(input.SnapshotFailed());
  EXPECT_THROW(input.Idle(), InputEnded);
}

TEST(InputWithWindow, IdlePresentsPumpsAndWaitsWithoutAScript) {
  Graphics graphics;
  graphics.Start(9, 2);
  CountingDisplay display;
  Input input(graphics, &display);
  input.Idle();  // no script, a window: waits instead of ending
  EXPECT_EQ(display.presents, 1);
  EXPECT_EQ(display.pumps, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // longer than a frame
  input.Idle();
  EXPECT_EQ(display.presents, 2);
  EXPECT_EQ(display.pumps, 2);
}

TEST(InputWithWindow, ClosingTheWindowEndsTheInput) {
  Graphics graphics;
  graphics.Start(9, 2);
  CountingDisplay display;
  Input input(graphics, &display);
  std::string error;
  ASSERT_TRUE(input.ParseScript("move 1 1\ntype b\n", error));
  // Takes the move and leaves "type b" pending, so the throw below comes from the closed window
  // and not from an exhausted script.
  input.Idle();
  display.closed = true;
  EXPECT_THROW(input.Idle(), InputEnded);
  EXPECT_THROW(input.Idle(), InputEnded);
  // No key is queued here; the true answer is what a computation polling for a key press sees as a
  // request to stop.
  EXPECT_TRUE(input.KeyWaiting()) << "a running computation stops";
  EXPECT_FALSE(input.WaitKey());
}

// However often a computation asks, the window is presented only at about the display
// rate (every 16 ms), and the script is never touched.
TEST(InputWithWindow, KeyWaitingPresentsAtTheDisplayRate) {
  Graphics graphics;
  graphics.Start(9, 2);
  CountingDisplay display;
  Input input(graphics, &display);
  std::string error;
  ASSERT_TRUE(input.ParseScript("type a\n", error));
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 100000; ++i) EXPECT_FALSE(input.KeyWaiting());
  const double elapsedMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(display.presents, 1);
  // One present may come at once and one more is allowed for rounding: after 40 ms the limit is
  // int(2.5) + 2 = 4.
  EXPECT_LE(display.presents, int(elapsedMs / 16.0) + 2);
  EXPECT_EQ(display.pumps, display.presents);
  input.Idle();
  EXPECT_TRUE(input.KeyWaiting());
}

TEST(InputWithWindow, PuttingTheMouseElsewhereMovesTheRealPointer) {
  Graphics graphics;
  graphics.Start(9, 2);
  CountingDisplay display;
  Input input(graphics, &display);
  ASSERT_TRUE(input.MouseReset());
  // The range after a reset is the whole screen, so 700 is clamped to 639 before the real pointer
  // is moved. The reset itself causes no warp, hence exactly one entry.
  input.SetMousePosition(700, 100);
  ASSERT_EQ(display.warps.size(), 1u);
  EXPECT_EQ(display.warps[0], (std::pair<int, int>{639, 100}));

  // A quick click while moving: the pointer follows the poll to the press, where the
  // real mouse no longer is; that must not pull the real pointer back.
  input.MouseButtonChanged(50, 60, LeftButton, true);
  input.MouseMoved(80, 90);
  input.MouseButtonChanged(80, 90, LeftButton, false);
  // The poll reports the press at its own place, (50, 60), although the release at (80, 90) has
  // already come in. Setting the position to that same point changes nothing, so the warp count
  // stays at 1.
  const MouseState press = input.PollMouse();
  ASSERT_EQ(press.buttons, LeftButton);
  input.SetMousePosition(press.x, press.y);
  EXPECT_EQ(display.warps.size(), 1u);
}

}  // namespace
}  // namespace zolk
