// The report file: at most one open at a time, headed when it is created, then filled
// block by block with frequency-response tables, transient tables and copies of the
// message log, lines ending in CR LF.
#pragma once
#include <fstream>

namespace zolk {

struct ReportFile {
  bool reportFileOpen = false;
  int pendingReportContent = 0;  // 0 frequency table, 1 transient table, 2 message log
  std::ofstream stream;
};

}  // namespace zolk
