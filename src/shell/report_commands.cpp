// The report file and the reference curves commands.
#include "shell/commands.h"
#include "shell/program_state.h"

namespace zolk {

void RequestReport(Program&, int) {}
void OpenReport(Program&) {}
void SaveReference(Program&) {}
void DeleteReference(Program&) {}

void CloseReport(Program& p) {
  if (!p.report.reportFileOpen) {
    p.log.WriteMessage("* No report file open");
    return;
  }
  CloseReportFile(p);
  p.log.WriteMessage("Report file " + p.screen.reportFilename->text + " closed");
}

}  // namespace zolk
