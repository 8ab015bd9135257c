// The report printed on the text screen when the program ends with a run-time error:
// an empty line, the plain-language message for the exit code, an empty line.
#pragma once

namespace zolk {

// Prints nothing for exit code 0.
void PrintExitReport(int exitCode);

}  // namespace zolk
