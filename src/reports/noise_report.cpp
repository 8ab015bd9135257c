/*
 * Formats the results of a noise analysis in two ways: a table over frequency for the report, and
 * short lines for a listing. The table evaluates the output and input-referred densities anew at
 * each frequency, using the signal function's sampling mode for the output density. The listing
 * reads only stored rms values and contributions. Table text carries its own CR LF line ends,
 * whereas the listing lines have none.
 */
#include "reports/noise_report.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "responses/noise_density.h"

namespace zolk {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr int kColumnWidth = 21;
constexpr int kDecimals = 15;
constexpr int kExponentWidth = 20;  // as the delay column of the frequency table
constexpr Extended kDecibelsPerLn = 4.342944819L;  // 10/ln 10, as the gain

// Text longer than the width is returned whole, never cut, so an overlong heading shifts the
// columns after it.
std::string RightAligned(const std::string& text, int width) {
  const int pad = width - static_cast<int>(text.size());
  return pad > 0 ? std::string(static_cast<std::size_t>(pad), ' ') + text : text;
}

// The exponent form of the tables with `digits` significant digits, unpadded.
std::string Significant(Extended x, int digits) {
  // RealText is asked for a field of digits + 8 characters, 18 for 10 digits, and the leading
  // blanks are then stripped so the number can stand within a sentence.
  std::string t = RealText(static_cast<double>(x), digits + 8, -1);
  return t.substr(t.find_first_not_of(' '));
}

std::string RmsText(Extended rms) { return Significant(rms, 10); }

}  // namespace

std::string NoiseTableText(const NoiseTableParameters& p, const NoiseAnalysis& noise,
                           const NetworkFunction& signal, const std::vector<double>& frequencies,
                           int lastComputed) {
  std::string text = std::string(kLineEnd) + "Output noise" + kLineEnd;
  text += "Numerator: " + p.numeratorLabel + "; Sw. frequency=" + FormatReal(p.samplingFrequency) +
          " Hz; Output: " + ChoiceLabel(kSamplingModeOptions, static_cast<int>(signal.samplingMode)) +
          "; T=" + FormatReal(p.noise.temperature) + " K; Ron=" + FormatReal(p.noise.switchResistance) +
          kLineEnd + kLineEnd;
  text += RightAligned(std::string("Freq. (") + UnitText(p.unit) + ")", kColumnWidth) +
          RightAligned("Noise (V/sqrt(Hz))", kColumnWidth) + RightAligned("Noise (dB)", kColumnWidth) +
          RightAligned("Input (V/sqrt(Hz))", kColumnWidth) + kLineEnd + kLineEnd;
  // The angle must be computed with the same unit and sampling frequency as the listed
  // frequencies, so both are copied into the sweep.
  SweepParameters sweep;
  sweep.unit = p.unit;
  sweep.samplingFrequency = p.samplingFrequency;
  // The size is cast to int before 1 is subtracted, so an empty list gives -1 and no rows instead
  // of a huge unsigned number. A lastComputed of -1 also gives no rows.
  const int last = std::min(lastComputed, static_cast<int>(frequencies.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    const Extended theta = AngleOf(frequencies[static_cast<std::size_t>(i)], sweep);
    const Extended n = OutputNoiseDensity(noise, theta, p.samplingFrequency, signal.samplingMode);
    const Extended input = InputReferredDensity(noise, signal, theta, p.samplingFrequency);
    // dB of 0 noise would be −∞.
    const Extended db = n > 0 ? 2 * kDecibelsPerLn * std::log(n) : kNoNoiseDecibels;
    // A blank plus kExponentWidth makes 21 characters, the same as kColumnWidth, which keeps the
    // values under their headings.
    text += RealText(frequencies[static_cast<std::size_t>(i)], kColumnWidth, kDecimals) + " " +
            RealText(static_cast<double>(n), kExponentWidth, -1) +
            RealText(static_cast<double>(db), kColumnWidth, kDecimals) + " " +
            RealText(static_cast<double>(input), kExponentWidth, -1) + kLineEnd;
  }
  text += kLineEnd;
  for (const OutputPhaseNoise& o : noise.outputs)
    text += "Output noise at the end of phase " + IntText(o.phase) + ": " + RmsText(o.rms) + " V rms" + kLineEnd;
  return text;
}

std::vector<std::string> NoiseListingLines(const NoiseAnalysis& noise) {
  std::vector<std::string> lines;
  Extended total = 0;
  for (const OutputPhaseNoise& o : noise.outputs) {
    lines.push_back("Output noise at the end of phase " + IntText(o.phase) + ": " + RmsText(o.rms) + " V rms");
    // The rms values are squared before they are added, because the shares below are ratios of
    // mean squares.
    total += o.rms * o.rms;
  }
  lines.push_back("Noise sources (mean square over the output phases, share):");
  for (const NoiseContribution& c : noise.contributions) {
    // With a total of 8e-12, a source of 2e-12 gets 25 %. A zero total gives 0 and avoids the
    // division.
    const Extended share = total > 0 ? 100 * c.meanSquare / total : 0;
    lines.push_back(c.name + ": " + Significant(c.meanSquare, 4) + " V^2 (" +
                    RealText(static_cast<double>(share), 0, 2) + " %)");
  }
  return lines;
}

}  // namespace zolk
