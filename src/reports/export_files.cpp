/*
 * Assembles the named files of each export in memory: the CSV texts and the figure drawn from the
 * same data. The functions for curves and spectra copy the caller's figure, which brings the
 * settings, and replace its data with that of the export. Curves enter the figure as pointers into
 * the caller's arrays, so those must stay unchanged until the SVG text is made at the end.
 * ExportPath separately turns a file's short name into the path to write.
 */
#include "reports/export_files.h"

#include <algorithm>

#include "common/number_text.h"

namespace zolk {

namespace {

std::string Directory(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// A path without a slash is a file name already: "runs/lp" gives "lp", and "lp" stays "lp".
std::string FileNamePart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "statistical deviation, V=0.01" and the like, as the report's header line says it.
std::string DeviationNote(const FrequencyTableParameters& t) {
  std::string note = t.deviation == DeviationKind::Statistic ? "statistical deviation"
                                                             : "deterministic deviation";
  if (t.gainDiscounted) note += " (gain error discounted)";
  return note + ", V=" + FormatReal(t.variability);
}

// The band edges: ± V·Dev for a statistical deviation, the curve and the curve + V·Dev
// for a deterministic one (which keeps its sign).
void BandEdges(const double* value, const std::vector<double>& deviation, int count,
               const FrequencyTableParameters& t, std::vector<double>& low,
               std::vector<double>& high) {
  // For a value of 10, a statistical d of 0.5 gives the band 9.5 to 10.5. A deterministic d of
  // -0.5 gives 9.5 to 10, with the curve itself as one edge.
  const bool statistical = t.deviation == DeviationKind::Statistic;
  for (int i = 0; i < count; ++i) {
    const Extended d = t.variability * deviation[static_cast<std::size_t>(i)];
    const double a = static_cast<double>(value[i] - (statistical ? d : 0));
    const double b = static_cast<double>(value[i] + d);
    // A negative d swaps the two ends, so they are sorted. The edges are appended, so they line up
    // with the points only if both vectors came in empty.
    low.push_back(std::min(a, b));
    high.push_back(std::max(a, b));
  }
}

std::string UnitName(FrequencyUnit unit) { return unit == FrequencyUnit::Hertz ? "Hz" : "rad/s"; }

}  // namespace

std::string ExportPath(const std::string& directory, const std::string& baseName,
                       const std::string& what) {
  // A given directory wins over the one in the base name. For "runs/lp" and "frequency.csv", an
  // empty directory gives "runs/lp.frequency.csv" and "out" gives "out/lp.frequency.csv".
  const std::string dir = directory.empty() ? Directory(baseName) : directory;
  const std::string file = FileNamePart(baseName) + "." + what;
  if (dir.empty()) return file;
  return dir.back() == '/' ? dir + file : dir + "/" + file;
}

std::vector<ExportFile> FrequencyResponseFiles(const FrequencyExport& e) {
  // The curves are required; references and retained curves may be null and are then left out.
  const CurveArrays& c = *e.curves;
  std::vector<ExportFile> files{{"frequency.csv", FrequencyCsvText(e.table, c, e.lastComputed)}};
  // The deviation arrays are not counted here, so short ones cost the figure its band but none of
  // its curve points.
  const int count = LastTableRow(e.lastComputed, {&c.FrequencyPoints, &c.GainCurve, &c.PhaseCurve,
                                                  &c.DelayCurve}) + 1;
  FrequencyFigure f = e.figure;
  f.unitText = UnitName(e.table.unit);
  f.frequencies = c.FrequencyPoints.data();
  f.current = {"current", c.GainCurve.data(), c.PhaseCurve.data(), c.DelayCurve.data(), count, nullptr, ""};
  // Drops references that came with the copied figure, which would otherwise appear beside the
  // ones added below.
  f.references.clear();
  if (e.references != nullptr) {
    int r = 0;
    for (const FrequencyReference& reference : e.references->frequency) {
      // The same number names the CSV file and the figure's curve, so the two can be matched.
      const std::string name = "reference" + std::to_string(++r);
      files.push_back({name + ".csv", FrequencyReferenceCsvText(e.table.unit, c.FrequencyPoints,
                                                                reference, e.lastComputed)});
      f.references.push_back({"reference " + std::to_string(r), reference.gain.data(),
                              reference.phase.data(), reference.delay.data(), count, nullptr, ""});
    }
  }
  if (e.retained != nullptr) {
    int k = 0;
    for (const KeptCurve& kept : *e.retained) {
      const std::string number = std::to_string(++k);
      // A retained curve brings its own frequencies and length, as it may come from another grid;
      // the references above pass null and share the current count.
      f.references.push_back({"retained " + number, kept.gain.data(), kept.phase.data(),
                              kept.delay.data(), static_cast<int>(kept.gain.size()),
                              kept.frequency.data(), "retained" + number});
    }
  }
  f.band = false;
  // Both deviation arrays must cover all the drawn points, because BandEdges reads count values
  // from each without a check of its own.
  if (e.table.deviations && count > 0 && static_cast<int>(c.DevG.size()) >= count &&
      static_cast<int>(c.DevP.size()) >= count) {
    f.band = true;
    f.bandLabel = DeviationNote(e.table);
    f.title.note = f.bandLabel;
    BandEdges(c.GainCurve.data(), c.DevG, count, e.table, f.gainLow, f.gainHigh);
    BandEdges(c.PhaseCurve.data(), c.DevP, count, e.table, f.phaseLow, f.phaseHigh);
  }
  files.push_back({"frequency.svg", FrequencyFigureSvg(f)});
  return files;
}

ExportFile FunctionFile(const FunctionExport& function) {
  return {"function.json", FunctionJsonText(function)};
}

ExportFile PoleZeroFile(const PoleZeroFigure& figure) {
  return {"pole-zero.svg", PoleZeroFigureSvg(figure)};
}

std::vector<ExportFile> TransientFiles(const TransientExport& e) {
  const CurveArrays& c = *e.curves;
  std::vector<ExportFile> files{{"transient.csv", TransientCsvText(c, e.lastStored, e.steps)}};
  const int count = LastTableRow(e.lastStored, {&c.TimePoints, &c.InputCurve, &c.OutputCurve}) + 1;
  TransientFigure f = e.figure;
  // Output and input share the time array and the count, which is limited by the shortest of the
  // three arrays.
  f.output = {"output", c.TimePoints.data(), c.OutputCurve.data(), count};
  f.input = {"input", c.TimePoints.data(), c.InputCurve.data(), count};
  f.references.clear();
  if (e.references != nullptr) {
    int r = 0;
    for (const TransientReference& reference : e.references->transient) {
      const std::string number = std::to_string(++r);
      files.push_back({"transient-reference" + number + ".csv", TransientReferenceCsvText(reference)});
      // Each reference has its own time points, so its count comes from its lastIndex and not from
      // the current run; -1 gives 0 points.
      f.references.push_back({"reference " + number, reference.time.data(), reference.output.data(),
                              std::min(reference.lastIndex, kCurvePoints - 1) + 1});
    }
  }
  files.push_back({"transient.svg", TransientFigureSvg(f)});
  return files;
}

std::vector<ExportFile> SpectrumFiles(const SpectrumExport& e) {
  SpectrumFigure f = e.figure;
  f.unitText = UnitName(e.unit);
  // The figure takes its components from the result that also fills the CSV, so both show the same
  // lines.
  f.components = e.spectrum.components;
  return {{"spectrum.csv", SpectrumCsvText(e.spectrum, e.unit)}, {"spectrum.svg", SpectrumFigureSvg(f)}};
}

ExportFile SensitivityFile(const SensitivityListing& listing, FrequencyUnit unit) {
  return {"sensitivity.csv", SensitivityCsvText(listing, unit)};
}

}  // namespace zolk
