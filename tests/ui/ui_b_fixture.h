// A started 640 x 480 x 16 headless screen with the user-interface state on top, and
// a helper to build windows; tests read its pixels with platform/framebuffer_probe.h.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/memory_budget.h"
#include "platform/display.h"
#include "platform/framebuffer_probe.h"
#include "platform/graphics.h"
#include "platform/input.h"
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

class UiScreenTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(StartGraphics(ui, 0, 0)); }

  UiObject& MakeWindow(const std::string& title, int x, int y, int w, int h) {
    return CreateWindow(build, title, x, y, w, h);
  }

  Graphics graphics;
  SteppedMouse display;
  Input input{graphics, &display};
  MemoryBudget memory;
  Ui ui{graphics, input, memory};
  ObjectBuilder build{ui};
};

}  // namespace zolk
