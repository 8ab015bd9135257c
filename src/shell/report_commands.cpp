// The report file commands: a request from the plot or message menu, the "Open" button of
// ReportForm and "close report file". The texts come from the report module; here the
// form fields are read and the outcome goes to the message log.
#include "shell/report_commands.h"

#include "circuit/netlist_reader.h"
#include "reports/report_file.h"
#include "reports/report_text.h"
#include "shell/form_parameters.h"
#include "shell/noise_commands.h"
#include "shell/program.h"
#include "ui/objects.h"
#include "ui/text_area.h"
#include "ui/window_stack.h"

namespace zolk {

namespace {

constexpr const char* kWriteFailure = "* Failure in writting file";
constexpr std::size_t kFieldText = 60;

TransientTableParameters CurrentTransientTable(const Program& p) {
  const TransientParameters t = CurrentTransientParameters(p);
  return {NumeratorLabel(t.numerator, p.circuit), t.samplingFrequency, static_cast<int>(t.input),
          t.amplitude, t.sinFrequency, t.sinPhase, t.inputFile};
}

// Writes one block into the open report; its message says whether every byte arrived.
// The text is built whole first, so a block is never left half written.
void WriteContent(Program& p, int content) {
  std::string text, written;
  switch (content) {
    case FrequencyTable:
      text = FrequencyTableText(CurrentFrequencyTable(p), p.curves, p.frequency.lastComputed);
      // With the noise curve on, its block follows the table (nothing when it is refused).
      if (p.frequencyWindow.showNoiseCurve) text += NoiseReportBlock(p);
      written = "Frequency response table written";
      break;
    case TransientTable:
      text = TransientTableText(CurrentTransientTable(p), p.curves, p.transient.lastStored);
      written = "Transient response table written";
      break;
    default:
      text = MessagesBlockText(StoredText(*p.screen.MessageLogArea));
      written = "Messages written";
      break;
  }
  p.log.WriteMessage(WriteReportBlock(p.report, text) ? written : kWriteFailure);
}

bool ContentValid(const Program& p, int content) {
  switch (content) {
    case FrequencyTable: return p.stages.Has(Stage::FrequencyResponse);
    case TransientTable: return p.stages.Has(Stage::Transient);
    default: return true;
  }
}

}  // namespace

FrequencyTableParameters CurrentFrequencyTable(const Program& p) {
  const ScreenObjects& s = p.screen;
  FrequencyTableParameters t;
  t.numeratorLabel = NumeratorLabel(CurrentNumeratorSelection(p), p.circuit);
  t.samplingFrequency = s.samplingFrequency->edit.realValue;
  t.samplingMode = s.samplingMode->list.selection;
  t.unit = static_cast<FrequencyUnit>(s.frequencyUnit->list.selection);
  t.deviations = p.frequency.deviationsEnabled;
  t.deviation = static_cast<DeviationKind>(s.deviation->list.selection);
  t.gainDiscounted = s.gainDiscount->list.selection == static_cast<int>(GainDiscount::On) &&
                     p.stages.Has(Stage::Sensitivities);
  // The variability in force now, not when the sweep ran.
  t.variability = s.variability->edit.realValue;
  return t;
}

void RequestReport(Program& p, ReportContent content) {
  if (!ContentValid(p, content)) {
    p.log.WriteMessage("* Nothing to save");
    return;
  }
  if (p.report.reportFileOpen) {
    WriteContent(p, content);
    return;
  }
  if (!p.stages.Has(Stage::Netlist)) {
    p.log.WriteMessage("* No netlist read");
    return;
  }
  ScreenObjects& s = p.screen;
  ProposeReport(p, content);
  const bool wasOpen = s.ReportForm->frame.isOpen;
  (void)OpenWindow(p.ui, *s.ReportForm);
  // Raising an open form puts back its old picture; show the new name in it.
  if (wasOpen && p.ui.topWindow == s.ReportForm) RedrawObject(p.ui, *s.reportFilename);
}

void ProposeReport(Program& p, ReportContent content) {
  p.screen.reportFilename->edit.text = (p.baseName + ".olk").substr(0, kFieldText);
  p.report.pendingReportContent = content;
}

void OpenReport(Program& p) {
  ScreenObjects& s = p.screen;
  (void)CloseWindow(p.ui, *s.ReportForm);
  // The form may have stayed open while the curve it was asked for went stale (another
  // netlist, a changed range or unit): its arrays would be written under the new labels.
  if (!ContentValid(p, p.report.pendingReportContent)) {
    p.log.WriteMessage("* Nothing to save");
    return;
  }
  const std::string header = ReportHeaderText(CircuitTitle(p.baseName), p.circuit.nodeCount,
                                              p.circuit.phaseCount, p.report.clock());
  if (!CreateReport(p.report, s.reportFilename->edit.text, header)) {
    p.log.WriteMessage(kWriteFailure);
    return;
  }
  WriteContent(p, p.report.pendingReportContent);
}

void CloseReport(Program& p) {
  if (!p.report.reportFileOpen) {
    p.log.WriteMessage("* No report file open");
    return;
  }
  // Every block was checked when it was written; a failure here is one more.
  if (!CloseReportFile(p)) p.log.WriteMessage(kWriteFailure);
  p.log.WriteMessage("Report file " + p.screen.reportFilename->edit.text + " closed");
}

}  // namespace zolk
