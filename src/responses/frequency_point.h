// The values of one frequency point that the deviation analysis and the output spectrum
// need beside the curve: the angle, the points z and u = z^(1/N) on the unit circle, and
// the numerator and denominator values there. The sweep computes them once per point and
// hands them to the deviation step.
#pragma once
#include "analysis/complex.h"
#include "common/extended.h"

namespace zolk {

struct FrequencyPoint {
  int index = 0;          // i, 0..600
  double frequency = 0;   // f, in the chosen unit
  int phaseCount = 1;     // N of the function evaluated
  Extended theta = 0;     // the angle ωT of z
  Complex z{1, 0};        // e^(jθ)
  Complex u{1, 0};        // e^(jθ/N)
  Complex A, D;           // the composed numerator at u, the denominator at z
};

// The deviation step, run by the sweep for every computed point of the current curve when
// deviations are enabled. In plot mode it stores DevG[i] and DevP[i] (for a variability of
// 1); in list-only mode it writes the sensitivity listing instead.
class DeviationStep {
public:
  virtual ~DeviationStep() = default;
  virtual void Evaluate(const FrequencyPoint& point, bool listOnly) = 0;
};

}  // namespace zolk
