// The nine curve arrays of 601 points (indices 0 to 600) that the frequency-response,
// transient and deviation computations fill and the report and references read.
// Taken from the memory budget once at start-up, in this order, and never freed.
#pragma once
#include <vector>

#include "common/memory_budget.h"

namespace zolk {

constexpr int kCurvePoints = 601;

struct CurveArrays {
  std::vector<double> FrequencyPoints, GainCurve, PhaseCurve, DelayCurve;
  std::vector<double> TimePoints, InputCurve, OutputCurve;
  std::vector<double> DevG, DevP;
};

// RunTimeError(203) "Heap overflow" when the budget cannot hold the next array.
void AllocateCurveArrays(CurveArrays& curves, MemoryBudget& memory);

}  // namespace zolk
