// The one Program and the program's entry. Program owns the platform objects, the user
// interface with its message log and screen objects, the circuit and its analysis
// results, the roots, the validity flags, the curve arrays and the rest of the
// program-wide state. Created once; every command receives it. main() calls RunProgram.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analysis/analysis_results.h"
#include "circuit/circuit_model.h"
#include "common/memory_budget.h"
#include "common/stages.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "plots/pole_zero_window.h"
#include "roots/root_finder.h"
#include "shell/batch_mode.h"
#include "shell/command_line.h"
#include "reports/export_files.h"
#include "reports/reference_store.h"
#include "reports/report_file.h"
#include "responses/curve_arrays.h"
#include "responses/frequency_response.h"
#include "plots/frequency_window.h"
#include "responses/plot_colours.h"
#include "responses/sensitivity.h"
#include "responses/transient_response.h"
#include "shell/screen_objects.h"
#include "ui/message_log.h"
#include "ui/ui_context.h"

namespace zolk {

// What the directory window showed last: used to turn a click into a name.
struct DirectoryListingState {
  int columns = 0;     // name columns of the last drawing
  int lastIndex = -1;  // index of the last name drawn, from 0; -1 when none
};

struct Program {
  explicit Program(std::unique_ptr<Display> display);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Platform and user interface (declared in construction order).
  std::unique_ptr<Display> display;
  Graphics graphics;
  Input input;
  MemoryBudget memory;
  Ui ui;
  MessageLog log;
  ScreenObjects screen;

  // Circuit and results.
  Circuit circuit;
  AnalysisResults results;
  RootsState roots;
  std::string baseName;  // netlist file name up to its first '.'

  // Which results are valid: every stage from the netlist to the stored sensitivities.
  // Field actions clear them through one rule (shell/validity.h); the commands set them.
  Stages stages;

  // Responses and stored results, each with its data and validity flags.
  CurveArrays curves;
  FrequencyResponseState frequency;
  TransientState transient;
  SensitivityState sensitivity;
  ReferenceStore references;
  // The report file: the text channel the netlist reader shares, so reading closes it.
  ReportFile report;

  // View state of the plot windows.
  PlotColourTable PlotColours{0, 15, 14, 7, 10, 11, 12};
  double aspectRatio = 1;
  bool plotGrid = true;  // the grid flag of every plot frame; G toggles it in each plot
  FrequencyWindowState frequencyWindow;
  // The output noise density (dB re 1 V/sqrt(Hz)) at the points of the last frequency
  // plot that showed it (frequencyWindow.showNoiseCurve), up to noiseCurveLast; -1: none.
  std::vector<double> noiseCurve = std::vector<double>(kCurvePoints, 0);
  // The same densities in V/sqrt(Hz), and referred to the input, for the export.
  std::vector<double> noiseDensity = std::vector<double>(kCurvePoints, 0);
  std::vector<double> noiseInputDensity = std::vector<double>(kCurvePoints, 0);
  int noiseCurveLast = -1;
  PoleZeroWindowState poleZeroWindow;

  bool batchMode = false;
  BatchRun batch;  // what a batch run wrote
  int commandLineDriver = 0;  // the driver number given on the command line
  int graphicsDriver = 0, graphicsMode = 0;
  std::string screenshotPath;
  bool screenshotWritten = false;
  // --export DIR: every response computed writes its files there (empty: none).
  std::string exportDirectory;
  std::set<std::string> exported;  // the paths of the files the export wrote
  // The curves a plot with retain on keeps under the new one, for the exported figure.
  std::vector<KeptCurve> retainedCurves;
  bool exportFailed = false;  // an export file could not be written
  DirectoryListingState directory;

  // Applies the options that need no graphics (--script, --log, --no-mouse,
  // --screenshot, --memory, --export). Returns false with a reason when a file or the
  // export directory cannot be used.
  bool Configure(const CommandLine& line, std::string& error);
  // Start-up up to the open first windows: curve arrays, graphics, plot colours, aspect
  // ratio, screen objects. Throws RunTimeErrorException (1, 203).
  void Start(const CommandLine& line);
  // The event loop with NetlistForm as its start window; returns at "quit" or when the
  // input has ended. A fatal error propagates as FatalErrorException.
  void Interact();
  // Start, then batch mode when it was asked for, then RunInteractive unless the batch
  // run ends the program.
  int Run(const CommandLine& line);
  // Interact and the orderly end; a fatal error is shown and also ends with 0 in a
  // window, with FatalErrorEnd in a run nobody watches.
  int RunInteractive();
  // Whether nobody can answer the program: headless, or a batch run that does not go on.
  bool Unattended() const;
  // The end through a fatal error: the message in the log, a key when someone is there,
  // the orderly end; unattended also "zolk: MESSAGE" on standard error and FatalErrorEnd.
  int EndAfterFatalError(const std::string& message);
  // The end of a batch run nobody watches (it did not go on, or went on headless): a report
  // that was not written is said on standard error and gives its exit code
  // (NothingComputed, ReportNotWritten).
  int EndAfterBatch();
  // The orderly end: screenshot if asked, text mode, report file and transcript closed.
  // Returns 0, or the exit code of lost output (OutputLossExitCode).
  int Finish();
  // Screenshot and text mode; false when the screenshot or a script snapshot failed.
  // screenshotWritten tells whether a screenshot was asked for and written.
  bool LeaveGraphics();
};

// Returns the exit code: 0 after "quit" or a fatal error in a window, 2 for a
// command-line error or an unusable --script or --log file, 3 or 4 when the transcript
// (or the --help text) or a screen image was lost on the way (OutputLossCode), 5 to 7
// for a run nobody watches that failed (UnattendedEndCode), the run-time error's code
// otherwise.
int RunProgram(int argc, char** argv);

// The end after a run-time error (program may be null when it struck before the program
// existed): screenshot, text mode, the report file closed, the exit report with `where`
// after the message. Returns code.
int EndAfterRunTimeError(Program* program, int code, const std::string& where = "");

}  // namespace zolk
