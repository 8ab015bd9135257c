#include "responses/noise_density.h"

#include <cmath>

#include "responses/dense_matrix.h"

namespace zolk {

namespace {

using Row = std::vector<Complex>;

Complex Dot(const Row& g, const std::vector<Extended>& x) {
  Complex s;
  for (std::size_t i = 0; i < x.size(); ++i) s = ComplexAdd(s, ComplexScale(g[i], x[i]));
  return s;
}

// g·M for a row g and a real matrix M.
Row Times(const Row& g, const RealMatrix& m) {
  Row r(static_cast<std::size_t>(m.cols));
  for (int i = 0; i < m.rows; ++i) {
    const Complex gi = g[static_cast<std::size_t>(i)];
    if (gi.re == 0 && gi.im == 0) continue;
    for (int j = 0; j < m.cols; ++j) r[static_cast<std::size_t>(j)] = ComplexAdd(r[static_cast<std::size_t>(j)], ComplexScale(gi, m(i, j)));
  }
  return r;
}

// γ_k: the response of the summed output to a unit charge added at the start of phase k,
//   γ_k = f_k + u⁻¹ γ_{k+1} M_k   (f_k only for output phases; each phase step is u⁻¹),
// closed around the period at the cut: γ_cut (I − z⁻¹Φ) = (the pass with γ_cut = 0).
std::vector<Row> ChargeResponses(const PeriodicModel& m, Complex u) {
  const int n = m.phases;
  const Complex back{u.re, -u.im};
  auto pass = [&](const Row& end, std::vector<Row>& gamma) {
    Row g = end;
    int k = m.cut == 1 ? n : m.cut - 1;
    for (int j = 0; j < n; ++j) {
      Row next = Times(g, m.M[static_cast<std::size_t>(k)]);
      for (Complex& x : next) x = ComplexMultiply(x, back);
      const RealMatrix& f = m.f[static_cast<std::size_t>(k)];
      for (int i = 0; i < f.cols && f.rows; ++i) next[static_cast<std::size_t>(i)].re += f(0, i);
      gamma[static_cast<std::size_t>(k)] = next;
      g = std::move(next);
      k = k == 1 ? n : k - 1;
    }
  };
  std::vector<Row> gamma(static_cast<std::size_t>(n) + 1);
  const int r = m.M[static_cast<std::size_t>(m.cut)].cols;
  pass(Row(static_cast<std::size_t>(r)), gamma);
  // With γ_cut at the end of the pass the result is α + z⁻¹ γ_cut Φ, Φ the monodromy:
  // its matrix is the difference of passes with unit rows, found from the maps directly.
  RealMatrix phi(r, r);
  for (int i = 0; i < r; ++i) phi(i, i) = 1;
  int k = m.cut;
  for (int j = 0; j < n; ++j, k = k % n + 1) phi = Multiply(m.M[static_cast<std::size_t>(k)], phi);
  Complex zinv{1, 0};
  for (int j = 0; j < n; ++j) zinv = ComplexMultiply(zinv, back);
  std::vector<Complex> a(static_cast<std::size_t>(r) * r);
  for (int i = 0; i < r; ++i)
    for (int j = 0; j < r; ++j)
      a[static_cast<std::size_t>(i) * r + j] = ComplexScale(zinv, -phi(i, j));
  for (int i = 0; i < r; ++i) a[static_cast<std::size_t>(i) * r + i].re += 1;
  ComplexLu lu;
  Row start = gamma[static_cast<std::size_t>(m.cut)];
  // A pole on the circle the noise cannot reach: no response through it is finite.
  if (!lu.Factor(r, std::move(a))) return {};
  lu.SolveTransposed(start);
  pass(start, gamma);
  return gamma;
}

// Σ_s |H_s,m|² at θ; false where z⁻¹Φ has the eigenvalue 1 exactly.
bool SquaredResponses(const NoiseAnalysis& noise, Extended theta, SamplingMode mode, Extended& sum) {
  const PeriodicModel& m = noise.model;
  FrequencyPoint point;
  point.theta = theta;
  SetPointAngle(point, m.phases);
  const std::vector<Row> gamma = ChargeResponses(m, point.u);
  if (gamma.empty()) return false;
  const Complex back{point.u.re, -point.u.im};
  sum = 0;
  for (const NoiseSource& s : noise.sources) {
    const int next = s.phase % m.phases + 1;
    Complex h = ComplexMultiply(back, Dot(gamma[static_cast<std::size_t>(next)], s.charge));
    h.re += s.direct;
    const Complex sampled = SampledResponse(h, s.direct, point, mode);
    sum += sampled.re * sampled.re + sampled.im * sampled.im;
  }
  return true;
}

}  // namespace

Extended OutputNoiseDensity(const NoiseAnalysis& noise, Extended theta, Extended fs,
                            SamplingMode mode) {
  if (!noise.valid) return 0;
  Extended sum = 0;
  if (!SquaredResponses(noise, theta, mode, sum)) {
    // On a pole of the unit circle that the output does not see (an accepted analysis has
    // no other there) the density is finite and smooth: the mean of its squares at θ ± δ
    // differs from it by O(δ²).
    constexpr Extended kDelta = 1e-6L;
    Extended below = 0, above = 0;
    if (!SquaredResponses(noise, theta - kDelta, mode, below) ||
        !SquaredResponses(noise, theta + kDelta, mode, above))
      return 0;
    sum = (below + above) / 2;
  }
  return std::sqrt(2 * sum / fs);
}

Extended InputReferredOf(Extended outputDensity, const NetworkFunction& signal, Extended theta) {
  FrequencyPoint point;
  point.theta = theta;
  const Complex t = NetworkValue(signal, point);
  return outputDensity / std::hypot(t.re, t.im);
}

Extended InputReferredDensity(const NoiseAnalysis& noise, const NetworkFunction& signal,
                              Extended theta, Extended fs) {
  return InputReferredOf(OutputNoiseDensity(noise, theta, fs, signal.samplingMode), signal, theta);
}

std::vector<double> OutputNoiseDensities(const NoiseAnalysis& noise, const double* frequencies,
                                         int count, const SweepParameters& sweep,
                                         SamplingMode mode) {
  std::vector<double> out(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    out[static_cast<std::size_t>(i)] = static_cast<double>(
        OutputNoiseDensity(noise, AngleOf(frequencies[i], sweep), sweep.samplingFrequency, mode));
  return out;
}

}  // namespace zolk
