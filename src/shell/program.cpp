#include "shell/program.h"

#include <iostream>
#include <new>
#include <vector>

#include "common/errors.h"
#include "common/input_file.h"
#include "platform/console.h"
#include "shell/exit_report.h"
#include "shell/fatal_error_handler.h"
#include "shell/program_state.h"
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
  return true;
}

void Program::Start(const CommandLine& line) {
  AllocateCurveArrays(curves, memory);
  commandLineDriver = line.driver;
  graphicsDriver = line.driver;
  graphicsMode = line.mode;
  if (!StartGraphics(ui, graphicsDriver, graphicsMode)) RunTimeError(GraphicsNotFound);

  PlotColours = PlotColoursFor(commandLineDriver, graphics.MaxColour());
  int xAspect = 1, yAspect = 1;
  graphics.AspectRatio(xAspect, yAspect);
  aspectRatio = static_cast<double>(yAspect) / static_cast<double>(xAspect);

  BuildScreenObjects(*this, line.filename);
  OpenWindow(ui, *screen.MainWindow);
  OpenWindow(ui, *screen.DirectoryWindow);
  // A ".bat" name would start batch mode, which this program does not have yet: it
  // starts interactively as for any other name.
  batchMode = false;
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
  return RunInteractive();
}

int Program::RunInteractive() {
  try {
    Interact();
  } catch (const FatalErrorException& e) {
    ShowFatalError(*this, e.what());
  }
  return Finish();
}

bool Program::LeaveGraphics() {
  bool imagesWritten = !input.SnapshotFailed();
  std::string reason;
  if (!screenshotPath.empty() && graphics.Started() && !WritePng(graphics, screenshotPath, &reason)) {
    std::cerr << "zolk: cannot write the screenshot " << screenshotPath << ": " << reason << "\n";
    imagesWritten = false;
  }
  EnterTextMode(graphics, display.get());
  return imagesWritten;
}

int Program::Finish() {
  const bool imagesWritten = LeaveGraphics();
  if (report.reportFileOpen) CloseReportFile(*this);
  const bool transcriptComplete = log.CloseTranscript();
  return OutputLossExitCode(transcriptComplete, imagesWritten);
}

void Program::LeaveAfterRunTimeError() {
  LeaveGraphics();
  log.CloseTranscript();
}

void CloseReportFile(Program& p) {
  if (p.report.stream.is_open()) p.report.stream.close();
  p.report.reportFileOpen = false;
}

int RunProgram(int argc, char** argv) {
  IgnoreBrokenPipes();
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  CommandLine line;
  std::string error;
  switch (ParseCommandLine(args, line, error)) {
    case CommandLineStatus::Help: std::cout << UsageText(); return 0;
    case CommandLineStatus::Version: std::cout << VersionText() << "\n"; return 0;
    case CommandLineStatus::Error:
      std::cerr << "zolk: " << error << "\nTry 'zolk --help' for more information.\n";
      return 2;
    case CommandLineStatus::Run: break;
  }

  std::unique_ptr<Program> program;
  try {
    std::unique_ptr<Display> display = MakeDisplay(line.video, error);
    if (!display) {
      // A display that cannot start is a graphics system that cannot start.
      WriteConsoleLine(error);
      RunTimeError(GraphicsNotFound);
    }
    program = std::make_unique<Program>(std::move(display));
    if (!program->Configure(line, error)) {
      std::cerr << "zolk: " << error << "\n";
      return 2;
    }
    return program->Run(line);
  } catch (const RunTimeErrorException& e) {
    // The run-time error's code is the exit code even when output was lost as well.
    if (program) program->LeaveAfterRunTimeError();
    PrintExitReport(e.code());
    return e.code();
  } catch (const std::bad_alloc&) {
    if (program) program->LeaveAfterRunTimeError();
    PrintExitReport(HeapOverflow);
    return HeapOverflow;
  }
}

}  // namespace zolk
