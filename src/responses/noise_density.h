// The noise spectra: the one-sided output noise density in a sampling mode,
//   N_m(f)² = (2/fs) Σ_s |H_s,m(f)|²,
// where H_s,m is the response of the output (summed over the selected output phases, as
// the selected numerator sums them) to the unit source s entering at the end of its
// phase, in the sampling mode m exactly as the frequency response applies it; and the
// input-referred density N_m/|T_m|, T_m the signal's response in the same mode.
#pragma once
#include <vector>

#include "analysis/network_function.h"
#include "responses/frequency_response.h"
#include "responses/noise_analysis.h"

namespace zolk {

// N_m at the angle θ = ωT of z (V/sqrt(Hz), whatever the frequency unit: fs is in Hz).
Extended OutputNoiseDensity(const NoiseAnalysis& noise, Extended theta, Extended fs,
                            SamplingMode mode);

// N_m/|T_m| at the same angle, T_m of `signal` (its own sampling mode).
Extended InputReferredDensity(const NoiseAnalysis& noise, const NetworkFunction& signal,
                              Extended theta, Extended fs);

// The same from an output density N_m already computed at θ in the signal's mode.
Extended InputReferredOf(Extended outputDensity, const NetworkFunction& signal, Extended theta);

// The output densities at `count` frequencies in the unit of `sweep` (its sampling
// frequency in Hz): what a table or an export of the sweep grid needs.
std::vector<double> OutputNoiseDensities(const NoiseAnalysis& noise, const double* frequencies,
                                         int count, const SweepParameters& sweep,
                                         SamplingMode mode);

}  // namespace zolk
