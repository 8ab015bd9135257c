// The export files of example circuits read back by another program: each circuit is
// analysed and swept in every sampling mode, its JSON, CSV, report table and SVG figures
// are written to a directory, and tests/e2e/export/check_export.py recomputes the
// response from the exported coefficients with numpy, compares the CSV with the report
// table and probes the rendered figures. Skipped when no Python with numpy was found.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "analysis/interpolation.h"
#include "circuit/netlist_fixture.h"
#include "reports/export_files.h"
#include "reports/report_text.h"
#include "responses/frequency_response.h"
#include "responses/output_spectrum.h"
#include "responses/transient_response.h"
#include "roots/root_finder.h"
#include "test_paths.h"

namespace zolk {
namespace {

// One example circuit with its analysis, filled once per example and then passed by const
// reference to the export of each sampling mode, so the modes differ in the sampling and not in
// the coefficients they start from.
struct Analysed {
  Circuit circuit;
  AnalysisResults results;
};

// One row of the test's table. fmin and fmax are in `unit` and serve as both the sweep limits and
// the figure's frequency axis, while fs is in hertz whatever the unit. The gain limits are used
// twice, for the frequency figure and for the spectrum figure.
struct Example {
  const char* file;
  int phases, outputNode;
  double fs, fmin, fmax, gmin, gmax, dmin, dmax;
  FrequencyScale scale;
  FrequencyUnit unit;
};

// Binary mode keeps the bytes as they were generated, with no line-end translation, so the checker
// reads exactly the exported text.
void Write(const std::filesystem::path& dir, const std::string& name, const std::string& text) {
  std::ofstream(dir / name, std::ios::binary) << text;
}

// Keeps two cases apart: no value means the roots were not computed, an empty list means they were
// computed and there are none.
std::optional<std::vector<RootValue>> Roots(bool computed, const RootTable& t) {
  if (!computed) return std::nullopt;
  std::vector<RootValue> roots;
  // The root table counts from 1, so entry 0 is skipped and entry `count` is included.
  for (int k = 1; k <= t.count; ++k) roots.push_back({t.re[k], t.im[k]});
  return roots;
}

// <stem>.transient.csv/.svg of a sine input, and <stem>.spectrum.csv/.svg at a tenth of fs,
// drawn over the gain curve of the frequency export.
void ExportTransientAndSpectrum(const Analysed& a, const Example& e, SamplingMode mode,
                                const FrequencyExport& frequency, const NumeratorSelection& selection,
                                const std::filesystem::path& dir, const std::string& stem) {
  const Circuit& c = a.circuit;
  TransientParameters t;
  t.input = TransientInput::Sine;
  // One sine period spans 20 sampling periods, for example 50 Hz at fs = 1000.
  t.sinFrequency = e.fs / 20;
  t.samplingFrequency = e.fs;
  t.samplingMode = mode;
  t.numerator = selection;
  t.phaseSteps = 100;
  // These arrays are separate from the sweep's: the simulation writes into them, while the
  // spectrum figure below still needs the gain curve that `frequency.curves` points to.
  CurveArrays curves;
  MemoryBudget memory;
  AllocateCurveArrays(curves, memory);
  TransientState state;
  StringSink log;
  TransientRun run(t, c, a.results);
  // A refusal leaves just this function, so the test goes on with the next mode and still reaches
  // the checker.
  ASSERT_TRUE(run.Refusal().empty()) << run.Refusal();
  run.Simulate(curves, state, Progress{}, {});
  // The time axis is worked out from the run's own parameters and phase step rather than from `t`,
  // so that it matches what was simulated.
  const TransientParameters& used = run.Parameters();
  const double dt = static_cast<double>(run.PhaseStep());
  TransientExport te;
  te.figure.title = frequency.figure.title;
  te.curves = &curves;
  te.lastStored = state.lastStored;
  te.steps = {run.PointsPerStep(), used.firstPhaseStep, c.phaseCount};
  te.figure.startTime = used.firstPhaseStep * dt;
  te.figure.endTime = (used.firstPhaseStep + used.phaseSteps) * dt;
  te.figure.minimumVoltage = -1.5;
  te.figure.maximumVoltage = 1.5;
  for (const ExportFile& file : TransientFiles(te)) Write(dir, stem + "." + file.what, file.text);

  SpectrumParameters sp;
  sp.unit = e.unit;
  // Brings fs / 10 into the example's unit, with 2π for rad/s: 100 Hz at fs = 1000, but about
  // 0.628 rad/s at fs = 1.
  sp.inputFrequency = (e.unit == FrequencyUnit::Hertz ? 1 : 6.283185307179586) * e.fs / 10;
  sp.minimumFrequency = e.fmin;
  // This is 2.5 fs. With fs = 1000 and an input of 100 Hz the limit is 2500 Hz, which takes in
  // 2·fs + 100 = 2100 but not 3·fs - 100 = 2900.
  sp.maximumFrequency = 25 * sp.inputFrequency;  // components up to k = 2
  sp.samplingFrequency = e.fs;
  sp.samplingMode = mode;
  sp.numerator = selection;
  SpectrumExport se;
  se.figure.title = frequency.figure.title;
  se.spectrum = OutputSpectrum(sp, c, a.results);
  ASSERT_TRUE(se.spectrum.refusal.empty()) << se.spectrum.refusal;
  se.unit = e.unit;
  se.figure.inputFrequency = sp.inputFrequency;
  se.figure.minimumFrequency = sp.minimumFrequency;
  se.figure.maximumFrequency = sp.maximumFrequency;
  se.figure.logarithmic = e.scale == FrequencyScale::Log;
  se.figure.minimumGain = e.gmin;
  se.figure.maximumGain = e.gmax;
  // The figure borrows the sweep's arrays, so they must stay alive and unchanged until
  // SpectrumFiles has run.
  se.figure.frequencies = frequency.curves->FrequencyPoints.data();
  se.figure.gain = frequency.curves->GainCurve.data();
  // lastComputed is the index of the last point, hence one more for the count.
  se.figure.count = frequency.lastComputed + 1;
  for (const ExportFile& file : SpectrumFiles(se)) Write(dir, stem + "." + file.what, file.text);
}

// Writes <name>.function.json, the frequency files, .olk (the report's table) and
// .pole-zero.svg for one circuit and mode, then the transient and spectrum files.
void ExportCase(const Analysed& a, const Example& e, SamplingMode mode,
                const std::filesystem::path& dir) {
  // The name up to its first dot plus the mode's number, so "sc_lowpass.net" gives "sc_lowpass-"
  // and a digit, and the modes of a circuit do not overwrite each other's files.
  const std::string name = std::string(e.file).substr(0, std::string(e.file).find('.')) + "-" +
                           std::to_string(static_cast<int>(mode));
  const Circuit& c = a.circuit;
  NumeratorSelection selection;
  selection.outputNode = e.outputNode;
  NetworkFunction f{ComposeNumerator(selection, c, a.results, 1e-10L), a.results.denominator,
                    c.phaseCount, mode};
  CurveArrays curves;
  MemoryBudget memory;
  AllocateCurveArrays(curves, memory);
  SweepParameters s;
  s.minimumFrequency = e.fmin;
  s.maximumFrequency = e.fmax;
  s.scale = e.scale;
  s.unit = e.unit;
  s.segments = 120;
  s.samplingFrequency = e.fs;
  // The context and the curve below hold pointers into `curves`, so the arrays have to be
  // allocated first and not resized afterwards.
  SweepContext context = MakeSweepContext(s, curves.FrequencyPoints.data());
  const SweptCurve current{&f, curves.GainCurve.data(), curves.PhaseCurve.data(),
                           curves.DelayCurve.data(), {}};
  FrequencyResponseState state;
  RunFrequencySweep(context, {}, current, false, state, Progress{});

  RootsState roots;
  Stages stages{Stage::Analysis};
  StringSink log;
  // Takes the same selection and the same 1e-10L as the numerator above, so the exported zeros
  // belong to the exported coefficients. The callback never asks for a stop.
  ComputeRoots(roots, stages, RootParameters{}, selection, c, a.results, 1e-10L, log,
               [] { return false; });

  const std::string label = NumeratorLabel(selection, c);
  const std::string mode_ = ChoiceLabel(kSamplingModeOptions, static_cast<int>(mode));
  // The stages tell whether each root search was completed; without its stage a list is exported
  // as absent, not as empty.
  FunctionExport json{name, label, f, e.fs, Roots(stages.Has(Stage::Poles), roots.poles),
                      Roots(stages.Has(Stage::Zeros), roots.zeros), ConditionNumber(a.results),
                      a.results.cleaningWarnings};
  Write(dir, name + ".function.json", FunctionFile(json).text);
  FrequencyExport fe;
  fe.figure.title = {name, label, mode_, e.fs, ""};
  fe.table.numeratorLabel = label;
  fe.table.samplingFrequency = e.fs;
  fe.table.samplingMode = static_cast<int>(mode);
  fe.table.unit = e.unit;
  fe.curves = &curves;
  fe.lastComputed = state.lastComputed;
  fe.figure.minimumFrequency = e.fmin;
  fe.figure.maximumFrequency = e.fmax;
  fe.figure.logarithmic = e.scale == FrequencyScale::Log;
  fe.figure.minimumGain = e.gmin;
  fe.figure.maximumGain = e.gmax;
  fe.figure.minimumDelay = e.dmin;
  fe.figure.maximumDelay = e.dmax;
  for (const ExportFile& file : FrequencyResponseFiles(fe)) Write(dir, name + "." + file.what, file.text);
  // Built from the same curves and last index as the CSV, which is what lets the checker compare
  // the two.
  Write(dir, name + ".olk", ReportHeaderText(name, c.nodeCount, c.phaseCount, {}) +
                                FrequencyTableText(fe.table, curves, state.lastComputed));
  // Reuses the lists of the JSON export, so figure and file show the same roots.
  PoleZeroFigure plane{fe.figure.title, c.phaseCount, -2, -2, 4, json.poles, json.zeros};
  Write(dir, name + "." + PoleZeroFile(plane).what, PoleZeroFile(plane).text);
  // Comes last because it draws over the gain curve that `fe` now refers to.
  ExportTransientAndSpectrum(a, e, mode, fe, selection, dir, name);
}

TEST(ExportFiles, ReadBackByPython) {
  const std::string python = ZOLK_PYTHON;
  if (python.empty()) GTEST_SKIP() << "no Python 3 with numpy found when configuring";
  // The upper frequency stays at or below half the sampling frequency: 500 of 1000 Hz, and 3 rad/s
  // where half of fs = 1 is π.
  const Example examples[] = {
      {"sc_lowpass.net", 2, 4, 1000, 1, 500, -25, 5, -0.001, 0.005, FrequencyScale::Log, FrequencyUnit::Hertz},
      {"sc_integrator.net", 2, 4, 1000, 1, 500, -30, 30, -0.001, 0.005, FrequencyScale::Log, FrequencyUnit::Hertz},
      {"si_integrator.net", 2, 5, 1, 0.01, 3, -40, 40, -5, 20, FrequencyScale::Linear,
       FrequencyUnit::RadPerSecond},
  };
  const std::filesystem::path dir = test::TempDirectory("export");
  int functions = 0;
  for (const Example& e : examples) {
    Analysed a;
    const ReadOutcome read = ReadExample(e.file, e.phases);
    ASSERT_TRUE(read.result.opened && read.fatal.empty()) << e.file << read.log << read.fatal;
    a.circuit = read.circuit;
    AnalysisParameters parameters;
    parameters.estimatedOrder = a.circuit.complexityOrder;
    StringSink log;
    MemoryBudget memory;
    ASSERT_TRUE(AnalyseNetwork(a.circuit, parameters, a.results, log, memory)) << log.text();
    for (const SamplingMode mode : {SamplingMode::SampleHold, SamplingMode::Impulse, SamplingMode::None}) {
      ExportCase(a, e, mode, dir);
      ++functions;
    }
  }
  // The expected count, 3 circuits times 3 modes = 9, lets the checker notice a case whose files
  // are missing.
  const std::string command = python + " " + ZOLK_SOURCE_DIR "/tests/e2e/export/check_export.py " +
                              dir.string() + " --expect-functions " + std::to_string(functions);
  // std::system returns a wait status, not the exit code, so it has to be taken apart with the W
  // macros.
  const int status = std::system(command.c_str());
  // ZOLK_KEEP_EXPORT=DIR keeps a copy of the files for a look at the figures.
  if (const char* keep = std::getenv("ZOLK_KEEP_EXPORT")) std::filesystem::copy(dir, keep);
  // Asserted after the optional copy, so the files are kept for a failing run too.
  ASSERT_TRUE(WIFEXITED(status)) << command;
  // Exit code 77 is the checker's sign for a skip and must be handled before the comparison with
  // 0, which would count it as a failure.
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "the checker found a tool missing (see above)";
  EXPECT_EQ(WEXITSTATUS(status), 0) << command;
}

}  // namespace
}  // namespace zolk
