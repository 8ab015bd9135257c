/*
 * Computes the circuit's output noise from the current form values and delivers it as log lines,
 * as arrays for the frequency plot or as a text block for the report. Each path recomputes the
 * analysis through ComputeNoiseInto, so no noise result is kept between commands, and the sink
 * passed in decides whether a refusal is heard. The curve and the report block also use the points
 * and the function in p.frequency and p.curves, so the frequency response has to be computed
 * before them.
 */
#include "shell/noise_commands.h"

#include <cmath>

#include "reports/noise_report.h"
#include "responses/noise_density.h"
#include "shell/form_parameters.h"
#include "shell/plot_parameters.h"
#include "shell/program.h"

namespace zolk {

namespace {

constexpr double kDecibelsPerLn = 4.342944819;  // 10/ln 10, as the gain

}  // namespace

namespace {

bool ComputeNoiseInto(Program& p, NoiseAnalysis& noise, MessageSink& log) {
  if (!p.stages.Has(Stage::Netlist)) {
    log.WriteMessage("* No netlist read");
    return false;
  }
  // The result is assigned even when the analysis is refused, so callers must go by the returned
  // flag before using noise.
  noise = AnalyseNoise(p.circuit, CurrentNumeratorSelection(p), CurrentNoiseParameters(p), log);
  return noise.valid;
}

}  // namespace

bool ComputeNoise(Program& p, NoiseAnalysis& noise) { return ComputeNoiseInto(p, noise, p.log); }

void NoiseListCommand(Program& p) {
  NoiseAnalysis noise;
  if (!ComputeNoise(p, noise)) return;
  for (const std::string& line : NoiseListingLines(noise)) p.log.WriteMessage(line);
}

void ComputeNoiseCurve(Program& p, bool quiet) {
  // Cleared before anything can fail, so a refusal leaves no old curve marked as drawable; the
  // real index is set only after the arrays are filled.
  p.noiseCurveLast = -1;
  NoiseAnalysis noise;
  StringSink silent;
  if (!ComputeNoiseInto(p, noise, quiet ? static_cast<MessageSink&>(silent) : p.log)) return;
  const SweepParameters sweep = CurrentFrequencyPlotParameters(p).sweep;
  // lastComputed is an index, not a count, and is limited to what noiseCurve can hold. With last
  // at 200, 201 densities are requested; with -1, none, and the loop is skipped.
  const int last = std::min(p.frequency.lastComputed, static_cast<int>(p.noiseCurve.size()) - 1);
  const std::vector<double> density =
      OutputNoiseDensities(noise, p.curves.FrequencyPoints.data(), last + 1, sweep,
                           p.frequency.function.samplingMode);
  for (int i = 0; i <= last; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const double n = density[k];
    // Twice 10/ln 10 makes this 20 log10 n: a density of 0.001 gives -60 dB. Zero has no
    // logarithm, so it gets the marker value instead.
    p.noiseCurve[k] = n > 0 ? 2 * kDecibelsPerLn * std::log(n) : kNoNoiseDecibels;
    p.noiseDensity[k] = n;
    p.noiseInputDensity[k] = static_cast<double>(
        InputReferredOf(n, p.frequency.function, AngleOf(p.curves.FrequencyPoints[k], sweep)));
  }
  p.noiseCurveLast = last;
}

std::string NoiseReportBlock(Program& p) {
  // The block goes with the noise curve, whose drawing has already said why a refused
  // noise has no numbers: the log (and standard error) need not hear it twice.
  NoiseAnalysis noise;
  StringSink silent;
  if (!ComputeNoiseInto(p, noise, silent)) return "";
  const ScreenObjects& s = p.screen;
  NoiseTableParameters t;
  t.numeratorLabel = NumeratorLabel(CurrentNumeratorSelection(p), p.circuit);
  t.samplingFrequency = s.samplingFrequency->edit.realValue;
  t.unit = static_cast<FrequencyUnit>(s.frequencyUnit->list.selection);
  t.noise = CurrentNoiseParameters(p);
  return NoiseTableText(t, noise, p.frequency.function, p.curves.FrequencyPoints,
                        p.frequency.lastComputed);
}

}  // namespace zolk
