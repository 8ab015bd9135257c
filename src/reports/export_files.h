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
  // The title and the view of the plot window (ranges, scale, curves shown); the curves,
  // the band and the unit text are filled in from what follows.
  FrequencyFigure figure;
  FrequencyTableParameters table;  // unit, deviations, their kind and the variability
  const CurveArrays* curves = nullptr;
  int lastComputed = -1;
  const ReferenceStore* references = nullptr;  // nullptr: none
  const std::vector<KeptCurve>* retained = nullptr;  // drawn dashed after the references
};
// frequency.csv, reference<r>.csv for every reference, frequency.svg.
std::vector<ExportFile> FrequencyResponseFiles(const FrequencyExport& e);

// function.json.
ExportFile FunctionFile(const FunctionExport& function);
// pole-zero.svg.
ExportFile PoleZeroFile(const PoleZeroFigure& figure);

struct TransientExport {
  TransientFigure figure;  // title and view; the curves are filled in from what follows
  const CurveArrays* curves = nullptr;
  int lastStored = -1;
  TransientSteps steps;
  const ReferenceStore* references = nullptr;
};
// transient.csv, transient-reference<r>.csv for every reference, transient.svg.
std::vector<ExportFile> TransientFiles(const TransientExport& e);

struct SpectrumExport {
  SpectrumFigure figure;  // title, view and gain response; the lines come from `spectrum`
  SpectrumResult spectrum;
  FrequencyUnit unit = FrequencyUnit::RadPerSecond;
};
// spectrum.csv, spectrum.svg.
std::vector<ExportFile> SpectrumFiles(const SpectrumExport& e);

// sensitivity.csv.
ExportFile SensitivityFile(const SensitivityListing& listing, FrequencyUnit unit);

}  // namespace zolk
