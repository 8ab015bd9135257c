// The texts of the report file: the header that identifies the run and the circuit, the
// frequency-response table (with its deviation columns when deviations are on), the
// transient table and the message-log block. Each is built whole from the curve arrays
// and the parameters, with CR LF line ends, so a block is written in one piece or not at all.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "common/choices.h"
#include "common/extended.h"
#include "responses/curve_arrays.h"

namespace zolk {

// The last row of a table of rows 0..last, kept within the curve arrays it reads (a
// last index beyond them, or arrays not yet allocated, give fewer rows).
int LastTableRow(int last, std::initializer_list<const std::vector<double>*> arrays);

// The date and the time of day the header shows.
struct ReportTime {
  int day = 1, month = 1, year = 2000;
  int hours = 0, minutes = 0, seconds = 0;
};

// The local date and time now.
ReportTime LocalReportTime();

// Five lines: the version line with the date and time, an empty line, "Title: " + title,
// an empty line, "Nodes: n; Phases: N".
std::string ReportHeaderText(const std::string& title, int nodeCount, int phaseCount,
                             const ReportTime& time);

struct FrequencyTableParameters {
  std::string numeratorLabel;  // N(3), N(3,1,2)^, ...
  Extended samplingFrequency = 1;
  int samplingMode = 1;  // the "Sampling mode" option number, as the field stores it
  FrequencyUnit unit = FrequencyUnit::RadPerSecond;
  bool deviations = false;  // deviations were enabled for the stored curve
  DeviationKind deviation = DeviationKind::Statistic;
  bool gainDiscounted = false;  // the stored sensitivities are discounted from the gain
  Extended variability = 0.05;
};

// The block from its empty first line to the row of point lastComputed (no rows when it
// is -1): frequency, gain and phase fixed with 15 decimals, the delay in the 20-character
// exponent form, and with deviations V·DevG, V·DevP, gain - V·DevG and gain + V·DevG.
std::string FrequencyTableText(const FrequencyTableParameters& parameters,
                               const CurveArrays& curves, int lastComputed);

struct TransientTableParameters {
  std::string numeratorLabel;
  Extended samplingFrequency = 1;
  int input = 1;  // the "Input" option number
  Extended amplitude = 1, sinFrequency = 0.1L, sinPhase = 0;
  std::string inputFile;  // named by the description of the "file" input
};

// The input as the table's "Input:" line describes it after the amplitude: "step",
// "impulse", "sinusoid: F Hz, P degrees", "noise", "file: NAME"; empty for a number
// that is no option.
std::string TransientInputDescription(const TransientTableParameters& parameters);

// The block from its empty first line to the row of point lastStored: time, input and
// output, each fixed with 15 decimals.
std::string TransientTableText(const TransientTableParameters& parameters,
                               const CurveArrays& curves, int lastStored);

// "Messages:" between empty lines, then the log's text exactly as stored.
std::string MessagesBlockText(const std::string& logText);

}  // namespace zolk
