#include "roots/root_finder.h"

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/complex.h"
#include "common/number_text.h"
#include "common/stored_real.h"

namespace zolk {

namespace {

constexpr Extended kPi = 3.14159265358979323846264338327950288L;
constexpr int kMaxRootIndex = 511;

// The working storage of one search: coefficients and the approximation are kept as
// 8-byte reals; every expression on them is evaluated in extended precision.
struct Work {
  std::array<double, 512> re{}, im{};
};

Complex At(const Work& a, int k) {
  return {a.re[static_cast<std::size_t>(k)], a.im[static_cast<std::size_t>(k)]};
}

void Put(Work& a, int k, Complex v) {
  a.re[static_cast<std::size_t>(k)] = static_cast<double>(v.re);
  a.im[static_cast<std::size_t>(k)] = static_cast<double>(v.im);
}


Extended Magnitude(Complex v) { return std::fabs(v.re) + std::fabs(v.im); }

bool Finite(Complex v) { return std::isfinite(v.re) && std::isfinite(v.im); }

// The Newton step p/d. With both parts of d non-zero the quotient is formed from the
// ratios of d's parts, which keeps |d|² from overflowing or underflowing.
Complex NewtonStep(Complex p, Complex d) {
  if (d.re == 0 || d.im == 0) return ComplexDivide(p, d);
  Extended q = d.re / d.im + d.im / d.re;
  Complex step{(p.re / d.im + p.im / d.re) / q, (p.im / d.im - p.re / d.re) / q};
  if (!Finite(step)) step = ComplexDivide(p, d);
  return step;
}

// A Newton step is worth taking from a finite point off a critical point.
bool CanPolish(Complex p, Complex d) {
  return Finite(p) && Finite(d) && !(d.re == 0 && d.im == 0) && !(p.re == 0 && p.im == 0);
}

class RootSearch {
public:
  RootSearch(RootTable& table, const RootParameters& parameters, MessageSink& sink,
             const std::function<bool()>& interrupted)
      : table_(table), sink_(sink), interrupted_(interrupted),
        // The form's extended values go into 8-byte working reals: one beyond their
        // range is the overflow fault, not an infinity the search would carry on with.
        errorTolerance_(StoredReal(parameters.errorTolerance)),
        magnitudeTolerance_(StoredReal(parameters.magnitudeTolerance)),
        x_{StoredReal(parameters.realApprox), StoredReal(parameters.imagApprox)} {}

