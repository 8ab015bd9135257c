// The sets of files one export writes, each a name and its whole text: the frequency
// response (its CSV, one CSV per reference, the figure), the network function, the
// pole-zero figure, the transient (CSV, references, figure), the output spectrum and the
// [s] sensitivity listing. The caller writes them (whole, through a temporary file).
#pragma once
#include <string>
#include <vector>

#include "reports/export_csv.h"
#include "reports/export_json.h"
#include "reports/export_svg.h"
#include "reports/reference_store.h"
#include "responses/curve_arrays.h"

namespace zolk {

struct ExportFile {
  std::string what;  // "frequency.csv": the part of the name after the circuit's
  std::string text;
};

// "<directory>/<name>.<what>", name the file-name part of baseName; with no directory the
// file goes beside baseName (in the netlist's directory, like the report).
std::string ExportPath(const std::string& directory, const std::string& baseName,
                       const std::string& what);

// A curve the plot keeps under the new one while retain is on, with its own grid.
struct KeptCurve {
  std::vector<double> frequency, gain, phase, delay;
};

struct FrequencyExport {
  FigureTitle title;               // circuit, numerator label, sampling mode and frequency
  FrequencyTableParameters table;  // unit, deviations, their kind and the variability
  const CurveArrays* curves = nullptr;
  int lastComputed = -1;
  const ReferenceStore* references = nullptr;  // nullptr: none
  const std::vector<KeptCurve>* retained = nullptr;  // drawn dashed after the references
  // The view of the plot window.
  double minimumFrequency = 0.01, maximumFrequency = 3;
  bool logarithmic = false;
  double minimumGain = -80, maximumGain = 10, minimumDelay = -10, maximumDelay = 40;
  bool showPhase = true, showDelay = true;
};
// frequency.csv, reference<r>.csv for every reference, frequency.svg.
std::vector<ExportFile> FrequencyResponseFiles(const FrequencyExport& e);

// function.json.
ExportFile FunctionFile(const FunctionExport& function);
// pole-zero.svg.
ExportFile PoleZeroFile(const PoleZeroFigure& figure);

struct TransientExport {
  FigureTitle title;
  const CurveArrays* curves = nullptr;
  int lastStored = -1;
  TransientSteps steps;
  double startTime = 0, endTime = 1, minimumVoltage = -1, maximumVoltage = 3;
  bool showInput = true;
  const ReferenceStore* references = nullptr;
};
// transient.csv, transient-reference<r>.csv for every reference, transient.svg.
std::vector<ExportFile> TransientFiles(const TransientExport& e);

struct SpectrumExport {
  FigureTitle title;
  SpectrumResult spectrum;
  FrequencyUnit unit = FrequencyUnit::RadPerSecond;
  double inputFrequency = 1, minimumFrequency = 0.01, maximumFrequency = 3;
  bool logarithmic = false;
  double minimumGain = -80, maximumGain = 10;
  // The gain response drawn under the lines (count 0: none).
  const double* frequencies = nullptr;
  const double* gain = nullptr;
  int count = 0;
};
// spectrum.csv, spectrum.svg.
std::vector<ExportFile> SpectrumFiles(const SpectrumExport& e);

// sensitivity.csv.
ExportFile SensitivityFile(const SensitivityListing& listing, FrequencyUnit unit);

}  // namespace zolk
