// The text console.
#include "platform/console.h"

#include <iostream>

#include "platform/display.h"
#include "platform/graphics.h"

namespace zolk {

void WriteConsoleLine(const std::string& line) { std::cout << line << std::endl; }

void EnterTextMode(Graphics& graphics, Display* display) {
  graphics.Close();
  if (display) display->Close();
}

}  // namespace zolk
