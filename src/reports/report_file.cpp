#include "reports/report_file.h"

namespace zolk {

namespace {

// Whether an input/output error occurred since the last check; the buffer is flushed
// first, so a full disk is seen here and not only when the file is closed. The error
// state is reset for the next block.
bool CheckWrites(std::ofstream& stream) {
  stream.flush();
  const bool ok = !stream.fail();
  stream.clear();
  return ok;
}

}  // namespace

bool CreateReport(ReportFile& report, const std::string& name, const std::string& header) {
  if (report.stream.is_open()) CloseReportStream(report);
  report.stream.clear();
  report.name = name;
  report.lastBlockComplete = false;
  report.stream.open(name, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!report.stream.is_open()) {
    report.stream.clear();
    report.reportFileOpen = false;
    return false;
  }
  report.stream << header;
  report.reportFileOpen = CheckWrites(report.stream);
  if (!report.reportFileOpen) {
    report.stream.close();
    report.stream.clear();
  }
  return report.reportFileOpen;
}

bool WriteReportBlock(ReportFile& report, const std::string& text) {
  report.stream << text;
  report.lastBlockComplete = CheckWrites(report.stream);
  return report.lastBlockComplete;
}

bool CloseReportStream(ReportFile& report) {
  bool ok = true;
  if (report.stream.is_open()) {
    ok = CheckWrites(report.stream);
    report.stream.close();
    ok = ok && !report.stream.fail();
    report.stream.clear();
  }
  report.reportFileOpen = false;
  return ok;
}

}  // namespace zolk
