// The report printed on the text screen when the program ends with a run-time error:
// an empty line, the plain-language message for the exit code, an empty line.
#pragma once
#include <string>

namespace zolk {

// Prints nothing for exit code 0. `where` follows the message: `f.bat line 6: "abc"`.
void PrintExitReport(int exitCode, const std::string& where = "");

// Exit codes of a session that went on to its end but lost output on the way; standard
// error has named the file and the reason.
enum OutputLossCode : int {
  TranscriptLost = 3,   // the --log transcript misses text
  ScreenImageLost = 4,  // the --screenshot or a script snapshot was not written
};

// Exit codes of a run nobody watches (headless, or batch mode that does not go on) that
// could not do what it was asked; standard error has said why in one line.
enum UnattendedEndCode : int {
  FatalErrorEnd = 5,     // a fatal error ended the run
  NothingComputed = 6,   // batch: the response was not computed, no report written
  ReportNotWritten = 7,  // batch: the report could not be written
};

// 0 when nothing was lost; a lost transcript comes first.
int OutputLossExitCode(bool transcriptComplete, bool imagesWritten);

}  // namespace zolk
