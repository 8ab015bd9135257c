// The end through a fatal error: the message in the message log, where it stands next
// to the listing that led to it, a key, the report file closed.
#pragma once
#include <string>

namespace zolk {

struct Program;

enum class KeyWait { No, Yes };

// Shows the message and waits for a key when someone can press one (the end of a script
// counts as the key), then closes the report file. The caller ends the program.
void ShowFatalError(Program& program, const std::string& message, KeyWait wait = KeyWait::Yes);

}  // namespace zolk
