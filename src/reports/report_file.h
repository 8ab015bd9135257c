// The report file: at most one open at a time, headed when it is created, then filled
// block by block with frequency-response tables, transient tables and copies of the
// message log, lines ending in CR LF. Every block is flushed and checked at its end, so a
// block reported as written has reached the file.
#pragma once
#include <fstream>
#include <functional>
#include <string>

#include "reports/report_text.h"

namespace zolk {

struct ReportFile {
  bool reportFileOpen = false;
  int pendingReportContent = 0;  // 0 frequency table, 1 transient table, 2 message log
  std::ofstream stream;
  std::string name;  // the file as created
  bool lastBlockComplete = false;  // the last block written reached the file whole
  // The date and time of the header; tests set a fixed one.
  std::function<ReportTime()> clock = LocalReportTime;
};

// Creates (or overwrites) the named file and writes the header. True when every byte has
// reached the file; otherwise the file is closed again.
bool CreateReport(ReportFile& report, const std::string& name, const std::string& header);

// Appends one block. True when no write error has occurred since the last check; the
// file stays open either way, so a later block may succeed.
bool WriteReportBlock(ReportFile& report, const std::string& text);

// Closes the file and clears reportFileOpen. False when the last bytes could not be
// written (nothing is left unwritten after a checked block, so only a write past the
// blocks can fail here).
bool CloseReportStream(ReportFile& report);

}  // namespace zolk
