/*
 * Turns the network's phase-by-phase numerators into spectral lines with gain and phase, and
 * formats those lines for the log. OutputSpectrum settles the refusals and the range of k first.
 * For each line in range it then sets a PointEvaluator to the input's angle, sums the selected
 * phases with the turn of the k-th harmonic, divides by the denominator and weights the quotient
 * by the shape of one phase. The listing functions work from the finished SpectrumResult.
 */
#include "responses/output_spectrum.h"

#include <cmath>

#include "common/number_text.h"
#include "responses/frequency_response.h"
#include "responses/point_evaluator.h"

namespace zolk {

namespace {

Complex Polar(Extended angle) { return {std::cos(angle), std::sin(angle)}; }

// The output during one phase, seen as a waveform of one phase length: held, an impulse,
// or following the continuous response. x is the output angle per phase.
Complex PhaseWaveform(Extended x, int phases, bool rising) {
  // The limit for x towards 0, where sin(x)/x becomes 1 and (1 - cos(x))/x becomes 0; the
  // quotients below would divide by zero.
  if (x == 0) return {1.0L / phases, 0};
  // The mean of e^(jxt) over t = 0..1 when rising, else of its conjugate e^(-jxt). For x = π and
  // two phases the second form gives -j/π, about -0.318j.
  const Extended c = rising ? 1 - std::cos(x) : std::cos(x) - 1;
  return {std::sin(x) / x / phases, c / x / phases};
}

}  // namespace

SpectrumResult OutputSpectrum(const SpectrumParameters& sp, const Circuit& circuit,
                              const AnalysisResults& results) {
  SpectrumResult out;
  out.refusal = NumeratorRefusal(sp.numerator, circuit);
  if (!out.refusal.empty()) return out;
  // The negated comparison refuses NaN together with zero and negative values; fs is a divisor
  // from here on.
  if (!(sp.samplingFrequency > 0) || !std::isfinite(sp.samplingFrequency)) {
    out.refusal = "* Sampling frequency must be positive";
    return out;
  }
  const bool hertz = sp.unit == FrequencyUnit::Hertz;
  const Extended fs = sp.samplingFrequency;
  const Extended fsU = hertz ? fs : fs * kTwoPi;
  const Extended fin = sp.inputFrequency, fmin = sp.minimumFrequency, fmax = sp.maximumFrequency;
  // Rounding to the nearest order may take in one too many at either end, which the test of f in
  // the loop drops. With the default parameters fsU is 6.283, so k runs from 0 (0.16 rounded) to 1
  // (0.64 rounded), and just k = 0, s = +1 at f = 1 survives.
  const Extended lowest = std::fmin(std::nearbyint((fmin + fin) / fsU), std::nearbyint((fmin - fin) / fsU));
  const Extended highest = std::fmax(std::nearbyint((fmax + fin) / fsU), std::nearbyint((fmax - fin) / fsU));
  // An infinite or NaN bound must not reach the casts to long in the loop.
  if (!std::isfinite(lowest) || !std::isfinite(highest)) return out;
  if (highest - lowest >= kMaxSpectrumOrders) {
    out.refusal = "* Too many spectral components in the frequency range";
    return out;
  }

  const int n = circuit.phaseCount;
  const PhaseRange range = SelectedPhases(sp.numerator, n);
  const Polynomial& denominator = results.denominator;
  PointEvaluator values(results);
  for (long k = static_cast<long>(lowest); k <= static_cast<long>(highest); ++k) {
    for (int s : {-1, 1}) {
      const Extended f = k * fsU + s * fin;
      if (f < fmin || f > fmax) continue;
      // The input's angle per sampling period, with the sign s.
      Extended theta = s * fin / fs;
      if (hertz) theta *= kTwoPi;
      // The point depends on s but not on k: adding k·fs turns z by whole circles. The harmonic
      // enters through a1 and a2 instead.
      values.SetPoint(Polar(theta), Polar(theta / n));

      Complex y{0, 0}, direct{0, 0}, w{0, 0};
      for (int p = range.firstOutput; p <= range.lastOutput; ++p) {
        // Phase p spans the part (p-1)/N .. p/N of the period; the k-th harmonic of the
        // sampling rate turns by a1 and a2 at its ends.
        const Extended a1 = -kTwoPi * k * (p - 1) / n, a2 = -kTwoPi * k * p / n;
        const int e = circuit.VoltageMap[static_cast<std::size_t>(p)]
                                        [static_cast<std::size_t>(sp.numerator.outputNode)];
        Complex sum{0, 0};
        if (e != 0) {
          for (int q = range.firstInput; q <= range.lastInput; ++q) {
            ComplexAccumulate(sum, values.Normal(e, q));
            const Polynomial& record = results.NormalNumerators[static_cast<std::size_t>(e)]
                                                               [static_cast<std::size_t>(q)];
            if (q != p || record.degree != denominator.degree) continue;
            // The part of the output that follows the input without a sample between:
            // the leading coefficient of a numerator as high as the denominator.
            const Extended c = record.coefficients[static_cast<std::size_t>(record.degree)];
            ComplexAccumulate(direct, ComplexScale(Polar(a2), c));
            if (k == 0) {
              ComplexAccumulate(w, {c / n, 0});
            } else {
              // The integral of e^(-j2πkt) over the part of the period phase p covers; k = 0 needs
              // its own branch because of the division by k. For N = 2, k = 1, p = 1 the angles
              // are 0 and -π, and the weight of c is -j/π.
              const Complex turn{(std::sin(a1) - std::sin(a2)), -(std::cos(a1) - std::cos(a2))};
              ComplexAccumulate(w, ComplexScale(turn, c / (kTwoPi * k)));
            }
          }
        }
        // Sampled output is referred to the start of its phase, unsampled output to the end, where
        // the rising waveform has its origin.
        ComplexAccumulate(y, ComplexMultiply(sum, Polar(sp.samplingMode == SamplingMode::None ? a2 : a1)));
      }
      y = ComplexQuotient(y, values.Denominator());

      Extended x = f / fs / n;
      if (hertz) x *= kTwoPi;
      switch (sp.samplingMode) {
        case SamplingMode::SampleHold: y = ComplexMultiply(y, PhaseWaveform(x, n, false)); break;
        case SamplingMode::Impulse: y = ComplexScale(y, 1.0L / n); break;
        case SamplingMode::None: {
          // The direct part carries the same a2 turn as y, so it can be taken out before the
          // shaping; w puts it back, integrated over the phases as a continuous signal.
          const Complex shaped = ComplexMultiply({y.re - direct.re, y.im - direct.im}, PhaseWaveform(x, n, true));
          y = {shaped.re + w.re, shaped.im + w.im};
          break;
        }
      }
      y = GuardZeroResponse(y);
      SpectralComponent component;
      component.k = static_cast<int>(k);
      component.sign = s;
      component.frequency = static_cast<double>(f);
      const GainPhase gp = GainAndPhase(y.re, y.im);
      component.gain = static_cast<double>(gp.gain);
      component.phase = static_cast<double>(gp.phase);
      out.components.push_back(component);
    }
  }
  return out;
}

std::string SpectrumHeader(const SpectrumParameters& sp, const Circuit& circuit) {
  return "Output spectrum for " + NumeratorLabel(sp.numerator, circuit) +
         "\r\nInput frequency:" + RealText(sp.inputFrequency, 21, 15) + " " + UnitText(sp.unit);
}

std::string SpectrumLine(const SpectralComponent& c, FrequencyUnit unit) {
  return "f(" + IntText(c.k) + "," + RealText(c.sign, 2, 0) + "):" + RealText(c.frequency, 9, 4) +
         " " + UnitText(unit) + RealText(c.gain, 10, 4) + " dB" + RealText(c.phase, 10, 4) + " deg";
}

// Writes one message for the header and one per component. The refusal text is not read here, so a
// refused result lists as a header alone.
void ListOutputSpectrum(const SpectrumParameters& sp, const Circuit& circuit,
                        const SpectrumResult& spectrum, MessageSink& log) {
  log.WriteMessage(SpectrumHeader(sp, circuit));
  for (const SpectralComponent& c : spectrum.components) log.WriteMessage(SpectrumLine(c, sp.unit));
}

}  // namespace zolk
