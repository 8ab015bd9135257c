// The user-interface test fixtures: a complete headless user interface (a started
// graphics mode, scripted input, an ample memory budget and an object builder), on the
// headless display or on one whose mouse is stepped poll by poll, with helpers to build
// windows and run the real event loop; tests read pixels with
// platform/framebuffer_probe.h.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/memory_budget.h"
#include "platform/display.h"
#include "platform/framebuffer_probe.h"
#include "platform/graphics.h"
#include "platform/headless_display.h"
#include "platform/input.h"
#include "ui/event_loop.h"
#include "ui/graphics_startup.h"
#include "ui/objects.h"
#include "ui/ui_context.h"
#include "ui/window_stack.h"

namespace zolk {

// A display that, at every idle wait, keeps a copy of the screen and then sets the next
// mouse state of its list; once the list is used up it reports the window closed, so
// the input ends. Tests drive the pointer poll by poll with it.
class SteppedMouse : public Display {
public:
  bool Headless() const override { return false; }
  void Present(const Graphics& graphics) override { frames.push_back(graphics.Pixels()); }
  bool Pump(Input& input) override {
    if (next >= steps.size()) return false;
    input.SetMouseState(steps[next++]);
    return true;
  }
  void Close() override {}

  std::vector<MouseState> steps;
  std::size_t next = 0;
  std::vector<std::vector<std::uint8_t>> frames;
};

}  // namespace zolk

namespace zolk::test {

// One complete headless user interface; several can live side by side, so a screen
// reached one way can be compared with the same screen composed another way.
struct HeadlessUi {
  explicit HeadlessUi(bool noMouse = false, int driver = 0, int mode = 0)
      : HeadlessUi(std::make_unique<HeadlessDisplay>(), noMouse, driver, mode) {}
  HeadlessUi(std::unique_ptr<Display> shown, bool noMouse, int driver, int mode)
      : display(std::move(shown)), input(graphics, display.get()), ui(graphics, input, memory) {
    input.SetNoMouse(noMouse);
    started = StartGraphics(ui, driver, mode);
  }

  UiObject& Window(const std::string& title, int x, int y, int w, int h) {
    return CreateWindow(build, title, x, y, w, h);
  }

  bool Script(const std::string& text) {
    std::string error;
    const bool ok = input.ParseScript(text, error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }

  // Runs the event loop until it returns or the script is used up.
  void Run(UiObject& startWindow) {
    try {
      RunEventLoop(ui, startWindow);
    } catch (const InputEnded&) {
    }
  }

  // The framebuffer without the arrow cursor.
  std::vector<std::uint8_t> Screen() {
    ui.pointer.Hide();
    return graphics.Pixels();
  }

  Graphics graphics;
  std::unique_ptr<Display> display;
  Input input;
  MemoryBudget memory;
  Ui ui;
  ObjectBuilder build{ui};
  bool started = false;
};

}  // namespace zolk::test

namespace zolk {

// A started 640 x 480 x 16 screen on the stepped mouse, as a gtest fixture.
class UiScreenTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(h.started); }

  UiObject& MakeWindow(const std::string& title, int x, int y, int w, int h_) {
    return h.Window(title, x, y, w, h_);
  }

  test::HeadlessUi h{std::make_unique<SteppedMouse>(), false, 0, 0};
  Graphics& graphics = h.graphics;
  SteppedMouse& display = static_cast<SteppedMouse&>(*h.display);
  Input& input = h.input;
  MemoryBudget& memory = h.memory;
  Ui& ui = h.ui;
  ObjectBuilder& build = h.build;
};

}  // namespace zolk