  // A[0..n] real; n >= 1 and A[n] != 0. Returns false when interrupted.
  bool Run(const double* coefficients, int n, bool makeMonic) {
    n_ = n;
    for (int k = 0; k <= n_; ++k) {
      a_.re[static_cast<std::size_t>(k)] = coefficients[k];
      a_.im[static_cast<std::size_t>(k)] = 0;
    }
    if (makeMonic) {
      Extended lead = a_.re[static_cast<std::size_t>(n_)];
      for (int k = 0; k <= n_; ++k)
        a_.re[static_cast<std::size_t>(k)] =
            static_cast<double>(a_.re[static_cast<std::size_t>(k)] / lead);
    }
    sink_.AppendText("Computing...");
    while (n_ > 1 && a_.re[0] == 0) {
      Store(Complex{0, 0}, n_, n_);
      --n_;
      for (int k = 0; k <= n_; ++k) Put(a_, k, At(a_, k + 1));
    }
    while (true) {
      if (interrupted_()) {
        sink_.AppendText("\r\n");
        sink_.WriteMessage("* Interrupted");
        return false;
      }
      if (n_ <= 1) {
        Complex last = ComplexDivide(At(a_, 0), At(a_, 1));
        Store(Complex{-last.re, -last.im}, n_ + m_, n_);
        sink_.WriteMessage("");
        return true;
      }
      if (Iterate()) {
        Converged();
      }
    }
  }

private:
  // One Newton iteration; true when it converged.
  bool Iterate() {
    Complex x{x_.re, x_.im};
    // p = A(x) and d = A'(x) in one Horner pass.
    Complex p = At(a_, n_), d = At(a_, n_);
    for (int k = n_ - 1; k >= 0; --k) {
      p = ComplexAdd(ComplexMultiply(p, x), At(a_, k));
      if (k >= 1) d = ComplexAdd(ComplexMultiply(d, x), p);
    }
    Complex step;
    if (!Finite(p) || !Finite(d)) {
      // So far out that the powers of x overflow: come back towards the roots, which
      // is where the Newton step of a polynomial points from afar anyway.
      polynomialMagnitude_ = LDBL_MAX;
      derivativeMagnitude_ = LDBL_MAX;
      step = {x.re / 2, x.im / 2};
    } else {
      derivativeMagnitude_ = Magnitude(d);
      polynomialMagnitude_ = Magnitude(p);
      if (derivativeMagnitude_ < magnitudeTolerance_ && polynomialMagnitude_ < magnitudeTolerance_) {
        // A multiple root: search it on the derivative, whose root is simple there.
        if (m_ == 0) saved_ = a_;
        for (int k = 1; k <= n_; ++k) {
          Complex ak = At(a_, k);
          Put(a_, k - 1, Complex{k * ak.re / n_, k * ak.im / n_});
        }
        --n_;
        ++m_;
        sink_.AppendText("+");
        return false;
      }
      if (d.re == 0 && d.im == 0) {
        // The approximation sits on a critical point: p/d is undefined. Move it a
        // little off and let the next step go on from there.
        step = {-0.01L, -0.01L};
      } else {
        step = NewtonStep(p, d);
        // A step beyond every 8-byte real: treat it as a critical point too.
        if (!Finite(step) || !std::isfinite(static_cast<double>(x.re - step.re)) ||
            !std::isfinite(static_cast<double>(x.im - step.im)))
          step = {-0.01L, -0.01L};
      }
    }
    x_.re = static_cast<double>(x.re - step.re);
    x_.im = static_cast<double>(x.im - step.im);
    error_ = static_cast<double>(Magnitude(step));
    if (error_ < errorTolerance_) return true;
    if (++failures_ > 50) {
      Report();
      failures_ = 0;
    }
    return false;
  }

  void Converged() {
    Complex root{x_.re, x_.im};
    Store(root, n_ + m_, n_);
    if (m_ > 0) {
      a_ = saved_;
      n_ += m_;
    }
    // Divide by (z - root), m + 1 times; the remainder is dropped.
    for (int t = 0; t <= m_; ++t) {
      for (int k = n_ - 1; k >= 1; --k)
        Put(a_, k, ComplexAdd(ComplexMultiply(At(a_, k + 1), root), At(a_, k)));
      --n_;
      for (int k = 0; k <= n_; ++k) Put(a_, k, At(a_, k + 1));
    }
    // Next start: the conjugate of a complex root; near the real axis, just above it.
    if (std::fabs(x_.im) <= 0.01)
      x_.im = 0.1;
    else
      x_.im = -x_.im;
    if (m_ > 0) x_.re = static_cast<double>(static_cast<Extended>(x_.re) - 0.01L);
    m_ = 0;
    failures_ = 0;
  }

  // The same root at indices high down to low, each with its progress mark.
  void Store(Complex root, int high, int low) {
    for (int k = high; k >= low; --k) {
      table_.re[static_cast<std::size_t>(k)] = static_cast<double>(root.re);
      table_.im[static_cast<std::size_t>(k)] = static_cast<double>(root.im);
      sink_.AppendText(IntText(k) + " ");
    }
  }

