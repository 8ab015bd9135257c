/*
 * Evaluates the analysis polynomials at one frequency point and remembers the values until the
 * point moves. The constructor flattens both networks' numerators into tables of pointers;
 * SetPoint then makes old values stale by advancing a counter instead of clearing them. Value and
 * Sum share one value table per network, in which an entry is valid when its stamp equals the
 * counter, so a record evaluated by either is free for the other. Sum gathers the stale records
 * into lanes and runs them through Horner's rule together.
 */
#include "responses/point_evaluator.h"

#include <algorithm>
#include <array>

namespace zolk {

namespace {

// The degree may exceed the stored coefficients, so the smaller bound wins; an empty vector gives
// -1 or less, which means no pass.
int TopCoefficient(const Polynomial& p) {
  return std::min<int>(p.degree, static_cast<int>(p.coefficients.size()) - 1);
}


// Up to this many polynomials run through Horner's rule side by side: their chains of
// multiplications are independent, so the processor overlaps them.
constexpr int kLanes = 4;

// Horner's rule for `count` polynomials at once. A polynomial shorter than the longest
// starts with zero coefficients, which leave its value exactly 0 until its own top
// coefficient: each result is bit for bit that of its own pass.
template <typename Record>
void HornerLanes(const Record* const* p, int count, Complex z, Complex* out) {
  std::array<Extended, kLanes> re{}, im{};
  int highest = -1;
  for (int t = 0; t < count; ++t) highest = std::max(highest, p[t]->top);
  for (int k = highest; k >= 0; --k) {
    for (int t = 0; t < count; ++t) {
      // With tops 3 and 1, the second lane adds zeros at k = 3 and 2 and starts with its own
      // coefficient at k = 1.
      const Extended coefficient = k <= p[t]->top ? p[t]->coefficients[k] : 0.0;
      // Held in r because the imaginary part on the next line still needs the old re[t].
      const Extended r = re[t] * z.re - im[t] * z.im + coefficient;
      im[t] = re[t] * z.im + im[t] * z.re;
      re[t] = r;
    }
  }
  for (int t = 0; t < count; ++t) out[t] = {re[t], im[t]};
}

}  // namespace

Complex PolynomialValue(const Polynomial& p, Complex z, Complex u) {
  Complex value = Horner(p.coefficients.data(), TopCoefficient(p), z);
  for (int s = 0; s < p.shift; ++s) value = ComplexMultiply(value, u);
  return value;
}

PointEvaluator::PointEvaluator(const AnalysisResults& results) : results_(results) {
  Prepare(normal_, results.NormalNumerators);
  Prepare(adjoint_, results.AdjointNumerators);
  // At least one entry, so that u^0 exists even without phases; SetPoint fills the others.
  uPowers_.assign(static_cast<std::size_t>(std::max<int>(1, results.phaseCount)), Complex{1, 0});
}

void PointEvaluator::Prepare(Network& network,
                             const std::vector<std::vector<Polynomial>>& records) {
  network.unknowns = std::max(0, static_cast<int>(records.size()) - 1);
  network.phases = 0;
  for (const auto& row : records)
    network.phases = std::max(network.phases, static_cast<int>(row.size()) - 1);
  // Row 0 and column 0 stay unused so that v and r index directly: with two phases the width is 3
  // and v = 2, r = 1 sits at 7. Places a shorter row does not fill keep the default top of -1 and
  // read as 0.
  const std::size_t width = static_cast<std::size_t>(network.phases + 1);
  network.records.assign(records.size() * width, Record{});
  for (std::size_t v = 1; v < records.size(); ++v) {
    for (std::size_t r = 1; r < records[v].size(); ++r) {
      const Polynomial& p = records[v][r];
      Record& record = network.records[v * width + r];
      // Points into the results' own storage, so resizing a coefficient vector there would leave
      // this dangling.
      record.coefficients = p.coefficients.data();
      record.top = TopCoefficient(p);
      // The zero polynomial the cleaning leaves needs no pass.
      if (record.top == 0 && p.coefficients[0] == 0) record.top = -1;
      record.shift = p.shift;
    }
  }
  network.values.assign(network.records.size(), Complex{});
  // point_ starts at 1 and skips 0 when it wraps, so stamp 0 marks a value as not yet computed.
  network.stamps.assign(network.records.size(), 0);
  network.sums.assign(records.size(), {});
}

void PointEvaluator::SetPoint(Complex z, Complex u) {
  z_ = z;
  u_ = u;
  for (std::size_t s = 1; s < uPowers_.size(); ++s)
    uPowers_[s] = ComplexMultiply(uPowers_[s - 1], u);
  if (++point_ == 0) {
    // After 2^32 points the stamps would come round again: start them afresh.
    for (Network* n : {&normal_, &adjoint_}) {
      std::fill(n->stamps.begin(), n->stamps.end(), 0);
      for (Network::RowSum& sum : n->sums) sum.stamp = 0;
    }
    denominatorStamp_ = 0;
    point_ = 1;
  }
}

// Shifts below the number of phases cost one multiplication from the table. With four phases that
// covers 1 to 3, while a shift of 5 takes five multiplications by u.
Complex PointEvaluator::Shifted(Complex value, int shift) const {
  if (shift <= 0) return value;
  if (shift < static_cast<int>(uPowers_.size()))
    return ComplexMultiply(value, uPowers_[static_cast<std::size_t>(shift)]);
  for (int s = 0; s < shift; ++s) value = ComplexMultiply(value, u_);
  return value;
}

Complex PointEvaluator::Value(Network& network, int v, int r) {
  if (v <= 0 || v > network.unknowns || r <= 0 || r > network.phases) return {0, 0};
  const std::size_t at = static_cast<std::size_t>(v) * (network.phases + 1) + r;
  if (network.stamps[at] != point_) {
    const Record& record = network.records[at];
    if (record.top < 0) {
      network.values[at] = {0, 0};
    } else {
      network.values[at] = Shifted(Horner(record.coefficients, record.top, z_), record.shift);
      ++passes_;
    }
    network.stamps[at] = point_;
  }
  return network.values[at];
}

// Limits the range to the phases that exist, then returns the remembered sum if point and range
// both match. One range is kept per unknown, so alternating between two ranges adds up again,
// though without new Horner passes.
Complex PointEvaluator::Sum(Network& network, int v, int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, network.phases);
  if (v <= 0 || v > network.unknowns || first > last) return {0, 0};
  Network::RowSum& known = network.sums[static_cast<std::size_t>(v)];
  if (known.stamp == point_ && known.first == first && known.last == last) return known.value;

