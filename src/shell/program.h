// The program's entry: command line, start-up, the interactive run and the end, with
// the exit report of a run-time error. main() only calls RunProgram.
#pragma once
#include <string>

namespace zolk {

struct Program;

// Returns the exit code: 0 after "quit" or a fatal error in a window, 2 for a
// command-line error or an unusable --script or --log file, 3 or 4 when the transcript
// (or the --help text) or a screen image was lost on the way (OutputLossCode), 5 to 7
// for a run nobody watches that failed (UnattendedEndCode), the run-time error's code
// otherwise.
int RunProgram(int argc, char** argv);

// The end after a run-time error (program may be null when it struck before the program
// existed): screenshot, text mode, the report file closed, the exit report with `where`
// after the message. Returns code.
int EndAfterRunTimeError(Program* program, int code, const std::string& where = "");

}  // namespace zolk
