// The report file: at most one open at a time, headed when it is created, then filled
// block by block with frequency-response tables, transient tables and copies of the
// message log, lines ending in CR LF. The file takes its name with its first whole block
// (header and table): until then an older report of that name stays as it was, and a
// block that fails half way is taken back, so the file never holds a partial block.
#pragma once
#include <functional>
#include <string>

#include "common/output_file.h"
#include "reports/report_text.h"

namespace zolk {

struct ReportFile {
  bool reportFileOpen = false;
  int pendingReportContent = 0;  // 0 frequency table, 1 transient table, 2 message log
  OutputFile file;
  std::string name;  // the file as created
  bool lastBlockComplete = false;  // the last block written reached the file whole
  std::string failure;  // why the last create or block failed ("No space left on device")
  // The date and time of the header; tests set a fixed one.
  std::function<ReportTime()> clock = LocalReportTime;
};

// Starts the named file and writes the header; an older file of that name is replaced
// only once a block follows whole. True when every byte has reached the file; otherwise
// the file is closed again and nothing changed.
bool CreateReport(ReportFile& report, const std::string& name, const std::string& header);

// Appends one block. True when every byte of it reached the file; otherwise the block is
// taken back and the file stays open, so a later block may succeed.
bool WriteReportBlock(ReportFile& report, const std::string& text);

// Closes the file and clears reportFileOpen. A header without a block is taken back.
// False when closing failed.
bool CloseReportStream(ReportFile& report);

}  // namespace zolk
