/*
 * Logs the message before the optional key wait, then closes the report file if one is open.
 */
#include "shell/fatal_error_handler.h"

#include "shell/program.h"
#include "shell/report_commands.h"

namespace zolk {

void ShowFatalError(Program& p, const std::string& message, KeyWait wait) {
  p.log.WriteMessage("\r\n* Error: " + message + "\r\n\nTouch any key to interrupt...");
  if (wait == KeyWait::Yes) p.input.WaitKey();
  if (p.report.reportFileOpen) CloseReportFile(p);
}

}  // namespace zolk
