// Times a 600-segment frequency sweep without drawing: the global numerator of the
// 496-equation, 16-phase benchmark chain and the largest function the limits allow
// (numerator degree 511 in z^(1/16)), in each sampling mode.
#include "sweep_setup.h"

using namespace zolk;
using namespace zolk::bench;

int main() {
  std::vector<BenchFunction> functions = BenchFunctions();
  if (functions.empty()) return 1;
  std::vector<double> freq(601), gain(601), phase(601), delay(601);
  for (BenchFunction& b : functions) {
    std::printf("%s (%d equations): numerator degree %d in z^(1/%d), denominator degree %d\n",
                b.name.c_str(), b.equations, b.function.numerator.degree, b.function.phaseCount,
                b.function.denominator.degree);
    for (SamplingMode mode : {SamplingMode::SampleHold, SamplingMode::Impulse, SamplingMode::None}) {
      b.function.samplingMode = mode;
      const SweptCurve curve{&b.function, gain.data(), phase.data(), delay.data(), {}};
      const char* label = mode == SamplingMode::SampleHold ? "sweep of 601 points, sample/hold"
                          : mode == SamplingMode::Impulse  ? "sweep of 601 points, impulse"
                                                           : "sweep of 601 points, none";
      Time(label, 200, [&] {
        FrequencyResponseState state;
        SweepContext c = MakeSweepContext(BenchSweep(), freq.data());
        RunFrequencySweep(c, {}, curve, false, state, {});
      });
    }
  }
  PrintPeakMemory();
  return 0;
}
