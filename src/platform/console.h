// The text console: lines on standard output, and the return to text mode at the end.
#pragma once
#include <string>

namespace zolk {

class Graphics;
class Display;

// Writes the line and a line end to standard output at once (flushed). A line that
// cannot be written (standard output closed, a pipe nobody reads) is lost; it never
// ends the program.
void WriteConsoleLine(const std::string& line);

// Makes a write to a pipe nobody reads fail instead of ending the process, so that the
// program still ends with its own exit code. Called once at start-up.
void IgnoreBrokenPipes();

// The console's short beep: the bell character on standard output (flushed), which a
// terminal rings.
void ConsoleBeep();

// Back to text mode: the graphics mode is closed and the window, if any, goes away.
void EnterTextMode(Graphics& graphics, Display* display);

}  // namespace zolk
