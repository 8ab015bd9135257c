// Running the transient simulation in tests: curve arrays of the program's size, the
// stored points read back as rows, and the input signals written out by hand.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "responses/transient_response.h"

namespace zolk::test {

struct TransientPoint {
  double time, input, output;
};

struct TransientOutcome {
  bool ran = false;
  bool completed = false;
  std::string log;
  std::string halt;  // the run's line when it overflowed
  TransientState state;
  std::vector<TransientPoint> points;
  std::vector<std::pair<int, int>> drawnSteps;  // (first, last) of every drawing call
};

inline TransientOutcome RunTransientCase(const TransientParameters& parameters,
                                         const Circuit& circuit, const AnalysisResults& results,
                                         const Progress& progress = {}) {
  TransientOutcome out;
  CurveArrays curves;
  curves.TimePoints.assign(kCurvePoints, -1);
  curves.InputCurve.assign(kCurvePoints, -1);
  curves.OutputCurve.assign(kCurvePoints, -1);
  TransientRun run(parameters, circuit, results);
  if (!run.Refusal().empty()) {
    out.log = run.Refusal();
    return out;
  }
  out.ran = true;
  out.completed = run.Simulate(curves, out.state, progress, [&](int first, int last) {
    out.drawnSteps.emplace_back(first, last);
  });
  out.halt = run.Halt();
  for (int i = 0; i <= out.state.lastStored; ++i)
    out.points.push_back({curves.TimePoints[i], curves.InputCurve[i], curves.OutputCurve[i]});
  return out;
}

inline double MaxAbsOutput(const std::vector<TransientPoint>& points) {
  double m = 0;
  for (const TransientPoint& p : points) m = std::max(m, std::fabs(p.output));
  return m;
}

}  // namespace zolk::test
