#include "shell/program.h"

#include <filesystem>
#include <iostream>
#include <new>
#include <vector>

#include "common/errors.h"
#include "common/input_file.h"
#include "common/output_file.h"
#include "platform/console.h"
#include "common/heap_reuse.h"
#include "shell/batch_mode.h"
#include "shell/exit_report.h"
#include "shell/fatal_error_handler.h"
#include "shell/report_commands.h"
#include "ui/event_loop.h"
#include "ui/graphics_startup.h"
#include "ui/window_stack.h"

namespace zolk {

Program::Program(std::unique_ptr<Display> d)
    : display(std::move(d)), input(graphics, display.get()), ui(graphics, input, memory), log(ui) {}

namespace {

// A script is typed by hand or written by a test: far below this. The bound keeps a
// wrong file (an image, a dump) from being parsed into millions of actions.
constexpr std::uintmax_t kMaxScriptBytes = 4 << 20;

bool LoadScript(Input& input, const std::string& path, std::string& error) {
  std::string text, reason;
  if (!ReadInputFile(path, kMaxScriptBytes, text, reason)) {
    error = "cannot read the script " + path + ": " + reason;
    return false;
  }
  return input.ParseScript(text, error);
}

}  // namespace

bool Program::Configure(const CommandLine& line, std::string& error) {
  if (!line.script.empty() && !LoadScript(input, line.script, error)) return false;
  if (!line.log.empty() && !log.SetTranscript(line.log)) {
    error = log.TranscriptFailure();
    return false;
  }
  input.SetNoMouse(line.noMouse);
  input.SetAudibleBeep(true);
  memory.SetLimit(line.memory);
  screenshotPath = line.screenshot;
  if (!line.exportDirectory.empty()) {
    // Every response would fail to write into a directory that is not there.
    std::error_code e;
    if (!std::filesystem::is_directory(line.exportDirectory, e)) {
      error = "--export " + line.exportDirectory + ": " +
              (std::filesystem::exists(line.exportDirectory, e) ? "Not a directory"
                                                                 : "No such directory");
      return false;
    }
    exportDirectory = line.exportDirectory;
  }
  return true;
}

void Program::Start(const CommandLine& line) {
  AllocateCurveArrays(curves, memory);
  commandLineDriver = line.driver;
  graphicsDriver = line.driver;
  graphicsMode = line.mode;
  if (!StartGraphics(ui, graphicsDriver, graphicsMode)) RunTimeError(GraphicsNotFound);

  // Headless, the warnings and refusals of the log are also said on standard error.
  if (display->Headless())
    log.Echo().SetWriter([](const std::string& warning) { std::cerr << warning << "\n"; });
  PlotColours = PlotColoursFor(commandLineDriver, graphics.MaxColour());
  int xAspect = 1, yAspect = 1;
  graphics.AspectRatio(xAspect, yAspect);
  aspectRatio = static_cast<double>(yAspect) / static_cast<double>(xAspect);

  BuildScreenObjects(*this, line.filename);
  (void)OpenWindow(ui, *screen.MainWindow);
  (void)OpenWindow(ui, *screen.DirectoryWindow);
  // A first parameter whose name (as the field holds it) contains ".bat" is a batch
  // parameter file.
  batchMode = !line.positionals.empty() && screen.filename->edit.text.find(".bat") != std::string::npos;
}

void Program::Interact() {
  try {
    RunEventLoop(ui, *screen.NetlistForm);
  } catch (const InputEnded&) {
    // No more input (script used up, window closed): the same end as "quit".
  }
}

int Program::Run(const CommandLine& line) {
  Start(line);
  if (batchMode) {
    bool goOn = false;
    try {
      goOn = RunBatchMode(*this);
    } catch (const FatalErrorException& e) {
      return EndAfterFatalError(e.what());
    } catch (const InputEnded&) {
      return Finish();
    }
    // Headless without a script there is nobody to go on with: the run ends with the
    // plot on the screen and the report written.
    if (!goOn || (display->Headless() && !input.HasScript())) {
      if (!exportDirectory.empty()) ShowPlotAlone(*this);
      return EndAfterBatch();
    }
  }
  return RunInteractive();
}

int Program::RunInteractive() {
  try {
    Interact();
  } catch (const FatalErrorException& e) {
    return EndAfterFatalError(e.what());
  }
  // A headless batch run that a script went on with still owes its report.
  return batchMode && Unattended() ? EndAfterBatch() : Finish();
}

bool Program::Unattended() const {
  return display->Headless() || (batchMode && !batch.goOn);
}

int Program::EndAfterFatalError(const std::string& message) {
  const bool unattended = Unattended();
  // Nobody reads the log of an unattended run: the message goes to standard error as one
  // line of its own, not also as the log's "* Error:" line.
  log.Echo().Hold(unattended);
  ShowFatalError(*this, message, unattended ? KeyWait::No : KeyWait::Yes);
  log.Echo().Hold(false);
  const int code = Finish();
  if (!unattended) return code;
  std::cerr << "zolk: " << message << "\n";
  return FatalErrorEnd;
}

int Program::EndAfterBatch() {
  const int code = Finish();
  const std::string failure = BatchFailureText(batch, screen.reportFilename->edit.text);
  if (failure.empty()) return code;
  std::cerr << "zolk: " << failure << "\n";
  return batch.outcome == BatchOutcome::NothingComputed ? NothingComputed : ReportNotWritten;
}

bool Program::LeaveGraphics() {
  bool imagesWritten = !input.SnapshotFailed();
  screenshotWritten = false;
  std::string reason;
  if (!screenshotPath.empty() && graphics.Started()) {
    screenshotWritten = WritePng(graphics, screenshotPath, &reason);
    if (!screenshotWritten) {
      std::cerr << "zolk: cannot write the screenshot " << screenshotPath << ": " << reason << "\n";
      imagesWritten = false;
    }
  }
  EnterTextMode(graphics, display.get());
  return imagesWritten;
}

int Program::Finish() {
  const bool imagesWritten = LeaveGraphics();
  if (report.reportFileOpen) CloseReportFile(*this);
  // A headless batch run says where its results are.
  if (batchMode && display->Headless()) {
    const std::string summary =
        BatchSummary(batch.reportName, screenshotWritten ? screenshotPath : "");
    if (!summary.empty()) WriteConsoleLine(summary);
    if (!exported.empty())
      WriteConsoleLine("Exported " + std::to_string(exported.size()) + " files into " + exportDirectory);
  }
  log.Echo().Flush();
  const bool transcriptComplete = log.CloseTranscript();
  // A lost export file is lost output like a lost screen image (standard error has it).
  return OutputLossExitCode(transcriptComplete, imagesWritten && !exportFailed);
}

bool CloseReportFile(Program& p) { return CloseReportStream(p.report); }

int EndAfterRunTimeError(Program* program, int code, const std::string& where) {
  if (program) {
    program->LeaveGraphics();
    // The report is closed too, not left to the end of the process: every block in it is
    // whole, and the user hears of it if even closing fails.
    if (program->report.reportFileOpen && !CloseReportFile(*program)) {
      std::cerr << "zolk: the report file " << program->report.name
                << " could not be completed\n";
    }
    // The run-time error's code is the exit code even when output was lost as well.
    program->log.CloseTranscript();
  }
  PrintExitReport(code, where);
  // The exit report is on the text screen; a run nobody watches says it on standard
  // error as well, where a script looks.
  if (program && program->Unattended())
    std::cerr << "zolk: " << RunTimeMessage(code, where) << "\n";
  return code;
}

namespace {

// --help and --version: their text is all they do, so text that did not reach standard
// output (a full disk, a closed pipe) is a failure.
int PrintInformation(const std::string& text) {
  std::cout << text << std::flush;
  if (std::cout) return 0;
  std::cerr << "zolk: cannot write to standard output\n";
  return TranscriptLost;
}

}  // namespace

int RunProgram(int argc, char** argv) {
  KeepFreedMemoryForReuse();
  IgnoreBrokenPipes();
  InstallOutputSignalHandlers();
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  CommandLine line;
  std::string error;
  switch (ParseCommandLine(args, line, error)) {
    case CommandLineStatus::Help: return PrintInformation(UsageText());
    case CommandLineStatus::Version: return PrintInformation(VersionText() + "\n");
    case CommandLineStatus::UnknownOption:
      std::cerr << "zolk: " << error << "\n\n" << UsageText();
      return 2;
    case CommandLineStatus::Error:
      std::cerr << "zolk: " << error << "\nTry 'zolk --help' for more information.\n";
      return 2;
    case CommandLineStatus::Run: break;
  }

  std::unique_ptr<Program> program;
  try {
    std::unique_ptr<Display> display = MakeDisplay(line.video, error);
    if (!display) {
      // A display that cannot start is a graphics system that cannot start. No window
      // opened, so nobody but the terminal or the script hears why.
      std::cerr << "zolk: " << error << "\n";
      RunTimeError(GraphicsNotFound);
    }
    program = std::make_unique<Program>(std::move(display));
    if (!program->Configure(line, error)) {
      std::cerr << "zolk: " << error << "\n";
      return 2;
    }
    return program->Run(line);
  } catch (const RunTimeErrorException& e) {
    return EndAfterRunTimeError(program.get(), e.code(), e.where());
  } catch (const std::bad_alloc&) {
    return EndAfterRunTimeError(program.get(), HeapOverflow);
  }
}

}  // namespace zolk
