// The reference stores: four of each kind at the most, the last saved deleted first and
// reported by its number, a private copy of the network function that later analyses
// cannot touch, and the memory of each reference taken from and given back to the budget.
#include <gtest/gtest.h>

#include "reports/reference_store.h"

namespace zolk {
namespace {

CurveArrays Curves(MemoryBudget& memory) {
  CurveArrays c;
  AllocateCurveArrays(c, memory);
  return c;
}

NetworkFunction TwoPhaseFunction() {
  NetworkFunction f;
  f.numerator.g[0] = -0.25;
  f.numerator.g[1] = -0.25;
  f.numerator.degree = 1;
  f.denominator.coefficients = {-0.75, 1, 7, 7};  // an analysis array of size 4, degree 1
  f.denominator.imaginary = {0, 0, 0, 0};
  f.denominator.degree = 1;
  f.phaseCount = 2;
  f.samplingMode = SamplingMode::Impulse;
  return f;
}

TEST(FrequencyReferences, FourAtTheMostAndTheLastDeletedFirst) {
  MemoryBudget memory;
  CurveArrays c = Curves(memory);
  ReferenceStore store;
  EXPECT_EQ(SaveFrequencyReference(store, false, TwoPhaseFunction(), c, memory).message,
            "* Nothing to save");
  const std::size_t before = memory.Used();
  for (int r = 1; r <= 4; ++r) {
    c.GainCurve[0] = r;
    const ReferenceOutcome saved = SaveFrequencyReference(store, true, TwoPhaseFunction(), c, memory);
    EXPECT_TRUE(saved.changed);
    EXPECT_EQ(saved.message, "Frequency response reference #" + std::to_string(r) + " saved");
  }
  const ReferenceOutcome fifth = SaveFrequencyReference(store, true, TwoPhaseFunction(), c, memory);
  EXPECT_FALSE(fifth.changed);
  EXPECT_EQ(fifth.message, "* Not enough memory or too much references");
  ASSERT_EQ(store.frequency.size(), 4u);
  EXPECT_GT(memory.Used(), before);

  // Delete after 1, 2, 3 and 4: number 4 goes, then 3, each leaving its own gain behind.
  EXPECT_EQ(DeleteFrequencyReference(store, memory).message,
            "Frequency response reference #4 eliminated");
  EXPECT_EQ(DeleteFrequencyReference(store, memory).message,
            "Frequency response reference #3 eliminated");
  ASSERT_EQ(store.frequency.size(), 2u);
  EXPECT_EQ(store.frequency.back().gain[0], 2);
  DeleteFrequencyReference(store, memory);
  DeleteFrequencyReference(store, memory);
  const ReferenceOutcome none = DeleteFrequencyReference(store, memory);
  EXPECT_FALSE(none.changed);
  EXPECT_EQ(none.message, "* No reference saved");
  EXPECT_EQ(memory.Used(), before) << "every reference gave its memory back";
}

TEST(FrequencyReferences, KeepAPrivateCopyOfTheFunctionAndCurves) {
  MemoryBudget memory;
  CurveArrays c = Curves(memory);
  c.GainCurve[600] = -3;
  c.PhaseCurve[17] = 45;
  c.DelayCurve[1] = 0.5;
  NetworkFunction f = TwoPhaseFunction();
  ReferenceStore store;
  SaveFrequencyReference(store, true, f, c, memory);
  // A later netlist and analysis replace the function and the curves.
  f.denominator.coefficients.assign(8, 1);
  f.numerator.g[0] = 9;
  c.GainCurve[600] = 0;

  const FrequencyReference& r = store.frequency.at(0);
  EXPECT_EQ(r.function.phaseCount, 2);
  EXPECT_EQ(r.function.samplingMode, SamplingMode::Impulse);
  EXPECT_EQ(r.function.numerator.degree, 1);
  EXPECT_EQ(r.function.numerator.g[0], -0.25);
  // Coefficients 0..degree in an array of the analysis' size; beyond the degree nothing.
  EXPECT_EQ(r.function.denominator.coefficients, (std::vector<double>{-0.75, 1, 0, 0}));
  EXPECT_EQ(r.function.denominator.degree, 1);
  EXPECT_EQ(r.gain[600], -3);
  EXPECT_EQ(r.phase[17], 45);
  EXPECT_EQ(r.delay[1], 0.5);
}

TEST(FrequencyReferences, RefusedWhenTheMemoryCannotHoldThem) {
  MemoryBudget memory;
  CurveArrays c = Curves(memory);
  memory.SetLimit(memory.Used() + sizeof(FrequencyReference));  // no room for the coefficients
  ReferenceStore store;
  EXPECT_EQ(SaveFrequencyReference(store, true, TwoPhaseFunction(), c, memory).message,
            "* Not enough memory or too much references");
  EXPECT_TRUE(store.frequency.empty());
  memory.SetLimit(memory.Used() + sizeof(FrequencyReference) + 4 * sizeof(double));
  EXPECT_TRUE(SaveFrequencyReference(store, true, TwoPhaseFunction(), c, memory).changed);
}

TEST(TransientReferences, SavedPointsAndTheirLimits) {
  MemoryBudget memory;
  CurveArrays c = Curves(memory);
  ReferenceStore store;
  EXPECT_EQ(SaveTransientReference(store, false, 10, c, memory).message, "* Nothing to save");
  // The largest free block must be larger than the record, not only as large.
  memory.SetLimit(memory.Used() + sizeof(TransientReference));
  EXPECT_EQ(SaveTransientReference(store, true, 10, c, memory).message,
            "* Not enough memory or too much references");
  memory.SetLimit(MemoryBudget::kAmple);

  c.TimePoints[79] = 39.5;
  c.OutputCurve[79] = -5;
  c.InputCurve[79] = 1;
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(SaveTransientReference(store, true, 79, c, memory).message,
              "Transient response reference #" + std::to_string(r) + " saved");
  }
  EXPECT_FALSE(SaveTransientReference(store, true, 79, c, memory).changed);
  const TransientReference& r = store.transient.at(0);
  EXPECT_EQ(r.lastIndex, 79);
  EXPECT_EQ(r.time[79], 39.5);
  EXPECT_EQ(r.output[79], -5);

  EXPECT_EQ(DeleteTransientReference(store, memory).message,
            "Transient response reference #4 eliminated");
  EXPECT_EQ(store.transient.size(), 3u);
  EXPECT_TRUE(store.frequency.empty()) << "the stores are separate";
}

}  // namespace
}  // namespace zolk
