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
#include "reports/export_csv.h"
#include "reports/export_json.h"
#include "reports/export_svg.h"
#include "reports/report_text.h"
#include "responses/frequency_response.h"
#include "responses/output_spectrum.h"
#include "responses/transient_response.h"
#include "roots/root_finder.h"
#include "test_paths.h"

namespace zolk {
namespace {

struct Analysed {
  Circuit circuit;
  AnalysisResults results;
};

struct Example {
  const char* file;
  int phases, outputNode;
  double fs, fmin, fmax, gmin, gmax, dmin, dmax;
  FrequencyScale scale;
  FrequencyUnit unit;
};

void Write(const std::filesystem::path& dir, const std::string& name, const std::string& text) {
  std::ofstream(dir / name, std::ios::binary) << text;
}

std::optional<std::vector<RootValue>> Roots(bool computed, const RootTable& t) {
  if (!computed) return std::nullopt;
  std::vector<RootValue> roots;
  for (int k = 1; k <= t.count; ++k) roots.push_back({t.re[k], t.im[k]});
  return roots;
}

// <name>.transient.csv/.svg of a sine input, and <name>.spectrum.csv/.svg at a tenth of fs
// over the frequency figure's range, drawn over its gain curve.
void ExportTransientAndSpectrum(const Analysed& a, const Example& e, SamplingMode mode,
                                const FrequencyFigure& frequency, const NumeratorSelection& selection,
                                const std::filesystem::path& stem) {
  const Circuit& c = a.circuit;
  TransientParameters t;
  t.input = TransientInput::Sine;
  t.sinFrequency = e.fs / 20;
  t.samplingFrequency = e.fs;
  t.samplingMode = mode;
  t.numerator = selection;
  t.phaseSteps = 100;
  CurveArrays curves;
  MemoryBudget memory;
  AllocateCurveArrays(curves, memory);
  TransientState state;
  StringSink log;
  TransientRun run(t, c, a.results);
  ASSERT_TRUE(run.Refusal().empty()) << run.Refusal();
  run.Simulate(curves, state, Progress{}, {});
  const TransientParameters& used = run.Parameters();
  std::ofstream(stem.string() + ".transient.csv", std::ios::binary)
      << TransientCsvText(curves, state.lastStored, {run.PointsPerStep(), used.firstPhaseStep, c.phaseCount});
  TransientFigure tf;
  tf.title = frequency.title;
  const double dt = static_cast<double>(run.PhaseStep());
  tf.startTime = used.firstPhaseStep * dt;
  tf.endTime = (used.firstPhaseStep + used.phaseSteps) * dt;
  tf.minimumVoltage = -1.5;
  tf.maximumVoltage = 1.5;
  const int count = state.lastStored + 1;
  tf.output = {"output", curves.TimePoints.data(), curves.OutputCurve.data(), count};
  tf.input = {"input", curves.TimePoints.data(), curves.InputCurve.data(), count};
  std::ofstream(stem.string() + ".transient.svg", std::ios::binary) << TransientFigureSvg(tf);

  SpectrumParameters sp;
  sp.unit = e.unit;
  sp.inputFrequency = (e.unit == FrequencyUnit::Hertz ? 1 : 6.283185307179586) * e.fs / 10;
  sp.minimumFrequency = e.fmin;
  sp.maximumFrequency = 25 * sp.inputFrequency;  // components up to k = 2
  sp.samplingFrequency = e.fs;
  sp.samplingMode = mode;
  sp.numerator = selection;
  const SpectrumResult spectrum = OutputSpectrum(sp, c, a.results);
  ASSERT_TRUE(spectrum.refusal.empty()) << spectrum.refusal;
  std::ofstream(stem.string() + ".spectrum.csv", std::ios::binary) << SpectrumCsvText(spectrum, e.unit);
  SpectrumFigure sf;
  sf.title = frequency.title;
  sf.unitText = frequency.unitText;
  sf.inputFrequency = sp.inputFrequency;
  sf.minimumFrequency = sp.minimumFrequency;
  sf.maximumFrequency = sp.maximumFrequency;
  sf.logarithmic = frequency.logarithmic;
  sf.minimumGain = frequency.minimumGain;
  sf.maximumGain = frequency.maximumGain;
  sf.components = spectrum.components;
  sf.frequencies = frequency.frequencies;
  sf.gain = frequency.current.gain;
  sf.count = frequency.current.count;
  std::ofstream(stem.string() + ".spectrum.svg", std::ios::binary) << SpectrumFigureSvg(sf);
}

// Writes <name>.function.json, .frequency.csv, .olk (the report's table), .frequency.svg
// and .pole-zero.svg for one circuit and mode.
void ExportCase(const Analysed& a, const Example& e, SamplingMode mode,
                const std::filesystem::path& dir) {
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
  SweepContext context = MakeSweepContext(s, curves.FrequencyPoints.data());
  const SweptCurve current{&f, curves.GainCurve.data(), curves.PhaseCurve.data(),
                           curves.DelayCurve.data(), {}};
  FrequencyResponseState state;
  RunFrequencySweep(context, {}, current, false, state, Progress{});

  RootsState roots;
  StringSink log;
  ComputeRoots(roots, RootParameters{}, selection, c, a.results, 1e-10L, log, [] { return false; });

  const std::string label = NumeratorLabel(selection, c);
  const std::string mode_ = ChoiceLabel(kSamplingModeOptions, static_cast<int>(mode));
  FunctionExport json{name, label, f, e.fs, Roots(roots.polesComputed, roots.poles),
                      Roots(roots.zerosComputed, roots.zeros), ConditionNumber(a.results),
                      a.results.cleaningWarnings};
  Write(dir, name + ".function.json", FunctionJsonText(json));
  FrequencyTableParameters table;
  table.numeratorLabel = label;
  table.samplingFrequency = e.fs;
  table.samplingMode = static_cast<int>(mode);
  table.unit = e.unit;
  Write(dir, name + ".frequency.csv", FrequencyCsvText(table, curves, state.lastComputed));
  Write(dir, name + ".olk", ReportHeaderText(name, c.nodeCount, c.phaseCount, {}) +
                                FrequencyTableText(table, curves, state.lastComputed));

  FrequencyFigure figure;
  figure.title = {name, label, mode_, e.fs, ""};
  figure.unitText = e.unit == FrequencyUnit::Hertz ? "Hz" : "rad/s";
  figure.minimumFrequency = e.fmin;
  figure.maximumFrequency = e.fmax;
  figure.logarithmic = e.scale == FrequencyScale::Log;
  figure.minimumGain = e.gmin;
  figure.maximumGain = e.gmax;
  figure.minimumDelay = e.dmin;
  figure.maximumDelay = e.dmax;
  figure.frequencies = curves.FrequencyPoints.data();
  figure.current = {"current", curves.GainCurve.data(), curves.PhaseCurve.data(),
                    curves.DelayCurve.data(), state.lastComputed + 1};
  Write(dir, name + ".frequency.svg", FrequencyFigureSvg(figure));
  PoleZeroFigure plane{figure.title, c.phaseCount, -2, -2, 4, json.poles, json.zeros};
  Write(dir, name + ".pole-zero.svg", PoleZeroFigureSvg(plane));
  ExportTransientAndSpectrum(a, e, mode, figure, selection, dir / name);
}

TEST(ExportFiles, ReadBackByPython) {
  const std::string python = ZOLK_PYTHON;
  if (python.empty()) GTEST_SKIP() << "no Python 3 with numpy found when configuring";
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
  const std::string command = python + " " + ZOLK_SOURCE_DIR "/tests/e2e/export/check_export.py " +
                              dir.string() + " --expect-functions " + std::to_string(functions);
  const int status = std::system(command.c_str());
  // ZOLK_KEEP_EXPORT=DIR keeps a copy of the files for a look at the figures.
  if (const char* keep = std::getenv("ZOLK_KEEP_EXPORT")) std::filesystem::copy(dir, keep);
  ASSERT_TRUE(WIFEXITED(status)) << command;
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "the checker found a tool missing (see above)";
  EXPECT_EQ(WEXITSTATUS(status), 0) << command;
}

}  // namespace
}  // namespace zolk
