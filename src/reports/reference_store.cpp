/*
 * Keeps the store of reference curves and the memory budget in step. A save checks validity first,
 * then the limit of kMaxReferences, then takes the bytes, and only after that appends a record, so
 * a refusal leaves the store as it was. The amount taken is written into the record, and a delete
 * gives back that same amount before it removes the newest record.
 */
#include "reports/reference_store.h"

#include <algorithm>

#include "common/number_text.h"

namespace zolk {

namespace {

constexpr const char* kNothingToSave = "* Nothing to save";
constexpr const char* kNoRoom = "* Not enough memory or too much references";
constexpr const char* kNoReference = "* No reference saved";

// A source shorter than kCurvePoints leaves zeros after its last value, and a longer one is cut
// there.
void CopyCurve(const std::vector<double>& from, std::array<double, kCurvePoints>& to) {
  to.fill(0);
  std::copy_n(from.begin(), std::min<std::size_t>(from.size(), kCurvePoints), to.begin());
}

// The denominator as a reference keeps it: coefficients 0..degree in an array of the
// analysis' size, without the samples' imaginary parts.
Polynomial PrivateDenominator(const Polynomial& d) {
  Polynomial copy;
  copy.degree = d.degree;
  copy.shift = d.shift;
  copy.coefficients.assign(d.coefficients.size(), 0.0);
  // Copies coefficients 0..degree and no more than the source holds: of 10 coefficients with
  // degree 3, four are copied and six stay 0. A negative degree copies none.
  const std::size_t kept = std::min<std::size_t>(d.coefficients.size(),
                                                 static_cast<std::size_t>(std::max(0, d.degree + 1)));
  std::copy_n(d.coefficients.begin(), kept, copy.coefficients.begin());
  return copy;
}

}  // namespace

ReferenceOutcome SaveFrequencyReference(ReferenceStore& store, bool valid,
                                        const NetworkFunction& function,
                                        const CurveArrays& curves, MemoryBudget& memory) {
  if (!valid) return {false, kNothingToSave};
  const std::size_t bytes =
      sizeof(FrequencyReference) + function.denominator.coefficients.size() * sizeof(double);
  // The count is tested before Take, so a full store takes nothing from the budget.
  if (store.frequency.size() >= kMaxReferences || !memory.Take(bytes)) return {false, kNoRoom};
  FrequencyReference& r = store.frequency.emplace_back();
  r.function = function;
  // The assignment above brought the whole denominator along; the trimmed copy replaces it and has
  // the coefficient count that `bytes` was computed from.
  r.function.denominator = PrivateDenominator(function.denominator);
  CopyCurve(curves.GainCurve, r.gain);
  CopyCurve(curves.PhaseCurve, r.phase);
  CopyCurve(curves.DelayCurve, r.delay);
  r.bytes = bytes;
  return {true, "Frequency response reference #" + IntText(static_cast<long>(store.frequency.size())) +
                    " saved"};
}

ReferenceOutcome SaveTransientReference(ReferenceStore& store, bool valid, int lastStored,
                                        const CurveArrays& curves, MemoryBudget& memory) {
  if (!valid) return {false, kNothingToSave};
  const std::size_t bytes = sizeof(TransientReference);
  // The record must fit with room to spare: a block only just as large is refused.
  if (store.transient.size() >= kMaxReferences || memory.LargestFreeBlock() <= bytes ||
      !memory.Take(bytes))
    return {false, kNoRoom};
  TransientReference& r = store.transient.emplace_back();
  r.lastIndex = lastStored;
  CopyCurve(curves.TimePoints, r.time);
  CopyCurve(curves.OutputCurve, r.output);
  r.bytes = bytes;
  return {true, "Transient response reference #" + IntText(static_cast<long>(store.transient.size())) +
                    " saved"};
}

namespace {

// The newest reference of `curves` goes, and its memory back to the budget.
template <class Reference>
ReferenceOutcome DeleteNewest(std::vector<Reference>& curves, MemoryBudget& memory,
                              const char* kind) {
  if (curves.empty()) return {false, kNoReference};
  // Read before the removal: with three references, #3 is reported and two remain.
  const long number = static_cast<long>(curves.size());
  // The amount is in the record itself, so it must be given back before pop_back destroys it.
  memory.Give(curves.back().bytes);
  curves.pop_back();
  return {true, std::string(kind) + " response reference #" + IntText(number) + " eliminated"};
}

}  // namespace

ReferenceOutcome DeleteFrequencyReference(ReferenceStore& store, MemoryBudget& memory) {
  return DeleteNewest(store.frequency, memory, "Frequency");
}

ReferenceOutcome DeleteTransientReference(ReferenceStore& store, MemoryBudget& memory) {
  return DeleteNewest(store.transient, memory, "Transient");
}

}  // namespace zolk
