/*
 * Gathers valid results and the current form values into in-memory files, then passes them to a
 * single writer. The automatic exports do nothing without an export directory, while the menu
 * export picks its files by the window on top and needs none. The functions that compose files
 * only read the program; the writer records what succeeded or failed, and KeepRetainedCurve alone
 * changes the kept curves. That function has to run before a new sweep replaces the curve arrays,
 * because it copies the old curve out of them.
 */
#include "shell/export_commands.h"

#include <string>
#include <vector>

#include "circuit/netlist_reader.h"
#include "common/output_file.h"
#include "reports/export_files.h"
#include "shell/form_parameters.h"
#include "shell/plot_on_top.h"
#include "shell/plot_parameters.h"
#include "shell/program.h"
#include "shell/report_commands.h"

namespace zolk {

namespace {

// Decides whether a written file is announced in the log; a failure is logged in both cases.
enum class Confirm { No, Yes };

// Writes each file whole; a failure is a "* " line (on standard error too when nobody
// watches) and makes the run end with the code of lost output.
void WriteFiles(Program& p, const std::string& directory, const std::vector<ExportFile>& files,
                Confirm confirm) {
  // One failed file does not stop the others: the loop goes on, and exportFailed stays set even if
  // the later files succeed.
  for (const ExportFile& file : files) {
    const std::string path = ExportPath(directory, p.baseName, file.what);
    std::string reason;
    OutputFile out;
    // The chain stops at the first step that fails, so a file that could not be opened or
    // completely written is never committed, and reason comes from the step that failed.
    const bool written = out.Open(path, reason) &&
                         out.Write(file.text.data(), file.text.size(), reason) &&
                         out.CommitAndClose(reason);
    if (!written) {
      p.exportFailed = true;
      p.log.WriteMessage("* Cannot write " + path + ": " + reason);
      continue;
    }
    // Reached only after the commit, so a path listed in exported stands for a complete file.
    p.exported.insert(path);
    if (confirm == Confirm::Yes) p.log.WriteMessage("Exported " + path);
  }
}

// The caller supplies the numerator, because the transient and spectrum exports take it from their
// own parameters; the sampling mode and frequency are read from the form here.
FigureTitle TitleOf(const Program& p, const NumeratorSelection& selection) {
  const ScreenObjects& s = p.screen;
  return {CircuitTitle(p.baseName), NumeratorLabel(selection, p.circuit),
          ChoiceLabel(kSamplingModeOptions, s.samplingMode->list.selection),
          static_cast<double>(s.samplingFrequency->edit.realValue), ""};
}

// No value means the roots were not computed, whereas an empty vector means they were computed and
// there are none.
std::optional<std::vector<RootValue>> Roots(bool computed, const RootTable& table) {
  if (!computed) return std::nullopt;
  std::vector<RootValue> roots;
  // The root table counts from 1: with count 3 the loop reads elements 1, 2 and 3 and leaves
  // element 0 out.
  for (int k = 1; k <= table.count; ++k)
    roots.push_back({table.re[static_cast<std::size_t>(k)], table.im[static_cast<std::size_t>(k)]});
  return roots;
}

// The current numerator composed from the form, over the analysis' denominator.
FunctionExport CurrentFunction(const Program& p) {
  const ScreenObjects& s = p.screen;
  const NumeratorSelection selection = CurrentNumeratorSelection(p);
  FunctionExport f;
  f.circuit = CircuitTitle(p.baseName);
  f.numeratorLabel = NumeratorLabel(selection, p.circuit);
  f.function = {ComposeNumerator(selection, p.circuit, p.results, CurrentMinimum(p)),
                p.results.denominator, p.circuit.phaseCount,
                static_cast<SamplingMode>(s.samplingMode->list.selection)};
  f.samplingFrequency = static_cast<double>(s.samplingFrequency->edit.realValue);
  // Poles and zeros are separate stages, so either set can be present without the other.
  f.poles = Roots(p.stages.Has(Stage::Poles), p.roots.poles);
  f.zeros = Roots(p.stages.Has(Stage::Zeros), p.roots.zeros);
  f.conditionNumber = ConditionNumber(p.results);
  f.cleaningWarnings = p.results.cleaningWarnings;
  return f;
}

std::vector<ExportFile> FrequencyFiles(const Program& p) {
  const FrequencyPlotParameters view = CurrentFrequencyPlotParameters(p);
  const NumeratorSelection selection = CurrentNumeratorSelection(p);
  FrequencyExport e;
  e.figure.title = TitleOf(p, selection);
  e.table = CurrentFrequencyTable(p);
  // The export borrows the curves, references and retained curves by pointer instead of copying
  // them; they belong to the Program and are read before this function returns.
  e.curves = &p.curves;
  e.lastComputed = p.frequency.lastComputed;
  e.references = &p.references;
  e.retained = &p.retainedCurves;
  e.figure.minimumFrequency = static_cast<double>(view.sweep.minimumFrequency);
  e.figure.maximumFrequency = static_cast<double>(view.sweep.maximumFrequency);
  // Choosing the logarithmic scale is not enough: when NeedsLinearScale holds for the sweep, the
  // figure gets a linear axis.
  e.figure.logarithmic = view.sweep.scale == FrequencyScale::Log && !NeedsLinearScale(view.sweep);
  e.figure.minimumGain = static_cast<double>(view.minimumGain);
  e.figure.maximumGain = static_cast<double>(view.maximumGain);
  e.figure.minimumDelay = static_cast<double>(view.minimumDelay);
  e.figure.maximumDelay = static_cast<double>(view.maximumDelay);
  e.figure.showPhase = p.frequencyWindow.showPhaseCurve;
  e.figure.showDelay = p.frequencyWindow.showDelayCurve;
  std::vector<ExportFile> files{FunctionFile(CurrentFunction(p))};
  for (ExportFile& f : FrequencyResponseFiles(e)) files.push_back(std::move(f));
  // The noise density the plot shows, at the same points.
  if (p.frequencyWindow.showNoiseCurve && p.noiseCurveLast >= 0) {
    // The table stops at the smaller of the two last indexes. With noise up to index 40 and the
    // response up to index 25, the last index is 25, so no noise row lies beyond the computed
    // response.
    const NoiseColumns noise{&p.noiseCurve, &p.noiseDensity, &p.noiseInputDensity};
    files.push_back({"noise.csv", NoiseCsvText(e.table.unit, p.curves.FrequencyPoints, noise,
                                               std::min(p.noiseCurveLast, p.frequency.lastComputed))});
  }
  return files;
}

std::vector<ExportFile> TransientExportFiles(const Program& p) {
  const TransientParameters t = CurrentTransientParameters(p);
  const ScreenObjects& s = p.screen;
  TransientExport e;
  e.figure.title = TitleOf(p, t.numerator);
  e.curves = &p.curves;
  e.lastStored = p.transient.lastStored;
  const TransientView& v = p.transient.view;
  e.steps = {v.pointsPerStep, v.firstPhaseStep, v.phaseCount};
  // The shown phase steps, as the window's time axis has them.
  const double dt = 1 / v.stepsPerSecond;
  // Both ends are phase step numbers multiplied by the step length. With dt 0.001 s, first step 5
  // and 20 phase steps, the axis runs from 0.005 s to 0.025 s. The first step comes from the
  // stored view, the number of steps from the form.
  e.figure.startTime = v.firstPhaseStep * dt;
  e.figure.endTime = (v.firstPhaseStep + t.phaseSteps) * dt;
  e.figure.minimumVoltage = static_cast<double>(s.minimumVoltage->edit.realValue);
  e.figure.maximumVoltage = static_cast<double>(s.maximumVoltage->edit.realValue);
  e.figure.showInput = s.plotInput->list.selection == static_cast<int>(YesNo::Yes);
  e.references = &p.references;
  return TransientFiles(e);
}

std::vector<ExportFile> PoleZeroFiles(const Program& p) {
  // The function is built once and its roots go into both files, so the JSON and the figure show
  // the same poles and zeros.
  const FunctionExport f = CurrentFunction(p);
  const PoleZeroView view = CurrentPoleZeroView(p);
  const PoleZeroFigure figure{TitleOf(p, CurrentNumeratorSelection(p)), p.circuit.phaseCount,
                              static_cast<double>(view.realMinimum),
                              static_cast<double>(view.imagMinimum),
                              static_cast<double>(view.height), f.poles, f.zeros};
  return {FunctionFile(f), PoleZeroFile(figure)};
}

bool Exporting(const Program& p) { return !p.exportDirectory.empty(); }

}  // namespace

void ExportFunction(Program& p) {
  if (Exporting(p) && p.stages.Has(Stage::Analysis))
    WriteFiles(p, p.exportDirectory, {FunctionFile(CurrentFunction(p))}, Confirm::No);
}

void ExportFrequencyResponse(Program& p) {
  if (Exporting(p) && p.stages.Has(Stage::FrequencyResponse))
    WriteFiles(p, p.exportDirectory, FrequencyFiles(p), Confirm::No);
}

void ExportTransient(Program& p) {
  if (Exporting(p) && p.stages.Has(Stage::Transient))
    WriteFiles(p, p.exportDirectory, TransientExportFiles(p), Confirm::No);
}

void ExportPoleZero(Program& p) {
  // One computed set of roots is enough; the other is then passed on as not computed.
  if (Exporting(p) && (p.stages.Has(Stage::Poles) || p.stages.Has(Stage::Zeros)))
    WriteFiles(p, p.exportDirectory, PoleZeroFiles(p), Confirm::No);
}

void ExportSpectrum(Program& p, const SpectrumParameters& parameters, const SpectrumResult& spectrum) {
  // No stage is tested here, since the spectrum and its parameters come from the caller and not
  // from the Program.
  if (!Exporting(p)) return;
  const FrequencyPlotParameters view = CurrentFrequencyPlotParameters(p);
  SpectrumExport e;
  e.figure.title = TitleOf(p, parameters.numerator);
  e.spectrum = spectrum;
  e.unit = parameters.unit;
  e.figure.inputFrequency = parameters.inputFrequency;
  e.figure.minimumFrequency = parameters.minimumFrequency;
  e.figure.maximumFrequency = parameters.maximumFrequency;
  // The scale and the gain limits follow the frequency plot's settings, while the frequency range
  // above is the spectrum's own.
  e.figure.logarithmic = view.sweep.scale == FrequencyScale::Log && !NeedsLinearScale(view.sweep);
  e.figure.minimumGain = static_cast<double>(view.minimumGain);
  e.figure.maximumGain = static_cast<double>(view.maximumGain);
  // The gain curve joins the figure only while it is valid; otherwise these three fields keep
  // their defaults.
  if (p.stages.Has(Stage::FrequencyResponse)) {
    e.figure.frequencies = p.curves.FrequencyPoints.data();
    e.figure.gain = p.curves.GainCurve.data();
    // lastComputed is an index and count a number of points, hence the 1: a last index of 99 means
    // 100 points.
    e.figure.count = p.frequency.lastComputed + 1;
  }
  WriteFiles(p, p.exportDirectory, SpectrumFiles(e), Confirm::No);
}

void ExportSensitivities(Program& p, const SensitivityListing& listing) {
  if (!Exporting(p)) return;
  // The unit is read from the form at export time, as the listing is passed without one.
  const auto unit = static_cast<FrequencyUnit>(p.screen.frequencyUnit->list.selection);
  WriteFiles(p, p.exportDirectory, {SensitivityFile(listing, unit)}, Confirm::No);
}

void KeepRetainedCurve(Program& p) {
  if (!p.frequencyWindow.retain) {
    p.retainedCurves.clear();
    return;
  }
  // A valid curve is only redrawn, in the same place: nothing new stays under it.
  const int last = p.frequency.lastComputed;
  // A negative last index means there is no curve to keep.
  if (p.stages.Has(Stage::FrequencyResponse) || last < 0) return;
  const CurveArrays& c = p.curves;
  // Copies elements 0 to last, or fewer when the array is shorter: with last 4, an array of 3
  // values gives 3 and an empty one gives none.
  const auto upTo = [last](const std::vector<double>& v) {
    return std::vector<double>(v.begin(), v.begin() + std::min<long>(last + 1, static_cast<long>(v.size())));
  };
  p.retainedCurves.push_back({upTo(c.FrequencyPoints), upTo(c.GainCurve), upTo(c.PhaseCurve), upTo(c.DelayCurve)});
  // Each call adds at most one curve, so a single erase restores the limit: a ninth curve pushes
  // out the first.
  if (p.retainedCurves.size() > kRetainedCurves) p.retainedCurves.erase(p.retainedCurves.begin());
}

void ExportPlotOnTop(Program& p) {
  const ScreenObjects& s = p.screen;
  std::vector<ExportFile> files;
  // Each case fills files only when its stage is valid, so a stale plot ends in the same message
  // as a window with no plot.
  switch (WhichPlot(p)) {
    case PlotOnTop::Frequency:
      if (p.stages.Has(Stage::FrequencyResponse)) files = FrequencyFiles(p);
      break;
    case PlotOnTop::Transient:
      if (p.stages.Has(Stage::Transient)) files = TransientExportFiles(p);
      break;
    case PlotOnTop::Other:
      // Other does not identify the pole-zero window, so the top window is compared with it
      // directly.
      if (p.ui.topWindow == s.PoleZeroWindow && p.stages.Has(Stage::Analysis) &&
          (p.stages.Has(Stage::Poles) || p.stages.Has(Stage::Zeros)))
        files = PoleZeroFiles(p);
      break;
  }
  if (files.empty()) {
    p.log.WriteMessage("* Nothing to export");
    return;
  }
  // The directory may be empty here, because this command does not require --export.
  WriteFiles(p, p.exportDirectory, files, Confirm::Yes);
}

}  // namespace zolk
