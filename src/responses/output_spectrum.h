// The output spectrum of the sampled-data network for a sinusoidal input of frequency
// fin: the components at k·fs - fin and k·fs + fin inside the frequency range of the
// plot, each with its gain and phase. The network is taken phase by phase on the normal-
// network numerators of the output node, so the shape of the output during each clock
// phase (held, impulse or continuous, by the sampling mode) and, for an unsampled input,
// the direct path through the circuit shape the spectrum.
#pragma once
#include <string>
#include <vector>

#include "analysis/analysis_results.h"
#include "analysis/network_function.h"
#include "circuit/circuit_model.h"
#include "common/choices.h"
#include "common/message_sink.h"

namespace zolk {

struct SpectrumParameters {
  double inputFrequency = 1;  // fin, in the frequency unit
  double minimumFrequency = 0.01, maximumFrequency = 3;  // fmin, fmax, in the unit
  FrequencyUnit unit = FrequencyUnit::RadPerSecond;
  double samplingFrequency = 1;  // fs in Hz
  SamplingMode samplingMode = SamplingMode::SampleHold;
  NumeratorSelection numerator;
};

struct SpectralComponent {
  int k = 0;
  int sign = 1;         // s: -1 for k·fs - fin, +1 for k·fs + fin
  double frequency = 0;  // in the unit
  double gain = 0;       // dB
  double phase = 0;      // degrees
};

struct SpectrumResult {
  std::vector<SpectralComponent> components;  // k upward, s = -1 before s = +1
  std::string refusal;  // a "* " line when nothing could be computed, else empty
};

// The most values of k one spectrum may run through: more lines than a plot has columns
// or the log can hold, and a sampling frequency far below the range would otherwise keep
// the program busy for ever.
constexpr long kMaxSpectrumOrders = 10000;

SpectrumResult OutputSpectrum(const SpectrumParameters& parameters, const Circuit& circuit,
                              const AnalysisResults& results);

// The listing's two header lines (one message) and the line of each component.
std::string SpectrumHeader(const SpectrumParameters& parameters, const Circuit& circuit);
std::string SpectrumLine(const SpectralComponent& component, FrequencyUnit unit);
void ListOutputSpectrum(const SpectrumParameters& parameters, const Circuit& circuit,
                        const SpectrumResult& spectrum, MessageSink& log);

}  // namespace zolk
