/*
 * Turns computed curves and listings into CSV text held in one string; nothing is written to disk
 * here. Each table takes its row count from the last computed index and, for the curves, the array
 * lengths, then emits a header and its rows. The long frequency and noise tables append numbers
 * straight to the text with AppendReals and EndRow, while the others build rows of strings for
 * CsvLine. Header names and row values are matched by position alone, so a column has to be added
 * in both places.
 */
#include "reports/export_csv.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "reports/export_number.h"

namespace zolk {

namespace {

using Row = std::vector<std::string>;

// A count of 0 or less gives the header alone.
std::string Rows(const Row& header, int count, const std::function<Row(int)>& row) {
  std::string text = CsvLine(header);
  for (int i = 0; i < count; ++i) text += CsvLine(row(i));
  return text;
}

// Reals appended in place, each followed by a comma; the row's last comma becomes its
// line end. A 601-point table is thousands of numbers: no field strings in between.
void AppendReals(std::string& text, std::initializer_list<double> values) {
  for (const double x : values) {
    AppendExportReal(text, x);
    text += ',';
  }
}
// Needs a preceding AppendReals with at least one value, since it overwrites whatever character
// comes last.
void EndRow(std::string& text) { text.back() = '\n'; }

// The rows 0..last of arrays that may be shorter than that.
int RowCount(int last, std::initializer_list<const std::vector<double>*> arrays) {
  // LastTableRow gives an index, so one is added to get a count.
  return LastTableRow(last, arrays) + 1;
}

}  // namespace

std::string FrequencyColumnName(FrequencyUnit unit) {
  return unit == FrequencyUnit::Hertz ? "frequency_Hz" : "frequency_rad_per_s";
}

std::string FrequencyCsvText(const FrequencyTableParameters& p, const CurveArrays& c,
                             int lastComputed) {
  Row header{FrequencyColumnName(p.unit), "gain_dB", "phase_deg", "group_delay_s"};
  if (p.deviations) {
    for (const char* name : {"dev_gain_dB", "dev_phase_deg", "gain_minus_dev_dB", "gain_plus_dev_dB"})
      header.push_back(name);
  }
  // Without deviations the gain curve fills the last two places; it is in the list already and so
  // sets no new limit.
  const int count = RowCount(lastComputed, {&c.FrequencyPoints, &c.GainCurve, &c.PhaseCurve,
                                            &c.DelayCurve, p.deviations ? &c.DevG : &c.GainCurve,
                                            p.deviations ? &c.DevP : &c.GainCurve});
  const Extended v = p.variability;
  std::string text = CsvLine(header);
  // An estimate of 24 characters a number, to avoid repeated regrowth: 601 rows of 4 columns
  // reserve 57696 beyond the header.
  text.reserve(text.size() + static_cast<std::size_t>(count) * header.size() * 24);
  for (int i = 0; i < count; ++i) {
    const double gain = c.GainCurve[i];
    AppendReals(text, {c.FrequencyPoints[i], gain, c.PhaseCurve[i], c.DelayCurve[i]});
    if (p.deviations) {
      // As the report computes them: the product in extended precision, then stored.
      const Extended devG = v * c.DevG[i];
      // With a variability of 0.01, a DevG of 50 and a gain of 10, devG is 0.5 and the last two
      // columns are 9.5 and 10.5. A negative DevG makes the minus column the larger one.
      AppendReals(text, {static_cast<double>(devG), static_cast<double>(v * c.DevP[i]),
                         static_cast<double>(gain - devG), static_cast<double>(gain + devG)});
    }
    EndRow(text);
  }
  return text;
}

std::string FrequencyReferenceCsvText(FrequencyUnit unit, const std::vector<double>& f,
                                      const FrequencyReference& r, int lastComputed) {
  // The reference is paired with f by index, so f has to be the grid its values were computed on.
  const int count = RowCount(lastComputed, {&f});
  std::string text = CsvLine({FrequencyColumnName(unit), "gain_dB", "phase_deg", "group_delay_s"});
  text.reserve(text.size() + static_cast<std::size_t>(count) * 4 * 24);
  for (int i = 0; i < count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    AppendReals(text, {f[k], r.gain[k], r.phase[k], r.delay[k]});
    EndRow(text);
  }
  return text;
}

std::string NoiseCsvText(FrequencyUnit unit, const std::vector<double>& f,
                         const NoiseColumns& noise, int last) {
  // The three column pointers must be set; the rows below dereference them.
  const int count = RowCount(last, {&f, noise.decibels, noise.density, noise.inputDensity});
  std::string text = CsvLine({FrequencyColumnName(unit), "noise_density_dBV_per_sqrt_Hz",
                              "noise_density_V_per_sqrt_Hz", "input_referred_V_per_sqrt_Hz"});
  for (int i = 0; i < count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    AppendReals(text, {f[k], (*noise.decibels)[k], (*noise.density)[k], (*noise.inputDensity)[k]});
    EndRow(text);
  }
  return text;
}

std::string TransientCsvText(const CurveArrays& c, int lastStored, const TransientSteps& s) {
  const int count = RowCount(lastStored, {&c.TimePoints, &c.InputCurve, &c.OutputCurve});
  // Counts of 0 or less become 1, because both are divisors in the row function.
  const int perStep = s.pointsPerStep > 0 ? s.pointsPerStep : 1;
  const int phases = s.phaseCount > 0 ? s.phaseCount : 1;
  return Rows({"time_s", "input_V", "output_V", "phase_step", "phase"}, count, [&](int i) {
    // Integer division gives the points of one step the same number. With first step 3, 2 points
    // per step and 2 phases, point 5 belongs to step 3 + 2 = 5 and phase 5 % 2 + 1 = 2.
    const long step = s.firstPhaseStep + i / perStep;
    return Row{ExportReal(c.TimePoints[i]), ExportReal(c.InputCurve[i]),
               ExportReal(c.OutputCurve[i]), std::to_string(step), std::to_string(step % phases + 1)};
  });
}

std::string TransientReferenceCsvText(const TransientReference& r) {
  // A lastIndex of -1 gives no rows, and a large one is cut to the array's last point.
  const int count = std::min(r.lastIndex, kCurvePoints - 1) + 1;
  return Rows({"time_s", "output_V"}, count, [&](int i) {
    const std::size_t k = static_cast<std::size_t>(i);
    return Row{ExportReal(r.time[k]), ExportReal(r.output[k])};
  });
}

std::string SpectrumCsvText(const SpectrumResult& spectrum, FrequencyUnit unit) {
  const auto& c = spectrum.components;
  return Rows({"k", "sign", FrequencyColumnName(unit), "gain_dB", "phase_deg"},
              static_cast<int>(c.size()), [&](int i) {
                const SpectralComponent& s = c[static_cast<std::size_t>(i)];
                return Row{std::to_string(s.k), std::to_string(s.sign), ExportReal(s.frequency),
                           ExportReal(s.gain), ExportReal(s.phase)};
              });
}

std::string SensitivityCsvText(const SensitivityListing& l, FrequencyUnit unit) {
  // The listing holds for a single frequency, so its text is made once and repeated in the rows.
  // Empty strings fill the columns a kind of row does not have, which keeps all rows at eight
  // fields.
  const std::string f = ExportReal(l.frequency);
  std::string text = CsvLine({"kind", "name", "group", FrequencyColumnName(unit),
                              "sensitivity_re", "sensitivity_im_rad", "deviation_gain_dB",
                              "deviation_phase_deg"});
  for (const SensitivityRow& r : l.elements)
    text += CsvLine({"element", r.name, std::string(1, r.group), f, ExportReal(r.re),
                     ExportReal(r.im), "", ""});
  for (const SensitivityRow& r : l.groups)
    text += CsvLine({"group", r.name, std::string(1, r.group), f, ExportReal(r.re),
                     ExportReal(r.im), "", ""});
  return text + CsvLine({"deviation", "", "", f, "", "", ExportReal(l.deviationGain),
                         ExportReal(l.deviationPhase)});
}

}  // namespace zolk
