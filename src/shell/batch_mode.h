// Batch mode: a parameter file named on the command line fills the forms, and the
// program reads the netlist, analyses it, computes and draws the frequency or the
// transient response, writes its table to the report file named after the circuit, and
// then ends or goes on interactively.
#pragma once
#include <string>

#include "reports/batch_parameters.h"

namespace zolk {

struct Program;

// How a batch run ended, for a run that ends with it: its exit code and the line on
// standard error (exit_report.h).
enum class BatchOutcome {
  ReportWritten,
  NothingComputed,   // the response was refused or never ran: no report
  ReportNotWritten,  // the report could not be created or its table not written
};

// What a batch run has written, for the line that names it at the end of a headless run.
struct BatchRun {
  std::string reportName;  // the report, once its header and table have reached the file
  bool goOn = false;       // line 22 asked to go on interactively
  BatchOutcome outcome = BatchOutcome::ReportWritten;
  std::string failure;     // why the report was not written (for NothingComputed, when
                           // the response was left uncomputed on purpose)
};

// The lines of the batch file: the values of the fields that have a batch place (lines 2
// to 20), the response (21), whether the program goes on (22), and the lines of fields
// placed after those.
BatchLayout BatchFileLayout();

// Runs the parameter file named in the "Filename" field. Returns true when the event loop
// is to run afterwards. A missing file and an option number outside its list are fatal
// errors; a malformed number the run-time error "Invalid numerical format"; both are
// raised before anything is written, as is an output or sensitivity node the circuit does
// not have. A response that was not computed (no netlist, a refused plot) writes no
// report: "* Nothing to save". program.batch says what happened.
bool RunBatchMode(Program& program);

// Before the picture of a run that ends: the windows over the plot (the messages above
// all) closed, so the picture shows the plot alone.
void ShowPlotAlone(Program& program);

// The line on standard error for a run whose batch part wrote no report, naming an older
// report of that name that was left as it was; empty when the report was written.
std::string BatchFailureText(const BatchRun& run, const std::string& reportName);

// "Wrote REPORT and SCREENSHOT" (either alone, or nothing when neither was written).
std::string BatchSummary(const std::string& reportName, const std::string& screenshot);

}  // namespace zolk