  const std::size_t base = static_cast<std::size_t>(v) * (network.phases + 1);
  std::array<const Record*, kLanes> lane{};
  std::array<std::size_t, kLanes> slot{};
  int count = 0;
  auto flush = [&] {
    std::array<Complex, kLanes> value;
    HornerLanes(lane.data(), count, z_, value.data());
    // The lanes share z but not the shift, so the powers of u are applied to each record
    // afterwards.
    for (int t = 0; t < count; ++t) network.values[slot[t]] = Shifted(value[t], lane[t]->shift);
    passes_ += count;
    count = 0;
  };
  for (std::size_t at = base + first; at <= base + last; ++at) {
    if (network.stamps[at] == point_) continue;
    // Stamped before the value is there: the record may still wait in a lane, so the lanes must be
    // flushed before the values are read.
    network.stamps[at] = point_;
    const Record& record = network.records[at];
    if (record.top < 0) {
      network.values[at] = {0, 0};
      continue;
    }
    lane[count] = &record;
    slot[count] = at;
    if (++count == kLanes) flush();
  }
  // Runs the lanes left over: six stale records go as a full group of four in the loop and two
  // here.
  if (count > 0) flush();
  Complex sum{0, 0};
  for (std::size_t at = base + first; at <= base + last; ++at) {
    sum.re += network.values[at].re;
    sum.im += network.values[at].im;
  }
  known = {sum, point_, first, last};
  return sum;
}

Complex PointEvaluator::Denominator() {
  if (denominatorStamp_ != point_) {
    denominator_ = PolynomialValue(results_.denominator, z_, u_);
    denominatorStamp_ = point_;
    ++passes_;
  }
  return denominator_;
}

}  // namespace zolk
