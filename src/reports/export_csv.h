// The result tables as CSV files for other programs: a header row whose names carry the
// units, one row per point, reals with 17 significant digits, '.' decimals, LF line
// ends. The numbers are the ones the report tables print (to fewer digits).
#pragma once
#include <string>

#include "reports/reference_store.h"
#include "reports/report_text.h"
#include "responses/curve_arrays.h"
#include "responses/output_spectrum.h"
#include "responses/sensitivity.h"

namespace zolk {

// "frequency_rad_per_s" or "frequency_Hz".
std::string FrequencyColumnName(FrequencyUnit unit);

// Points 0..lastComputed: frequency, gain_dB, phase_deg, group_delay_s and, when the
// curve carries deviations, dev_gain_dB, dev_phase_deg (times the variability),
// gain_minus_dev_dB and gain_plus_dev_dB: the columns of the report's table.
std::string FrequencyCsvText(const FrequencyTableParameters& parameters,
                             const CurveArrays& curves, int lastComputed);

// A frequency-response reference over the current grid: frequency, gain, phase, delay.
std::string FrequencyReferenceCsvText(FrequencyUnit unit, const std::vector<double>& frequencies,
                                      const FrequencyReference& reference, int lastComputed);

// The output noise density at the points 0..last of the frequency grid, the numbers of
// the report's noise block: frequency, noise_density_dBV_per_sqrt_Hz (dB re 1 V/sqrt(Hz)),
// noise_density_V_per_sqrt_Hz and input_referred_V_per_sqrt_Hz.
struct NoiseColumns {
  const std::vector<double>* decibels;
  const std::vector<double>* density;       // V/sqrt(Hz)
  const std::vector<double>* inputDensity;  // V/sqrt(Hz), referred to the input
};
std::string NoiseCsvText(FrequencyUnit unit, const std::vector<double>& frequencies,
                         const NoiseColumns& noise, int last);

// Where the stored transient points come from: P points per phase step, the first
// step shown, N.
struct TransientSteps {
  int pointsPerStep = 2;
  int firstPhaseStep = 0;
  int phaseCount = 1;
};

// Points 0..lastStored: time_s, input_V, output_V, and the phase step k of the point with
// its clock phase (k mod N) + 1.
std::string TransientCsvText(const CurveArrays& curves, int lastStored, const TransientSteps& steps);

// A transient reference: its stored time and output points.
std::string TransientReferenceCsvText(const TransientReference& reference);

// The output spectrum: k, sign s (the component k·fs + s·fin), frequency, gain, phase.
std::string SpectrumCsvText(const SpectrumResult& spectrum, FrequencyUnit unit);

// An [s] sensitivity listing: a row per element and per group (real and imaginary part of
// dLnT/dLn(x), the latter in radians) and a last row with the deviation in dB and degrees.
std::string SensitivityCsvText(const SensitivityListing& listing, FrequencyUnit unit);

}  // namespace zolk
