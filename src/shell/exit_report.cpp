/*
 * Tests the transcript before the images, so a run that lost both ends with code 3, and prints
 * only for a nonzero exit code.
 */
#include "shell/exit_report.h"

#include "common/errors.h"
#include "platform/console.h"

namespace zolk {

void PrintExitReport(int exitCode, const std::string& where) {
  if (exitCode == 0) return;
  WriteConsoleLine("");
  WriteConsoleLine(RunTimeMessage(exitCode, where));
  WriteConsoleLine("");
}

int OutputLossExitCode(bool transcriptComplete, bool imagesWritten) {
  if (!transcriptComplete) return TranscriptLost;
  if (!imagesWritten) return ScreenImageLost;
  return 0;
}

}  // namespace zolk
