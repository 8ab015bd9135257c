// The texts of the noise results: the "Output noise" block of the report (the densities
// at the frequencies of the frequency table, then the rms of every selected output
// phase) and the listing of the rms and of the element shares for the message log.
#pragma once
#include <string>
#include <vector>

#include "analysis/network_function.h"
#include "common/choices.h"
#include "responses/noise_analysis.h"

namespace zolk {

// The dB written for a density that is exactly 0 (at a temperature of 0 K), in the block,
// the plot and the export alike: far below any thermal noise, which lies near -220 dB re
// 1 V/sqrt(Hz) at picofarads.
constexpr double kNoNoiseDecibels = -400;

struct NoiseTableParameters {
  std::string numeratorLabel;
  Extended samplingFrequency = 1;  // Hz
  FrequencyUnit unit = FrequencyUnit::RadPerSecond;
  NoiseParameters noise;
};

// From its empty first line: "Output noise", the line of the numerator, sampling
// frequency, mode, temperature and switch resistance, the column header, one row per
// frequency (the frequency and the output density's dB fixed with 15 decimals, the
// output and input-referred densities in V/sqrt(Hz) in the exponent form), then one line
// "Output noise at the end of phase q: <rms> V rms" per selected output phase. `signal`
// gives the sampling mode and the response the input-referred density divides by.
std::string NoiseTableText(const NoiseTableParameters& parameters, const NoiseAnalysis& noise,
                           const NetworkFunction& signal, const std::vector<double>& frequencies,
                           int lastComputed);

// The lines of the "List" button: the rms of every selected output phase, then every
// noisy element with its mean square and share, largest first.
std::vector<std::string> NoiseListingLines(const NoiseAnalysis& noise);

}  // namespace zolk
