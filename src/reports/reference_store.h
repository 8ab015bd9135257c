// Reference curves kept for comparison: up to four frequency-response references, each
// its own network function evaluated again over the current grid, and up to four
// transient references, each its stored points. They survive a new netlist and analysis.
// Saving takes the memory of a reference from the budget; deleting gives it back.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/network_function.h"
#include "common/memory_budget.h"
#include "responses/curve_arrays.h"

namespace zolk {

constexpr int kMaxReferences = 4;

struct FrequencyReference {
  NetworkFunction function;  // numerator, private denominator copy, N, sampling mode
  std::array<double, kCurvePoints> gain{}, phase{}, delay{};
  std::size_t bytes = 0;  // taken from the memory budget
};

struct TransientReference {
  int lastIndex = -1;  // the last stored transient index when saved
  std::array<double, kCurvePoints> time{}, output{};
  std::size_t bytes = 0;
};

struct ReferenceStore {
  std::vector<FrequencyReference> frequency;  // reference r is frequency[r - 1]
  std::vector<TransientReference> transient;
};

// What a save or delete did: the line for the message log, and whether the store changed
// (a delete is followed by a new plot).
struct ReferenceOutcome {
  bool changed = false;
  std::string message;
};

// Saves the current frequency-response curve with its network function when `valid`.
// The function's denominator is copied into a private array of its own size.
ReferenceOutcome SaveFrequencyReference(ReferenceStore& store, bool valid,
                                        const NetworkFunction& function,
                                        const CurveArrays& curves, MemoryBudget& memory);
// Saves the stored transient points 0..lastStored (all 601 values are kept) when `valid`.
ReferenceOutcome SaveTransientReference(ReferenceStore& store, bool valid, int lastStored,
                                        const CurveArrays& curves, MemoryBudget& memory);
// Deletes the most recent reference of its kind.
ReferenceOutcome DeleteFrequencyReference(ReferenceStore& store, MemoryBudget& memory);
ReferenceOutcome DeleteTransientReference(ReferenceStore& store, MemoryBudget& memory);

}  // namespace zolk
