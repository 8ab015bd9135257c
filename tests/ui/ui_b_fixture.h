// A started 640 x 480 x 16 headless screen with the user-interface state on top, and
// small helpers to build windows and read pixels in screen coordinates.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/memory_budget.h"
#include "platform/display.h"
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
    return CreateWindow(ui, title, x, y, w, h);
  }

  // A pixel in screen coordinates, whatever the current viewport.
  int Pixel(int x, int y) const {
    return graphics.Pixels()[static_cast<std::size_t>(y * graphics.Width() + x)];
  }

  // How many pixels of a screen rectangle (corners included) have the colour.
  int CountColour(int x1, int y1, int x2, int y2, int colour) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += Pixel(x, y) == colour;
    return n;
  }

  // The pixels of a screen rectangle, row by row.
  std::string Capture(int x1, int y1, int x2, int y2) const {
    std::string pixels;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) pixels += static_cast<char>(Pixel(x, y));
    return pixels;
  }

  Graphics graphics;
  SteppedMouse display;
  Input input{graphics, &display};
  MemoryBudget memory;
  Ui ui{graphics, input, memory};
};

}  // namespace zolk
