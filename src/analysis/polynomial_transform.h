// From samples on the circle |z| = ρ to coefficients: the radix-2 FFT that turns D
// samples into c_k·ρ^k, and the cleaning that removes ρ^k, drops negligible
// coefficients and divides by the denominator's leading coefficient.
#pragma once
#include <vector>

#include "analysis/analysis_results.h"
#include "analysis/complex.h"
#include "common/extended.h"

namespace zolk {


// i with its log2(points) low bits in reverse order.
int BitReverse(int i, int points);

// The twiddle factors (cos(2π·w/D), -sin(2π·w/D)) for w = 0..D-1, computed once for the
// thousands of polynomials of one analysis.
struct TransformTable {
  int points = 1;
  int log2Points = 0;
  std::vector<Complex> twiddle;
};
TransformTable MakeTransformTable(int points, int log2Points);

// True when every sample k = 0..points-1 is an exact zero (of either sign).
bool AllSamplesZero(const Polynomial& p, int points);

// In place, over (coefficients[k], imaginary[k]), k = 0..points-1:
// X_k = (1/points)·Σ_q x_q·e^(-j2πqk/points). Every stored value is an 8-byte real.
void TransformSamples(Polynomial& p, const TransformTable& table);
void TransformSamples(Polynomial& p, int points, int log2Points);

struct CleaningParameters {
  Extended radius = 1.1;
  Extended dispersion = 1e6;  // coefficients below largest/dispersion become 0
  Extended minimum = 1e-10;   // a smaller leading coefficient makes the zero polynomial
  int trueDegree = -1;        // the highest power the polynomial can have; -1: not known
};

// How far above the noise floor a coefficient must stand for its removal to be reported.
constexpr Extended kAboveNoise = 1000;

// ρ^k = exp(k·ln ρ) for k = 0..D-1.
std::vector<Extended> RadiusPowers(Extended radius, int points);

// Works on the real parts. For the denominator it sets `normaliser` to the leading
// coefficient (fatal "Zero denominator" when there is none) and makes it monic; a
// numerator is divided by the same `normaliser`.
// True when the dispersion factor removed a coefficient that stands kAboveNoise times
// above the noise floor of the samples: the largest of the transformed samples beyond
// `trueDegree` (pure rounding noise, for a polynomial of that degree at most), and
// never below the rounding of 8-byte samples of its size. The cleaning is the same.
bool CleanPolynomial(Polynomial& p, bool isDenominator, const std::vector<Extended>& radiusPowers,
                     const CleaningParameters& parameters, double& normaliser);
bool CleanPolynomial(Polynomial& p, bool isDenominator, int points,
                     const CleaningParameters& parameters, double& normaliser);

}  // namespace zolk
