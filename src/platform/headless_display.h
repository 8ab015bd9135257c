// The display of batch runs and tests: no window, no events. Input then comes only from
// the script, and its end ends the input.
#pragma once
#include "platform/display.h"

namespace zolk {

class HeadlessDisplay : public Display {
public:
  bool Headless() const override { return true; }
  void Present(const Graphics&) override {}
  bool Pump(Input&) override { return true; }
  void Close() override {}
};

}  // namespace zolk
