// A headless user interface for tests: a started graphics mode, scripted input and an
// ample memory budget, with helpers to build windows and run the real event loop.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/memory_budget.h"
#include "platform/headless_display.h"
#include "platform/framebuffer_probe.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "ui/event_loop.h"
#include "ui/graphics_startup.h"
#include "ui/objects.h"
#include "ui/ui_context.h"
#include "ui/window_stack.h"

namespace zolk::test {

// One complete headless user interface; several can live side by side, so a screen
// reached one way can be compared with the same screen composed another way.
struct HeadlessUi {
  explicit HeadlessUi(bool noMouse = false, int driver = 0, int mode = 0)
      : display(std::make_unique<HeadlessDisplay>()), input(graphics, display.get()),
        ui(graphics, input, memory) {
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
