/*
 * Builds the report's texts as complete strings and leaves the writing to the caller. The two
 * table builders take the same path: lines with the parameters, a header of labels right-aligned
 * to kColumnWidth, then one row per point up to the index that LastTableRow allows. Labels and
 * values line up only while header and rows keep the same columns in the same order and width, so
 * a new column has to be added to both.
 */
#include "reports/report_text.h"

#include <algorithm>
#include <ctime>

#include "common/number_text.h"
#include "responses/frequency_response.h"

namespace zolk {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr int kColumnWidth = 21;
constexpr int kDecimals = 15;
constexpr int kDelayWidth = 20;  // exponent form: 11 digits after the point

std::string RightAligned(const std::string& text, int width) {
  // The size is made an int before the subtraction, so a text longer than the column gives a
  // negative pad and comes back unchanged, not a huge unsigned count of blanks.
  const int pad = width - static_cast<int>(text.size());
  return pad > 0 ? std::string(static_cast<std::size_t>(pad), ' ') + text : text;
}

// A value as wide as the column or wider (a gain of -1000 dB, 1E36) keeps one blank in
// front, so it never runs into the column before it. An unbounded gain (a pole on the
// unit circle) is said in words.
std::string Column(double value) {
  std::string text = GainText(value, kColumnWidth, kDecimals);
  if (text.front() != ' ') text.insert(text.begin(), ' ');
  return text;
}

}  // namespace

// Starts from the smaller of `last` and kCurvePoints - 1, then lowers it to the last index of each
// array. A last of 600 with one array of 401 values gives 400; an empty array gives -1, and a loop
// from 0 to the result then writes no row.
int LastTableRow(int last, std::initializer_list<const std::vector<double>*> arrays) {
  int row = std::min(last, kCurvePoints - 1);
  for (const std::vector<double>* a : arrays) row = std::min(row, static_cast<int>(a->size()) - 1);
  return row;
}

ReportTime LocalReportTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts months from 0 and years from 1900: tm_mon 6 and tm_year 100 become month 7 of
  // the year 2000.
  return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
          local.tm_hour, local.tm_min,     local.tm_sec};
}

std::string ReportHeaderText(const std::string& title, int nodeCount, int phaseCount,
                             const ReportTime& t) {
  // Ends with a single line end. The blocks begin with a line end of their own, which makes the
  // empty line between header and block.
  return "*====* ZOLK *====* Version 1.7 of 04/07/2004 *====* " + IntText(t.day) + "/" +
         IntText(t.month) + "/" + IntText(t.year) + " " + IntText(t.hours) + ":" +
         IntText(t.minutes) + ":" + IntText(t.seconds) + " *====*" + kLineEnd + kLineEnd +
         "Title: " + title + kLineEnd + kLineEnd + "Nodes: " + IntText(nodeCount) +
         "; Phases: " + IntText(phaseCount) + kLineEnd;
}

std::string FrequencyTableText(const FrequencyTableParameters& p, const CurveArrays& c,
                               int lastComputed) {
  std::string text = std::string(kLineEnd) + "Frequency response" + kLineEnd;
  text += "Numerator: " + p.numeratorLabel + "; Sw. frequency=" + FormatReal(p.samplingFrequency) +
          " Hz; Output: " + ChoiceLabel(kSamplingModeOptions, p.samplingMode);
  if (p.deviations) {
    text += p.deviation == DeviationKind::Statistic ? "; Statistical dev." : "; Deterministic dev.";
    if (p.gainDiscounted) text += " (gain error discounted)";
    text += "; Var=" + FormatReal(p.variability);
  }
  text += kLineEnd;

  text += kLineEnd;
  std::string header = RightAligned(std::string("Freq. (") + UnitText(p.unit) + ")", kColumnWidth);
  for (const char* label : {"Gain (dB)", "Phase (deg)", "Delay (s)"})
    header += RightAligned(label, kColumnWidth);
  if (p.deviations) {
    for (const char* label : {"DevG (dB)", "DevP (deg)", "Gain-DevG (dB)", "Gain+DevG (dB)"})
      header += RightAligned(label, kColumnWidth);
  }
  text += header + kLineEnd + kLineEnd;

  const Extended v = p.variability;
  // The deviation arrays limit the rows only when their columns are written. Otherwise GainCurve
  // is listed again in their places, which changes nothing in the minimum.
  const int last = LastTableRow(lastComputed, {&c.FrequencyPoints, &c.GainCurve, &c.PhaseCurve,
                                          &c.DelayCurve, p.deviations ? &c.DevG : &c.GainCurve,
                                          p.deviations ? &c.DevP : &c.GainCurve});
  for (int i = 0; i <= last; ++i) {
    const double gain = c.GainCurve[i];
    // The blank and the kDelayWidth characters together fill one kColumnWidth, which keeps the
    // delay under its label and the deviation columns after it in place.
    text += Column(c.FrequencyPoints[i]) + Column(gain) + Column(c.PhaseCurve[i]) + " " +
            RealText(c.DelayCurve[i], kDelayWidth, -1);
    if (p.deviations) {
      // The stored deviations are scaled by the variability here, in Extended, and narrowed to
      // double just for the text. A DevG of 2 with a variability of 0.05 gives 0.1, so a gain of
      // -3 dB gets the limits -3.1 and -2.9.
      const Extended devG = v * c.DevG[i];
      text += Column(static_cast<double>(devG)) + Column(static_cast<double>(v * c.DevP[i])) +
              Column(static_cast<double>(gain - devG)) + Column(static_cast<double>(gain + devG));
    }
    text += kLineEnd;
  }
  return text;
}

std::string TransientInputDescription(const TransientTableParameters& p) {
  switch (static_cast<TransientInput>(p.input)) {
    case TransientInput::Step: return "step";
    case TransientInput::Impulse: return "impulse";
    case TransientInput::Sine:
      return "sinusoid: " + FormatReal(p.sinFrequency) + " Hz, " + FormatReal(p.sinPhase) +
             " degrees";
    case TransientInput::Noise: return "noise";
    case TransientInput::File: return "file: " + p.inputFile;
  }
  return "";
}

std::string TransientTableText(const TransientTableParameters& p, const CurveArrays& c,
                               int lastStored) {
  std::string text = std::string(kLineEnd) + "Transient response:" + kLineEnd + "Input: " +
                     FormatReal(p.amplitude) + " A " + TransientInputDescription(p) + kLineEnd;
  text += "Numerator: " + p.numeratorLabel + "; Sw. frequency=" + FormatReal(p.samplingFrequency) +
          " Hz" + kLineEnd;
  text += kLineEnd;
  for (const char* label : {"Time (s)", "Vi (V)", "Vo (V)"}) text += RightAligned(label, kColumnWidth);
  text += std::string(kLineEnd) + kLineEnd;
  // A lastStored of -1 gives a block with its header and no rows.
  const int last = LastTableRow(lastStored, {&c.TimePoints, &c.InputCurve, &c.OutputCurve});
  for (int i = 0; i <= last; ++i)
    text += Column(c.TimePoints[i]) + Column(c.InputCurve[i]) + Column(c.OutputCurve[i]) + kLineEnd;
  return text;
}

std::string MessagesBlockText(const std::string& logText) {
  return std::string(kLineEnd) + "Messages:" + kLineEnd + kLineEnd + logText;
}

}  // namespace zolk