  void Report() {
    sink_.AppendText("\r\n");
    sink_.WriteMessage("* Convergence problems.");
    if (m_ >= 1) sink_.WriteMessage("* Root of multiplicity " + IntText(m_ + 1));
    sink_.WriteMessage("  Present error:       " + RealText(error_, 21, -1));
    sink_.WriteMessage("  Polynomial magnitude:" + ExtendedRealText(polynomialMagnitude_, 21, -1));
    sink_.WriteMessage("  Derivative magnitude:" + ExtendedRealText(derivativeMagnitude_, 21, -1));
    sink_.WriteMessage("  Tol. for magnitudes: " + RealText(magnitudeTolerance_, 21, -1));
    sink_.WriteMessage("  Real approximation:  " + RealText(x_.re, 21, 15));
    sink_.WriteMessage("  Imag approximation:  " + RealText(x_.im, 21, 15));
    // A tolerance of 0 or below could never be met, nor be raised by a factor.
    if (errorTolerance_ > 0)
      errorTolerance_ = static_cast<double>(static_cast<Extended>(errorTolerance_) * 10);
    else
      errorTolerance_ = 1e-11;
    sink_.WriteMessage("  Tol. for error increased to " + RealText(errorTolerance_, 21, -1));
  }

  struct Point {
    double re, im;
  };

