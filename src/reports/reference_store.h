// Reference curves kept for comparison: up to four frequency-response references, each
// its own network function evaluated again over the current grid, and up to four
// transient references, each its stored points. They survive a new netlist and analysis.
#pragma once
#include <array>
#include <vector>

#include "analysis/network_function.h"
#include "responses/curve_arrays.h"

namespace zolk {

constexpr int kMaxReferences = 4;

struct FrequencyReference {
  NetworkFunction function;  // numerator, private denominator copy, N, sampling mode
  std::array<double, kCurvePoints> gain{}, phase{}, delay{};
};

struct TransientReference {
  int lastIndex = -1;  // the last stored transient index when saved
  std::array<double, kCurvePoints> time{}, output{};
};

struct ReferenceStore {
  std::vector<FrequencyReference> frequency;  // reference r is frequency[r - 1]
  std::vector<TransientReference> transient;
};

}  // namespace zolk
