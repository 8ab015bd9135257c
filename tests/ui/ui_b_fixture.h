// A started 640 x 480 x 16 headless screen with the user-interface state on top, and
// small helpers to build windows and read pixels in screen coordinates.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "common/memory_budget.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "ui/graphics_startup.h"
#include "ui/objects.h"
#include "ui/ui_context.h"
#include "ui/window_stack.h"

namespace zolk {

class UiScreenTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(StartGraphics(ui, 0, 0)); }

  UiObject& MakeWindow(const std::string& title, int x, int y, int w, int h) {
    UiObject& window = CreateObject(ui, ObjectKind::Window);
    window.title = title;
    window.x = x;
    window.y = y;
    window.width = w;
    window.height = h;
    return window;
  }

  // A pixel in screen coordinates, whatever the current viewport.
  int Pixel(int x, int y) {
    const ViewPort saved = graphics.GetViewPort();
    graphics.SetViewPort(0, 0, graphics.MaxX(), graphics.MaxY(), true);
    const int colour = graphics.GetPixel(x, y);
    graphics.SetViewPort(saved.x1, saved.y1, saved.x2, saved.y2, saved.clip);
    return colour;
  }

  // How many pixels of a screen rectangle (corners included) have the colour.
  int CountColour(int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += Pixel(x, y) == colour;
    return n;
  }

  // The pixels of a screen rectangle, row by row.
  std::string Capture(int x1, int y1, int x2, int y2) {
    std::string pixels;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) pixels += static_cast<char>(Pixel(x, y));
    return pixels;
  }

  Graphics graphics;
  Input input{graphics, nullptr};
  MemoryBudget memory;
  Ui ui{graphics, input, memory};
};

}  // namespace zolk
