/*
 * Charges the curve arrays to the memory budget one by one, each before it is allocated and
 * zeroed, so a refusal raises the error before that array takes any memory.
 */
#include "responses/curve_arrays.h"

#include "common/errors.h"

namespace zolk {

void AllocateCurveArrays(CurveArrays& curves, MemoryBudget& memory) {
  std::vector<double>* order[] = {
      &curves.FrequencyPoints, &curves.GainCurve, &curves.PhaseCurve,
      &curves.DelayCurve,      &curves.TimePoints, &curves.InputCurve,
      &curves.OutputCurve,     &curves.DevG,      &curves.DevP,
  };
  for (std::vector<double>* curve : order) {
    if (!memory.Take(kCurvePoints * sizeof(double))) RunTimeError(HeapOverflow);
    curve->assign(kCurvePoints, 0.0);
  }
}

}  // namespace zolk
