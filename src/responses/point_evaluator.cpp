#include "responses/point_evaluator.h"

#include <algorithm>
#include <array>

namespace zolk {

namespace {

// Horner's rule over a polynomial's own coefficients at z.
Complex Horner(const Polynomial& p, Complex z) {
  Complex a{0, 0};
  const int top = std::min<int>(p.degree, static_cast<int>(p.coefficients.size()) - 1);
  for (int k = top; k >= 0; --k) {
    const Extended re = a.re * z.re - a.im * z.im + p.coefficients[static_cast<std::size_t>(k)];
    a.im = a.re * z.im + a.im * z.re;
    a.re = re;
  }
  return a;
}

int TopCoefficient(const Polynomial& p) {
  return std::min<int>(p.degree, static_cast<int>(p.coefficients.size()) - 1);
}

// Up to this many polynomials run through Horner's rule side by side: their chains of
// multiplications are independent, so the processor overlaps them.
constexpr int kLanes = 4;

// Horner's rule for `count` polynomials at once. A polynomial shorter than the longest
// starts with zero coefficients, which leave its value exactly 0 until its own top
// coefficient: each result is bit for bit that of its own pass.
void HornerLanes(const Polynomial* const* p, int count, Complex z, Complex* out) {
  std::array<Extended, kLanes> re{}, im{};
  std::array<const double*, kLanes> c{};
  std::array<int, kLanes> top{};
  int highest = -1;
  for (int t = 0; t < count; ++t) {
    c[t] = p[t]->coefficients.data();
    top[t] = TopCoefficient(*p[t]);
    highest = std::max(highest, top[t]);
  }
  for (int k = highest; k >= 0; --k) {
    for (int t = 0; t < kLanes; ++t) {
      if (t >= count) break;
      const Extended coefficient = k <= top[t] ? c[t][k] : 0.0;
      const Extended r = re[t] * z.re - im[t] * z.im + coefficient;
      im[t] = re[t] * z.im + im[t] * z.re;
      re[t] = r;
    }
  }
  for (int t = 0; t < count; ++t) out[t] = {re[t], im[t]};
}

}  // namespace

Complex PolynomialValue(const Polynomial& p, Complex z, Complex u) {
  Complex value = Horner(p, z);
  for (int s = 0; s < p.shift; ++s) value = ComplexMultiply(value, u);
  return value;
}

PointEvaluator::PointEvaluator(const AnalysisResults& results) : results_(results) {
  Prepare(normal_, results.NormalNumerators);
  Prepare(adjoint_, results.AdjointNumerators);
  uPowers_.assign(static_cast<std::size_t>(std::max<int>(1, results.phaseCount)), Complex{1, 0});
}

void PointEvaluator::Prepare(Network& network,
                             const std::vector<std::vector<Polynomial>>& records) {
  network.records = &records;
  network.phases = 0;
  for (const auto& row : records)
    network.phases = std::max(network.phases, static_cast<int>(row.size()) - 1);
  const std::size_t size = records.size() * static_cast<std::size_t>(network.phases + 1);
  network.values.assign(size, Complex{});
  network.stamps.assign(size, 0);
}

void PointEvaluator::SetPoint(Complex z, Complex u) {
  z_ = z;
  u_ = u;
  for (std::size_t s = 1; s < uPowers_.size(); ++s)
    uPowers_[s] = ComplexMultiply(uPowers_[s - 1], u);
  if (++point_ == 0) {
    // After 2^32 points the stamps would come round again: start them afresh.
    std::fill(normal_.stamps.begin(), normal_.stamps.end(), 0);
    std::fill(adjoint_.stamps.begin(), adjoint_.stamps.end(), 0);
    denominatorStamp_ = 0;
    point_ = 1;
  }
}

const Polynomial* PointEvaluator::Record(const Network& network, int v, int r) const {
  const auto& records = *network.records;
  if (v <= 0 || v >= static_cast<int>(records.size())) return nullptr;
  const auto& row = records[static_cast<std::size_t>(v)];
  if (r <= 0 || r >= static_cast<int>(row.size())) return nullptr;
  return &row[static_cast<std::size_t>(r)];
}

Complex PointEvaluator::Shifted(Complex value, int shift) const {
  if (shift <= 0) return value;
  if (shift < static_cast<int>(uPowers_.size()))
    return ComplexMultiply(value, uPowers_[static_cast<std::size_t>(shift)]);
  for (int s = 0; s < shift; ++s) value = ComplexMultiply(value, u_);
  return value;
}

Complex PointEvaluator::Value(Network& network, int v, int r) {
  const Polynomial* p = Record(network, v, r);
  if (p == nullptr) return {0, 0};
  const std::size_t at = static_cast<std::size_t>(v) * (network.phases + 1) + r;
  if (network.stamps[at] != point_) {
    network.values[at] = Shifted(Horner(*p, z_), p->shift);
    network.stamps[at] = point_;
    ++passes_;
  }
  return network.values[at];
}

Complex PointEvaluator::Sum(Network& network, int v, int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, network.phases);
  if (Record(network, v, first) == nullptr) return {0, 0};
  const std::size_t base = static_cast<std::size_t>(v) * (network.phases + 1);
  // The records still unknown at this point, a few lanes at a time.
  std::array<const Polynomial*, kLanes> lane{};
  std::array<int, kLanes> slot{};
  int count = 0;
  auto flush = [&] {
    std::array<Complex, kLanes> value;
    HornerLanes(lane.data(), count, z_, value.data());
    for (int t = 0; t < count; ++t) {
      const std::size_t at = base + static_cast<std::size_t>(slot[t]);
      network.values[at] = Shifted(value[t], lane[t]->shift);
      network.stamps[at] = point_;
    }
    passes_ += count;
    count = 0;
  };
  for (int r = first; r <= last; ++r) {
    const Polynomial* p = Record(network, v, r);
    if (p == nullptr || network.stamps[base + static_cast<std::size_t>(r)] == point_) continue;
    lane[count] = p;
    slot[count] = r;
    if (++count == kLanes) flush();
  }
  if (count > 0) flush();
  Complex sum{0, 0};
  for (int r = first; r <= last; ++r) {
    if (Record(network, v, r) == nullptr) continue;
    const Complex& value = network.values[base + static_cast<std::size_t>(r)];
    sum.re += value.re;
    sum.im += value.im;
  }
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
