// Times the export of a 600-segment frequency response: the JSON of the network
// function, the frequency CSV, the frequency figure with four references and a deviation
// band, and the pole-zero figure, each text built and written to a file, then the files
// of a frequency response and of a pole-zero plot as the program writes them, for the
// 496-equation benchmark chain and the largest function the limits allow (numerator
// degree 511 in z^(1/16), 511 zeros and 496 poles drawn). The sweep itself is not timed;
// the files are written as the program writes them, through a temporary file each.
#include "common/output_file.h"
#include "reports/export_files.h"
#include "sweep_setup.h"

using namespace zolk;
using namespace zolk::bench;

namespace {

// As the program writes them: a temporary file beside the target, renamed into place.
void WriteFile(const std::string& path, const std::string& text) {
  OutputFile out;
  std::string reason;
  if (!(out.Open(path, reason) && out.Write(text.data(), text.size(), reason) &&
        out.CommitAndClose(reason)))
    std::printf("cannot write %s: %s\n", path.c_str(), reason.c_str());
}

std::vector<RootValue> Ring(int count, double radius) {
  std::vector<RootValue> roots;
  for (int k = 0; k < count; ++k)
    roots.push_back({radius * std::cos(6.283185307179586 * k / count),
                     radius * std::sin(6.283185307179586 * k / count)});
  return roots;
}

}  // namespace

int main() {
  std::vector<BenchFunction> functions = BenchFunctions();
  if (functions.empty()) return 1;
  CurveArrays curves;
  MemoryBudget memory;
  AllocateCurveArrays(curves, memory);
  const std::string stem = (std::filesystem::temp_directory_path() /
                            ("zolk_export_bench_" + std::to_string(getpid())))
                               .string();
  for (BenchFunction& b : functions) {
    std::printf("%s (%d equations): numerator degree %d in z^(1/%d)\n", b.name.c_str(),
                b.equations, b.function.numerator.degree, b.function.phaseCount);
    const SweptCurve curve{&b.function, curves.GainCurve.data(), curves.PhaseCurve.data(),
                           curves.DelayCurve.data(), {}};
    FrequencyResponseState state;
    SweepContext c = MakeSweepContext(BenchSweep(), curves.FrequencyPoints.data());
    RunFrequencySweep(c, {}, curve, false, state, {});
    for (int i = 0; i <= state.lastComputed; ++i) curves.DevG[i] = curves.DevP[i] = 1;

    FunctionExport f{b.name, "N(1)", b.function, 1, Ring(496, 0.9), Ring(511, 1.1), 1e6, {}};
    FrequencyTableParameters table;
    table.deviations = true;
    FrequencyFigure figure;
    figure.logarithmic = true;
    figure.minimumFrequency = 0.001;
    figure.frequencies = curves.FrequencyPoints.data();
    const int count = state.lastComputed + 1;
    figure.current = {"current", curves.GainCurve.data(), curves.PhaseCurve.data(),
                      curves.DelayCurve.data(), count, nullptr, ""};
    for (int r = 1; r <= 4; ++r) figure.references.push_back({"reference", figure.current.gain,
                                                              figure.current.phase, figure.current.delay, count, nullptr, ""});
    figure.band = true;
    figure.gainLow.assign(curves.GainCurve.begin(), curves.GainCurve.begin() + count);
    figure.gainHigh = figure.phaseLow = figure.phaseHigh = figure.gainLow;
    PoleZeroFigure plane{{}, b.function.phaseCount, -2, -2, 4, f.poles, f.zeros};

    Time("function JSON", 200, [&] { WriteFile(stem + ".function.json", FunctionJsonText(f)); });
    Time("frequency CSV with deviations", 200,
         [&] { WriteFile(stem + ".frequency.csv", FrequencyCsvText(table, curves, state.lastComputed)); });
    Time("frequency SVG, 4 references and band", 200,
         [&] { WriteFile(stem + ".frequency.svg", FrequencyFigureSvg(figure)); });
    Time("pole-zero SVG", 200, [&] { WriteFile(stem + ".pole-zero.svg", PoleZeroFigureSvg(plane)); });
    // The files of one frequency response as the program writes them, with four
    // references holding real curves.
    ReferenceStore store;
    store.frequency.resize(4);
    for (FrequencyReference& r : store.frequency) {
      std::copy_n(curves.GainCurve.begin(), kCurvePoints, r.gain.begin());
      std::copy_n(curves.PhaseCurve.begin(), kCurvePoints, r.phase.begin());
      std::copy_n(curves.DelayCurve.begin(), kCurvePoints, r.delay.begin());
    }
    FrequencyExport e;
    e.table = table;
    e.curves = &curves;
    e.lastComputed = state.lastComputed;
    e.references = &store;
    e.figure.minimumFrequency = 0.001;
    e.figure.logarithmic = true;
    Time("frequency files with 4 references", 200, [&] {
      WriteFile(stem + ".function.json", FunctionFile(f).text);
      for (const ExportFile& file : FrequencyResponseFiles(e)) WriteFile(stem + "." + file.what, file.text);
    });
    Time("pole-zero files (JSON, SVG)", 200, [&] {
      WriteFile(stem + ".function.json", FunctionFile(f).text);
      WriteFile(stem + ".pole-zero.svg", PoleZeroFile(plane).text);
    });
  }
  for (const char* what : {".function.json", ".frequency.csv", ".frequency.svg", ".pole-zero.svg",
                           ".reference1.csv", ".reference2.csv", ".reference3.csv", ".reference4.csv"})
    std::filesystem::remove(stem + what);
  PrintPeakMemory();
  return 0;
}
