// The text console.
#include "platform/console.h"

#include <csignal>
#include <iostream>

#include "platform/display.h"
#include "platform/graphics.h"

namespace zolk {

void WriteConsoleLine(const std::string& line) {
  std::cout << line << std::endl;
  // A failed line is lost output; the stream is kept usable for the next one.
  std::cout.clear();
}

void IgnoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

void ConsoleBeep() { std::cout << '\a' << std::flush; }

void EnterTextMode(Graphics& graphics, Display* display) {
  graphics.Close();
  if (display) display->Close();
}

}  // namespace zolk
