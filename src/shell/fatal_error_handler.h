// The end through a fatal error: the message in the message log, where it stands next
// to the listing that led to it, a key, the report file closed.
#pragma once
#include <string>

namespace zolk {

struct Program;

// Shows the message and waits for a key (the end of a script counts as the key), then
// closes the report file. The caller ends the program with exit code 0.
void ShowFatalError(Program& program, const std::string& message);

}  // namespace zolk
