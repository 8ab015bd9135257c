#include "shell/batch_mode.h"

#include <algorithm>

#include "common/errors.h"
#include "common/input_file.h"
#include "common/number_text.h"
#include "reports/batch_parameters.h"
#include "reports/export_files.h"
#include "shell/analysis_commands.h"
#include "shell/frequency_commands.h"
#include "shell/netlist_commands.h"
#include "shell/report_commands.h"
#include "shell/sensitivity_commands.h"
#include "shell/transient_commands.h"
#include "shell/form_table.h"
#include "shell/program.h"
#include "ui/window_stack.h"

namespace zolk {

namespace {

// The lines after the fields' values, each a switch that 1 turns on: line 21 asks for
// the frequency response (else the transient), line 22 to go on interactively (else end),
// the optional line 23 for the output noise with the frequency response (a file that
// ends before it reads 0 there).
struct BatchSwitch {
  int line;
  bool On(const BatchParameters& v) const { return v.At(line).integer == 1; }
};
constexpr BatchSwitch kFrequencyResponse{21}, kGoOn{22}, kNoise{23};

BatchValueType TypeOf(const FormItem& field) {
  switch (field.kind) {
    case ItemKind::RealField: return BatchValueType::Real;
    case ItemKind::TextField: return BatchValueType::Text;
    default: return BatchValueType::Integer;
  }
}

// A field of an optional line the file left out keeps its value.
bool Given(const FormItem& field, const BatchValue& value) {
  return value.present || field.batch.kind == BatchLine::Required;
}

// The values go straight into the fields: no limits, no field actions.
void WriteFields(ScreenObjects& s, const BatchParameters& v) {
  for (const FormItem* field : BatchFields()) {
    UiObject& object = *(s.*field->slot);
    const BatchValue& value = v.At(field->batch.line, field->batch.position);
    if (!Given(*field, value)) continue;
    switch (field->kind) {
      case ItemKind::RealField: object.edit.realValue = value.real; break;
      case ItemKind::IntegerField: object.edit.intValue = value.integer; break;
      case ItemKind::TextField: object.edit.text = value.text; break;
      case ItemKind::Choice: object.list.selection = value.integer; break;
      default: break;
    }
  }
}

// An option number names one of the list's options; any other number would run the
// commands on a choice the program does not have (a frequency response without its
// sampling factor, a transient with no input) and report it as done.
void CheckOptions(const ScreenObjects& s, const BatchParameters& v) {
  for (const FormItem* field : BatchFields()) {
    if (field->kind != ItemKind::Choice) continue;
    const UiObject& list = *(s.*field->slot);
    const BatchValue& given = v.At(field->batch.line, field->batch.position);
    if (!Given(*field, given)) continue;
    const int value = given.integer;
    const int count = list.itemCount();
    if (value < 1 || value > count)
      FatalError("Line " + IntText(field->batch.line) + " (" + list.title + "): option " +
                 IntText(value) + " outside 1.." + IntText(count));
  }
}

// The batch line of the field kept in `slot`.
int BatchLineOf(ScreenSlot slot) {
  for (const FormItem* field : BatchFields())
    if (field->slot == slot) return field->batch.line;
  return 0;
}

// The batch file's output and sensitivity nodes are checked against the circuit read, as
// the file gives them: reading the netlist puts node 1 in place of a node the circuit does
// not have, and the report would tabulate another output than the one asked for.
void CheckNodes(const Program& p, const BatchParameters& v) {
  if (!p.stages.Has(Stage::Netlist)) return;
  const int nodes = p.circuit.variableCount;
  auto check = [&](ScreenSlot slot, const char* title) {
    const int line = BatchLineOf(slot);
    const int node = v.At(line).integer;
    if (node < 1 || node > nodes)
      FatalError("Line " + IntText(line) + " (" + title + "): node " + IntText(node) +
                 " outside 1.." + IntText(nodes));
  };
  check(&ScreenObjects::outputNode, "Output node");
  if (p.screen.doSensitivity->list.selection == static_cast<int>(YesNo::Yes))
    check(&ScreenObjects::sensitivityNode, "Output node for sensitivity");
}

BatchParameters ReadParameters(Program& p, const std::string& name) {
  // Every value is read before anything changes, so a malformed number ends the run
  // before a report is created or an old one overwritten.
  // Lines 2 to 22 are required; the lines after them (the noise switch) are optional.
  const BatchReadResult read =
      ReadBatchFile(name, BatchFileLayout(), static_cast<std::size_t>(kGoOn.line - 1));
  if (read.status == BatchReadStatus::NotFound) FatalError("File " + name + " not found.");
  if (read.status == BatchReadStatus::CannotOpen)
    FatalError("File " + name + " cannot be opened: " + read.where);
  if (read.status == BatchReadStatus::MalformedNumber)
    RunTimeError(InvalidNumericalFormat, read.where);
  p.batch.goOn = kGoOn.On(read.values);
  return read.values;
}

bool AnyElementSelected(const Circuit& circuit) {
  return std::any_of(circuit.elements.begin(), circuit.elements.end(),
                     [](const Element& e) { return e.selected; });
}

void WriteBatchReport(Program& p, bool frequency) {
  const bool computed =
      p.stages.Has(frequency ? Stage::FrequencyResponse : Stage::Transient);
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

BatchLayout BatchFileLayout() {
  BatchLayout layout(kGoOn.line - 1);
  for (const FormItem* field : BatchFields()) {
    const auto line = static_cast<std::size_t>(field->batch.line - 2);
    if (line >= layout.size()) layout.resize(line + 1);
    layout[line].push_back(TypeOf(*field));
  }
  if (layout.size() < static_cast<std::size_t>(kNoise.line - 1)) layout.resize(kNoise.line - 1);
  for (const BatchSwitch& line : {kFrequencyResponse, kGoOn, kNoise})
    layout[static_cast<std::size_t>(line.line - 2)].push_back(BatchValueType::Integer);
  return layout;
}

bool RunBatchMode(Program& p) {
  ScreenObjects& s = p.screen;
  const std::string name = s.filename->edit.text;
  const BatchParameters v = ReadParameters(p, name);
  CheckOptions(s, v);
  WriteFields(s, v);

  // The ".bat" goes; the rest names the circuit, to which the reader adds ".net".
  s.filename->edit.text = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
  ReadNetlistCommand(p);
  CheckNodes(p, v);
  RunAnalysis(p);
  const bool frequency = kFrequencyResponse.On(v);
  const bool selectionRead =
      s.doSensitivity->list.selection != static_cast<int>(YesNo::Yes) || ReadSelectionFile(p);
  // Without its file the selection is the netlist's default (the transconductors); when
  // that selects nothing, the deviation columns would be all zero: better no table.
  if (frequency && !selectionRead && p.stages.Has(Stage::Netlist) && !AnyElementSelected(p.circuit)) {
    ProposeReport(p, FrequencyTable);  // names the report that is not written
    p.batch.outcome = BatchOutcome::NothingComputed;
    p.batch.failure =
        "the selection file " + SelectionFileName(p) + " was not read and no element is selected";
    return p.batch.goOn;
  }
  if (frequency) {
    p.frequencyWindow.showNoiseCurve = kNoise.On(v);
    FrequencyResponseCommand(p, nullptr);
  } else {
    TransientCommand(p);
  }

  // A headless run shows its plot in a picture beside the report, or beside the exported
  // figures.
  if (p.display->Headless() && p.screenshotPath.empty())
    p.screenshotPath = p.exportDirectory.empty() ? p.baseName + ".png"
                                                 : ExportPath(p.exportDirectory, p.baseName, "png");
  WriteBatchReport(p, frequency);
  return p.batch.goOn;
}

void ShowPlotAlone(Program& p) {
  const ScreenObjects& s = p.screen;
  // Each close puts back what the window covered; the bound guards against a window
  // whose closing opens another.
  for (int n = 0; n < 100 && p.ui.topWindow != nullptr && p.ui.topWindow != s.MainWindow &&
                  p.ui.topWindow != s.TransientWindow;
       ++n) {
    if (!CloseWindow(p.ui, *p.ui.topWindow)) break;
  }
  // The transient plot has a window of its own: the windows beneath it go too, so that
  // the picture holds that window alone.
  UiObject& plot = *s.TransientWindow;
  for (int n = 0; n < 100 && p.ui.topWindow == &plot; ++n) {
    UiObject* beneath = plot.frame.below;
    if (beneath == nullptr || beneath == &plot || !CloseWindow(p.ui, *beneath)) break;
    if (p.ui.topWindow != &plot && !OpenWindow(p.ui, plot)) break;
  }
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
