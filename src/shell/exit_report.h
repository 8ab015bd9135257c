// The report printed on the text screen when the program ends with a run-time error:
// an empty line, the plain-language message for the exit code, an empty line.
#pragma once

namespace zolk {

// Prints nothing for exit code 0.
void PrintExitReport(int exitCode);

// Exit codes of a session that went on to its end but lost output on the way; standard
// error has named the file and the reason.
enum OutputLossCode : int {
  TranscriptLost = 3,   // the --log transcript misses text
  ScreenImageLost = 4,  // the --screenshot or a script snapshot was not written
};

// 0 when nothing was lost; a lost transcript comes first.
int OutputLossExitCode(bool transcriptComplete, bool imagesWritten);

}  // namespace zolk
