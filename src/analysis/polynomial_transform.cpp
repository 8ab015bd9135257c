#include "analysis/polynomial_transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "analysis/complex.h"
#include "common/stored_real.h"
#include "common/errors.h"

namespace zolk {

int BitReverse(int i, int points) {
  int sum = 0;
  int b = points / 2;
  do {
    if (i % 2 != 0) sum += b;
    b /= 2;
    i /= 2;
  } while (i != 0);
  return sum;
}

TransformTable MakeTransformTable(int points, int log2Points) {
  TransformTable table;
  table.points = points;
  table.log2Points = log2Points;
  table.twiddle.resize(static_cast<std::size_t>(points));
  for (int w = 0; w < points; ++w) {
    const Extended angle = kTwoPi * w / points;
    table.twiddle[static_cast<std::size_t>(w)] = Complex{std::cos(angle), -std::sin(angle)};
  }
  return table;
}

void TransformSamples(Polynomial& p, int points, int log2Points) {
  TransformSamples(p, MakeTransformTable(points, log2Points));
}

namespace {

// Store(x) keeps an extended result as an 8-byte real: checked as StoredReal does it,
// or plainly converted, which gives the same bits whenever the check would pass.
struct Checked {
  static double Store(Extended x) { return StoredReal(x); }
};
struct Plain {
  static double Store(Extended x) { return static_cast<double>(x); }
};

template <class Storage>
void Transform(double* re, double* im, const TransformTable& table) {
  const int points = table.points;
  // Decimation in time with bit-reversed twiddles: the stage of span h combines entries
  // h apart; the results come out in bit-reversed order.
  for (int l = table.log2Points - 1; l >= 0; --l) {
    const int h = 1 << l;
    for (int k = 0; k <= points - 1; k += 2 * h) {
      const Complex twiddle = table.twiddle[static_cast<std::size_t>(BitReverse(k / h, points))];
      for (int i = 0; i < h; ++i) {
        const int a = k + i + h;
        const int b = k + i;
        const Complex t = ComplexMultiply(Complex{re[a], im[a]}, twiddle);
        re[b] = Storage::Store(re[b] + t.re);
        im[b] = Storage::Store(im[b] + t.im);
        re[a] = Storage::Store(re[b] - 2 * t.re);
        im[a] = Storage::Store(im[b] - 2 * t.im);
      }
    }
  }
  for (int i = 0; i < points; ++i) {
    const int r = BitReverse(i, points);
    if (i < r) {
      std::swap(re[i], re[r]);
      std::swap(im[i], im[r]);
    }
  }
  for (int i = 0; i < points; ++i) {
    re[i] = Storage::Store(re[i] / static_cast<Extended>(points));
    im[i] = Storage::Store(im[i] / static_cast<Extended>(points));
  }
}

}  // namespace

bool AllSamplesZero(const Polynomial& p, int points) {
  for (int k = 0; k < points; ++k) {
    if (p.coefficients[static_cast<std::size_t>(k)] != 0 || p.imaginary[static_cast<std::size_t>(k)] != 0)
      return false;
  }
  return true;
}

void TransformSamples(Polynomial& p, const TransformTable& table) {
  const int points = table.points;
  double* re = p.coefficients.data();
  double* im = p.imaginary.data();
  // Most numerators of a large circuit are identically zero. Their transform is exactly
  // +0 everywhere: the first butterfly adds an exact +0 product to every entry, which
  // turns -0 into +0, and no later step changes a zero.
  if (AllSamplesZero(p, points)) {
    std::fill(re, re + points, 0.0);
    std::fill(im, im + points, 0.0);
    return;
  }
  // Thousands of polynomials a run: transform without the checks of every store, and
  // only when a value came out infinite or not a number, again from the samples with
  // them, so that the fault is the one the checked transform meets first.
  double savedRe[64], savedIm[64];
  const bool keep = points <= 64;
  if (keep) {
    std::copy(re, re + points, savedRe);
    std::copy(im, im + points, savedIm);
    Transform<Plain>(re, im, table);
    bool finite = true;
    for (int i = 0; i < points; ++i) finite = finite && std::isfinite(re[i]) && std::isfinite(im[i]);
    if (finite) return;
    std::copy(savedRe, savedRe + points, re);
    std::copy(savedIm, savedIm + points, im);
  }
  Transform<Checked>(re, im, table);
}

std::vector<Extended> RadiusPowers(Extended radius, int points) {
  std::vector<Extended> powers(static_cast<std::size_t>(points));
  const Extended logRadius = std::log(radius);
  for (int k = 0; k < points; ++k) powers[static_cast<std::size_t>(k)] = std::exp(k * logRadius);
  return powers;
}

bool CleanPolynomial(Polynomial& p, bool isDenominator, int points,
                     const CleaningParameters& parameters, double& normaliser) {
  return CleanPolynomial(p, isDenominator, RadiusPowers(parameters.radius, points), parameters,
                         normaliser);
}

namespace {

// The noise floor of transformed samples X_k = c_k·ρ^k: rounding spreads evenly over
// all k, so the samples beyond the true degree show it; 8-byte samples carry at least
// their own rounding, D·2^-52 of the largest.
Extended NoiseFloor(const double* x, int points, int trueDegree) {
  Extended largest = 0, beyond = 0;
  for (int k = 0; k < points; ++k) {
    const Extended size = std::fabs(x[k]);
    largest = std::max(largest, size);
    if (trueDegree >= 0 && k > trueDegree) beyond = std::max(beyond, size);
  }
  return std::max(beyond, largest * points * std::numeric_limits<double>::epsilon());
}

}  // namespace

bool CleanPolynomial(Polynomial& p, bool isDenominator, const std::vector<Extended>& radiusPowers,
                     const CleaningParameters& parameters, double& normaliser) {
  double* c = p.coefficients.data();
  int degree = static_cast<int>(radiusPowers.size()) - 1;
  if (!isDenominator && std::all_of(c, c + degree + 1, [](double x) { return x == 0; })) {
    // What the steps below make of zeros, without the divisions: only c[0] is divided
    // by the normaliser, and kept when the minimum allows it.
    std::fill(c, c + degree + 1, 0.0);
    c[0] = StoredReal(0 / static_cast<Extended>(normaliser));
    if (std::fabs(c[0]) < parameters.minimum) c[0] = 0;
    p.degree = 0;
    return false;
  }
  const Extended noise = NoiseFloor(c, degree + 1, parameters.trueDegree);
  // Samples on |z| = ρ give c_k·ρ^k.
  for (int k = 1; k <= degree; ++k) c[k] = StoredReal(c[k] / radiusPowers[static_cast<std::size_t>(k)]);
  double big = 0;
  for (int k = 0; k <= degree; ++k) {
    if (std::fabs(c[k]) > big) big = std::fabs(c[k]);
  }
  const Extended threshold = big / parameters.dispersion;
  bool removedSignal = false;
  for (int k = 0; k <= degree; ++k) {
    if (std::fabs(c[k]) < threshold) {
      if (std::fabs(c[k]) * radiusPowers[static_cast<std::size_t>(k)] > kAboveNoise * noise) {
        removedSignal = true;
      }
      c[k] = 0;
    }
  }
  while (c[degree] == 0 && degree > 0) --degree;
  if (isDenominator) {
    // No network function exists without a denominator; dividing by it would make
    // every coefficient infinite.
    if (c[degree] == 0) FatalError("Zero denominator");
    normaliser = c[degree];
  }
  for (int k = 0; k <= degree; ++k) c[k] = StoredReal(c[k] / static_cast<Extended>(normaliser));
  if (std::fabs(c[degree]) < parameters.minimum) {
    degree = 0;
    c[0] = 0;
    if (isDenominator) FatalError("Zero denominator");
  }
  p.degree = static_cast<short>(degree);
  return removedSignal;
}

}  // namespace zolk
