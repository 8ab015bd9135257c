#include "shell/batch_mode.h"

#include <algorithm>

#include "common/errors.h"
#include "common/input_file.h"
#include "common/number_text.h"
#include "reports/batch_parameters.h"
#include "shell/commands.h"
#include "shell/program_state.h"

namespace zolk {

namespace {

constexpr int kFrequencyResponse = 1;
constexpr int kGoOn = 1;

// The values go straight into the fields: no limits, no field actions.
void WriteFields(ScreenObjects& s, const BatchParameters& v) {
  s.numberOfPhases->intValue = v.phases;
  s.sensitivityNode->intValue = v.sensitivityNode;
  s.outputNode->intValue = v.outputNode;
  s.samplingFrequency->realValue = v.samplingFrequency;
  s.samplingMode->selection = v.samplingMode;
  s.minimumFrequency->realValue = v.minimumFrequency;
  s.maximumFrequency->realValue = v.maximumFrequency;
  s.minimumGain->realValue = v.minimumGain;
  s.maximumGain->realValue = v.maximumGain;
  s.minimumDelay->realValue = v.minimumDelay;
  s.maximumDelay->realValue = v.maximumDelay;
  s.scale->selection = v.scale;
  s.frequencyUnit->selection = v.frequencyUnit;
  s.segments->intValue = v.segments;
  s.doSensitivity->selection = v.doSensitivity;
  s.variability->realValue = v.variability;
  s.minimumVoltage->realValue = v.minimumVoltage;
  s.maximumVoltage->realValue = v.maximumVoltage;
  s.firstPhaseStep->intValue = v.firstPhaseStep;
  s.phaseSteps->intValue = v.phaseSteps;
  s.segmentsPerPhase->intValue = v.segmentsPerPhase;
  s.input->selection = v.input;
  s.plotInput->selection = v.plotInput;
  s.inputFile->text = v.inputFile;
  s.amplitude->realValue = v.amplitude;
  s.sinFrequency->realValue = v.sinFrequency;
  s.sinPhase->realValue = v.sinPhase;
}

// An option number names one of the list's options; any other number would run the
// commands on a choice the program does not have (a frequency response without its
// sampling factor, a transient with no input) and report it as done.
void CheckOptions(const ScreenObjects& s, const BatchParameters& v) {
  struct Option {
    int line;  // of the batch file's table
    const UiObject* list;
    int value;
  };
  for (const Option& o : {Option{6, s.samplingMode, v.samplingMode}, Option{10, s.scale, v.scale},
                          Option{11, s.frequencyUnit, v.frequencyUnit},
                          Option{13, s.doSensitivity, v.doSensitivity},
                          Option{17, s.input, v.input}, Option{18, s.plotInput, v.plotInput}}) {
    const int count = o.list->itemCount();
    if (o.value < 1 || o.value > count)
      FatalError("Line " + IntText(o.line) + " (" + o.list->title + "): option " +
                 IntText(o.value) + " outside 1.." + IntText(count));
  }
}

// The batch file's output and sensitivity nodes are checked against the circuit read:
// the form would put node 1 in place of a node the circuit does not have, and the report
// would tabulate another output than the one asked for.
void CheckNodes(const Program& p, const BatchParameters& v) {
  if (!p.netlistRead) return;
  const int nodes = p.circuit.variableCount;
  auto check = [&](int line, const char* title, int node) {
    if (node < 1 || node > nodes)
      FatalError("Line " + IntText(line) + " (" + title + "): node " + IntText(node) +
                 " outside 1.." + IntText(nodes));
  };
  check(4, "Output node", v.outputNode);
  if (v.doSensitivity == static_cast<int>(YesNo::Yes))
    check(3, "Output node for sensitivity", v.sensitivityNode);
}

BatchParameters ReadParameters(Program& p, const std::string& name) {
  // Every value is read before anything changes, so a malformed number ends the run
  // before a report is created or an old one overwritten.
  const BatchReadResult read = ReadBatchFile(name);
  if (read.status == BatchReadStatus::NotFound) FatalError("File " + name + " not found.");
  if (read.status == BatchReadStatus::CannotOpen)
    FatalError("File " + name + " cannot be opened: " + read.where);
  if (read.status == BatchReadStatus::MalformedNumber)
    RunTimeError(InvalidNumericalFormat, read.where);
  p.batch.goOn = read.values.continuation == kGoOn;
  return read.values;
}

bool AnyElementSelected(const Circuit& circuit) {
  return std::any_of(circuit.elements.begin(), circuit.elements.end(),
                     [](const Element& e) { return e.selected; });
}

void WriteBatchReport(Program& p, bool frequency) {
  const bool computed =
      frequency ? p.frequency.frequencyResponseValid : p.transient.transientValid;
  // A response that was refused or never ran leaves nothing to tabulate: the report
  // says "* Nothing to save" and no file is created.
  ProposeReport(p, frequency ? FrequencyTable : TransientTable);
  // A transient that stopped before the window's first phase step has no row to give.
  if (!frequency && computed && p.transient.lastStored < 0) {
    p.batch.outcome = BatchOutcome::NothingComputed;
    p.batch.failure = "the transient stopped before its first phase step";
    return;
  }
  OpenReport(p);
  if (p.report.reportFileOpen && p.report.lastBlockComplete) {
    p.batch.reportName = p.report.name;
    p.batch.outcome = BatchOutcome::ReportWritten;
  } else if (!computed) {
    p.batch.outcome = BatchOutcome::NothingComputed;
  } else {
    p.batch.outcome = BatchOutcome::ReportNotWritten;
    p.batch.failure = p.report.failure;
    // The report is closed at once: a header without its table never takes the name.
    if (p.report.reportFileOpen) CloseReportFile(p);
  }
}

}  // namespace

bool RunBatchMode(Program& p) {
  ScreenObjects& s = p.screen;
  const std::string name = s.filename->text;
  const BatchParameters v = ReadParameters(p, name);
  CheckOptions(s, v);
  WriteFields(s, v);

  // The ".bat" goes; the rest names the circuit, to which the reader adds ".net".
  s.filename->text = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
  ReadNetlistCommand(p);
  CheckNodes(p, v);
  RunAnalysis(p);
  const bool frequency = v.response == kFrequencyResponse;
  const bool selectionRead =
      s.doSensitivity->selection != static_cast<int>(YesNo::Yes) || ReadSelectionFile(p);
  // Without its file the selection is the netlist's default (the transconductors); when
  // that selects nothing, the deviation columns would be all zero: better no table.
  if (frequency && !selectionRead && p.netlistRead && !AnyElementSelected(p.circuit)) {
    ProposeReport(p, FrequencyTable);  // names the report that is not written
    p.batch.outcome = BatchOutcome::NothingComputed;
    p.batch.failure =
        "the selection file " + SelectionFileName(p) + " was not read and no element is selected";
    return p.batch.goOn;
  }
  if (frequency) {
    FrequencyResponseCommand(p, nullptr);
  } else {
    TransientCommand(p);
  }

  // A headless run shows its plot in a picture beside the report.
  if (p.display->Headless() && p.screenshotPath.empty()) p.screenshotPath = p.baseName + ".png";
  WriteBatchReport(p, frequency);
  return p.batch.goOn;
}

std::string BatchFailureText(const BatchRun& run, const std::string& reportName) {
  std::string text;
  switch (run.outcome) {
    case BatchOutcome::ReportWritten: return "";
    case BatchOutcome::NothingComputed:
      text = "no report written: " +
             (run.failure.empty() ? "the response was not computed" : run.failure);
      break;
    case BatchOutcome::ReportNotWritten:
      text = "the report " + reportName + " was not written" +
             (run.failure.empty() ? "" : ": " + run.failure);
      break;
  }
  if (!reportName.empty() && IsRegularFile(reportName))
    text += "; " + reportName + " is an older report, left as it was";
  return text;
}

std::string BatchSummary(const std::string& reportName, const std::string& screenshot) {
  if (reportName.empty() && screenshot.empty()) return "";
  if (reportName.empty()) return "Wrote " + screenshot;
  if (screenshot.empty()) return "Wrote " + reportName;
  return "Wrote " + reportName + " and " + screenshot;
}

}  // namespace zolk
