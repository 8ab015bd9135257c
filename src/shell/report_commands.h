// The report file and the blocks it takes: tables of the curves and the message listing.
#pragma once
#include "reports/report_text.h"

namespace zolk {

struct Program;

// What the frequency-response table says of the stored curve: numerator, sampling,
// unit, deviations with the variability in force now (not when the sweep ran).
FrequencyTableParameters CurrentFrequencyTable(const Program& program);

enum ReportContent { FrequencyTable = 0, TransientTable = 1, MessageListing = 2 };
// A block asked for from a menu: written at once into the open report, else ReportForm
// opens with the name BASE.olk. A table whose curve is not valid writes "* Nothing to save".
void RequestReport(Program& program, ReportContent content);
// "Open" of ReportForm: the report is created with its header and the pending block.
void OpenReport(Program& program);
// The name BASE.olk in ReportForm's file field and the block "Open" is to write.
void ProposeReport(Program& program, ReportContent content);
// Plot menu "close report file".
void CloseReport(Program& program);
// Closes the report file without a message and clears reportFileOpen; false when its
// last bytes could not be written.
bool CloseReportFile(Program& program);

}  // namespace zolk
