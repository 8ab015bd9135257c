/*
 * Creates, fills and closes the report stream, and keeps reportFileOpen, lastBlockComplete and
 * failure in line with what the OutputFile calls return. CreateReport comes first, then the
 * blocks, then the close.
 */
#include "reports/report_file.h"

namespace zolk {

bool CreateReport(ReportFile& report, const std::string& name, const std::string& header) {
  if (report.file.IsOpen()) CloseReportStream(report);
  report.name = name;
  report.lastBlockComplete = false;
  std::string reason;
  report.reportFileOpen = report.file.Open(name, reason) &&
                          report.file.Write(header.data(), header.size(), reason);
  if (report.reportFileOpen) report.file.Checkpoint();
  if (!report.reportFileOpen) {
    // Copied before the Close below, which is handed the same string and could replace the reason
    // for the failed create.
    report.failure = reason;
    report.file.Close(reason);
  }
  return report.reportFileOpen;
}

bool WriteReportBlock(ReportFile& report, const std::string& text) {
  std::string reason;
  report.lastBlockComplete =
      report.file.Write(text.data(), text.size(), reason) && report.file.Commit(reason);
  if (!report.lastBlockComplete) report.failure = reason;
  return report.lastBlockComplete;
}

bool CloseReportStream(ReportFile& report) {
  std::string reason;
  const bool ok = report.file.Close(reason);
  report.reportFileOpen = false;
  return ok;
}

}  // namespace zolk