  RootTable& table_;
  MessageSink& sink_;
  const std::function<bool()>& interrupted_;
  double errorTolerance_;
  double magnitudeTolerance_;
  Point x_;
  Work a_, saved_;
  int n_ = 0;
  int m_ = 0;
  int failures_ = 0;
  double error_ = 0;
  Extended polynomialMagnitude_ = 0, derivativeMagnitude_ = 0;
};

// Coefficients the search cannot work with: it would never end or end in NaN.
bool UsableCoefficients(const double* coefficients, int n) {
  for (int k = 0; k <= n; ++k)
    if (!std::isfinite(coefficients[k])) return false;
  return true;
}

// p(x) and p'(x) of the real coefficients c[0..n], by one Horner pass in extended precision.
void ValueAndSlope(const double* c, int n, Complex x, Complex& p, Complex& d) {
  p = Complex{c[n], 0};
  d = Complex{0, 0};
  for (int k = n - 1; k >= 0; --k) {
    d = ComplexAdd(ComplexMultiply(d, x), p);
    p = ComplexAdd(ComplexMultiply(p, x), Complex{c[k], 0});
  }
}

// Σ 1/(x - r_j) over the roots j other than i, and the squared distance to the nearest of
// them; false when one of them has x's very value:
// a multiple root found on a derivative and stored more than once, which stays as it is.
bool Repulsion(const RootTable& table, int i, int n, Complex x, Complex& sum,
               Extended& nearest) {
  sum = Complex{0, 0};
  nearest = LDBL_MAX;
  for (int j = 1; j <= n; ++j) {
    if (j == i) continue;
    const auto ji = static_cast<std::size_t>(j);
    const Complex gap{x.re - table.re[ji], x.im - table.im[ji]};
    if (gap.re == 0 && gap.im == 0) return false;
    const Extended squared = gap.re * gap.re + gap.im * gap.im;
    nearest = std::min(nearest, squared);
    const Extended inverse = 1 / squared;
    sum = ComplexAdd(sum, Complex{gap.re * inverse, -gap.im * inverse});
  }
  return true;
}

// One sweep of Newton steps on the original polynomial over every root not yet
// settled, each the step of p(x)/Π(x - r_j) over the other roots (Aberth's correction:
// the slope without their pull), so that two roots near one place push apart and one
// that sits near a neighbour goes to the root nobody holds. A root is settled once its
// step is within the rounding of its value, or stalls at the rounding of p there.
// True when some root moved.
bool PolishingSweep(const double* c, int n, RootTable& work, std::vector<char>& settled,
                    std::vector<Extended>& lastStep) {
  bool moved = false;
  for (int i = 1; i <= n; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    if (settled[ii]) continue;
    const Complex x{work.re[ii], work.im[ii]};
    Complex p, d, pull;
    Extended nearest = 0;
    ValueAndSlope(c, n, x, p, d);
    const bool steps = CanPolish(p, d) && Repulsion(work, i, n, x, pull, nearest);
    const Complex slope = steps ? ComplexSubtract(d, ComplexMultiply(p, pull)) : Complex{};
    if (!steps || !CanPolish(p, slope)) {
      settled[ii] = 1;
      continue;
    }
    const Complex delta = NewtonStep(p, slope);
    const double re = static_cast<double>(x.re - delta.re), im = static_cast<double>(x.im - delta.im);
    const Extended step = Magnitude(delta);
    // A step that no longer halves, and tiny beside the gap to the nearest root, is the
    // rounding of p at the root; a large one is a root still on its way.
    const bool stalled = step > lastStep[ii] / 2 && step * step < 1e-12L * nearest;
    if (!std::isfinite(re) || !std::isfinite(im) || stalled) {
      settled[ii] = 1;
      continue;
    }
    lastStep[ii] = step;
    work.re[ii] = re;
    work.im[ii] = im;
    if (step > 4 * DBL_EPSILON * Magnitude(x)) {
      moved = true;
    } else {
      settled[ii] = 1;
    }
  }
  return moved;
}

// Each root was found on a deflated polynomial, whose rounding grows with the degree:
// sweeps on the original polynomial take that error out, until no root moves. A root
// takes its polished value only when that has the smaller residual |p|.
void PolishRoots(const double* c, int n, RootTable& table) {
  constexpr int kSweeps = 16;
  RootTable work = table;
  std::vector<char> settled(static_cast<std::size_t>(n) + 1, 0);
  std::vector<Extended> lastStep(static_cast<std::size_t>(n) + 1, LDBL_MAX);
  for (int sweep = 0; sweep < kSweeps && PolishingSweep(c, n, work, settled, lastStep); ++sweep) {
  }
  for (int i = 1; i <= n; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    Complex p, d, q, e;
    ValueAndSlope(c, n, Complex{table.re[ii], table.im[ii]}, p, d);
    ValueAndSlope(c, n, Complex{work.re[ii], work.im[ii]}, q, e);
    if (std::hypot(q.re, q.im) < std::hypot(p.re, p.im)) {
      table.re[ii] = work.re[ii];
      table.im[ii] = work.im[ii];
    }
  }
}

bool Search(const double* coefficients, int n, bool makeMonic, RootTable& table,
            const RootParameters& parameters, MessageSink& sink,
            const std::function<bool()>& interrupted) {
  table.count = static_cast<short>(n);
  RootSearch search(table, parameters, sink, interrupted);
  if (!search.Run(coefficients, n, makeMonic)) return false;
  PolishRoots(coefficients, n, table);
  return true;
}

}  // namespace

bool FindRoots(const Polynomial& p, int phaseCount, bool denominatorMode, RootTable& table,
               const RootParameters& parameters, MessageSink& sink,
               const std::function<bool()>& interrupted) {
  std::array<double, 512> a{};
  int n = p.degree;
  // Spread into w, n roots in z become n·N + shift entries of the table.
  if (phaseCount < 1 || p.shift < 0 || n < 0 || n * phaseCount + p.shift > kMaxRootIndex) {
    sink.WriteMessage("* Polynomial beyond the root table: no roots computed");
    return false;
  }
  for (int k = 0; k <= n; ++k)
    a[static_cast<std::size_t>(k)] =
        k < static_cast<int>(p.coefficients.size()) ? p.coefficients[static_cast<std::size_t>(k)] : 0;
  if (!UsableCoefficients(a.data(), n)) {
    sink.WriteMessage("* Coefficients not finite: no roots computed");
    return false;
  }
  // Zero leading coefficients only mean a lower degree.
  while (n > 0 && a[static_cast<std::size_t>(n)] == 0) --n;
  table.count = static_cast<short>(n);
  if (n < 1) {
    if (p.shift > 0 && a[0] != 0) {
      sink.WriteMessage(IntText(p.shift) + " roots at z^(1/" + IntText(phaseCount) + ")=0");
      SpreadRoots(table, p.shift, phaseCount);
      return true;
    }
    sink.WriteMessage("* No roots to compute");
    return false;
  }
  if (!Search(a.data(), n, !denominatorMode, table, parameters, sink, interrupted)) return false;
  SpreadRoots(table, p.shift, phaseCount);
  return true;
}

bool FindRoots(const ComposedNumerator& g, RootTable& table,
               const RootParameters& parameters, MessageSink& sink,
               const std::function<bool()>& interrupted) {
  int n = g.degree;
  if (n < 0 || n > kMaxRootIndex) {
    sink.WriteMessage("* Polynomial beyond the root table: no roots computed");
    return false;
  }
  if (!UsableCoefficients(g.g.data(), n)) {
    sink.WriteMessage("* Coefficients not finite: no roots computed");
    return false;
  }
  while (n > 0 && g.g[static_cast<std::size_t>(n)] == 0) --n;
  table.count = static_cast<short>(n);
  if (n < 1) {
    sink.WriteMessage("* No roots to compute");
    return false;
  }
  return Search(g.g.data(), n, true, table, parameters, sink, interrupted);
}

void SpreadRoots(RootTable& table, int shift, int phaseCount) {
  const RootTable z = table;
  const int n = phaseCount;
  int index = 0;
  for (int k = 1; k <= shift; ++k) {
    ++index;
    table.re[static_cast<std::size_t>(index)] = 0;
    table.im[static_cast<std::size_t>(index)] = 0;
  }
  for (int i = 1; i <= z.count; ++i) {
    Extended re = z.re[static_cast<std::size_t>(i)], im = z.im[static_cast<std::size_t>(i)];
    Extended theta;
    if (re == 0) {
      theta = im >= 0 ? kPi / 2 : -kPi / 2;
    } else {
      theta = std::atan(im / re);
      if (re < 0 && im > 0) theta += kPi;
      if (re < 0 && im <= 0) theta -= kPi;
    }
    Extended rho = (re == 0 && im == 0) ? 0 : Power(std::sqrt(re * re + im * im), 1.0L / n);
    for (int k = 1; k <= n; ++k) {
      Extended phi = (theta + 2 * kPi * (k - 1)) / n;
      ++index;
      table.re[static_cast<std::size_t>(index)] = static_cast<double>(rho * std::cos(phi));
      table.im[static_cast<std::size_t>(index)] = static_cast<double>(rho * std::sin(phi));
    }
  }
  table.count = static_cast<short>(index);
}

void ComputeRoots(RootsState& state, Stages& stages, const RootParameters& parameters,
                  const NumeratorSelection& s, const Circuit& c, const AnalysisResults& r,
                  Extended minimum, MessageSink& sink, const std::function<bool()>& interrupted) {
  if (!stages.Has(Stage::Poles)) {
    sink.WriteMessage("Computing roots of denominator");
    stages.Set(Stage::Poles, FindRoots(r.denominator, c.phaseCount, true, state.poles,
                                       parameters, sink, interrupted));
  }
  if (stages.Has(Stage::Zeros)) return;
  std::string refusal = NumeratorRefusal(s, c);
  if (!refusal.empty()) {
    sink.WriteMessage(refusal);
    return;
  }
  sink.WriteMessage("Computing roots of " + NumeratorLabel(s, c));
  if (s.type != NumeratorType::Partial) {
    stages.Set(Stage::Zeros, FindRoots(ComposeNumerator(s, c, r, minimum), state.zeros,
                                       parameters, sink, interrupted));
    return;
  }
  const Polynomial* p = PartialNumerator(s, c, r);
  if (p == nullptr) {
    sink.WriteMessage("* No roots to compute");
    return;
  }
  stages.Set(Stage::Zeros,
             FindRoots(*p, c.phaseCount, false, state.zeros, parameters, sink, interrupted));
}

}  // namespace zolk
